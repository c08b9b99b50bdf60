#include "session/status_texts.h"

#include <QCoreApplication>
#include <climits>

namespace haw {

namespace {

// Qt picks a plural form by an int. A larger count keeps its last six digits, which are all any
// language's rule looks at, and stays above one; the number itself is written whole.
int PluralCount(std::int64_t N) noexcept {
    return N <= INT_MAX ? static_cast<int>(N) : static_cast<int>(N % 1000000 + 1000000);
}

} // namespace

QString BytesPanelText(std::int64_t TextBytes, std::int64_t SelectedBytes) {
    if (SelectedBytes >= 0)
        return QCoreApplication::translate("THawStatusTexts", " %1 byte(s) selected", nullptr,
                                           PluralCount(SelectedBytes))
            .arg(SelectedBytes);
    return QCoreApplication::translate("THawStatusTexts", " %1 byte(s)", nullptr,
                                       PluralCount(TextBytes))
        .arg(TextBytes);
}

QString KindPanelText(TTextKind Kind) {
    switch (Kind) {
    case TTextKind::tkEncrypted:
        return QCoreApplication::translate("THawStatusTexts", " Encrypted Text");
    case TTextKind::tkScrambled:
        return QCoreApplication::translate("THawStatusTexts", " Scrambled Text");
    case TTextKind::tkPlain:
        break;
    }
    return QCoreApplication::translate("THawStatusTexts", " Normal Text");
}

} // namespace haw
