// Helpers shared by the crypto tests: hex, the public vector folder, exception checks and a guard
// that puts the test seams back.
#pragma once

#include "crypto/crypto.h"
#include "json_mini.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace hawtest {

inline haw::Bytes Hex(std::string_view Text) {
    auto Nibble = [](char C) -> int {
        if (C >= '0' && C <= '9')
            return C - '0';
        if (C >= 'a' && C <= 'f')
            return C - 'a' + 10;
        if (C >= 'A' && C <= 'F')
            return C - 'A' + 10;
        throw std::invalid_argument("not a hex digit");
    };
    if (Text.size() % 2 != 0)
        throw std::invalid_argument("odd hex length");
    haw::Bytes Out;
    for (std::size_t I = 0; I < Text.size(); I += 2)
        Out.push_back(static_cast<std::uint8_t>(Nibble(Text[I]) * 16 + Nibble(Text[I + 1])));
    return Out;
}

inline std::string ToHex(const haw::Bytes& B) {
    static const char Digits[] = "0123456789abcdef";
    std::string Out;
    for (std::uint8_t V : B) {
        Out += Digits[V >> 4];
        Out += Digits[V & 15];
    }
    return Out;
}

inline haw::Bytes Concat(haw::Bytes A, const haw::Bytes& B) {
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

inline haw::Bytes Pattern(std::size_t Length, std::uint8_t Start) {
    haw::Bytes B(Length);
    for (std::size_t I = 0; I < Length; ++I)
        B[I] = static_cast<std::uint8_t>(Start + I * 7);
    return B;
}

// The vector file under HAW_VECTORS_DIR, or nothing when the folder is not there (a clone without
// the shared vectors). Callers skip with VectorsMissing().
inline std::optional<TJson> LoadVectors(const std::string& Relative) {
    const std::filesystem::path Path = std::filesystem::path(HAW_VECTORS_DIR) / Relative;
    if (!std::filesystem::exists(Path))
        return std::nullopt;
    return TJson::ParseFile(Path.string());
}

inline std::string VectorsMissing(const std::string& Relative) {
    return "public test vectors not found: " +
           (std::filesystem::path(HAW_VECTORS_DIR) / Relative).string() +
           " (configure with -DHAW_VECTORS_DIR=<folder> to run them; the RFC vectors typed into "
           "the tests run regardless)";
}

inline void ReportCount(const std::string& File, const std::string& Counts) {
    std::cout << "[ vectors  ] " << File << ": " << Counts << std::endl;
    ::testing::Test::RecordProperty(File, Counts);
}

enum class TRaise { Crypto, Auth };

// Succeeds when Fn raises exactly the given kind (EHawAuth is not accepted for Crypto) with the
// given message.
template <class F>::testing::AssertionResult Raises(F&& Fn, TRaise Kind, std::string_view Message) {
    try {
        Fn();
    } catch (const haw::EHawAuth& E) {
        if (Kind != TRaise::Auth)
            return ::testing::AssertionFailure() << "EHawAuth \"" << E.what() << "\"";
        if (E.what() != Message)
            return ::testing::AssertionFailure() << "EHawAuth with \"" << E.what() << "\"";
        return ::testing::AssertionSuccess();
    } catch (const haw::EHawCrypto& E) {
        if (Kind != TRaise::Crypto)
            return ::testing::AssertionFailure() << "EHawCrypto \"" << E.what() << "\"";
        if (E.what() != Message)
            return ::testing::AssertionFailure() << "EHawCrypto with \"" << E.what() << "\"";
        return ::testing::AssertionSuccess();
    } catch (const std::exception& E) {
        return ::testing::AssertionFailure() << "foreign exception \"" << E.what() << "\"";
    }
    return ::testing::AssertionFailure() << "nothing was raised";
}

template <class F>::testing::AssertionResult RaisesCrypto(F&& Fn, std::string_view Message) {
    return Raises(std::forward<F>(Fn), TRaise::Crypto, Message);
}

template <class F>::testing::AssertionResult RaisesAuthMismatch(F&& Fn) {
    return Raises(std::forward<F>(Fn), TRaise::Auth, "Authentication tag mismatch");
}

// Puts the real random source and provider look-up back, however the test ends.
class TSeamReset {
public:
    TSeamReset() = default;
    TSeamReset(const TSeamReset&) = delete;
    TSeamReset& operator=(const TSeamReset&) = delete;
    ~TSeamReset() {
        haw::SetRandomSourceForTesting({});
        haw::SetProviderLookupForTesting({});
    }
};

} // namespace hawtest
