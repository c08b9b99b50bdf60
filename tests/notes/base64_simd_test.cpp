// The vector paths of the Base64 code against the scalar one: the same characters for every
// input, and for every text the same verdict, the same bytes, the same count of characters and
// the same place where decoding stopped. Inputs and outputs sit in allocations of their exact
// size, so a read or write past them shows under the sanitizer build.
#include "notes/base64_simd.h"
#include "support/test_bytes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace haw {
namespace {

using detail::TBase64Path;

// Size bytes of their own allocation, starting Offset bytes in, so that its end is the data's.
class TExact {
public:
    // The data ends where the allocation ends, whatever the offset, and the offset shifts the
    // data's alignment. FData is computed from FMemory, so FMemory must stay declared before it.
    TExact(std::size_t Size, std::size_t Offset)
        : FMemory(std::make_unique<std::uint8_t[]>(Offset + Size)), FData(FMemory.get() + Offset),
          FSize(Size) {}
    // Copies the characters without a terminating NUL, so code that relied on one would read past
    // the allocation.
    TExact(std::string_view Text, std::size_t Offset) : TExact(Text.size(), Offset) {
        std::copy(Text.begin(), Text.end(), FData);
    }
    // Gives writable memory even from a const object, which lets the tests declare their output
    // buffers const. The pointers and views handed out last only as long as the object.
    std::uint8_t* Data() const { return FData; }
    char* Chars() const { return reinterpret_cast<char*>(FData); }
    std::string_view View() const { return {Chars(), FSize}; }
    std::span<const std::uint8_t> Span() const { return {FData, FSize}; }

private:
    std::unique_ptr<std::uint8_t[]> FMemory;
    std::uint8_t* FData;
    std::size_t FSize;
};

// Encodes into a buffer of exactly the length that Base64EncodedLength promises. A Width of 0
// gives one unbroken line.
std::string Encode(TBase64Path Path, std::span<const std::uint8_t> Data, std::int32_t Width,
                   std::size_t Offset = 0) {
    const std::size_t Length = Base64EncodedLength(Data.size(), Width);
    TExact Out(Length, Offset);
    char* const End = detail::Base64EncodeIntoWith(Path, Data, Width, Out.Chars());
    // The returned end must match the computed length, so the encoder and Base64EncodedLength are
    // checked against each other on each call.
    EXPECT_EQ(End, Out.Chars() + Length);
    return std::string(Out.View());
}

// All a decoder tells its caller: every call's verdict, bytes and taken characters, and the
// alphabet characters counted at the end.
struct TDecodeRecord {
    // One entry per call in the form verdict:taken/written. An Add that is given 64 characters and
    // writes 48 bytes is kept as "add:64/48".
    std::vector<std::string> Calls;
    Bytes Out;
    std::uint64_t DataChars = 0;
    // Compares the calls as well as the bytes, so two paths that reach the same output through
    // different steps count as different.
    bool operator==(const TDecodeRecord&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TDecodeRecord. It prints a summary in place of the bytes, which could run to thousands.
void PrintTo(const TDecodeRecord& R, std::ostream* Os) {
    *Os << R.DataChars << " characters, " << R.Out.size() << " bytes, calls:";
    for (const std::string& Call : R.Calls)
        *Os << ' ' << Call;
}

// Text fed to one decoder in pieces of the sizes Split gives; with WholeLines each piece goes
// first through AddWholeLines, as the stream reader does, and the rest through Add.
TDecodeRecord Decode(TBase64Path Path, std::string_view Text, std::size_t Offset,
                     const std::vector<std::size_t>& Split, bool WholeLines) {
    // One decoder serves all the pieces, since a group of four characters may begin in one piece
    // and end in another.
    TBase64Decoder Decoder;
    TDecodeRecord R;
    const auto Keep = [&](const char* What, const TExact& Out, std::size_t Written,
                          std::size_t Taken) {
        // For Add, the count of taken characters is simply the number handed in, as Add reports
        // only its verdict and the bytes written.
        R.Calls.push_back(std::string(What) + ":" + std::to_string(Taken) + "/" +
                          std::to_string(Written));
        R.Out.insert(R.Out.end(), Out.Data(), Out.Data() + Written);
    };
    std::size_t At = 0;
    for (std::size_t I = 0; At < Text.size(); ++I) {
        // The sizes in Split are used in rotation, so {3, 5} cuts 3, 5, 3, 5 and so on, with the
        // last piece clipped to the text. Split must not be empty, and at least one size must be
        // above zero, or the loop would not end.
        const std::size_t N = std::min(Split[I % Split.size()], Text.size() - At);
        // Each piece gets an allocation of its own, so a vector load that reaches into the next
        // piece leaves the memory it was given.
        const TExact Piece(Text.substr(At, N), Offset);
        At += N;
        std::string_view Rest = Piece.View();
        if (WholeLines) {
            const TExact Out(Base64DecodedMaxLength(Rest.size()), Offset);
            std::size_t Written = 0;
            // May take only part of the piece, or nothing. Whatever is left over goes on to Add
            // below, with the same decoder.
            const std::size_t Taken =
                detail::TBase64DecoderWith::AddWholeLines(Path, Decoder, Rest, Out.Data(), Written);
            Keep("lines", Out, Written, Taken);
            Rest.remove_prefix(Taken);
        }
        // Sized for what is left after the whole lines, not for the whole piece, so the bound is
        // tight for this call too.
        const TExact Out(Base64DecodedMaxLength(Rest.size()), Offset);
        std::size_t Written = 0;
        const bool Valid =
            detail::TBase64DecoderWith::Add(Path, Decoder, Rest, Out.Data(), Written);
        Keep(Valid ? "add" : "refused", Out, Written, Rest.size());
        // A refusal ends the record without a call to Finish. The count of alphabet characters is
        // still kept, to show that both paths stopped at the same place.
        if (!Valid) {
            R.DataChars = Decoder.DataChars();
            return R;
        }
    }
    // Finish has at most an incomplete group to write: two characters left over hold one byte,
    // three hold two. An empty text skips the loop and makes only this call.
    const TExact Out(2, Offset);
    std::size_t Written = 0;
    const bool Finished = Decoder.Finish(Out.Data(), Written);
    Keep(Finished ? "finish" : "refused at finish", Out, Written, 0);
    R.DataChars = Decoder.DataChars();
    return R;
}

// A whole text at once, as the whole-text reader decodes a body; Written only on success.
struct TWholeResult {
    bool Valid = false;
    Bytes Out;
    bool operator==(const TWholeResult&) const = default;
};

TWholeResult DecodeWhole(TBase64Path Path, std::string_view Text, std::size_t Offset) {
    const TExact In(Text, Offset);
    const TExact Out(Base64DecodedMaxLength(Text.size()), Offset);
    std::size_t Written = 0;
    TWholeResult R;
    R.Valid = detail::Base64DecodeIntoWith(Path, In.View(), Out.Data(), Written);
    // On failure Out stays empty, so for refused texts just the verdict is compared, not the bytes
    // written before the fault was found.
    if (R.Valid)
        R.Out.assign(Out.Data(), Out.Data() + Written);
    return R;
}

std::string WithLf(std::string Text) {
    std::erase(Text, '\r');
    return Text;
}

// Every shape of body the decoder meets: unbroken, the program's own lines, other widths, lines
// ending in LF, and blanks inside.
std::vector<std::string> Layouts(const Bytes& Data) {
    // The texts come from the scalar encoder on purpose, so a fault in a vector encoder cannot
    // spread into the decoding tests.
    const TBase64Path Scalar = TBase64Path::bpScalar;
    std::string Spaced = Encode(Scalar, Data, 0);
    // Puts a blank at 5, 42, 79 and so on. As 37 is odd, the positions alternate between odd and
    // even, and so tab and space take turns. Texts of up to five characters stay unbroken.
    for (std::size_t I = 5; I < Spaced.size(); I += 37)
        Spaced.insert(I, I % 2 == 0 ? " " : "\t");
    return {Encode(Scalar, Data, 0),           Encode(Scalar, Data, 64),
            Encode(Scalar, Data, 64) + "\r\n", Encode(Scalar, Data, 76),
            WithLf(Encode(Scalar, Data, 64)),  Spaced};
}

// Also supplies the names of the test instances, which GoogleTest limits to letters, digits and
// underscores.
const char* PathName(TBase64Path Path) {
    switch (Path) {
    case TBase64Path::bpScalar:
        return "Scalar";
    case TBase64Path::bpSsse3:
        return "Ssse3";
    case TBase64Path::bpAvx2:
        return "Avx2";
    }
    return "?";
}

class Base64Path : public testing::TestWithParam<TBase64Path> {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, as an instruction that the CPU lacks
        // would end the whole test program.
        if (!detail::Base64PathAvailable(GetParam()))
            GTEST_SKIP() << "this CPU has no " << PathName(GetParam()) << " instructions";
    }
    static constexpr TBase64Path Scalar = TBase64Path::bpScalar;
};

// The scalar path is left out because it is the reference. A new vector path has to be added here,
// in PathName and in the choice made by Base64BestPath's test.
INSTANTIATE_TEST_SUITE_P(Vector, Base64Path,
                         testing::Values(TBase64Path::bpSsse3, TBase64Path::bpAvx2),
                         [](const auto& Info) { return std::string(PathName(Info.param)); });

// Lengths 0 to 300 cross every block and tail size; the large odd ones many blocks and lines.
std::vector<std::size_t> Lengths() {
    std::vector<std::size_t> L;
    for (std::size_t N = 0; N <= 300; ++N)
        L.push_back(N);
    // None of these is a multiple of three: 4099 leaves one byte over and the others leave two, so
    // the long inputs end in padding of both kinds.
    for (const std::size_t N : {1001u, 4099u, 65537u, 1048577u})
        L.push_back(N);
    return L;
}

TEST_P(Base64Path, EncodesAsScalarAtEveryLengthWidthAndOffset) {
    std::mt19937 Gen(11);
    for (const std::size_t Count : Lengths()) {
        const Bytes Data = test::SeededBytes(Count, Gen);
        for (std::size_t Offset = 0; Offset < 4; ++Offset) {
            const TExact In(Count, Offset);
            std::copy(Data.begin(), Data.end(), In.Data());
            // Width 7 is no multiple of four, so its line breaks fall inside groups. The other
            // widths break between groups, and 0 does not break at all.
            for (const std::int32_t Width : {0, 16, 48, 64, 76, 7}) {
                // The output offset runs against the input offset, 3 down to 0 while the input
                // goes 0 to 3, so the vector code cannot count on both having the same alignment.
                ASSERT_EQ(Encode(GetParam(), In.Span(), Width, 3 - Offset),
                          Encode(Scalar, In.Span(), Width))
                    << Count << " bytes at offset " << Offset << ", width " << Width;
            }
        }
    }
}

TEST_P(Base64Path, DecodesEveryLayoutAsScalar) {
    std::mt19937 Gen(12);
    for (const std::size_t Count : Lengths()) {
        const Bytes Data = test::SeededBytes(Count, Gen);
        for (const std::string& Text : Layouts(Data)) {
            const std::size_t Offset = Count % 4;
            const TWholeResult Expected = DecodeWhole(Scalar, Text, Offset);
            // The scalar result is first held against the original data. Without that, two paths
            // that fail in the same way would pass as equal.
            ASSERT_TRUE(Expected.Valid);
            ASSERT_EQ(Expected.Out, Data);
            ASSERT_EQ(DecodeWhole(GetParam(), Text, Offset), Expected)
                << Count << " bytes as " << Text.size() << " characters";
        }
    }
}

TEST_P(Base64Path, DecodesInPlace) {
    std::mt19937 Gen(13);
    for (const std::size_t Count : {0u, 1u, 47u, 48u, 49u, 95u, 96u, 1000u, 70001u}) {
        const Bytes Data = test::SeededBytes(Count, Gen);
        for (const std::string& Text : Layouts(Data)) {
            // Input and output share this memory. Four characters become three bytes, so the
            // output falls behind the input, but a vector store that runs ahead of the reading
            // position would destroy characters not yet decoded.
            const TExact Buffer(Text, 1);
            std::size_t Written = 0;
            ASSERT_TRUE(
                detail::Base64DecodeIntoWith(GetParam(), Buffer.View(), Buffer.Data(), Written));
            ASSERT_EQ(Bytes(Buffer.Data(), Buffer.Data() + Written), Data)
                << Count << " bytes as " << Text.size() << " characters";
        }
    }
}

// Pieces that cut lines, groups and blocks anywhere, with and without the whole-line pass.
TEST_P(Base64Path, DecodesPiecesAsScalar) {
    std::mt19937 Gen(14);
    // A line of 64 characters with its CR LF takes 66. Pieces of 65, 66 and 67 therefore cut just
    // before, at and just after a line's end, single characters cut everywhere, and 64 * 1024
    // exceeds every text here, so it passes whole.
    const std::vector<std::vector<std::size_t>> Splits = {{1},           {3, 5}, {31, 33, 66},
                                                          {65, 67, 200}, {1000}, {64 * 1024}};
    for (const std::size_t Count : {0u, 2u, 48u, 100u, 299u, 5000u}) {
        const Bytes Data = test::SeededBytes(Count, Gen);
        for (const std::string& Text : Layouts(Data))
            for (const auto& Split : Splits)
                for (const bool WholeLines : {false, true}) {
                    // The reference must use the same split and the same WholeLines, because the
                    // record lists each call. Only the offset may differ, as it does not enter the
                    // record.
                    const TDecodeRecord Expected = Decode(Scalar, Text, 0, Split, WholeLines);
                    ASSERT_EQ(Expected.Out, Data);
                    ASSERT_EQ(Decode(GetParam(), Text, 3, Split, WholeLines), Expected)
                        << Count << " bytes as " << Text.size() << " characters, pieces of "
                        << Split[0] << (WholeLines ? ", whole lines first" : "");
                }
    }
}

// Every byte value at every place of two vector blocks and of a line of the program's own
// layout: refused or taken exactly as by the scalar code, with the same bytes up to there.
TEST_P(Base64Path, TreatsEveryByteValueAtEveryPlaceAsScalar) {
    std::mt19937 Gen(15);
    const std::string Unbroken = Encode(Scalar, test::SeededBytes(60, Gen), 0);
    const std::string Lines = Encode(Scalar, test::SeededBytes(150, Gen), 64);
    // 60 bytes make 80 characters without padding. The 70 places tried below thus cover two blocks
    // of 32 and the start of a third.
    ASSERT_EQ(Unbroken.size(), 80u);
    for (const std::string& Base : {Unbroken, Lines})
        for (std::size_t At = 0; At < 70; ++At)
            for (int Value = 0; Value < 256; ++Value) {
                std::string Text = Base;
                Text[At] = static_cast<char>(Value);
                for (const bool WholeLines : {false, true})
                    ASSERT_EQ(Decode(GetParam(), Text, 1, {Text.size()}, WholeLines),
                              Decode(Scalar, Text, 1, {Text.size()}, WholeLines))
                        << "byte " << Value << " at " << At << " of " << Base.size();
                ASSERT_EQ(DecodeWhole(GetParam(), Text, 0), DecodeWhole(Scalar, Text, 0))
                    << "byte " << Value << " at " << At << " of " << Base.size();
            }
}

// The malformed shapes, each behind enough good text that the vector code has run before it.
TEST_P(Base64Path, RefusesMalformedTextAsScalar) {
    std::mt19937 Gen(16);
    // 48 bytes give exactly 64 characters, a full line without padding, so rows can be built from
    // it without upsetting the groups of four.
    const std::string Line = Encode(Scalar, test::SeededBytes(48, Gen), 0);
    const std::string Lines = Encode(Scalar, test::SeededBytes(48 * 3, Gen), 64) + "\r\n";
    // 32 characters are eight whole groups, so whatever follows a Block starts on a group
    // boundary.
    const std::string Block = Line.substr(0, 32);
    struct TRow {
        const char* Name;
        std::string Text;
        // The verdict is written by hand and checked against the scalar decoder too, so the table
        // does not merely compare the paths with each other.
        bool Valid;
    };
    // Line length alone does not decide the verdict; the total of characters does. Lines holds
    // 192, so the row of 63 has 192 + 63 + 192 = 447, which leaves three over and passes as
    // missing padding. The row of 65 has 449, which leaves a single character and is refused, and
    // the row of 68 has 452, all whole groups.
    const TRow Rows[] = {
        {"pad inside a block", Block + "QUJD=UJD" + Block, false},
        {"pad at a block's start", Block + "=" + Block, false},
        {"pad inside a line", Lines + Line.substr(0, 20) + "==" + Line.substr(22) + "\r\n", false},
        {"one pad then data", Lines + "QQ=A", false},
        {"three pads", Lines + "QQ===", false},
        {"pad after a whole group", Block + "QUJD=", false},
        {"two pads after three", Block + "QUI==", false},
        {"one character left over", Block + "Q", false},
        {"five characters", Block + "QUJDR", false},
        {"pads only", Lines + "====", false},
        {"good padding", Lines + "QQ==", true},
        {"good padding with blanks", Block + "Q Q\r\n= =", true},
        {"missing padding", Block + Block + "QUI", true},
        {"lone CR between lines", Lines + Line + "\r" + Line, true},
        {"line of 63", Lines + Line.substr(0, 63) + "\r\n" + Lines, true},
        {"line of 65", Lines + Line + "A\r\n" + Lines, false},
        {"line of 68", Lines + Line + "QUJD\r\n" + Lines, true},
        {"LF CR", Lines + Line + "\n\r" + Lines, true},
        {"CR CR LF", Lines + Line + "\r\r\n" + Lines, true},
        {"vertical tab in a line", Lines + Line.substr(0, 40) + "\v" + Line.substr(40), false},
        {"NUL in a block", Block + std::string(1, '\0') + Block, false},
        {"URL-safe alphabet", Block + "ab-_" + Block, false},
        {"non-ASCII in a line", Lines + Line.substr(0, 10) + "\xc3\xa9" + Line.substr(12), false},
    };
    for (const TRow& Row : Rows) {
        const TWholeResult Expected = DecodeWhole(Scalar, Row.Text, 0);
        ASSERT_EQ(Expected.Valid, Row.Valid) << Row.Name;
        EXPECT_EQ(DecodeWhole(GetParam(), Row.Text, 2), Expected) << Row.Name;
        for (const bool WholeLines : {false, true})
            for (const std::size_t Piece : {std::size_t{7}, std::size_t{66}, Row.Text.size()})
                EXPECT_EQ(Decode(GetParam(), Row.Text, 2, {Piece}, WholeLines),
                          Decode(Scalar, Row.Text, 0, {Piece}, WholeLines))
                    << Row.Name << ", pieces of " << Piece;
    }
}

TEST(Base64BestPath, IsTheFastestAvailable) {
    const TBase64Path Best = detail::Base64BestPath();
    // The scalar path must be available on every CPU, since the choice falls back on it.
    EXPECT_TRUE(detail::Base64PathAvailable(TBase64Path::bpScalar));
    EXPECT_TRUE(detail::Base64PathAvailable(Best));
    // Works out the expected choice independently, from the widest vectors down.
    const TBase64Path Fastest =
        detail::Base64PathAvailable(TBase64Path::bpAvx2)    ? TBase64Path::bpAvx2
        : detail::Base64PathAvailable(TBase64Path::bpSsse3) ? TBase64Path::bpSsse3
                                                            : TBase64Path::bpScalar;
    EXPECT_EQ(Best, Fastest);
}

} // namespace
} // namespace haw
