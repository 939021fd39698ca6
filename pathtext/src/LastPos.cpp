#include "pathtext/Text.h"
#include "pathtext/modLic.h"

namespace modLic {

using namespace pathtext;

std::int16_t LastPos(const Text& sSource, const Text& sFind) {
    const std::int16_t iFindLen = ToInt16(static_cast<long>(sFind.size()));
    if (iFindLen > static_cast<long>(sSource.size())) {
        return 0;
    }
    // The scan starts one place beyond the end, so an empty sFind matches there at once.
    const std::int16_t iStart = ToInt16(static_cast<long>(sSource.size()) + 1);
    if (sFind.empty()) {
        return iStart;
    }
    const std::size_t found = sSource.rfind(sFind);
    // The source is shorter than 32767 characters here, so the position fits.
    return static_cast<std::int16_t>(found == Text::npos ? 0 : found + 1);
}

} // namespace modLic
