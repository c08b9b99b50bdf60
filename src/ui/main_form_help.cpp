// Help and About.
#include "ui/about_form.h"
#include "ui/help_form.h"
#include "ui/main_form.h"

namespace haw {

void TfrmMain::mnuContentsClick() {
    ShowHelp(this);
}

void TfrmMain::mnuAboutClick() {
    ShowAbout(this);
}

} // namespace haw
