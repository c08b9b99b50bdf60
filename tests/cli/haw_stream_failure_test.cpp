// What a failure halfway through a large input leaves behind. haw runs in this process, its
// standard streams redirected, so that a read can be made to fail after a given number of bytes.
#include "cli/commands.h"
#include "cli/io.h"
#include "notes/envelope.h"
#include "notes/extract.h"
#include "notes/seal.h"
#include "support/files.h"
#include "support/seams.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace haw::cli {
namespace {

using test::ReadWholeFile;
using test::TTempFolder;

// Points descriptor Fd at Path (or at the read end of a pipe fed with Data) until destroyed.
class TRedirect {
public:
    TRedirect(int Fd, const std::string& Path, int Flags) : FFd(Fd), FSaved(::dup(Fd)) {
        const int New = ::open(Path.c_str(), Flags | O_CLOEXEC, 0600);
        ::dup2(New, Fd);
        ::close(New);
    }
    ~TRedirect() {
        ::dup2(FSaved, FFd);
        ::close(FSaved);
    }

private:
    int FFd;
    int FSaved;
};

// Standard input from a pipe that a thread fills with Data.
class TPipeInput {
public:
    explicit TPipeInput(std::string Data) : FSaved(::dup(STDIN_FILENO)) {
        int Fds[2];
        EXPECT_EQ(::pipe(Fds), 0);
        ::dup2(Fds[0], STDIN_FILENO);
        ::close(Fds[0]);
        FWriter = std::thread([Fd = Fds[1], Data = std::move(Data)] {
            std::size_t At = 0;
            while (At < Data.size()) {
                const ssize_t N = ::write(Fd, Data.data() + At, Data.size() - At);
                if (N <= 0)
                    break;
                At += static_cast<std::size_t>(N);
            }
            ::close(Fd);
        });
    }
    ~TPipeInput() {
        // The read end goes first, so a writer still blocked in write() gets EPIPE.
        ::dup2(FSaved, STDIN_FILENO);
        ::close(FSaved);
        FWriter.join();
    }

private:
    int FSaved;
    std::thread FWriter;
};

std::string RandomText(std::size_t Size) {
    std::mt19937 Gen(3);
    std::string S(Size, '\0');
    for (char& C : S)
        C = static_cast<char>(Gen());
    return S;
}

struct TResult {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

// haw with standard input from a pipe holding Input, each read of its input asked of Fault.
TResult RunInProcess(const TTempFolder& Dir, std::vector<std::string> Args, std::string Input,
                     TReadFault Fault) {
    ::signal(SIGPIPE, SIG_IGN);
    const std::string Out = Dir.File("stdout");
    const std::string Err = Dir.File("stderr");
    TResult R;
    {
        TPipeInput In(std::move(Input));
        TRedirect O(STDOUT_FILENO, Out, O_WRONLY | O_CREAT | O_TRUNC);
        TRedirect E(STDERR_FILENO, Err, O_WRONLY | O_CREAT | O_TRUNC);
        SetReadFaultForTesting(std::move(Fault));
        R.Exit = RunHaw(Args);
        SetReadFaultForTesting({});
    }
    R.Out = ReadWholeFile(Out);
    R.Err = ReadWholeFile(Err);
    std::filesystem::remove(Out);
    std::filesystem::remove(Err);
    return R;
}

// haw with standard input from a pipe holding Input, failing to read after FailAfter bytes.
TResult RunInProcess(const TTempFolder& Dir, std::vector<std::string> Args, std::string Input,
                     std::uint64_t FailAfter) {
    return RunInProcess(Dir, std::move(Args), std::move(Input),
                        [FailAfter](std::uint64_t Read) { return Read >= FailAfter ? EIO : 0; });
}

// The calling thread on one CPU until destroyed, as under taskset: haw then keeps its work on
// one thread.
class TOneCpu {
public:
    TOneCpu() {
        CPU_ZERO(&FWas);
        EXPECT_EQ(::sched_getaffinity(0, sizeof FWas, &FWas), 0);
        cpu_set_t One;
        CPU_ZERO(&One);
        for (int Cpu = 0; Cpu < CPU_SETSIZE; ++Cpu)
            if (CPU_ISSET(Cpu, &FWas)) {
                CPU_SET(Cpu, &One);
                break;
            }
        EXPECT_EQ(::sched_setaffinity(0, sizeof One, &One), 0);
    }
    ~TOneCpu() { ::sched_setaffinity(0, sizeof FWas, &FWas); }
    TOneCpu(const TOneCpu&) = delete;
    TOneCpu& operator=(const TOneCpu&) = delete;

private:
    cpu_set_t FWas;
};

std::vector<std::string> FilesIn(const TTempFolder& Dir) {
    std::vector<std::string> Names;
    for (const auto& E : std::filesystem::directory_iterator(Dir.Path()))
        Names.push_back(E.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
}

constexpr std::size_t Big = 3 * 1024 * 1024;

TEST(HawStreamFailure, SealToStandardOutputLeavesANoteNoReaderTakes) {
    TTempFolder Dir;
    const TResult R = RunInProcess(Dir, {"seal", "--scramble"}, RandomText(Big), Big / 2);
    EXPECT_EQ(R.Exit, 3);
    EXPECT_NE(R.Err.find("The input could not be read: standard input: "), std::string::npos)
        << R.Err;
    ASSERT_FALSE(R.Out.empty()) << "the note's start was already out";
    EXPECT_LT(R.Out.size(), Big);
    std::string Storage;
    THawEnvelope Envelope;
    TNoteStatus Status;
    std::string Detail;
    EXPECT_FALSE(ReadNote(ExtractNote(R.Out, Storage), Envelope, Status, Detail));
    EXPECT_EQ(Status, TNoteStatus::nsBadHeader);
    EXPECT_EQ(Detail, "missing END banner");
}

TEST(HawStreamFailure, NothingReachesAFileWhenTheInputFails) {
    TTempFolder Dir;
    const std::string Target = Dir.File("target");
    test::WriteWholeFile(Target, "old");
    const TResult Sealed =
        RunInProcess(Dir, {"seal", "--scramble", "-o", Target}, RandomText(Big), Big / 2);
    EXPECT_EQ(Sealed.Exit, 3) << Sealed.Err;
    EXPECT_EQ(ReadWholeFile(Target), "old");

    const std::string Note = SealNote(ToBytes(RandomText(Big)), "", 0, "aes-256-gcm");
    const TResult Opened = RunInProcess(Dir, {"open", "-o", Target}, Note, Note.size() / 2);
    EXPECT_EQ(Opened.Exit, 3) << Opened.Err;
    EXPECT_EQ(ReadWholeFile(Target), "old");

    const TResult ToOut = RunInProcess(Dir, {"open"}, Note, Note.size() / 2);
    EXPECT_EQ(ToOut.Exit, 3) << ToOut.Err;
    EXPECT_TRUE(ToOut.Out.empty()) << "no plaintext before the tag is checked";
    EXPECT_EQ(FilesIn(Dir), std::vector<std::string>{"target"}) << "no temporary file is left";
}

// From a pipe the note cannot be judged whole before its key is derived: faults at its end are
// found only there, and still nothing of it is written.
TEST(HawStreamFailure, FaultsAtTheEndOfAPipedNoteWriteNothing) {
    TTempFolder Dir;
    const std::string Text = RandomText(Big);
    const std::string Note = SealNote(ToBytes(Text), "", 0, "chacha20-poly1305");
    std::string Altered = Note;
    char& InTag = Altered[Altered.size() - 90]; // in the last body line: the tag
    InTag = InTag == 'A' ? 'B' : 'A';
    std::string Cut = Note.substr(0, Note.size() - 40);
    std::string NotBase64 = Note;
    NotBase64[Note.size() / 2] = '!';
    const struct {
        const char* Name;
        std::string Input;
        int Exit;
        const char* Message;
    } Cases[] = {
        {"tag", Altered, 5, "The phrase is wrong, or the note has been altered."},
        {"cut", Cut, 4, "Detail: missing END banner"},
        {"not base64", NotBase64, 4, "Detail: body is not valid base64"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        for (const bool ToFile : {false, true}) {
            std::vector<std::string> Args = {"open"};
            if (ToFile)
                Args.insert(Args.end(), {"-o", Dir.File("out")});
            const TResult R = RunInProcess(Dir, Args, C.Input, ~std::uint64_t{0});
            EXPECT_EQ(R.Exit, C.Exit) << R.Err;
            EXPECT_NE(R.Err.find(C.Message), std::string::npos) << R.Err;
            EXPECT_TRUE(R.Out.empty());
            EXPECT_TRUE(FilesIn(Dir).empty());
        }
    }
    const TResult Good = RunInProcess(Dir, {"open"}, Note, ~std::uint64_t{0});
    EXPECT_EQ(Good.Exit, 0) << Good.Err;
    EXPECT_EQ(Good.Out, Text);
}

// The note is the one SealNote writes, whether its pieces went through a second thread (a file,
// on more than one CPU) or stayed on one; and everything read before a failed read is out, in
// order: the note's head and the lines of every piece read whole.
TEST(HawStreamFailure, SealWritesEveryPieceReadBeforeTheFault) {
    TTempFolder Dir;
    // Not a whole number of lines: the last one is carried to the end.
    const std::string Text = RandomText(Big) + "tail";
    const std::string In = Dir.Write("in", Text);
    const std::size_t ReadWhole = 8 * TNoteSealer::MaxPiece;
    for (const char* Cipher : {"aes-256-gcm", "chacha20-poly1305", "aes-256-cbc-hmac"}) {
        for (const bool FromFile : {true, false}) {
            for (const bool OneCpu : {false, true}) {
                SCOPED_TRACE(std::string(Cipher) + (FromFile ? ", a file" : ", a pipe") +
                             (OneCpu ? ", one CPU" : ", every CPU"));
                // The same salt and nonce for the note sealed here and the one haw writes.
                const test::TRandomSourceGuard Fixed(
                    [](int Count) { return Bytes(static_cast<std::size_t>(Count), 7); });
                const std::string Note = SealNote(ToBytes(Text), "", 0, Cipher);
                std::optional<TOneCpu> Pinned;
                if (OneCpu)
                    Pinned.emplace();
                std::vector<std::string> Args = {"seal", "--scramble", "--cipher", Cipher};
                if (FromFile)
                    Args.push_back(In);
                const std::string Piped = FromFile ? std::string() : Text;
                const TResult Whole = RunInProcess(Dir, Args, Piped, ~std::uint64_t{0});
                EXPECT_EQ(Whole.Exit, 0) << Whole.Err;
                EXPECT_TRUE(Whole.Out == Note) << "not the note SealNote writes";
                const TResult R = RunInProcess(Dir, Args, Piped, ReadWhole);
                EXPECT_EQ(R.Exit, 3) << R.Err;
                std::size_t Head = 0;
                for (int Line = 0; Line < 3; ++Line)
                    Head = Note.find("\r\n", Head) + 2;
                const std::size_t Lines = ReadWhole / (BodyLineWidth / 4 * 3);
                const std::string Expected = Note.substr(0, Head + Lines * (BodyLineWidth + 2) - 2);
                EXPECT_EQ(R.Out.size(), Expected.size());
                EXPECT_TRUE(R.Out == Expected) << "not the note's start";
            }
        }
    }
}

// A note whose phrase nobody types is read once, from a file too; one whose phrase would be
// typed is judged whole first and then read again.
TEST(HawStreamFailure, ANoteIsReadTwiceOnlyForAPhraseTyped) {
    TTempFolder Dir;
    const std::string Text = RandomText(Big);
    const std::string Scrambled =
        Dir.Write("scrambled", SealNote(ToBytes(Text), "", 0, "aes-256-gcm"));
    const std::string WithPhrase =
        Dir.Write("phrase-note", SealNote(ToBytes(Text), "pw", 100000, "aes-256-cbc-hmac"));
    const std::string Phrase = Dir.Write("phrase", "pw\n");
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        int Exit;
        int Readings;
    } Rows[] = {
        {"scrambled", {"open", Scrambled}, 0, 1},
        {"scrambled to a file", {"open", "-o", Dir.File("out"), Scrambled}, 0, 1},
        {"phrase file", {"open", "--phrase-file", Phrase, WithPhrase}, 0, 1},
        // No terminal to type on: refused only after the note was judged and read again.
        {"typed", {"open", WithPhrase}, 2, 2},
    };
    for (const auto& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        int Readings = 0;
        const TResult R = RunInProcess(Dir, Row.Args, "", [&Readings](std::uint64_t Read) {
            Readings += Read == 0 ? 1 : 0;
            return 0;
        });
        EXPECT_EQ(R.Exit, Row.Exit) << R.Err;
        EXPECT_EQ(Readings, Row.Readings);
        if (Row.Exit == 0) {
            EXPECT_TRUE((Row.Args[1] == "-o" ? ReadWholeFile(Dir.File("out")) : R.Out) == Text);
        }
    }
}

// Read once from a file, a fault at the note's end is named as before and nothing of the note
// is written, to standard output or to a file, on one thread or two.
TEST(HawStreamFailure, FaultsAtTheEndOfANoteReadOnceWriteNothing) {
    TTempFolder Dir;
    const std::string Phrase = Dir.Write("phrase", "pw\n");
    const std::string Note = SealNote(ToBytes(RandomText(Big)), "pw", 100000, "aes-256-gcm");
    std::string Altered = Note;
    char& InTag = Altered[Altered.size() - 90];
    InTag = InTag == 'A' ? 'B' : 'A';
    std::string NotBase64 = Note;
    NotBase64[Note.size() - 100] = '!';
    const struct {
        const char* Name;
        std::string Input;
        int Exit;
        const char* Message;
    } Cases[] = {
        {"tag", Altered, 5, "The phrase is wrong, or the note has been altered."},
        {"cut", Note.substr(0, Note.size() - 40), 4, "Detail: missing END banner"},
        {"not base64", NotBase64, 4, "Detail: body is not valid base64"},
    };
    for (const auto& C : Cases) {
        const std::string Path = Dir.Write("note", C.Input);
        for (const bool ToFile : {false, true}) {
            for (const bool OneCpu : {false, true}) {
                SCOPED_TRACE(std::string(C.Name) + (ToFile ? ", to a file" : "") +
                             (OneCpu ? ", one CPU" : ""));
                std::optional<TOneCpu> Pinned;
                if (OneCpu)
                    Pinned.emplace();
                std::vector<std::string> Args = {"open", "--phrase-file", Phrase, Path};
                if (ToFile)
                    Args.insert(Args.end(), {"-o", Dir.File("out")});
                const TResult R = RunInProcess(Dir, Args, "", ~std::uint64_t{0});
                EXPECT_EQ(R.Exit, C.Exit) << R.Err;
                EXPECT_NE(R.Err.find(C.Message), std::string::npos) << R.Err;
                EXPECT_TRUE(R.Out.empty());
                EXPECT_EQ(FilesIn(Dir), (std::vector<std::string>{"note", "phrase"}));
            }
        }
    }
}

} // namespace
} // namespace haw::cli
