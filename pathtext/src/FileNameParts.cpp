/*
 * Splits a file name at its first "." or replaces what follows it, so "TALVO.OLD.LIC" has base
 * "TALVO" and extension "OLD.LIC". Folders are not split off first.
 */
#include "pathtext/Text.h"
#include "pathtext/modLic.h"

namespace modLic {

using namespace pathtext;

namespace {

// Gives 0 without a "."; one beyond position 32767 raises Overflow.
std::int16_t FirstDot(const Text& sFileName) {
    return ToInt16(SearchFrom(1, sFileName, u"."));
}

} // namespace

Text FileBaseName(const Text& sFileName) {
    const std::int16_t iDotPos = FirstDot(sFileName);
    if (iDotPos == 0) {
        return sFileName;
    }
    return TakeFirst(sFileName, iDotPos - 1);
}

Text FileExtension(const Text& sFileName) {
    const std::int16_t iDotPos = FirstDot(sFileName);
    if (iDotPos == 0) {
        return Text();
    }
    // The tail's length is narrowed too: more than 32767 characters behind the "." raise Overflow.
    const std::int16_t iCount = ToInt16(static_cast<long>(sFileName.size()) - iDotPos);
    return UpperCase(TakeLast(sFileName, iCount));
}

Text ChangeExtension(const Text& sFileName, const Text& sExt) {
    if (sFileName.empty()) {
        return Text();
    }
    if (sFileName.back() == u'\\' || sFileName.back() == u':') {
        return sFileName;
    }
    if (sExt.empty()) {
        const std::int16_t iDotPos = FirstDot(sFileName);
        // The "." itself is kept, so "A.TXT" and "A" both become "A.".
        return iDotPos > 0 ? TakeFirst(sFileName, iDotPos) : sFileName + u".";
    }
    // This branch keeps the position at full width: it has no 16-bit limit.
    const Text sNewExt = Contains(sExt, u".") ? sExt : u"." + sExt;
    const long dotPos = SearchFrom(1, sFileName, u".");
    return (dotPos == 0 ? sFileName : TakeFirst(sFileName, dotPos - 1)) + sNewExt;
}

} // namespace modLic
