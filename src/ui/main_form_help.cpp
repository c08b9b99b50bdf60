// Help and About.
#include "ui/main_form.h"

namespace haw {

void TfrmMain::mnuContentsClick() {}

void TfrmMain::mnuAboutClick() {}

} // namespace haw
