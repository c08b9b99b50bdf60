// What the commands decide between their dialogs, and the status bar's words, without a window.
#include "common/bytes.h"
#include "notes/envelope.h"
#include "session/command_rules.h"
#include "session/english_plurals.h"
#include "session/status_texts.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <span>
#include <string>

namespace haw {
namespace {

TEST(StatusTexts, PanelsInEnglishWithItsPluralForms) {
    // QCoreApplication keeps a reference to Argc and uses Argv for as long as it lives, so both
    // are locals declared before it. The plurals come after the application and are therefore
    // destroyed first.
    int Argc = 1;
    char Name[] = "session_tests";
    char* Argv[] = {Name, nullptr};
    const QCoreApplication Application(Argc, Argv);
    const THawEnglishPlurals Plurals;
    ASSERT_TRUE(Plurals.Installed());
    struct TCase {
        std::int64_t Text;
        std::int64_t Selected;
        const char* Expected;
    };
    // A selection of -1 means that none is shown and the whole text is counted; 0 or more switches
    // to the selected form. Only the plain count has a singular: 1 gives "1 byte", but a selection
    // of 1 gives "1 bytes selected". The counts around 5000000000 do not fit in 32 bits, so they
    // would show a narrowing on the way.
    for (const TCase& C : {TCase{0, -1, " 0 bytes"}, TCase{1, -1, " 1 byte"},
                           TCase{2, -1, " 2 bytes"}, TCase{5000000000, -1, " 5000000000 bytes"},
                           TCase{10, 1, " 1 bytes selected"}, TCase{10, 0, " 0 bytes selected"},
                           TCase{5000000001, 5000000001, " 5000000001 bytes selected"}}) {
        EXPECT_EQ(BytesPanelText(C.Text, C.Selected), QString::fromLatin1(C.Expected))
            << C.Text << "/" << C.Selected;
    }
    for (const auto& [Kind, Expected] : {std::pair{TTextKind::tkPlain, " Normal Text"},
                                         std::pair{TTextKind::tkEncrypted, " Encrypted Text"},
                                         std::pair{TTextKind::tkScrambled, " Scrambled Text"}})
        EXPECT_EQ(KindPanelText(Kind), QString::fromLatin1(Expected));
}

TEST(CommandRules, EncryptDecisions) {
    // The first argument says that the text is empty, the second that it is already encrypted. The
    // first refuses, the second only asks, and with neither the command goes on.
    EXPECT_EQ(EncryptStart(true, false).Kind, THawStep::skRefuse);
    EXPECT_EQ(EncryptStart(true, false).Text, QStringLiteral("There is no text to encrypt."));
    EXPECT_EQ(EncryptStart(false, true).Kind, THawStep::skAsk);
    EXPECT_EQ(EncryptStart(false, true).Text,
              QStringLiteral(
                  "This text is already encrypted.  Are you sure you want to encrypt it again?"));
    EXPECT_EQ(EncryptStart(false, false).Kind, THawStep::skProceed);

    EXPECT_EQ(EncryptPhrase("", true).Kind, THawStep::skProceed) << "scrambled: no phrase";
    EXPECT_EQ(EncryptPhrase("", false).Text,
              QStringLiteral("A phrase is required, or tick \"Scramble without a phrase\"."));
    EXPECT_EQ(EncryptPhrase(" ", false).Kind, THawStep::skProceed) << "blanks are a phrase";

    // The two entries must match exactly: a difference in case alone is a mismatch.
    EXPECT_EQ(EncryptConfirmation("same", "same").Kind, THawStep::skProceed);
    EXPECT_EQ(EncryptConfirmation("same", "Same").Text,
              QStringLiteral("The phrases entered do not match."));
}

TEST(CommandRules, DecryptDecisions) {
    EXPECT_EQ(DecryptStart(true).Text, QStringLiteral("There is no text to decrypt."));
    EXPECT_EQ(DecryptStart(false).Kind, THawStep::skProceed);

    // Read as the window reads: in a copy it may overwrite.
    THawEnvelope Envelope;
    // Starts as true so that the check after the refused read proves that DecryptRead sets it to
    // false even when it refuses.
    bool NeedsPhrase = true;
    // Text is taken by value, so each read works on its own copy. Sealed is a span, which owns
    // nothing, and stays inside the lambda so that it cannot outlive that copy. Envelope and
    // NeedsPhrase are captured by reference to be checked after the call.
    const auto Read = [&Envelope, &NeedsPhrase](std::string Text) {
        std::span<std::uint8_t> Sealed;
        return DecryptRead(Text, Envelope, Sealed, NeedsPhrase);
    };
    const THawStep Plain = Read("just text");
    EXPECT_EQ(Plain.Kind, THawStep::skRefuse);
    EXPECT_EQ(Plain.Text.toStdString(), NoteStatusMessage(TNoteStatus::nsNotArmoured));
    EXPECT_FALSE(NeedsPhrase);

    // Sealing with an empty phrase and 0 iterations makes the scrambled kind of note.
    EXPECT_EQ(Read(SealNote(ToBytes("x"), "", 0, "aes-256-gcm")).Kind, THawStep::skProceed);
    EXPECT_FALSE(NeedsPhrase) << "a scrambled note opens without asking";

    EXPECT_EQ(Read(SealNote(ToBytes("x"), "phrase", MinIterations, "chacha20-poly1305")).Kind,
              THawStep::skProceed);
    // The flag was false after the scrambled note, so true here must come from this read.
    EXPECT_TRUE(NeedsPhrase);
    EXPECT_EQ(Envelope.Cipher, "chacha20-poly1305");
}

} // namespace
} // namespace haw
