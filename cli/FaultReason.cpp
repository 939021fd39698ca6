#include "FaultReason.h"

#include <string>

namespace cli {

std::string ReasonOf(const pathtext::RuntimeError& error) {
    if (const auto* fault = dynamic_cast<const installer::FileFault*>(&error)) {
        return fault->message();
    }
    if (const auto* systemFailure = dynamic_cast<const installer::SystemFailure*>(&error)) {
        return systemFailure->systemText();
    }
    return error.what();
}

std::string OpenFailureOf(const pathtext::RuntimeError& error) {
    if (const auto* fault = dynamic_cast<const installer::FileFault*>(&error)) {
        switch (fault->fault()) {
        case installer::Fault::IsDevice:
        case installer::Fault::IsFolder:
        case installer::Fault::NotRegularFile:
        case installer::Fault::ForeignLink:
        case installer::Fault::TooLarge:
            return fault->message(); // what it is: it was never read
        default:
            break;
        }
    }
    return "cannot read it: " + ReasonOf(error);
}

} // namespace cli
