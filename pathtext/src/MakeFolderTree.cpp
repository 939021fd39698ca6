#include <exception>
#include <vector>

#include "pathtext/Text.h"
#include "pathtext/modLic.h"

namespace modLic {

using namespace pathtext;

namespace {

const Text kNoDrive = u"~:";

// Counts the "\" of the folder text the way the legacy counting pass did, which keeps its
// overflow. Unlike that pass, it stops when no further "\" is found instead of searching again
// from position 0 (an invalid call).
void CountSlashes(const Text& sFolder) {
    std::int16_t iSlashCount = 0;
    std::int16_t iScanPos = 1;
    while (iScanPos < static_cast<long>(sFolder.size())) {
        iScanPos = ToInt16(SearchFrom(iScanPos, sFolder, u"\\"));
        if (iScanPos == 0) {
            break;
        }
        iSlashCount = ToInt16(iSlashCount + 1L);
        iScanPos = ToInt16(iScanPos + 1L);
    }
}

} // namespace

void MakeFolderTree(const Text& sFullPath,
                    const std::function<void(const std::u16string&)>& createFolder) {
    Text sWorkPath = TrimSpaces(sFullPath);
    if (sWorkPath.empty()) {
        return;
    }

    // A network path keeps "\\server\share" as its root, like a drive: neither is ever created.
    bool networkPath = false;
    if (!Contains(sWorkPath, u":")) {
        networkPath = sWorkPath.starts_with(u"\\\\");
        // Built as a new text: GCC 12 warns falsely (-Wrestrict) on inserting at the front.
        Text sPrefix = kNoDrive;
        if (sWorkPath.front() != u'\\') {
            sPrefix += u'\\';
        }
        sWorkPath = sPrefix + sWorkPath;
    }
    if (!Contains(sWorkPath, u".")) {
        sWorkPath += u"\\*.*"; // a path without "." is all folders
    }

    Text sDrive;
    Text sFolder;
    SplitFileSpec(sWorkPath, sDrive, sFolder);

    // A folder text of less than two characters leaves no folder to create ("C:x.lic", a file in
    // a root, a first folder name holding a "."): the licence folder exists, nothing to do.
    if (sFolder.size() < 2) {
        return;
    }
    sFolder = TakeFrom(sFolder, 2);
    CountSlashes(sFolder);
    sFolder = TakeFirst(sFolder, static_cast<long>(sFolder.size()) - 1);

    std::vector<Text> asFolderName;
    std::int16_t iScanPos = 1;
    while (iScanPos > 0) {
        Text sDelim = u"\\";
        Text sFolderName = NextToken(iScanPos, sFolder, sDelim, Text());
        if (!sFolderName.empty()) {
            asFolderName.push_back(std::move(sFolderName));
        }
    }

    std::size_t firstLevel = 0;
    if (sDrive == kNoDrive) {
        sDrive.clear();
    }
    if (networkPath) {
        if (asFolderName.size() < 3) {
            return;
        }
        sDrive = u"\\\\" + asFolderName[0] + u"\\" + asFolderName[1];
        firstLevel = 2;
    }

    Text sCurrent = sDrive;
    for (std::size_t level = firstLevel; level < asFolderName.size(); ++level) {
        sCurrent += u'\\';
        sCurrent += asFolderName[level];
        try {
            createFolder(sCurrent);
        } catch (const std::exception&) {
            // A folder that exists or cannot be created: its deeper levels are still tried.
        }
    }
}

} // namespace modLic
