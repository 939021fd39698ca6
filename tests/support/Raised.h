#pragma once

// What a call raised, the one way every test says it: RaisedBy captures it, Raises asserts it.
// An error is compared by its type, its legacy number (a pathtext::RuntimeError's) and its words:
// a fault's sentence (its message()) for a type that has one, what() otherwise. An error without
// a number (the command line's cli::Failure) is compared by its type and words.

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include <gtest/gtest.h>

#include "pathtext/RuntimeError.h"

namespace test_support {

// The number of an error that has no legacy number.
inline constexpr int kNoNumber = -1;

// Nothing (error is empty, number 0), or the error a call raised with its number and what().
struct Raised {
    std::exception_ptr error;
    int number = 0;
    std::string description;
};

template <class Call> Raised RaisedBy(const Call& call) {
    try {
        call();
    } catch (const pathtext::RuntimeError& error) {
        return {std::current_exception(), error.number(), error.what()};
    } catch (const std::exception& error) {
        return {std::current_exception(), kNoNumber, error.what()};
    }
    return {};
}

// What examine returns for the raised error when it is an Error; its result type's default when
// nothing or something else was raised.
template <class Error, class Examine> auto Examined(const Raised& raised, const Examine& examine) {
    using Result = decltype(examine(std::declval<const Error&>()));
    if (raised.error) {
        try {
            std::rethrow_exception(raised.error);
        } catch (const Error& error) {
            return examine(error);
        } catch (...) {
        }
    }
    return Result{};
}

// A raised error as a test expects it: its legacy number (kNoNumber for an error without one)
// and its words.
struct ExpectedError {
    int number;
    std::string_view words;
};

// Success when call raises an Error with the expected number and words.
template <class Error = pathtext::RuntimeError, class Call>
testing::AssertionResult Raises(const ExpectedError& expected, const Call& call) {
    static_assert(std::is_base_of_v<std::exception, Error>);
    const Raised raised = RaisedBy(call);
    if (!raised.error) {
        return testing::AssertionFailure() << "raised nothing, expected " << typeid(Error).name();
    }
    struct Found {
        bool isError = false;
        std::string words;
    };
    const Found found = Examined<Error>(raised, [](const Error& error) {
        if constexpr (requires(const Error& fault) { fault.message(); }) {
            return Found{true, error.message()};
        } else {
            return Found{true, error.what()};
        }
    });
    if (!found.isError) {
        return testing::AssertionFailure()
               << "raised " << raised.number << " \"" << raised.description << "\", not of type "
               << typeid(Error).name();
    }
    if (raised.number != expected.number || found.words != expected.words) {
        return testing::AssertionFailure()
               << "raised " << raised.number << " \"" << found.words << "\", expected "
               << expected.number << " \"" << expected.words << "\"";
    }
    return testing::AssertionSuccess();
}

} // namespace test_support
