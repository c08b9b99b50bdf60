// The forms of a phrase that a note may have been sealed with. The same phrase typed on another
// system may arrive in another Unicode normalization form ("ë" as one character, or as "e" and a
// combining diaeresis), so readers try its NFC and NFD forms once the bytes as typed fail at the
// tag. Sealing keeps the bytes as typed.
#pragma once

#include "common/secret_memory.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace haw {

class TPhraseForms {
public:
    // Form 0 is Typed itself (which must outlive the object); then its NFC form and its NFD form,
    // each only when it differs from the forms before it. Without Normalize, or for a phrase that
    // is not strict UTF-8, Typed is the only form.
    explicit TPhraseForms(std::string_view Typed, bool Normalize = true);

    [[nodiscard]] std::size_t Count() const noexcept { return 1 + FOthers.size(); }
    [[nodiscard]] std::string_view Form(std::size_t Index) const noexcept;

private:
    std::string_view FTyped;
    std::vector<SecretBytes> FOthers; // wiped when freed
};

} // namespace haw
