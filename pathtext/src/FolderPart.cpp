#include "pathtext/Text.h"
#include "pathtext/modLic.h"

namespace modLic {

using namespace pathtext;

Text FolderPart(const Text& sPath) {
    if (sPath.empty()) {
        return Text();
    }
    Text sWork = sPath;

    // The first "." marks a file name, even when it stands in a folder name: cut the path behind
    // the separator nearest in front of it.
    const std::int16_t iDot = ToInt16(SearchFrom(1, sWork, u"."));
    if (iDot == 1) {
        return Text();
    }
    for (std::int16_t i = static_cast<std::int16_t>(iDot - 1); i >= 1; --i) {
        const char16_t c = sWork[static_cast<std::size_t>(i - 1)];
        if (c == u':' || c == u'\\') {
            sWork = TakeFirst(sWork, i);
            break;
        }
    }
    if (sWork.back() == u'\\') {
        return sWork;
    }

    // Rebuild from the "\"-separated pieces, each followed by one "\".
    std::int16_t iTokPos = 1;
    Text sRebuilt;
    for (;;) {
        Text sDelim = u"\\";
        const Text sToken = NextToken(iTokPos, sWork, sDelim, Text());
        if (sToken == sWork) {
            return sWork;
        }
        sRebuilt += sToken;
        sRebuilt += u'\\';
        if (iTokPos <= -1) {
            return sRebuilt;
        }
    }
}

} // namespace modLic
