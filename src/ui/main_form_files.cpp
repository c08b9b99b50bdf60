// File and clipboard commands.
#include "ui/main_form.h"

namespace haw {

void TfrmMain::mnuNewClick() {}

void TfrmMain::mnuOpenClick() {}

void TfrmMain::mnuSaveAsClick() {}

void TfrmMain::mnuExitClick() {
    close();
}

void TfrmMain::mnuCutClick() {}

void TfrmMain::mnuCopyClick() {}

void TfrmMain::mnuPasteClick() {}

void TfrmMain::mnuDeleteClick() {}

void TfrmMain::mnuSelectAllClick() {}

} // namespace haw
