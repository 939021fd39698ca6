#include <windows.h>

#include <memory>

#include "ApplicationFolder.h"
#include "Checksum.h"
#include "CommandLineSystem.h"
#include "Files.h"
#include "LongPath.h"
#include "NativePath.h"
#include "PathParts.h"
#include "SystemError.h"

namespace windowsplatform {

namespace {

std::optional<std::wstring> Wide(const std::string& text) {
    const std::optional<std::u16string> core = CoreText(text);
    if (!core) {
        return std::nullopt;
    }
    return ToWide(*core);
}

} // namespace

std::optional<std::u16string> ProgramFolder() {
    // The window program's folder: that of the path it was started by. The helper, which runs
    // with raised rights for another user, takes the folder of its file's final path instead.
    return FromWide(ApplicationFolder());
}

std::optional<std::u16string> ExistingFolder(const std::string& folder) {
    const std::optional<std::wstring> named = Wide(folder);
    if (!named) {
        return std::nullopt;
    }
    const std::wstring full = FullPathName(*named);
    const DWORD attributes = GetFileAttributesW(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        RaiseLastError(MissingName::File);
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        throw installer::PathNotFound(); // as a licence's path through it would fail
    }
    return FromWide(full);
}

std::optional<std::u16string> FullPath(const std::string& file) {
    const std::optional<std::wstring> named = Wide(file);
    if (!named) {
        return std::nullopt;
    }
    return FromWide(FullPathName(*named));
}

struct LicenceSource::Open {
    SourceFile file;
};

namespace {

std::wstring SourcePath(const std::string& file) {
    const std::optional<std::wstring> path = Wide(file);
    if (!path) {
        throw installer::BadFileName(); // no file has a name that is not text
    }
    return *path;
}

} // namespace

LicenceSource::LicenceSource(const std::string& file)
    : open_(std::make_unique<Open>(Open{SourceFile(SourcePath(file))})) {}

LicenceSource::~LicenceSource() = default;

std::uint64_t LicenceSource::size() const noexcept {
    return open_->file.size();
}

bool LicenceSource::holdsSameBytesAs(const std::u16string& destination) const {
    return open_->file.holdsSameBytesAs(ToWide(destination));
}

std::string LicenceSource::sha256() const {
    return Sha256Of(open_->file.bytesFromStart());
}

bool LicenceSource::copyTo(const std::u16string& destination) {
    return CopyFileReplacing(open_->file, ToWide(destination));
}

} // namespace windowsplatform
