#pragma once

#include <stdexcept>
#include <string>

namespace pathtext {

// A run-time error as the program reports it: a number and its description.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}

    int number() const noexcept { return number_; }

private:
    int number_;
};

// Error numbers raised by the text operations.
inline constexpr int kInvalidProcedureCall = 5;
inline constexpr int kOverflow = 6;

[[noreturn]] void RaiseInvalidProcedureCall();
[[noreturn]] void RaiseOverflow();

} // namespace pathtext
