// Prints the program's own path and folder as the platform gives them.
#include <cstdio>

#include "platform/filenames.h"

int main() {
    const plat::SystemName p = plat::programPath();
    std::printf("%s\n%s\n", p.utf8.c_str(), p.folder().utf8.c_str());
    return 0;
}
