#include "pathtext/Text.h"
#include "pathtext/modLic.h"

namespace modLic {

using namespace pathtext;

Text SplitFileSpec(const Text& sFileSpec, Text& sDrive, Text& sFolder) {
    Text sRest = TrimSpaces(sFileSpec);

    const std::int16_t iColonPos = ToInt16(SearchFrom(1, sRest, u":"));
    if (iColonPos == 0) {
        sDrive.clear();
    } else {
        sDrive = TakeFirst(sRest, iColonPos);
        // Taken at full width: a ":" at position 32767 raises nothing.
        sRest = TakeFrom(sRest, iColonPos + 1L);
    }

    Text sFolderText;
    Text sFile;
    if (!sRest.empty()) {
        const std::int16_t iLastDot = LastPos(sRest, u".");
        const std::int16_t iLastSlash = LastPos(sRest, u"\\");
        const long length = static_cast<long>(sRest.size());
        if (iLastSlash == 0 && iLastDot != 0) {
            sFile = sRest; // a bare name with a "." is a file name
        } else if (iLastSlash == 0 || iLastSlash == length || iLastDot == 0) {
            // A bare name without ".", a path ending in "" or one without any "." is all folder.
            sFolderText = sRest;
        } else {
            sFolderText = TakeFirst(sRest, iLastSlash);
            sFile = TakeLast(sRest, length - iLastSlash);
        }
    }

    sFolder = FolderPart(sFolderText);
    return sFile;
}

} // namespace modLic
