// What assistive technologies are told about the editor's own controls where Qt's defaults say
// too little or too much: a named combo box is announced by its name, not only by the item it
// shows; the toolbar's separator lines, which are decoration, are left out of its children; a
// toolbar button's tooltip, which is its name, is not read again as its description; and a
// status line (THawStatusLabel) is a status bar named by its message.
//
// Qt 6.4 has no announcement event: a message reaches a reader as the status bar's name changing,
// told for every message, the same one again too.
#pragma once

class QAccessibleEvent;

namespace haw {

// A line edit with this property set true holds a secret (the phrase): what its text events tell
// assistive technologies is one mask character for each real one, whatever its echo mode, since
// any program of the user on the accessibility bus can record them.
inline constexpr char SecretTextProperty[] = "hawSecretText";

// Installs the interfaces for the controls above, and the filter that masks a secret field's text
// events; once per process, before any window is shown.
void InstallAccessibleInterfaces();

// Test seam (builds with tests only): where the events go after the filter, instead of the
// platform's bridge. An empty handler restores the bridge.
#ifdef HAW_TEST_SEAMS
void SetAccessibleBridgeForTesting(void (*Bridge)(QAccessibleEvent* Event));
#endif

} // namespace haw
