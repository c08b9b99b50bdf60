// Typing into the editor window holding a large text: one key click into the editor (key press
// and release, the change notification, the status update) and the repaint that follows, timed
// one keystroke at a time; then Find (F3, Shift+F3) and Replace All in the same text. The window
// runs offscreen, as in the GUI tests.
//   window_bench [megabytes=10] [keystrokes=300]
#include "bench_text.h"
#include "ui/app_application.h"
#include "ui/document_text.h"
#include "ui/main_form.h"
#include "ui/ui_seam.h"
#include "ui/window_controls.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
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

} // namespace

int main(int Argc, char** Argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::size_t Megabytes = Argc > 1 ? std::stoul(Argv[1]) : 10;
    const int Keystrokes = Argc > 2 ? std::stoi(Argv[2]) : 300;
    int QtArgc = 1;
    haw::THawApplication Application(QtArgc, Argv);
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
