#pragma once
// What the benchmarks of figure texts share: the library's load-time state, once, with every
// message box answered, and the files of testdata/figures.
#include <fstream>
#include <sstream>
#include <string>

#include "plane/foundation/modeles.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/formules.h"
#include "plane/text/crochets.h"
#include "platform/dialogs.h"

namespace vr::bench {

inline void chargeBibliotheque() {
    static const bool fait = [] {
        plat::setMessageBoxResponder([](const plat::MessageBoxRequest&) { return plat::IDOK; });
        initialiseTablePartagee();
        initialiseModeles();
        initialiseFormules();
        remplitCrochetsTexte();
        return true;
    }();
    (void)fait;
}

// A file of testdata/figures, byte for byte; empty when it cannot be read.
inline std::string fichierFigure(const std::string& nom) {
    std::ifstream fichier(std::string(VK_TESTDATA_DIR) + "/figures/" + nom, std::ios::binary);
    std::ostringstream s;
    s << fichier.rdbuf();
    return s.str();
}

}  // namespace vr::bench
