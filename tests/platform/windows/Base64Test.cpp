// Base64 as the helper's command line uses it.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Base64.h"

namespace {

TEST(Base64Test, WritesOneLineThatReadsBack) {
    // Known answers, padding of none, one and two characters.
    EXPECT_EQ(windowsplatform::Base64Text("TALVO"), L"VEFMVk8=");
    EXPECT_EQ(windowsplatform::Base64Text("TALV"), L"VEFMVg==");
    EXPECT_EQ(windowsplatform::Base64Text("TAL"), L"VEFM");
    EXPECT_EQ(windowsplatform::Base64Text(""), L"");
    // Longer than the lines that other Base64 writers break at (64 or 76 characters).
    std::string bytes(3000, '\0');
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        bytes[index] = static_cast<char>(index % 256);
    }
    const std::wstring text = windowsplatform::Base64Text(bytes);
    EXPECT_EQ(text.size(), 4000U);
    EXPECT_EQ(text.find_first_of(L"\r\n "), std::wstring::npos);
    EXPECT_EQ(windowsplatform::BytesOfBase64(text), std::optional<std::string>(bytes));
    EXPECT_EQ(windowsplatform::BytesOfBase64(L""), std::optional<std::string>(""));
}

TEST(Base64Test, TextThatIsNotBase64AsWrittenIsRefused) {
    for (const std::wstring text :
         {L"not base64!", L"VEFMVk8", L"VEFMVk8==", L"VEFM Vk8=", L"VEFMVk8=\r\n", L"VEFM\r\nVk8=",
          L"VEFMVk8=VEFM", L"=", L"====", L"VEFMVg=A", L"-----BEGIN CERTIFICATE-----VEFM",
          L"VEFM\x0100",
          // Bits beyond the last byte: another text for "TALVO" and "TALV".
          L"VEFMVk9=", L"VEFMVh=="}) {
        EXPECT_EQ(windowsplatform::BytesOfBase64(text), std::nullopt)
            << testing::PrintToString(text);
    }
}

} // namespace
