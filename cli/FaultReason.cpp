#include "FaultReason.h"

#include <string>

namespace cli {

const char* KindWords(installer::FileKind kind) noexcept {
    switch (kind) {
    case installer::FileKind::Folder:
        return "a folder";
    case installer::FileKind::Device:
        return "a device";
    case installer::FileKind::Fifo:
        return "a FIFO";
    case installer::FileKind::Socket:
        return "a socket";
    case installer::FileKind::Other:
        break;
    }
    return "something else";
}

std::string ReasonOf(const pathtext::RuntimeError& error) {
    if (dynamic_cast<const installer::IsDevice*>(&error) != nullptr) {
        return "it is a device, not a regular file";
    }
    if (const auto* notRegular = dynamic_cast<const installer::NotRegularFile*>(&error)) {
        if (notRegular->kind() == installer::FileKind::Folder) {
            return "it is a folder, not a licence file";
        }
        return std::string("it is ") + KindWords(notRegular->kind()) + ", not a regular file";
    }
    if (const auto* foreignLink = dynamic_cast<const installer::ForeignLink*>(&error)) {
        return "it is a symbolic link owned by user " + std::to_string(foreignLink->owner()) +
               ", which this program does not follow when it runs as root: only root's own links "
               "are followed";
    }
    if (dynamic_cast<const installer::SourceChanged*>(&error) != nullptr) {
        return "it changed while it was copied";
    }
    if (const auto* wrongLength = dynamic_cast<const installer::WrongInputLength*>(&error)) {
        return "standard input did not hold exactly " + std::to_string(wrongLength->announced()) +
               " bytes";
    }
    if (const auto* systemFailure = dynamic_cast<const installer::SystemFailure*>(&error)) {
        return systemFailure->systemText(); // WriteRefused too
    }
    return error.what();
}

std::string OpenFailureOf(const pathtext::RuntimeError& error) {
    if (dynamic_cast<const installer::IsDevice*>(&error) != nullptr ||
        dynamic_cast<const installer::NotRegularFile*>(&error) != nullptr ||
        dynamic_cast<const installer::ForeignLink*>(&error) != nullptr) {
        return ReasonOf(error);
    }
    return "cannot read it: " + ReasonOf(error);
}

} // namespace cli
