#pragma once

#include <cstdint>
#include <string>

namespace installer {

// One licence file as the licence folder holds it, as both systems list it.
struct InstalledFile {
    std::u16string name;     // the file's name in the folder, in the core's form
    std::uint64_t size{};    // in bytes
    std::string sha256;      // of its bytes, in 64 lowercase hexadecimal digits
    std::int64_t modified{}; // time of its last change, in seconds since 1970-01-01 UTC
};

} // namespace installer
