#include "common/lines.h"

#include <algorithm>
#include <cstring>

namespace haw {

std::size_t FindLineBreak(std::string_view Text, std::size_t From) noexcept {
    for (std::size_t I = From; I < Text.size(); ++I)
        if (Text[I] == '\r' || Text[I] == '\n')
            return I;
    return Text.size();
}

std::size_t SkipLineBreak(std::string_view Text, std::size_t At) noexcept {
    if (At >= Text.size())
        return At;
    if (Text[At] == '\r' && At + 1 < Text.size() && Text[At + 1] == '\n')
        return At + 2;
    return At + 1;
}

std::size_t LineStartOf(std::string_view Text, std::size_t At) noexcept {
    while (At > 0 && Text[At - 1] != '\r' && Text[At - 1] != '\n')
        --At;
    return At;
}

TLineCursor::TLineCursor(std::string_view Text) noexcept
    : FText(Text), FNextLf(Scan('\n')), FNextCr(Scan('\r')) {}

bool TLineCursor::Next(std::string_view& Line) noexcept {
    FBreak = {};
    if (FPos >= FText.size()) {
        Line = {};
        return false;
    }
    const std::size_t End = std::min(Find(FNextLf, '\n'), Find(FNextCr, '\r'));
    Line = FText.substr(FPos, End - FPos);
    FPos = SkipLineBreak(FText, End);
    FBreak = FText.substr(End, FPos - End);
    return true;
}

std::size_t TLineCursor::Find(std::size_t& Cached, char C) noexcept {
    if (Cached < FPos)
        Cached = Scan(C);
    return Cached;
}

std::size_t TLineCursor::Scan(char C) const noexcept {
    if (FPos >= FText.size())
        return FText.size();
    const void* Hit = std::memchr(FText.data() + FPos, C, FText.size() - FPos);
    return Hit ? static_cast<std::size_t>(static_cast<const char*>(Hit) - FText.data())
               : FText.size();
}

} // namespace haw
