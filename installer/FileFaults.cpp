#include "installer/FileFaults.h"

#include <utility>

#include "installer/Errors.h"

namespace installer {

namespace {

pathtext::RuntimeError Described(int number) {
    return {number, ErrorDescription(number)};
}

} // namespace

SystemFailure::SystemFailure(int number, std::string systemText)
    : pathtext::RuntimeError(Described(number)), systemText_(std::move(systemText)) {}

WriteRefused::WriteRefused(std::string systemText)
    : SystemFailure(kPermissionDenied, std::move(systemText)) {}

NotRegularFile::NotRegularFile(FileKind kind, int number)
    : pathtext::RuntimeError(Described(number)), kind_(kind) {}

ForeignLink::ForeignLink(std::uint32_t owner)
    : pathtext::RuntimeError(Described(kPermissionDenied)), owner_(owner) {}

IsDevice::IsDevice() : pathtext::RuntimeError(Described(kPathFileAccessError)) {}

SourceChanged::SourceChanged() : pathtext::RuntimeError(Described(kPathFileAccessError)) {}

WrongInputLength::WrongInputLength(std::uint64_t announced)
    : pathtext::RuntimeError(Described(kPathFileAccessError)), announced_(announced) {}

} // namespace installer
