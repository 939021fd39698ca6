#pragma once

#include <string>
#include <string_view>

namespace cli {

// text with its control characters written as "\x0A" and so on, so that a file name that holds
// a line break cannot split or forge a line of output.
std::string OneLine(std::string_view text);

} // namespace cli
