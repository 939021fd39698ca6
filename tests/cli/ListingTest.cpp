// list's lines for each kind of entry: a licence that was read, and the two that were not (too
// large to be read, or failing to be read), as text and as JSON.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "Listing.h"
#include "SystemFiles.h"
#include "installer/FileFaults.h"
#include "installer/InstalledFile.h"

namespace {

constexpr std::int64_t kChanged = 1797544800; // 2026-12-17T22:00:00Z
constexpr const char* kDigest = "190413f24ef524dd58e645ce745b6b5304ad8c1e42d15e80ccd81e5282d86ef1";

#ifdef _WIN32
const std::u16string kFolder = u"C:\\Program Files\\ZAV\\";
#else
const std::u16string kFolder = u"\\opt\\zav\\";
#endif

TEST(ListingTest, EachEntrySaysItsSha256OrWhyItHasNone) {
    struct Case {
        const char* what;
        std::uint64_t size;
        std::optional<std::string> sha256;
        std::exception_ptr unread;
        // What the text line says after the size; the JSON's error.
        std::string text;
        nlohmann::json error;
    };
    const std::string tooLarge = "it is 4294967296 bytes, larger than a licence can be "
                                 "(16777216 bytes)";
    const Case cases[] = {
        {"read", 5, kDigest, nullptr,
         std::string("sha256 ") + kDigest + ", changed 2026-12-17T22:00:00Z", nullptr},
        {"too large to be read", 4294967296, std::nullopt,
         std::make_exception_ptr(installer::TooLarge(4294967296, 16777216)),
         "changed 2026-12-17T22:00:00Z, no sha256: " + tooLarge, tooLarge},
        {"refused to its reader", 5, std::nullopt,
         std::make_exception_ptr(installer::AccessDenied()),
         "changed 2026-12-17T22:00:00Z, no sha256: cannot read it: Permission denied",
         "cannot read it: Permission denied"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        installer::InstalledFile licence;
        licence.name = u"TALVO.LIC";
        licence.size = test.size;
        licence.sha256 = test.sha256;
        licence.unread = test.unread;
        licence.modified = kChanged;
        const std::string file = cli::platform::NativeText(kFolder + u"TALVO.LIC");

        EXPECT_EQ(cli::ListTextLine(kFolder, licence), "TALVO: " + file + ", " +
                                                           std::to_string(test.size) + " bytes, " +
                                                           test.text + "\n");
        const std::string line = cli::ListJsonLine(kFolder, licence);
        EXPECT_EQ(line.back(), '\n');
        EXPECT_EQ(nlohmann::json::parse(line),
                  nlohmann::json({{"product", "TALVO"},
                                  {"file", file},
                                  {"name", "TALVO.LIC"},
                                  {"size", test.size},
                                  {"sha256", test.sha256 ? nlohmann::json(*test.sha256) : nullptr},
                                  {"modified", "2026-12-17T22:00:00Z"},
                                  {"error", test.error}}));
    }
}

} // namespace
