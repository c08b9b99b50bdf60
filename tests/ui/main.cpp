// The GUI test binary: one application object for every test, offscreen unless told otherwise.
#include "ui/app_application.h"
#include "ui/ui_seam.h"

#include <QLocale>
#include <gtest/gtest.h>

int main(int Argc, char** Argv) {
    ::testing::InitGoogleTest(&Argc, Argv);
    // ctest sets the platform for the tests but not for listing them.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    haw::THawApplication Application(Argc, Argv);
    // The tests expect English and C number formats whatever the developer's desktop speaks;
    // no translator is installed unless a test loads one.
    QLocale::setDefault(QLocale::c());
    // No test may block on a real message box: whatever a test does not script is recorded and
    // refused here.
    haw::TUiScript Fallback;
    return RUN_ALL_TESTS();
}
