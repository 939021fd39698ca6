#pragma once

#include <optional>
#include <string>

#include "installer/Platform.h"

namespace gtkplatform {

// Shows the Open dialog modally and returns the chosen file in Windows form. Any answer but
// Open is a cancel. A chosen name that does not exist, or that the Windows form cannot express
// (a "\" in a name, bytes that are not UTF-8), is refused here: the user is told why and the
// dialog opens again.
// Returns nothing when the user cancelled.
std::optional<std::u16string> ShowOpenDialog(const installer::OpenDialogSettings& settings);

// "c:" alone names the current folder of drive C; Linux has one current folder.
bool IsDriveOnly(const std::u16string& folder) noexcept;

} // namespace gtkplatform
