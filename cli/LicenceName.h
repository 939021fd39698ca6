#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace cli {

// The longest file name that common file systems take, in UTF-8 bytes.
inline constexpr std::size_t kLongestName = 255;

// Why name may not be written by the privileged write, or nothing when it may: valid UTF-8 of
// at most 255 bytes, and a licence's name as installer::ProblemWithElevatedName has it.
std::optional<std::string> ProblemWithLicenceName(const std::string& name);

// The same check, the first step of WriteLicence: raises Failure with the reason.
void RequireLicenceName(const std::string& name);

} // namespace cli
