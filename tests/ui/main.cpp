// The GUI test binary: one application object for every test, offscreen unless told otherwise.
#include "ui/app_application.h"
#include "ui/ui_seam.h"

#include <gtest/gtest.h>

int main(int Argc, char** Argv) {
    ::testing::InitGoogleTest(&Argc, Argv);
    // ctest sets the platform for the tests but not for listing them.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    haw::THawApplication Application(Argc, Argv);
    // No test may block on a real message box: whatever a test does not script is recorded and
    // refused here.
    haw::TUiScript Fallback;
    return RUN_ALL_TESTS();
}
