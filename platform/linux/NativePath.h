#pragma once

// The one place where the core's Windows-form UTF-16 text meets the native UTF-8 paths.
// A Windows-form path has no drive here: "\opt\zav" is the native "/opt/zav".

#include <optional>
#include <string>

namespace linuxplatform {

// UTF-16 to UTF-8. Raises installer::BadFileName (52) when the text is not valid UTF-16 (a lone
// surrogate) or holds a character of code 0.
std::string ToUtf8(const std::u16string& text);

// UTF-8 to UTF-16. Raises installer::BadFileName (52) when the text is not valid UTF-8 or holds a
// zero byte.
std::u16string FromUtf8(const std::string& text);

// "\opt\zav\TALVO.LIC" to "/opt/zav/TALVO.LIC". Raises installer::BadFileName (52) for a text that
// has no native form (invalid UTF-16, or a character of code 0).
std::string ToNativePath(const std::u16string& path);

// Why a native path has no Windows form.
enum class Inexpressible {
    Backslash, // a name holds a "\", which the Windows form reads as a separator
    NotUtf8    // the bytes are not valid UTF-8 (or hold a zero byte)
};

// What keeps FromNativePath from mapping path; nothing when it maps.
std::optional<Inexpressible> WhyInexpressible(const std::string& path) noexcept;

// "/opt/zav" to "\opt\zav". Raises installer::BadFileName (52) for a native name that the Windows
// form cannot express (see WhyInexpressible).
std::u16string FromNativePath(const std::string& path);

// A folder in which the program creates folders and files, as FromNativePath, but a ":" is refused
// as well (installer::BadFileName): the core reads it as the end of a drive name. A chosen file's
// path may hold ":" (only its bare name is read); such a folder may not.
std::u16string FromNativeFolder(const std::string& folder);

} // namespace linuxplatform
