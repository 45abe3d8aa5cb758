#pragma once
// Figures made in windows of the platform's table, with the library's load-time state and the
// rendering's hooks in place; figure files written into a folder of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/messagesprives.h"
#include "plane/foundation/fenetremere.h"
#include "plane/model/figures.h"
#include "plane/model/objets.h"
#include "plane/render/blocdessin.h"
#include "plane/render/creationfigure.h"
#include "plane/render/installation.h"
#include "plane/render/pipeline.h"
#include "plane/text/tests/textefigure.h"
#include "platform/window.h"
#include "testing/nominterne.h"
#include "testing/numerotest.h"

namespace vr::test {

inline std::string lignes(const std::vector<std::string>& l) {
    std::string t;
    for (const std::string& x : l) t += x + "\r\n";
    return t;
}

// The figure of the acceptance: A, B, the segment [AB] and its midpoint I.
inline std::string texteSegment() {
    return lignes({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 0, 0", "B point libre",
                   "Objet libre B, param\xE8tres: 4, 2", "Segment [AB]", "I milieu du segment [AB]",
                   "Fin de la figure"});
}

class Rendu : public ::testing::Test {
protected:
    EtatBibliotheque etat;
    vktest::BoitesNotees boites;
    // WM_TEXTE_A_CORRIGER as the window handled it: sent while its figure was made, or pumped.
    std::vector<plat::WParam> avisTexte;
    plat::FunctionWindow fenetre{[this](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
        if (m == base::WM_TEXTE_A_CORRIGER) avisTexte.push_back(w);
        return 0;
    }};
    std::filesystem::path dossier;

    Rendu() {
        installeRendu();
        creeFenetreMereVR();
        fenetre.setClientSize(largeurFigureSansFenetre, hauteurFigureSansFenetre);
        dossier = std::filesystem::temp_directory_path() /
                  ("vr_rendu_" + std::to_string(::getpid()) + "_" + vktest::numeroDuTest());
        std::filesystem::create_directories(dossier);
    }
    ~Rendu() override {
        for (int n = 1; n <= nombreFiguresOuvertes; ++n) VRdetruitFigureMeme(n);
        detruitFenetreMereVR();
        plat::removeMessages(0, 0, 0);
        std::filesystem::remove_all(dossier);
    }

    std::string ecritFichier(const std::string& nom, const std::string& texte) {
        const std::filesystem::path chemin = dossier / nom;
        std::ofstream(chemin, std::ios::binary) << texte;
        return vktest::nomInterne(chemin);
    }
    TfigureVarenda& figure(std::int32_t n) { return *figureNumero(n); }
    std::int32_t ouvre(const std::string& chemin = "") {
        return creeFigureVRPourFenetreExterne(fenetre.handle(), chemin.c_str(), 0xFFFFFF);
    }
    std::size_t messagesEnAttente(std::uint32_t message) {
        std::size_t n = 0;
        while (plat::peekMessage(fenetre.handle(), message, message, true)) ++n;
        return n;
    }
};

}  // namespace vr::test
