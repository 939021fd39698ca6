#pragma once

#include <optional>
#include <string>

#include "installer/Platform.h"

namespace windowsplatform {

// Shows the Open dialog modally for one existing file. Returns the chosen path, or nothing when
// the user cancelled. Raises a run-time error when the dialog fails.
std::optional<std::u16string> ShowOpenDialog(const installer::OpenDialogSettings& settings);

// A filter in the "description|pattern|..." form as the dialog wants it: each "|" becomes a
// NUL and the list ends in two NULs.
std::wstring DialogFilter(const std::wstring& barSeparated);

} // namespace windowsplatform
