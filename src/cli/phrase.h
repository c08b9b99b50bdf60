// Getting a phrase without it ever showing in the process list or the environment: from the
// first line of a file or a descriptor, or typed on the terminal without echo. The phrase is held
// in secret memory (common/secret_memory.h).
#pragma once

#include "common/secret_memory.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace haw::cli {

// Longest first line we read as a phrase; above any phrase the editor can hold.
inline constexpr std::size_t MaxPhraseLineBytes = 4096;

// A line over MaxPhraseLineBytes is no phrase the editor could hold, whatever its characters:
// the callers refuse it as they refuse a phrase over MaxPhraseChars.
enum class TPhraseLine { plOk, plTooLong, plFailed };

// Reads Fd up to the first CR or LF, or its end. One byte per read, so nothing after the line
// is taken from a pipe or terminal that something else goes on reading. Phrase is wiped on
// failure. Error is "<Name>: <reason>".
[[nodiscard]] TPhraseLine ReadPhraseLine(int Fd, std::string_view Name, SecretString& Phrase,
                                         std::string& Error);
// The first line of the file at Path (a pipe such as /dev/fd/N from <(...) works too).
[[nodiscard]] TPhraseLine ReadPhraseFile(const std::string& Path, SecretString& Phrase,
                                         std::string& Error);

enum class TPromptResult { prOk, prCancelled, prNoTerminal, prTooLong, prFailed };

// Writes Prompt to the controlling terminal, reads one line with echo off and restores the
// terminal, also when a signal ends the process meanwhile. End of input before anything was
// typed counts as cancelled.
[[nodiscard]] TPromptResult AskTerminalPhrase(std::string_view Prompt, SecretString& Phrase,
                                              std::string& Error);

} // namespace haw::cli
