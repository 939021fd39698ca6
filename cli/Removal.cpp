#include "Removal.h"

#include <optional>
#include <utility>

#include "Failure.h"
#include "FaultReason.h"
#include "ProductNames.h"
#include "SystemFiles.h"
#include "installer/FileFaults.h"
#include "installer/Recognition.h"

namespace cli {

namespace {

// Removes the licence at destination: false when there is none. Raises Failure with the reason.
bool RemoveLicence(const std::u16string& destination, bool dryRun) {
    const std::string shown = platform::NativeText(destination);
    try {
        if (!platform::RemoveInstalledLicence(destination, dryRun)) {
            return false;
        }
    } catch (const installer::NotRegularFile& error) {
        throw Failure("cannot remove " + shown + ": it is " + installer::KindWords(error.kind()) +
                      ", not a licence file");
    } catch (const pathtext::RuntimeError& error) {
        throw Failure("cannot remove " + shown + ": " + ReasonOf(error));
    }
    if (!dryRun) {
        try {
            platform::MakeRemovalDurable(destination);
        } catch (const pathtext::RuntimeError& error) {
            throw Failure("removed " + shown +
                          ", but the folder could not be written to disk: " + ReasonOf(error));
        }
    }
    return true;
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
    report.product = platform::Utf8(*name);
    try {
        report.destination = platform::NativeText(destination);
        if (removed_.contains(destination) || !RemoveLicence(destination, dryRun_)) {
            report.result = Result::Unchanged;
        } else {
            removed_.insert(destination);
            report.result = dryRun_ ? Result::WouldRemove : Result::Removed;
            record(report, *report.product + ".LIC", installer::ChangeOutcome::Removed);
        }
    } catch (const Failure& failure) {
        report.result = Result::Failed;
        report.error = failure.what();
        record(report, *report.product + ".LIC", installer::ChangeOutcome::Refused);
    }
    return report;
}

} // namespace cli
