#pragma once

// What the Windows elevation tests share: the arguments a started program reads back from its
// command line, and a licence of every byte value for the helper's command line.

#include <windows.h>

#include <shellapi.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Elevation.h"

namespace windows_tests {

// The arguments that a program started with this command line reads.
inline std::vector<std::wstring> ParseArguments(const std::wstring& parameters) {
    const std::wstring commandLine = L"helper.exe " + parameters;
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(commandLine.c_str(), &count);
    std::vector<std::wstring> result;
    for (int index = 1; index < count; ++index) {
        result.emplace_back(arguments[index]);
    }
    LocalFree(arguments);
    return result;
}

// Every byte value, as large as a licence handed to the helper may be.
inline std::string LicenceBytes(std::size_t size = windowsplatform::kLargestLicenceWithConsent) {
    std::string bytes(size, '\0');
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        bytes[index] = static_cast<char>((index * 7 + index / 251) % 256);
    }
    return bytes;
}

} // namespace windows_tests
