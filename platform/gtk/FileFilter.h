#pragma once

// The Open dialog's filter text, "description|pattern|description|pattern...", as GTK filters.

#include <string>
#include <vector>

namespace gtkplatform {

struct FilterEntry {
    std::string name;                  // UTF-8, shown in the dialog
    std::vector<std::string> patterns; // UTF-8 glob patterns, already letter-case blind
};

// Splits the filter text into its entries. A pattern part may hold several patterns separated
// by ";". A description without a pattern is dropped.
std::vector<FilterEntry> ParseFilter(const std::u16string& filter);

// GTK matches patterns case-sensitively, Windows does not: "*.Lic" becomes "*.[Ll][Ii][Cc]".
// Bracket expressions already in the pattern are kept as they are.
std::string CaseBlindPattern(const std::string& pattern);

} // namespace gtkplatform
