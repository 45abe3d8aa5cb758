#pragma once
// The small shared figure with a few more objects that lists are about: a half-line [AB) named by
// its points, a command q, a triangle T, a tetrahedron H and a sphere S (drawn, but leaving no
// trace), and a real m = k + 1 that is not free.
#include "figuretexte.h"

namespace kr::essai {

class FigureListes : public FigureTexte {
protected:
    std::uint8_t AB1 = 0, q = 0, T = 0, H = 0, S = 0, m = 0;

    void SetUp() override {
        FigureTexte::SetUp();
        AB1 = creeObjet(f, codeDemiDroiteDeuxPoints, "", {A, B}, {0, 0, 0, 4, 0, 0});
        q = creeObjet(f, codeSortieModeTrace, "q");
        T = creeObjet(f, codePolygoneSommets, "T", {A, B, C});
        H = creeObjet(f, codePolyedreSommets, "H", {A, B, C, A1});
        S = creeObjet(f, codeSphere, "S", {A}, {0, 0, 0, 1, 1}, {"1"});
        m = creeObjet(f, codeCalculAlgebrique, "m", {}, {4}, {"k+1"});
        nomErreur1.vide();
    }
};

}  // namespace kr::essai
