#include "TestSupport.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace test_support {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() {
    // The clock as well: some random devices give the same sequence in every process.
    std::random_device random;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate =
            fs::temp_directory_path() /
            ("applylic-test-" + std::to_string(now) + "-" + std::to_string(random()));
        // True only when this call made the folder. A name already taken gives false and another
        // attempt with a new random number; other failures throw at once.
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // A test may have taken the write permission away (on Windows a read-only file cannot be
    // deleted either); it must not keep the folder alive. Links are left alone: their targets
    // may lie outside.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    // The iterator enters a directory on the increment after visiting it, so the permissions added
    // in the body are in place before its entries are read.
    for (auto entry = fs::recursive_directory_iterator(path_, ignored);
         entry != fs::recursive_directory_iterator(); entry.increment(ignored)) {
        if (entry->is_symlink(ignored)) {
            continue;
        }
        const fs::perms wanted = entry->is_directory(ignored)
                                     ? fs::perms::owner_all
                                     : fs::perms::owner_read | fs::perms::owner_write;
        fs::permissions(entry->path(), wanted, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path());
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    // Closing flushes the buffer, so the check after it also sees a write that fails only then.
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::map<std::string, std::string> FilesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::string& bytes = files[Utf8(entry.path().filename())];
        if (entry.is_regular_file()) {
            bytes = ReadFile(entry.path());
        } else {
            bytes = entry.is_directory() ? "<folder>" : "<not a file>";
        }
    }
    return files;
}

void MakeReadOnly(const fs::path& file) {
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

} // namespace test_support
