#include "Removal.h"

#include <optional>

#include "Failure.h"
#include "InstalledLicence.h"
#include "ProductNames.h"
#include "SystemText.h"
#include "installer/Recognition.h"

namespace cli {

namespace {

// The product that name names, in any letter case of its ASCII letters; nothing otherwise.
// Only the names themselves count: no search in a longer text, no other case mapping.
std::optional<std::u16string> ProductNamed(const std::string& name) {
    std::u16string upper;
    upper.reserve(name.size());
    for (const char character : name) {
        const auto code = static_cast<unsigned char>(character);
        if (code >= 0x80) {
            return std::nullopt;
        }
        upper += static_cast<char16_t>(code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code);
    }
    if (!installer::IsProductName(upper)) {
        return std::nullopt;
    }
    return upper;
}

} // namespace

FileReport Removal::remove(const std::string& product) {
    FileReport report;
    report.file = product;
    const std::optional<std::u16string> name = ProductNamed(product);
    if (!name) {
        report.result = Result::Unknown;
        report.error = "not a product name: the products are " + ProductNames(" and ");
        return report;
    }
    const std::u16string destination = licenceFolder_ + *name + u".LIC";
    report.product = Utf8(*name);
    try {
        report.destination = NativeText(destination);
        if (removed_.contains(destination) || !RemoveInstalledLicence(destination, dryRun_)) {
            report.result = Result::Unchanged;
        } else {
            removed_.insert(destination);
            report.result = dryRun_ ? Result::WouldRemove : Result::Removed;
        }
    } catch (const Failure& failure) {
        report.result = Result::Failed;
        report.error = failure.what();
    }
    return report;
}

} // namespace cli
