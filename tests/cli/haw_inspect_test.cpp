// haw inspect of notes of both header versions, and of inputs it reads in pieces.
#include "cli_support.h"
#include "notes/base64.h"
#include "notes/envelope.h"
#include "support/files.h"
#include "support/note_vector_file.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using haw::test::Contains;
using haw::test::RunShell;
using haw::test::RunTool;

const haw::test::TNoteVector& Vector(const std::string& Name) {
    static const std::vector<haw::test::TNoteVector> All = haw::test::LoadNoteVectors();
    for (const auto& V : All)
        if (V.Name == Name)
            return V;
    throw std::runtime_error("no note vector " + Name);
}

// The editor's dialog says "HAW/2" for every note; inspect names the version the header gives.
TEST(HawInspect, NamesTheFormatVersionOfTheHeader) {
    const struct {
        std::string Name;
        std::string Note;
        int Version;
        std::string Format;
    } Rows[] = {
        {"version 1 with a phrase", Vector("ok-version1-phrase").Note, 1,
         "Format: HAW/1, AES-256-GCM (recommended), authenticated\n"},
        {"version 1 scrambled", Vector("ok-version1-scrambled").Note, 1,
         "Format: HAW/1, AES-256-GCM (recommended), scrambled\n"},
        {"version 1 in another spelling", Vector("ok-version1-spelling").Note, 1,
         "Format: HAW/1, AES-256-GCM (recommended), scrambled\n"},
        {"version 2", haw::SealNote(haw::ToBytes("x"), "", 0, "chacha20-poly1305"), 2,
         "Format: HAW/2, ChaCha20-Poly1305, scrambled\n"},
    };
    for (const auto& R : Rows) {
        SCOPED_TRACE(R.Name);
        const auto Text = RunTool({"inspect"}, R.Note);
        EXPECT_EQ(Text.Exit, 0) << Text.Err;
        EXPECT_TRUE(Contains(Text.Out, R.Format)) << Text.Out;
        // Quoted in a mail, the note found inside it is the one described.
        std::string Mail = "Hi,\r\n> ";
        for (const char C : R.Note)
            Mail += C == '\n' ? std::string("\n> ") : std::string(1, C);
        const auto Quoted = RunTool({"inspect"}, Mail);
        EXPECT_EQ(Quoted.Exit, 0) << Quoted.Err;
        EXPECT_TRUE(Contains(Quoted.Out, R.Format)) << Quoted.Out;

        const auto Json = RunTool({"inspect", "--json"}, R.Note);
        EXPECT_EQ(Json.Exit, 0) << Json.Err;
        EXPECT_EQ(nlohmann::json::parse(Json.Out).value("format_version", 0), R.Version)
            << Json.Out;
    }
}

// Read in pieces, the input is described as a whole: its size, and where a note that stood
// after a line longer than a piece was found.
TEST(HawInspect, DescribesAnInputLargerThanItsPieces) {
    haw::test::TTempFolder Dir;
    const std::string Note = haw::SealNote(haw::ToBytes("x"), "", 0, "aes-256-gcm");
    const std::string Text = std::string(3 << 20, 'x') + "\n\n" + Note;
    const std::string Path = Dir.Write("mail", Text);
    for (const std::string& Command :
         {"\"$HAW\" inspect '" + Path + "'", "cat '" + Path + "' | \"$HAW\" inspect"}) {
        SCOPED_TRACE(Command);
        const auto R = RunShell(Command);
        EXPECT_EQ(R.Exit, 0) << R.Err;
        EXPECT_TRUE(Contains(R.Out, "Size: " + std::to_string(Text.size()) + " bytes\n")) << R.Out;
        EXPECT_TRUE(Contains(R.Out, "Encrypted: Yes\n")) << R.Out;
        EXPECT_TRUE(Contains(R.Out, "Note found: lines 3 to 7\n")) << R.Out;
    }
}

// The note with its sealed bytes passed through Change and written again in the program's lines.
std::string WithSealed(const std::string& Note, void (*Change)(haw::Bytes& Sealed)) {
    const std::size_t Start = Note.find("\r\n", Note.find("nonce=")) + 2;
    const std::size_t End = Note.rfind("\r\n", Note.size() - 3) + 2;
    haw::Bytes Sealed;
    EXPECT_TRUE(haw::Base64Decode(Note.substr(Start, End - Start), Sealed));
    Change(Sealed);
    return Note.substr(0, Start) + haw::Base64Encode(Sealed, 64) + "\r\n" + Note.substr(End);
}

// A scrambled note needs no phrase, so its size is told: the sealed bytes less the tag, and for
// CBC-HMAC less the padding, which only its last block decrypted shows. Sizes on both sides of
// the block size and of the pieces the body is decoded in; a note sealed with a phrase keeps
// its size to itself.
TEST(HawInspect, TellsTheDecryptedSizeOfAScrambledNote) {
    for (const char* Cipher : {"aes-256-gcm", "chacha20-poly1305", "aes-256-cbc-hmac"}) {
        for (const std::size_t Size : {0, 1, 15, 16, 17, 31, 32, 33, 1000, 300007, 1048576}) {
            SCOPED_TRACE(std::string(Cipher) + ", " + std::to_string(Size) + " bytes");
            const std::string Note = haw::SealNote(haw::Bytes(Size, 'x'), "", 0, Cipher);
            const auto Text = RunTool({"inspect"}, Note);
            EXPECT_EQ(Text.Exit, 0) << Text.Err;
            EXPECT_TRUE(
                Contains(Text.Out, "\nDecrypted size: " + std::to_string(Size) + " bytes\n"))
                << Text.Out;
            const auto Json = RunTool({"inspect", "--json"}, Note);
            EXPECT_EQ(nlohmann::json::parse(Json.Out)["decrypted_size"], Size) << Json.Out;
        }
    }
    for (const char* Cipher : {"aes-256-gcm", "aes-256-cbc-hmac"}) {
        SCOPED_TRACE(Cipher);
        const std::string Note = haw::SealNote(haw::Bytes(20, 'x'), "pw", 100000, Cipher);
        const auto Text = RunTool({"inspect"}, Note);
        EXPECT_TRUE(Contains(Text.Out, "\nDecrypted size: unknown (needs the phrase)\n"))
            << Text.Out;
        const auto Json = RunTool({"inspect", "--json"}, Note);
        EXPECT_TRUE(nlohmann::json::parse(Json.Out)["decrypted_size"].is_null()) << Json.Out;
    }
}

// The padding is read without the tag being checked: a last block that decrypts to no padding
// leaves the size unknown, and the note is still described as one.
TEST(HawInspect, ScrambledNoteWithoutValidPaddingHasNoSize) {
    // 20 bytes: two blocks, the second padded with 12 bytes of 12. Changing the block before it
    // changes the padding's last byte to 0.
    const std::string Note =
        WithSealed(haw::SealNote(haw::Bytes(20, 'x'), "", 0, "aes-256-cbc-hmac"),
                   [](haw::Bytes& Sealed) { Sealed[15] ^= 12; });
    const auto Text = RunTool({"inspect"}, Note);
    EXPECT_EQ(Text.Exit, 0) << Text.Err;
    EXPECT_TRUE(Contains(Text.Out, "\nDecrypted size: unknown\n")) << Text.Out;
    const auto Json = RunTool({"inspect", "--json"}, Note);
    EXPECT_TRUE(nlohmann::json::parse(Json.Out)["decrypted_size"].is_null()) << Json.Out;
    EXPECT_EQ(RunTool({"open"}, Note).Exit, 5) << "the changed block fails at the tag";
}

} // namespace
