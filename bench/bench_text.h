// The text the editor benchmarks type into and time commands on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace haw::bench {

// About Megabytes of UTF-8 prose in lines of 40 to 100 characters, some of them not ASCII; with
// OneLine, the same words on a single line. The same every time, so runs compare.
inline std::string MakeText(std::size_t Megabytes, bool OneLine = false) {
    static const char* const Words[] = {
        "hush",   "and",          "write", "caf\xC3\xA9", "note",
        "phrase", "\xE2\x82\xAC", "line",  "text",        "r\xC3\xA9sum\xC3\xA9"};
    std::string Text;
    Text.reserve(Megabytes * 1000 * 1000 + 200);
    std::uint32_t Seed = 1;
    std::size_t Line = 0;
    while (Text.size() < Megabytes * 1000 * 1000) {
        Seed = Seed * 1103515245 + 12345;
        Text += Words[(Seed >> 16) % 10];
        Line += 6;
        if (!OneLine && Line > 40 + (Seed >> 8) % 60) {
            Text += "\r\n";
            Line = 0;
        } else {
            Text += ' ';
        }
    }
    return Text;
}

} // namespace haw::bench
