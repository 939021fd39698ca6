#include "WriteLicence.h"

#include <windows.h>

#include "Failure.h"
#include "Files.h"
#include "LicenceFiles.h"
#include "NativePath.h"
#include "SystemError.h"
#include "WindowsText.h"
#include "installer/LicenceFolder.h"

namespace cli {

void WriteLicence(const WriteLicenceRequest& request) {
    const std::wstring from = win32::ToWide(CoreText(request.from));
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(from.c_str(), GetFileExInfoStandard, &attributes)) {
        throw Failure("cannot read " + request.from + ": " + SystemText(GetLastError()));
    }
    if ((attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throw Failure(request.from + " is a folder, not a licence file");
    }
    const std::uint64_t size =
        (static_cast<std::uint64_t>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
    if (size > kLargestLicence) {
        throw Failure(std::to_string(size) + " bytes is larger than a licence can be (" +
                      std::to_string(kLargestLicence) + " bytes)");
    }
    const std::u16string destination =
        installer::LicenceFolderOf(ProgramFolder()) + CoreText(request.name);
    try {
        win32::CopyFileReplacing(from, win32::ToWide(destination));
    } catch (const win32::Win32Error& error) {
        throw Failure("cannot write " + NativeText(destination) + ": " + SystemText(error.code()));
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot write " + NativeText(destination) + ": " + error.what());
    }
}

} // namespace cli
