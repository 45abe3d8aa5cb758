// The shortest life of a host of the space library: load it by name (it brings the plane
// library with it), unload it and leave through exit(). Anything wrong at load, at unload or in
// the exit handlers, or an entry point a host cannot find, shows as a non-zero status or a signal.
#include <dlfcn.h>

#include <cstdio>
#include <initializer_list>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "chargement_kr32: no library given\n");
        return 2;
    }
    void* lib = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "chargement_kr32: %s\n", dlerror());
        return 1;
    }
    // A host finds the library's entry points by name.
    for (const char* nom : {"KR32NumeroVersion", "AppelAideKR32"}) {
        if (!dlsym(lib, nom)) {
            std::fprintf(stderr, "chargement_kr32: %s not exported\n", nom);
            return 1;
        }
    }
    if (dlclose(lib) != 0) {
        std::fprintf(stderr, "chargement_kr32: %s\n", dlerror());
        return 1;
    }
    return 0;
}
