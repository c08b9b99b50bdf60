// The editor's undo history, without a window.
#include "common/bytes.h"
#include "edited_text.h"
#include "notes/envelope.h"
#include "session/undo_history.h"

#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace haw {
namespace {

using test::TEditedText;

// Drives the undo history through an edited text held in memory and checks the text after each
// undo. Edits gather as a pending burst, Pause turns the burst into one step if the text really
// changed, and a whole replacement makes a step of its own without a Pause. The tests read the
// stored steps through History, then undo from the newest back until Undo returns false. The
// limit, the busy scope and a lost edit are covered as cases where steps are dropped or not made.
TEST(UndoHistory, HistoryRecordsOnlyChangesAndKeepsTheLatestSteps) {
    TEditedText T;
    T.Open(QStringLiteral("start"));
    EXPECT_FALSE(T.Pause()) << "no change, no step";
    EXPECT_FALSE(T.History.CanUndo());

    // Texts holds "start", "1", "2" and so on up to the current text, so it has one entry more
    // than there were steps. With UndoLimit + 3 steps made, the entries "start", "1" and "2" have
    // no step left.
    QStringList Texts{T.Text.Text()};
    for (int I = 1; I <= THawUndoHistory::UndoLimit + 3; ++I) {
        T.Edit(0, T.Text.Length(), QString::number(I));
        ASSERT_TRUE(T.Pause());
        Texts << T.Text.Text();
    }
    const QStringList History = T.History.History(T.Text);
    ASSERT_EQ(History.size(), THawUndoHistory::UndoLimit);
    EXPECT_EQ(History.front(), QStringLiteral("3")) << "the oldest steps go first";
    EXPECT_EQ(History,
              Texts.mid(Texts.size() - 1 - THawUndoHistory::UndoLimit, THawUndoHistory::UndoLimit));
    EXPECT_EQ(T.History.BaseText(T.Text), QString::number(THawUndoHistory::UndoLimit + 3));

    // The last entry of Texts is the current text, so the first undo must give the one before it,
    // at size - 2. The last pass reaches index 3, which is "3".
    for (int I = 0; I < THawUndoHistory::UndoLimit; ++I) {
        ASSERT_TRUE(T.Undo());
        EXPECT_EQ(T.Text.Text(), Texts[Texts.size() - 2 - I]);
    }
    EXPECT_FALSE(T.Undo()) << "the oldest step was dropped";
    EXPECT_EQ(T.Text.Text(), QStringLiteral("3"));

    // This edit gets no Pause, so Reset has an unfinished burst to clear as well as the stored
    // steps.
    T.Edit(0, 0, QStringLiteral("x"));
    T.History.Reset();
    EXPECT_FALSE(T.History.CanUndo());
    EXPECT_FALSE(T.History.Pending());
}

// Each step is a burst of edits followed by a pause; every step must come back exactly.
TEST(UndoHistory, MixedEditsAreTakenBackStepByStep) {
    // Name labels a failure in both loops, the one that edits and the one that undoes. Edits must
    // leave the text changed, or the step would not be recorded and the indexes of Steps and
    // Before would drift apart.
    struct TStep {
        const char* Name;
        std::function<void(TEditedText&)> Edits;
    };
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
             T.Edit(0, 5, QString());
             T.Type(QStringLiteral("Bye"), 0);
         }},
        {"forward deletes after typing",
         [](TEditedText& T) {
             T.Type(QStringLiteral("xy"), 3);
             // Each delete stays at 5 because the following text moves up. The three take the
             // comma, the paragraph separator and the "t" of "two", all of them older than this
             // burst.
             T.Edit(5, 1, QString());
             T.Edit(5, 1, QString());
             T.Edit(5, 1, QString());
         }},
        {"edits far apart in one burst",
         [](TEditedText& T) {
             T.Type(QStringLiteral("<<"), 0);
             T.Type(QStringLiteral(">>"), T.Text.Length());
             // The two characters typed in front have shifted the text, so position 4 is the "e"
             // of "Byexy" and "exy" becomes the euro sign. One step now covers changes at the
             // start, at the end and between them.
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
        ASSERT_NE(T.Text.Text(), Before.back()) << "each step changes the text";
        ASSERT_TRUE(T.Pause());
    }
    // History lists the text before each step, oldest first, which is the order Before was filled
    // in. It is compared before the undos below use the steps up.
    EXPECT_EQ(T.History.History(T.Text), Before);
    for (qsizetype I = Before.size() - 1; I >= 0; --I) {
        SCOPED_TRACE(Steps[static_cast<std::size_t>(I)].Name);
        ASSERT_TRUE(T.Undo());
        EXPECT_EQ(T.Text.Text(), Before[I]);
    }
    EXPECT_FALSE(T.Undo());
}

// A step depends on the text at the pause compared with the text at the last settled point, not on
// whether edits took place. The first two bursts end where they began, so they leave nothing to
// undo.
TEST(UndoHistory, EditsThatChangeNothingMakeNoStep) {
    TEditedText T;
    T.Open(QStringLiteral("abc def"));
    T.Type(QStringLiteral("xyz"), 3);
    T.Backspace(6, 3);
    EXPECT_FALSE(T.Pause()) << "typed and taken out again";
    T.Edit(4, 1, QStringLiteral("d"));
    EXPECT_FALSE(T.Pause()) << "a letter typed over itself";
    // These four edits go from "abc def" through " def", " deabcf" and "deabcf" to " deabcf". Both
    // ends have seven characters, so comparing lengths would miss the change.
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
TEST(UndoHistory, UndoAfterAWholeReplacementGivesBackExactlyTheTextBeforeIt) {
    // Before may leave its last burst pending, since the replacement has to store that burst as a
    // step first. Then is empty where the first undo already reaches the opened text.
    struct TCase {
        const char* Name;
        std::function<void(TEditedText&)> Before; // leaves the text the replacement finds
        QStringList Then;                         // what the Undos after the first give
    };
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
             T.Type(QStringLiteral(" three"), 7);
         },
         {QStringLiteral("one two"), QString()}},
        {"an opened file", [](TEditedText& T) { T.Open(QStringLiteral("one two three")); }, {}},
        {"an opened file, then typing",
         [](TEditedText& T) {
             T.Open(QStringLiteral("one two"));
             T.Type(QStringLiteral(" three"), 7);
         },
         {QStringLiteral("one two")}},
        {"a replace-all as one edit",
         [](TEditedText& T) {
             // This goes through Edit and not Replace, so it is still a pending burst when the
             // note replaces it. It covers all seven characters, yet it must undo as a step apart
             // from the replacement.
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
        // Each case has to arrive at the same text, so the checks after the replacement differ
        // only in the steps left beneath it.
        ASSERT_EQ(T.Text.Text(), QStringLiteral("one two three"));
        T.Replace(QStringLiteral("-----NOTE-----"));
        EXPECT_FALSE(T.Pause()) << "the note is settled";
        ASSERT_TRUE(T.Undo());
        EXPECT_EQ(T.Text.Text(), QStringLiteral("one two three")) << "every word comes back";
        for (const QString& Expected : Case.Then) {
            ASSERT_TRUE(T.Undo());
            EXPECT_EQ(T.Text.Text(), Expected);
        }
        EXPECT_FALSE(T.Undo()) << "nothing more to undo";
    }
}

TEST(UndoHistory, WholeReplacementsAndTypingInterleaved) {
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
    // Five steps give five entries, each the text before its step, so the current "opened!" is not
    // among them. The two replacements stand as separate steps although no Pause came between
    // them.
    const QStringList Texts{QString(), QStringLiteral("hello"), QStringLiteral("hello you"),
                            QStringLiteral("-----NOTE-----"), QStringLiteral("opened")};
    EXPECT_EQ(T.History.History(T.Text), Texts);
    for (qsizetype I = Texts.size() - 1; I >= 0; --I) {
        ASSERT_TRUE(T.Undo());
        EXPECT_EQ(T.Text.Text(), Texts[I]);
    }
    EXPECT_FALSE(T.Undo());
}

// Typing "first", the replacement and UndoLimit bursts make two steps more than fit, so both of
// the earliest go. Undoing all that remain stops at "replaced", which has to be restored without
// the dropped steps.
TEST(UndoHistory, TheLimitDropsTheOldestStepWithItsWholeText) {
    TEditedText T;
    T.Type(QStringLiteral("first"), 0);
    ASSERT_TRUE(T.Pause());
    T.Replace(QStringLiteral("replaced"));
    for (int I = 0; I < THawUndoHistory::UndoLimit; ++I) {
        T.Type(QStringLiteral("+"), T.Text.Length());
        ASSERT_TRUE(T.Pause());
    }
    EXPECT_EQ(T.History.StepCount(), THawUndoHistory::UndoLimit);
    for (int I = 0; I < THawUndoHistory::UndoLimit; ++I)
        ASSERT_TRUE(T.Undo());
    EXPECT_EQ(T.Text.Text(), QStringLiteral("replaced"));
    EXPECT_FALSE(T.Undo()) << "the step that \"first\" was typed in is gone";
}

// The inner block sets the life of the busy scope: edits inside it leave nothing pending, and Busy
// turns false when it closes. Settle is called before that, and afterwards "typed" is the base
// text with no step behind it.
TEST(UndoHistory, NothingIsRecordedWhileAWholeReplacementIsUnderWay) {
    TEditedText T;
    {
        const THawUndoHistory::TBusyScope Busy(T.History);
        EXPECT_TRUE(T.History.Busy());
        T.Edit(0, 0, QStringLiteral("typed"));
        EXPECT_FALSE(T.History.Pending());
        EXPECT_FALSE(T.Pause());
        T.History.Settle();
    }
    EXPECT_FALSE(T.History.Busy());
    EXPECT_FALSE(T.History.CanUndo());
    EXPECT_EQ(T.History.BaseText(T.Text), QStringLiteral("typed"));
}

// One step is stored and "c" is still pending when Lost is called, and both are dropped. The text
// itself stays "abc" and becomes the new starting point, so the next Pause finds no change.
TEST(UndoHistory, ALostEditDropsTheHistory) {
    TEditedText T;
    T.Type(QStringLiteral("ab"), 0);
    ASSERT_TRUE(T.Pause());
    T.Type(QStringLiteral("c"), 2);
    T.History.Lost();
    EXPECT_FALSE(T.History.CanUndo());
    EXPECT_FALSE(T.Pause()) << "the text as it is now is settled";
}

} // namespace
} // namespace haw
