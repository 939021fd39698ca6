#include "CallerPaths.h"

#include <windows.h>

#include <optional>
#include <string>

#include "ApplicationFolder.h"
#include "CommandLineText.h"
#include "LongPath.h"
#include "NativePath.h"
#include "SystemError.h"
#include "installer/FileFaults.h"

namespace windowsplatform {

namespace {

std::optional<std::wstring> Wide(const std::string& text) {
    const std::optional<std::u16string> core = CoreText(text);
    if (!core) {
        return std::nullopt;
    }
    return ToWide(*core);
}

} // namespace

std::optional<std::u16string> ProgramFolder() {
    // The window program's folder: that of the path it was started by. The helper, which runs
    // with raised rights for another user, takes the folder of its file's final path instead.
    return FromWide(ApplicationFolder());
}

std::optional<std::u16string> ExistingFolder(const std::string& folder) {
    const std::optional<std::wstring> named = Wide(folder);
    if (!named) {
        return std::nullopt;
    }
    const std::wstring full = FullPathName(*named);
    const DWORD attributes = GetFileAttributesW(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        RaiseLastError(MissingName::File);
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        throw installer::PathNotFound(); // as a licence's path through it would fail
    }
    return FromWide(full);
}

std::optional<std::u16string> FullPath(const std::string& file) {
    const std::optional<std::wstring> named = Wide(file);
    if (!named) {
        return std::nullopt;
    }
    return FromWide(FullPathName(*named));
}

} // namespace windowsplatform
