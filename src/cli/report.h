// What haw says on standard error, in one place for every command: complaints, the words for a
// failed read or write, and the hint at a terminal that is waiting for a text.
#pragma once

#include "cli/io.h"
#include "cli/options.h"
#include "common/fd.h"

#include <string>
#include <string_view>
#include <vector>

namespace haw::cli {

// "haw: <Message>", with what came from the input made printable.
void Complain(std::string_view Message);

// A command's failure, raised where it is found; RunHaw says its lines and ends with its status,
// so a command reads as its steps, not as the ways each can go wrong.
class EHawExit {
public:
    EHawExit(TExitCode Status, std::vector<std::string> Lines)
        : FStatus(Status), FLines(std::move(Lines)) {}
    [[nodiscard]] TExitCode Status() const noexcept { return FStatus; }
    // Each line through Complain; returns the status.
    TExitCode Tell() const;

private:
    TExitCode FStatus;
    std::vector<std::string> FLines;
};

[[noreturn]] void Fail(TExitCode Status, std::string Line);
[[noreturn]] void Fail(TExitCode Status, std::string Line, std::string More);
// "The input could not be read: ..." (or the editor's words for a named file); status 3.
[[noreturn]] void FailRead(const std::string& Path, const EHawFileError& E);
// "The output could not be written: ..." (or the editor's words for a named file); status 3.
[[noreturn]] void FailWrite(const std::string& Path, const EHawFileError& E);

// Commits Output, saying when the replaced file's group could not be kept.
void CommitOutput(TOutput& Output, const std::string& Path);
// Data as the whole output to Path (standard output when empty).
void WriteWholeOutput(const std::string& Path, std::string_view Data);

// Text typed on a terminal ends only with Ctrl+D; without a word a user is left at a silent
// cursor. What says what to type ("Paste the note").
void HintTerminalInput(const std::string& Path, std::string_view What);

} // namespace haw::cli
