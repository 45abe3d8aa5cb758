#pragma once
// A small figure whose objects the readers of names and lists are tried on.
#include <gtest/gtest.h>

#include <string>

#include "plane/model/formules.h"
#include "plane/model/styles.h"
#include "plane/model/tests/outils.h"

namespace vr::test {

// After the eight predefined objects: the points A (protected) and B, a circle c, a vector u,
// a line d not made from two points, the line (AB) through A and B, and a free real k = 3.
class FigureNoms : public ::testing::Test {
protected:
    Figure figure;
    TfigureVarenda& f = *figure;
    std::uint8_t A = 0, B = 0, c = 0, u = 0, d = 0, AB = 0, k = 0;

    void SetUp() override {
        A = ajouteObjet(f, codePointLibrePlan, "A", {0, 0, 0});
        fixeMarqueObjet(f.objets[A], marqueProtege, true);
        B = ajouteObjet(f, codePointLibrePlan, "B", {4, 0, 0});
        c = ajouteObjet(f, 147, "c", {0, 0, 4}, {A, B});
        u = ajouteObjet(f, codeExpressionVectorielle, "u", {1, 2});
        d = ajouteObjet(f, 31, "d", {0, 0, 1, 0}, {B, objetAxeX, 0});
        AB = ajouteObjet(f, codeDroiteDeuxPoints, "", {0, 0, 1, 0}, {A, B});
        k = ajouteObjet(f, codeVariableReelleLibre, "k", {3, 0});
        nomErreur1.vide();
        nomErreur2.vide();
    }

    // A free point with its coordinates.
    std::uint8_t point(const std::string& nom, double x, double y) {
        return ajouteObjet(f, codePointLibrePlan, nom, {x, y, 0});
    }
};

}  // namespace vr::test
