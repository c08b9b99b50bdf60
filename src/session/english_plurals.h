// English is the language of the source texts, so no catalogue of another language carries its
// plural forms (" 1 byte", " 2 bytes"): this one does. Installed before any other catalogue, it
// answers only where none of those does.
#pragma once

#include <QTranslator>

namespace haw {

class THawEnglishPlurals {
public:
    // Needs the application object, which it must not outlive.
    THawEnglishPlurals();
    ~THawEnglishPlurals();
    THawEnglishPlurals(const THawEnglishPlurals&) = delete;
    THawEnglishPlurals& operator=(const THawEnglishPlurals&) = delete;

    [[nodiscard]] bool Installed() const noexcept { return FInstalled; }

private:
    QTranslator FTranslator;
    bool FInstalled = false;
};

} // namespace haw
