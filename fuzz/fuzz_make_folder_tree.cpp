// MakeFolderTree with a recording createFolder: each folder is tried once, after the folder it
// lies in, never with the "~:" placeholder, and never above the share of a network path.

#include <set>
#include <vector>

#include "FuzzInput.h"
#include "Properties.h"
#include "pathtext/Text.h"
#include "pathtext/modLic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzinput::Input input = fuzzinput::Decode(data, size);
    const std::u16string& sFullPath = input.text(0);
    const std::u16string trimmed = pathtext::TrimSpaces(sFullPath);
    const bool networkPath = trimmed.starts_with(u"\\\\") && !pathtext::Contains(trimmed, u":");
    const bool failEveryOther = size > 1 && (data[1] & 1) != 0;

    std::vector<std::u16string> tried;
    try {
        modLic::MakeFolderTree(sFullPath, [&](const std::u16string& folder) {
            tried.push_back(folder);
            if (failEveryOther && tried.size() % 2 == 0) {
                throw pathtext::RuntimeError(75, "Path/File access error");
            }
        });
    } catch (const pathtext::RuntimeError& error) {
        fuzzinput::CheckError(error, sFullPath.size());
        FUZZ_CHECK(tried.empty()); // errors come only before the first attempt
    }

    std::set<std::u16string> seen;
    for (const std::u16string& folder : tried) {
        FUZZ_CHECK(!folder.empty());
        // The placeholder drive never reaches the file system (the path may hold "~:" itself).
        FUZZ_CHECK(pathtext::Contains(sFullPath, u"~:") || !pathtext::Contains(folder, u"~:"));
        FUZZ_CHECK(seen.insert(folder).second);
        // Each level extends the one before it.
        if (&folder != &tried.front()) {
            const std::u16string& parent = *(&folder - 1);
            FUZZ_CHECK(folder.starts_with(parent + u"\\"));
        }
        if (networkPath) {
            FUZZ_CHECK(folder.starts_with(u"\\\\"));
            const std::size_t share = folder.find(u'\\', 2);
            FUZZ_CHECK(share != std::u16string::npos);
            FUZZ_CHECK(folder.find(u'\\', share + 1) != std::u16string::npos);
        }
    }
    return 0;
}
