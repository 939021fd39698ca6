#include <cerrno>
#include <cstdlib>
#include <memory>

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ApplicationFolder.h"
#include "Checksum.h"
#include "CommandLineSystem.h"
#include "Files.h"
#include "GlibPointers.h"
#include "NativePath.h"
#include "SystemError.h"

namespace linuxplatform {

namespace {

std::optional<std::u16string> CorePathOf(const std::string& nativePath) {
    if (WhyInexpressible(nativePath)) {
        return std::nullopt;
    }
    return FromNativePath(nativePath);
}

// A licence folder by the window program's rule (FromNativeFolder): a ":" in it is refused too,
// as the path rules read it as the end of a drive name.
std::optional<std::u16string> FolderCorePathOf(const std::string& folder) {
    if (folder.find(':') != std::string::npos) {
        return std::nullopt;
    }
    return CorePathOf(folder);
}

} // namespace

std::optional<std::u16string> ProgramFolder() {
    return FolderCorePathOf(ApplicationFolder());
}

std::optional<std::u16string> ExistingFolder(const std::string& folder) {
    // The licence folder's real path, as the program's own folder is one.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) {
        RaiseLastError(MissingName::File);
    }
    struct stat status {};
    if (::stat(resolved.get(), &status) != 0) {
        RaiseLastError(MissingName::File);
    }
    if (!S_ISDIR(status.st_mode)) {
        throw installer::PathNotFound(); // as a licence's path through it would fail
    }
    return FolderCorePathOf(resolved.get());
}

std::optional<std::u16string> FullPath(const std::string& file) {
    const GMemory<gchar> full(g_canonicalize_filename(file.c_str(), nullptr));
    return CorePathOf(full.get());
}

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
