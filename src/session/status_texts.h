// The words of the status bar's panels.
#pragma once

#include "notes/envelope.h"

#include <QString>
#include <cstdint>

namespace haw {

// SelectedBytes < 0: no selection.
[[nodiscard]] QString BytesPanelText(std::int64_t TextBytes, std::int64_t SelectedBytes);
[[nodiscard]] QString KindPanelText(TTextKind Kind);

} // namespace haw
