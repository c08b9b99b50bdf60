// haw's limits at their edges: a number too long to be a descriptor or a count, an input of
// exactly the largest size refused before any of it is read, and a phrase measured in the units
// the editor counts.
#include "cli/io.h"
#include "cli/options.h"
#include "cli_support.h"
#include "common/note_policy.h"
#include "support/files.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using haw::test::Contains;
using haw::test::TTempFolder;

// A number that does not fit in an int must not wrap around to a small one: 4294967296 would
// be descriptor 0, standard input, and 4294967297 standard output.
TEST(HawLimits, NumbersTooLongForTheirOptionAreRefused) {
    struct TRow {
        std::vector<std::string> Args;
        const char* ErrorPart;
    };
    const TRow Rows[] = {
        {{"open", "--phrase-fd", "4294967296", "note.haw"}, "needs a descriptor number"},
        {{"open", "--phrase-fd", "4294967299", "note.haw"}, "needs a descriptor number"},
        {{"seal", "--phrase-fd", "0000000003"}, "needs a descriptor number"},
        {{"phrase", "--words", "4294967302"}, "--words needs a number of words"},
        {{"phrase", "--words", "00006"}, "--words needs a number of words"},
        {{"seal", "-o", "/dev/fd/4294967297", "--scramble"}, nullptr},
    };
    for (const TRow& R : Rows) {
        haw::cli::TCliOptions Options;
        std::string Error;
        const bool Parsed = haw::cli::ParseArguments(R.Args, Options, Error);
        if (R.ErrorPart == nullptr) {
            // Taken as a file name, not as one of haw's own descriptors.
            EXPECT_TRUE(Parsed) << Error;
            EXPECT_FALSE(haw::cli::DescriptorOfPath(Options.Output).has_value());
            continue;
        }
        EXPECT_FALSE(Parsed) << R.Args[2];
        EXPECT_TRUE(Contains(Error, R.ErrorPart)) << Error;
    }
    int Fd = -1;
    EXPECT_TRUE(haw::cli::ParseDescriptor("999999999", Fd));
    EXPECT_EQ(Fd, 999999999);
}

// Runs haw with Input as its standard input (the descriptor itself, so its file offset is
// shared with the caller) and returns the exit status; standard error goes to Err.
int RunWithInput(int Input, const std::vector<std::string>& Args, std::string& Err) {
    const TTempFolder Io;
    const std::string ErrPath = Io.File("stderr");
    std::vector<std::string> Argv{haw::test::HawBinary()};
    Argv.insert(Argv.end(), Args.begin(), Args.end());
    std::vector<char*> Pointers;
    for (std::string& A : Argv)
        Pointers.push_back(A.data());
    Pointers.push_back(nullptr);
    const pid_t Child = ::fork();
    if (Child < 0)
        return -1;
    if (Child == 0) {
        ::setsid();
        const int Out = ::open("/dev/null", O_WRONLY);
        const int ErrFd = ::open(ErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (Out < 0 || ErrFd < 0 || ::dup2(Input, 0) < 0 || ::dup2(Out, 1) < 0 ||
            ::dup2(ErrFd, 2) < 0)
            ::_exit(126);
        ::execv(Pointers[0], Pointers.data());
        ::_exit(127);
    }
    int Status = 0;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (::waitpid(Child, &Status, WNOHANG) != Child) {
        if (std::chrono::steady_clock::now() > Deadline) {
            ::kill(Child, SIGKILL);
            ::waitpid(Child, &Status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Err = haw::test::ReadWholeFile(ErrPath);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

// A file of exactly the limit on standard input: refused from its size, with the offset it
// shares with the caller untouched, so not a byte of it was read.
TEST(HawLimits, AnInputOfExactlyTheLimitIsRefusedUnread) {
    const TTempFolder Dir;
    const std::string Big = Dir.File("big");
    haw::test::WriteWholeFile(Big, "");
    ASSERT_EQ(::truncate(Big.c_str(), static_cast<off_t>(haw::MaxInputBytes)), 0);
    for (const std::vector<std::string>& Args :
         std::vector<std::vector<std::string>>{{"seal", "--scramble"}, {"open"}, {"inspect"}}) {
        SCOPED_TRACE(Args[0]);
        const int Input = ::open(Big.c_str(), O_RDONLY);
        ASSERT_GE(Input, 0);
        std::string Err;
        EXPECT_EQ(RunWithInput(Input, Args, Err), 3) << Err;
        EXPECT_TRUE(Contains(Err, "too large")) << Err;
        EXPECT_EQ(::lseek(Input, 0, SEEK_CUR), 0) << "standard input was read";
        ::close(Input);
    }
    // The reader of a whole descriptor keeps the same limit for a file it is handed.
    const int Input = ::open(Big.c_str(), O_RDONLY);
    ASSERT_GE(Input, 0);
    EXPECT_THROW((void)haw::cli::ReadDescriptor(Input, "standard input", haw::MaxInputBytes),
                 haw::EHawFileError);
    EXPECT_EQ(::lseek(Input, 0, SEEK_CUR), 0) << "ReadDescriptor read the file";
    ::close(Input);
}

std::string Repeat(std::string_view Piece, std::size_t Times) {
    std::string Out;
    for (std::size_t I = 0; I < Times; ++I)
        Out += Piece;
    return Out;
}

// Characters outside the Basic Multilingual Plane take two units in the editor: 600 of them are
// 1200 units, too many for the editor to open the note with.
TEST(HawLimits, APhraseIsMeasuredAsTheEditorMeasuresIt) {
    const TTempFolder Dir;
    const std::string Astral = "\xF0\x9F\x98\x80";
    const auto Long = haw::test::RunTool(
        {"seal", "--phrase-file", Dir.Write("long", Repeat(Astral, 600) + "\n")}, "text");
    EXPECT_EQ(Long.Exit, 1) << Long.Err;
    EXPECT_TRUE(Contains(Long.Err, "The phrase is longer than 1024 characters")) << Long.Err;
    EXPECT_EQ(Long.Out, "");
    const auto Fits = haw::test::RunTool(
        {"seal", "--phrase-file", Dir.Write("fits", Repeat(Astral, 512) + "\n")}, "text");
    EXPECT_EQ(Fits.Exit, 0) << Fits.Err;
    EXPECT_TRUE(Fits.Out.starts_with("*****")) << Fits.Out;
}

} // namespace
