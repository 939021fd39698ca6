#include "LicenceFiles.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "ApplicationFolder.h"
#include "Elevation.h"
#include "Failure.h"
#include "Files.h"
#include "LongPath.h"
#include "NativePath.h"
#include "PathParts.h"
#include "SystemError.h"
#include "UniqueHandle.h"
#include "WindowsText.h"
#include "WriteLicence.h"

namespace cli {

namespace {

constexpr DWORD kChunkSize = 64 * 1024;

// The reason a run-time error of the backend gives: the system's text when a Windows call
// failed, its description otherwise.
std::string ReasonOf(const pathtext::RuntimeError& error) {
    if (const auto* systemError = dynamic_cast<const windowsplatform::SystemError*>(&error)) {
        return SystemText(systemError->code());
    }
    return error.what();
}

std::wstring Wide(const std::string& text) {
    return windowsplatform::ToWide(CoreText(text));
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

// Reads wanted bytes, or fewer at the file's end.
bool ReadChunk(HANDLE file, char* buffer, DWORD wanted, DWORD& count) {
    DWORD total = 0;
    while (total < wanted) {
        DWORD read = 0;
        if (ReadFile(file, buffer + total, wanted - total, &read, nullptr) == FALSE) {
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
    // The folder of the file that runs, not of the path it was started by: a junction on that
    // path may point elsewhere by now.
    try {
        return windowsplatform::FromWide(
            windowsplatform::FolderOf(windowsplatform::FinalProgramFileName()));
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
    return windowsplatform::FromWide(full);
}

std::u16string FullPath(const std::string& file) {
    return windowsplatform::FromWide(FullPathName(Wide(file)));
}

struct LicenceSource::Open {
    windowsplatform::SourceFile file;
};

LicenceSource::LicenceSource(const std::string& file) {
    const std::wstring path = Wide(file);
    try {
        open_ = std::make_unique<Open>(Open{windowsplatform::SourceFile(path)});
    } catch (const windowsplatform::SystemError& error) {
        if (error.code() == ERROR_DIRECTORY) {
            throw Failure("it is a folder, not a licence file");
        }
        // Names such as "NUL" or "COM1" name devices.
        if (error.code() == ERROR_INVALID_FUNCTION) {
            throw Failure("it is a device, not a regular file");
        }
        throw Failure("cannot read it: " + SystemText(error.code()));
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot read it: " + ReasonOf(error));
    }
    if (open_->file.size() > kLargestLicence) {
        throw Failure("it is " + std::to_string(open_->file.size()) +
                      " bytes, larger than a licence can be (" + std::to_string(kLargestLicence) +
                      " bytes)");
    }
}

LicenceSource::~LicenceSource() = default;

bool LicenceSource::holdsSameBytesAs(const std::u16string& destination) {
    const windowsplatform::SourceFile& source = open_->file;
    // A destination that cannot be read is not the same: the copy decides.
    const windowsplatform::UniqueHandle target(CreateFileW(
        windowsplatform::ExtendedLengthPath(windowsplatform::ToWide(destination)).c_str(),
        GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    BY_HANDLE_FILE_INFORMATION targetInformation{};
    if (!target.valid() || GetFileType(target.get()) != FILE_TYPE_DISK ||
        GetFileInformationByHandle(target.get(), &targetInformation) == FALSE ||
        (targetInformation.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    if (source.isSameFileAs(target.get())) {
        return true;
    }
    const std::uint64_t targetSize =
        (static_cast<std::uint64_t>(targetInformation.nFileSizeHigh) << 32) |
        targetInformation.nFileSizeLow;
    if (targetSize != source.size()) {
        return false;
    }
    std::vector<char> sourceChunk(kChunkSize);
    std::vector<char> targetChunk(kChunkSize);
    try {
        source.rewind();
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot read it: " + ReasonOf(error));
    }
    // Up to the size it had when it was opened, and no further.
    for (std::uint64_t compared = 0; compared < source.size();) {
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::uint64_t>(kChunkSize, source.size() - compared));
        DWORD sourceCount = 0;
        DWORD targetCount = 0;
        if (!ReadChunk(source.handle(), sourceChunk.data(), wanted, sourceCount)) {
            throw Failure("cannot read it: " + SystemText(GetLastError()));
        }
        if (!ReadChunk(target.get(), targetChunk.data(), wanted, targetCount) ||
            targetCount != sourceCount ||
            !std::equal(sourceChunk.begin(), sourceChunk.begin() + sourceCount,
                        targetChunk.begin())) {
            return false;
        }
        if (sourceCount == 0) {
            // It became shorter than it was: the copy refuses it.
            return false;
        }
        compared += sourceCount;
    }
    return true;
}

void LicenceSource::copyTo(const std::u16string& destination) {
    try {
        windowsplatform::CopyFileReplacing(open_->file, windowsplatform::ToWide(destination));
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot copy it to " + NativeText(destination) + ": " + ReasonOf(error));
    }
}

} // namespace cli
