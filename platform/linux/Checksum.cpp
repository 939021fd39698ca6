#include "Checksum.h"

#include <glib.h>

#include <memory>
#include <vector>

#include "installer/BoundedCopy.h"

namespace linuxplatform {

namespace {

struct ChecksumFree {
    void operator()(GChecksum* checksum) const noexcept { g_checksum_free(checksum); }
};

} // namespace

std::string Sha256Of(const installer::ByteSource& input) {
    const std::unique_ptr<GChecksum, ChecksumFree> checksum(g_checksum_new(G_CHECKSUM_SHA256));
    std::vector<char> chunk(installer::kChunkSize);
    for (;;) {
        const std::size_t count = input(chunk.data(), chunk.size());
        g_checksum_update(checksum.get(), reinterpret_cast<const guchar*>(chunk.data()),
                          static_cast<gssize>(count));
        if (count < chunk.size()) {
            break;
        }
    }
    return g_checksum_get_string(checksum.get());
}

} // namespace linuxplatform
