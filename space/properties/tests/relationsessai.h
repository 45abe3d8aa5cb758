#pragma once
// A space figure whose objects hold exactly the reals a test gives them (no computation), and
// the evaluation of one relation on it as the test driver asks for it: the result preset to
// 0, 1, 0, 0, 0, the tolerance fixed just before.
//     const int a = point(0, 0, 0), b = point(1, 0, 0), p = point(2, 1e-5, 0);
//     evalue(1, {p, a, b}).vrai          p on the line (a b)
//     indefini(p);                       p's invalid flag set
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

#include "space/foundation/catalogue.h"
#include "space/foundation/tests/figureessai.h"
#include "space/model/constructions/geometrie.h"
#include "space/properties/relations.h"

namespace kr::essai {

// The result with its five leading bytes, for messages.
inline std::array<int, 5> octets(const TresultatTest& r) {
    return {r.vrai, r.argumentsResolus, r.objetIndefini, r.indefiniPartiel, r.rangIndefini};
}

// The arguments of a request: entries in order, then the values (255.0 where none is given).
inline TargumentsRelation arguments(std::initializer_list<int> entrees, std::initializer_list<double> valeurs = {}) {
    TargumentsRelation a;
    if (entrees.size() > a.objets.size() || valeurs.size() > a.valeurs.size()) throw std::logic_error("too many");
    for (int e : entrees) a.objets[a.nbEntrees++] = static_cast<std::uint8_t>(e);
    std::size_t k = 0;
    for (double v : valeurs) a.valeurs[k++] = v;
    return a;
}

// One evaluation on any figure, as the driver runs it.
inline TresultatTest evalue(const TfigureKorimble& f, std::uint8_t type, const TargumentsRelation& a,
                            std::uint8_t tolerance = 0) {
    TresultatTest r;
    fixeToleranceRelation(tolerance);
    evalueRelation(f, type, a, r);
    return r;
}

class Relations : public ::testing::Test {
protected:
    FigureEssai essai;
    TfigureKorimble& f = *essai.f;

    void TearDown() override { fixeToleranceRelation(0); }

    int point(double x, double y, double z) { return essai.ajoute(codePointLibreEspace, "", {x, y, z, 0}); }
    int point(const Tvecteur3& p) { return point(p.x, p.y, p.z); }
    // A line or half-line object through p of direction u (reals 1-3, 4-6).
    int droite(const Tvecteur3& p, const Tvecteur3& u) {
        return essai.ajoute(codeDroiteDeuxPoints, "", {p.x, p.y, p.z, u.x, u.y, u.z});
    }
    int demiDroite(const Tvecteur3& p, const Tvecteur3& u) {
        return essai.ajoute(codeDemiDroiteDeuxPoints, "", {p.x, p.y, p.z, u.x, u.y, u.z});
    }
    // Centre, normal, radius (reals 1-7).
    int cercle(const Tvecteur3& c, const Tvecteur3& n, double r) {
        return essai.ajoute(codeCercleCentreRayon, "", {c.x, c.y, c.z, n.x, n.y, n.z, r});
    }
    // The circle's reals, then the starting point and the angle (reals 8-11).
    int arc(const Tvecteur3& c, const Tvecteur3& n, double r, const Tvecteur3& debut, double angle) {
        return essai.ajoute(codeArcAxe, "", {c.x, c.y, c.z, n.x, n.y, n.z, r, debut.x, debut.y, debut.z, angle});
    }
    int sphere(const Tvecteur3& c, double r) { return essai.ajoute(codeSphere, "", {c.x, c.y, c.z, r}); }
    // a x + b y + c z + d = 0.
    int plan(double a, double b, double c, double d) { return essai.ajoute(codePlanNomme, "", {a, b, c, d}); }
    // x' = r1 + r2 x + r3 y + r4 z, y' = r5 + ..., z' = r9 + ...
    int transformation(std::initializer_list<double> reels) {
        return essai.ajoute(codeTranslationVecteur, "", reels);
    }
    void indefini(int n) { objetNumero(f, n).objetInvalide = 1; }

    TresultatTest evalue(std::uint8_t type, std::initializer_list<int> entrees, std::uint8_t tolerance = 0,
                         std::initializer_list<double> valeurs = {}) {
        return essai::evalue(f, type, arguments(entrees, valeurs), tolerance);
    }
};

}  // namespace kr::essai
