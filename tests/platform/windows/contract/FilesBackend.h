#pragma once

// The Win32 backend under the file contract (tests/platform/contract/FilesContract.cpp).

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Checksum.h"
#include "Files.h"
#include "InstalledLicence.h"
#include "InstalledLicences.h"
#include "NativePath.h"
#include "TestSupport.h"
#include "installer/InstalledFile.h"

namespace files_contract {

class Backend {
public:
    explicit Backend(std::filesystem::path folder) : root_(std::move(folder)) {}

    // The folder that the cases' names are relative to.
    const std::filesystem::path& root() const noexcept { return root_; }

    void createOneFolder(const std::filesystem::path& name) const {
        windowsplatform::CreateOneFolder(native(name));
    }
    void copy(const std::filesystem::path& source, const std::filesystem::path& destination) const {
        windowsplatform::CopyFileReplacing(native(source), native(destination));
    }
    // The read-only attribute (under Wine: no write permission bit on the Linux side).
    void makeReadOnly(const std::filesystem::path& name) const {
        test_support::MakeReadOnly(root_ / name);
    }

    // Installs the bytes of input, announced as size bytes.
    void write(const installer::ByteSource& input, std::uint64_t size,
               const std::filesystem::path& destination) const {
        windowsplatform::WriteFileReplacing(input, size, native(destination));
    }

    // Removes the licence name of the root folder as remove does; false when nothing has it.
    bool remove(const std::filesystem::path& name, bool dryRun) const {
        return windowsplatform::RemoveInstalledLicence(windowsplatform::FromWide(native(name)),
                                                       dryRun);
    }

    // What the list command finds in the root folder, every name taken for a licence's.
    std::vector<installer::InstalledFile> list() const {
        return windowsplatform::InstalledLicences(
            windowsplatform::FromWide(root_.wstring() + L"\\"),
            [](const std::u16string&) { return true; });
    }
    static std::string Sha256(const std::string& bytes) {
        return windowsplatform::Sha256Of(installer::BytesOf(bytes));
    }

    // A file opened once (windowsplatform::SourceFile).
    class Source {
    public:
        Source(std::filesystem::path root, const std::wstring& path)
            : root_(std::move(root)), file_(path) {}

        std::uint64_t size() const noexcept { return file_.size(); }
        // Reads through the open file's handle, as another reader of it would.
        std::string readSome(std::size_t count) const {
            std::string bytes(count, '\0');
            DWORD got = 0;
            if (ReadFile(file_.handle(), bytes.data(), static_cast<DWORD>(count), &got, nullptr) ==
                FALSE) {
                throw std::runtime_error("cannot read the source");
            }
            bytes.resize(got);
            return bytes;
        }
        void copyTo(const std::filesystem::path& destination) const {
            windowsplatform::CopyFileReplacing(file_, (root_ / destination).wstring());
        }
        bool holdsSameBytesAs(const std::filesystem::path& name) const {
            return file_.holdsSameBytesAs((root_ / name).wstring());
        }

    private:
        std::filesystem::path root_;
        windowsplatform::SourceFile file_;
    };

    Source open(const std::filesystem::path& name) const { return {root_, native(name)}; }

    // The source is open without write sharing, so nothing on Windows can change it;
    // windows.backend.changing-source-is-not-installed changes it from Linux under Wine.
    static constexpr const char* kNoChangingSourceBecause =
        "an open source shares no writing on Windows: nothing here can change it";
    static constexpr const char* kNoFifoBecause = "no FIFOs on Windows";

    static std::filesystem::path Device() { return L"\\\\.\\NUL"; }

private:
    // An absolute name (a device) stays as it is.
    std::wstring native(const std::filesystem::path& name) const {
        return (root_ / name).wstring();
    }

    std::filesystem::path root_;
};

} // namespace files_contract
