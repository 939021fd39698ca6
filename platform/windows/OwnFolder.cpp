#include <string>

#include "ApplicationFolder.h"
#include "Files.h"
#include "NativePath.h"
#include "OwnFolder.h"
#include "PathParts.h"

namespace windowsplatform {

namespace {

HeldFolder HeldProgramFolder() {
    const std::wstring program = FinalProgramFileName();
    HeldFolder folder(FolderOf(program));
    folder.keep(NameOf(program));
    return folder;
}

} // namespace

OwnFolder::OwnFolder() : folder_(HeldProgramFolder()) {}

std::optional<std::u16string> OwnFolder::path() const {
    return FromWide(folder_.path());
}

bool OwnFolder::replace(const std::u16string& name, std::uint64_t size,
                        const installer::ByteSource& input) const {
    return WriteFileReplacing(input, size, folder_, ToWide(name));
}

} // namespace windowsplatform
