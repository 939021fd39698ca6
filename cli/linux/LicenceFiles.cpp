#include "LicenceFiles.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ApplicationFolder.h"
#include "Failure.h"
#include "FaultReason.h"
#include "Files.h"
#include "GlibPointers.h"
#include "NativePath.h"
#include "SystemError.h"

namespace cli {

namespace {

std::u16string CorePathOf(const std::string& nativePath, const std::string& what) {
    try {
        return linuxplatform::FromNativePath(nativePath);
    } catch (const pathtext::RuntimeError&) {
        throw Failure(what + " cannot be expressed as a licence path: it is not valid UTF-8 or "
                             "holds a \"\\\"");
    }
}

} // namespace

std::u16string ProgramFolder() {
    std::string folder;
    try {
        folder = linuxplatform::ApplicationFolder();
    } catch (const pathtext::RuntimeError& error) {
        throw Failure(std::string("the program's folder cannot be found: ") + ReasonOf(error));
    }
    return CorePathOf(folder, "the program's folder " + folder);
}

std::u16string ExistingFolder(const std::string& folder) {
    // The licence folder's real path, as the program's own folder is one.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) {
        throw Failure("licence folder " + folder + ": " + linuxplatform::SystemText(errno));
    }
    struct stat status {};
    if (::stat(resolved.get(), &status) != 0) {
        throw Failure("licence folder " + folder + ": " + linuxplatform::SystemText(errno));
    }
    if (!S_ISDIR(status.st_mode)) {
        throw Failure("licence folder " + folder + " is not a folder");
    }
    return CorePathOf(resolved.get(), "licence folder " + folder);
}

std::u16string FullPath(const std::string& file) {
    // The Open dialog gives a full path; "." and ".." are resolved as text, links are kept.
    const linuxplatform::GMemory<gchar> full(g_canonicalize_filename(file.c_str(), nullptr));
    return CorePathOf(full.get(), "its path");
}

struct LicenceSource::Open {
    // Run as root, the program reads what a link points to only when root made the link: an
    // administrator handed a user's link would otherwise install any file root may read.
    explicit Open(const std::string& file)
        : source(file, ::geteuid() == 0 ? linuxplatform::SourceLinks::FollowOnlyRoots
                                        : linuxplatform::SourceLinks::FollowAny) {}
    linuxplatform::SourceFile source;
};

LicenceSource::LicenceSource(const std::string& file) {
    try {
        open_ = std::make_unique<Open>(file);
    } catch (const pathtext::RuntimeError& error) {
        throw Failure(OpenFailureOf(error));
    }
}

LicenceSource::~LicenceSource() = default;

std::uint64_t LicenceSource::size() const noexcept {
    return open_->source.size();
}

bool LicenceSource::holdsSameBytesAs(const std::u16string& destination) const {
    try {
        return open_->source.holdsSameBytesAs(NativeText(destination));
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot read it: " + ReasonOf(error));
    }
}

void LicenceSource::copyTo(const std::u16string& destination) {
    const std::string target = NativeText(destination);
    try {
        open_->source.rewind();
        linuxplatform::CopyFileReplacing(open_->source, target);
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot copy it to " + target + ": " + ReasonOf(error));
    }
}

} // namespace cli
