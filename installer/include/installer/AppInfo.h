#pragma once

// What the program knows of itself: its version and title, settings of the build.

#include <cstdint>
#include <string>

namespace installer {

struct AppVersion {
    std::int16_t major = 0;
    std::int16_t minor = 0;
    std::int16_t revision = 0;
};

struct AppInfo {
    AppVersion version;
    std::u16string title; // captions a message box that has no caption of its own
};

// The version and title that this build was configured with.
AppInfo BuildAppInfo();

} // namespace installer
