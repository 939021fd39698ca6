#include "pathtext/Text.h"
#include "pathtext/modLic.h"

namespace modLic {

using namespace pathtext;

namespace {

const Text kQuote = u"\"";

// The first double quote at or after scan, as the quote skipping needs it. Only a quote at or
// before the delimiter at found can change which delimiter ends the token, so the search stops
// there; past it, the only thing the full search could still do is overflow on a quote at
// position 32767, which is checked for separately.
long FirstQuoteFrom(long scan, long found, const Text& text) {
    const long quote = SearchBetween(scan, found, text, kQuote);
    if (quote != 0) {
        return quote;
    }
    if (text.size() == 32767 && text.back() == u'"') {
        return SearchFrom(scan, text, kQuote);
    }
    return 0;
}

} // namespace

Text NextToken(std::int16_t& iPos, const Text& sText, Text& sDelim, const Text& sEncl) {
    Text sResult;
    if (sDelim.empty()) {
        sDelim = Text(1, u'\0');
    }
    if (iPos < 0) {
        return sResult;
    }
    if (iPos == 0) {
        iPos = 1;
    }
    if (iPos > static_cast<long>(sText.size())) {
        iPos = -1;
        return sResult;
    }

    std::int16_t iFound = ToInt16(SearchFrom(iPos, sText, sDelim));
    bool runsToEnd = iFound == 0;
    bool endedByDelimiter = false;
    if (!runsToEnd) {
        // Quote skipping: a delimiter inside the first quoted stretch does not end the token.
        std::int16_t iScan = iPos;
        const std::int16_t iLen = ToInt16(static_cast<long>(sText.size()));
        while (!runsToEnd && !endedByDelimiter) {
            const std::int16_t iOpen = ToInt16(FirstQuoteFrom(iScan, iFound, sText));
            if (ToInt16(iOpen + 1L) >= iLen || iOpen == 0) {
                endedByDelimiter = true;
                break;
            }
            const std::int16_t iClose = ToInt16(SearchFrom(iOpen + 1L, sText, kQuote));
            if (iClose == 0 || iFound < iOpen || iFound > iClose) {
                endedByDelimiter = true;
                break;
            }
            if (iClose >= iLen) {
                runsToEnd = true;
                break;
            }
            iScan = ToInt16(iClose + 1L);
            iFound = ToInt16(SearchFrom(iClose + 1L, sText, sDelim));
            runsToEnd = iFound == 0;
        }
    }

    Text sToken;
    if (endedByDelimiter) {
        sToken = TakeMiddle(sText, iPos, iFound - iPos);
        if (sToken == kQuote) {
            // A lone quote in front of the delimiter takes that delimiter into the token.
            iFound = ToInt16(SearchFrom(ToInt16(iPos + 2L), sText, sDelim));
            if (iFound == 0) {
                runsToEnd = true;
            } else {
                sToken = TakeMiddle(sText, iPos, iFound - iPos);
            }
        }
        if (!runsToEnd) {
            sResult = sToken;
            iPos = ToInt16(iFound + static_cast<long>(sDelim.size()));
        }
    }
    if (runsToEnd) {
        sToken = TrimTrailingSpaces(TakeFrom(sText, iPos));
        sResult = sToken;
        iPos = -1;
    }

    if (sEncl.size() == 1 && sToken.size() >= 2 && sToken.front() == sEncl.front() &&
        sToken.back() == sEncl.front()) {
        sResult = sToken.substr(1, sToken.size() - 2);
    }
    return sResult;
}

} // namespace modLic
