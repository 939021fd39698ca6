// FolderPart gives a folder ending in "\" for a plain path, never grows a text by more than the
// one "\" it adds, and leaves its argument alone.

#include "FuzzInput.h"
#include "Properties.h"
#include "pathtext/Text.h"
#include "pathtext/modLic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzinput::Input input = fuzzinput::Decode(data, size);
    const std::u16string sPath = input.text(0);
    try {
        const std::u16string folder = modLic::FolderPart(sPath);
        FUZZ_CHECK(sPath == input.text(0));
        FUZZ_CHECK(folder.size() <= sPath.size() + 1);
        const bool plainPath = pathtext::Contains(sPath, u"\\") &&
                               !pathtext::Contains(sPath, u".") &&
                               !pathtext::Contains(sPath, u"\"");
        if (plainPath) {
            FUZZ_CHECK(!folder.empty() && folder.back() == u'\\');
        }
        if (sPath.find(u'.') == 0) {
            FUZZ_CHECK(folder.empty());
        }
    } catch (const pathtext::RuntimeError& error) {
        fuzzinput::CheckError(error, sPath.size());
    }
    return 0;
}
