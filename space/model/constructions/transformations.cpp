/*
 * Computes the matrix of a geometric transformation from the points, lines, planes or expressions
 * its object depends on, and writes it into that object's reals. calculsTransformations pairs
 * construction codes with the routines that serve them. The antecedents must be computed
 * beforehand, since their stored values are what the routines read. Degenerate data ends in
 * marqueInvalide with a reason; otherwise the entries are stored one by one or as a whole matrix
 * through fixeMatrice.
 */
#include "space/model/constructions/transformations.h"

#include <array>
#include <cmath>
#include <numbers>

#include "base/noyau.h"
#include "space/model/constructions/calculs.h"

namespace kr {

namespace {

// A ratio given by a formula is refused below 1e-6 in absolute value, one measured from three
// points below 1e-10: a ratio of 1e-8 fails the first test and passes the second.
constexpr double rapportNulPoint = 1e-6;   // a ratio given by a formula
constexpr double rapportNulCalcule = 1e-10;
constexpr double rapportMax = 1e10;

// The translation part, reals 1, 5 and 9.
void fixeTranslation(TfigureKorimble& f, int o, const Tvecteur3& t) {
    fixeReel(f, o, 1, t.x);
    fixeReel(f, o, 5, t.y);
    fixeReel(f, o, 9, t.z);
}

// The homothety of centre c and ratio k: its diagonal and translation.
void fixeHomothetie(TfigureKorimble& f, int o, const Tvecteur3& c, double k) {
    fixeReel(f, o, 2, k);
    fixeReel(f, o, 7, k);
    fixeReel(f, o, 12, k);
    // This translation keeps the centre fixed: with k = 3 and c.x = 1 it is -2 on x, and the
    // centre's x becomes 3 * 1 - 2 = 1.
    fixeTranslation(f, o, (1 - k) * c);
}

// Linear part entry (i, j), i and j from 0, and translation i in a 3x4 matrix.
double& lineaire(calculs::Tmatrice34& m, int i, int j) { return m[static_cast<std::size_t>(4 * i + 1 + j)]; }
// The array counts from 0 while fixeReel counts from 1: constante(m, 1) is m[4], which is real 5.
double& constante(calculs::Tmatrice34& m, int i) { return m[static_cast<std::size_t>(4 * i)]; }

}  // namespace

void calculeTranslationVecteur(TfigureKorimble& f, std::uint8_t o) {
    Tvecteur3 v;
    if (!calculs::formuleVecteur(f, o, 1, 1, v)) return;
    // formuleVecteur has already put the components in reals 1 to 3, so t.x is in place. Reals 2
    // and 3 belong to the linear part: y and z go to reals 5 and 9, and the identity's 1 and 0 are
    // put back.
    fixeReel(f, o, 5, v.y);
    fixeReel(f, o, 9, v.z);
    fixeReel(f, o, 2, 1);
    fixeReel(f, o, 3, 0);
}

void calculeTranslationDeuxPoints(TfigureKorimble& f, std::uint8_t o) {
    fixeTranslation(f, o, calculs::pointAntecedent(f, o, 2) - calculs::pointAntecedent(f, o, 1));
}

void calculeSymetrieAxiale(TfigureKorimble& f, std::uint8_t o) {
    Tvecteur3 a, u;
    if (!calculs::direction(f, o, 1, a, u)) return marqueInvalide(f, o, raisonDroitePointsConfondus);
    const std::array<double, 3> c{u.x, u.y, u.z};
    calculs::Tmatrice34 m = calculs::matrice(f, o);
    // The linear part is 2 u uT - I, which is a half-turn only for a unit u. For an axis along z
    // it is the diagonal (-1, -1, 1).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            lineaire(m, i, j) = 2 * c[static_cast<std::size_t>(i)] * c[static_cast<std::size_t>(j)] - (i == j ? 1 : 0);
    // The bracket is the point of the axis nearest the origin, the same whichever point a of the
    // axis was given. For the axis along z through (1, 0, 0), t is (2, 0, 0), so x = 3 goes to -3
    // + 2 = -1.
    const Tvecteur3 t = 2.0 * (a - scalaire(a, u) * u);
    constante(m, 0) = t.x;
    constante(m, 1) = t.y;
    constante(m, 2) = t.z;
    calculs::fixeMatrice(f, o, m);
}

// The image of P is 2c - P. Writing the translation alone is enough because the -1 diagonal does
// not depend on the centre.
void calculeSymetrieCentrale(TfigureKorimble& f, std::uint8_t o) {
    fixeTranslation(f, o, 2.0 * calculs::pointAntecedent(f, o, 1));
}

void calculeHomothetie(TfigureKorimble& f, std::uint8_t o) {
    double k = 0;
    if (!evalueExpressionDansReel(f, o, 1, 2, k)) return;
    if (std::fabs(k) < rapportNulPoint) return marqueInvalide(f, o, raisonRapportHomothetieNul);
    fixeHomothetie(f, o, calculs::pointAntecedent(f, o, 1), k);
}

void calculeHomothetieTroisPoints(TfigureKorimble& f, std::uint8_t o) {
    const Tvecteur3 centre = calculs::pointAntecedent(f, o, 1);
    const Tvecteur3 a = calculs::pointAntecedent(f, o, 2) - centre, b = calculs::pointAntecedent(f, o, 3) - centre;
    // A point on the centre gives no ratio: a would be a null divisor, and b would make the ratio
    // zero.
    if (norme(a) < calculs::normeNulle || norme(b) < calculs::normeNulle)
        return marqueInvalide(f, o, raisonRapportHomothetieIncalculable);
    if (!vecteursColineaires(a.x, a.y, a.z, b.x, b.y, b.z)) return marqueInvalide(f, o, raisonPointsNonAlignes);
    // The ratio on the axis of a's largest component; ties go to the later axis.
    double k = b.x / a.x;
    // The largest component keeps the division accurate and avoids a zero divisor. With a = (0, 2,
    // 0) and b = (0, 6, 0), the first quotient is 0/0, but the test on y replaces it with 3.
    double plusGrand = std::fabs(a.x);
    if (std::fabs(a.y) >= plusGrand) k = b.y / a.y, plusGrand = std::fabs(a.y);
    if (std::fabs(a.z) >= plusGrand) k = b.z / a.z;
    if (std::fabs(k) > rapportMax) return marqueInvalide(f, o, raisonRapportHomothetieHorsLimites);
    if (std::fabs(k) < rapportNulCalcule) return marqueInvalide(f, o, raisonRapportHomothetieNul);
    fixeHomothetie(f, o, centre, k);
}

void calculeComposee(TfigureKorimble& f, std::uint8_t o) {
    // The first antecedent applies first: A = A2 A1, t = A2 t1 + t2.
    calculs::Tmatrice34 m1 = calculs::matrice(f, antecedent(f, o, 1)), m2 = calculs::matrice(f, antecedent(f, o, 2)), m{};
    // Order matters: a translation by (1, 0, 0) followed by the homothety of ratio 2 about the
    // origin gives t = (2, 0, 0), whereas the reverse order gives (1, 0, 0).
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int k = 0; k < 3; ++k) s += lineaire(m2, i, k) * lineaire(m1, k, j);
            lineaire(m, i, j) = s;
        }
        double t = constante(m2, i);
        for (int k = 0; k < 3; ++k) t += lineaire(m2, i, k) * constante(m1, k);
        constante(m, i) = t;
    }
    calculs::fixeMatrice(f, o, m);
}

void calculeRotation(TfigureKorimble& f, std::uint8_t o) {
    Tvecteur3 a, u;
    if (!calculs::direction(f, o, 1, a, u)) return marqueInvalide(f, o, raisonDroitePointsConfondus);
    double angle = 0;
    if (!evalueExpressionDansReel(f, o, 1, 13, angle)) return;
    matriceRotationAngle(f, o, u.x, u.y, u.z, angle);
}

void calculeRotationTroisPoints(TfigureKorimble& f, std::uint8_t o) {
    Tvecteur3 a, u;
    if (!calculs::direction(f, o, 1, a, u)) return marqueInvalide(f, o, raisonDroitePointsConfondus);
    // The product with u drops the part along the axis, so the angle between n1 and n2 is that
    // between the two half-planes. A point on the axis has no half-plane, its normal is null and
    // unitaire fails.
    Tvecteur3 n1 = vectoriel(u, calculs::pointAntecedent(f, o, 3) - a), n2 = vectoriel(u, calculs::pointAntecedent(f, o, 4) - a);
    if (!unitaire(n1) || !unitaire(n2)) return marqueInvalide(f, o, raisonAngleRotation);
    // The rotation takes the half-plane of the first point to that of the second.
    double angle = base::arcCosinus(scalaire(n1, n2));
    // The arc cosine gives no sign; the triple product tells the direction of turn about u. With u
    // along z, going from the x axis to the y axis gives +90 degrees, and the reverse gives -90.
    if (scalaire(u, vectoriel(n1, n2)) < 0) angle = -angle;
    // The angle is computed in radians, whatever the object's degrees flag says.
    if (angleEnDegres(descripteur(f, o))) angle *= 180 / std::numbers::pi;
    // The angle is handed over in the object's own unit: a quarter turn is 90 with the degrees
    // flag and pi / 2 without it.
    matriceRotationAngle(f, o, u.x, u.y, u.z, angle);
}

void calculeSymetriePlan(TfigureKorimble& f, std::uint8_t o) {
    std::array<double, 4> e{};
    if (!calculs::plan(f, o, 1, e)) return marqueInvalide(f, o, raisonPlanNonValide);
    const std::array<double, 3> n{e[0], e[1], e[2]};
    calculs::Tmatrice34 m{};
    // Reflection I - 2 n nT with translation -2 d n, valid for a unit normal n. For the plane z =
    // 1, e is (0, 0, 1, -1), t.z is 2, and z = 3 goes to -3 + 2 = -1.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            lineaire(m, i, j) = (i == j ? 1 : 0) - 2 * n[static_cast<std::size_t>(i)] * n[static_cast<std::size_t>(j)];
        constante(m, i) = -2 * e[3] * n[static_cast<std::size_t>(i)];
    }
    calculs::fixeMatrice(f, o, m);
}

std::span<const TenregistrementCalcul> calculsTransformations() {
    // Static storage keeps the returned span valid after the call.
    static constexpr TenregistrementCalcul famille[] = {
        {codeTranslationVecteur, calculeTranslationVecteur},
        {codeTranslationDeuxPoints, calculeTranslationDeuxPoints},
        {codeSymetrieAxiale, calculeSymetrieAxiale},
        {codeSymetrieCentrale, calculeSymetrieCentrale},
        {codeHomothetie, calculeHomothetie},
        {codeHomothetieTroisPoints, calculeHomothetieTroisPoints},
        {codeComposeeTransformations, calculeComposee},
        {codeRotation, calculeRotation},
        {codeRotationTroisPoints, calculeRotationTroisPoints},
        {codeSymetriePlan, calculeSymetriePlan},
    };
    return famille;
}

}  // namespace kr
