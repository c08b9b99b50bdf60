// Steps of seal and open that haw edit and haw phrase --rate take too, with the same words and exit
// statuses: the phrases asked as they ask them, the cipher and the note refused as they refuse
// them.
#pragma once

#include "cli/options.h"
#include "common/secret_memory.h"
#include "notes/envelope.h"

#include <optional>
#include <string>
#include <string_view>

namespace haw::cli {

// The phrase of a new note, as seal asks it (twice on the terminal, rated); WhenEmpty is what
// is said of an empty one.
[[nodiscard]] std::optional<TExitCode>
AskNewPhrase(const TCliOptions& Options, SecretString& Phrase, std::string_view WhenEmpty);
// The phrase of the note whose head is Envelope, as open asks it: none for a scrambled note.
[[nodiscard]] std::optional<TExitCode>
AskOpenPhrase(const TCliOptions& Options, const THawEnvelope& Envelope, SecretString& Phrase);
// A phrase read once as seal reads it: its file, its descriptor or the terminal without echo.
[[nodiscard]] std::optional<TExitCode> AskPhraseToRate(const TCliOptions& Options,
                                                       SecretString& Phrase);
// Seal's refusal of a cipher that is unknown or that this machine cannot run.
[[nodiscard]] std::optional<TExitCode> RefuseUnusableCipher(const std::string& Cipher);
// The reader's or the opener's refusal, with its detail.
[[nodiscard]] TExitCode RefuseUnreadableNote(TNoteStatus Status, const std::string& Detail);

} // namespace haw::cli
