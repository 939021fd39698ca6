#pragma once

// The SHA-256 of a licence's bytes, as the records of the system log and the list of installed
// licences give it.

#include <string>

#include "installer/ByteSource.h"

namespace windowsplatform {

// The SHA-256 of everything input holds, in 64 lowercase hexadecimal digits.
std::string Sha256Of(const installer::ByteSource& input);

} // namespace windowsplatform
