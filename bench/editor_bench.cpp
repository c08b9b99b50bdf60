// The editor's whole-text commands and its undo history on large texts, each beside the floor: a
// bare QPlainTextEdit with the same font, wrap mode and fixed vertical scroll bar doing the same
// job with nothing of ours around it. The window runs offscreen and is driven through its menu
// actions with the UI seam answering the dialogs, as in the GUI tests; editor and floor take
// turns within each repetition and the table shows medians. Find (F3 from the start, Shift+F3
// from the end) looks for a word the text does not hold, beside one QTextDocument::find over the
// whole text.
//   editor_bench [--runs N] [--long MB] [--no-history] MB...      (default: 10)
//   editor_bench --hold editor|floor MB                           (one text held; prints RSS)
// Memory is measured in child processes (--hold), one per side, so neither sees the other's heap.
#include "bench_text.h"
#include "common/atomic_file.h"
#include "notes/envelope.h"
#include "ui/app_application.h"
#include "ui/main_form.h"
#include "ui/note_edit.h"
#include "ui/ui_seam.h"
#include "ui/window_controls.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using haw::TfrmMain;
using haw::THawNoteEdit;
using haw::bench::MakeText;

double RssMiB(const char* Field = "VmRSS:") {
    std::ifstream Status("/proc/self/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.rfind(Field, 0) == 0)
            return std::stod(Line.substr(std::strlen(Field))) / 1024.0;
    return 0;
}

double Median(std::vector<double> V) {
    if (V.empty())
        return 0;
    std::sort(V.begin(), V.end());
    return V[V.size() / 2];
}

double CpuMs() {
    timespec T{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
    return static_cast<double>(T.tv_sec) * 1e3 + static_cast<double>(T.tv_nsec) / 1e6;
}

// Milliseconds for Job, the events it posts included; CPU, when asked for, is the process's
// CPU time over the same span, steadier than the wall clock on a shared machine.
double Time(const std::function<void()>& Job, std::vector<double>* Cpu = nullptr) {
    QElapsedTimer Timer;
    const double CpuBefore = CpuMs();
    Timer.start();
    Job();
    QApplication::processEvents();
    const double Wall = static_cast<double>(Timer.nsecsElapsed()) / 1e6;
    if (Cpu != nullptr)
        Cpu->push_back(CpuMs() - CpuBefore);
    return Wall;
}

void Trigger(TfrmMain& Form, const char* Name) {
    auto* Item = Form.findChild<QAction*>(QString::fromLatin1(Name));
    if (Item == nullptr) {
        std::fprintf(stderr, "no action %s\n", Name);
        std::exit(1);
    }
    Item->trigger();
}

// Before each turn: the side's window gets the focus, and the heap gives back what it holds free,
// so neither side finds pages the other has just let go of already mapped (on this kind of
// machine a page fault costs microseconds, and whoever went second would win by that alone).
void Focus(QWidget& Window, QWidget& Widget) {
    QApplication::setActiveWindow(&Window);
    Widget.setFocus();
    QApplication::processEvents();
    malloc_trim(0);
}

void SetUpFloor(QPlainTextEdit& Floor, const THawNoteEdit& Editor) {
    Floor.setFont(Editor.font());
    Floor.setLineWrapMode(Editor.lineWrapMode());
    Floor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Floor.setHorizontalScrollBarPolicy(Editor.horizontalScrollBarPolicy());
    Floor.setUndoRedoEnabled(false);
    Floor.resize(Editor.size());
    Floor.show();
}

// The floor's version of each command: what a bare editor has to do for the same result.
QString FloorRead(const QString& Path) {
    QFile File(Path);
    (void)File.open(QIODevice::ReadOnly);
    const QByteArray Data = File.readAll();
    return QString::fromUtf8(Data);
}

void FloorEncrypt(QPlainTextEdit& Floor) {
    const QByteArray Utf8 = Floor.toPlainText().toUtf8();
    const haw::Bytes Plain(Utf8.begin(), Utf8.end());
    const std::string Note = haw::SealNote(Plain, "", 0, "aes-256-gcm");
    Floor.setPlainText(QString::fromLatin1(Note.data(), static_cast<qsizetype>(Note.size())));
}

void FloorDecrypt(QPlainTextEdit& Floor) {
    const QByteArray Note = Floor.toPlainText().toLatin1();
    haw::Bytes Plain;
    haw::TNoteStatus Status{};
    std::string Detail;
    if (!haw::OpenNote(std::string_view(Note.data(), static_cast<std::size_t>(Note.size())), "",
                       Plain, Status, Detail))
        std::fprintf(stderr, "floor: the note did not open\n");
    Floor.setPlainText(QString::fromUtf8(reinterpret_cast<const char*>(Plain.data()),
                                         static_cast<qsizetype>(Plain.size())));
}

// The same durable write the editor must make (a temporary file flushed and renamed over the
// target), so the row compares what comes before the write.
void FloorSave(QPlainTextEdit& Floor, const QString& Path) {
    const QByteArray Data = "\xEF\xBB\xBF" + Floor.toPlainText().toUtf8();
    haw::WriteFileAtomically(
        QFile::encodeName(Path).toStdString(),
        std::string_view(Data.constData(), static_cast<std::size_t>(Data.size())));
}

// A word the bench text never holds: every search walks all of it.
const QString AbsentWord = QStringLiteral("absent");

// The floor's Find: one search of the whole text, from the start or back from the end.
void FloorFind(QPlainTextEdit& Floor, bool Backward) {
    QTextCursor From(Floor.document());
    From.movePosition(Backward ? QTextCursor::End : QTextCursor::Start);
    QTextDocument::FindFlags How;
    if (Backward)
        How |= QTextDocument::FindBackward;
    const QTextCursor Found = Floor.document()->find(AbsentWord, From, How);
    if (!Found.isNull())
        Floor.setTextCursor(Found);
}

struct TRow {
    TRow(std::string N, std::vector<double> E = {}, std::vector<double> F = {})
        : Name(std::move(N)), Editor(std::move(E)), Floor(std::move(F)) {}
    std::string Name;
    std::vector<double> Editor, Floor;
    std::vector<double> EditorCpu, FloorCpu; // whole-text commands only
};

void PrintRows(const std::string& Title, const std::vector<TRow>& Rows) {
    std::printf("\n%s\n\n| %-34s | %10s | %10s | %6s | %10s | %10s | %6s |\n"
                "|---|---|---|---|---|---|---|\n",
                Title.c_str(), "median (ms, MiB)", "editor", "floor", "ratio", "CPU editor",
                "CPU floor", "ratio");
    const auto Ratio = [](double E, double F) { return F > 0 ? E / F : 0.0; };
    for (const TRow& R : Rows) {
        const double E = Median(R.Editor);
        const double F = Median(R.Floor);
        if (R.Floor.empty())
            std::printf("| %-34s | %10.1f | %10s | %6s | %10s | %10s | %6s |\n", R.Name.c_str(), E,
                        "-", "-", "-", "-", "-");
        else if (R.FloorCpu.empty())
            std::printf("| %-34s | %10.1f | %10.1f | %6.2f | %10s | %10s | %6s |\n", R.Name.c_str(),
                        E, F, Ratio(E, F), "-", "-", "-");
        else
            std::printf("| %-34s | %10.1f | %10.1f | %6.2f | %10.1f | %10.1f | %6.2f |\n",
                        R.Name.c_str(), E, F, Ratio(E, F), Median(R.EditorCpu), Median(R.FloorCpu),
                        Ratio(Median(R.EditorCpu), Median(R.FloorCpu)));
    }
    std::fflush(stdout);
}

class TBench {
public:
    TBench(const QString& Folder) : FFolder(Folder) {
        const QString Ini = QDir(FFolder).filePath(QStringLiteral("HushAndWrite.ini"));
        FForm = std::make_unique<TfrmMain>(Ini.toStdString());
        FForm->show();
        QApplication::setActiveWindow(FForm.get());
        FEditor = FForm->findChild<THawNoteEdit*>(QStringLiteral("txtNote"));
        FEditor->setFocus();
        QApplication::processEvents();
    }

    TfrmMain& Form() { return *FForm; }
    haw::TUiScript FQuiet; // nothing may wait for a user
    THawNoteEdit& Editor() { return *FEditor; }

    void Open(const QString& Path) {
        haw::TUiScript Script;
        if (!FEditor->document()->isEmpty())
            Script.Yes();
        Script.OpenFile(Path);
        Trigger(*FForm, "mnuOpen");
        Check(Script);
    }
    void Encrypt() {
        haw::TUiScript Script;
        Script.Scramble();
        Trigger(*FForm, "mnuEncrypt");
        Check(Script);
    }
    void Decrypt() {
        haw::TUiScript Script;
        Trigger(*FForm, "mnuDecrypt");
        Check(Script);
    }
    // A warning means the command did not do its job: the figures would be meaningless.
    static void Check(const haw::TUiScript& Script) {
        if (!Script.Warnings().isEmpty() || Script.Unanswered() > 0) {
            std::fprintf(stderr, "unexpected: %s\n",
                         Script.Warnings().join(QStringLiteral("; ")).toStdString().c_str());
            std::exit(1);
        }
    }
    void Save(const QString& Path) {
        haw::TUiScript Script;
        Script.SaveFile(Path);
        Trigger(*FForm, "mnuSaveAs");
        Check(Script);
    }
    void SelectAllCopy() {
        haw::TUiScript Script;
        Trigger(*FForm, "mnuSelectAll");
        Trigger(*FForm, "mnuCopy");
        Check(Script);
    }
    // F3 or Shift+F3 for the absent word, with the bar open.
    void FindAbsent(bool Backward) {
        haw::TUiScript Script;
        Trigger(*FForm, Backward ? "mnuFindPrevious" : "mnuFindNext");
        Check(Script);
        const QString Said = FForm->findChild<QLabel*>(QStringLiteral("lblFindStatus"))->text();
        if (Said != QStringLiteral("\"%1\" was not found.").arg(AbsentWord)) {
            std::fprintf(stderr, "Find said: %s\n", Said.toStdString().c_str());
            std::exit(1);
        }
    }
    void Deselect() {
        FEditor->moveCursor(QTextCursor::Start);
        QApplication::processEvents();
    }

    // Whole-text commands, editor and floor in turn.
    std::vector<TRow> Commands(const QString& Path, int Runs, bool WithCrypto) {
        QPlainTextEdit Floor;
        SetUpFloor(Floor, *FEditor);
        const QString SaveEditor = QDir(FFolder).filePath(QStringLiteral("saved-editor.txt"));
        const QString SaveFloor = QDir(FFolder).filePath(QStringLiteral("saved-floor.txt"));
        std::vector<TRow> Rows{{"Open"},
                               {"Find absent word, F3"},
                               {"Find absent word, Shift+F3"},
                               {"Encrypt (scrambled)"},
                               {"Decrypt"},
                               {"Save As"},
                               {"Select All + Copy"}};
        if (!WithCrypto)
            Rows = {{"Open"},
                    {"Find absent word, F3"},
                    {"Find absent word, Shift+F3"},
                    {"Save As"},
                    {"Select All + Copy"}};
        Trigger(*FForm, "mnuFind");
        FForm->findChild<QLineEdit*>(QStringLiteral("edtFind"))->setText(AbsentWord);
        for (int R = 0; R < Runs; ++R) {
            // Who goes first swaps every run, so neither side always inherits the other's heap
            // and caches.
            // Each side has the focus in its turn, so each draws its caret as a user would see it.
            const auto EditorTurn = [&](TRow& Row, const std::function<void()>& Job) {
                Focus(*FForm, *FEditor);
                Row.Editor.push_back(Time(Job, &Row.EditorCpu));
            };
            const auto FloorTurn = [&](TRow& Row, const std::function<void()>& Job) {
                Focus(Floor, Floor);
                Row.Floor.push_back(Time(Job, &Row.FloorCpu));
            };
            const auto Pair = [&](TRow& Row, const std::function<void()>& OnEditor,
                                  const std::function<void()>& OnFloor) {
                if (R % 2 == 0) {
                    EditorTurn(Row, OnEditor);
                    FloorTurn(Row, OnFloor);
                } else {
                    FloorTurn(Row, OnFloor);
                    EditorTurn(Row, OnEditor);
                }
            };
            const auto EditorOpen = [&] { Open(Path); };
            const auto FloorOpen = [&] { Floor.setPlainText(FloorRead(Path)); };
            const auto EditorEncrypt = [&] { Encrypt(); };
            const auto FloorEncrypting = [&] { FloorEncrypt(Floor); };
            const auto EditorDecrypt = [&] { Decrypt(); };
            const auto FloorDecrypting = [&] { FloorDecrypt(Floor); };
            const auto EditorSave = [&] { Save(SaveEditor); };
            const auto FloorSaving = [&] { FloorSave(Floor, SaveFloor); };
            const auto EditorSelectAllCopy = [&] { SelectAllCopy(); };
            const auto FloorSelectAllCopy = [&] {
                Floor.selectAll();
                Floor.copy();
            };
            const auto EditorFindNext = [&] { FindAbsent(false); };
            const auto FloorFindNext = [&] { FloorFind(Floor, false); };
            const auto EditorFindPrevious = [&] { FindAbsent(true); };
            const auto FloorFindPrevious = [&] { FloorFind(Floor, true); };
            // Untimed: where each search starts.
            const auto Place = [&](QTextCursor::MoveOperation Where) {
                FEditor->moveCursor(Where);
                Floor.moveCursor(Where);
                QApplication::processEvents();
            };
            std::size_t I = 0;
            Pair(Rows[I++], EditorOpen, FloorOpen);
            Place(QTextCursor::Start);
            Pair(Rows[I++], EditorFindNext, FloorFindNext);
            Place(QTextCursor::End);
            Pair(Rows[I++], EditorFindPrevious, FloorFindPrevious);
            Deselect();
            if (WithCrypto) {
                Pair(Rows[I++], EditorEncrypt, FloorEncrypting);
                Pair(Rows[I++], EditorDecrypt, FloorDecrypting);
            }
            Pair(Rows[I++], EditorSave, FloorSaving);
            Pair(Rows[I++], EditorSelectAllCopy, FloorSelectAllCopy);
            Deselect();
            Floor.moveCursor(QTextCursor::Start);
            QGuiApplication::clipboard()->clear();
            QApplication::processEvents();
        }
        if (QFile(SaveEditor).size() != QFile(Path).size() + 3)
            std::fprintf(stderr, "Save As wrote %lld bytes for a file of %lld\n",
                         QFile(SaveEditor).size(), QFile(Path).size());
        return Rows;
    }

    // Typing with pauses: 32 steps spread over the text, the pause that records each, and the
    // Undo that takes one back with the history full.
    std::vector<TRow> History(int Runs) {
        std::vector<TRow> Rows{{"typing, one key + repaint"},
                               {"undo snapshot after a pause"},
                               {"Undo of a typing step, full hist."},
                               {"32-step history, MiB added"}};
        const int Length = FEditor->document()->characterCount() - 1;
        QTextCursor Cursor = FEditor->textCursor();
        for (int I = 0; I < 60; ++I) {
            Cursor.setPosition(Length / 2 + I);
            FEditor->setTextCursor(Cursor);
            Rows[0].Editor.push_back(Time([&] { QTest::keyClick(FEditor, 'k'); }));
        }
        FForm->UndoTimerTimer();
        const double Before = RssMiB();
        for (int Step = 0; Step < haw::TfrmMain::UndoLimit + Runs; ++Step) {
            Cursor.setPosition(static_cast<int>(static_cast<long long>(Length) * Step /
                                                (haw::TfrmMain::UndoLimit + Runs)));
            FEditor->setTextCursor(Cursor);
            QTest::keyClicks(FEditor, QStringLiteral("step"));
            QTest::keyClick(FEditor, Qt::Key_Backspace);
            QApplication::processEvents();
            Rows[1].Editor.push_back(Time([&] { FForm->UndoTimerTimer(); }));
            if (Step == haw::TfrmMain::UndoLimit - 1)
                Rows[3].Editor.push_back(RssMiB() - Before);
        }
        for (int R = 0; R < Runs; ++R)
            Rows[2].Editor.push_back(Time([&] { FForm->mnuUndoClick(); }));
        return Rows;
    }

private:
    QString FFolder;
    std::unique_ptr<TfrmMain> FForm;
    THawNoteEdit* FEditor = nullptr;
};

void FloorTyping(TRow& Row, const QString& Path, const THawNoteEdit& Like) {
    QPlainTextEdit Floor;
    SetUpFloor(Floor, Like);
    Floor.setPlainText(FloorRead(Path));
    QApplication::setActiveWindow(&Floor);
    Floor.setFocus();
    QApplication::processEvents();
    QTextCursor Cursor = Floor.textCursor();
    const int Length = Floor.document()->characterCount() - 1;
    for (int I = 0; I < 60; ++I) {
        Cursor.setPosition(Length / 2 + I);
        Floor.setTextCursor(Cursor);
        Row.Floor.push_back(Time([&] { QTest::keyClick(&Floor, 'k'); }));
    }
}

// --hold: one text in one editor, nothing else; prints the resident memory it took.
int Hold(const char* Side, std::size_t Megabytes) {
    QTemporaryDir Folder;
    const QString Path = QDir(Folder.path()).filePath(QStringLiteral("large.txt"));
    std::ofstream(Path.toStdString(), std::ios::binary) << MakeText(Megabytes);
    const double Before = RssMiB();
    if (std::strcmp(Side, "editor") == 0) {
        TBench Bench(Folder.path());
        const double Empty = RssMiB();
        Bench.Open(Path);
        QApplication::processEvents();
        std::printf("%.1f %.1f\n", RssMiB() - Empty, RssMiB("VmHWM:") - Before);
    } else {
        TfrmMain Like(QDir(Folder.path()).filePath(QStringLiteral("x.ini")).toStdString());
        auto* Editor = Like.findChild<THawNoteEdit*>(QStringLiteral("txtNote"));
        Like.show();
        QApplication::processEvents();
        QPlainTextEdit Floor;
        SetUpFloor(Floor, *Editor);
        QApplication::processEvents();
        const double Empty = RssMiB();
        Floor.setPlainText(FloorRead(Path));
        QApplication::processEvents();
        std::printf("%.1f %.1f\n", RssMiB() - Empty, RssMiB("VmHWM:") - Before);
    }
    return 0;
}

std::pair<double, double> HeldMiB(const char* Side, std::size_t Megabytes) {
    QProcess Child;
    Child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--hold"), QString::fromLatin1(Side), QString::number(Megabytes)});
    Child.waitForFinished(-1);
    std::istringstream Out(Child.readAllStandardOutput().toStdString());
    double Held = 0, Peak = 0;
    Out >> Held >> Peak;
    return {Held, Peak};
}

} // namespace

int main(int Argc, char** Argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int Runs = 3;
    std::size_t LongLine = 0;
    bool WithHistory = true;
    std::vector<std::size_t> Sizes;
    const char* HoldSide = nullptr;
    for (int I = 1; I < Argc; ++I) {
        const std::string A = Argv[I];
        if (A == "--runs" && I + 1 < Argc)
            Runs = std::stoi(Argv[++I]);
        else if (A == "--long" && I + 1 < Argc)
            LongLine = std::stoul(Argv[++I]);
        else if (A == "--no-history")
            WithHistory = false;
        else if (A == "--hold" && I + 1 < Argc)
            HoldSide = Argv[++I];
        else
            Sizes.push_back(std::stoul(A));
    }
    if (Sizes.empty() && LongLine == 0)
        Sizes.push_back(10);
    int QtArgc = 1;
    haw::THawApplication Application(QtArgc, Argv);
    if (HoldSide != nullptr)
        return Hold(HoldSide, Sizes.empty() ? 10 : Sizes.front());

    QTemporaryDir Folder;
    for (const std::size_t Megabytes : Sizes) {
        const QString Path = QDir(Folder.path()).filePath(QStringLiteral("large.txt"));
        std::ofstream(Path.toStdString(), std::ios::binary) << MakeText(Megabytes);
        std::vector<TRow> Rows;
        {
            TBench Bench(Folder.path());
            Rows = Bench.Commands(Path, Runs, true);
            if (WithHistory) {
                Bench.Open(Path);
                QApplication::processEvents();
                std::vector<TRow> History = Bench.History(Runs);
                FloorTyping(History[0], Path, Bench.Editor());
                Rows.insert(Rows.end(), History.begin(), History.end());
            }
        }
        const auto [EditorHeld, EditorPeak] = HeldMiB("editor", Megabytes);
        const auto [FloorHeld, FloorPeak] = HeldMiB("floor", Megabytes);
        Rows.push_back({"memory holding the text, MiB", {EditorHeld}, {FloorHeld}});
        Rows.push_back({"peak memory opening it, MiB", {EditorPeak}, {FloorPeak}});
        PrintRows(std::to_string(Megabytes) + " MB, " + std::to_string(Runs) + " runs", Rows);
    }
    if (LongLine > 0) {
        const QString Path = QDir(Folder.path()).filePath(QStringLiteral("line.txt"));
        std::ofstream(Path.toStdString(), std::ios::binary) << MakeText(LongLine, true);
        TBench Bench(Folder.path());
        const std::vector<TRow> Rows = Bench.Commands(Path, Runs, false);
        PrintRows("one line of " + std::to_string(LongLine) + " MB, " + std::to_string(Runs) +
                      " runs",
                  Rows);
    }
    return 0;
}
