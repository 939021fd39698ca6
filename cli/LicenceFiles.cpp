#include "LicenceFiles.h"

#include "FaultReason.h"

namespace cli {

Failure InexpressiblePath(const std::string& what) {
    return Failure(what + " cannot be expressed as a licence path: it is not valid UTF-8 or "
                          "holds a \"\\\"");
}

Failure UnusableFolder(const std::string& what) {
    return Failure(what + " cannot be a licence folder: it is not valid UTF-8, or holds a \"\\\" "
                          "or a \":\"");
}

Failure ProgramFolderFailure(const pathtext::RuntimeError& error) {
    return Failure("the program's folder cannot be found: " + ReasonOf(error));
}

std::u16string RequireProgramFolder() {
    std::optional<std::u16string> folder;
    try {
        folder = platform::ProgramFolder();
    } catch (const pathtext::RuntimeError& error) {
        throw ProgramFolderFailure(error);
    }
    if (!folder) {
        throw UnusableFolder("the program's folder");
    }
    return *folder;
}

std::u16string RequireExistingFolder(const std::string& folder) {
    std::optional<std::u16string> full;
    try {
        full = platform::ExistingFolder(folder);
    } catch (const installer::PathNotFound&) {
        throw Failure("licence folder " + folder + " is not a folder");
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("licence folder " + folder + ": " + ReasonOf(error));
    }
    if (!full) {
        throw UnusableFolder("licence folder " + folder);
    }
    return *full;
}

std::u16string RequireFullPath(const std::string& file) {
    std::optional<std::u16string> full;
    try {
        full = platform::FullPath(file);
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("its path is not valid: " + ReasonOf(error));
    }
    if (!full) {
        throw InexpressiblePath("its path");
    }
    return *full;
}

ChosenFile::ChosenFile(const std::string& file) {
    try {
        open_.emplace(file);
    } catch (const pathtext::RuntimeError& error) {
        throw Failure(OpenFailureOf(error));
    }
}

bool ChosenFile::holdsSameBytesAs(const std::u16string& destination) const {
    try {
        return open_->holdsSameBytesAs(destination);
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot read it: " + ReasonOf(error));
    }
}

std::optional<std::string> ChosenFile::sha256() const noexcept {
    try {
        return open_->sha256();
    } catch (...) {
        return std::nullopt;
    }
}

bool ChosenFile::copyTo(const std::u16string& destination) {
    try {
        return open_->copyTo(destination);
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot copy it to " + platform::NativeText(destination) + ": " +
                      ReasonOf(error));
    }
}

} // namespace cli
