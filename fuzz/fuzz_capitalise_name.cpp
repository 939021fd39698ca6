// CapitaliseName keeps the trimmed text's length and changes only the case of its characters.

#include "FuzzInput.h"
#include "Properties.h"
#include "pathtext/Text.h"
#include "pathtext/modLic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzinput::Input input = fuzzinput::Decode(data, size);
    const std::u16string& sName = input.text(0);
    try {
        const std::u16string result = modLic::CapitaliseName(sName);
        // The expected text is built independently, lower-cased and trimmed, so that both strings
        // can be compared index by index.
        const std::u16string lowered = pathtext::TrimSpaces(pathtext::LowerCase(sName));
        FUZZ_CHECK(result.size() == lowered.size());
        for (std::size_t i = 0; i < result.size(); ++i) {
            // Either case passes at each position, so this does not test where capitals belong:
            // "ab cd" may become "Ab Cd" or "Ab cd".
            FUZZ_CHECK(result[i] == lowered[i] || result[i] == pathtext::UpperChar(lowered[i]));
        }
        // Only the first character must be a capital, unless it is "&".
        if (!result.empty() && result.front() != u'&') {
            FUZZ_CHECK(result.front() == pathtext::UpperChar(lowered.front()));
        }
    } catch (const pathtext::RuntimeError& error) {
        fuzzinput::CheckError(error, sName.size());
    }
    return 0;
}
