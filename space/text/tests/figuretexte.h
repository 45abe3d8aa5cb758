#pragma once
// A small space figure whose objects the readers of names, arguments and lists are tried on.
// Extend it only by adding objects after the last one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/formules.h"
#include "space/model/tests/objetessai.h"

namespace kr::essai {

// After the 13 predefined objects:
//   points A (0,0,0), B (4,0,0), C (0,4,0), D on B, E (2,0,0) on [AB], A' (1,1,1);
//   the line (AB) named by its points, a line d through A and C, a half-line h from A through C,
//   a segment s from B to C, the segment [AC] named by its points, a plane P through A, B, C;
//   a free real k = 3, a sequence u, a vector v (0, 3, 4);
//   a protected point Q, a point F of forbidden access, an invalid point I.
class FigureTexte : public ::testing::Test {
protected:
    FigureNeuve figure;
    TfigureKorimble& f = *figure;
    std::uint8_t A = 0, B = 0, C = 0, D = 0, E = 0, A1 = 0;
    std::uint8_t AB = 0, d = 0, h = 0, s = 0, AC = 0, P = 0;
    std::uint8_t k = 0, u = 0, v = 0;
    std::uint8_t Q = 0, F = 0, I = 0;

    void SetUp() override {
        A = point("A", 0, 0, 0);
        B = point("B", 4, 0, 0);
        C = point("C", 0, 4, 0);
        D = point("D", 4, 0, 0);
        E = point("E", 2, 0, 0);
        A1 = point("A'", 1, 1, 1);
        AB = creeObjet(f, codeDroiteDeuxPoints, "", {A, B}, {0, 0, 0, 4, 0, 0});
        d = creeObjet(f, codeDroiteNommee, "d", {A, C}, {0, 0, 0, 0, 4, 0});
        h = creeObjet(f, codeDemiDroiteOriginePoint, "h", {A, C}, {0, 0, 0, 0, 4, 0});
        s = creeObjet(f, codeSegmentNomme, "s", {B, C}, {4, 0, 0, 0, 4, 0});
        AC = creeObjet(f, codeSegmentDeuxPoints, "", {A, C}, {0, 0, 0, 0, 4, 0});
        P = creeObjet(f, codePlanNomme, "P", {A, B, C}, {0, 0, 1, 0});
        k = creeObjet(f, codeVariableReelleLibre, "k", {}, {3, 3}, {"3"});
        u = creeObjet(f, codeSuite, "u", {}, {0, 0}, {"0", "n"});
        v = creeObjet(f, codeVecteurCoordonnees, "v", {objetRxyz}, {0, 0, 0, 0, 3, 4},
                      {{"0", "", typeReel}, "3", "4"});
        Q = point("Q", 5, 5, 5);
        fixeMarqueObjet(objetNumero(f, Q), marqueProtege, true);
        F = point("F", 6, 6, 6);
        fixeMarqueObjet(objetNumero(f, F), marqueAccesInterdit, true);
        I = point("I", 7, 7, 7);
        objetNumero(f, I).objetInvalide = 1;
        nomErreur1.vide();
        nomErreur2.vide();
    }

    // A free point of space with its coordinates.
    std::uint8_t point(const std::string& nom, double x, double y, double z) {
        return creeObjet(f, codePointLibreEspace, nom, {}, {x, y, z, 0}, {"0"});
    }
};

}  // namespace kr::essai
