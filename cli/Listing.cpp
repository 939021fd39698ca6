#include "Listing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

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

// Why a licence has no SHA-256: what it is when it was never read (too large), "cannot read it: "
// and the fault otherwise; nothing for a licence that was read.
std::optional<std::string> UnreadReasonOf(const installer::InstalledFile& licence) {
    if (!licence.unread) {
        return std::nullopt;
    }
    try {
        std::rethrow_exception(licence.unread);
    } catch (const pathtext::RuntimeError& error) {
        return OpenFailureOf(error);
    }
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
    const std::string start = platform::Utf8(ProductOf(licence)) + ": " +
                              platform::NativeText(licenceFolder + licence.name) + ", " +
                              std::to_string(licence.size) + " bytes, ";
    const std::string changed = "changed " + UtcTimeText(licence.modified);
    // The reason comes last: it may hold commas of its own.
    if (const std::optional<std::string> reason = UnreadReasonOf(licence)) {
        return OneLine(start + changed + ", no sha256: " + *reason) + "\n";
    }
    return OneLine(start + "sha256 " + licence.sha256.value_or("") + ", " + changed) + "\n";
}

std::string ListJsonLine(const std::u16string& licenceFolder,
                         const installer::InstalledFile& licence) {
    nlohmann::ordered_json object;
    object["product"] = platform::Utf8(ProductOf(licence));
    object["file"] = platform::NativeText(licenceFolder + licence.name);
    object["name"] = platform::Utf8(licence.name);
    object["size"] = licence.size;
    object["sha256"] = licence.sha256 ? nlohmann::ordered_json(*licence.sha256) : nullptr;
    object["modified"] = UtcTimeText(licence.modified);
    const std::optional<std::string> reason = UnreadReasonOf(licence);
    object["error"] = reason ? nlohmann::ordered_json(*reason) : nullptr;
    // A folder's path may hold bytes that are not UTF-8 on Linux.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

} // namespace cli
