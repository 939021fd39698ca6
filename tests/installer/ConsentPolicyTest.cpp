// The one consent policy: which refused write both systems put to an administrator.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "installer/ConsentPolicy.h"

namespace {

TEST(ConsentPolicyTest, OnlyWhatTheHelperWouldWriteIsPutToAnAdministrator) {
    // The limit is inclusive: 1000 bytes may be asked for, 1001 may not.
    constexpr std::uint64_t kLargest = 1000;
    struct Case {
        installer::RefusedWrite write;
        bool ask;
    };
    // Each refused row differs from the first row in one field only, so it shows that this field
    // alone is enough to refuse. The last one holds a high surrogate with no low one after it.
    const Case cases[] = {
        {{true, u"TALVO.LIC", 10}, true},
        {{true, u"TALVO.LIC", kLargest}, true},
        {{true, u"TALVO.LIC", kLargest + 1}, false},
        {{false, u"TALVO.LIC", 10}, false},
        {{true, u"TALVO.DLL", 10}, false},
        {{true, std::nullopt, 10}, false},
        {{true, std::u16string(u"TALVO.") + char16_t{0xD800} + u".LIC", 10}, false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(installer::MayAskForConsent(test.write, kLargest), test.ask)
            << test.write.inHelpersFolder << " " << test.write.size;
    }
}

} // namespace
