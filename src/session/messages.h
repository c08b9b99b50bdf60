// The messages the editor shares with haw, through the editor's translator.
#pragma once

#include "common/note_policy.h"

#include <QCoreApplication>
#include <QString>

namespace haw {

[[nodiscard]] inline QString Msg(const char* Text) {
    return QCoreApplication::translate(msg::Context, Text);
}

} // namespace haw
