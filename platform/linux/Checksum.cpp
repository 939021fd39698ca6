#include "Checksum.h"

#include <glib.h>

#include "installer/BoundedCopy.h"

namespace linuxplatform {

void Sha256::Free::operator()(GChecksum* checksum) const noexcept {
    g_checksum_free(checksum);
}

Sha256::Sha256() : checksum_(g_checksum_new(G_CHECKSUM_SHA256)) {}

void Sha256::update(const char* data, std::size_t size) {
    g_checksum_update(checksum_.get(), reinterpret_cast<const guchar*>(data),
                      static_cast<gssize>(size));
}

std::string Sha256::hexDigest() const {
    // g_checksum_get_string closes the checksum: a copy keeps this one open.
    const std::unique_ptr<GChecksum, Free> copy(g_checksum_copy(checksum_.get()));
    return g_checksum_get_string(copy.get());
}

std::string Sha256Of(const installer::ByteSource& input) {
    Sha256 checksum;
    installer::ReadToEnd(
        input, [&checksum](const char* data, std::size_t size) { checksum.update(data, size); });
    return checksum.hexDigest();
}

} // namespace linuxplatform
