// The Options menu: font, text colour, background colour and word wrap, and the font dialog that
// keeps the size within its limits.
#include "dialogs_support.h"
#include "main_form_probe.h"
#include "ui/colors.h"
#include "ui/font_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <cstdio>
#include <functional>

namespace haw::test {
namespace {

// Reads the colour from the editor's own palette, not from the settings, so it tells whether a
// setting has reached the widget.
QColor ShownText(TfrmMain& F) {
    return Probe::Editor(F).palette().color(QPalette::Text);
}
QColor ShownBack(TfrmMain& F) {
    return Probe::Editor(F).palette().color(QPalette::Base);
}

// The colour a value of the settings file stands for in the desktop's palette.
QColor Expected(TColor Value, TfrmMain& F) {
    // QApplication::palette(widget) gives the application's palette for that kind of widget and
    // ignores colours set on the editor itself, so the expectation doesn't depend on what is being
    // tested.
    return ColorFromHaw(Value, QApplication::palette(&Probe::Editor(F)));
}

QFont BoldItalic(const char* Family, int Points) {
    QFont Font(QLatin1String(Family), Points);
    Font.setBold(true);
    Font.setItalic(true);
    return Font;
}

// ---------------------------------------------------------------------------------------------
// The three dialog commands, confirmed and cancelled

struct TDialogRow {
    const char* Name;
    const char* Item;
    // The question the command must ask; it selects both the requests to count and the one to
    // cancel.
    TUiAsk Kind;
    // Queues the reply. It has to run before the command, which asks its question while it is
    // being triggered.
    std::function<void(TUiScript&)> Answer;
    std::function<void(THawSettingsData&)> Change; // what a confirmed choice does to FData
};

// A TColor keeps red in the lowest byte, so the RGB 12 34 56 becomes 0x563412 and F0 E0 10 becomes
// 0x10E0F0. The three bytes of each colour differ, so swapped channels can't go unnoticed.
const TDialogRow DialogRows[] = {
    {"Font", "mnuFont", TUiAsk::uaFont,
     [](TUiScript& S) { S.Font(BoldItalic("DejaVu Serif", 16)); },
     [](THawSettingsData& D) {
         D.FontName = "DejaVu Serif";
         D.FontSize = 16;
         D.FontBold = true;
         D.FontItalic = true;
     }},
    {"TextColor", "mnuTextColor", TUiAsk::uaColor,
     [](TUiScript& S) { S.Color(QColor(0x12, 0x34, 0x56)); },
     [](THawSettingsData& D) { D.FontColor = 0x563412; }},
    {"BackColor", "mnuBackColor", TUiAsk::uaColor,
     [](TUiScript& S) { S.Color(QColor(0xF0, 0xE0, 0x10)); },
     [](THawSettingsData& D) { D.BackColor = 0x10E0F0; }},
};

// Each test of this fixture runs once for every row of DialogRows.
class TOptionDialog : public TMainFormTest, public ::testing::WithParamInterface<TDialogRow> {
protected:
    // Text with a selection, so a command that touched the editor's state would show.
    void PutText(TfrmMain& F) {
        // The document takes CRLF, while the editor's plain text has a bare \n, which is why
        // ExpectEditorStateKept compares with another string.
        Probe::Document(F).Load("first line\r\nsecond line");
        QTextCursor Cursor = Probe::Editor(F).textCursor();
        // The first call sets the anchor and the second drags the cursor away from it. Positions 2
        // to 8 cover "rst li", which gives the 6 bytes in the status panel; the selection stays
        // clear of the line break.
        Cursor.setPosition(2);
        Cursor.setPosition(8, QTextCursor::KeepAnchor);
        Probe::Editor(F).setTextCursor(Cursor);
        // Brings the panel up to date now, so the later check compares it with a known text.
        Probe::UpdateStatus(F);
    }
    void ExpectEditorStateKept(TfrmMain& F) {
        EXPECT_EQ(Probe::Editor(F).toPlainText(), "first line\nsecond line");
        EXPECT_EQ(Probe::Editor(F).textCursor().selectionStart(), 2);
        EXPECT_EQ(Probe::Editor(F).textCursor().selectionEnd(), 8);
        EXPECT_EQ(Probe::BytesPanel(F)->text(), " 6 bytes selected");
        // A change of appearance is not an edit: it must leave no undo step, nor start the timer
        // that belongs to undo.
        EXPECT_TRUE(Probe::Document(F).History().isEmpty());
        EXPECT_FALSE(Probe::UndoTimer(F).isActive());
    }
};

TEST_P(TOptionDialog, ConfirmedChoiceIsAppliedAndStoredAtOnce) {
    const TDialogRow& Row = GetParam();
    TfrmMain& F = MakeForm();
    // A fixed size, so that the width and height expected in the file are known.
    F.resize(800, 560);
    PutText(F);
    // Starts from the present settings and changes only what the row names. The comparisons below
    // take the whole record, so a command that altered any other setting would fail.
    THawSettingsData Want = Probe::Data(F);
    Row.Change(Want);
    Want.WindowWidth = 800; // the normal size goes with every write
    Want.WindowHeight = 560;

    Row.Answer(Script);
    Item(F, Row.Item).trigger();

    ASSERT_EQ(Script.Requests(Row.Kind).size(), 1u);
    // No question was asked beyond the one the script had an answer for.
    EXPECT_EQ(Script.Unanswered(), 0);
    EXPECT_EQ(Probe::Data(F), Want);
    // Checked while the window is still open, which shows that the command itself writes the file
    // and doesn't leave it to the closing of the window.
    ASSERT_TRUE(IniExists());
    EXPECT_EQ(StoredSettings(), Want);

    const QFont Shown = Probe::Editor(F).font();
    EXPECT_EQ(Shown.family().toStdString(), Want.FontName);
    EXPECT_EQ(Shown.pointSize(), Want.FontSize);
    EXPECT_EQ(Shown.bold(), Want.FontBold);
    EXPECT_EQ(Shown.italic(), Want.FontItalic);
    // Each colour command leaves the other colour as it was.
    EXPECT_EQ(ShownText(F), Expected(Want.FontColor, F));
    EXPECT_EQ(ShownBack(F), Expected(Want.BackColor, F));
    ExpectEditorStateKept(F);

    // The next start shows the same.
    FForm.reset();
    TfrmMain& Again = MakeForm();
    EXPECT_EQ(Probe::Data(Again), Want);
    EXPECT_EQ(Probe::Editor(Again).font().family().toStdString(), Want.FontName);
    EXPECT_EQ(Probe::Editor(Again).font().bold(), Want.FontBold);
    EXPECT_EQ(Probe::Editor(Again).font().italic(), Want.FontItalic);
    EXPECT_EQ(ShownText(Again), Expected(Want.FontColor, Again));
    EXPECT_EQ(ShownBack(Again), Expected(Want.BackColor, Again));
}

TEST_P(TOptionDialog, CancelChangesAndWritesNothing) {
    const TDialogRow& Row = GetParam();
    // The two cases catch different mistakes: creating a file where there was none, and rewriting
    // one that exists.
    for (const bool FileExists : {false, true}) {
        SCOPED_TRACE(FileExists ? "with a settings file" : "without a settings file");
        // Holds a comment, a section of another kind and only a few of the keys. It is compared as
        // text, so even a rewrite that kept the values but changed the layout would be seen.
        const std::string Before = "; kept as it is\r\n[Editor]\r\nFontSize=12\r\nFontColor=255\r\n"
                                   "[Window]\r\nWidth=760\r\n[Other]\r\nKey=1\r\n";
        if (FileExists)
            WriteIni(Before);
        else
            std::remove(IniPath().c_str());
        TfrmMain& F = MakeForm();
        // The file says 760. Since the normal size goes with every write, a write after the cancel
        // would also show in the width.
        F.resize(800, 560);
        PutText(F);
        // The state is recorded after loading, because the two passes start from different
        // settings.
        const THawSettingsData Data = Probe::Data(F);
        const QFont Font = Probe::Editor(F).font();
        const QColor Text = ShownText(F);
        const QColor Back = ShownBack(F);
        // The script outlives the window; the request made in the first pass would otherwise be
        // counted in the second.
        Script.Clear();

        Script.Cancel(Row.Kind);
        Item(F, Row.Item).trigger();

        EXPECT_EQ(Script.Requests(Row.Kind).size(), 1u);
        EXPECT_EQ(Script.Unanswered(), 0);
        EXPECT_EQ(Probe::Data(F), Data);
        EXPECT_EQ(Probe::Editor(F).font(), Font);
        EXPECT_EQ(ShownText(F), Text);
        EXPECT_EQ(ShownBack(F), Back);
        ExpectEditorStateKept(F);
        if (FileExists)
            EXPECT_EQ(IniText(), Before);
        else
            EXPECT_FALSE(IniExists());
        // Closes the window before the next pass changes the file, and also lets a late write
        // happen only after the file was compared.
        FForm.reset();
    }
}

// The row's name becomes part of the test's name, as in .../TextColor. gtest accepts only letters,
// digits and underscores there, so a Name in DialogRows must not contain a space.
INSTANTIATE_TEST_SUITE_P(Commands, TOptionDialog, ::testing::ValuesIn(DialogRows),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------------------------------------
// Font

TEST_F(TMainFormTest, FontDialogStartsFromTheEditorsFontWithinSixToThirtyTwoPoints) {
    WriteIni("[Editor]\r\nFontName=DejaVu Sans Mono\r\nFontSize=14\r\nFontBold=1\r\n");
    TfrmMain& F = MakeForm();
    // Only the request matters here, so the dialog is cancelled and the editor's font stays as
    // loaded.
    Script.Cancel(TUiAsk::uaFont);
    Item(F, "mnuFont").trigger();

    const auto Requests = Script.Requests(TUiAsk::uaFont);
    ASSERT_EQ(Requests.size(), 1u);
    // Equality with the editor alone would also hold if the file had been ignored; the lines below
    // tie the font to the values written above.
    EXPECT_EQ(Requests[0].Font, Probe::Editor(F).font());
    EXPECT_EQ(Requests[0].Font.family(), "DejaVu Sans Mono");
    EXPECT_EQ(Requests[0].Font.pointSize(), 14);
    EXPECT_TRUE(Requests[0].Font.bold());
    EXPECT_FALSE(Requests[0].Font.italic());
    EXPECT_EQ(Requests[0].MinPointSize, 6);
    EXPECT_EQ(Requests[0].MaxPointSize, 32);
}

struct TSizeRow {
    const char* Name;
    QFont Answer;
    // The size in points expected in the settings, in the editor and in the file alike.
    int Stored;
};

TEST_F(TMainFormTest, ChosenFontSizeIsKeptWithinTheLimits) {
    QFont Pixels(QStringLiteral("DejaVu Sans Mono"));
    Pixels.setPixelSize(100); // no point size of its own; far above 32 points at any resolution
    // Both limits are tried along with their outer neighbours: 5 becomes 6 and 6 stays, 32 stays
    // and 33 becomes 32. For the font in pixels pointSize() is -1, which a plain clamp would turn
    // into 6; the expected 32 requires a conversion to points first.
    const TSizeRow Rows[] = {
        {"1 point", QFont("DejaVu Sans Mono", 1), 6},
        {"5 points", QFont("DejaVu Sans Mono", 5), 6},
        {"6 points", QFont("DejaVu Sans Mono", 6), 6},
        {"11 points", QFont("DejaVu Sans Mono", 11), 11},
        {"32 points", QFont("DejaVu Sans Mono", 32), 32},
        {"33 points", QFont("DejaVu Sans Mono", 33), 32},
        {"72 points", QFont("DejaVu Sans Mono", 72), 32},
        {"100 pixels", Pixels, 32},
    };
    TfrmMain& F = MakeForm();
    // One window serves all the rows, so each choice replaces the one before it, in the file as
    // well.
    for (const TSizeRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Script.Font(Row.Answer);
        Item(F, "mnuFont").trigger();
        EXPECT_EQ(Probe::Data(F).FontSize, Row.Stored);
        EXPECT_EQ(Probe::Editor(F).font().pointSize(), Row.Stored);
        EXPECT_EQ(StoredSettings().FontSize, Row.Stored);
    }
    EXPECT_EQ(Script.Unanswered(), 0);
}

TEST_F(TMainFormTest, FontEffectsOfTheChoiceAreNotShown) {
    QFont Answer("DejaVu Sans Mono", 12);
    Answer.setUnderline(true);
    Answer.setStrikeOut(true);
    TfrmMain& F = MakeForm();
    // Taken before the command, since the font dialog must leave the text colour alone.
    const QColor Text = ShownText(F);
    Script.Font(Answer);
    Item(F, "mnuFont").trigger();
    EXPECT_EQ(Probe::Editor(F).font().pointSize(), 12);
    EXPECT_FALSE(Probe::Editor(F).font().underline());
    EXPECT_FALSE(Probe::Editor(F).font().strikeOut());
    EXPECT_EQ(ShownText(F), Text) << "the text colour comes only from Text Color";
}

// ---------------------------------------------------------------------------------------------
// Colours

struct TStartRow {
    const char* Name;
    // The whole settings file for the row; an empty one leaves every value at its default.
    const char* Ini;
    const char* Item;
    QPalette::ColorRole Role; // the desktop colour the dialog starts at; NoRole: Plain
    QColor Plain;
};

TEST_F(TMainFormTest, ColorDialogsStartAtTheColourTheValueStandsFor) {
    // The values come in three notations: signed decimal, 0x and $. -16777201 is 0xFF00000F as a
    // signed 32-bit number, a system colour like 0xFF000011, so its RGB depends on the desktop.
    // $FF0000 is a plain colour with its high byte full, and that byte is blue.
    const TStartRow Rows[] = {
        {"default text colour (window text)", "", "mnuTextColor", QPalette::Text, {}},
        {"default background (window)", "", "mnuBackColor", QPalette::Base, {}},
        {"button face as text colour",
         "[Editor]\r\nFontColor=-16777201\r\n",
         "mnuTextColor",
         QPalette::Button,
         {}},
        {"grey text as background",
         "[Editor]\r\nBackColor=0xFF000011\r\n",
         "mnuBackColor",
         QPalette::PlaceholderText,
         {}},
        {"plain red text", "[Editor]\r\nFontColor=255\r\n", "mnuTextColor", QPalette::NoRole,
         QColor(255, 0, 0)},
        {"plain blue background", "[Editor]\r\nBackColor=$FF0000\r\n", "mnuBackColor",
         QPalette::NoRole, QColor(0, 0, 255)},
    };
    for (const TStartRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        WriteIni(Row.Ini);
        TfrmMain& F = MakeForm();
        Script.Clear();
        Script.Cancel(TUiAsk::uaColor);
        Item(F, Row.Item).trigger();
        const auto Requests = Script.Requests(TUiAsk::uaColor);
        ASSERT_EQ(Requests.size(), 1u);
        // System colours are looked up at run time, so the row holds under any theme; NoRole
        // selects the fixed colour instead.
        const QColor Want = Row.Role == QPalette::NoRole
                                ? Row.Plain
                                : QApplication::palette(&Probe::Editor(F)).color(Row.Role);
        EXPECT_EQ(Requests[0].Color, Want);
        // Two invalid colours compare equal, so validity gets a check of its own.
        EXPECT_TRUE(Requests[0].Color.isValid());
        FForm.reset();
    }
}

struct TColorRow {
    const char* Name;
    QColor Answer;
    TColor Stored;
    // Null where the number depends on the desktop's palette and can't be written down beforehand.
    const char* Line; // as the settings file holds it
};

TEST_F(TMainFormTest, ChosenColourIsStoredAsPlainRgbAndReadsBackUnchanged) {
    // The hex and decimal forms agree: 0x563412 is 86*65536 + 52*256 + 18 = 5649426. Transparency
    // is dropped, so (1, 2, 3) at half alpha is stored as 0x030201, or 197121. HSV with hue 0 at
    // full strength is pure red, 255.
    const TColorRow Rows[] = {
        {"dark blue-green", QColor(0x12, 0x34, 0x56), 0x563412, "FontColor=5649426"},
        {"white", QColor(255, 255, 255), 0xFFFFFF, "FontColor=16777215"},
        {"black", QColor(0, 0, 0), 0, "FontColor=0"},
        {"half transparent", QColor(1, 2, 3, 128), 0x030201, "FontColor=197121"},
        {"given as HSV", QColor::fromHsv(0, 255, 255), 0x0000FF, "FontColor=255"},
        {"the RGB of the window text", QApplication::palette().color(QPalette::Text),
         HawFromColor(QApplication::palette().color(QPalette::Text)), nullptr},
    };
    for (const TColorRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // Each row starts from the default colours, not from what the row before stored. The
        // result is ignored because there may be no file.
        std::remove(IniPath().c_str());
        TfrmMain& F = MakeForm();
        Script.Color(Row.Answer);
        Item(F, "mnuTextColor").trigger();
        EXPECT_EQ(Probe::Data(F).FontColor, Row.Stored);
        // Matters most for the last row: a choice that happens to equal the window text must be
        // kept as a fixed colour, not as a link to the desktop's.
        EXPECT_FALSE(IsSystemColor(Probe::Data(F).FontColor));
        EXPECT_EQ(StoredSettings().FontColor, Row.Stored);
        if (Row.Line) {
            EXPECT_NE(IniText().find(Row.Line), std::string::npos) << IniText();
        }
        // QColor's equality also compares the colour model and the alpha, so the answer is turned
        // into opaque RGB first; red given as HSV would not equal the same red in RGB.
        const QColor Opaque(Row.Answer.toRgb().red(), Row.Answer.toRgb().green(),
                            Row.Answer.toRgb().blue());
        EXPECT_EQ(ShownText(F), Opaque);
        FForm.reset();

        TfrmMain& Again = MakeForm();
        EXPECT_EQ(Probe::Data(Again).FontColor, Row.Stored);
        EXPECT_EQ(ShownText(Again), Opaque);
        // Starting the dialog again offers the same colour.
        Script.Clear();
        Script.Cancel(TUiAsk::uaColor);
        Item(Again, "mnuTextColor").trigger();
        // The count is one because the script was cleared after the new window was made; the
        // ASSERT guards the index on the next line.
        ASSERT_EQ(Script.Requests(TUiAsk::uaColor).size(), 1u);
        EXPECT_EQ(Script.Requests(TUiAsk::uaColor)[0].Color, Opaque);
        FForm.reset();
    }
}

// ---------------------------------------------------------------------------------------------
// Word wrap

TEST_F(TMainFormTest, WordWrapToggledTwiceReturnsAndWritesEachTime) {
    TfrmMain& F = MakeForm();
    THawNoteEdit& Editor = Probe::Editor(F);
    QAction& Wrap = Item(F, "mnuWordWrap");
    // The steps below assume that wrapping is on at the start, so the first trigger turns it off.
    ASSERT_TRUE(Wrap.isChecked());

    struct TStep {
        bool WordWrap;
        QPlainTextEdit::LineWrapMode Mode;
        Qt::ScrollBarPolicy Horizontal;
        const char* Line;
    };
    // Off and then on again: the second step has to restore the mode, the scroll bar policy and
    // the stored value together.
    const TStep Steps[] = {
        {false, QPlainTextEdit::NoWrap, Qt::ScrollBarAlwaysOn, "WordWrap=0"},
        {true, QPlainTextEdit::WidgetWidth, Qt::ScrollBarAlwaysOff, "WordWrap=1"},
    };
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.Line);
        Wrap.trigger();
        EXPECT_EQ(Probe::Data(F).WordWrap, Step.WordWrap);
        EXPECT_EQ(Wrap.isChecked(), Step.WordWrap);
        EXPECT_EQ(Editor.lineWrapMode(), Step.Mode);
        EXPECT_EQ(Editor.horizontalScrollBarPolicy(), Step.Horizontal);
        // The same in both steps: only the horizontal bar depends on wrapping.
        EXPECT_EQ(Editor.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        ASSERT_TRUE(IniExists());
        // The parsed value and the raw line are both checked, so a default that fills in for a
        // missing key can't pass as a write.
        EXPECT_EQ(StoredSettings().WordWrap, Step.WordWrap);
        EXPECT_NE(IniText().find(Step.Line), std::string::npos);
    }
    EXPECT_TRUE(Script.Requests().empty()) << "word wrap asks nothing";
}

TEST_F(TMainFormTest, WordWrapOffShowsLongLinesWhole) {
    TfrmMain& F = MakeActiveForm();
    THawNoteEdit& Editor = Probe::Editor(F);
    // One line with no space in it, so there is no word boundary to break at and the wrap has to
    // split the run of letters itself.
    Probe::Document(F).Load(QString(400, QLatin1Char('x')));
    // The layout and the scroll bars are brought up to date while events are processed; the row
    // count is read after that.
    QApplication::processEvents();
    EXPECT_FALSE(Editor.horizontalScrollBar()->isVisible());
    // The text is a single block, so the number of rows in the first block is the number of rows
    // the line takes.
    EXPECT_GT(Editor.document()->firstBlock().layout()->lineCount(), 1)
        << "a wrapped line takes several rows";

    Item(F, "mnuWordWrap").trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Editor.horizontalScrollBar()->isVisible());
    // The bar is shown even when everything fits, so its range is what proves that the line runs
    // past the edge.
    EXPECT_GT(Editor.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(Editor.document()->firstBlock().layout()->lineCount(), 1);
}

// ---------------------------------------------------------------------------------------------
// The font dialog itself

TEST(FontDialog, OffersOnlySizesWithinItsLimitsAndNoEffects) {
    THawFontDialog Dialog(nullptr, 6, 32);
    EXPECT_EQ(Dialog.objectName(), "FontDialog1");
    auto& Size = Child<QSpinBox>(Dialog, "edtFontSize");
    EXPECT_EQ(Size.minimum(), 6);
    EXPECT_EQ(Size.maximum(), 32);
    EXPECT_TRUE(Dialog.findChildren<QCheckBox*>().isEmpty()) << "no underline or strike-out";
    // A second number field of any kind would be another setting to choose, so exactly one is
    // allowed.
    EXPECT_TRUE(Dialog.findChildren<QAbstractSpinBox*>().size() == 1);
    auto& Style = Child<QComboBox>(Dialog, "cbFontStyle");
    QStringList Styles;
    for (int I = 0; I < Style.count(); ++I)
        Styles << Style.itemText(I);
    // The order counts as well as the words, because a style is also picked by its index: 3 is
    // "Bold Italic".
    EXPECT_EQ(Styles, QStringList({"Regular", "Italic", "Bold", "Bold Italic"}));
    // Only the face and the style box choose anything; no colour choice.
    int Choosers = 0;
    // findChildren goes down through all levels; comparing the parent counts only the boxes placed
    // directly on the dialog, not those inside other widgets.
    for (const QComboBox* Box : Dialog.findChildren<QComboBox*>())
        if (Box->parent() == &Dialog)
            ++Choosers;
    EXPECT_EQ(Choosers, 2);
}

struct TStartFontRow {
    const char* Name;
    // The font handed to the dialog; the fields after it are what CurrentFont must give back.
    QFont Start;
    QString Family;
    int Points;
    bool Bold;
    bool Italic;
};

TEST(FontDialog, StartsAtTheGivenFontWithinItsLimits) {
    QFont Underlined("DejaVu Sans Mono", 12);
    Underlined.setUnderline(true);
    Underlined.setStrikeOut(true);
    QFont Pixels("DejaVu Sans Mono");
    Pixels.setPixelSize(200);
    // Sizes outside the limits move to the nearer one, 72 to 32 and 4 to 6, and 200 pixels count
    // as more than 32 points. The face the system lacks keeps its name instead of turning into a
    // substitute.
    const TStartFontRow Rows[] = {
        {"bold italic", BoldItalic("DejaVu Serif", 16), "DejaVu Serif", 16, true, true},
        {"bold", QFont("DejaVu Sans", 9, QFont::Bold), "DejaVu Sans", 9, true, false},
        {"a face the system lacks", QFont("No Such Face Anywhere", 10), "No Such Face Anywhere", 10,
         false, false},
        {"above the limit", QFont("DejaVu Sans Mono", 72), "DejaVu Sans Mono", 32, false, false},
        {"below the limit", QFont("DejaVu Sans Mono", 4), "DejaVu Sans Mono", 6, false, false},
        {"in pixels", Pixels, "DejaVu Sans Mono", 32, false, false},
        {"underlined and struck out", Underlined, "DejaVu Sans Mono", 12, false, false},
    };
    for (const TStartFontRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        THawFontDialog Dialog(nullptr, 6, 32);
        Dialog.SetCurrentFont(Row.Start);
        // The dialog isn't shown, so this tests the way in and out of its fields alone, without a
        // user's input.
        const QFont Chosen = Dialog.CurrentFont();
        EXPECT_EQ(Chosen.family(), Row.Family);
        EXPECT_EQ(Chosen.pointSize(), Row.Points);
        EXPECT_EQ(Chosen.bold(), Row.Bold);
        EXPECT_EQ(Chosen.italic(), Row.Italic);
        EXPECT_FALSE(Chosen.underline());
        EXPECT_FALSE(Chosen.strikeOut());
        // The sample must show the limited size, not the one asked for.
        EXPECT_EQ(Child<QLabel>(Dialog, "lblSample").font().pointSize(), Row.Points);
    }
}

TEST(FontDialog, TypedSizesStayWithinTheLimits) {
    // A size beyond a limit ends at the nearer one.
    const std::pair<const char*, int> Rows[] = {{"50", 32}, {"99", 32}, {"40", 32},
                                                {"3", 6},   {"4", 6},   {"0", 6},
                                                {"20", 20}, {"10", 10}, {"7", 7}};
    for (const auto& [Typed, Points] : Rows) {
        SCOPED_TRACE(Typed);
        // A new dialog for each entry, so the size starts at 10 every time.
        THawFontDialog Dialog(nullptr, 6, 32);
        Dialog.SetCurrentFont(QFont("DejaVu Sans Mono", 10));
        // Set up before exec(), which doesn't return until the dialog closes; the lambda does its
        // work in between. Typed is captured by an initialiser because C++17 doesn't let a lambda
        // capture a structured binding directly.
        TModalDriver<THawFontDialog> Driver([Typed = Typed](THawFontDialog& D) {
            auto& Size = Child<QSpinBox>(D, "edtFontSize");
            Size.setFocus();
            // The typed digits then replace the 10 instead of being added to it.
            Size.selectAll();
            QTest::keyClicks(&Size, QLatin1String(Typed));
            // One key does two things: it completes the typed number and accepts the dialog, since
            // nothing here clicks OK.
            QTest::keyClick(&Size, Qt::Key_Return);
        });
        EXPECT_EQ(Dialog.exec(), QDialog::Accepted);
        // Shows that the lambda really ran, so the size below comes from the typing.
        ASSERT_TRUE(Driver.Ran());
        EXPECT_EQ(Dialog.CurrentFont().pointSize(), Points);
    }
}

TEST(FontDialog, PickedStyleComesBackAndEscapeCancels) {
    THawFontDialog Dialog(nullptr, 6, 32);
    Dialog.SetCurrentFont(QFont("DejaVu Sans Mono", 10));
    {
        // The block ends this driver before the second one is made for the same dialog.
        TModalDriver<THawFontDialog> Driver([](THawFontDialog& D) {
            // Index 3 is "Bold Italic", the last of the four styles.
            Child<QComboBox>(D, "cbFontStyle").setCurrentIndex(3);
            Child<QDialogButtonBox>(D, "btnsDialog").button(QDialogButtonBox::Ok)->click();
        });
        EXPECT_EQ(Dialog.exec(), QDialog::Accepted);
        EXPECT_TRUE(Driver.Ran());
    }
    EXPECT_TRUE(Dialog.CurrentFont().bold());
    EXPECT_TRUE(Dialog.CurrentFont().italic());
    // The same dialog is run again, so a result left from the first run must give way to Rejected.
    TModalDriver<THawFontDialog> Driver(
        [](THawFontDialog& D) { QTest::keyClick(&D, Qt::Key_Escape); });
    EXPECT_EQ(Dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(Driver.Ran());
}

TEST(FontDialog, ATypedFaceNameIsTakenAsItIs) {
    THawFontDialog Dialog(nullptr, 6, 32);
    Dialog.SetCurrentFont(QFont("DejaVu Sans Mono", 10));
    auto& Face = Child<QFontComboBox>(Dialog, "cbFontName");
    // The number of faces before anything is typed, compared again at the end.
    const int Faces = Face.count();
    TModalDriver<THawFontDialog> Driver([](THawFontDialog& D) {
        QLineEdit* Edit = Child<QFontComboBox>(D, "cbFontName").lineEdit();
        Edit->setFocus();
        Edit->selectAll();
        QTest::keyClicks(Edit, "My Own Face");
        QTest::keyClick(Edit, Qt::Key_Return);
        // Return in the box may or may not have accepted the dialog already. OK is clicked only if
        // it is still open; without this, exec() might not return.
        if (D.isVisible())
            Child<QDialogButtonBox>(D, "btnsDialog").button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(Dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(Driver.Ran());
    EXPECT_EQ(Dialog.CurrentFont().family(), "My Own Face");
    // By default an editable QComboBox adds typed text to its list on Return, which would leave an
    // invented face among the real ones.
    EXPECT_EQ(Face.count(), Faces) << "the name was added to the system's faces";
}

// A dark desktop theme for the length of a test; the palette the tests started with comes back.
class TDesktopPalette {
public:
    // The palette is copied when the object is made, so make it before the test changes the theme.
    TDesktopPalette() : FBefore(QApplication::palette()) {}
    // Runs on every way out of the scope, including the early return of a failed ASSERT, so the
    // next tests don't inherit the dark theme.
    ~TDesktopPalette() { QApplication::setPalette(FBefore); }
    // A copy would put the palette back a second time, perhaps in the middle of another test.
    TDesktopPalette(const TDesktopPalette&) = delete;
    TDesktopPalette& operator=(const TDesktopPalette&) = delete;

    // The constructor derives a whole palette from one grey, and the calls after it fix the roles
    // that are compared. setColor without a group sets active, inactive and disabled alike.
    static QPalette Dark() {
        QPalette Palette(QColor(0x30, 0x30, 0x30));
        Palette.setColor(QPalette::Base, QColor(0x12, 0x12, 0x12));
        Palette.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
        Palette.setColor(QPalette::Highlight, QColor(0xFF, 0xD7, 0x00));
        Palette.setColor(QPalette::HighlightedText, QColor(0, 0, 0));
        return Palette;
    }

private:
    QPalette FBefore;
};

TEST_F(TMainFormTest, DefaultColoursFollowTheDesktopThemeAndChosenOnesStay) {
    struct TRow {
        const char* Name;
        const char* Ini;
        // True when the colours must change with the theme, false when they must stay as chosen.
        bool Follows;
    };
    const TRow Rows[] = {
        {"default colours", "", true},
        {"colours chosen in Options", "[Editor]\r\nFontColor=255\r\nBackColor=16777215\r\n", false},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        // Made anew for each row, so each starts from the original palette. The windows are closed
        // at the end of the loop body, before this object puts that palette back.
        const TDesktopPalette Restore;
        WriteIni(Row.Ini);
        TfrmMain& F = MakeActiveForm();
        const QColor TextBefore = ShownText(F);
        const QColor BackBefore = ShownBack(F);
        // The theme changes while the window is open, as a desktop's switch to dark does.
        QApplication::setPalette(TDesktopPalette::Dark());
        QApplication::processEvents();
        const QPalette Dark = TDesktopPalette::Dark();
        if (Row.Follows) {
            EXPECT_EQ(ShownText(F), Dark.color(QPalette::Text));
            EXPECT_EQ(ShownBack(F), Dark.color(QPalette::Base));
        } else {
            EXPECT_EQ(ShownText(F), TextBefore);
            EXPECT_EQ(ShownBack(F), BackBefore);
            // FontColor=255 has only its low byte set, which is red. The fixed value shows that
            // the chosen colour was in use, not merely that nothing changed.
            EXPECT_EQ(ShownText(F), QColor(255, 0, 0));
        }
        // The selection keeps the theme's colours, with or without the focus.
        for (const auto Group : {QPalette::Active, QPalette::Inactive})
            EXPECT_EQ(Probe::Editor(F).palette().color(Group, QPalette::Highlight),
                      Dark.color(QPalette::Highlight));
        // A window opened under the dark theme starts in it.
        FForm.reset();
        TfrmMain& Again = MakeActiveForm();
        // Works in both directions: with defaults the background must be the dark one, and with
        // the chosen white (16777215) it must not be.
        EXPECT_EQ(ShownBack(Again) == Dark.color(QPalette::Base), Row.Follows);
        FForm.reset();
    }
}

} // namespace
} // namespace haw::test
