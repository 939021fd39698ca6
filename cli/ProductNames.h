#pragma once

#include <string>

namespace cli {

// The products in the order they are tested, for help texts, joined by ", " and lastJoin before
// the last one: " or " gives "TALVO, VELDORAN or SOLAN2VIRK".
std::string ProductNames(const std::string& lastJoin);

} // namespace cli
