#pragma once
// Results as one comparable value for tables of cases, and a figure for the relations between
// whole objects: solids, functions and sequences computed through the engine beside plain
// objects given by their reals alone (circles, planes, vectors ...).
//     EXPECT_EQ(issue(evalue(34, {u, x, v})), (Issue{1, 1, 1, 2}));
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "space/model/constructions/fonctions.h"
#include "space/properties/relations.h"
#include "space/properties/tests/relationsessai.h"
#include "space/solids/tests/solidesessai.h"

namespace kr::essai {

// vrai, objetIndefini, indefiniPartiel and rangIndefini.
struct Issue {
    int vrai, objetIndefini, indefiniPartiel = 0, rangIndefini = 0;
    friend bool operator==(const Issue&, const Issue&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Issue& i) {
        return os << "{vrai " << i.vrai << ", objetIndefini " << i.objetIndefini << ", indefiniPartiel "
                  << i.indefiniPartiel << ", rangIndefini " << i.rangIndefini << "}";
    }
};
inline Issue issue(const TresultatTest& r) { return {r.vrai, r.objetIndefini, r.indefiniPartiel, r.rangIndefini}; }

// The arguments of a request from entries kept in a table, and values.
inline TargumentsRelation argumentsDe(const std::vector<int>& entrees,
                                      std::array<double, 3> valeurs = {valeurNonDonnee, valeurNonDonnee,
                                                                       valeurNonDonnee}) {
    TargumentsRelation a;
    if (entrees.size() > a.objets.size()) throw std::logic_error("too many entries");
    for (int e : entrees) a.objets[a.nbEntrees++] = static_cast<std::uint8_t>(e);
    a.valeurs = valeurs;
    return a;
}

class ObjetsRelations : public Solides {
protected:
    void SetUp() override {
        Solides::SetUp();
        enregistreCalculsFonctions();
        f.pixelsParUnite = 50;
    }
    void TearDown() override { fixeToleranceRelation(0); }

    // An object of the category holding these reals and nothing else.
    int brut(TcategorieObjet categorie, std::initializer_list<double> reels) {
        const int n = f.nombreObjets + 1;
        TdescripteurObjet& d = objetNumero(f, n);
        d = {};
        d.categorie = categorie;
        d.nbReels = static_cast<std::uint8_t>(reels.size());
        d.premierReel = static_cast<std::uint16_t>(f.nombreReels + 1);
        for (double x : reels) reelNumero(f, ++f.nombreReels) = x;
        f.nombreObjets = static_cast<std::uint8_t>(n);
        return n;
    }
    int indefini(int n) {
        objetNumero(f, n).objetInvalide = 1;
        return n;
    }

    Issue evalue(std::uint8_t type, const std::vector<int>& entrees, std::uint8_t t = 0,
                 std::array<double, 3> valeurs = {valeurNonDonnee, valeurNonDonnee, valeurNonDonnee}) {
        return issue(essai::evalue(f, type, argumentsDe(entrees, valeurs), t));
    }
};

}  // namespace kr::essai
