#pragma once

// The one kind of file that an administrator's consent lets the program write: a licence of one
// of the products, under a name that reads as what it is.

#include <optional>
#include <string>
#include <string_view>

namespace installer {

// Why name may not be written with raised rights, or nothing when it may. A licence name is
// exactly one of kProducts, ".", and an extension whose last part is "LIC" (the Open dialog's
// own file type), so no program or library a product runs can be replaced through it. Between
// the product and ".LIC" stand only ASCII letters and digits, ".", "-" and "_": nothing that any
// script or font could show as a separator, a dot, a colon or a blank, so the name that the
// consent prompt shows reads as the file that is written, and holds nothing that any file system
// here would take as a separator or refuse. Any UTF-16 is judged, unpaired surrogates included.
std::optional<std::string> ProblemWithElevatedName(std::u16string_view name);

} // namespace installer
