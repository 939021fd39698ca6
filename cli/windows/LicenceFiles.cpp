#include "LicenceFiles.h"

#include <windows.h>

#include <cstdint>
#include <memory>

#include "ApplicationFolder.h"
#include "Failure.h"
#include "FaultReason.h"
#include "Files.h"
#include "NativePath.h"
#include "PathParts.h"
#include "SystemError.h"

namespace cli {

namespace {

std::wstring Wide(const std::string& text) {
    return windowsplatform::ToWide(CoreText(text));
}

std::wstring FullPathName(const std::wstring& path) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()),
                                              buffer.data(), nullptr);
        if (length == 0) {
            throw Failure("its path is not valid: " + windowsplatform::SystemText(GetLastError()));
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(length); // the size that is needed, with the terminating zero
    }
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
        throw Failure("licence folder " + folder + ": " +
                      windowsplatform::SystemText(GetLastError()));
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
    } catch (const pathtext::RuntimeError& error) {
        throw Failure(OpenFailureOf(error));
    }
}

LicenceSource::~LicenceSource() = default;

std::uint64_t LicenceSource::size() const noexcept {
    return open_->file.size();
}

bool LicenceSource::holdsSameBytesAs(const std::u16string& destination) const {
    try {
        return open_->file.holdsSameBytesAs(windowsplatform::ToWide(destination));
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot read it: " + ReasonOf(error));
    }
}

void LicenceSource::copyTo(const std::u16string& destination) {
    try {
        windowsplatform::CopyFileReplacing(open_->file, windowsplatform::ToWide(destination));
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot copy it to " + NativeText(destination) + ": " + ReasonOf(error));
    }
}

} // namespace cli
