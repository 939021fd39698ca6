#pragma once

// The installer tests' double (TestPlatform) under the file contract
// (tests/platform/contract/FilesContract.cpp): it copies by name and creates folders, over
// std::filesystem, with the backends' faults. It opens no source of its own and knows no device
// or FIFO: those cases are skipped.

#include <glib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestPlatform.h"
#include "TestSupport.h"
#include "installer/InstalledFile.h"

namespace files_contract {

class Backend {
public:
    // The double's drive C: is the folder C in folder; the cases' files are there.
    explicit Backend(const std::filesystem::path& folder) : platform_(folder), root_(folder / "C") {
        std::filesystem::create_directory(root_);
    }

    const std::filesystem::path& root() const noexcept { return root_; }

    void createOneFolder(const std::filesystem::path& name) {
        platform_.createFolder(windows(name));
    }
    void copy(const std::filesystem::path& source, const std::filesystem::path& destination) {
        platform_.copyFile(windows(source), windows(destination));
    }
    // No write permission bit for anybody, as the Linux backend reads a read-only licence.
    void makeReadOnly(const std::filesystem::path& name) const {
        test_support::MakeReadOnly(root_ / name);
    }

    // What the double's list finds in the root folder, every name taken for a licence's.
    std::vector<installer::InstalledFile> list() const {
        return platform_.installedLicences(
            u"C:\\", [](const std::u16string&) { return true; }, Sha256);
    }
    // GLib's, as the Linux backend's: the double is run on Linux only.
    static std::string Sha256(const std::string& bytes) {
        const std::unique_ptr<gchar, decltype(&g_free)> digest(
            g_compute_checksum_for_data(
                G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()), bytes.size()),
            g_free);
        return digest.get();
    }

    static constexpr const char* kNoSourceFileBecause =
        "the double copies by name: Platform::copyFile opens no source that a case could hold";
    static constexpr const char* kNoDeviceBecause = "the double's drives hold no devices";
    static constexpr const char* kNoFifoBecause = "the double's drives hold no FIFOs";
    static constexpr const char* kNoRemovalBecause =
        "the window program removes no licence: only the command line's backends do";
    static constexpr const char* kNoAnnouncedWriteBecause =
        "the window program's platform copies files only; the helpers write announced bytes";

private:
    // "C:\" and the name's parts.
    static std::u16string windows(const std::filesystem::path& name) {
        std::u16string path = u"C:";
        for (const std::filesystem::path& part : name) {
            path += u'\\';
            path += part.u16string();
        }
        return path;
    }

    installer_tests::TestPlatform platform_;
    std::filesystem::path root_;
};

} // namespace files_contract
