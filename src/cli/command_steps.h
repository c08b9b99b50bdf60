// Steps that more than one of haw's commands take, with the same words and exit statuses: the
// phrases asked as seal and open ask them, the cipher and the note refused as they refuse them.
// Each raises EHawExit when the command cannot go on.
#pragma once

#include "cli/options.h"
#include "common/secret_memory.h"
#include "notes/envelope.h"

#include <string>
#include <string_view>

namespace haw::cli {

// The editor's prompt Text, followed by a blank for the answer.
[[nodiscard]] std::string Prompt(const char* Text);

// A phrase read from --phrase-file, --phrase-fd, or typed on the terminal after Prompt.
void AskPhrase(const TCliOptions& Options, std::string_view Prompt, SecretString& Phrase);
// The phrase of a new note, as seal asks it (twice on the terminal, rated); WhenEmpty is what
// is said of an empty one.
void AskNewPhrase(const TCliOptions& Options, SecretString& Phrase, std::string_view WhenEmpty);
// The phrase of the note whose head is Envelope, as open asks it: none for a scrambled note.
void AskOpenPhrase(const TCliOptions& Options, const THawEnvelope& Envelope, SecretString& Phrase);
// Seal's refusal of a cipher that is unknown or that this machine cannot run, before a phrase
// is asked.
void RefuseUnusableCipher(const std::string& Cipher);
// The reader's or the opener's refusal, with its detail.
[[noreturn]] void RefuseUnreadableNote(TNoteStatus Status, const std::string& Detail);

} // namespace haw::cli
