// Calls NextToken over a whole text, as its callers do, and checks how the position moves.

#include "FuzzInput.h"
#include "Properties.h"
#include "pathtext/modLic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzinput::Input input = fuzzinput::Decode(data, size);
    const std::u16string& sText = input.text(0);
    std::u16string sDelim = input.text(1);
    const std::u16string& sEncl = input.text(2);
    const bool delimiterWasEmpty = sDelim.empty();
    const long length = static_cast<long>(sText.size());

    std::int16_t iPos = size > 1 ? static_cast<std::int16_t>(data[1] % 4) - 1 : 1; // -1, 0, 1, 2
    try {
        long calls = 0;
        while (true) {
            const std::int16_t before = iPos;
            const std::u16string token = modLic::NextToken(iPos, sText, sDelim, sEncl);
            ++calls;
            if (delimiterWasEmpty) {
                FUZZ_CHECK(sDelim == std::u16string(1, u'\0'));
            }
            if (before < 0) {
                FUZZ_CHECK(iPos == before); // used up: unchanged
                FUZZ_CHECK(token.empty());
                break;
            }
            // A token is a piece of the text, at most stripped of its enclosure characters.
            FUZZ_CHECK(token.size() <= sText.size());
            if (iPos == -1) {
                break;
            }
            FUZZ_CHECK(iPos > before && iPos > 0 && iPos <= length + 1);
            FUZZ_CHECK(calls <= length + 2);
        }
    } catch (const pathtext::RuntimeError& error) {
        fuzzinput::CheckError(error, sText.size());
    }
    return 0;
}
