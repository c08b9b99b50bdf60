// Start-up first: the editor window's first frame beside that of a bare window with the same
// widgets, each in a fresh process. Then typing into the editor window holding a large text: one
// key click into the editor (key press and release, the change notification, the status update)
// and the repaint that follows, timed one keystroke at a time; then Find (F3, Shift+F3) and
// Replace All in the same text. The windows run offscreen, as in the GUI tests.
//   window_bench [--startups N] [--startup-only] [megabytes=10] [keystrokes=300]
//   window_bench --first-frame editor|bare        (one start-up; prints its figures)
#include "bench_text.h"
#include "crypto/suites.h"
#include "session/messages.h"
#include "settings/settings.h"
#include "ui/app_application.h"
#include "ui/document_text.h"
#include "ui/main_form.h"
#include "ui/note_edit.h"
#include "ui/ui_seam.h"
#include "ui/window_controls.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using haw::TfrmMain;
using haw::THawNoteEdit;
using haw::bench::MakeText;

double ThreadCpuMs() {
    timespec T{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return static_cast<double>(T.tv_sec) * 1e3 + static_cast<double>(T.tv_nsec) / 1e6;
}

struct TFigures {
    double Median, P90, P99, Max;
};

TFigures Summarise(std::vector<double> Ms) {
    std::sort(Ms.begin(), Ms.end());
    const auto At = [&](double Q) {
        return Ms[std::min(Ms.size() - 1, static_cast<std::size_t>(Q * (Ms.size() - 1) + 0.5))];
    };
    return {At(0.5), At(0.9), At(0.99), Ms.back()};
}

void Print(const char* Name, const TFigures& F) {
    std::printf("| %-44s | %8.3f | %8.3f | %8.3f | %8.3f |\n", Name, F.Median, F.P90, F.P99, F.Max);
}

// Keystrokes typed at Position (start, middle or end of the text): key click alone, and key
// click with the repaint it causes. Key 0 types the letters a to z in turn.
// Returns where the cursor ends.
int TypeAt(THawNoteEdit& Editor, int Position, int Keystrokes, const char* Where,
           Qt::Key Key = Qt::Key(0)) {
    QTextCursor Cursor = Editor.textCursor();
    Cursor.setPosition(Position);
    Editor.setTextCursor(Cursor);
    Editor.ensureCursorVisible();
    QApplication::processEvents();
    std::vector<double> Click;
    std::vector<double> Frame;
    std::vector<double> Cpu;
    QElapsedTimer Timer;
    for (int I = 0; I < Keystrokes; ++I) {
        const double CpuBefore = ThreadCpuMs();
        Timer.start();
        if (Key == Qt::Key(0))
            QTest::keyClick(&Editor, static_cast<char>('a' + I % 26));
        else
            QTest::keyClick(&Editor, Key);
        const qint64 Clicked = Timer.nsecsElapsed();
        QApplication::processEvents(); // the repaint
        const qint64 Painted = Timer.nsecsElapsed();
        Cpu.push_back(ThreadCpuMs() - CpuBefore);
        Click.push_back(static_cast<double>(Clicked) / 1e6);
        Frame.push_back(static_cast<double>(Painted) / 1e6);
    }
    Print((std::string("key click, ") + Where).c_str(), Summarise(Click));
    Print((std::string("key click + repaint, ") + Where).c_str(), Summarise(Frame));
    Print("  the same, CPU time of the thread", Summarise(Cpu));
    return Editor.textCursor().position();
}

// Searches for Term Count times through the menu item (F3 or Shift+F3), each followed by the
// repaint that shows the match.
void TimeFind(TfrmMain& Form, const char* Name, const QString& Term, bool Backward, int Count) {
    Form.findChild<QLineEdit*>(QStringLiteral("edtFind"))->setText(Term);
    QAction* Item = Form.findChild<QAction*>(Backward ? QStringLiteral("mnuFindPrevious")
                                                      : QStringLiteral("mnuFindNext"));
    std::vector<double> Ms;
    std::vector<double> Cpu;
    QElapsedTimer Timer;
    for (int I = 0; I < Count; ++I) {
        const double CpuBefore = ThreadCpuMs();
        Timer.start();
        Item->trigger();
        QApplication::processEvents();
        Ms.push_back(static_cast<double>(Timer.nsecsElapsed()) / 1e6);
        Cpu.push_back(ThreadCpuMs() - CpuBefore);
    }
    Print(Name, Summarise(Ms));
    Print("  the same, CPU time of the thread", Summarise(Cpu));
}

// The floor of a search that walks the whole text once: QTextDocument::find from the start, or
// back from the end, on the editor's own document.
void TimeDocumentFind(THawNoteEdit& Editor, const char* Name, const QString& Term, bool Backward,
                      int Count) {
    QTextDocument::FindFlags How;
    if (Backward)
        How |= QTextDocument::FindBackward;
    std::vector<double> Ms;
    std::vector<double> Cpu;
    QElapsedTimer Timer;
    for (int I = 0; I < Count; ++I) {
        QTextCursor From(Editor.document());
        From.movePosition(Backward ? QTextCursor::End : QTextCursor::Start);
        const double CpuBefore = ThreadCpuMs();
        Timer.start();
        const QTextCursor Found = Editor.document()->find(Term, From, How);
        Ms.push_back(static_cast<double>(Timer.nsecsElapsed()) / 1e6);
        Cpu.push_back(ThreadCpuMs() - CpuBefore);
        if (!Found.isNull())
            std::fprintf(stderr, "%s was found\n", Term.toStdString().c_str());
    }
    Print(Name, Summarise(Ms));
    Print("  the same, CPU time of the thread", Summarise(Cpu));
}

// One Replace All of Term by By, with the repaint after it; returns how many it replaced.
void TimeReplaceAll(TfrmMain& Form, const char* Name, const QString& Term, const QString& By) {
    Form.findChild<QLineEdit*>(QStringLiteral("edtFind"))->setText(Term);
    Form.findChild<QLineEdit*>(QStringLiteral("edtReplace"))->setText(By);
    QElapsedTimer Timer;
    const double CpuBefore = ThreadCpuMs();
    Timer.start();
    Form.findChild<QPushButton*>(QStringLiteral("btnReplaceAll"))->click();
    QApplication::processEvents();
    const double Ms = static_cast<double>(Timer.nsecsElapsed()) / 1e6;
    const double Cpu = ThreadCpuMs() - CpuBefore;
    Print(Name, {Ms, Ms, Ms, Ms});
    Print("  the same, CPU time of the thread", {Cpu, Cpu, Cpu, Cpu});
    const QString Said = Form.findChild<QLabel*>(QStringLiteral("lblFindStatus"))->text();
    std::printf("  (%s)\n", Said.toStdString().c_str());
}

// ---- Start-up

double ProcessCpuMs() {
    timespec T{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
    return static_cast<double>(T.tv_sec) * 1e3 + static_cast<double>(T.tv_nsec) / 1e6;
}

// What the editor window shows when it opens, made of Qt's widgets with nothing of ours: the
// same menus and items with their keys, a strip of the same buttons with the same images, three
// separators and the cipher picker with the same names, the editor with the same font and scroll
// bars, and three status panels, at the window's first size. The find bar is not there: hidden,
// it is no part of the first frame.
std::unique_ptr<QMainWindow> BareWindow() {
    auto Window = std::make_unique<QMainWindow>();
    QFont Ui = QApplication::font();
    Ui.setPointSize(9);
    Window->setFont(Ui);
    auto* Central = new QWidget(Window.get());
    auto* Column = new QVBoxLayout(Central);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(0);
    auto* Strip = new QWidget(Central);
    Strip->setFixedHeight(44);
    Column->addWidget(Strip);
    const char* const Images[] = {"NEW",   "OPEN",  "SAVE",   "CUT", "COPY",
                                  "PASTE", nullptr, "DELETE", "UNDO"};
    int Left = 8;
    for (const char* Image : Images) {
        auto* Button = new QToolButton(Strip);
        Button->setAutoRaise(true);
        Button->setGeometry(Left, 8, 28, 28);
        if (Image != nullptr)
            Button->setIcon(QIcon(QStringLiteral(":/HAWICON_") + QLatin1String(Image)));
        else
            Button->setText(QStringLiteral("All"));
        Left += Left == 72 ? 44 : 32;
    }
    for (const int X : {108, 312, 500}) {
        auto* Line = new QFrame(Strip);
        Line->setGeometry(X, 10, 1, 24);
        Line->setBackgroundRole(QPalette::Dark);
        Line->setAutoFillBackground(true);
    }
    for (const auto& [Caption, X] : {std::pair{"Encrypt", 320}, std::pair{"Decrypt", 408}})
        (new QPushButton(QString::fromLatin1(Caption), Strip))->setGeometry(X, 6, 84, 32);
    auto* Picker = new QComboBox(Strip);
    for (const std::string& Id : haw::CipherIds())
        if (haw::IsCipherAvailable(Id))
            Picker->addItem(QString::fromStdString(haw::CipherDisplayName(Id)));
    Picker->setGeometry(508, 10, 200, Picker->sizeHint().height());

    auto* Area = new QWidget(Central);
    auto* Box = new QVBoxLayout(Area);
    Box->setContentsMargins(6, 6, 6, 6);
    auto* Editor = new QPlainTextEdit(Area);
    Editor->setFrameShape(QFrame::NoFrame);
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const haw::THawSettingsData Defaults;
    QFont Face(QString::fromStdString(Defaults.FontName), Defaults.FontSize);
    Face.setStyleHint(QFont::Monospace);
    Editor->setFont(Face);
    Box->addWidget(Editor);
    Column->addWidget(Area, 1);
    Window->setCentralWidget(Central);

    auto* Status = new QStatusBar(Window.get());
    Status->setFixedHeight(26);
    for (const auto& [Text, Width] : {std::pair{" 0 bytes", 260}, std::pair{" Plain text", 180}}) {
        auto* Panel = new QLabel(QString::fromLatin1(Text), Status);
        Panel->setMinimumWidth(Width);
        Status->addWidget(Panel);
    }
    Status->addWidget(new QLabel(Status), 1);
    Window->setStatusBar(Status);

    const std::vector<std::pair<const char*, std::vector<std::pair<const char*, QKeySequence>>>>
        Menus = {
            {"&Action",
             {{"&New", QKeySequence(Qt::CTRL | Qt::Key_N)},
              {"&Open File...", QKeySequence(Qt::CTRL | Qt::Key_O)},
              {"&Save File As...", QKeySequence(Qt::CTRL | Qt::Key_S)},
              {nullptr, {}},
              {"&Encrypt", QKeySequence(Qt::CTRL | Qt::Key_E)},
              {"&Decrypt", QKeySequence(Qt::CTRL | Qt::Key_D)},
              {nullptr, {}},
              {"Text &Properties...", QKeySequence(Qt::CTRL | Qt::Key_T)},
              {nullptr, {}},
              {"E&xit", {}}}},
            {"&Edit",
             {{"&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
              {nullptr, {}},
              {"Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
              {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
              {"&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
              {"&Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
              {"Se&lect All", {}},
              {nullptr, {}},
              {"&Find...", QKeySequence(Qt::CTRL | Qt::Key_F)},
              {"Find &Next", QKeySequence(Qt::Key_F3)},
              {"Find Pre&vious", QKeySequence(Qt::SHIFT | Qt::Key_F3)},
              {"&Replace...", QKeySequence(Qt::CTRL | Qt::Key_H)}}},
            {"&Options",
             {{"&Font...", {}},
              {"&Text Color...", {}},
              {"&Background Color...", {}},
              {nullptr, {}},
              {"Word Wrap", {}},
              {nullptr, {}},
              {"&Clear Copied Text After 30 Seconds", {}},
              {"&Seal When the Screen Locks", {}}}},
            {"&Help", {{"&Contents", QKeySequence(Qt::Key_F1)}, {nullptr, {}}, {"&About...", {}}}}};
    for (const auto& [Title, Items] : Menus) {
        QMenu* Menu = Window->menuBar()->addMenu(QString::fromLatin1(Title));
        for (const auto& [Caption, Keys] : Items) {
            if (Caption == nullptr) {
                Menu->addSeparator();
                continue;
            }
            QAction* Item = Menu->addAction(QString::fromLatin1(Caption));
            Item->setShortcut(Keys);
            Window->addAction(Item);
        }
    }
    Window->setWindowTitle(QStringLiteral("Hush-And-Write"));
    Window->setMinimumSize(haw::MinWindowWidth, haw::MinWindowHeight);
    Window->resize(Defaults.WindowWidth, Defaults.WindowHeight);
    Editor->setFocus();
    return Window;
}

// Notes when a widget of the watched window has been painted.
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(const QWidget*& Window) : FWindow(Window) {}
    bool Painted = false;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint && FWindow != nullptr && Watched->isWidgetType() &&
            static_cast<QWidget*>(Watched)->window() == FWindow)
            Painted = true;
        return false;
    }

private:
    const QWidget*& FWindow;
};

// One start-up in this process: the window made, shown, and its first frame painted (the
// events that paints it processed). Prints the milliseconds to the window built and to its first
// frame, the process's CPU time to that frame, and for the editor the time its first Find takes
// to show the bar.
int FirstFrame(const char* Kind) {
    QTemporaryDir Folder;
    const std::string Ini = QDir(Folder.path()).filePath(QStringLiteral("x.ini")).toStdString();
    const QWidget* Watched = nullptr;
    TPaintWatch Watch(Watched);
    qApp->installEventFilter(&Watch);
    QApplication::processEvents();
    const bool Editor = std::strcmp(Kind, "editor") == 0;
    std::unique_ptr<QMainWindow> Window;
    QElapsedTimer Timer;
    const double CpuBefore = ProcessCpuMs();
    Timer.start();
    if (Editor)
        Window = std::make_unique<TfrmMain>(Ini);
    else
        Window = BareWindow();
    const double Built = static_cast<double>(Timer.nsecsElapsed()) / 1e6;
    Watched = Window.get();
    Window->show();
    while (!Watch.Painted && Timer.elapsed() < 10000)
        QApplication::processEvents();
    const double Frame = static_cast<double>(Timer.nsecsElapsed()) / 1e6;
    const double Cpu = ProcessCpuMs() - CpuBefore;
    double FirstFind = 0;
    if (Editor) {
        Watch.Painted = false;
        Timer.start();
        Window->findChild<QAction*>(QStringLiteral("mnuFind"))->trigger();
        while (!Watch.Painted && Timer.elapsed() < 10000)
            QApplication::processEvents();
        FirstFind = static_cast<double>(Timer.nsecsElapsed()) / 1e6;
        if (Window->findChild<QLineEdit*>(QStringLiteral("edtFind")) == nullptr)
            return 1;
    }
    std::printf("%.3f %.3f %.3f %.3f\n", Built, Frame, Cpu, FirstFind);
    qApp->removeEventFilter(&Watch);
    return 0;
}

double Median(std::vector<double> V) {
    std::sort(V.begin(), V.end());
    return V.empty() ? 0 : V[V.size() / 2];
}

// Runs start-ups of both windows in turn, each in a fresh process, and prints their medians.
void StartUps(int Runs) {
    std::vector<double> Built[2], Frame[2], Cpu[2], Find;
    const char* const Kinds[] = {"editor", "bare"};
    for (int R = 0; R < Runs; ++R)
        for (int Turn = 0; Turn < 2; ++Turn) {
            const int K = (R + Turn) % 2; // who goes first swaps every run
            QProcess Child;
            Child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--first-frame"), QString::fromLatin1(Kinds[K])});
            Child.waitForFinished(-1);
            std::istringstream Out(Child.readAllStandardOutput().toStdString());
            double B = 0, F = 0, C = 0, S = 0;
            if (Child.exitCode() != 0 || !(Out >> B >> F >> C >> S)) {
                std::fprintf(stderr, "the %s start-up failed\n", Kinds[K]);
                std::exit(1);
            }
            Built[K].push_back(B);
            Frame[K].push_back(F);
            Cpu[K].push_back(C);
            if (K == 0)
                Find.push_back(S);
        }
    std::printf("\nStart-up, %d runs of each in fresh processes, medians in milliseconds\n\n",
                Runs);
    std::printf("| %-36s | %8s | %8s | %6s |\n|---|---|---|---|\n", "", "editor", "bare", "ratio");
    const auto Row = [](const char* Name, const std::vector<double>& E,
                        const std::vector<double>& B) {
        std::printf("| %-36s | %8.2f | %8.2f | %6.2f |\n", Name, Median(E), Median(B),
                    Median(E) / Median(B));
    };
    Row("window built", Built[0], Built[1]);
    Row("first frame", Frame[0], Frame[1]);
    Row("  CPU time of the process to it", Cpu[0], Cpu[1]);
    std::printf("| %-36s | %8.2f | %8s | %6s |\n", "first Find: the bar shown", Median(Find), "-",
                "-");
    std::fflush(stdout);
}

} // namespace

int main(int Argc, char** Argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int StartUpRuns = 21;
    bool StartUpOnly = false;
    const char* FirstFrameOf = nullptr;
    std::vector<std::string> Positional;
    for (int I = 1; I < Argc; ++I) {
        const std::string A = Argv[I];
        if (A == "--startups" && I + 1 < Argc)
            StartUpRuns = std::stoi(Argv[++I]);
        else if (A == "--startup-only")
            StartUpOnly = true;
        else if (A == "--first-frame" && I + 1 < Argc)
            FirstFrameOf = Argv[++I];
        else
            Positional.push_back(A);
    }
    const std::size_t Megabytes = Positional.size() > 0 ? std::stoul(Positional[0]) : 10;
    const int Keystrokes = Positional.size() > 1 ? std::stoi(Positional[1]) : 300;
    int QtArgc = 1;
    haw::THawApplication Application(QtArgc, Argv);
    if (FirstFrameOf != nullptr)
        return FirstFrame(FirstFrameOf);
    if (StartUpRuns > 0)
        StartUps(StartUpRuns);
    if (StartUpOnly)
        return 0;
    haw::TUiScript Refuse; // no message box may wait for a user

    QTemporaryDir Folder;
    const QString Ini = QDir(Folder.path()).filePath(QStringLiteral("HushAndWrite.ini"));
    const QString File = QDir(Folder.path()).filePath(QStringLiteral("large.txt"));
    const std::string Text = MakeText(Megabytes);
    std::ofstream(File.toStdString(), std::ios::binary) << Text;

    TfrmMain Form(Ini.toStdString());
    Form.show();
    QApplication::setActiveWindow(&Form);
    auto* Editor = Form.findChild<THawNoteEdit*>(QStringLiteral("txtNote"));
    auto* Bytes = Form.findChild<QLabel*>(QStringLiteral("FBytesPanel"));
    if (Editor == nullptr || Bytes == nullptr) {
        std::fprintf(stderr, "the window has no editor or byte panel\n");
        return 1;
    }
    Editor->setFocus();
    QElapsedTimer Timer;
    Timer.start();
    Form.OpenFileAtStartup(File);
    QApplication::processEvents();
    const double LoadMs = Timer.nsecsElapsed() / 1e6;
    const int Characters = Editor->document()->characterCount() - 1;
    std::printf("%zu bytes (%d characters, %d lines) opened in %.0f ms; byte panel:%s\n",
                Text.size(), Characters, Editor->document()->blockCount(), LoadMs,
                Bytes->text().toStdString().c_str());
    if (Bytes->text() != QStringLiteral(" %1 bytes").arg(Text.size())) {
        std::fprintf(stderr, "the byte panel does not show the file's size\n");
        return 1;
    }

    std::printf("\n%d keystrokes at each place, milliseconds per keystroke\n\n", Keystrokes);
    std::printf("| %-44s | %8s | %8s | %8s | %8s |\n", "", "median", "p90", "p99", "max");
    std::printf("|---|---|---|---|---|\n");
    TypeAt(*Editor, 0, Keystrokes, "start");
    TypeAt(*Editor, Characters / 2, Keystrokes, "middle");
    TypeAt(*Editor, Editor->document()->characterCount() - 1, Keystrokes, "end");
    // A new line each time: the line count changes, so the editor's scroll range does too.
    const int After =
        TypeAt(*Editor, Characters / 3, Keystrokes, "Enter, a third in", Qt::Key_Return);
    // Taking those lines out again, one line joined to the next each time.
    TypeAt(*Editor, After, Keystrokes, "Backspace, a third in", Qt::Key_Backspace);

    // The undo history takes its snapshot of the text when typing pauses, not per keystroke:
    // the CPU time of the pause after one key shows what that costs.
    std::vector<double> Snapshot;
    // What the seven Backspaces take is text of the file, not necessarily ASCII.
    QTextCursor Taken = Editor->textCursor();
    Taken.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 7);
    const auto TakenBytes = static_cast<std::size_t>(haw::RawUtf8ByteCount(Taken.selectedText()));
    for (int I = 0; I < 7; ++I) {
        QTest::keyClick(Editor, Qt::Key_Backspace);
        QApplication::processEvents();
        const double CpuBefore = ThreadCpuMs();
        QTest::qWait(1000);
        Snapshot.push_back(ThreadCpuMs() - CpuBefore);
    }
    Print("undo snapshot in a pause, CPU time", Summarise(Snapshot));

    // Three places, Keystrokes ASCII letters each, less the 7 characters taken back (the new
    // lines are gone again): the panel must count them.
    const QString Expected =
        QStringLiteral(" %1 bytes")
            .arg(Text.size() + 3 * static_cast<std::size_t>(Keystrokes) - TakenBytes);
    if (Bytes->text() != Expected) {
        std::fprintf(stderr, "byte panel says%s, expected%s\n", Bytes->text().toStdString().c_str(),
                     Expected.toStdString().c_str());
        return 1;
    }

    // Find from the start of the text: a frequent word is met within a line or two; a missing one
    // makes every search walk the whole text and go round once.
    std::printf("\nFind, milliseconds per search (with the repaint)\n\n");
    std::printf("| %-44s | %8s | %8s | %8s | %8s |\n", "", "median", "p90", "p99", "max");
    std::printf("|---|---|---|---|---|\n");
    Editor->moveCursor(QTextCursor::Start);
    Form.findChild<QAction*>(QStringLiteral("mnuFind"))->trigger();
    TimeFind(Form, "F3, a frequent word", QStringLiteral("phrase"), false, 200);
    TimeFind(Form, "Shift+F3, a frequent word", QStringLiteral("phrase"), true, 200);
    TimeFind(Form, "F3, a word not in the text", QStringLiteral("absent"), false, 10);
    TimeFind(Form, "Shift+F3, a word not in the text", QStringLiteral("absent"), true, 10);
    TimeDocumentFind(*Editor, "QTextDocument::find once, not in the text", QStringLiteral("absent"),
                     false, 10);
    TimeDocumentFind(*Editor, "the same backwards", QStringLiteral("absent"), true, 10);
    // The last line holds no unique word; a typed one is, at the end of the text.
    Editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(Editor, QStringLiteral(" lastword"));
    Editor->moveCursor(QTextCursor::Start);
    TimeFind(Form, "F3, one word at the end of the text", QStringLiteral("lastword"), false, 10);

    std::printf("\nReplace All, one run each, milliseconds\n\n");
    std::printf("| %-44s | %8s | %8s | %8s | %8s |\n", "", "ms", "", "", "");
    std::printf("|---|---|---|---|---|\n");
    Form.findChild<QAction*>(QStringLiteral("mnuReplace"))->trigger();
    TimeReplaceAll(Form, "Replace All, one match", QStringLiteral("lastword"),
                   QStringLiteral("final"));
    TimeReplaceAll(Form, "Replace All, a frequent word", QStringLiteral("phrase"),
                   QStringLiteral("sentence"));
    Form.close();
    return 0;
}
