// Checks that a crypto call raises exactly the expected kind of error with the expected message.
#pragma once

#include "crypto/crypto.h"

#include <exception>
#include <gtest/gtest.h>
#include <string_view>
#include <utility>

namespace haw::test {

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

} // namespace haw::test
