#pragma once

// Known SHA-256 digests (FIPS 180-2's examples and longer inputs), for the checksum of each system.

#include <cstddef>
#include <string>
#include <vector>

#include "installer/BoundedCopy.h"

namespace checksum_cases {

struct Case {
    std::string input;
    const char* digest;
};

inline std::vector<Case> Cases() {
    return {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        // Exactly one read chunk, and one byte more: the end of input falls on and past a chunk.
        {std::string(installer::kChunkSize, 'a'),
         "bf718b6f653bebc184e1479f1935b8da974d701b893afcf49e701f3e2f9f9c5a"},
        {std::string(installer::kChunkSize + 1, 'a'),
         "008ffc88d3c96a9f307524eb361e47c5222a887fc45fa0c1fb8d429c5c23b430"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
}

} // namespace checksum_cases
