#include "NativePath.h"

#include <algorithm>

#include <glib.h>

#include "GlibPointers.h"
#include "installer/FileFaults.h"

namespace linuxplatform {

std::string ToUtf8(const std::u16string& text) {
    static_assert(sizeof(char16_t) == sizeof(gunichar2));
    // GLib stops at a zero character without saying so: the rest would be lost.
    if (text.find(u'\0') != std::u16string::npos) {
        throw installer::BadFileName();
    }
    glong written = 0;
    const GMemory<gchar> converted(g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(text.data()),
                                                   static_cast<glong>(text.size()), nullptr,
                                                   &written, nullptr));
    if (!converted) {
        throw installer::BadFileName();
    }
    return std::string(converted.get(), static_cast<std::size_t>(written));
}

std::u16string FromUtf8(const std::string& text) {
    if (text.find('\0') != std::string::npos) {
        throw installer::BadFileName();
    }
    glong written = 0;
    const GMemory<gunichar2> converted(
        g_utf8_to_utf16(text.data(), static_cast<glong>(text.size()), nullptr, &written, nullptr));
    if (!converted) {
        throw installer::BadFileName();
    }
    const auto* begin = reinterpret_cast<const char16_t*>(converted.get());
    return std::u16string(begin, begin + written);
}

std::string ToNativePath(const std::u16string& path) {
    // ToUtf8 refuses a zero character, with which the native path would name another file.
    std::string native = ToUtf8(path);
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

std::optional<Inexpressible> WhyInexpressible(const std::string& path) noexcept {
    // GLib counts a zero byte as invalid when given the length.
    if (g_utf8_validate_len(path.data(), path.size(), nullptr) == FALSE) {
        return Inexpressible::NotUtf8;
    }
    if (path.find('\\') != std::string::npos) {
        return Inexpressible::Backslash;
    }
    return std::nullopt;
}

std::u16string FromNativePath(const std::string& path) {
    if (WhyInexpressible(path)) {
        throw installer::BadFileName();
    }
    std::u16string text = FromUtf8(path);
    std::replace(text.begin(), text.end(), u'/', u'\\');
    return text;
}

std::u16string FromNativeFolder(const std::string& folder) {
    // The path utilities read ":" as the end of a drive name: the folder creation on the way to
    // the licence would try folders nobody asked for ("/home/u/app:v2" gives "\home\u\app:\2").
    if (folder.find(':') != std::string::npos) {
        throw installer::BadFileName();
    }
    return FromNativePath(folder);
}

} // namespace linuxplatform
