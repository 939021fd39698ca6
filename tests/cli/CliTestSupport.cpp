/*
 * Helpers with which tests name paths, compare a folder's whole contents and make a file
 * read-only.
 */
#include "CliTestSupport.h"

#include "TestSupport.h"

namespace cli_test {

namespace fs = std::filesystem;

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    // A u8string holds char8_t in C++20, so its bytes are copied one by one into a plain string.
    return std::string(text.begin(), text.end());
}

std::map<std::string, std::string> FilesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // Subfolders are not entered, but they still show up.
        files[Utf8(entry.path().filename())] =
            entry.is_regular_file() ? test_support::ReadFile(entry.path()) : "<not a file>";
    }
    return files;
}

void MakeReadOnly(const fs::path& file) {
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

} // namespace cli_test
