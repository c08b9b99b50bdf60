// Edit › Find and Edit › Replace through the window: the bar under the editor, the searches its
// options make, the messages beside it, and Replace All as one step of the editor's history.
#include "main_form_probe.h"
#include "ui/text_search.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <random>

namespace haw::test {
namespace {

const QString WrappedForward = QStringLiteral("Passed the end; continued at the start.");
const QString WrappedBackward = QStringLiteral("Passed the start; continued at the end.");

// Finds a widget or action by object name and type. A missing one throws with its name, which the
// test framework reports as a failure, where a null pointer would crash the whole run.
template <class TWidget> TWidget& Child(TfrmMain& F, const char* Name) {
    auto* Found = F.findChild<TWidget*>(QString::fromLatin1(Name));
    if (Found == nullptr)
        throw std::logic_error(std::string("the window has no ") + Name);
    return *Found;
}

void Trigger(TfrmMain& F, const char* Action) {
    Child<QAction>(F, Action).trigger();
}

// Start and end come sorted, whichever way the selection was made, so a caret gives two equal
// numbers and the tests do not see the direction of a match.
std::pair<int, int> Selection(TfrmMain& F) {
    const QTextCursor Cursor = Probe::Editor(F).textCursor();
    return {Cursor.selectionStart(), Cursor.selectionEnd()};
}

QWidget& Bar(TfrmMain& F) {
    return Child<QWidget>(F, "panFind");
}
QString Status(TfrmMain& F) {
    return Child<QLabel>(F, "lblFindStatus").text();
}

// Both boxes are set on each call, to unticked by default, so an option from an earlier search
// does not carry over into the next.
void SetSearch(TfrmMain& F, const QString& Term, bool MatchCase = false, bool WholeWords = false) {
    Child<QLineEdit>(F, "edtFind").setText(Term);
    Child<QCheckBox>(F, "chkMatchCase").setChecked(MatchCase);
    Child<QCheckBox>(F, "chkWholeWords").setChecked(WholeWords);
}

// Fires the undo timer through its signal, as the event loop would after a pause.
void Pause(TfrmMain& F) {
    // Does not ask whether the timer is running, so a test can also send a tick that no change has
    // called for.
    QMetaObject::invokeMethod(&Probe::UndoTimer(F), "timeout", Qt::DirectConnection);
}

// ---------------------------------------------------------------------------------------------
// Find

// Positions count a line break as one character, as the editor does.
//   0         1          2         3
//   0123456789012345 6789012345678901234567
//   alpha beta Alpha|alphabet beta|ALPHA
const QString Sample = QStringLiteral("alpha beta Alpha\r\nalphabet beta\r\nALPHA");

// One search: the options, the selection it starts from and the selection and message it must
// leave. FoundFrom of -1 means that the starting selection has to stay.
struct TFindRow {
    const char* Name;
    QString Term;
    bool MatchCase;
    bool WholeWords;
    bool Backward;
    int From, To;           // the selection before
    int FoundFrom, FoundTo; // the selection after; -1: none found
    const QString* Message; // beside the fields afterwards; null: none
};

const QString NotFoundGamma = QStringLiteral("\"gamma\" was not found.");

// For "match case and whole words wrap round" the search starts at 1. "Alpha" at 11 and "ALPHA" at
// 31 differ in case and "alpha" at 17 is part of "alphabet", so it goes round to the match at 0 to
// 5 and says so.
TEST_F(TMainFormTest, FindSelectsTheNextOrPreviousMatchWithItsOptions) {
    const TFindRow Rows[] = {
        {"forward from the start", "alpha", false, false, false, 0, 0, 0, 5, nullptr},
        {"forward past a selected match", "alpha", false, false, false, 0, 5, 11, 16, nullptr},
        {"any case meets Alpha", "ALPHA", false, false, false, 1, 1, 11, 16, nullptr},
        {"match case skips Alpha", "alpha", true, false, false, 1, 1, 17, 22, nullptr},
        {"whole words skip alphabet", "alpha", false, true, false, 16, 16, 31, 36, nullptr},
        {"match case and whole words wrap round", "alpha", true, true, false, 1, 1, 0, 5,
         &WrappedForward},
        {"forward from the end wraps", "beta", false, false, false, 36, 36, 6, 10, &WrappedForward},
        {"backward before the caret", "alpha", false, false, true, 11, 11, 0, 5, nullptr},
        {"backward past a selected match", "beta", false, false, true, 26, 30, 6, 10, nullptr},
        {"backward from the start wraps", "alpha", false, false, true, 0, 0, 31, 36,
         &WrappedBackward},
        {"backward with whole words", "alpha", false, true, true, 30, 30, 11, 16, nullptr},
        {"not found forward", "gamma", false, false, false, 2, 4, -1, -1, &NotFoundGamma},
        {"not found backward", "gamma", false, false, true, 2, 4, -1, -1, &NotFoundGamma},
    };
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load(Sample);
    Trigger(F, "mnuFind");
    for (const TFindRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // Each row sets its own starting point. The search goes forward from the end of a
        // selection and backward from its start, so a match that is already selected is passed
        // over: from 26 to 30, backward gives 6 to 10.
        Select(F, Row.From, Row.To);
        SetSearch(F, Row.Term, Row.MatchCase, Row.WholeWords);
        Trigger(F, Row.Backward ? "mnuFindPrevious" : "mnuFindNext");
        // When nothing is found, the old selection must survive; 2 to 4 stays 2 to 4.
        const std::pair<int, int> Expected =
            Row.FoundFrom < 0 ? std::pair{Row.From, Row.To} : std::pair{Row.FoundFrom, Row.FoundTo};
        EXPECT_EQ(Selection(F), Expected);
        EXPECT_EQ(Status(F), Row.Message ? *Row.Message : QString());
        EXPECT_EQ(Probe::Document(F).Text(), Sample);
        EXPECT_TRUE(Script.Requests().empty()) << "no box: the bar says it";
    }
}

TEST_F(TMainFormTest, FindShowsTheSelectedCountInTheStatusBar) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load(QString::fromUtf8("x caf\xC3\xA9 y"));
    Trigger(F, "mnuFind");
    SetSearch(F, QString::fromUtf8("caf\xC3\xA9"));
    Trigger(F, "mnuFindNext");
    // The match is four characters but five bytes, as the accented letter takes two in UTF-8.
    EXPECT_EQ(Probe::BytesPanel(F)->text(), " 5 bytes selected");
    EXPECT_TRUE(Probe::Document(F).History().isEmpty());
    EXPECT_FALSE(Probe::UndoTimer(F).isActive()) << "finding changes nothing";
}

TEST_F(TMainFormTest, FindNextWithoutATermOpensTheBar) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load(Sample);
    // isHidden tells whether the bar itself was hidden. isVisible would also be false for a shown
    // bar in a window that is not on the screen.
    EXPECT_TRUE(Bar(F).isHidden()) << "hidden until asked for";
    Trigger(F, "mnuFindNext");
    EXPECT_FALSE(Bar(F).isHidden());
    EXPECT_EQ(Selection(F), std::pair(0, 0));
}

TEST_F(TMainFormTest, TheKeysOpenSearchAndLeaveTheBar) {
    // An active window is needed here, as hasFocus is true just for a widget in the active window.
    TfrmMain& F = MakeActiveForm();
    THawNoteEdit& Editor = Probe::Editor(F);
    Probe::Document(F).Load(Sample);
    Select(F, 6, 10); // beta
    QTest::keyClick(&Editor, Qt::Key_F, Qt::ControlModifier);
    QLineEdit& Field = Child<QLineEdit>(F, "edtFind");
    ASSERT_FALSE(Bar(F).isHidden());
    EXPECT_TRUE(Field.hasFocus());
    EXPECT_EQ(Field.text(), "beta") << "the selection is the first guess";
    EXPECT_EQ(Field.selectedText(), "beta");
    EXPECT_TRUE(Child<QWidget>(F, "edtReplace").isHidden()) << "Find has no replace row";

    // Return searches on from the selected "beta" at 6 to 10 and leaves the focus in the field, so
    // the keys after it can go to the same widget.
    QTest::keyClick(&Field, Qt::Key_Return);
    EXPECT_EQ(Selection(F), std::pair(26, 30));
    // The match at 26 to 30 is the last, so F3 goes round to the first. Shift+F3 then goes round
    // the other way, and the two messages tell the directions apart.
    QTest::keyClick(&Field, Qt::Key_F3);
    EXPECT_EQ(Selection(F), std::pair(6, 10));
    EXPECT_EQ(Status(F), WrappedForward);
    QTest::keyClick(&Field, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(Selection(F), std::pair(26, 30));
    EXPECT_EQ(Status(F), WrappedBackward);

    // Escape hides the bar and gives the focus back to the editor, where the next F3 is sent.
    QTest::keyClick(&Field, Qt::Key_Escape);
    EXPECT_TRUE(Bar(F).isHidden());
    EXPECT_TRUE(Editor.hasFocus());
    EXPECT_EQ(Selection(F), std::pair(26, 30)) << "the match stays selected";

    // F3 goes on searching from the editor with the bar closed.
    QTest::keyClick(&Editor, Qt::Key_F3);
    EXPECT_EQ(Selection(F), std::pair(6, 10));
    EXPECT_FALSE(Bar(F).isHidden()) << "back to say the search went round";
    EXPECT_EQ(Status(F), WrappedForward);
    // The bar is back to show its message, but must not take the focus from someone working in the
    // text.
    EXPECT_TRUE(Editor.hasFocus());
    QTest::keyClick(&Editor, Qt::Key_H, Qt::ControlModifier);
    EXPECT_FALSE(Child<QWidget>(F, "edtReplace").isHidden()) << "Ctrl+H adds the replace row";
    EXPECT_EQ(Probe::Document(F).Text(), Sample);
    EXPECT_TRUE(Script.Requests().empty());
}

// ---------------------------------------------------------------------------------------------
// The search beside QTextDocument::find, which Find used alone before: the same match from every
// place, both ways, round the end, whether the lines are read one by one or the text is copied.

using TMatch = THawTextSearch::TMatch;
using namespace Qt::Literals::StringLiterals;

// Find as it was: QTextDocument::find from the selection, then from the other end.
TMatch FoundByQt(QTextDocument& Document, const QString& Term, QTextDocument::FindFlags Options,
                 int From, int To, bool Backward) {
    if (Backward)
        Options |= QTextDocument::FindBackward;
    // The cursor spans From to To, because QTextDocument::find starts after a selection when going
    // forward and before it when going backward.
    QTextCursor Selection(&Document);
    Selection.setPosition(From);
    Selection.setPosition(To, QTextCursor::KeepAnchor);
    QTextCursor Found = Document.find(Term, Selection, Options);
    if (!Found.isNull())
        return {Found.selectionStart(), false};
    // The second search covers the whole document from the other end and does not stop where the
    // first began. A lone match that is already selected is therefore found again, as a wrapped
    // one.
    QTextCursor Other(&Document);
    Other.movePosition(Backward ? QTextCursor::End : QTextCursor::Start);
    Found = Document.find(Term, Other, Options);
    // The empty TMatch stands for "none"; the readers below know it by its negative Start.
    return Found.isNull() ? TMatch{} : TMatch{Found.selectionStart(), true};
}

// Makes a match readable in failure messages: "17" for a plain one, "17 round" for one past the
// end, "none" for a negative start.
std::string Shown(const TMatch& Match) {
    return Match.Start < 0 ? "none" : std::to_string(Match.Start) + (Match.Wrapped ? " round" : "");
}

// Compares the two from every caret place and from every match selected, as F3 and Shift+F3 go
// on from one; Near 0 copies the text at once, 1 reads one line first, the default all of these.
// Returns how many searches differed.
int CountDifferences(const QString& Text, const QString& Term, QTextDocument::FindFlags Options) {
    QTextDocument Document;
    Document.setPlainText(Text);
    // characterCount includes the closing paragraph separator, so the last caret place is one
    // less. An empty document counts 1, which gives End 0 and still one round of the loop.
    const int End = Document.characterCount() - 1;
    int Differences = 0;
    for (const int Near : {0, 1, THawTextSearch::DefaultNearChars}) {
        for (const bool Backward : {false, true}) {
            for (int At = 0; At <= End; ++At) {
                const int Length = static_cast<int>(Term.size());
                const TMatch Caret = FoundByQt(Document, Term, Options, At, At, Backward);
                // The caret is tried at every place. Where QTextDocument::find meets something
                // from there, that match is added as a selection to search on from.
                std::vector<std::pair<int, int>> Selections{{At, At}};
                if (Caret.Start >= 0)
                    Selections.emplace_back(Caret.Start, Caret.Start + Length);
                for (const auto& [From, To] : Selections) {
                    const TMatch Expected = FoundByQt(Document, Term, Options, From, To, Backward);
                    // A new search object for each start, so that no text read for one search can
                    // help or spoil the next.
                    THawTextSearch Search(Document, Term, Options, Near);
                    const TMatch Got = Search.Around(From, To, Backward);
                    if (Got.Start != Expected.Start || Got.Wrapped != Expected.Wrapped) {
                        ++Differences;
                        ADD_FAILURE() << (Backward ? "backward" : "forward") << " from " << From
                                      << "-" << To << ", near " << Near << ": " << Shown(Got)
                                      << ", QTextDocument::find " << Shown(Expected);
                    }
                }
                // This second comparison leaves out the wrap: Forward and Backward make one search
                // from a place, as the overload of find that takes a position does, and give -1
                // where that finds nothing.
                QTextDocument::FindFlags Back = Options | QTextDocument::FindBackward;
                const QTextCursor One = Document.find(Term, At, Backward ? Back : Options);
                THawTextSearch Search(Document, Term, Options, Near);
                const int Single = Backward ? Search.Backward(At) : Search.Forward(At);
                if (Single != (One.isNull() ? -1 : One.selectionStart())) {
                    ++Differences;
                    ADD_FAILURE() << "one search " << (Backward ? "backward" : "forward")
                                  << " from " << At << ", near " << Near << ": " << Single;
                }
            }
        }
    }
    return Differences;
}

// Turns the two tick boxes into Qt's flags. The direction is left out, as the callers add it
// themselves.
QTextDocument::FindFlags Options(bool MatchCase, bool WholeWords) {
    QTextDocument::FindFlags Result;
    if (MatchCase)
        Result |= QTextDocument::FindCaseSensitively;
    if (WholeWords)
        Result |= QTextDocument::FindWholeWords;
    return Result;
}

struct TSearchRow {
    const char* Name;
    QString Text;
    QString Term;
};

// Each row with case matched or not, whole words or not.
TEST(FindSearch, MeetsWhatQTextDocumentFindMeets) {
    // The rows name no expected positions, since QTextDocument::find supplies them. A row needs
    // just a text and a term on which a search of one's own might part from it: case folding,
    // surrogate pairs, word edges, line breaks.
    const TSearchRow Rows[] = {
        {"sharp s, capital sharp s and ss", u"Stra\u00DFe STRASSE stra\u1E9Ee STRA\u00DFE"_s,
         u"stra\u00DFe"_s},
        {"accented capitals", u"\u00C9cole \u00E9cole ECOLE"_s, u"\u00E9COLE"_s},
        {"the Kelvin sign and long s", u"K k \u212A \u017F s S sk"_s, u"k"_s},
        {"long s in a word", u"\u017Fun sun SUN"_s, u"sun"_s},
        {"final sigma",
         u"\u03A3\u038A\u03A3\u03A5\u03A6\u039F\u03A3 \u03C3\u03AF\u03C3\u03C5\u03C6\u03BF\u03C2"_s,
         u"\u03C3"_s},
        {"dotted and dotless i", u"\u0130stanbul istanbul ISTANBUL \u0131stanbul"_s, u"istanbul"_s},
        {"case outside the BMP", u"\U00010400\U00010428 \U00010428x \U00010400X"_s,
         u"\U00010400x"_s},
        {"a surrogate pair as the term", u"a\U0001F600b \U0001F600\U0001F600"_s, u"\U0001F600"_s},
        {"letters outside the BMP around a word", u"\U0001D400cat\U0001D400 cat"_s, u"cat"_s},
        {"a lone surrogate as the term", u"a\U0001F600b\xD83D"_s, QString(QChar(0xD83D))},
        {"punctuation, underscore and digits",
         u"cat_ _cat cat1 1cat cat-cat (cat) cat's \u00E9cat"_s, u"cat"_s},
        {"a part of a word is passed by its length", u"a.a. a. xa.a.a. a."_s, u"a."_s},
        // From 2 on, the part of a word at 3 passes over the match at 5, which the search round
        // from the start meets.
        {"a match only the search round the end meets", u"xa.a.a."_s, u"a."_s},
        {"no match across a line break", u"ab\ncd\r\nef\u2029gh\rij"_s, u"bc"_s},
        {"a break in a line", u"ab\u2028cd ab cd"_s, u"b\u2028c"_s},
        {"a no-break space is a space", u"a\u00A0b a b"_s, u"a b"_s},
        {"a no-break space in the term", u"a\u00A0b a b"_s, u"a\u00A0b"_s},
        {"the empty document", QString(), u"a"_s},
        {"the term is the text", u"abc"_s, u"ABC"_s},
        {"at the very start and end", u"abc xyz abc"_s, u"abc"_s},
        {"overlapping places", u"aaaa a"_s, u"aa"_s},
        {"empty lines", u"\n\nx\n\n"_s, u"x"_s},
        {"longer than any line", u"ab\ncd"_s, u"abcd"_s},
    };
    for (const TSearchRow& Row : Rows)
        for (const bool MatchCase : {false, true})
            for (const bool WholeWords : {false, true}) {
                // Names the row and its options, so that a difference deep inside CountDifferences
                // can be traced to its combination.
                SCOPED_TRACE(std::string(Row.Name) + (MatchCase ? ", match case" : "") +
                             (WholeWords ? ", whole words" : ""));
                EXPECT_EQ(CountDifferences(Row.Text, Row.Term, Options(MatchCase, WholeWords)), 0);
            }
}

// Texts and terms drawn from the pieces where the two could part: folding, surrogates, breaks of
// every kind, word edges.
TEST(FindSearch, MeetsWhatQTextDocumentFindMeetsInMixedTexts) {
    const QString Pieces[] = {
        u"a"_s,          u"A"_s,          u"b"_s,      u"\u00DF"_s, u"\u1E9E"_s, u"\u212A"_s,
        u"k"_s,          u"\u017F"_s,     u"s"_s,      u"\u03C2"_s, u"\u03A3"_s, u"\U0001F600"_s,
        u"\U00010400"_s, u"\U00010428"_s, u"\u00A0"_s, u" "_s,      u"_"_s,      u"1"_s,
        u"-"_s,          u"\n"_s,         u"\r\n"_s,   u"\u2028"_s, u"\u00E9"_s, u"\u00C9"_s};
    // The fixed seed repeats the same sequence of cases on each run with the same standard
    // library, so a failure can be reproduced.
    std::mt19937 Random(20240501);
    // Draws pieces until the text has at least Count UTF-16 units, Count being 1 to Most. A piece
    // of two units can overshoot by one: with Count 3 and two units present, a surrogate pair
    // makes four.
    const auto Draw = [&](int Most, bool Breaks) {
        QString Result;
        const int Count = std::uniform_int_distribution<int>(1, Most)(Random);
        while (Result.size() < Count) {
            const QString& Piece = Pieces[std::uniform_int_distribution<std::size_t>(
                0, std::size(Pieces) - 1)(Random)];
            // Without Breaks, "\n" and "\r\n" are thrown back and another piece is drawn. U+2028
            // stays allowed, as it breaks a line without ending the paragraph.
            if (Breaks || (Piece != u"\n"_s && Piece != u"\r\n"_s))
                Result += Piece;
        }
        return Result;
    };
    int Differences = 0;
    // Stops after the first case that differs: one mismatch can already give a failure for many
    // caret places.
    for (int Case = 0; Case < 150 && Differences == 0; ++Case) {
        const QString Text = Draw(30, true);
        // Mostly a piece of the text, so there is something to find.
        QString Term = Draw(3, false);
        if (Case % 2 == 0 && Text.size() > 2) {
            // Text has more than two units here, so From leaves at least two, and mid shortens a
            // length that would run past the end. The cut may split a surrogate pair or take in a
            // line break, neither of which the drawn terms contain.
            const int From =
                std::uniform_int_distribution<int>(0, static_cast<int>(Text.size()) - 2)(Random);
            Term = Text.mid(From, std::uniform_int_distribution<int>(1, 3)(Random));
        }
        // The remainders run through all four option pairs within twelve cases: case 0 matches
        // case, 1 has neither, 2 has whole words and 6 has both.
        const bool MatchCase = Case % 3 == 0;
        const bool WholeWords = Case % 4 >= 2;
        SCOPED_TRACE("text \"" + Text.toStdString() + "\", term \"" + Term.toStdString() + "\"" +
                     (MatchCase ? ", match case" : "") + (WholeWords ? ", whole words" : ""));
        Differences += CountDifferences(Text, Term, Options(MatchCase, WholeWords));
    }
    EXPECT_EQ(Differences, 0);
}

// Through the window in a text longer than what is read line by line: the match, the message and
// the selection as QTextDocument::find gives them, near and far, both ways.
TEST_F(TMainFormTest, FindInALargeTextMeetsWhatQTextDocumentFindMeets) {
    QString Text;
    // Each line is 29 characters, its number and the break, so the 6000 lines come to roughly
    // 200,000 positions.
    for (int Line = 0; Line < 6000; ++Line) {
        Text += QStringLiteral("line %1 of words and more words").arg(Line);
        if (Line == 40 || Line == 5900)
            Text += QStringLiteral(" needle");
        Text += QStringLiteral("\r\n");
    }
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load(Text);
    QTextDocument& Document = *Probe::Editor(F).document();
    const int End = Document.characterCount() - 1;
    Trigger(F, "mnuFind");
    for (const QString& Term : {u"needle"_s, u"absent"_s, u"words"_s, u"NEEDLE"_s})
        for (const int At : {0, 1000, End / 2, End - 1000, End})
            for (const bool Backward : {false, true}) {
                SCOPED_TRACE(Term.toStdString() + " from " + std::to_string(At) +
                             (Backward ? " backward" : " forward"));
                // "NEEDLE" is searched with case matched and the text has it in small letters, so
                // it must not be found, just like "absent".
                SetSearch(F, Term, Term == u"NEEDLE"_s);
                Select(F, At, At);
                // Asked of the editor's own document, and before the command runs, so both
                // searches start from the same text and place.
                const TMatch Expected = FoundByQt(
                    Document, Term, Options(Term == u"NEEDLE"_s, false), At, At, Backward);
                Trigger(F, Backward ? "mnuFindPrevious" : "mnuFindNext");
                if (Expected.Start < 0) {
                    EXPECT_EQ(Selection(F), std::pair(At, At));
                    EXPECT_EQ(Status(F), QStringLiteral("\"%1\" was not found.").arg(Term));
                } else {
                    EXPECT_EQ(
                        Selection(F),
                        std::pair(Expected.Start, Expected.Start + static_cast<int>(Term.size())));
                    // No message without a wrap; otherwise the direction chooses which end the
                    // message names.
                    EXPECT_EQ(Status(F), !Expected.Wrapped ? QString()
                                         : Backward        ? WrappedBackward
                                                           : WrappedForward);
                }
            }
}

// ---------------------------------------------------------------------------------------------
// Replace

TEST_F(TMainFormTest, ReplaceChangesTheSelectedMatchOnlyAndFindsTheNext) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load(QStringLiteral("cat hat cat"));
    Trigger(F, "mnuReplace");
    SetSearch(F, QStringLiteral("cat"));
    Child<QLineEdit>(F, "edtReplace").setText(QStringLiteral("dog"));
    QPushButton& Replace = Child<QPushButton>(F, "btnReplace");

    Replace.click(); // nothing selected yet: finds first
    EXPECT_EQ(Probe::Document(F).Text(), "cat hat cat");
    EXPECT_EQ(Selection(F), std::pair(0, 3));
    // Now "cat" at 0 to 3 is selected and is a match, so this click replaces it and moves on to
    // the one at 8 to 11.
    Replace.click();
    EXPECT_EQ(Probe::Document(F).Text(), "dog hat cat");
    EXPECT_EQ(Selection(F), std::pair(8, 11));
    EXPECT_TRUE(Probe::UndoTimer(F).isActive()) << "an edit like Paste's";
    // Replaces the last match and then searches again. The message speaks of that further search;
    // the replacement itself has taken place.
    Replace.click();
    EXPECT_EQ(Probe::Document(F).Text(), "dog hat dog");
    EXPECT_EQ(Status(F), "\"cat\" was not found.");

    // No pause came between the two replacements, yet each is a step of its own: the first Undo
    // brings back just the second "cat".
    Trigger(F, "mnuUndo");
    EXPECT_EQ(Probe::Document(F).Text(), "dog hat cat");
    Trigger(F, "mnuUndo");
    EXPECT_EQ(Probe::Document(F).Text(), "cat hat cat");
    EXPECT_TRUE(Script.Warnings().isEmpty());
}

TEST_F(TMainFormTest, ReplaceLeavesASelectionThatIsNoMatch) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load(QStringLiteral("concat cat"));
    Trigger(F, "mnuReplace");
    // Whole words is ticked, and it governs what counts as a selected match as well as what is
    // searched for.
    SetSearch(F, QStringLiteral("cat"), false, true);
    Child<QLineEdit>(F, "edtReplace").setText(QStringLiteral("dog"));
    Select(F, 3, 6); // "cat" inside concat: not a whole word
    Child<QPushButton>(F, "btnReplace").click();
    EXPECT_EQ(Probe::Document(F).Text(), "concat cat");
    // The selected letters were left alone and the search went on from them, to the separate word
    // at 7 to 10.
    EXPECT_EQ(Selection(F), std::pair(7, 10));
}

// One Replace All, with the text before and after. Count is the number the message must give, and
// 1 takes the singular wording.
struct TReplaceAllRow {
    const char* Name;
    QString Text, Term, By;
    bool MatchCase, WholeWords;
    QString After;
    int Count;
};

TEST_F(TMainFormTest, ReplaceAllIsOneStepThatASingleUndoTakesBack) {
    // In "the replacement holds the term" the inserted "cats" contains "cat" again. The count of 2
    // shows that inserted text is not searched, which would otherwise go on without end.
    const TReplaceAllRow Rows[] = {
        {"any case", "cat Cat concat cat", "cat", "dog", false, false, "dog dog condog dog", 4},
        {"match case", "cat Cat concat cat", "cat", "dog", true, false, "dog Cat condog dog", 3},
        {"whole words", "cat Cat concat cat", "cat", "dog", false, true, "dog dog concat dog", 3},
        {"one occurrence", "a cat", "cat", "dog", false, false, "a dog", 1},
        {"the replacement holds the term", "cat cat", "cat", "cats", false, false, "cats cats", 2},
        {"by nothing", "a-b-c", "-", "", false, false, "abc", 2},
        {"over several lines", "cat\r\ncat\r\n\r\ncat", "cat", "x", false, false, "x\r\nx\r\n\r\nx",
         3},
        {"non-ASCII", QString::fromUtf8("caf\xC3\xA9 CAF\xC3\x89"),
         QString::fromUtf8("caf\xC3\xA9"), "tea", false, false, "tea tea", 2},
    };
    TfrmMain& F = MakeForm();
    for (const TReplaceAllRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // A step of history, so a test sees it kept or replaced.
        Probe::Document(F).Load("earlier");
        // Makes the row's text a second state on top of "earlier", so the history already has one
        // entry before Replace All.
        Probe::Document(F).Replace(Row.Text);
        Trigger(F, "mnuReplace");
        SetSearch(F, Row.Term, Row.MatchCase, Row.WholeWords);
        Child<QLineEdit>(F, "edtReplace").setText(Row.By);
        Child<QPushButton>(F, "btnReplaceAll").click();
        EXPECT_EQ(Probe::Document(F).Text(), Row.After);
        EXPECT_EQ(Status(F), Row.Count == 1
                                 ? QStringLiteral("Replaced 1 occurrence.")
                                 : QStringLiteral("Replaced %1 occurrences.").arg(Row.Count));
        // The panel counts UTF-8 bytes with "\r\n" as two: the row over several lines leaves three
        // letters and three breaks, 9 bytes.
        EXPECT_EQ(Probe::BytesPanel(F)->text(),
                  QStringLiteral(" %1 bytes").arg(Row.After.toUtf8().size()));
        // The two entries are "earlier" and the row's text, however many places were replaced. A
        // step for each replacement would give 5 in the first row, with its four matches.
        EXPECT_EQ(Probe::Document(F).History().size(), 2) << "one step";
        EXPECT_FALSE(Probe::UndoTimer(F).isActive()) << "recorded already";
        Trigger(F, "mnuUndo");
        EXPECT_EQ(Probe::Document(F).Text(), Row.Text);
        EXPECT_EQ(Probe::Document(F).History(), QStringList{"earlier"});
        EXPECT_TRUE(Script.Warnings().isEmpty());
    }
}

TEST_F(TMainFormTest, TypingPendingBeforeReplaceAllStaysItsOwnStep) {
    TfrmMain& F = MakeActiveForm();
    Probe::Document(F).Load(QStringLiteral("cat"));
    // Puts the caret behind "cat", so that the typed keys make "cat cat".
    Probe::Editor(F).moveCursor(QTextCursor::End);
    QTest::keyClicks(&Probe::Editor(F), " cat");
    // The test depends on typing that is not yet recorded, so it stops here if the timer is not
    // running.
    ASSERT_TRUE(Probe::UndoTimer(F).isActive());
    Trigger(F, "mnuReplace");
    SetSearch(F, QStringLiteral("cat"));
    Child<QLineEdit>(F, "edtReplace").setText(QStringLiteral("dog"));
    Child<QPushButton>(F, "btnReplaceAll").click();
    EXPECT_EQ(Probe::Document(F).Text(), "dog dog");
    // Replace All has to record the waiting text before it changes anything. Otherwise "cat cat"
    // would be in no step, and this Undo would go from "dog dog" straight to "cat".
    Trigger(F, "mnuUndo");
    EXPECT_EQ(Probe::Document(F).Text(), "cat cat");
    Trigger(F, "mnuUndo");
    EXPECT_EQ(Probe::Document(F).Text(), "cat");
}

TEST_F(TMainFormTest, ReplaceAllWithoutAMatchChangesNothing) {
    TfrmMain& F = MakeForm();
    Probe::Document(F).Load(QStringLiteral("abc"));
    Trigger(F, "mnuReplace");
    SetSearch(F, QStringLiteral("gamma"));
    Child<QLineEdit>(F, "edtReplace").setText(QStringLiteral("x"));
    Child<QPushButton>(F, "btnReplaceAll").click();
    EXPECT_EQ(Probe::Document(F).Text(), "abc");
    EXPECT_EQ(Status(F), NotFoundGamma);
    // No match means no step: an entry here would give the user an Undo that changes nothing.
    EXPECT_TRUE(Probe::Document(F).History().isEmpty());
    EXPECT_FALSE(Probe::UndoTimer(F).isActive());
    Pause(F); // a stray tick records nothing either
    EXPECT_TRUE(Probe::Document(F).History().isEmpty());
}

} // namespace
} // namespace haw::test
