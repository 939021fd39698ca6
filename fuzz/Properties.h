#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pathtext/RuntimeError.h"

// A broken property stops the fuzzer with a message, so the input is kept as a crash.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzzinput {

// The utilities fail only with Overflow, and only on texts near the 16-bit limit.
inline void CheckError(const pathtext::RuntimeError& error, std::size_t longestText) {
    FUZZ_CHECK(error.number() == pathtext::kOverflow);
    FUZZ_CHECK(longestText >= 32760);
}

} // namespace fuzzinput
