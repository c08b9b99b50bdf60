// The editor's state and the commands' decisions, without a window.
#include "common/bytes.h"
#include "notes/envelope.h"
#include "ui/editor_session.h"

#include <gtest/gtest.h>

namespace haw {
namespace {

TEST(EditorSession, HistoryRecordsOnlyChangesAndKeepsTheLatestSteps) {
    THawEditorSession S;
    S.Settle(QStringLiteral("start"));
    EXPECT_FALSE(S.PushUndo(QStringLiteral("start"))) << "no change, no step";
    EXPECT_FALSE(S.CanUndo());

    for (int I = 1; I <= THawEditorSession::UndoLimit + 3; ++I)
        ASSERT_TRUE(S.PushUndo(QString::number(I)));
    EXPECT_EQ(S.History().size(), THawEditorSession::UndoLimit);
    EXPECT_EQ(S.History().front(), QStringLiteral("3")) << "the oldest steps go first";
    EXPECT_EQ(S.BaseText(), QString::number(THawEditorSession::UndoLimit + 3));

    EXPECT_EQ(S.TakeUndo(), QString::number(THawEditorSession::UndoLimit + 2));
    EXPECT_EQ(S.TakeUndo(), QString::number(THawEditorSession::UndoLimit + 1));
    EXPECT_EQ(S.History().size(), THawEditorSession::UndoLimit - 2);

    S.Reset();
    EXPECT_FALSE(S.CanUndo());
    EXPECT_TRUE(S.BaseText().isEmpty());
    EXPECT_EQ(S.TakeUndo(), QString());
}

TEST(EditorSession, NothingIsRecordedWhileAWholeReplacementIsUnderWay) {
    THawEditorSession S;
    {
        const THawEditorSession::TBusyScope Busy(S);
        EXPECT_TRUE(S.Busy());
        EXPECT_FALSE(S.PushUndo(QStringLiteral("typed")));
        S.Settle(QStringLiteral("replaced"));
    }
    EXPECT_FALSE(S.Busy());
    EXPECT_FALSE(S.CanUndo());
    EXPECT_EQ(S.BaseText(), QStringLiteral("replaced"));
}

TEST(EditorSession, StatusPanelTexts) {
    struct TCase {
        std::int64_t Text;
        std::int64_t Selected;
        const char* Expected;
    };
    for (const TCase& C : {TCase{0, -1, " 0 bytes"}, TCase{1, -1, " 1 byte"},
                           TCase{2, -1, " 2 bytes"}, TCase{5000000000, -1, " 5000000000 bytes"},
                           TCase{10, 1, " 1 bytes selected"}, TCase{10, 0, " 0 bytes selected"}}) {
        THawEditorSession S;
        S.SetCounts(C.Text, C.Selected);
        EXPECT_EQ(S.BytesPanelText(), QString::fromLatin1(C.Expected))
            << C.Text << "/" << C.Selected;
    }
    THawEditorSession S;
    for (const auto& [Kind, Expected] : {std::pair{TTextKind::tkPlain, " Normal Text"},
                                         std::pair{TTextKind::tkEncrypted, " Encrypted Text"},
                                         std::pair{TTextKind::tkScrambled, " Scrambled Text"}}) {
        S.SetKind(Kind);
        EXPECT_EQ(S.KindPanelText(), QString::fromLatin1(Expected));
        EXPECT_EQ(S.TextIsNote(), Kind != TTextKind::tkPlain);
    }
}

TEST(EditorSession, EncryptDecisions) {
    using S = THawEditorSession;
    EXPECT_EQ(S::EncryptStart(true, false).Kind, THawStep::skRefuse);
    EXPECT_EQ(S::EncryptStart(true, false).Text, QStringLiteral("There is no text to encrypt."));
    EXPECT_EQ(S::EncryptStart(false, true).Kind, THawStep::skAsk);
    EXPECT_EQ(S::EncryptStart(false, true).Text,
              QStringLiteral(
                  "This text is already encrypted.  Are you sure you want to encrypt it again?"));
    EXPECT_EQ(S::EncryptStart(false, false).Kind, THawStep::skProceed);

    EXPECT_EQ(S::EncryptPhrase("", true).Kind, THawStep::skProceed) << "scrambled: no phrase";
    EXPECT_EQ(S::EncryptPhrase("", false).Text,
              QStringLiteral("A phrase is required, or tick \"Scramble without a phrase\"."));
    EXPECT_EQ(S::EncryptPhrase(" ", false).Kind, THawStep::skProceed) << "blanks are a phrase";

    EXPECT_EQ(S::EncryptConfirmation("same", "same").Kind, THawStep::skProceed);
    EXPECT_EQ(S::EncryptConfirmation("same", "Same").Text,
              QStringLiteral("The phrases entered do not match."));
}

TEST(EditorSession, DecryptDecisions) {
    using S = THawEditorSession;
    EXPECT_EQ(S::DecryptStart(true).Text, QStringLiteral("There is no text to decrypt."));
    EXPECT_EQ(S::DecryptStart(false).Kind, THawStep::skProceed);

    THawEnvelope Envelope;
    bool NeedsPhrase = true;
    const THawStep Plain = S::DecryptRead("just text", Envelope, NeedsPhrase);
    EXPECT_EQ(Plain.Kind, THawStep::skRefuse);
    EXPECT_EQ(Plain.Text.toStdString(), NoteStatusMessage(TNoteStatus::nsNotArmoured));
    EXPECT_FALSE(NeedsPhrase);

    const std::string Scrambled = SealNote(ToBytes("x"), "", 0, "aes-256-gcm");
    EXPECT_EQ(S::DecryptRead(Scrambled, Envelope, NeedsPhrase).Kind, THawStep::skProceed);
    EXPECT_FALSE(NeedsPhrase) << "a scrambled note opens without asking";

    const std::string Sealed = SealNote(ToBytes("x"), "phrase", MinIterations, "chacha20-poly1305");
    EXPECT_EQ(S::DecryptRead(Sealed, Envelope, NeedsPhrase).Kind, THawStep::skProceed);
    EXPECT_TRUE(NeedsPhrase);
    EXPECT_EQ(Envelope.Cipher, "chacha20-poly1305");
}

} // namespace
} // namespace haw
