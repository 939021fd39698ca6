#include "Listing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "Failure.h"
#include "FaultReason.h"
#include "OneLine.h"
#include "SystemFiles.h"
#include "installer/Recognition.h"

namespace cli {

namespace {

// A licence's name is its product, "." and an extension.
std::u16string ProductOf(const installer::InstalledFile& licence) {
    return licence.name.substr(0, licence.name.find(u'.'));
}

} // namespace

std::vector<installer::InstalledFile> ListLicences(const std::u16string& licenceFolder,
                                                   const std::optional<std::u16string>& product) {
    const auto wanted = [&product](const std::u16string& name) {
        return installer::IsInstalledLicenceName(name) &&
               (!product || name.starts_with(*product + u"."));
    };
    std::vector<installer::InstalledFile> licences;
    try {
        licences = platform::InstalledLicences(licenceFolder, wanted);
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot list the licences of " + platform::NativeText(licenceFolder) + ": " +
                      ReasonOf(error));
    }
    std::ranges::sort(licences, {}, &installer::InstalledFile::name);
    return licences;
}

std::string UtcTimeText(std::int64_t seconds) {
    using namespace std::chrono;
    const sys_seconds time{std::chrono::seconds{seconds}};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::string ListTextLine(const std::u16string& licenceFolder,
                         const installer::InstalledFile& licence) {
    return OneLine(platform::Utf8(ProductOf(licence)) + ": " +
                   platform::NativeText(licenceFolder + licence.name) + ", " +
                   std::to_string(licence.size) + " bytes, sha256 " + licence.sha256 +
                   ", changed " + UtcTimeText(licence.modified)) +
           "\n";
}

std::string ListJsonLine(const std::u16string& licenceFolder,
                         const installer::InstalledFile& licence) {
    nlohmann::ordered_json object;
    object["product"] = platform::Utf8(ProductOf(licence));
    object["file"] = platform::NativeText(licenceFolder + licence.name);
    object["name"] = platform::Utf8(licence.name);
    object["size"] = licence.size;
    object["sha256"] = licence.sha256;
    object["modified"] = UtcTimeText(licence.modified);
    // A folder's path may hold bytes that are not UTF-8 on Linux.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

} // namespace cli
