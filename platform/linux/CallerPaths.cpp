#include "CallerPaths.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <glib.h>
#include <sys/stat.h>

#include "ApplicationFolder.h"
#include "GlibPointers.h"
#include "NativePath.h"
#include "SystemError.h"
#include "installer/FileFaults.h"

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

} // namespace linuxplatform
