// Qt 6.4's Wayland text input reaches for the seat's input device without looking whether there
// is one, so under a compositor that offers no seat (a headless or kiosk one) a line edit crashes
// the editor as soon as it takes the focus or a key. Without a seat there is no keyboard, and so
// nothing for an input method to do: the editor then asks Qt for none.
#pragma once

namespace haw {

// Runs before the application object exists, since Qt picks its input method as it starts.
// Connects once to the compositor Qt is going to use, if any, and looks for a seat.
void KeepInputMethodOffWithoutASeat();

} // namespace haw
