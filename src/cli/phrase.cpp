#include "cli/phrase.h"

#include "common/fd.h"
#include "common/utf8.h"
#include "common/wipe.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace haw::cli {

namespace {

std::string ErrnoText(int Err) {
    return std::system_category().message(Err);
}

enum class TLineResult { lrLine, lrEmptyEnd, lrTooLong, lrError };

// One byte per read; waits when the descriptor was handed over in non-blocking mode.
TLineResult ReadLineBytes(int Fd, SecretString& Line, int& Err) {
    WipeSecret(Line);
    Line.reserve(MaxPhraseLineBytes + 1); // no reallocation may leave a copy behind
    bool Any = false;
    for (;;) {
        char C = 0;
        const ssize_t N = ::read(Fd, &C, 1);
        if (N < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd P{Fd, POLLIN, 0};
                (void)::poll(&P, 1, -1);
                continue;
            }
            Err = errno;
            WipeSecret(Line);
            return TLineResult::lrError;
        }
        if (N == 0)
            return Any ? TLineResult::lrLine : TLineResult::lrEmptyEnd;
        Any = true;
        if (C == '\r' || C == '\n')
            return TLineResult::lrLine;
        if (Line.size() == MaxPhraseLineBytes) {
            C = 0;
            WipeSecret(Line);
            return TLineResult::lrTooLong;
        }
        Line.push_back(C);
        C = 0;
    }
}

// What a signal handler needs to give the terminal its echo back.
volatile std::sig_atomic_t GTtyActive = 0;
int GTtyFd = -1;
termios GTtySaved{};
termios GTtyQuiet{};
std::string_view GTtyPrompt;

constexpr int PromptSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void RestoreTerminalAndDie(int Sig) {
    if (GTtyActive)
        ::tcsetattr(GTtyFd, TCSANOW, &GTtySaved);
    // SA_RESETHAND put the default action back and SA_NODEFER lets it run now.
    ::raise(Sig);
}

// Ctrl+Z at the prompt: the shell gets its terminal back with echo on, and when the job goes
// on, echo goes off again before anything more is typed.
extern "C" void SuspendWithEcho(int Sig) {
    const int SavedErrno = errno;
    if (GTtyActive)
        ::tcsetattr(GTtyFd, TCSANOW, &GTtySaved);
    struct sigaction Default {};
    Default.sa_handler = SIG_DFL;
    sigemptyset(&Default.sa_mask);
    struct sigaction Ours {};
    ::sigaction(Sig, &Default, &Ours);
    sigset_t Self;
    sigemptyset(&Self);
    sigaddset(&Self, Sig);
    ::sigprocmask(SIG_UNBLOCK, &Self, nullptr);
    ::raise(Sig); // stops here until SIGCONT
    ::sigaction(Sig, &Ours, nullptr);
    if (GTtyActive) {
        ::tcsetattr(GTtyFd, TCSANOW, &GTtyQuiet);
        (void)!::write(GTtyFd, "\n", 1);
        (void)!::write(GTtyFd, GTtyPrompt.data(), GTtyPrompt.size());
    }
    errno = SavedErrno;
}

class TEchoOff {
public:
    TEchoOff(int Fd, const termios& Saved) {
        GTtyFd = Fd;
        GTtySaved = Saved;
        GTtyActive = 1;
        struct sigaction Action {};
        Action.sa_handler = RestoreTerminalAndDie;
        Action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigemptyset(&Action.sa_mask);
        for (std::size_t I = 0; I < std::size(PromptSignals); ++I)
            ::sigaction(PromptSignals[I], &Action, &FOld[I]);
        GTtyQuiet = Saved;
        GTtyQuiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
        GTtyQuiet.c_lflag |= ICANON;
        struct sigaction Suspend {};
        Suspend.sa_handler = SuspendWithEcho;
        sigemptyset(&Suspend.sa_mask);
        ::sigaction(SIGTSTP, &Suspend, &FOldTstp);
        FOk = ::tcsetattr(Fd, TCSAFLUSH, &GTtyQuiet) == 0;
    }
    TEchoOff(const TEchoOff&) = delete;
    TEchoOff& operator=(const TEchoOff&) = delete;
    ~TEchoOff() {
        ::tcsetattr(GTtyFd, TCSANOW, &GTtySaved);
        GTtyActive = 0;
        for (std::size_t I = 0; I < std::size(PromptSignals); ++I)
            ::sigaction(PromptSignals[I], &FOld[I], nullptr);
        ::sigaction(SIGTSTP, &FOldTstp, nullptr);
    }
    [[nodiscard]] bool Ok() const noexcept { return FOk; }

private:
    struct sigaction FOld[std::size(PromptSignals)]{};
    struct sigaction FOldTstp {};
    bool FOk = false;
};

} // namespace

TPhraseLine ReadPhraseLine(int Fd, std::string_view Name, SecretString& Phrase,
                           std::string& Error) {
    int Err = 0;
    switch (ReadLineBytes(Fd, Phrase, Err)) {
    case TLineResult::lrLine:
    case TLineResult::lrEmptyEnd:
        // Some editors save a byte-order mark; it would become part of the phrase, which typed
        // at the editor's prompt would then never match. Erased in place, so no copy is left.
        if (Phrase.starts_with(Utf8Bom))
            Phrase.erase(0, Utf8Bom.size());
        return TPhraseLine::plOk;
    case TLineResult::lrTooLong:
        Error = std::string(Name) + ": the first line is longer than " +
                std::to_string(MaxPhraseLineBytes) + " bytes";
        return TPhraseLine::plTooLong;
    case TLineResult::lrError:
        break;
    }
    Error = std::string(Name) + ": " + ErrnoText(Err);
    return TPhraseLine::plFailed;
}

TPhraseLine ReadPhraseFile(const std::string& Path, SecretString& Phrase, std::string& Error) {
    const TFd Fd(OpenRetrying(Path, O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!Fd.Valid()) {
        Error = Path + ": " + ErrnoText(errno);
        return TPhraseLine::plFailed;
    }
    return ReadPhraseLine(Fd.Get(), Path, Phrase, Error);
}

TPromptResult AskTerminalPhrase(std::string_view Prompt, SecretString& Phrase, std::string& Error) {
    WipeSecret(Phrase);
    const TFd Tty(OpenRetrying("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!Tty.Valid())
        return TPromptResult::prNoTerminal;
    const int Fd = Tty.Get();
    termios Saved{};
    if (::tcgetattr(Fd, &Saved) != 0)
        return TPromptResult::prNoTerminal;

    TLineResult Result = TLineResult::lrError;
    int Err = 0;
    {
        // Echo goes off before the prompt shows, so nothing typed after it is ever echoed.
        GTtyPrompt = Prompt;
        TEchoOff Quiet(Fd, Saved);
        if (!Quiet.Ok()) {
            Error = "/dev/tty: " + ErrnoText(errno);
            return TPromptResult::prFailed;
        }
        if (!WriteAll(Fd, Prompt)) {
            Error = "/dev/tty: " + ErrnoText(errno);
            return TPromptResult::prFailed;
        }
        Result = ReadLineBytes(Fd, Phrase, Err);
    }
    // The Enter the user typed was not echoed either.
    (void)WriteAll(Fd, "\n");
    switch (Result) {
    case TLineResult::lrLine:
        return TPromptResult::prOk;
    case TLineResult::lrEmptyEnd:
        return TPromptResult::prCancelled;
    case TLineResult::lrTooLong:
        Error = "the phrase is longer than " + std::to_string(MaxPhraseLineBytes) + " bytes";
        return TPromptResult::prTooLong;
    case TLineResult::lrError:
        break;
    }
    Error = "/dev/tty: " + ErrnoText(Err);
    return TPromptResult::prFailed;
}

} // namespace haw::cli
