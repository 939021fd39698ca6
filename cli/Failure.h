#pragma once

#include <stdexcept>
#include <string>

namespace cli {

// Why a file, the licence folder or a write could not be handled, in words for the person who
// reads the output: the system's own text where there is one.
class Failure : public std::runtime_error {
public:
    explicit Failure(const std::string& reason) : std::runtime_error(reason) {}
};

} // namespace cli
