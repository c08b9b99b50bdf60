// Shared by the fuzz targets: a property check that stops the run, and the note rebuilt from
// an envelope the way the sealing code writes it.
#pragma once

#include "crypto/crypto.h"
#include "notes/envelope.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Aborts so that libFuzzer keeps the input as a crash; a property that fails is a finding.
#define FUZZ_CHECK(Cond)                                                                           \
    do {                                                                                           \
        if (!(Cond)) {                                                                             \
            std::fprintf(stderr, "property failed: %s at %s:%d\n", #Cond, __FILE__, __LINE__);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace hawfuzz {

inline std::string_view AsText(const std::uint8_t* Data, std::size_t Size) {
    return {reinterpret_cast<const char*>(Data), Size};
}

inline bool SameEnvelope(const haw::THawEnvelope& A, const haw::THawEnvelope& B) {
    return A.Version == B.Version && A.Header == B.Header && A.Cipher == B.Cipher &&
           A.Kdf == B.Kdf && A.Iterations == B.Iterations && A.KeyBits == B.KeyBits &&
           A.Salt == B.Salt && A.Nonce == B.Nonce && A.Sealed == B.Sealed;
}

// The note in the layout the program writes, from the envelope's fields alone.
inline std::string RebuildNote(const haw::THawEnvelope& E) {
    std::string Note = haw::StartBanner();
    Note += "\r\n";
    Note += E.Header;
    Note += "\r\nsalt=";
    Note += haw::Base64Encode(E.Salt, 0);
    Note += " nonce=";
    Note += haw::Base64Encode(E.Nonce, 0);
    Note += "\r\n";
    Note += haw::Base64Encode(E.Sealed, haw::BodyLineWidth);
    Note += "\r\n";
    Note += haw::EndBanner();
    Note += "\r\n";
    return Note;
}

// Salts and nonces from a counter-seeded generator, so a seal is a function of the input and a
// finding replays.
inline void UseFixedRandomSource(std::uint32_t Seed) {
    haw::SetRandomSourceForTesting([Seed](int Count) mutable {
        haw::Bytes Out(Count > 0 ? static_cast<std::size_t>(Count) : 0);
        for (auto& B : Out) {
            Seed = Seed * 1664525u + 1013904223u;
            B = static_cast<std::uint8_t>(Seed >> 24);
        }
        return Out;
    });
}

} // namespace hawfuzz
