#include "notes/phrase_forms.h"

#include "common/utf8.h"

#include <algorithm>
#include <utf8proc.h>

namespace haw {

namespace {

using TCodePoints = std::vector<utf8proc_int32_t, TSecretAllocator<utf8proc_int32_t>>;

std::string_view View(const SecretBytes& Bytes) noexcept {
    return {reinterpret_cast<const char*>(Bytes.data()), Bytes.size()};
}

// Text in the form Options asks for, built in secret memory: utf8proc's own allocating calls
// would leave copies of the phrase in ordinary freed memory. Empty when utf8proc refuses Text.
SecretBytes Normalized(std::string_view Text, utf8proc_option_t Options) {
    const auto* In = reinterpret_cast<const utf8proc_uint8_t*>(Text.data());
    const auto Length = static_cast<utf8proc_ssize_t>(Text.size());
    const utf8proc_ssize_t Needed = utf8proc_decompose(In, Length, nullptr, 0, Options);
    if (Needed < 0)
        return {};
    // utf8proc_reencode writes the UTF-8 bytes over the code points, then a terminating zero.
    TCodePoints Points(static_cast<std::size_t>(Needed) + 1);
    const utf8proc_ssize_t Decomposed =
        utf8proc_decompose(In, Length, Points.data(), Needed, Options);
    if (Decomposed != Needed)
        return {};
    const utf8proc_ssize_t Encoded = utf8proc_reencode(Points.data(), Decomposed, Options);
    if (Encoded < 0)
        return {};
    const auto* Out = reinterpret_cast<const std::uint8_t*>(Points.data());
    SecretBytes Result(Out, Out + Encoded);
    return Result;
}

} // namespace

TPhraseForms::TPhraseForms(std::string_view Typed, bool Normalize) : FTyped(Typed) {
    if (!Normalize || FindInvalidUtf8(Typed) != std::string_view::npos)
        return;
    for (const utf8proc_option_t Options :
         {static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE),
          static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE)}) {
        SecretBytes Form = Normalized(Typed, Options);
        const bool Seen = View(Form) == Typed ||
                          std::any_of(FOthers.begin(), FOthers.end(),
                                      [&](const SecretBytes& F) { return View(F) == View(Form); });
        // An empty result is utf8proc's refusal: an empty phrase has no other form.
        if (!Form.empty() && !Seen)
            FOthers.push_back(std::move(Form));
    }
}

std::string_view TPhraseForms::Form(std::size_t Index) const noexcept {
    return Index == 0 ? FTyped : View(FOthers[Index - 1]);
}

} // namespace haw
