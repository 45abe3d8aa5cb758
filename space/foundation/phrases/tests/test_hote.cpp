// The version and help entry points as a host finds them, by name in the loaded library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/memory.h"
#include "platform/types.h"

namespace {

TEST(HoteKR32, TheVersionBlockBelongsToTheCaller) {
    void* lib = dlopen(KR32_CHEMIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    EXPECT_NE(dlsym(lib, "AppelAideKR32"), nullptr);
    // Everything else stays inside the library.
    EXPECT_EQ(dlsym(lib, "_ZN2kr19phraseDeNumeroPCharEtPc"), nullptr);
    const auto version = reinterpret_cast<plat::HGlobal (*)()>(dlsym(lib, "KR32NumeroVersion"));
    ASSERT_NE(version, nullptr);
    const plat::HGlobal bloc = version();
    ASSERT_NE(bloc, 0u);
    EXPECT_EQ(plat::globalSize(bloc), 10u);
    const auto* texte = static_cast<const char*>(plat::globalLock(bloc));
    ASSERT_NE(texte, nullptr);
    EXPECT_STREQ(texte, "1.4.0.0");
    plat::globalUnlock(bloc);
    EXPECT_EQ(plat::globalFree(bloc), 0u);
    dlclose(lib);
}

}  // namespace
