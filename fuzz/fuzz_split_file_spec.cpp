// SplitFileSpec and LastPos: drive, folder and file name keep to their shapes; LastPos agrees
// with a plain search from the end.

#include "FuzzInput.h"
#include "Properties.h"
#include "pathtext/Text.h"
#include "pathtext/modLic.h"

namespace {

void CheckLastPos(const std::u16string& source, const std::u16string& find) {
    try {
        const std::int16_t position = modLic::LastPos(source, find);
        long expected = 0;
        if (find.empty()) {
            expected = static_cast<long>(source.size()) + 1;
        } else if (const std::size_t found = source.rfind(find); found != std::u16string::npos) {
            expected = static_cast<long>(found) + 1;
        }
        FUZZ_CHECK(position == expected);
    } catch (const pathtext::RuntimeError& error) {
        fuzzinput::CheckError(error, source.size());
        FUZZ_CHECK(find.size() <= source.size() || find.size() > 32767);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzinput::Input input = fuzzinput::Decode(data, size);
    const std::u16string& sFileSpec = input.text(0);
    CheckLastPos(sFileSpec, input.text(1));

    std::u16string sDrive = u"old drive";
    std::u16string sFolder = u"old folder";
    try {
        const std::u16string file = modLic::SplitFileSpec(sFileSpec, sDrive, sFolder);
        const std::u16string trimmed = pathtext::TrimSpaces(sFileSpec);
        // The drive is the text up to the first ":", or nothing.
        FUZZ_CHECK(sDrive.empty() ||
                   (sDrive.back() == u':' && sDrive.find(u':') == sDrive.size() - 1 &&
                    trimmed.starts_with(sDrive)));
        FUZZ_CHECK(sDrive.empty() == !pathtext::Contains(trimmed, u":"));
        // The file name is what follows the last "\".
        FUZZ_CHECK(!pathtext::Contains(file, u"\\"));
        FUZZ_CHECK(trimmed.ends_with(file));
        FUZZ_CHECK(file.empty() || pathtext::Contains(trimmed, u"."));
        FUZZ_CHECK(sFolder.size() <= trimmed.size() + 1);
    } catch (const pathtext::RuntimeError& error) {
        fuzzinput::CheckError(error, sFileSpec.size());
        FUZZ_CHECK(sFolder == u"old folder"); // the folder is written last
    }
    return 0;
}
