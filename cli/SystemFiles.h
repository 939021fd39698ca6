#pragma once

// This system's side of the command-line installer (platform/linux/CommandLineSystem.h or
// platform/windows/CommandLineSystem.h, the same functions on both) under one name: the portable
// code calls platform::ProgramFolder() and never names a system.

#include "Checksum.h"
#include "CommandLineSystem.h"
#include "InstalledLicences.h"
#include "SystemLog.h"

namespace cli {

// linuxplatform or windowsplatform, as cli/CMakeLists.txt chooses with the system's sources.
namespace platform = ::APPLYLIC_SYSTEM_NAMESPACE;

} // namespace cli
