#include "installer/AppInfo.h"

#include "installer/BuildInfo.h"

namespace installer {

AppInfo BuildAppInfo() {
    return {{buildinfo::kVersionMajor, buildinfo::kVersionMinor, buildinfo::kVersionRevision},
            buildinfo::kAppTitle};
}

} // namespace installer
