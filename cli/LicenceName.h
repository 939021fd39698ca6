#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The longest file name that common file systems take, in UTF-8 bytes.
inline constexpr std::size_t kLongestName = 255;

// Why name may not be written by the privileged write, or nothing when it may: valid UTF-8 of
// at most 255 bytes, and a licence's name as installer::ProblemWithElevatedName has it.
std::optional<std::string> ProblemWithLicenceName(const std::string& name,
                                                  std::u16string_view forbidden);

} // namespace cli
