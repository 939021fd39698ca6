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

// How the token at iPos ends, once the quoted stretches are accounted for.
enum class TokenEnd { Delimiter, EndOfText };

// The quote skipping: a delimiter inside the first quoted stretch that opens at or after the
// scan position does not end the token; the search goes on behind the closing quote. Moves
// iFound to the delimiter that ends the token.
TokenEnd SkipQuotedStretches(std::int16_t iPos, const Text& sText, const Text& sDelim,
                             std::int16_t& iFound) {
    std::int16_t iScan = iPos;
    const std::int16_t iLen = ToInt16(static_cast<long>(sText.size()));
    for (;;) {
        const std::int16_t iOpen = ToInt16(FirstQuoteFrom(iScan, iFound, sText));
        if (ToInt16(iOpen + 1L) >= iLen || iOpen == 0) {
            return TokenEnd::Delimiter;
        }
        const std::int16_t iClose = ToInt16(SearchFrom(iOpen + 1L, sText, kQuote));
        if (iClose == 0 || iFound < iOpen || iFound > iClose) {
            return TokenEnd::Delimiter;
        }
        if (iClose >= iLen) {
            return TokenEnd::EndOfText; // the closing quote is the last character
        }
        iScan = ToInt16(iClose + 1L);
        iFound = ToInt16(SearchFrom(iClose + 1L, sText, sDelim));
        if (iFound == 0) {
            return TokenEnd::EndOfText;
        }
    }
}

} // namespace

Text NextToken(std::int16_t& iPos, const Text& sText, Text& sDelim, const Text& sEncl) {
    if (sDelim.empty()) {
        sDelim = Text(1, u'\0');
    }
    if (iPos < 0) {
        return Text();
    }
    if (iPos == 0) {
        iPos = 1;
    }
    if (iPos > static_cast<long>(sText.size())) {
        iPos = -1;
        return Text();
    }

    std::int16_t iFound = ToInt16(SearchFrom(iPos, sText, sDelim));
    TokenEnd end = TokenEnd::EndOfText;
    if (iFound != 0) {
        end = SkipQuotedStretches(iPos, sText, sDelim, iFound);
    }

    Text sToken;
    if (end == TokenEnd::Delimiter) {
        sToken = TakeMiddle(sText, iPos, iFound - iPos);
        if (sToken == kQuote) {
            // A lone quote in front of the delimiter takes that delimiter into the token.
            iFound = ToInt16(SearchFrom(ToInt16(iPos + 2L), sText, sDelim));
            if (iFound == 0) {
                end = TokenEnd::EndOfText;
            } else {
                sToken = TakeMiddle(sText, iPos, iFound - iPos);
            }
        }
    }
    if (end == TokenEnd::Delimiter) {
        iPos = ToInt16(iFound + static_cast<long>(sDelim.size()));
    } else {
        sToken = TrimTrailingSpaces(TakeFrom(sText, iPos));
        iPos = -1;
    }

    // The enclosure is stripped from both ends of the token; an enclosure text of more than one
    // character never matches.
    if (sEncl.size() == 1 && sToken.size() >= 2 && sToken.front() == sEncl.front() &&
        sToken.back() == sEncl.front()) {
        return sToken.substr(1, sToken.size() - 2);
    }
    return sToken;
}

} // namespace modLic
