#include "cli/edit_editor.h"

#include "common/fd.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace haw::cli {

namespace {

constexpr int WatchedSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1, SIGUSR2,
                                  SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU,
#ifdef SIGPWR
                                  SIGPWR
#endif
};

volatile std::sig_atomic_t GCaught = 0;
volatile std::sig_atomic_t GEditorPid = 0;

// What the editor is sent when haw is asked to end: a hangup stays a hangup, so that an editor
// saves what it does on one; anything else asks it to end.
int ForwardedSignal(int Sig) noexcept {
    return Sig == SIGHUP ? SIGHUP : SIGTERM;
}

bool FromTerminal(int Sig) noexcept {
    return Sig == SIGINT || Sig == SIGQUIT;
}

extern "C" void OnEndingSignal(int Sig) {
    const int SavedErrno = errno;
    const pid_t Editor = GEditorPid;
    if (!(Editor > 0 && FromTerminal(Sig))) {
        if (GCaught == 0)
            GCaught = Sig;
        if (Editor > 0)
            (void)::kill(Editor, ForwardedSignal(Sig));
    }
    errno = SavedErrno;
}

// A child starts with the signal dispositions a program expects: haw's own handlers go with the
// exec, and what haw ignores for itself (a write over the file-size limit) is the default again.
void ResetChildSignals() noexcept {
    ::signal(SIGXFSZ, SIG_DFL);
    sigset_t None;
    sigemptyset(&None);
    ::sigprocmask(SIG_SETMASK, &None, nullptr);
}

std::vector<char*> ArgvOf(std::vector<std::string>& Words) {
    std::vector<char*> Argv;
    for (std::string& W : Words)
        Argv.push_back(W.data());
    Argv.push_back(nullptr);
    return Argv;
}

bool IsBlank(std::string_view S) noexcept {
    return S.find_first_not_of(" \t\n") == std::string_view::npos;
}

bool OnPath(const char* Program) {
    const char* Path = std::getenv("PATH");
    std::string_view Rest = Path ? Path : "/usr/local/bin:/usr/bin:/bin";
    for (;;) {
        const auto Colon = Rest.find(':');
        // Built by appending: GCC 12 at -O3 misreads assignments and sums of strings here
        // (-Wrestrict).
        std::string Candidate(Rest.substr(0, Colon));
        if (Candidate.empty())
            Candidate.push_back('.');
        Candidate.push_back('/');
        Candidate.append(Program);
        struct stat St {};
        if (::stat(Candidate.c_str(), &St) == 0 && S_ISREG(St.st_mode) &&
            ::access(Candidate.c_str(), X_OK) == 0)
            return true;
        if (Colon == std::string_view::npos)
            return false;
        Rest.remove_prefix(Colon + 1);
    }
}

// The first line Argv writes to standard output, run in a session of its own (so without a
// terminal to take over) with nothing to read, for a few seconds at most; nullopt when it cannot
// be run.
std::optional<std::string> FirstLineOf(std::vector<std::string> Words) {
    int Pipe[2];
    int Failed[2];
    if (::pipe2(Pipe, O_CLOEXEC) != 0)
        return std::string();
    TFd Read(Pipe[0]);
    TFd Write(Pipe[1]);
    if (::pipe2(Failed, O_CLOEXEC) != 0)
        return std::string();
    TFd ExecRead(Failed[0]);
    TFd ExecWrite(Failed[1]);
    const TFd Null(::open("/dev/null", O_RDWR | O_CLOEXEC));
    std::vector<char*> Argv = ArgvOf(Words);
    const pid_t Pid = ::fork();
    if (Pid < 0)
        return std::string();
    if (Pid == 0) {
        ::setsid();
        if (Null.Valid()) {
            ::dup2(Null.Get(), STDIN_FILENO);
            ::dup2(Null.Get(), STDERR_FILENO);
        }
        ::dup2(Write.Get(), STDOUT_FILENO);
        ResetChildSignals();
        ::execvp(Argv[0], Argv.data());
        (void)!::write(ExecWrite.Get(), "x", 1);
        ::_exit(127);
    }
    Write.Close();
    ExecWrite.Close();
    char Mark = 0;
    ssize_t NotRun = 0;
    do {
        NotRun = ::read(ExecRead.Get(), &Mark, 1);
    } while (NotRun < 0 && errno == EINTR);
    std::string Out;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (Out.size() < 65536) {
        const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(
            Deadline - std::chrono::steady_clock::now());
        if (Left.count() <= 0)
            break;
        pollfd P{Read.Get(), POLLIN, 0};
        const int Ready = ::poll(&P, 1, static_cast<int>(Left.count()));
        if (Ready < 0 && errno == EINTR)
            continue;
        if (Ready <= 0)
            break;
        char Buffer[4096];
        const ssize_t N = ::read(Read.Get(), Buffer, sizeof Buffer);
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0)
            break;
        Out.append(Buffer, static_cast<std::size_t>(N));
    }
    // Whatever it started goes too: a program that did not answer may have begun to edit.
    (void)::kill(-Pid, SIGKILL);
    while (::waitpid(Pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    if (NotRun == 1)
        return std::nullopt;
    return Out.substr(0, Out.find('\n'));
}

} // namespace

bool SplitEditorWords(std::string_view Value, std::vector<std::string>& Words) {
    Words.clear();
    std::string Word;
    bool InWord = false;
    const auto End = [&] {
        if (InWord)
            Words.push_back(std::move(Word));
        Word.clear();
        InWord = false;
    };
    for (std::size_t I = 0; I < Value.size(); ++I) {
        const char C = Value[I];
        switch (C) {
        case ' ':
        case '\t':
        case '\n':
            End();
            continue;
        case '\'': {
            const auto Close = Value.find('\'', I + 1);
            if (Close == std::string_view::npos)
                return false;
            Word.append(Value.substr(I + 1, Close - I - 1));
            InWord = true;
            I = Close;
            continue;
        }
        case '"':
            InWord = true;
            for (++I;; ++I) {
                if (I == Value.size())
                    return false;
                const char D = Value[I];
                if (D == '"')
                    break;
                if (D == '$' || D == '`')
                    return false;
                if (D == '\\' && I + 1 < Value.size() &&
                    std::string_view("$`\"\\\n").find(Value[I + 1]) != std::string_view::npos) {
                    if (Value[++I] != '\n')
                        Word += Value[I];
                    continue;
                }
                Word += D;
            }
            continue;
        case '\\':
            if (I + 1 == Value.size())
                return false;
            if (Value[++I] != '\n') {
                Word += Value[I];
                InWord = true;
            }
            continue;
        default:
            break;
        }
        // What the shell expands, redirects, runs in the background, globs or takes for an
        // assignment, a comment or a home folder.
        if (std::string_view("|&;<>()$`*?[=").find(C) != std::string_view::npos ||
            (!InWord && (C == '#' || C == '~')))
            return false;
        Word += C;
        InWord = true;
    }
    End();
    return true;
}

TEditorKind EditorKindFromVersion(std::string_view FirstLine) noexcept {
    if (FirstLine.starts_with("VIM - Vi IMproved"))
        return TEditorKind::ekVim;
    if (FirstLine.starts_with("NVIM v"))
        return TEditorKind::ekNeovim;
    return TEditorKind::ekOther;
}

std::vector<std::string> PrivateEditorArgs(TEditorKind Kind) {
    if (Kind == TEditorKind::ekOther)
        return {};
    // -n: no swap file; -i NONE: no viminfo or ShaDa file is read or written. A vimrc may name
    // a viminfo file all the same, so the history is also emptied, and with it what is kept.
    return {"-n", "-i", "NONE", "-c", "set nobackup nowritebackup noundofile viminfo="};
}

TEditorCommand FindEditor() {
    TEditorCommand Editor;
    for (const char* Name : {"VISUAL", "EDITOR"}) {
        const char* Value = std::getenv(Name);
        if (Value && !IsBlank(Value)) {
            Editor.Shown = Value;
            break;
        }
    }
    if (Editor.Shown.empty())
        Editor.Shown = OnPath("editor") ? "editor" : "vi";
    std::vector<std::string> Probe;
    if (SplitEditorWords(Editor.Shown, Editor.Argv) && !Editor.Argv.empty()) {
        Probe = {Editor.Argv[0], "--version"};
    } else {
        Editor.ThroughShell = true;
        Editor.Argv = {"/bin/sh", "-c", Editor.Shown + " \"$@\"", "sh"};
        Probe = {"/bin/sh", "-c", Editor.Shown + " --version"};
    }
    const std::optional<std::string> Version = FirstLineOf(std::move(Probe));
    Editor.Found = Version.has_value();
    Editor.Kind = EditorKindFromVersion(Version.value_or(""));
    return Editor;
}

TEditorRun RunEditor(const TEditorCommand& Editor, const std::string& File) {
    std::vector<std::string> Words;
    const std::vector<std::string> Private = PrivateEditorArgs(Editor.Kind);
    // Ahead of the user's own words where they can go there, so that a -c of theirs that writes
    // the file (-c wq) comes after them; after sh's words they are positional parameters.
    const std::size_t Program = Editor.ThroughShell ? Editor.Argv.size() : 1;
    Words.assign(Editor.Argv.begin(), Editor.Argv.begin() + static_cast<std::ptrdiff_t>(Program));
    Words.insert(Words.end(), Private.begin(), Private.end());
    Words.insert(Words.end(), Editor.Argv.begin() + static_cast<std::ptrdiff_t>(Program),
                 Editor.Argv.end());
    Words.push_back(File);
    std::vector<char*> Argv = ArgvOf(Words);

    TEditorRun Run;
    TFd Tty;
    if (::isatty(STDIN_FILENO) != 1 || ::isatty(STDOUT_FILENO) != 1)
        Tty.Reset(OpenRetrying("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    int Pipe[2];
    if (::pipe2(Pipe, O_CLOEXEC) != 0) {
        Run.Error = errno;
        return Run;
    }
    TFd Read(Pipe[0]);
    TFd Write(Pipe[1]);
    const auto Start = std::chrono::steady_clock::now();
    const pid_t Pid = ::fork();
    if (Pid < 0) {
        Run.Error = errno;
        return Run;
    }
    if (Pid == 0) {
        if (Tty.Valid()) {
            if (::isatty(STDIN_FILENO) != 1)
                ::dup2(Tty.Get(), STDIN_FILENO);
            if (::isatty(STDOUT_FILENO) != 1)
                ::dup2(Tty.Get(), STDOUT_FILENO);
        }
        ResetChildSignals();
        ::execvp(Argv[0], Argv.data());
        const int Err = errno;
        (void)!::write(Write.Get(), &Err, sizeof Err);
        ::_exit(127);
    }
    Write.Close();
    GEditorPid = Pid;
    // A signal caught before the editor was known to the handler.
    if (const int Sig = GCaught; Sig != 0)
        (void)::kill(Pid, ForwardedSignal(Sig));
    int Err = 0;
    ssize_t Got = 0;
    do {
        Got = ::read(Read.Get(), &Err, sizeof Err);
    } while (Got < 0 && errno == EINTR);
    // Waited for without being reaped first, so that its number cannot go to another process
    // while the handler may still send to it.
    siginfo_t Ended{};
    while (::waitid(P_PID, static_cast<id_t>(Pid), &Ended, WEXITED | WNOWAIT) < 0 &&
           errno == EINTR) {
    }
    GEditorPid = 0;
    int Status = 0;
    while (::waitpid(Pid, &Status, 0) < 0 && errno == EINTR) {
    }
    Run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    if (Got == static_cast<ssize_t>(sizeof Err)) {
        Run.Error = Err;
        return Run;
    }
    Run.Started = true;
    if (WIFEXITED(Status))
        Run.ExitStatus = WEXITSTATUS(Status);
    else if (WIFSIGNALED(Status))
        Run.Signal = WTERMSIG(Status);
    return Run;
}

namespace {

struct sigaction GSaved[std::size(WatchedSignals)];
bool GInstalled[std::size(WatchedSignals)];

} // namespace

TEndingSignals::TEndingSignals() {
    GCaught = 0;
    GEditorPid = 0;
    struct sigaction Ours {};
    Ours.sa_handler = OnEndingSignal;
    sigemptyset(&Ours.sa_mask);
    for (const int Sig : WatchedSignals)
        sigaddset(&Ours.sa_mask, Sig);
    for (std::size_t I = 0; I < std::size(WatchedSignals); ++I) {
        GInstalled[I] = false;
        if (::sigaction(WatchedSignals[I], nullptr, &GSaved[I]) != 0 ||
            GSaved[I].sa_handler == SIG_IGN)
            continue; // nohup's SIGHUP stays ignored
        GInstalled[I] = ::sigaction(WatchedSignals[I], &Ours, nullptr) == 0;
    }
}

TEndingSignals::~TEndingSignals() {
    for (std::size_t I = 0; I < std::size(WatchedSignals); ++I)
        if (GInstalled[I])
            (void)::sigaction(WatchedSignals[I], &GSaved[I], nullptr);
}

int TEndingSignals::Caught() noexcept {
    return GCaught;
}

void EndBySignal(int Sig) noexcept {
    struct sigaction Default {};
    Default.sa_handler = SIG_DFL;
    sigemptyset(&Default.sa_mask);
    (void)::sigaction(Sig, &Default, nullptr);
    sigset_t Only;
    sigemptyset(&Only);
    sigaddset(&Only, Sig);
    (void)::sigprocmask(SIG_UNBLOCK, &Only, nullptr);
    (void)::raise(Sig);
    ::_exit(128 + Sig);
}

} // namespace haw::cli
