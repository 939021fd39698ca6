#include "installer/ConsentPolicy.h"

#include "installer/ElevatedLicenceName.h"

namespace installer {

bool MayAskForConsent(const RefusedWrite& write, std::uint64_t largestWithConsent) {
    return write.inHelpersFolder && write.name && !ProblemWithElevatedName(*write.name) &&
           write.size <= largestWithConsent;
}

} // namespace installer
