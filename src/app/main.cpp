// HushAndWrite: the editor.
#include "app/crash_log.h"
#include "common/atomic_file.h"
#include "common/fd.h"
#include "common/harden.h"
#include "settings/settings.h"
#include "ui/app_application.h"
#include "ui/main_form.h"
#include "ui/translations.h"

#include <QFile>
#include <QIcon>
#include <QStringList>

namespace {

// The drawings made for each size, where the build has them.
QIcon ApplicationIcon() {
    QIcon Icon;
    for (const char* Name :
         {":/HAWICON_APP_16", ":/HAWICON_APP_24", ":/HAWICON_APP_32", ":/HAWICON_APP_48",
          ":/HAWICON_APP_64", ":/HAWICON_APP_128", ":/HAWICON_APP"})
        if (QFile::exists(QLatin1String(Name)))
            Icon.addFile(QLatin1String(Name));
    return Icon;
}

} // namespace

int main(int Argc, char** Argv) {
    haw::ReopenClosedStandardDescriptors();
    haw::HardenProcess();
    haw::InstallTempFileCleanup();
    // In the settings file's folder (beside the executable unless installed); empty, so nothing
    // is logged, when no place is known.
    haw::GCrashLogPath = haw::DefaultCrashLogPath();
    haw::RunGuarded([&] {
        haw::THawApplication Application(Argc, Argv);
        Application.setApplicationName(QStringLiteral("HushAndWrite"));
        Application.setWindowIcon(ApplicationIcon());
        haw::THawTranslators Translators;
        Translators.Load(QLocale::system());
        haw::TfrmMain Window;
        Window.show();
        // A desktop entry passes the file the user opened; without one the editor starts empty.
        const QStringList Arguments = QCoreApplication::arguments();
        if (Arguments.size() > 1)
            Window.OpenFileAtStartup(Arguments.at(1));
        Application.exec();
    });
    return 0;
}
