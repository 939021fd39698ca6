#include <string>

#include "ApplicationFolder.h"
#include "CommandLineText.h"
#include "Files.h"
#include "NativePath.h"
#include "OwnFolder.h"

namespace linuxplatform {

OwnFolder::OwnFolder() : folder_(ApplicationFolder()) {}

std::optional<std::u16string> OwnFolder::path() const {
    if (WhyInexpressible(folder_)) {
        return std::nullopt;
    }
    return FromNativePath(folder_);
}

bool OwnFolder::replace(const std::u16string& name, std::uint64_t size,
                        const installer::ByteSource& input) const {
    const std::string separator = folder_ == "/" ? "" : "/";
    return WriteFileReplacing(input, size, folder_ + separator + ToUtf8(name));
}

} // namespace linuxplatform
