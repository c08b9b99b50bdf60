// The command line of haw: commands, options and the exit statuses scripts can rely on.
#pragma once

#include "common/note_policy.h"
#include "phrase/words.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace haw::cli {

// Documented in haw(1); scripts rely on these values, so they never change meaning.
enum class TExitCode : int {
    ecOk = 0,
    ecFailed = 1,      // the command could not be carried out (sealing failed, phrases differ, ...)
    ecUsage = 2,       // bad command line, or no way to get a phrase
    ecIoError = 3,     // an input, output or phrase file could not be read or written
    ecNotANote = 4,    // the text is not a readable note (not armoured, bad header, damaged, ...)
    ecWrongPhrase = 5, // authentication failed: wrong phrase or altered note
};

enum class TCommand { cmNone, cmSeal, cmOpen, cmInspect, cmCiphers, cmPhrase, cmEdit };

struct TCliOptions {
    TCommand Command = TCommand::cmNone;
    bool Help = false;    // --help: for Command, or for the tool when there is none
    bool Version = false; // --version
    std::string Cipher{DefaultCipher};
    bool CipherGiven = false; // --cipher was given: haw edit holds an existing note to it
    bool Scramble = false;
    std::optional<std::string> PhraseFile;
    std::optional<int> PhraseFd;
    std::string Output;                // empty: standard output
    std::string Input;                 // empty: standard input
    int Words = DefaultSuggestedWords; // haw phrase --words
    bool Quiet = false;                // --quiet: no strength warning or entropy line
    bool Json = false;                 // haw inspect --json, haw phrase --rate --json
    bool Rate = false;                 // haw phrase --rate
    bool AllowDisk = false;            // haw edit --allow-disk
};

// Args without the program name. On a usage error returns false with Error saying what is wrong
// (without the program name).
[[nodiscard]] bool ParseArguments(const std::vector<std::string>& Args, TCliOptions& Options,
                                  std::string& Error);

[[nodiscard]] const char* CommandName(TCommand Command) noexcept;

// An option as the parser takes it, for what must name every one (the manual, the completions):
// "--output" and 'o' ('\0' for none), whether it takes a value, and the commands that take it.
// Hidden is an option taken only for hands used to other tools, which no completion offers.
struct TOptionForm {
    std::string Long;
    char Short = '\0';
    bool TakesValue = false;
    bool Hidden = false;
    std::vector<TCommand> Commands;
};
[[nodiscard]] std::vector<TOptionForm> OptionForms();
// Every command, in the order help lists them.
[[nodiscard]] std::vector<TCommand> Commands();

// A descriptor number written in decimal, as --phrase-fd takes it.
[[nodiscard]] bool ParseDescriptor(std::string_view Text, int& Fd) noexcept;

// The descriptor a path names when it names one of the process's own (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N); such a path reaches whatever that descriptor is, not a file by its name.
[[nodiscard]] std::optional<int> DescriptorOfPath(std::string_view Path) noexcept;

// Help texts for the tool (cmNone) and each command; the version line.
[[nodiscard]] std::string HelpText(TCommand Command);
[[nodiscard]] std::string VersionText();

} // namespace haw::cli
