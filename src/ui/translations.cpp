#include "ui/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace haw {

namespace {

const QString OwnName = QStringLiteral("hush-and-write");

} // namespace

THawTranslators::~THawTranslators() {
    Unload();
}

bool THawTranslators::Load(const QLocale& Locale) {
    Unload();
    // QTranslator::load(QLocale, ...) walks Locale.uiLanguages(), which on Unix follows
    // LANGUAGE before LC_ALL, LC_MESSAGES and LANG, and stops at the first language it has.
    const bool Own =
        FOwn.load(Locale, OwnName, QStringLiteral("_"), QLatin1String(TranslationsResource));
    if (!Own)
        return false;
    // Qt's own only with ours: a window half in English and half in the desktop's language
    // would be worse than one in English.
    const bool Qt = FQt.load(Locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (Qt)
        QCoreApplication::installTranslator(&FQt);
    QCoreApplication::installTranslator(&FOwn);
    // Numbers a translation writes with %L1 follow its language, as its literal ones do.
    FLocaleBefore = QLocale();
    QLocale::setDefault(QLocale(FOwn.language()));
    FInstalled = true;
    return true;
}

void THawTranslators::Unload() {
    if (!FInstalled)
        return;
    QCoreApplication::removeTranslator(&FOwn);
    QCoreApplication::removeTranslator(&FQt);
    QLocale::setDefault(FLocaleBefore);
    FInstalled = false;
}

QStringList TranslatedLanguages() {
    QStringList Languages;
    const QString Prefix = OwnName + QLatin1Char('_');
    for (const QString& File :
         QDir(QLatin1String(TranslationsResource))
             .entryList({Prefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name))
        Languages << File.mid(Prefix.size()).chopped(3);
    return Languages;
}

} // namespace haw
