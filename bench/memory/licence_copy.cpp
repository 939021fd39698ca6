// licence_copy SOURCE DESTINATION: copies SOURCE over DESTINATION with the Linux program's
// atomic copy. Exit status 0 on success, 1 with the error on failure.

#include <cstdio>

#include "Files.h"
#include "pathtext/RuntimeError.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: licence_copy SOURCE DESTINATION\n");
        return 2;
    }
    try {
        linuxplatform::CopyFileReplacing(argv[1], argv[2]);
    } catch (const pathtext::RuntimeError& error) {
        std::fprintf(stderr, "error %d: %s\n", error.number(), error.what());
        return 1;
    }
    return 0;
}
