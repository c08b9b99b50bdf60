// What assistive technologies are told about the editor's own controls where Qt's defaults say
// too little or too much: a named combo box is announced by its name, not only by the item it
// shows; the toolbar's separator lines, which are decoration, are left out of its children; a
// toolbar button's tooltip, which is its name, is not read again as its description; and a
// status line (THawStatusLabel) is a status bar named by its message.
//
// Qt 6.4 has no announcement event: a message reaches a reader as the status bar's name changing,
// told for every message, the same one again too.
#pragma once

namespace haw {

// Installs the interfaces for the controls above; once per process, before any window is shown.
void InstallAccessibleInterfaces();

} // namespace haw
