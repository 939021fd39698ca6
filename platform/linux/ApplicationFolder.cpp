#include "ApplicationFolder.h"

#include <cerrno>
#include <string>
#include <vector>

#include <unistd.h>

#include "PathParts.h"
#include "SystemError.h"
#include "installer/FileFaults.h"

namespace linuxplatform {

namespace {

// The kernel's link to the program file is already free of symlinks.
std::string ProgramPath() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            RaiseLastError(MissingName::Path);
        }
        // readlink truncates silently: grow until the result fits with room to spare.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

std::string FolderOfProgram(const std::string& programPath) {
    if (!programPath.starts_with('/')) {
        throw installer::PathNotFound();
    }
    return FolderOf(programPath);
}

std::string ApplicationFolder() {
    return FolderOfProgram(ProgramPath());
}

} // namespace linuxplatform
