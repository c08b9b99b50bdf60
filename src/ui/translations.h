// The editor in the desktop's language: our own catalogue (built into the program) and Qt's for
// its standard dialogs and buttons. English needs neither: the sources are English.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace haw {

// Where the build puts our compiled catalogues, named hush-and-write_<language>.qm.
inline constexpr const char* TranslationsResource = ":/i18n";

class THawTranslators {
public:
    THawTranslators() = default;
    ~THawTranslators();
    THawTranslators(const THawTranslators&) = delete;
    THawTranslators& operator=(const THawTranslators&) = delete;

    // Replaces whatever this object installed by the catalogues for Locale's languages (in the
    // order the desktop prefers them); true when ours has one.
    bool Load(const QLocale& Locale);
    // Back to English.
    void Unload();

private:
    QTranslator FOwn;
    QTranslator FQt;
    QLocale FLocaleBefore; // the default locale before ours was installed
    bool FInstalled = false;
};

// The languages our catalogues cover, as file suffixes ("de", "pt_BR").
[[nodiscard]] QStringList TranslatedLanguages();

} // namespace haw
