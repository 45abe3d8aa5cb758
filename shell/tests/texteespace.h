#pragma once
// The text of a space figure the program under test holds, as the space library it bound writes
// it: the screen tests compare it with what was saved or typed.
#include <dlfcn.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/memory.h"
#include "shell/espace.h"

namespace vktest {

inline std::string texteFigureEspace(std::int32_t numero) {
    std::error_code ec;
    const std::filesystem::path chemin =
        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / shell::nomBibliothequeEspace;
    void* bibliotheque = dlopen(chemin.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!bibliotheque) return {};
    std::string texte;
    if (auto f = reinterpret_cast<plat::HGlobal (*)(std::int16_t)>(dlsym(bibliotheque, "KRTexteFigure")))
        if (const plat::HGlobal bloc = f(static_cast<std::int16_t>(numero))) {
            if (const auto* c = static_cast<const char*>(plat::globalLock(bloc))) texte = c;
            plat::globalUnlock(bloc);
            plat::globalFree(bloc);
        }
    dlclose(bibliotheque);
    return texte;
}

}  // namespace vktest
