// The phrase typed on a terminal: haw runs on a pseudo-terminal as its controlling terminal,
// with its standard streams on files, exactly as in an interactive shell with redirections.
#include "cli_support.h"
#include "notes/envelope.h"
#include "support/files.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using haw::test::TTempFolder;
using haw::test::TTerminalRun;

constexpr std::string_view PromptEnter = "Enter a phrase to protect this note: ";
constexpr std::string_view PromptConfirm = "Re-enter the phrase to confirm: ";
constexpr std::string_view PromptOpen = "This note is password-protected.  Enter phrase: ";

TEST(HawTerminal, OpenAsksOnceWithEchoOffAndRestoresTheTerminal) {
    TTempFolder Dir;
    const std::string Note = Dir.Write(
        "note", haw::SealNote(haw::ToBytes("typed in"), "tty phrase", 100000, "chacha20-poly1305"));
    TTerminalRun Run({"open", Note}, "");
    ASSERT_TRUE(Run.WaitFor(PromptOpen)) << Run.Screen();
    EXPECT_FALSE(Run.EchoOn());
    Run.Type("tty phrase\n");
    EXPECT_EQ(Run.Finish(), 0) << Run.Err();
    EXPECT_EQ(Run.Out(), "typed in");
    EXPECT_EQ(Run.Err(), "");
    EXPECT_EQ(Run.Screen().find("tty phrase"), std::string::npos) << Run.Screen();
    EXPECT_TRUE(Run.EchoOn());
}

// haw phrase --rate asks once, without echo, and says the verdict on standard output.
TEST(HawTerminal, RateAsksOnceWithEchoOffAndSaysTheVerdict) {
    TTerminalRun Run({"phrase", "--rate"}, "");
    ASSERT_TRUE(Run.WaitFor("Phrase to rate: ")) << Run.Screen();
    EXPECT_FALSE(Run.EchoOn());
    Run.Type("correct horse battery staple\n");
    EXPECT_EQ(Run.Finish(), 0) << Run.Err();
    EXPECT_EQ(Run.Out(), "Fair — about 3 years for an attacker with 100 GPUs\n"
                         "Quotes, lyrics, verses and titles are on attackers' lists.\n");
    EXPECT_EQ(Run.Screen().find("horse"), std::string::npos) << Run.Screen();
    EXPECT_TRUE(Run.EchoOn());
}

TEST(HawTerminal, SealAsksTwiceAndTheNoteOpensWithThatPhrase) {
    TTerminalRun Run({"seal", "--cipher", "aes-256-gcm"}, "sealed from a terminal\n");
    ASSERT_TRUE(Run.WaitFor(PromptEnter)) << Run.Screen();
    Run.Type("s3cret phrase\n");
    ASSERT_TRUE(Run.WaitFor(PromptConfirm)) << Run.Screen();
    EXPECT_FALSE(Run.EchoOn());
    Run.Type("s3cret phrase\n");
    ASSERT_EQ(Run.Finish(), 0) << Run.Err();
    EXPECT_EQ(Run.Screen().find("s3cret"), std::string::npos) << Run.Screen();
    EXPECT_TRUE(Run.EchoOn());
    haw::Bytes Plain;
    haw::TNoteStatus Status{};
    std::string Detail;
    ASSERT_TRUE(haw::OpenNote(Run.Out(), "s3cret phrase", Plain, Status, Detail)) << Detail;
    EXPECT_EQ(haw::test::AsString(Plain), "sealed from a terminal\n");
}

// Text typed on the terminal ends with Ctrl+D; after the phrase prompts haw says so, on standard
// error, instead of waiting at a silent cursor.
TEST(HawTerminal, SealingTypedTextSaysHowToEndIt) {
    TTerminalRun Run({"seal", "-q", "/dev/tty"}, "");
    ASSERT_TRUE(Run.WaitFor(PromptEnter)) << Run.Screen();
    Run.Type("s3cret phrase\n");
    ASSERT_TRUE(Run.WaitFor(PromptConfirm)) << Run.Screen();
    Run.Type("s3cret phrase\n");
    Run.Type("typed after the prompts\n\x04");
    ASSERT_EQ(Run.Finish(), 0) << Run.Err();
    EXPECT_EQ(Run.Err(), "haw: Type the text to seal; end it with Ctrl+D on a line of its own.\n");
    haw::Bytes Plain;
    haw::TNoteStatus Status{};
    std::string Detail;
    ASSERT_TRUE(haw::OpenNote(Run.Out(), "s3cret phrase", Plain, Status, Detail)) << Detail;
    EXPECT_EQ(haw::test::AsString(Plain), "typed after the prompts\n");
}

TEST(HawTerminal, SealRefusals) {
    struct Row {
        const char* Name;
        const char* First;  // typed at the first prompt
        const char* Second; // typed at the confirmation, or nullptr when none may come
        std::string Message;
    } Rows[] = {
        // A weak first phrase is only warned about, before the confirmation is asked.
        {"differing", "abc\n", "abC\n",
         "haw: Weak — less than a second for an attacker with 100 GPUs; 'haw phrase' suggests a "
         "strong one\nhaw: The phrases entered do not match.\n"},
        {"empty", "\n", nullptr,
         "haw: A phrase is required, or use --scramble to seal without a phrase.\n"},
        {"end of input", "\x04", nullptr, "haw: no phrase was entered\n"},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        TTerminalRun Run({"seal"}, "text");
        ASSERT_TRUE(Run.WaitFor(PromptEnter)) << Run.Screen();
        Run.Type(R.First);
        if (R.Second) {
            ASSERT_TRUE(Run.WaitFor(PromptConfirm)) << Run.Screen();
            Run.Type(R.Second);
        }
        EXPECT_EQ(Run.Finish(), 1);
        EXPECT_EQ(Run.Err(), R.Message);
        EXPECT_EQ(Run.Out(), "");
        if (!R.Second) {
            EXPECT_EQ(Run.Screen().find(PromptConfirm), std::string::npos);
        }
        EXPECT_TRUE(Run.EchoOn());
    }
}

TEST(HawTerminal, InterruptAtThePromptGivesTheEchoBack) {
    TTerminalRun Run({"seal"}, "text");
    ASSERT_TRUE(Run.WaitFor(PromptEnter)) << Run.Screen();
    EXPECT_FALSE(Run.EchoOn());
    Run.Type("half a phr\x03");
    EXPECT_EQ(Run.Finish(), -SIGINT);
    EXPECT_TRUE(Run.EchoOn());
    EXPECT_EQ(Run.Out(), "");
}

TEST(HawTerminal, SuspendedAtThePromptTheShellGetsEchoBackAndTheJobGoesOnQuietly) {
    TTempFolder Dir;
    const std::string Note =
        Dir.Write("note", haw::SealNote(haw::ToBytes("after fg"), "pw", 100000, "aes-256-gcm"));
    TTerminalRun Run({"open", Note}, "", true);
    ASSERT_TRUE(Run.WaitFor(PromptOpen)) << Run.Screen();
    EXPECT_FALSE(Run.EchoOn());
    Run.Type("\x1a"); // Ctrl+Z
    ASSERT_TRUE(Run.WaitUntilStopped());
    EXPECT_TRUE(Run.EchoOn());
    Run.Continue();
    ASSERT_TRUE(Run.WaitFor(PromptOpen, 2)) << Run.Screen();
    EXPECT_FALSE(Run.EchoOn());
    Run.Type("pw\n");
    EXPECT_EQ(Run.Finish(), 0) << Run.Err();
    EXPECT_EQ(Run.Out(), "after fg");
    EXPECT_TRUE(Run.EchoOn());
}

} // namespace
