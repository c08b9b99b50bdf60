// A small INI reader/writer that edits a file without disturbing what it does not know: every
// line is kept as written, and only the line of a key that is set changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace haw {

class TIniText {
public:
    TIniText() = default;
    // Lines may end in CR LF, LF or CR; a leading UTF-8 byte-order mark is kept aside.
    explicit TIniText(std::string_view Text);

    // The trimmed value of the first Key in the first [Section]; names match without regard to
    // ASCII case. Lines before the first section, and lines without "=", belong to no key.
    [[nodiscard]] std::optional<std::string> Value(std::string_view Section,
                                                   std::string_view Key) const;

    // Replaces that key's line in place (keeping the key as spelt in the file), or adds the key
    // after the last line of its section, or adds the section at the end. Line breaks inside
    // Value are dropped: they would split the line and inject keys.
    void SetValue(std::string_view Section, std::string_view Key, std::string_view Value);

    // The whole text, with the line break the text came with (LF for a new one).
    [[nodiscard]] std::string Text() const;

private:
    struct TRange {
        std::size_t Begin; // the section's header line
        std::size_t End;   // one past its last line
    };
    [[nodiscard]] std::optional<TRange> FindSection(std::string_view Section) const;
    [[nodiscard]] std::optional<std::size_t> FindKey(const TRange& Range,
                                                     std::string_view Key) const;

    std::vector<std::string> FLines;
    std::string FBreak = "\n";
    bool FByteOrderMark = false;
};

} // namespace haw
