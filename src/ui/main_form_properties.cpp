// Text Properties.
#include "common/wipe.h"
#include "notes/properties.h"
#include "ui/document.h"
#include "ui/main_form.h"
#include "ui/properties_form.h"

namespace haw {

void TfrmMain::mnuPropertiesClick() {
    THawProperties Facts;
    {
        // The note reader needs the text as notes are written: UTF-8 with CR LF line breaks.
        std::string Text = FDocument->Utf8();
        const TWipeGuard Wipe(Text);
        Facts = GatherProperties(Text);
    }
    Facts.Size = TextByteCount();
    ShowProperties(this, Facts);
}

} // namespace haw
