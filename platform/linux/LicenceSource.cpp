#include "LicenceSource.h"

#include <cstdint>
#include <memory>
#include <string>

#include <unistd.h>

#include "Checksum.h"
#include "CommandLineText.h"
#include "Files.h"

namespace linuxplatform {

struct LicenceSource::Open {
    // Run as root, the program reads what a link points to only when root made the link: an
    // administrator handed a user's link would otherwise install any file root may read.
    explicit Open(const std::string& file)
        : source(file, ::geteuid() == 0 ? SourceLinks::FollowOnlyRoots : SourceLinks::FollowAny) {}
    SourceFile source;
};

LicenceSource::LicenceSource(const std::string& file) : open_(std::make_unique<Open>(file)) {}

LicenceSource::~LicenceSource() = default;

std::uint64_t LicenceSource::size() const noexcept {
    return open_->source.size();
}

bool LicenceSource::holdsSameBytesAs(const std::u16string& destination) const {
    return open_->source.holdsSameBytesAs(NativeText(destination));
}

std::string LicenceSource::sha256() const {
    return Sha256Of(open_->source.bytesFromStart());
}

bool LicenceSource::copyTo(const std::u16string& destination) {
    return CopyFileReplacing(open_->source, NativeText(destination));
}

} // namespace linuxplatform
