#pragma once

#include <optional>
#include <string>

namespace windowsplatform {

// Shows the Open dialog for one existing file. Returns the chosen path, or nothing when the
// user cancelled. Raises a run-time error when the dialog fails.
std::optional<std::wstring> ShowOpenDialog(const std::wstring& title,
                                           const std::wstring& initialFolder,
                                           const std::wstring& filter);

// A filter in the "description|pattern|..." form as the dialog wants it: each "|" becomes a
// NUL and the list ends in two NULs.
std::wstring DialogFilter(const std::wstring& barSeparated);

} // namespace windowsplatform
