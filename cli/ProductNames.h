#pragma once

#include <optional>
#include <string>

namespace cli {

// The products in the order they are tested, for help texts, joined by ", " and lastJoin before
// the last one: " or " gives "TALVO, VELDORAN or SOLAN2VIRK".
std::string ProductNames(const std::string& lastJoin);

// The product that name names (TALVO, VELDORAN or SOLAN2VIRK in any letter case of its ASCII
// letters), in upper case; nothing otherwise.
std::optional<std::u16string> ProductNamed(const std::string& name);

} // namespace cli
