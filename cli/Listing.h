#pragma once

// The list command: the licences that the licence folder holds, each with its product, name,
// size, SHA-256 and time of change. A licence is a regular file whose name the installation could
// have given it (installer::IsInstalledLicenceName): the programs, the copy's temporary files,
// folders and links are not.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "installer/InstalledFile.h"

namespace cli {

// The licences of licenceFolder (in the core's form, ending in "\"), sorted by name; only the
// product's when one is given (in upper case). Raises Failure with the reason when the folder
// cannot be read; a licence that cannot be read, or is larger than a licence can be, is listed
// without its SHA-256 (installer::InstalledFile).
std::vector<installer::InstalledFile> ListLicences(const std::u16string& licenceFolder,
                                                   const std::optional<std::u16string>& product);

// A time in seconds since 1970 UTC as ISO 8601 in UTC: "2026-12-17T22:00:00Z".
std::string UtcTimeText(std::int64_t seconds);

// "TALVO: /opt/zav/TALVO.LIC, 12 bytes, sha256 HEX, changed 2026-12-17T22:00:00Z", with "\n";
// for a licence that was not read "TALVO: ..., 12 bytes, changed ..., no sha256: REASON".
std::string ListTextLine(const std::u16string& licenceFolder,
                         const installer::InstalledFile& licence);

// One JSON object with the keys product, file (the full native path), name, size, sha256,
// modified and error, with "\n": sha256 is null for a licence that was not read, and error then
// says why (null otherwise).
std::string ListJsonLine(const std::u16string& licenceFolder,
                         const installer::InstalledFile& licence);

} // namespace cli
