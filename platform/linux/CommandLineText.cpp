#include "CommandLineText.h"

#include "NativePath.h"
#include "pathtext/RuntimeError.h"

namespace linuxplatform {

std::string NativeText(const std::u16string& path) {
    return ToNativePath(path);
}

std::string Utf8(const std::u16string& text) {
    return ToUtf8(text);
}

std::optional<std::u16string> CoreText(const std::string& text) {
    try {
        return FromUtf8(text);
    } catch (const pathtext::RuntimeError&) {
        return std::nullopt;
    }
}

} // namespace linuxplatform
