#pragma once
// The home of a run of the program started by a test on a screen: a folder of its own for the
// user's settings, data, sockets and documents, and the language and start the test expects.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace vktest {

inline std::filesystem::path demeureProgramme(const std::string& prefixe) {
    namespace fs = std::filesystem;
    const fs::path dossier = fs::temp_directory_path() / (prefixe + std::to_string(::getpid()));
    fs::remove_all(dossier);
    for (const char* s : {"config", "data", "run", "Documents"}) fs::create_directories(dossier / s);
    fs::permissions(dossier / "run", fs::perms::owner_all);
    ::setenv("HOME", dossier.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dossier / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dossier / "data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dossier / "run").c_str(), 1);
    ::unsetenv("VK_NOUVELLE_FIGURE");
    ::unsetenv("LANGUAGE");
    ::setenv("LANG", "C.UTF-8", 1);
    return dossier;
}

}  // namespace vktest
