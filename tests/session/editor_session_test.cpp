// The editor's state and the commands' decisions, without a window.
#include "common/bytes.h"
#include "edited_text.h"
#include "notes/envelope.h"
#include "session/editor_session.h"

#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace haw {
namespace {

using test::TEditedText;

// With N for UndoLimit, the loop makes N + 3 steps, three more than the history holds. Each step
// gives back the text before it, so the three dropped ones are those that led back to "start", "1"
// and "2".
TEST(EditorSession, HistoryRecordsOnlyChangesAndKeepsTheLatestSteps) {
    TEditedText T;
    T.Open(QStringLiteral("start"));
    EXPECT_FALSE(T.Pause()) << "no change, no step";
    EXPECT_FALSE(T.Session.CanUndo());

    QStringList Texts{T.Text.Text()};
    for (int I = 1; I <= THawEditorSession::UndoLimit + 3; ++I) {
        // Each edit replaces the whole text with a new number, so no two steps share a text and a
        // step out of place would show.
        T.Edit(0, T.Text.Length(), QString::number(I));
        ASSERT_TRUE(T.Pause());
        Texts << T.Text.Text();
    }
    const QStringList History = T.Session.History(T.Text);
    ASSERT_EQ(History.size(), THawEditorSession::UndoLimit);
    EXPECT_EQ(History.front(), QStringLiteral("3")) << "the oldest steps go first";
    // Texts has N + 4 entries, the opened text and N + 3 numbers. The slice therefore starts at
    // index 3, which is "3", and ends at N + 2; the last entry is the current text, which is not a
    // step but the base.
    EXPECT_EQ(History, Texts.mid(Texts.size() - 1 - THawEditorSession::UndoLimit,
                                 THawEditorSession::UndoLimit));
    EXPECT_EQ(T.Session.BaseText(T.Text), QString::number(THawEditorSession::UndoLimit + 3));

    for (int I = 0; I < THawEditorSession::UndoLimit; ++I) {
        ASSERT_TRUE(T.Undo());
        // The first Undo gives the entry before the current one, N + 2, and the last gives index
        // 3.
        EXPECT_EQ(T.Text.Text(), Texts[Texts.size() - 2 - I]);
    }
    EXPECT_FALSE(T.Undo()) << "the oldest step was dropped";
    EXPECT_EQ(T.Text.Text(), QStringLiteral("3"));

    // The edit is left pending, so Reset has to clear the unfinished burst as well as the steps.
    T.Edit(0, 0, QStringLiteral("x"));
    T.Session.Reset();
    EXPECT_FALSE(T.Session.CanUndo());
    EXPECT_FALSE(T.Session.Pending());
}

// Each step is a burst of edits followed by a pause; every step must come back exactly.
TEST(EditorSession, MixedEditsAreTakenBackStepByStep) {
    struct TStep {
        const char* Name;
        std::function<void(TEditedText&)> Edits;
    };
    // The steps run on one text, each starting from what the one before left, so the positions in
    // a step hold only in this order. Changing one step means working out the positions of those
    // after it.
    const std::vector<TStep> Steps = {
        {"type a line", [](TEditedText& T) { T.Type(QStringLiteral("Hello w\u00f6rld"), 0); }},
        {"type, backspace past the start of the typing, type again",
         [](TEditedText& T) {
             T.Type(QStringLiteral("!!"), 11);
             T.Backspace(13, 5); // the two typed and three that were there
             T.Type(QStringLiteral("ld?"), 8);
         }},
        {"paste a block with line breaks in the middle",
         [](TEditedText& T) { T.Edit(5, 0, QStringLiteral(",\u2029two\u2029lines \U0001F600")); }},
        {"select and type over it",
         [](TEditedText& T) {
             // Removing the selection and typing over it are separate edits, yet one Undo must
             // bring "Hello" back.
             T.Edit(0, 5, QString());
             T.Type(QStringLiteral("Bye"), 0);
         }},
        {"forward deletes after typing",
         [](TEditedText& T) {
             // The text begins "Bye," and becomes "Byexy,". The three deletes stay at position 5,
             // because the text behind moves up each time, and take the comma, the separator and
             // the t of "two". Unlike a backspace, they remove text after the typing.
             T.Type(QStringLiteral("xy"), 3);
             T.Edit(5, 1, QString());
             T.Edit(5, 1, QString());
             T.Edit(5, 1, QString());
         }},
        {"edits far apart in one burst",
         [](TEditedText& T) {
             // Both ends change and then the middle: at position 4, after "<<By", the three
             // letters "exy" become one euro sign. The last edit thus lies before the second one
             // and shortens the text, so its recorded position has to be handled accordingly.
             T.Type(QStringLiteral("<<"), 0);
             T.Type(QStringLiteral(">>"), T.Text.Length());
             T.Edit(4, 3, QStringLiteral("\u20ac"));
         }},
        {"cut everything", [](TEditedText& T) { T.Edit(0, T.Text.Length(), QString()); }},
        {"paste it back with more",
         [](TEditedText& T) { T.Edit(0, 0, QStringLiteral("again\u2029and again")); }},
    };
    TEditedText T;
    QStringList Before;
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        Before << T.Text.Text();
        Step.Edits(T);
        // Stops the test if a step was written so that it has no effect; such a burst would make
        // no undo step, and Before would no longer match the history.
        ASSERT_NE(T.Text.Text(), Before.back()) << "each step changes the text";
        ASSERT_TRUE(T.Pause());
    }
    // The history lists the text before each step, oldest first, which is just what Before
    // collected.
    EXPECT_EQ(T.Session.History(T.Text), Before);
    for (qsizetype I = Before.size() - 1; I >= 0; --I) {
        SCOPED_TRACE(Steps[static_cast<std::size_t>(I)].Name);
        ASSERT_TRUE(T.Undo());
        EXPECT_EQ(T.Text.Text(), Before[I]);
    }
    EXPECT_FALSE(T.Undo());
}

TEST(EditorSession, EditsThatChangeNothingMakeNoStep) {
    TEditedText T;
    T.Open(QStringLiteral("abc def"));
    // Typing at 3 gives "abcxyz def", and three backspaces from caret 6 remove positions 5, 4 and
    // 3, which restores the opened text.
    T.Type(QStringLiteral("xyz"), 3);
    T.Backspace(6, 3);
    EXPECT_FALSE(T.Pause()) << "typed and taken out again";
    T.Edit(4, 1, QStringLiteral("d"));
    EXPECT_FALSE(T.Pause()) << "a letter typed over itself";
    // The text goes from "abc def" to " def", " deabcf", "deabcf" and back to " deabcf". It has
    // seven characters again, so a check by length alone would miss the change; the contents have
    // to be compared.
    T.Edit(0, 3, QString());
    T.Edit(3, 0, QStringLiteral("abc"));
    T.Edit(0, 1, QString());
    T.Edit(0, 0, QStringLiteral(" "));
    EXPECT_NE(T.Text.Text(), QStringLiteral("abc def"));
    EXPECT_TRUE(T.Pause()) << "the same length but another text";
    EXPECT_TRUE(T.Undo());
    EXPECT_EQ(T.Text.Text(), QStringLiteral("abc def"));
}

// Undo after Encrypt or Decrypt gives back exactly the text it replaced, however that text came
// about, and the Undo after that goes on from there.
TEST(EditorSession, UndoAfterAWholeReplacementGivesBackExactlyTheTextBeforeIt) {
    struct TCase {
        const char* Name;
        std::function<void(TEditedText&)> Before; // leaves the text the replacement finds
        QStringList Then;                         // what the Undos after the first give
    };
    // Each case reaches "one two three" by another route, so the first Undo is the same for all
    // and only the later ones differ. Then lists what those give, newest first, down to the empty
    // start or the opened text.
    const std::vector<TCase> Cases = {
        {"typing in pauses",
         [](TEditedText& T) {
             T.Type(QStringLiteral("one"), 0);
             T.Pause();
             T.Type(QStringLiteral(" two"), 3);
             T.Pause();
             T.Type(QStringLiteral(" three"), 7);
             T.Pause();
         },
         {QStringLiteral("one two"), QStringLiteral("one"), QString()}},
        {"typing in one burst, still pending",
         [](TEditedText& T) { T.Type(QStringLiteral("one two three"), 0); },
         {QString()}},
        {"typing in pauses, the last still pending",
         [](TEditedText& T) {
             T.Type(QStringLiteral("one two"), 0);
             T.Pause();
             // Only " three" is pending when the replacement comes. It must become a step of its
             // own, not merge with the one before, or "one two" would be skipped on the way back.
             T.Type(QStringLiteral(" three"), 7);
         },
         {QStringLiteral("one two"), QString()}},
        {"an opened file", [](TEditedText& T) { T.Open(QStringLiteral("one two three")); }, {}},
        {"an opened file, then typing",
         [](TEditedText& T) {
             // Opening starts an empty history, so the way back ends at "one two" and never
             // reaches the empty text that was there before.
             T.Open(QStringLiteral("one two"));
             T.Type(QStringLiteral(" three"), 7);
         },
         {QStringLiteral("one two")}},
        {"a replace-all as one edit",
         [](TEditedText& T) {
             T.Open(QStringLiteral("1 two 3"));
             T.Edit(0, 7, QStringLiteral("one two three"));
         },
         {QStringLiteral("1 two 3")}},
        {"another whole replacement before",
         [](TEditedText& T) {
             T.Open(QStringLiteral("draft"));
             T.Replace(QStringLiteral("one two three"));
         },
         {QStringLiteral("draft")}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TEditedText T;
        Case.Before(T);
        ASSERT_EQ(T.Text.Text(), QStringLiteral("one two three"));
        T.Replace(QStringLiteral("-----NOTE-----"));
        // The replacement has already made its step. If this pause made another, the next Undo
        // would stay at the note.
        EXPECT_FALSE(T.Pause()) << "the note is settled";
        ASSERT_TRUE(T.Undo());
        EXPECT_EQ(T.Text.Text(), QStringLiteral("one two three")) << "every word comes back";
        for (const QString& Expected : Case.Then) {
            ASSERT_TRUE(T.Undo());
            EXPECT_EQ(T.Text.Text(), Expected);
        }
        // Together with the loop this fixes the exact number of steps: one for the replacement and
        // one for each entry in Then.
        EXPECT_FALSE(T.Undo()) << "nothing more to undo";
    }
}

TEST(EditorSession, WholeReplacementsAndTypingInterleaved) {
    TEditedText T;
    T.Type(QStringLiteral("hello"), 0);
    ASSERT_TRUE(T.Pause());
    T.Type(QStringLiteral(" you"), 5);
    ASSERT_TRUE(T.Pause());
    // Encrypt, then Decrypt to another text, then typing in it.
    T.Replace(QStringLiteral("-----NOTE-----"));
    T.Replace(QStringLiteral("opened"));
    T.Type(QStringLiteral("!"), 6);
    ASSERT_TRUE(T.Pause());
    // The text before each of the five steps, two typed, two replaced and one typed. "opened!" is
    // absent because it is the current text.
    const QStringList Texts{QString(), QStringLiteral("hello"), QStringLiteral("hello you"),
                            QStringLiteral("-----NOTE-----"), QStringLiteral("opened")};
    EXPECT_EQ(T.Session.History(T.Text), Texts);
    for (qsizetype I = Texts.size() - 1; I >= 0; --I) {
        ASSERT_TRUE(T.Undo());
        EXPECT_EQ(T.Text.Text(), Texts[I]);
    }
    EXPECT_FALSE(T.Undo());
}

// With N for UndoLimit, typing "first", replacing it and adding N plus signs makes N + 2 steps.
// The limit drops the two oldest, so the replacement goes together with the typing before it, and
// N Undos end at "replaced".
TEST(EditorSession, TheLimitDropsTheOldestStepWithItsWholeText) {
    TEditedText T;
    T.Type(QStringLiteral("first"), 0);
    ASSERT_TRUE(T.Pause());
    T.Replace(QStringLiteral("replaced"));
    for (int I = 0; I < THawEditorSession::UndoLimit; ++I) {
        // The position is read from the text each time, so every plus sign is added at the end.
        T.Type(QStringLiteral("+"), T.Text.Length());
        ASSERT_TRUE(T.Pause());
    }
    EXPECT_EQ(T.Session.StepCount(), THawEditorSession::UndoLimit);
    for (int I = 0; I < THawEditorSession::UndoLimit; ++I)
        ASSERT_TRUE(T.Undo());
    EXPECT_EQ(T.Text.Text(), QStringLiteral("replaced"));
    EXPECT_FALSE(T.Undo()) << "the step that \"first\" was typed in is gone";
}

TEST(EditorSession, NothingIsRecordedWhileAWholeReplacementIsUnderWay) {
    TEditedText T;
    {
        // While this scope lives the session ignores edits, so "typed" reaches the text but is
        // neither pending nor made a step.
        const THawEditorSession::TBusyScope Busy(T.Session);
        EXPECT_TRUE(T.Session.Busy());
        T.Edit(0, 0, QStringLiteral("typed"));
        EXPECT_FALSE(T.Session.Pending());
        EXPECT_FALSE(T.Pause());
        // Takes the text as it stands as the new base before recording starts again, which is why
        // BaseText gives "typed" with no step to undo.
        T.Session.Settle();
    }
    EXPECT_FALSE(T.Session.Busy());
    EXPECT_FALSE(T.Session.CanUndo());
    EXPECT_EQ(T.Session.BaseText(T.Text), QStringLiteral("typed"));
}

TEST(EditorSession, ALostEditDropsTheHistory) {
    TEditedText T;
    T.Type(QStringLiteral("ab"), 0);
    ASSERT_TRUE(T.Pause());
    // Left pending on purpose: Lost has to drop both the finished step "ab" and this unfinished
    // edit. Afterwards "abc" is the base, so a pause finds no change.
    T.Type(QStringLiteral("c"), 2);
    T.Session.Lost();
    EXPECT_FALSE(T.Session.CanUndo());
    EXPECT_FALSE(T.Pause()) << "the text as it is now is settled";
}

TEST(EditorSession, StatusPanelTexts) {
    struct TCase {
        std::int64_t Text;
        std::int64_t Selected;
        const char* Expected;
    };
    // A selection of -1 stands for none. With 0 or more the count is of the selection, and that
    // form has no singular, so 1 gives "1 bytes selected".
    for (const TCase& C : {TCase{0, -1, " 0 bytes"}, TCase{1, -1, " 1 byte"},
                           TCase{2, -1, " 2 bytes"}, TCase{5000000000, -1, " 5000000000 bytes"},
                           TCase{10, 1, " 1 bytes selected"}, TCase{10, 0, " 0 bytes selected"}}) {
        EXPECT_EQ(THawEditorSession::BytesPanelText(C.Text, C.Selected),
                  QString::fromLatin1(C.Expected))
            << C.Text << "/" << C.Selected;
    }
    for (const auto& [Kind, Expected] : {std::pair{TTextKind::tkPlain, " Normal Text"},
                                         std::pair{TTextKind::tkEncrypted, " Encrypted Text"},
                                         std::pair{TTextKind::tkScrambled, " Scrambled Text"}})
        EXPECT_EQ(THawEditorSession::KindPanelText(Kind), QString::fromLatin1(Expected));
}

TEST(EditorSession, EncryptDecisions) {
    using S = THawEditorSession;
    // The arguments are whether the text is empty and whether it is already encrypted; the first
    // refuses, the second leaves the choice to the user.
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
    // The message is checked and not only the outcome; the entries differ only in the case of one
    // letter.
    EXPECT_EQ(S::EncryptConfirmation("same", "Same").Text,
              QStringLiteral("The phrases entered do not match."));
}

TEST(EditorSession, DecryptDecisions) {
    using S = THawEditorSession;
    EXPECT_EQ(S::DecryptStart(true).Text, QStringLiteral("There is no text to decrypt."));
    EXPECT_EQ(S::DecryptStart(false).Kind, THawStep::skProceed);

    // Read as the window reads: in a copy it may overwrite.
    THawEnvelope Envelope;
    // Set to true beforehand, so the false after the refused read must have been written by
    // DecryptRead.
    bool NeedsPhrase = true;
    // Each call gets its own copy of the note. The span stays local because it owns no bytes,
    // while the envelope outlives the call and keeps what the latest read found.
    const auto Read = [&Envelope, &NeedsPhrase](std::string Text) {
        std::span<std::uint8_t> Sealed;
        return S::DecryptRead(Text, Envelope, Sealed, NeedsPhrase);
    };
    const THawStep Plain = Read("just text");
    EXPECT_EQ(Plain.Kind, THawStep::skRefuse);
    EXPECT_EQ(Plain.Text.toStdString(), NoteStatusMessage(TNoteStatus::nsNotArmoured));
    EXPECT_FALSE(NeedsPhrase);

    // An empty phrase with 0 iterations seals a scrambled note.
    EXPECT_EQ(Read(SealNote(ToBytes("x"), "", 0, "aes-256-gcm")).Kind, THawStep::skProceed);
    EXPECT_FALSE(NeedsPhrase) << "a scrambled note opens without asking";

    EXPECT_EQ(Read(SealNote(ToBytes("x"), "phrase", MinIterations, "chacha20-poly1305")).Kind,
              THawStep::skProceed);
    EXPECT_TRUE(NeedsPhrase);
    // The note before used aes-256-gcm, so this name shows that the envelope was filled again by
    // the latest read.
    EXPECT_EQ(Envelope.Cipher, "chacha20-poly1305");
}

} // namespace
} // namespace haw
