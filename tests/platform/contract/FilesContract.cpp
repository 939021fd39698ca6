// What every file backend does alike: the Linux backend, the Win32 backend and the installer
// tests' double run these same cases, each through its FilesBackend.h (files_contract::Backend,
// found on the include path of the backend's test program). The cases hand the backend names
// relative to its root(), which differ beyond letter case (Windows reads TALVO.LIC and talvo.lic
// as one file). A fault is asserted by its type, its legacy number and its sentence, and
// a failure by what it leaves on disk.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "FilesBackend.h"
#include "Raised.h"
#include "SortedNames.h"
#include "TestSupport.h"
#include "installer/BoundedCopy.h"
#include "installer/ByteSource.h"
#include "installer/FileFaults.h"
#include "installer/InstalledFile.h"

namespace files_contract {
namespace {

namespace fs = std::filesystem;
using test_support::Raises;
using Names = std::vector<std::string>;

// What a backend can do besides copying and creating folders.
template <class B>
concept OpensSources = requires {
    typename B::Source;
};
template <class B>
concept KeepsOpenSourcesUnchanged = requires {
    B::kNoChangingSourceBecause;
};
template <class B>
concept HasDevices = requires {
    B::Device();
};
template <class B>
concept MakesFifos = requires(const B& backend) {
    backend.makeFifo(fs::path());
};
template <class B>
concept RemovesLicences = requires(const B& backend) {
    { backend.remove(fs::path(), false) } -> std::same_as<bool>;
};
template <class B>
concept WritesAnnouncedBytes = requires(const B& backend) {
    backend.write(installer::ByteSource(), std::uint64_t{0}, fs::path());
};

class Files : public testing::Test {
protected:
    fs::path path(const std::string& name) const { return root_ / name; }
    static void write(const fs::path& file, const std::string& content) {
        test_support::WriteFile(file, content);
    }
    static std::string read(const fs::path& file) { return test_support::ReadFile(file); }
    // A failed or finished copy leaves no temporary file beside the destination.
    Names names() const { return test_support::SortedNames(root_); }

    // Each runs test(backend_) where the backend can do what the case needs, and skips the case
    // with the backend's reason where it cannot. The case is a generic lambda, so that a backend
    // without the parts it uses (Source, Device, makeFifo) compiles too.
    template <class Case, class B = Backend> void withSources(const Case& test) {
        if constexpr (OpensSources<B>) {
            test(backend_);
        } else {
            GTEST_SKIP() << B::kNoSourceFileBecause;
        }
    }
    template <class Case, class B = Backend> void withChangingSources(const Case& test) {
        if constexpr (KeepsOpenSourcesUnchanged<B>) {
            GTEST_SKIP() << B::kNoChangingSourceBecause;
        } else {
            withSources(test);
        }
    }
    template <class Case, class B = Backend> void withDevices(const Case& test) {
        if constexpr (HasDevices<B>) {
            test(backend_);
        } else {
            GTEST_SKIP() << B::kNoDeviceBecause;
        }
    }
    template <class Case, class B = Backend> void withFifos(const Case& test) {
        if constexpr (MakesFifos<B>) {
            test(backend_);
        } else {
            GTEST_SKIP() << B::kNoFifoBecause;
        }
    }

    template <class Case, class B = Backend> void withRemovals(const Case& test) {
        if constexpr (RemovesLicences<B>) {
            test(backend_);
        } else {
            GTEST_SKIP() << B::kNoRemovalBecause;
        }
    }

    template <class Case, class B = Backend> void withAnnouncedWrites(const Case& test) {
        if constexpr (WritesAnnouncedBytes<B>) {
            test(backend_);
        } else {
            GTEST_SKIP() << B::kNoAnnouncedWriteBecause;
        }
    }

    test_support::TemporaryFolder folder_;
    Backend backend_{folder_.path()};
    const fs::path root_ = backend_.root();
};

TEST_F(Files, CopyReplacesAnEarlierDestination) {
    write(path("TALVO.LIC"), "old licence, longer than the new one");
    write(path("new.lic"), std::string("new\0\r\n\xff", 7));
    backend_.copy("new.lic", "TALVO.LIC");
    EXPECT_EQ(read(path("TALVO.LIC")), std::string("new\0\r\n\xff", 7));
    EXPECT_EQ(names(), (Names{"TALVO.LIC", "new.lic"}));
}

TEST_F(Files, CopyOntoItselfLosesNothing) {
    write(path("TALVO.LIC"), "licence");
    backend_.copy("TALVO.LIC", "TALVO.LIC");
    EXPECT_EQ(read(path("TALVO.LIC")), "licence");
    EXPECT_EQ(names(), Names{"TALVO.LIC"});
}

TEST_F(Files, CreateOneFolderRefusesAnExistingFolderAndAMissingParent) {
    backend_.createOneFolder("Tool");
    EXPECT_TRUE(fs::is_directory(path("Tool")));
    // MkDir's numbers: 75 for a folder that exists, 76 for a missing parent.
    EXPECT_TRUE(Raises<installer::FolderExists>({75, "a folder of that name exists already"},
                                                [&] { backend_.createOneFolder("Tool"); }));
    EXPECT_TRUE(Raises<installer::PathNotFound>({76, "a folder on its path does not exist"}, [&] {
        backend_.createOneFolder(fs::path("missing") / "Tool");
    }));
    EXPECT_EQ(names(), Names{"Tool"});
}

TEST_F(Files, CopyIntoAMissingFolderIsPathNotFound) {
    write(path("chosen.lic"), "licence");
    EXPECT_TRUE(Raises<installer::PathNotFound>({76, "a folder on its path does not exist"}, [&] {
        backend_.copy("chosen.lic", fs::path("missing") / "TALVO.LIC");
    }));
    EXPECT_EQ(names(), Names{"chosen.lic"});
}

// No write permission bit on Linux (also for root), the read-only attribute on Windows.
TEST_F(Files, ReadOnlyDestinationIsNeverReplaced) {
    write(path("chosen.lic"), "new licence");
    write(path("TALVO.LIC"), "earlier licence");
    backend_.makeReadOnly("TALVO.LIC");
    EXPECT_TRUE(Raises<installer::ReadOnly>({70, "the licence is read-only"},
                                            [&] { backend_.copy("chosen.lic", "TALVO.LIC"); }));
    EXPECT_EQ(read(path("TALVO.LIC")), "earlier licence");
    EXPECT_EQ(names(), (Names{"TALVO.LIC", "chosen.lic"}));
}

// The sources that are refused, each with the earlier destination intact.
TEST_F(Files, MissingSourceOrFolderAsSourceIsRefused) {
    write(path("TALVO.LIC"), "earlier licence");
    fs::create_directory(path("folder"));
    EXPECT_TRUE(Raises<installer::FileNotFound>(
        {53, "No such file or directory"}, [&] { backend_.copy("missing.lic", "TALVO.LIC"); }));
    EXPECT_TRUE(Raises<installer::NotRegularFile>({75, "it is a folder, not a licence file"},
                                                  [&] { backend_.copy("folder", "TALVO.LIC"); }));
    EXPECT_EQ(read(path("TALVO.LIC")), "earlier licence");
    EXPECT_EQ(names(), (Names{"TALVO.LIC", "folder"}));
}

TEST_F(Files, FolderAsDestinationIsRefusedAndKept) {
    write(path("chosen.lic"), "licence");
    fs::create_directory(path("TALVO.LIC"));
    write(path("TALVO.LIC") / "inside", "kept");
    EXPECT_TRUE(Raises<installer::NotRegularFile>({75, "it is a folder, not a licence file"}, [&] {
        backend_.copy("chosen.lic", "TALVO.LIC");
    }));
    EXPECT_EQ(read(path("TALVO.LIC") / "inside"), "kept");
    EXPECT_EQ(names(), (Names{"TALVO.LIC", "chosen.lic"}));
}

// A device is never opened as the source: it would give what it gives (/dev/zero: no end).
TEST_F(Files, DeviceAsSourceIsRefused) {
    withDevices([&](auto& backend) {
        const fs::path device = std::remove_cvref_t<decltype(backend)>::Device();
        write(path("TALVO.LIC"), "earlier licence");
        EXPECT_TRUE(Raises<installer::IsDevice>({75, "it is a device, not a regular file"},
                                                [&] { backend.open(device); }));
        EXPECT_TRUE(Raises<installer::IsDevice>({75, "it is a device, not a regular file"},
                                                [&] { backend.copy(device, "TALVO.LIC"); }));
        EXPECT_EQ(read(path("TALVO.LIC")), "earlier licence");
        EXPECT_EQ(names(), Names{"TALVO.LIC"});
    });
}

// A FIFO with no writer must not block: it is refused unopened.
TEST_F(Files, FifoAsSourceIsRefused) {
    withFifos([&](auto& backend) {
        write(path("TALVO.LIC"), "earlier licence");
        backend.makeFifo("pipe");
        EXPECT_TRUE(Raises<installer::NotRegularFile>({75, "it is a FIFO, not a regular file"},
                                                      [&] { backend.copy("pipe", "TALVO.LIC"); }));
        EXPECT_EQ(read(path("TALVO.LIC")), "earlier licence");
        EXPECT_EQ(names(), (Names{"TALVO.LIC", "pipe"}));
    });
}

// Another reader of the open source (a check before the copy) or an earlier copy moved its
// position: each copy still takes the whole file.
TEST_F(Files, CopyAfterAReadCopiesFromTheFirstByte) {
    withSources([&](auto& backend) {
        write(path("chosen.lic"), "the chosen licence");
        const auto source = backend.open("chosen.lic");
        EXPECT_EQ(source.size(), 18U);
        EXPECT_EQ(source.readSome(4), "the ");
        source.copyTo("TALVO.LIC");
        EXPECT_EQ(read(path("TALVO.LIC")), "the chosen licence");
        // The first copy left the position at the end.
        source.copyTo("VELDORAN.LIC");
        EXPECT_EQ(read(path("VELDORAN.LIC")), "the chosen licence");
        EXPECT_EQ(names(), (Names{"TALVO.LIC", "VELDORAN.LIC", "chosen.lic"}));
    });
}

TEST_F(Files, HoldsSameBytesAsOnlyForTheSameBytes) {
    withSources([&](auto& backend) {
        write(path("chosen.lic"), "the chosen licence");
        write(path("same.lic"), "the chosen licence");
        write(path("differs.lic"), "the chosen licencE");
        write(path("shorter.lic"), "the chosen licenc");
        write(path("longer.lic"), "the chosen licence!");
        fs::create_directory(path("folder"));
        const auto source = backend.open("chosen.lic");
        const struct {
            const char* name;
            bool same;
        } cases[] = {
            {"chosen.lic", true},   {"same.lic", true},    {"differs.lic", false},
            {"shorter.lic", false}, {"longer.lic", false}, {"missing.lic", false},
            {"folder", false},
        };
        for (const auto& test : cases) {
            EXPECT_EQ(source.holdsSameBytesAs(test.name), test.same) << test.name;
        }
    });
}

// A source still being written (a download) is not installed half done.
TEST_F(Files, SourceThatChangesBeforeTheCopyIsRefused) {
    withChangingSources([&](auto& backend) {
        const struct {
            const char* change;
            std::string content;
        } cases[] = {
            {"grows", "the chosen licence, and more"},
            {"shrinks", "the chosen"},
        };
        for (const auto& test : cases) {
            SCOPED_TRACE(test.change);
            write(path("TALVO.LIC"), "earlier licence");
            write(path("chosen.lic"), "the chosen licence");
            const auto source = backend.open("chosen.lic");
            write(path("chosen.lic"), test.content);
            EXPECT_TRUE(Raises<installer::SourceChanged>({75, "it changed while it was copied"},
                                                         [&] { source.copyTo("TALVO.LIC"); }));
            EXPECT_EQ(read(path("TALVO.LIC")), "earlier licence");
            EXPECT_EQ(names(), (Names{"TALVO.LIC", "chosen.lic"}));
        }
    });
}

// A write announced as larger than a licence can be is refused before a byte of it is read.
TEST_F(Files, AWriteOverTheLimitIsRefusedUnread) {
    withAnnouncedWrites([&](auto& backend) {
        write(path("TALVO.LIC"), "earlier licence");
        bool inputRead = false;
        const installer::ByteSource input = [&inputRead](char*, std::size_t) -> std::size_t {
            inputRead = true;
            return 0;
        };
        EXPECT_TRUE(Raises<installer::TooLarge>(
            {75, "it is 16777217 bytes, larger than a licence can be (16777216 bytes)"},
            [&] { backend.write(input, installer::kLargestLicence + 1, "TALVO.LIC"); }));
        EXPECT_FALSE(inputRead);
        EXPECT_EQ(read(path("TALVO.LIC")), "earlier licence");
        EXPECT_EQ(names(), Names{"TALVO.LIC"});

        backend.write(installer::BytesOf("new licence"), 11, "TALVO.LIC");
        EXPECT_EQ(read(path("TALVO.LIC")), "new licence");
    });
}

// What the list command finds: a licence with its size and SHA-256, and a file larger than a
// licence can be with its size but unread (sparse: reading it would cost time, and a larger one
// more); no folder, and no FIFO where the backend can make one (an open that waits for a writer
// would stall the listing).
TEST_F(Files, ListingReadsNoFileLargerThanALicenceAndLeavesOutFoldersAndFifos) {
    write(path("TALVO.LIC"), "the licence");
    write(path("VELDORAN.LIC"), "");
    fs::resize_file(path("VELDORAN.LIC"), installer::kLargestLicence + 1);
    fs::create_directory(path("SOLAN2VIRK.LIC"));
    // Generic, so that a backend without makeFifo compiles too.
    [](auto& backend) {
        if constexpr (MakesFifos<std::remove_cvref_t<decltype(backend)>>) {
            backend.makeFifo("TALVO.OLD.LIC");
        }
    }(backend_);
    std::vector<installer::InstalledFile> listed = backend_.list();
    std::ranges::sort(listed, {}, &installer::InstalledFile::name);
    ASSERT_EQ(listed.size(), 2U);

    EXPECT_EQ(listed[0].name, u"TALVO.LIC");
    EXPECT_EQ(listed[0].size, 11U);
    EXPECT_EQ(listed[0].sha256, Backend::Sha256("the licence"));
    EXPECT_FALSE(listed[0].unread);

    EXPECT_EQ(listed[1].name, u"VELDORAN.LIC");
    EXPECT_EQ(listed[1].size, installer::kLargestLicence + 1);
    EXPECT_FALSE(listed[1].sha256);
    EXPECT_TRUE(Raises<installer::TooLarge>(
        {75, "it is 16777217 bytes, larger than a licence can be (16777216 bytes)"},
        [&] { std::rethrow_exception(listed[1].unread); }));
}

// remove takes a licence file and nothing else; a dry run checks the same and changes nothing.
TEST_F(Files, RemovalTakesALicenceFileOnlyAndADryRunNothing) {
    withRemovals([&](auto& backend) {
        write(path("TALVO.LIC"), "the licence");
        write(path("VELDORAN.LIC"), "kept");
        backend.makeReadOnly("VELDORAN.LIC");
        fs::create_directory(path("SOLAN2VIRK.LIC"));

        EXPECT_TRUE(backend.remove("TALVO.LIC", true));
        EXPECT_EQ(read(path("TALVO.LIC")), "the licence");
        EXPECT_TRUE(backend.remove("TALVO.LIC", false));
        EXPECT_FALSE(fs::exists(path("TALVO.LIC")));
        // Nothing of that name any more: no change, no fault.
        EXPECT_FALSE(backend.remove("TALVO.LIC", false));
        EXPECT_FALSE(backend.remove("TALVO.LIC", true));

        for (const bool dryRun : {true, false}) {
            SCOPED_TRACE(dryRun ? "dry run" : "removal");
            EXPECT_TRUE(Raises<installer::ReadOnly>(
                {70, "the licence is read-only"}, [&] { backend.remove("VELDORAN.LIC", dryRun); }));
            EXPECT_TRUE(
                Raises<installer::NotRegularFile>({75, "it is a folder, not a licence file"}, [&] {
                    backend.remove("SOLAN2VIRK.LIC", dryRun);
                }));
        }
        EXPECT_EQ(read(path("VELDORAN.LIC")), "kept");
        EXPECT_TRUE(fs::is_directory(path("SOLAN2VIRK.LIC")));
        EXPECT_EQ(names(), (Names{"SOLAN2VIRK.LIC", "VELDORAN.LIC"}));
    });
}

} // namespace
} // namespace files_contract
