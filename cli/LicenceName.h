#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The longest file name that common file systems take, in UTF-8 bytes.
inline constexpr std::size_t kLongestName = 255;

// Why name may not be written by the privileged write, or nothing when it may. A licence name
// is exactly one of the product names, ".", and an extension whose last part is "LIC" (the Open
// dialog's own file type), so no program or library a product runs can be replaced through it.
// It holds no "/", "\", control, format (bidirectional marks among them) or separator character
// but the plain space, none of forbidden, and no trailing dot or space; the whole name is valid
// UTF-8 of at most 255 bytes.
std::optional<std::string> ProblemWithLicenceName(const std::string& name,
                                                  std::u16string_view forbidden);

} // namespace cli
