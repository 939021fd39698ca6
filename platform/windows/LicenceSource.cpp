#include "LicenceSource.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Checksum.h"
#include "CommandLineText.h"
#include "Files.h"
#include "NativePath.h"
#include "installer/FileFaults.h"

namespace windowsplatform {

struct LicenceSource::Open {
    SourceFile file;
};

namespace {

std::wstring SourcePath(const std::string& file) {
    const std::optional<std::u16string> path = CoreText(file);
    if (!path) {
        throw installer::BadFileName(); // no file has a name that is not text
    }
    return ToWide(*path);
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
