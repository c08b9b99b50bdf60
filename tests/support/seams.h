// Guards for the test seams: each installs a replacement for its life and puts the real one back
// however the test ends, so a failed assertion cannot leak a fake into the next test.
#pragma once

#include "common/atomic_file.h"
#include "common/bytes.h"
#include "crypto/crypto.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace haw::test {

class TRandomSourceGuard {
public:
    explicit TRandomSourceGuard(TRandomSource Source) {
        SetRandomSourceForTesting(std::move(Source));
    }
    ~TRandomSourceGuard() { SetRandomSourceForTesting({}); }
    TRandomSourceGuard(const TRandomSourceGuard&) = delete;
    TRandomSourceGuard& operator=(const TRandomSourceGuard&) = delete;
};

class TProviderLookupGuard {
public:
    explicit TProviderLookupGuard(TProviderLookup Lookup) {
        SetProviderLookupForTesting(std::move(Lookup));
    }
    ~TProviderLookupGuard() { SetProviderLookupForTesting({}); }
    TProviderLookupGuard(const TProviderLookupGuard&) = delete;
    TProviderLookupGuard& operator=(const TProviderLookupGuard&) = delete;
};

// Acts as a machine that lacks the listed provider algorithms ("CHACHA20_POLY1305"), until the
// scope ends.
class TMissingProviders : public TProviderLookupGuard {
public:
    explicit TMissingProviders(std::vector<std::string> Missing)
        : TProviderLookupGuard([Missing = std::move(Missing)](std::string_view AlgId) {
              return std::find(Missing.begin(), Missing.end(), AlgId) == Missing.end();
          }) {}
};

class TFileFaultGuard {
public:
    explicit TFileFaultGuard(TFileFault Fault) { SetFileFaultForTesting(std::move(Fault)); }
    ~TFileFaultGuard() { SetFileFaultForTesting({}); }
    TFileFaultGuard(const TFileFaultGuard&) = delete;
    TFileFaultGuard& operator=(const TFileFaultGuard&) = delete;
};

// Feeds the given buffers to RandomBytes in order, then pseudo-random bytes, and counts the calls.
class TScriptedRandom {
public:
    TScriptedRandom(std::initializer_list<Bytes> Script) : FScript(Script) {}
    TScriptedRandom(const TScriptedRandom&) = delete;
    TScriptedRandom& operator=(const TScriptedRandom&) = delete;
    [[nodiscard]] int Calls() const { return FCalls; }

private:
    Bytes Next(int Count) {
        ++FCalls;
        if (FScript.empty())
            return Fallback(Count);
        Bytes Out = std::move(FScript.front());
        FScript.pop_front();
        return Out;
    }
    static Bytes Fallback(int Count) {
        static std::mt19937 Gen(12345);
        Bytes Out(static_cast<std::size_t>(Count));
        for (auto& V : Out)
            V = static_cast<std::uint8_t>(Gen());
        return Out;
    }

    std::deque<Bytes> FScript;
    int FCalls = 0;
    // Last, so the seam is reset before the script it reads goes.
    TRandomSourceGuard FGuard{[this](int Count) { return Next(Count); }};
};

// Acts as a machine without the given provider algorithm ("CHACHA20_POLY1305").
class TMissingProvider {
public:
    explicit TMissingProvider(std::string AlgId)
        : FGuard([Missing = std::move(AlgId)](std::string_view Id) { return Id != Missing; }) {}

private:
    TProviderLookupGuard FGuard;
};

} // namespace haw::test
