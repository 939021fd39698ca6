#pragma once

// The one place where the core's Windows-form UTF-16 text meets the native UTF-8 paths.
// A Windows-form path has no drive here: "\opt\zav" is the native "/opt/zav".

#include <string>

namespace gtkplatform {

// UTF-16 to UTF-8. Raises kBadFileName when the text is not valid UTF-16 (a lone surrogate) or
// holds a character of code 0.
std::string ToUtf8(const std::u16string& text);

// UTF-8 to UTF-16. Raises kBadFileName when the text is not valid UTF-8 or holds a zero byte.
std::u16string FromUtf8(const std::string& text);

// "\opt\zav\TALVO.LIC" to "/opt/zav/TALVO.LIC". Raises kBadFileName for a text that has no
// native form (invalid UTF-16, or a character of code 0).
std::string ToNativePath(const std::u16string& path);

// "/opt/zav" to "\opt\zav". Raises kBadFileName for a native name that the Windows form cannot
// express: one that holds a "\" (it would read as a separator) or is not valid UTF-8.
std::u16string FromNativePath(const std::string& path);

// A folder in which the program creates folders and files, as FromNativePath, but a ":" is refused
// as well (kBadFileName): the core reads it as the end of a drive name. A chosen file's path may
// hold ":" (only its bare name is read); such a folder may not.
std::u16string FromNativeFolder(const std::string& folder);

} // namespace gtkplatform
