#include "ui/colors.h"

#include <array>
#include <optional>

namespace haw {

namespace {

// Palette roles of the system colour indexes 0 to 30.
constexpr std::array<std::optional<QPalette::ColorRole>, 31> SystemRoles = {
    QPalette::Mid,             // 0 scroll bar
    QPalette::Dark,            // 1 desktop
    QPalette::Highlight,       // 2 active caption
    QPalette::Mid,             // 3 inactive caption
    QPalette::Window,          // 4 menu
    QPalette::Base,            // 5 window
    QPalette::Shadow,          // 6 window frame
    QPalette::WindowText,      // 7 menu text
    QPalette::Text,            // 8 window text
    QPalette::HighlightedText, // 9 caption text
    QPalette::Button,          // 10 active border
    QPalette::Button,          // 11 inactive border
    QPalette::Dark,            // 12 application workspace
    QPalette::Highlight,       // 13 highlight
    QPalette::HighlightedText, // 14 highlight text
    QPalette::Button,          // 15 button face
    QPalette::Dark,            // 16 button shadow
    QPalette::PlaceholderText, // 17 grey text
    QPalette::ButtonText,      // 18 button text
    QPalette::WindowText,      // 19 inactive caption text
    QPalette::Light,           // 20 button highlight
    QPalette::Shadow,          // 21 3D dark shadow
    QPalette::Midlight,        // 22 3D light
    QPalette::ToolTipText,     // 23 info text
    QPalette::ToolTipBase,     // 24 info background
    std::nullopt,              // 25 unused
    QPalette::Link,            // 26 hot-track
    QPalette::Highlight,       // 27 gradient of the active caption
    QPalette::Mid,             // 28 gradient of the inactive caption
    QPalette::Highlight,       // 29 menu highlight
    QPalette::Window,          // 30 menu bar
};

} // namespace

QColor ColorFromHaw(TColor Value, const QPalette& Palette) {
    const auto Bits = static_cast<std::uint32_t>(Value);
    if (IsSystemColor(Value)) {
        const std::uint32_t Index = Bits & 0xFFu;
        if (Index < SystemRoles.size() && SystemRoles[Index])
            return Palette.color(QPalette::Active, *SystemRoles[Index]);
        return QColor(0, 0, 0);
    }
    return QColor(static_cast<int>(Bits & 0xFFu), static_cast<int>((Bits >> 8) & 0xFFu),
                  static_cast<int>((Bits >> 16) & 0xFFu));
}

TColor HawFromColor(const QColor& Color) noexcept {
    const QColor Rgb = Color.toRgb();
    return static_cast<TColor>(static_cast<std::uint32_t>(Rgb.red()) |
                               (static_cast<std::uint32_t>(Rgb.green()) << 8) |
                               (static_cast<std::uint32_t>(Rgb.blue()) << 16));
}

} // namespace haw
