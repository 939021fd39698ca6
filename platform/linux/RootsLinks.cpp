#include "RootsLinks.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "SystemError.h"
#include "installer/FileFaults.h"

namespace linuxplatform {

namespace {

// The most symbolic links one lookup follows, as the kernel's limit.
constexpr int kMostLinksFollowed = 40;

// The parts of a path in order. Empty parts ("//") are dropped; a final "/" becomes a final
// ".", so that what it follows must be a folder, as the kernel has it.
std::vector<std::string> PartsOf(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        if (slash > from) {
            parts.push_back(path.substr(from, slash - from));
        }
        from = slash + 1;
    }
    if (!parts.empty() && path.back() == '/') {
        parts.emplace_back(".");
    }
    return parts;
}

// The path of name in a folder reached by the path walked.
std::string Joined(const std::string& walked, const std::string& name) {
    if (walked.empty()) {
        return name;
    }
    return walked.back() == '/' ? walked + name : walked + "/" + name;
}

FileDescriptor OpenIn(int folder, const char* name, int flags) {
    FileDescriptor opened(::openat(folder, name, flags | O_PATH | O_CLOEXEC));
    if (!opened.valid()) {
        RaiseLastError(MissingName::File);
    }
    return opened;
}

// The text a symbolic link holds, read from the link that was opened, not by its name again.
// The size is not trusted: /proc's links report none.
std::string TargetOfLink(const FileDescriptor& link, const struct stat& status) {
    std::string target(
        std::max<std::size_t>(static_cast<std::size_t>(status.st_size), PATH_MAX) + 1, '\0');
    const ssize_t length = ::readlinkat(link.get(), "", target.data(), target.size());
    if (length < 0) {
        RaiseLastError(MissingName::File);
    }
    if (static_cast<std::size_t>(length) >= target.size()) {
        // What the kernel says of a link's text longer than a path can be, in its own words.
        RaiseSystemError(ENAMETOOLONG, MissingName::File);
    }
    target.resize(static_cast<std::size_t>(length));
    if (target.empty()) {
        throw installer::FileNotFound(); // as the kernel follows an empty link
    }
    return target;
}

} // namespace

FileDescriptor LocateFollowingOnlyRootsLinks(const std::string& path) {
    if (path.empty()) {
        throw installer::FileNotFound(); // as the kernel opens an empty path
    }
    const bool absolute = path.front() == '/';
    // What the parts walked so far reached, and the path they spell, which names a refused link.
    FileDescriptor reached = OpenIn(AT_FDCWD, absolute ? "/" : ".", O_DIRECTORY);
    std::string walked = absolute ? "/" : "";
    const std::vector<std::string> parts = PartsOf(path);
    std::deque<std::string> remaining(parts.begin(), parts.end());
    int followed = 0;
    while (!remaining.empty()) {
        const std::string name = std::move(remaining.front());
        remaining.pop_front();
        // A part that is no folder where more follows fails here, as ENOTDIR.
        FileDescriptor next = OpenIn(reached.get(), name.c_str(), O_NOFOLLOW);
        struct stat status {};
        if (::fstat(next.get(), &status) != 0) {
            RaiseLastError(MissingName::File);
        }
        if (!S_ISLNK(status.st_mode)) {
            // ".." is the parent of the folder reached, as after a link the kernel's is too.
            reached = std::move(next);
            walked = Joined(walked, name);
            continue;
        }
        if (status.st_uid != 0) {
            throw installer::ForeignLink(Joined(walked, name), status.st_uid);
        }
        if (followed == kMostLinksFollowed) {
            // The kernel's own limit, and its own words for it.
            RaiseSystemError(ELOOP, MissingName::File);
        }
        ++followed;
        const std::string target = TargetOfLink(next, status);
        // A relative text goes on from the folder the link lies in: reached stays.
        if (target.front() == '/') {
            reached = OpenIn(AT_FDCWD, "/", O_DIRECTORY);
            walked.assign(1, '/');
        }
        const std::vector<std::string> targetParts = PartsOf(target);
        remaining.insert(remaining.begin(), targetParts.begin(), targetParts.end());
    }
    return reached;
}

} // namespace linuxplatform
