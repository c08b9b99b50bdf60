// Text Properties.
#include "ui/main_form.h"

namespace haw {

void TfrmMain::mnuPropertiesClick() {}

} // namespace haw
