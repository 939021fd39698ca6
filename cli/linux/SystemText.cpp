#include "SystemText.h"

#include "Failure.h"
#include "NativePath.h"
#include "pathtext/RuntimeError.h"

namespace cli {

std::string NativeText(const std::u16string& path) {
    return linuxplatform::ToNativePath(path);
}

std::string Utf8(const std::u16string& text) {
    return linuxplatform::ToUtf8(text);
}

std::u16string CoreText(const std::string& text) {
    try {
        return linuxplatform::FromUtf8(text);
    } catch (const pathtext::RuntimeError&) {
        throw Failure("not valid UTF-8");
    }
}

} // namespace cli
