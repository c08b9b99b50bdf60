// What the history and the raw-text forms let go of is wiped: the text an undo record or a whole
// step held, the spans compared for a step that changed nothing, the UTF-8 copies of the text.
// And what a Backspace took out of its own typing is not kept at all.
#include "edited_text.h"
#include "session/raw_text.h"
#include "session/undo_history.h"
#include "support/secret_watch.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <string_view>

namespace haw {
namespace {

using test::SecretMarker;
using test::TFreedSecretWatch;

const QString Marker = QString::fromLatin1(SecretMarker.data(), SecretMarker.size());
const std::string WideMarker = test::Utf16Le(SecretMarker);

// A copy with a buffer of its own, as a document hands out its text.
QString Own(const QString& Text) {
    return QString(Text.constData(), Text.size());
}

// The editor's text in a string, each edit recorded as the editor records it.
struct TEdited : test::TEditedText {
    // The text in a fresh buffer, so that what the edits left in the old one's spare room goes
    // now, before a watch starts.
    void Refresh() { Text.SetWhole(Own(Text.Text())); }
};

struct TDropCase {
    const char* Name;
    // Leaves the marker in the history only, not in the text.
    std::function<void(TEdited&)> Prepare;
    // Makes the history let go of it.
    std::function<void(TEdited&)> Drop;
};

TEST(SessionWipe, WhatTheHistoryLetsGoOfIsWiped) {
    const auto CutMarker = [](TEdited& T) {
        T.Text.SetWhole(QStringLiteral("Dear ") + Marker + QStringLiteral(", hello"));
        T.History.ClearHistory();
        T.History.Settle();
        T.Edit(5, Marker.size(), QString());
        ASSERT_TRUE(T.History.PushUndo(T.Text));
    };
    const auto ReplacedWhole = [](TEdited& T) {
        T.Text.SetWhole(QStringLiteral("Dear ") + Marker);
        T.History.Replacing(T.Text, Own(T.Text.Text()));
        T.Text.SetWhole(QStringLiteral("*****BEGIN..."));
        T.History.Settle();
    };
    const auto ManySteps = [](TEdited& T) {
        for (int I = 0; I < THawUndoHistory::UndoLimit; ++I) {
            T.Edit(0, 0, QStringLiteral("x"));
            ASSERT_TRUE(T.History.PushUndo(T.Text));
        }
    };
    const TDropCase Cases[] = {
        {"a record, by ClearHistory", CutMarker, [](TEdited& T) { T.History.ClearHistory(); }},
        {"a record, by Reset", CutMarker, [](TEdited& T) { T.History.Reset(); }},
        {"a record, by the limit", CutMarker, ManySteps},
        {"a record, by Lost", CutMarker, [](TEdited& T) { T.History.Lost(); }},
        {"a whole text, by ClearHistory", ReplacedWhole,
         [](TEdited& T) { T.History.ClearHistory(); }},
        {"a whole text, by the limit", ReplacedWhole, ManySteps},
        {"a whole text, by Reset", ReplacedWhole, [](TEdited& T) { T.History.Reset(); }},
    };
    for (const TDropCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TEdited T;
        C.Prepare(T);
        T.Refresh();
        ASSERT_FALSE(T.Text.Text().contains(Marker));
        TFreedSecretWatch Watch({WideMarker});
        C.Drop(T);
        Watch.Stop();
        EXPECT_EQ(Watch.Freed(), 0);
    }
}

// Typed over with a text of the same length: the span is put back as it was to see whether
// anything changed, and that copy holds the text that was typed over.
TEST(SessionWipe, TheSpansComparedForAStepAreWiped) {
    TEdited T;
    T.Text.SetWhole(QStringLiteral("Dear ") + Marker + QStringLiteral(", hello"));
    T.Edit(5, Marker.size(), QString(Marker.size(), QLatin1Char('-')));
    T.Refresh();
    TFreedSecretWatch Watch({WideMarker});
    EXPECT_TRUE(T.History.PushUndo(T.Text));
    Watch.Stop();
    EXPECT_EQ(Watch.Freed(), 0);
}

// The letters a Backspace takes out of the typing before it leave the record: nothing of them
// stays, and typing all taken back again leaves nothing to record.
TEST(SessionWipe, BackspacedTypingLeavesNoRecord) {
    for (const qsizetype At : {0, 4}) {
        SCOPED_TRACE(At);
        TEdited T;
        T.Text.SetWhole(QStringLiteral("abcd"));
        const QString Typed = QStringLiteral("secret");
        for (qsizetype I = 0; I < Typed.size(); ++I)
            T.Edit(At + I, 0, Typed.mid(I, 1));
        for (qsizetype I = Typed.size(); I > 0; --I)
            T.Edit(At + I - 1, 1, QString());
        EXPECT_EQ(T.Text.Text(), QStringLiteral("abcd"));
        EXPECT_FALSE(T.History.Pending()) << "the backspaced letters are still recorded";
        EXPECT_FALSE(T.History.PushUndo(T.Text));
        EXPECT_EQ(T.History.StepCount(), 0);
    }
}

// WipeQString reaches the whole buffer: the room after the characters (a text shortened in
// place) and before them (characters removed from the front move the start instead).
TEST(SessionWipe, WipeQStringReachesTheWholeBuffer) {
    const QString Tail = QStringLiteral(" and what follows it");
    const std::function<void(QString&)> Shorten[] = {
        [](QString& S) { S.chop(S.size() - 3); },
        [](QString& S) { S.remove(0, Marker.size() + 3); },
        [](QString& S) { S.truncate(0); },
    };
    for (const auto& Change : Shorten) {
        QString Text = QStringLiteral("abc") + Marker + Tail;
        Change(Text);
        ASSERT_FALSE(Text.contains(Marker));
        TFreedSecretWatch Watch({WideMarker});
        WipeQString(Text);
        EXPECT_TRUE(Text.isEmpty());
        Text = QString();
        Watch.Stop();
        EXPECT_EQ(Watch.Freed(), 0);
    }
}

// The UTF-8 forms of the text are plaintext too.
TEST(SessionWipe, Utf8FormsOfTheTextAreWiped) {
    // A character of three UTF-8 bytes keeps TRawUtf8 from writing over the text's own buffer.
    {
        QString Raw = QStringLiteral("\u20ac ") + Marker;
        TFreedSecretWatch Watch({SecretMarker, WideMarker});
        {
            TRawUtf8 Utf8(std::move(Raw));
            EXPECT_NE(std::string_view(Utf8.Text().data(), Utf8.Text().size()).find(SecretMarker),
                      std::string_view::npos);
        }
        Watch.Stop();
        EXPECT_EQ(Watch.Freed(), 0) << "TRawUtf8";
    }
    // A sink that fails leaves the piece it was handed in the writer's buffer.
    {
        const QString Raw = QStringLiteral("line\u2029") + Marker;
        TFreedSecretWatch Watch({SecretMarker});
        EXPECT_THROW(
            RawUtf8Pieces(Raw, 256, [](std::string_view) { throw std::runtime_error("full"); }),
            std::runtime_error);
        Watch.Stop();
        EXPECT_EQ(Watch.Freed(), 0) << "RawUtf8Pieces";
    }
}

} // namespace
} // namespace haw
