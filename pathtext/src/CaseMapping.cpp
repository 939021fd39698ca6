/*
 * Maps single UTF-16 units between cases: ASCII by a fixed offset, other units through sorted pair
 * tables. A unit without a pair comes back unchanged, so text keeps its length.
 */
#include <algorithm>
#include <iterator>

#include "pathtext/Text.h"

namespace pathtext {

namespace {

struct CasePair {
    char16_t from;
    char16_t to;
};

#include "CaseMappingTable.inc"

template <std::size_t N> char16_t MapByTable(const CasePair (&table)[N], char16_t c) {
    // The binary search needs the table in ascending order of from; an unsorted entry could be
    // missed.
    const auto found =
        std::lower_bound(std::begin(table), std::end(table), c,
                         [](const CasePair& pair, char16_t x) { return pair.from < x; });
    return found != std::end(table) && found->from == c ? found->to : c;
}

} // namespace

char16_t UpperChar(char16_t c) {
    if (c < 0x80) {
        return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
    }
    return MapByTable(kUpperPairs, c);
}

char16_t LowerChar(char16_t c) {
    if (c < 0x80) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
    }
    return MapByTable(kLowerPairs, c);
}

} // namespace pathtext
