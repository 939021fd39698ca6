// FileBaseName, FileExtension and ChangeExtension split and join a name at its first ".".

#include "FuzzInput.h"
#include "Properties.h"
#include "pathtext/Text.h"
#include "pathtext/modLic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzinput::Input input = fuzzinput::Decode(data, size);
    const std::u16string& sFileName = input.text(0);
    const std::u16string& sExt = input.text(1);
    const std::size_t firstDot = sFileName.find(u'.');
    try {
        const std::u16string base = modLic::FileBaseName(sFileName);
        const std::u16string extension = modLic::FileExtension(sFileName);
        FUZZ_CHECK(!pathtext::Contains(base, u"."));
        if (firstDot == std::u16string::npos) {
            FUZZ_CHECK(base == sFileName && extension.empty());
        } else {
            FUZZ_CHECK(extension == pathtext::UpperCase(sFileName.substr(firstDot + 1)));
            // The one "." that is dropped accounts for the 1: "a.b.c" gives "a" and "B.C", and 1 +
            // 1 + 3 is 5.
            FUZZ_CHECK(base.size() + 1 + extension.size() == sFileName.size());
        }
    } catch (const pathtext::RuntimeError& error) {
        fuzzinput::CheckError(error, sFileName.size());
        // The first "." beyond position 32767, or more than 32767 characters behind it.
        FUZZ_CHECK(firstDot != std::u16string::npos &&
                   (firstDot >= 32767 || sFileName.size() - firstDot - 1 >= 32768));
    }

    // A separate try block, so ChangeExtension is still tested when the calls above overflow.
    try {
        const std::u16string changed = modLic::ChangeExtension(sFileName, sExt);
        // A name that is empty or ends in a folder or drive mark has no file part to change, so
        // "C:\dir\" must come back as it is.
        const bool kept =
            sFileName.empty() || sFileName.back() == u'\\' || sFileName.back() == u':';
        if (kept) {
            FUZZ_CHECK(changed == sFileName);
        } else if (!sExt.empty()) {
            // A "." anywhere in the extension means none is added: "a.txt" with "gz" gives "a.gz",
            // but with "tar.gz" it gives "atar.gz". Without a "." in the name, firstDot is npos
            // and substr takes the whole name.
            const std::u16string newExtension = pathtext::Contains(sExt, u".") ? sExt : u"." + sExt;
            FUZZ_CHECK(changed == sFileName.substr(0, firstDot) + newExtension);
        } else {
            // With no new extension the result must be some beginning of the name plus a final
            // ".", as "a.txt" becomes "a."; where the cut falls is not checked.
            FUZZ_CHECK(changed.back() == u'.' &&
                       sFileName.starts_with(changed.substr(0, changed.size() - 1)));
        }
    } catch (const pathtext::RuntimeError& error) {
        fuzzinput::CheckError(error, sFileName.size());
        // Only the branch without an extension holds the position in 16 bits.
        FUZZ_CHECK(sExt.empty() && firstDot != std::u16string::npos && firstDot >= 32767);
    }
    return 0;
}
