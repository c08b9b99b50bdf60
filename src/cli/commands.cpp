#include "cli/commands.h"

#include "cli/cmd_ciphers.h"
#include "cli/cmd_edit.h"
#include "cli/cmd_inspect.h"
#include "cli/cmd_open.h"
#include "cli/cmd_phrase.h"
#include "cli/cmd_seal.h"
#include "cli/report.h"
#include "common/fd.h"

#include <fcntl.h>
#include <new>

namespace haw::cli {

namespace {

// A standard descriptor closed at start holds /dev/null now: still not one the user gave.
bool IsOpen(int Fd) noexcept {
    return !StandardDescriptorWasClosed(Fd) && ::fcntl(Fd, F_GETFD) != -1;
}

// Every descriptor the command line names must be open before anything is opened: a file
// opened later would take a free number, and the phrase or the output would reach that file.
void RefuseClosedDescriptors(const TCliOptions& Options) {
    if (Options.PhraseFd && !IsOpen(*Options.PhraseFd))
        Fail(TExitCode::ecUsage,
             "--phrase-fd " + std::to_string(*Options.PhraseFd) + ": the descriptor is not open");
    for (const std::string* Path :
         {&Options.Input, &Options.Output, Options.PhraseFile ? &*Options.PhraseFile : nullptr}) {
        if (!Path)
            continue;
        if (const std::optional<int> Fd = DescriptorOfPath(*Path); Fd && !IsOpen(*Fd))
            Fail(TExitCode::ecUsage,
                 *Path + ": descriptor " + std::to_string(*Fd) + " is not open");
    }
}

TExitCode Run(const std::vector<std::string>& Args) {
    TCliOptions Options;
    std::string Error;
    if (!ParseArguments(Args, Options, Error)) {
        std::string Hint = "Try 'haw ";
        if (Options.Command != TCommand::cmNone) {
            Hint += CommandName(Options.Command);
            Hint += ' ';
        }
        Fail(TExitCode::ecUsage, Error, Hint + "--help'.");
    }
    // Help and version name no descriptor; the options around them are not checked.
    if (Options.Version && !Options.Help) {
        WriteWholeOutput({}, VersionText());
        return TExitCode::ecOk;
    }
    if (Options.Help) {
        WriteWholeOutput({}, HelpText(Options.Command));
        return TExitCode::ecOk;
    }
    RefuseClosedDescriptors(Options);
    switch (Options.Command) {
    case TCommand::cmSeal:
        return Seal(Options);
    case TCommand::cmOpen:
        return Open(Options);
    case TCommand::cmInspect:
        return Inspect(Options);
    case TCommand::cmCiphers:
        return Ciphers(Options);
    case TCommand::cmPhrase:
        return Options.Rate ? RatePhraseCommand(Options) : SuggestPhraseCommand(Options);
    case TCommand::cmEdit:
        return Edit(Options);
    case TCommand::cmNone:
        break;
    }
    return TExitCode::ecUsage;
}

} // namespace

int RunHaw(const std::vector<std::string>& Args) {
    try {
        return static_cast<int>(Run(Args));
    } catch (const EHawExit& E) {
        return static_cast<int>(E.Tell());
    } catch (const std::bad_alloc&) {
        Complain("out of memory");
    } catch (const std::exception& E) {
        Complain(E.what());
    }
    return static_cast<int>(TExitCode::ecFailed);
}

} // namespace haw::cli
