/*
 * Checks that each loaded library has its own copy of the base flags, apart from the test
 * program's, and that initialisation clears them.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "base/etat.h"

namespace {

struct Sonde {
    void* lib = nullptr;
    bool* silencieux = nullptr;
    bool* boiteOuverte = nullptr;
    explicit Sonde(const char* chemin) {
        lib = dlopen(chemin, RTLD_NOW | RTLD_LOCAL);
        // The pointers stay null after a failed load, so the test must assert on lib before it
        // follows them.
        if (!lib) return;
        silencieux = reinterpret_cast<bool* (*)()>(dlsym(lib, "sondeModeSilencieux"))();
        boiteOuverte = reinterpret_cast<bool* (*)()>(dlsym(lib, "sondeBoiteMessageOuverte"))();
    }
    // The flags live inside the library, so their pointers are good only while the probe exists.
    ~Sonde() {
        if (lib) dlclose(lib);
    }
};

}  // namespace

TEST(EtatBase, EachDeliverableKeepsItsOwnFlags) {
    Sonde a(SONDE_A), b(SONDE_B);
    ASSERT_TRUE(a.lib) << dlerror();
    ASSERT_TRUE(b.lib) << dlerror();
    ASSERT_NE(a.silencieux, b.silencieux);
    ASSERT_NE(a.silencieux, &base::modeSilencieux);

    base::modeSilencieux = false;
    *a.silencieux = true;
    *a.boiteOuverte = true;
    EXPECT_FALSE(*b.silencieux);
    EXPECT_FALSE(*b.boiteOuverte);
    EXPECT_FALSE(base::modeSilencieux);
    *a.silencieux = false;
    *a.boiteOuverte = false;
}

TEST(EtatBase, LoadClearsBothFlags) {
    // Both start true, so that the clearing can be seen.
    base::modeSilencieux = true;
    base::boiteMessageOuverte = true;
    base::initialiseUnitesBase();
    EXPECT_FALSE(base::modeSilencieux);
    EXPECT_FALSE(base::boiteMessageOuverte);
}
