#pragma once

// The Linux backend under the file contract (tests/platform/contract/FilesContract.cpp).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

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
        linuxplatform::CreateOneFolder(native(name));
    }
    void copy(const std::filesystem::path& source, const std::filesystem::path& destination) const {
        linuxplatform::CopyFileReplacing(native(source), native(destination));
    }
    // No write permission bit for anybody: read-only for root too.
    void makeReadOnly(const std::filesystem::path& name) const {
        test_support::MakeReadOnly(root_ / name);
    }

    // Installs the bytes of input, announced as size bytes.
    void write(const installer::ByteSource& input, std::uint64_t size,
               const std::filesystem::path& destination) const {
        linuxplatform::WriteFileReplacing(input, size, native(destination));
    }

    // Removes the licence name of the root folder as remove does; false when nothing has it.
    bool remove(const std::filesystem::path& name, bool dryRun) const {
        return linuxplatform::RemoveInstalledLicence(linuxplatform::FromNativePath(native(name)),
                                                     dryRun);
    }

    // What the list command finds in the root folder, every name taken for a licence's.
    std::vector<installer::InstalledFile> list() const {
        return linuxplatform::InstalledLicences(linuxplatform::FromNativePath(root_.string()) +
                                                    u"\\",
                                                [](const std::u16string&) { return true; });
    }
    static std::string Sha256(const std::string& bytes) {
        return linuxplatform::Sha256Of(installer::BytesOf(bytes));
    }

    // A file opened once (linuxplatform::SourceFile).
    class Source {
    public:
        Source(std::filesystem::path root, const std::string& path)
            : root_(std::move(root)), file_(path) {}

        std::uint64_t size() const noexcept { return file_.size(); }
        // Reads through the open file's descriptor, as another reader of it would.
        std::string readSome(std::size_t count) const {
            std::string bytes(count, '\0');
            const ssize_t got = ::read(file_.descriptor(), bytes.data(), count);
            if (got < 0) {
                throw std::runtime_error("cannot read the source");
            }
            bytes.resize(static_cast<std::size_t>(got));
            return bytes;
        }
        void copyTo(const std::filesystem::path& destination) const {
            linuxplatform::CopyFileReplacing(file_, (root_ / destination).string());
        }
        bool holdsSameBytesAs(const std::filesystem::path& name) const {
            return file_.holdsSameBytesAs((root_ / name).string());
        }

    private:
        std::filesystem::path root_;
        linuxplatform::SourceFile file_;
    };

    Source open(const std::filesystem::path& name) const { return {root_, native(name)}; }

    // Endless bytes, if it were ever read.
    static std::filesystem::path Device() { return "/dev/zero"; }
    void makeFifo(const std::filesystem::path& name) const {
        if (::mkfifo(native(name).c_str(), 0600) != 0) {
            throw std::runtime_error("cannot make the FIFO " + native(name));
        }
    }

private:
    // An absolute name (a device) stays as it is.
    std::string native(const std::filesystem::path& name) const { return (root_ / name).string(); }

    std::filesystem::path root_;
};

} // namespace files_contract
