// Helpers shared by the note tests: seams for randomness and providers, hashing, random texts.
#pragma once

#include "common/bytes.h"
#include "crypto/crypto.h"

#include <deque>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

namespace haw::test {

// Feeds the given buffers to RandomBytes in order (then pseudo-random bytes) while alive.
class TScriptedRandom {
public:
    TScriptedRandom(std::initializer_list<Bytes> Script) : FScript(Script) {
        SetRandomSourceForTesting([this](int Count) {
            ++FCalls;
            if (FScript.empty())
                return FallbackRandom(Count);
            Bytes Next = FScript.front();
            FScript.pop_front();
            return Next;
        });
    }
    ~TScriptedRandom() { SetRandomSourceForTesting({}); }
    TScriptedRandom(const TScriptedRandom&) = delete;
    TScriptedRandom& operator=(const TScriptedRandom&) = delete;
    int Calls() const { return FCalls; }

private:
    static Bytes FallbackRandom(int Count) {
        static std::mt19937 Gen(12345);
        Bytes B(static_cast<std::size_t>(Count));
        for (auto& V : B)
            V = static_cast<std::uint8_t>(Gen());
        return B;
    }
    std::deque<Bytes> FScript;
    int FCalls = 0;
};

// Pretends the listed provider algorithm is missing while alive.
class TMissingProvider {
public:
    explicit TMissingProvider(std::string AlgId) : FAlgId(std::move(AlgId)) {
        SetProviderLookupForTesting([this](std::string_view Id) { return Id != FAlgId; });
    }
    ~TMissingProvider() { SetProviderLookupForTesting({}); }
    TMissingProvider(const TMissingProvider&) = delete;
    TMissingProvider& operator=(const TMissingProvider&) = delete;

private:
    std::string FAlgId;
};

std::string Sha256Hex(const Bytes& Data);
Bytes FromHex(std::string_view Hex);

} // namespace haw::test
