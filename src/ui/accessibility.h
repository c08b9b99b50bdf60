// What assistive technologies are told about the editor's own controls where Qt's defaults say
// too little: a named combo box is announced by its name, not only by the item it shows, and the
// toolbar's separator lines, which are decoration, are left out of its children.
#pragma once

namespace haw {

// Installs the interfaces for the controls above; once per process, before any window is shown.
void InstallAccessibleInterfaces();

} // namespace haw
