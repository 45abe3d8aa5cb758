#pragma once
// A figure of slot 1 of the table of open figures, read from the lines of a figure text, with
// the library's load-time state and every message box answered and noted.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "plane/model/demande.h"
#include "plane/model/figures.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/tests/outils.h"
#include "plane/properties/phrasestest.h"
#include "plane/text/tests/textefigure.h"
#include "platform/system.h"

namespace vr::test {

class FigureTest : public ::testing::Test {
    std::uint32_t graine_;

protected:
    EtatBibliotheque etat;
    vktest::BoitesNotees boites;
    TfigureVarenda& f = ouvreFigure(1);

    // The trials in general draw from a seed of the test's, so that their outcome never rests on
    // where the generator happens to be.
    FigureTest() : graine_(plat::randomSeed()) {
        remplitCrochetsProprietes();
        plat::setRandomSeed(84);
    }
    ~FigureTest() override {
        plat::setRandomSeed(graine_);
        crochetsProprietes = {};
        libereFigure(tableFiguresOuvertes[0]);
    }

    // Reads the lines into the figure; the test stops when a line fails.
    void lit(std::initializer_list<std::string_view> lignes) {
        const std::string texte = joint(lignes);
        ASSERT_EQ(litTexteFigure(f, texte.c_str(), origineTexte), 0) << texte;
    }
    std::uint8_t objet(std::string_view designation) const { return numeroObjetDesigne(f, designation); }
    double reel(std::string_view designation, int k) const { return reelObjet(f, objet(designation), k); }
    // Places a free point in the plane.
    void place(std::string_view point, double x, double y) {
        fixeReelObjet(f, objet(point), 1, x);
        fixeReelObjet(f, objet(point), 2, y);
    }
    void recalculeTout() {
        for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) recalculeObjet(f, k);
    }
    std::int16_t teste(const std::string& phrase) { return VRTestParTexte(1, phrase.c_str()); }
    // The code of a sentence and the boxes it showed, as "caption: text".
    struct Reponse {
        int code;
        std::vector<std::string> boites;
    };
    Reponse reponse(const std::string& phrase) {
        boites.demandes.clear();
        Reponse r{teste(phrase), {}};
        for (const auto& b : boites.demandes) r.boites.push_back(b.caption + ": " + b.text);
        return r;
    }
    std::string texteBoite(std::size_t i = 0) const {
        return i < boites.demandes.size() ? boites.demandes[i].text : std::string("(no box)");
    }
};

}  // namespace vr::test
