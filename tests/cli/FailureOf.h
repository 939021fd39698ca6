#pragma once

#include <string>

#include "Failure.h"

namespace cli_test {

// The words that a call failed with, or nothing when it succeeded.
template <typename Call> std::string FailureOf(const Call& call) {
    try {
        call();
    } catch (const cli::Failure& failure) {
        return failure.what();
    }
    return {};
}

} // namespace cli_test
