/*
 * Carries a command's failure as an exception and turns it into lines on standard error. FailRead
 * and FailWrite choose the words and end in Fail, which throws; nothing is printed until Tell runs
 * on the caught object. Output is written first, then committed, and only after that is a lost
 * group mentioned.
 */
#include "cli/report.h"

#include "common/note_policy.h"

#include <optional>
#include <unistd.h>

namespace haw::cli {

void Complain(std::string_view Message) {
    std::string Line = "haw: ";
    Line += Printable(Message);
    Line += '\n';
    (void)WriteAll(STDERR_FILENO, Line);
}

TExitCode EHawExit::Tell() const {
    for (const std::string& Line : FLines)
        Complain(Line);
    return FStatus;
}

void Fail(TExitCode Status, std::string Line) {
    throw EHawExit(Status, {std::move(Line)});
}

void Fail(TExitCode Status, std::string Line, std::string More) {
    throw EHawExit(Status, {std::move(Line), std::move(More)});
}

void FailRead(const std::string& Path, const EHawFileError& E) {
    Fail(TExitCode::ecIoError,
         (Path.empty() ? std::string("The input could not be read: ") : msg::CannotRead) +
             E.what());
}

void FailWrite(const std::string& Path, const EHawFileError& E) {
    Fail(TExitCode::ecIoError,
         (Path.empty() ? std::string("The output could not be written: ") : msg::CannotSave) +
             E.what());
}

void CommitOutput(TOutput& Output, const std::string& Path) {
    Output.Commit();
    // Reached only if Commit did not throw, so a lost group is a notice and leaves the exit status
    // alone.
    if (const std::string Group = Output.LostGroup(); !Group.empty())
        Complain(Path + ": the file's group " + Group +
                 " could not be kept (you are not in it); the new file has your group, without "
                 "the old group's permissions");
}

void WriteWholeOutput(const std::string& Path, std::string_view Data) {
    TOutput Output(Path);
    Output.Write(Data);
    CommitOutput(Output, Path);
}

void HintTerminalInput(const std::string& Path, std::string_view What) {
    // An empty Path stands for descriptor 0, the same one /dev/fd/0 names. A path that names no
    // descriptor counts as a terminal only if it is exactly /dev/tty.
    const std::optional<int> Fd =
        Path.empty() ? std::optional<int>(STDIN_FILENO) : DescriptorOfPath(Path);
    const bool Terminal = Fd ? ::isatty(*Fd) == 1 : Path == "/dev/tty";
    if (Terminal)
        Complain(std::string(What) + "; end it with Ctrl+D on a line of its own.");
}

} // namespace haw::cli
