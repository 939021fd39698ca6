#pragma once

// The one kind of file that an administrator's consent lets the program write: a licence of one
// of the products, under a name that reads as what it is.

#include <optional>
#include <string>
#include <string_view>

namespace installer {

// Why name may not be written with raised rights, or nothing when it may. A licence name is
// exactly one of kProducts, ".", and an extension whose last part is "LIC" (the Open dialog's
// own file type), so no program or library a product runs can be replaced through it. It holds
// no "/", "\", control, format (bidirectional marks among them) or separator character but the
// plain space, none of forbidden (the characters this system's file names may not hold), and no
// trailing dot or space. name is valid UTF-16.
std::optional<std::string> ProblemWithElevatedName(std::u16string_view name,
                                                   std::u16string_view forbidden);

} // namespace installer
