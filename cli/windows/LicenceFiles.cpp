#include "LicenceFiles.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ApplicationFolder.h"
#include "Failure.h"
#include "Files.h"
#include "NativePath.h"
#include "SystemError.h"
#include "UniqueHandle.h"
#include "WindowsText.h"

namespace cli {

namespace {

constexpr DWORD kChunkSize = 64 * 1024;

// The reason a run-time error of the backend gives: the system's text when a Windows call
// failed, its description otherwise.
std::string ReasonOf(const pathtext::RuntimeError& error) {
    if (const auto* systemError = dynamic_cast<const win32::Win32Error*>(&error)) {
        return SystemText(systemError->code());
    }
    return error.what();
}

std::wstring Wide(const std::string& text) {
    return win32::ToWide(CoreText(text));
}

std::wstring FullPathName(const std::wstring& path) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()),
                                              buffer.data(), nullptr);
        if (length == 0) {
            throw Failure("its path is not valid: " + SystemText(GetLastError()));
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(length); // the size that is needed, with the terminating zero
    }
}

// Opens for reading while others may read, write or delete, as the window program's copy will.
win32::UniqueHandle OpenForReading(const std::wstring& path) {
    return win32::UniqueHandle(CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

bool ReadChunk(HANDLE file, char* buffer, DWORD& count) {
    DWORD total = 0;
    while (total < kChunkSize) {
        DWORD read = 0;
        if (!ReadFile(file, buffer + total, kChunkSize - total, &read, nullptr)) {
            return false;
        }
        if (read == 0) {
            break;
        }
        total += read;
    }
    count = total;
    return true;
}

} // namespace

std::u16string ProgramFolder() {
    try {
        return win32::FromWide(win32::FolderOfFile(win32::ModuleFileName()));
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("the program's folder cannot be found: " + ReasonOf(error));
    }
}

std::u16string ExistingFolder(const std::string& folder) {
    std::wstring full;
    try {
        full = FullPathName(Wide(folder));
    } catch (const Failure& failure) {
        throw Failure("licence folder " + folder + ": " + failure.what());
    }
    const DWORD attributes = GetFileAttributesW(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        throw Failure("licence folder " + folder + ": " + SystemText(GetLastError()));
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        throw Failure("licence folder " + folder + " is not a folder");
    }
    return win32::FromWide(full);
}

std::u16string FullPath(const std::string& file) {
    return win32::FromWide(FullPathName(Wide(file)));
}

std::string NativeText(const std::u16string& path) {
    return Utf8(path);
}

void RequireReadableFile(const std::string& file) {
    const std::wstring path = Wide(file);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        throw Failure("cannot read it: " + SystemText(GetLastError()));
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw Failure("it is a folder, not a licence file");
    }
    const win32::UniqueHandle input = OpenForReading(path);
    if (!input.valid()) {
        throw Failure("cannot read it: " + SystemText(GetLastError()));
    }
    // Names such as "NUL" or "COM1" open devices.
    if (GetFileType(input.get()) != FILE_TYPE_DISK) {
        throw Failure("it is a device, not a regular file");
    }
}

bool HoldsSameBytes(const std::string& file, const std::u16string& destination) {
    const win32::UniqueHandle source = OpenForReading(Wide(file));
    BY_HANDLE_FILE_INFORMATION sourceInformation{};
    if (!source.valid() || !GetFileInformationByHandle(source.get(), &sourceInformation)) {
        throw Failure("cannot read it: " + SystemText(GetLastError()));
    }
    // A destination that cannot be read is not the same: the copy decides.
    const win32::UniqueHandle target = OpenForReading(win32::ToWide(destination));
    BY_HANDLE_FILE_INFORMATION targetInformation{};
    if (!target.valid() || !GetFileInformationByHandle(target.get(), &targetInformation) ||
        (targetInformation.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    if (sourceInformation.dwVolumeSerialNumber == targetInformation.dwVolumeSerialNumber &&
        sourceInformation.nFileIndexHigh == targetInformation.nFileIndexHigh &&
        sourceInformation.nFileIndexLow == targetInformation.nFileIndexLow) {
        return true;
    }
    if (sourceInformation.nFileSizeHigh != targetInformation.nFileSizeHigh ||
        sourceInformation.nFileSizeLow != targetInformation.nFileSizeLow) {
        return false;
    }
    std::vector<char> sourceChunk(kChunkSize);
    std::vector<char> targetChunk(kChunkSize);
    for (;;) {
        DWORD sourceCount = 0;
        DWORD targetCount = 0;
        if (!ReadChunk(source.get(), sourceChunk.data(), sourceCount)) {
            throw Failure("cannot read it: " + SystemText(GetLastError()));
        }
        if (!ReadChunk(target.get(), targetChunk.data(), targetCount) ||
            targetCount != sourceCount ||
            !std::equal(sourceChunk.begin(), sourceChunk.begin() + sourceCount,
                        targetChunk.begin())) {
            return false;
        }
        if (sourceCount == 0) {
            return true;
        }
    }
}

void CopyLicence(const std::string& file, const std::u16string& destination) {
    try {
        win32::CopyFileReplacing(Wide(file), win32::ToWide(destination));
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot copy it to " + NativeText(destination) + ": " + ReasonOf(error));
    }
}

std::u16string_view ForbiddenNameCharacters() {
    // ":" would name an alternate data stream of another file.
    return u":*?\"<>|";
}

} // namespace cli
