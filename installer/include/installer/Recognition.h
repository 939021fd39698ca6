#pragma once

// Recognition: which product a chosen licence file is for, and the name it is installed under.
// Shared by the window program and the command-line program, so both follow the same rules.

#include <array>
#include <optional>
#include <string>

namespace installer {

// In the order they are tested: the first one found in the base name wins.
inline constexpr std::array<const char16_t*, 3> kProducts = {u"TALVO", u"VELDORAN", u"SOLAN2VIRK"};

struct RecognisedLicence {
    std::u16string product;         // one of kProducts
    std::u16string destinationName; // the installed file's name, without a folder: "TALVO.LIC"
};

// Recognises the product from the bare file name of sSourcePath (never its folders). Returns
// nothing when the name holds no product. Raises the run-time errors of the path utilities
// (overflow on names beyond their 16-bit positions).
std::optional<RecognisedLicence> RecogniseLicence(const std::u16string& sSourcePath);

// True when name (a file name, no folder) is the very name that RecogniseLicence gives a file of
// that name: a product, "." and an extension in upper case ("TALVO.LIC", "TALVO.OLD.LIC"), as
// the installation writes a licence. "talvo.lic", "TALVO" or "XTALVO.LIC" are not.
bool IsInstalledLicenceName(const std::u16string& name);

// True when name is exactly one of kProducts.
bool IsProductName(const std::u16string& name);

} // namespace installer
