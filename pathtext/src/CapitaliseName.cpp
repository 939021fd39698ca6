#include "pathtext/Text.h"
#include "pathtext/modLic.h"

namespace modLic {

using namespace pathtext;

namespace {

void UpperCaseAt(Text& text, long position) {
    char16_t& c = text[static_cast<std::size_t>(position - 1)];
    c = UpperChar(c);
}

} // namespace

Text CapitaliseName(const Text& sName) {
    Text sResult = TrimSpaces(LowerCase(sName));
    if (sResult.empty()) {
        return sResult;
    }
    const long length = static_cast<long>(sResult.size());

    if (sResult.front() != u'&') {
        UpperCaseAt(sResult, 1);
    } else if (length > 1) {
        UpperCaseAt(sResult, 2);
    }

    // Case mapping keeps every character in its place, so the text can be changed in place and
    // each pass goes through it once.
    for (const Text separator : {u"-", u".", u" ", u"\\"}) {
        std::int16_t iSepPos = 0;
        for (;;) {
            const long found = SearchFrom(ToInt16(iSepPos + 1L), sResult, separator);
            if (found == 0) {
                break;
            }
            iSepPos = ToInt16(found);
            const std::int16_t iNext = ToInt16(iSepPos + 1L);
            if (iNext <= length && sResult[static_cast<std::size_t>(iNext - 1)] == u'&') {
                iSepPos = iNext;
            }
            if (length > iSepPos) {
                UpperCaseAt(sResult, ToInt16(iSepPos + 1L));
            }
        }
    }
    return sResult;
}

} // namespace modLic
