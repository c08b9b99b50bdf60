// The note reader that takes its text in pieces against ExtractNote and ReadNote on the whole
// text: the same verdict, detail, header values and sealed bytes, the note found at the same
// place, the same size. The first byte picks the size of the pieces the source hands over and
// the reader asks for, the rest is the text.
#include "common/utf8.h"
#include "fuzz_support.h"
#include "notes/extract.h"
#include "notes/note_stream.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    if (Size == 0)
        return 0;
    const std::size_t Piece = 1 + Data[0] % 97;
    const std::string_view Text = hawfuzz::AsText(Data + 1, Size - 1);

    std::string Storage;
    haw::THawEnvelope Whole;
    haw::TNoteStatus WholeStatus;
    std::string WholeDetail;
    haw::TNoteLocation WholeWhere;
    const std::string_view Unmarked = haw::WithoutBom(Text);
    const bool WholeRead = haw::ReadNote(haw::ExtractNote(Unmarked, Storage, &WholeWhere), Whole,
                                         WholeStatus, WholeDetail);

    std::size_t At = 0;
    haw::TNoteStreamReader Reader(
        [&](char* Buffer, std::size_t Room) {
            const std::size_t N = std::min({Room, Piece, Text.size() - At});
            std::copy_n(Text.data() + At, N, Buffer);
            At += N;
            return N;
        },
        Piece + 1);
    haw::THawEnvelope Head;
    const bool HeadGood = Reader.ReadHead(Head);
    haw::Bytes Sealed;
    haw::TNoteStatus Status;
    std::string Detail;
    const bool Read = Reader.ReadBody(
        [&](std::span<const std::uint8_t> S) { Sealed.insert(Sealed.end(), S.begin(), S.end()); },
        Status, Detail);

    FUZZ_CHECK(At == Text.size());
    FUZZ_CHECK(Read == WholeRead);
    FUZZ_CHECK(Status == WholeStatus);
    FUZZ_CHECK(Detail == WholeDetail);
    FUZZ_CHECK(Reader.TextBytes() == Unmarked.size());
    const haw::TNoteLocation Where = Reader.Location();
    FUZZ_CHECK(Where.Found == WholeWhere.Found && Where.EndFound == WholeWhere.EndFound);
    FUZZ_CHECK(Where.FirstLine == WholeWhere.FirstLine && Where.LastLine == WholeWhere.LastLine);
    FUZZ_CHECK(Where.QuoteDepth == WholeWhere.QuoteDepth);
    FUZZ_CHECK(Where.Surrounded == WholeWhere.Surrounded);
    if (Read) {
        FUZZ_CHECK(HeadGood);
        FUZZ_CHECK(Reader.SealedBytes() == Sealed.size());
        Head.Sealed = Sealed;
        FUZZ_CHECK(hawfuzz::SameEnvelope(Head, Whole));
    }
    return 0;
}
