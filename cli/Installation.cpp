#include "Installation.h"

#include <optional>
#include <string>

#include "Failure.h"
#include "FaultReason.h"
#include "LicenceFiles.h"
#include "WriteLicence.h"
#include "installer/BoundedCopy.h"
#include "installer/FileFaults.h"
#include "installer/Recognition.h"
#include "pathtext/RuntimeError.h"

namespace cli {

namespace {

// The file's own name, the only part of the path that recognition reads.
std::u16string BareName(const std::u16string& path) {
    const std::size_t separator = path.find_last_of(u'\\');
    return separator == std::u16string::npos ? path : path.substr(separator + 1);
}

std::optional<installer::RecognisedLicence> Recognise(const std::u16string& source) {
    try {
        return installer::RecogniseLicence(source);
    } catch (const pathtext::RuntimeError& error) {
        // The legacy rules count in 16 bits: a path beyond that overflows.
        throw Failure(std::string("its path is too long for the recognition rules (") +
                      error.what() + ")");
    }
}

} // namespace

FileReport Installation::install(const std::string& file) {
    FileReport report;
    report.file = file;
    try {
        const std::u16string source = RequireFullPath(file);
        ChosenFile licenceFile(file);
        if (licenceFile.size() > installer::kLargestLicence) {
            throw Failure(
                ReasonOf(installer::TooLarge(licenceFile.size(), installer::kLargestLicence)));
        }
        const std::optional<installer::RecognisedLicence> licence = Recognise(source);
        if (!licence) {
            report.result = Result::Unknown;
            report.error = "no product name in \"" + platform::Utf8(BareName(source)) + "\"";
            // Not a licence: no request to change one, so nothing to record (as remove of a name
            // that is no product's).
            return report;
        }
        const std::u16string destination = licenceFolder_ + licence->destinationName;
        report.product = platform::Utf8(licence->product);
        report.destination = platform::NativeText(destination);

        const auto [claim, firstClaim] = claimed_.try_emplace(destination, file);
        if (!firstClaim) {
            throw Failure(*report.destination + " is the destination of \"" + claim->second +
                          "\" earlier in this call; it is not replaced twice");
        }
        if (licenceFile.holdsSameBytesAs(destination)) {
            report.result = Result::Unchanged;
        } else if (dryRun_) {
            report.result = Result::WouldInstall;
        } else {
            const bool replaced = licenceFile.copyTo(destination);
            report.result = Result::Installed;
            record(report, platform::Utf8(licence->destinationName),
                   replaced ? installer::ChangeOutcome::Replaced
                            : installer::ChangeOutcome::Written,
                   licenceFile.size(), recorder_.active() ? licenceFile.sha256() : std::nullopt);
        }
    } catch (const Failure& failure) {
        report.result = Result::Failed;
        report.error = failure.what();
        record(report, report.destination.value_or(file), installer::ChangeOutcome::Refused);
    }
    return report;
}

} // namespace cli
