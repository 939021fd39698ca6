#pragma once

// The names in a folder, sorted: a listing that compares equal however the file system orders
// its entries.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// Each name as the string type that the caller compares (std::string, std::wstring,
// std::u16string).
template <class Name = std::string>
std::vector<Name> SortedNames(const std::filesystem::path& folder) {
    std::vector<Name> names;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().template string<typename Name::value_type>());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace test_support
