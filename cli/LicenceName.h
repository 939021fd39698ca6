#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The longest file name that common file systems take, in UTF-8 bytes.
inline constexpr std::size_t kLongestName = 255;

// Why name may not be written by the privileged write, or nothing when it may. A licence name
// is exactly one of the product names, ".", and an extension that holds no "/", "\", NUL,
// control character or one of forbidden; the whole name is valid UTF-8 of at most 255 bytes.
std::optional<std::string> ProblemWithLicenceName(const std::string& name,
                                                  std::u16string_view forbidden);

} // namespace cli
