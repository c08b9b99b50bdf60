#include "session/english_plurals.h"

#include <QCoreApplication>

namespace haw {

THawEnglishPlurals::THawEnglishPlurals() {
    FInstalled = FTranslator.load(QStringLiteral(":/i18n/english_plurals.qm")) &&
                 QCoreApplication::installTranslator(&FTranslator);
}

THawEnglishPlurals::~THawEnglishPlurals() {
    if (FInstalled)
        QCoreApplication::removeTranslator(&FTranslator);
}

} // namespace haw
