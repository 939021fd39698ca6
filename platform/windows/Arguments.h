#pragma once

// A wide main's arguments as the UTF-8 text that the command line's code reads.

#include <string>
#include <string_view>

namespace windowsplatform {

// argument in UTF-8. An unpaired surrogate, which no Unicode text holds, is written as its own
// three bytes (as WTF-8 does): no UTF-8 decoder takes them, so such an argument stays an
// argument, and fails where its text is needed (CoreText gives nothing for it), as a name in no
// valid encoding fails on Linux.
std::string ArgumentText(std::wstring_view argument);

} // namespace windowsplatform
