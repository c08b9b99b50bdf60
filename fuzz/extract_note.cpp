// The note extraction of `haw open`. On any text: what it reports agrees with what it returns.
// On a text that reads as a note: the same note, quoted in a reply with greeting and signature,
// is extracted to a text that reads to the same envelope.
#include "common/ascii.h"
#include "fuzz_support.h"
#include "notes/extract.h"

#include <vector>

namespace {

std::vector<std::string_view> LinesOf(std::string_view Text) {
    std::vector<std::string_view> Lines;
    std::size_t Pos = 0;
    std::string_view Line;
    while (haw::NextLine(Text, Pos, Line))
        Lines.push_back(Line);
    return Lines;
}

void CheckAnyText(std::string_view Text) {
    std::string Storage;
    haw::TNoteLocation Where;
    Where.FirstLine = 99;
    const std::string_view Note = haw::ExtractNote(Text, Storage, &Where);
    if (!Where.Found) {
        FUZZ_CHECK(Note.data() == Text.data() && Note.size() == Text.size());
        FUZZ_CHECK(!Where.EndFound && Where.FirstLine == 0 && Where.LastLine == 0);
        FUZZ_CHECK(haw::ClassifyText(Text) == haw::TTextKind::tkPlain);
        return;
    }
    FUZZ_CHECK(Where.FirstLine >= 1 && Where.FirstLine <= Where.LastLine);
    const auto Lines = LinesOf(Note);
    FUZZ_CHECK(!Lines.empty() && haw::IsBannerLine(Lines.front(), haw::StartKind));
    FUZZ_CHECK(Lines.size() == Where.LastLine - Where.FirstLine + 1);
    if (Where.EndFound)
        FUZZ_CHECK(Lines.size() >= 2 && haw::IsBannerLine(Lines.back(), haw::EndKind));
    if (Where.QuoteDepth == 0) // a view into Text, from the start of a line
        FUZZ_CHECK(Note.data() >= Text.data() &&
                   Note.data() + Note.size() <= Text.data() + Text.size());
    // The extracted text is a note for the reader, good or bad.
    FUZZ_CHECK(haw::ClassifyText(Note) != haw::TTextKind::tkPlain);
}

void CheckQuotedReply(std::string_view Text, std::size_t Depth) {
    haw::THawEnvelope Envelope;
    haw::TNoteStatus Status{};
    std::string Detail;
    if (!haw::ReadNote(Text, Envelope, Status, Detail))
        return;

    std::string Prefix(Depth, '>');
    if (Depth > 0)
        Prefix += ' ';
    std::string Mail = "Hello,\r\nhere it is:\r\n\r\n";
    for (const std::string_view Line : haw::SplitLines(Text)) {
        Mail += Prefix;
        Mail.append(Line);
        Mail += "\r\n";
    }
    Mail += "\r\n-- \r\nSent from a phone\r\n";

    std::string Storage;
    haw::TNoteLocation Where;
    const std::string_view Note = haw::ExtractNote(Mail, Storage, &Where);
    FUZZ_CHECK(Where.Found && Where.EndFound && Where.Surrounded);
    FUZZ_CHECK(Where.QuoteDepth == Depth);
    haw::THawEnvelope Again;
    FUZZ_CHECK(haw::ReadNote(Note, Again, Status, Detail));
    FUZZ_CHECK(hawfuzz::SameEnvelope(Envelope, Again));

    // Unquoted and unsurrounded, the note is taken as it stands.
    const std::string_view Bare = haw::ExtractNote(Text, Storage, &Where);
    FUZZ_CHECK(Where.Found && Where.EndFound && Where.QuoteDepth == 0);
    FUZZ_CHECK(haw::ReadNote(Bare, Again, Status, Detail));
    FUZZ_CHECK(hawfuzz::SameEnvelope(Envelope, Again));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text = hawfuzz::AsText(Data, Size);
    CheckAnyText(Text);
    CheckQuotedReply(Text, Size % 4);
    return 0;
}
