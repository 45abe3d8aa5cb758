#pragma once
// A test's file or folder as the libraries name it. Inside the program a name is a text of the
// code page, and only the platform layer turns it into the system's UTF-8: a path the test builds
// from the checkout or from the temporary folder, which may hold accents, is handed over through
// the same conversion, and a name the libraries give back is compared in their code page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/cp1252.h"
#include "platform/filenames.h"

namespace vktest {

// The program's name of the path; the test fails when the code page cannot hold it, since no
// name the libraries take reaches it.
inline std::string nomInterne(const std::filesystem::path& chemin) {
    const std::optional<std::string> nom = plat::programName(chemin.string());
    if (!nom) {
        ADD_FAILURE() << "The code page cannot hold the test's path " << chemin.string();
        return plat::utf8ToCp1252(chemin.string());
    }
    return *nom;
}

// The same for a folder, with the final '/' the libraries put before a file's name.
inline std::string dossierInterne(const std::filesystem::path& dossier) {
    std::string nom = nomInterne(dossier);
    if (nom.empty() || nom.back() != '/') nom += '/';
    return nom;
}

// The test data's folder (the checkout's testdata/) as the system names it.
inline std::filesystem::path dossierDonnees() {
    const char* d = std::getenv("VK_TESTDATA");
    return d ? d : "testdata";
}
// A figure of the test data, as the libraries name it.
inline std::string figureDonnees(const std::string& nom) { return nomInterne(dossierDonnees() / "figures" / nom); }

// The system's file of a name the libraries take, for the test's own look at it.
inline std::filesystem::path cheminSysteme(const std::string& nomInterne) { return plat::systemName(nomInterne); }

}  // namespace vktest
