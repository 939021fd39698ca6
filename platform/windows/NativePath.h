#pragma once

// The one place where the core's UTF-16 text meets the Windows API's wide strings. Both are
// UTF-16, so the conversion copies code units and never fails.

#include <string>
#include <string_view>

namespace windowsplatform {

std::wstring ToWide(std::u16string_view text);
std::u16string FromWide(std::wstring_view text);

} // namespace windowsplatform
