// Colours as the settings file keeps them (red in the lowest byte, or a system colour index with
// the top byte 0xFF) and as Qt shows them.
#pragma once

#include "settings/settings.h"

#include <QColor>
#include <QPalette>

namespace haw {

[[nodiscard]] constexpr bool IsSystemColor(TColor Value) noexcept {
    return (static_cast<std::uint32_t>(Value) >> 24) == 0xFFu;
}

// A system colour takes the colour its palette role has in Palette (5 window -> Base, 8 window
// text -> Text, 15 button face -> Button, 17 grey text -> PlaceholderText, ...); an index with no
// counterpart gives black. Any other value is read as red, green and blue from its low bytes.
[[nodiscard]] QColor ColorFromHaw(TColor Value, const QPalette& Palette);

// The plain colour value of an RGB colour (the alpha is dropped); never a system colour.
[[nodiscard]] TColor HawFromColor(const QColor& Color) noexcept;

} // namespace haw
