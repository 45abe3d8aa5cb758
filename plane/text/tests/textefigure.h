/*
 * Gives each test built on TexteFigure a fresh library state and its own figure, with short calls
 * that read a text into that figure and write it back, and helpers that fetch, split and join such
 * texts on CR LF. The state lives in globals, so it is set up before the figure exists and cleared
 * after the figure is gone.
 */
#pragma once
// A figure read from and written to its text, with the library's state as it stands after
// loading: the shared table, the sentence templates, the hooks between the model and the text.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "plane/foundation/langues.h"
#include "plane/foundation/modeles.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/creation.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/tests/outils.h"
#include "plane/text/crochets.h"
#include "plane/text/ecriture.h"
#include "plane/text/lecture.h"
#include "testing/substituts.h"

namespace vr::test {

// The library's load-time state for one test, in place before the figure is made.
struct EtatBibliotheque {
    EtatBibliotheque() {
        initialiseTablePartagee();
        initialiseModeles();
        initialiseFormules();
        remplitCrochetsTexte();
        executionLigneALigne = true;
        ecritureSectionsSeparees = true;
        signalementCreationActif = true;
    }
    // The hooks are emptied before the models and the shared table are released, so none stays set
    // for the next test.
    ~EtatBibliotheque() {
        crochetsTexte = {};
        crochetsRendu = {};
        libereModeles();
        libereTablePartagee();
    }
    EtatBibliotheque(const EtatBibliotheque&) = delete;
    EtatBibliotheque& operator=(const EtatBibliotheque&) = delete;
};

// The separator is added only once the text holds something: "a", "", "b" keeps its empty middle
// line, while empty lines at the head leave nothing.
inline std::string joint(std::initializer_list<std::string_view> lignes) {
    std::string t;
    for (std::string_view l : lignes) {
        if (!t.empty()) t += "\r\n";
        t += l;
    }
    return t;
}

// Here the separator goes by index, so joining what lignesDe returned gives back the original
// text, leading empty lines included.
inline std::string joint(const std::vector<std::string>& lignes) {
    std::string t;
    for (std::size_t i = 0; i < lignes.size(); ++i) t += (i ? "\r\n" : "") + lignes[i];
    return t;
}

// The list has at least one item, and a final CR LF adds an empty one. A lone line feed does not
// split.
inline std::vector<std::string> lignesDe(std::string_view texte) {
    std::vector<std::string> lignes;
    for (std::size_t debut = 0;;) {
        const std::size_t fin = texte.find("\r\n", debut);
        lignes.emplace_back(texte.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut));
        if (fin == std::string_view::npos) return lignes;
        debut = fin + 2;
    }
}

// A file of testdata/figures, byte for byte.
inline std::string fichierFigure(const std::string& nom) {
    const char* dossier = std::getenv("VK_TESTDATA");
    // A file that cannot be opened gives an empty string, with no failure reported here.
    std::ifstream f(std::string(dossier ? dossier : "testdata") + "/figures/" + nom, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

class TexteFigure : public ::testing::Test {
protected:
    // Must stay the first member: destruction runs in reverse order, so the figure goes before the
    // tables do.
    EtatBibliotheque etat;
    vktest::BoitesNotees boites;
    Figure figure;
    TfigureVarenda& f = *figure;

    std::uint16_t lit(const std::string& texte) { return litTexteFigure(f, texte.c_str(), origineTexte); }
    std::string ecrit() {
        std::string t;
        EXPECT_EQ(ecritTexteFigure(f, t), 0);
        return t;
    }
    std::uint8_t objet(std::string_view designation) const { return numeroObjetDesigne(f, designation); }
    double reel(std::string_view designation, int k) const { return reelObjet(f, objet(designation), k); }
    void langue(TcodeLangue l) {
        tablePartagee()->langueSauvee = l;
        installeLangueProvisoire(l);
    }
};

}  // namespace vr::test
