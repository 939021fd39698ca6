/*
 * Turns the filter text into named lists of UTF-8 glob patterns. ParseFilter cuts it at "|" into
 * description and pattern parts, cuts each pattern part at ";", and passes the non-empty pieces
 * through CaseBlindPattern, which spells out both cases of letters outside brackets.
 */
#include "FileFilter.h"

#include <glib.h>

#include "NativePath.h"

namespace gtkplatform {

namespace {

std::vector<std::u16string> Split(const std::u16string& text, char16_t separator) {
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // For the last part end is npos, so the count is huge and substr stops at the end of the
        // text.
        parts.push_back(text.substr(start, end - start));
        if (end == std::u16string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

std::string CharacterText(gunichar character) {
    char encoded[6];
    const gint length = g_unichar_to_utf8(character, encoded);
    // g_unichar_to_utf8 writes no terminating zero, so length has to bound the string.
    return std::string(encoded, static_cast<std::size_t>(length));
}

} // namespace

std::vector<FilterEntry> ParseFilter(const std::u16string& filter) {
    std::vector<FilterEntry> entries;
    if (filter.empty()) {
        return entries;
    }
    const std::vector<std::u16string> parts = Split(filter, u'|');
    // "A|*.x|B" has three parts: index 0 gives an entry, index 2 fails the test, and B is dropped.
    for (std::size_t index = 0; index + 1 < parts.size(); index += 2) {
        FilterEntry entry;
        entry.name = linuxplatform::ToUtf8(parts[index]);
        for (const std::u16string& pattern : Split(parts[index + 1], u';')) {
            if (!pattern.empty()) {
                entry.patterns.push_back(CaseBlindPattern(linuxplatform::ToUtf8(pattern)));
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string CaseBlindPattern(const std::string& pattern) {
    std::string result;
    bool inBrackets = false;
    for (const char* cursor = pattern.c_str(); *cursor != '\0'; cursor = g_utf8_next_char(cursor)) {
        const gunichar character = g_utf8_get_char(cursor);
        if (inBrackets || character == '[') {
            // Stays true until "]" has been copied, so "[ch]X" becomes "[ch][Xx]".
            inBrackets = character != ']';
            result += CharacterText(character);
            continue;
        }
        const gunichar upper = g_unichar_toupper(character);
        const gunichar lower = g_unichar_tolower(character);
        if (upper == lower) {
            result += CharacterText(character);
        } else {
            result += '[';
            result += CharacterText(upper);
            result += CharacterText(lower);
            result += ']';
        }
    }
    return result;
}

} // namespace gtkplatform
