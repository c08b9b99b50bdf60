// Encrypt and Decrypt.
#include "ui/main_form.h"

namespace haw {

void TfrmMain::mnuEncryptClick() {}

void TfrmMain::mnuDecryptClick() {}

} // namespace haw
