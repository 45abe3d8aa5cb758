/*
 * Recalculates solids and the measures taken on them, one construction code at a time. A table
 * pairs each code with a function of a common signature, and enregistreCalculsSolides hands that
 * table to the engine. The functions for solids first evaluate the object's formulas where it has
 * some, mark the object invalid with a reason when a checked value is out of range, then call the
 * builder of the solid. Lengths given by formulas are multiplied by the object's unit length, and
 * measures are divided by it.
 */
#include "space/solids/calculssolides.h"

#include <cmath>
#include <cstdint>

#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/constructions/fonctions.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/constructions/lieux.h"
#include "space/model/constructions/lignessurfaces.h"
#include "space/model/constructions/nombres.h"
#include "space/model/constructions/points.h"
#include "space/model/moteur.h"
#include "space/model/raisons.h"
#include "space/model/solides.h"
#include "space/solids/interieur.h"
#include "space/solids/polyedres.h"

namespace kr {
namespace {

// A polyhedron or polygon whose vertices are made as its row says.
template <SommetsPolyedre S>
void polyedre(TfigureKorimble& f, std::uint8_t objet) {
    // The vertex kind is a template argument, so each table row gets a plain function with the
    // signature that the table needs.
    calculePolyedre(f, objet, S);
}

void polygoneRegulier(TfigureKorimble& f, std::uint8_t objet) {
    double n = 0;
    // The local n only receives a copy; the builder is given no count and has to find it through
    // the object.
    if (!evalueExpressionDansReel(f, objet, 1, 1, n)) return;
    calculePolyedre(f, objet, SommetsPolyedre::regulier);
}

void prismeOuPyramide(TfigureKorimble& f, std::uint8_t objet) {
    double h = 0, n = 0;
    if (!evalueExpressionDansReel(f, objet, 1, 1, h) || !evalueExpressionDansReel(f, objet, 2, 2, n)) return;
    // Written as a negation so that a NaN height is refused along with zero and negative ones.
    if (!(h >= 1e-6)) return marqueInvalide(f, objet, raisonHauteurNonPositive);
    // Reals 1 and 2 take the formula results and real 3 the scaled height: a height of 3 with a
    // unit length of 2 stores 6.
    fixeReel(f, objet, 3, h * valeurUniteLongueur(f, objet));
    calculePolyedre(f, objet, SommetsPolyedre::regulier);
}

void sphere(TfigureKorimble& f, std::uint8_t objet) {
    double r = 0;
    // The raw radius goes to real 5 because reals 1 to 3 hold the centre and real 4 the scaled
    // radius.
    if (!evalueExpressionDansReel(f, objet, 1, 5, r)) return;
    // Refused before the centre is written: the sphere keeps its last shape.
    if (!(r >= 1e-10)) return marqueInvalide(f, objet, raisonRayonNonPositif);
    fixeReels3(f, objet, 1, pointObjet(f, antecedent(f, objet, 1)));
    fixeReel(f, objet, 4, r * valeurUniteLongueur(f, objet));
    calculeSolideSphere(f, objet);
}

void patron(TfigureKorimble& f, std::uint8_t objet) {
    double o = 0;
    if (!evalueExpressionDansReel(f, objet, 1, 1, o)) return;
    // Both bounds are accepted, and a NaN fails the test too.
    if (!(o >= 0 && o <= 1)) return marqueInvalide(f, objet, raisonHorsLimites);
    calculePatron(f, objet);
}

void revolution(TfigureKorimble& f, std::uint8_t objet) {
    double r = 0;
    if (!evalueExpressionDansReel(f, objet, 1, 1, r)) return;
    // Only the truncated cone has a second formula. Reusing r loses nothing, since the builder
    // works from the object and not from this local.
    if (objetNumero(f, objet).codeConstruction == codeTroncCone && !evalueExpressionDansReel(f, objet, 2, 2, r)) return;
    calculeSolideDeRevolution(f, objet);
}

void calotte(TfigureKorimble& f, std::uint8_t objet) { marqueObjetIndefini(f, objet); }

void mesureSolide(TfigureKorimble& f, std::uint8_t objet) {
    // The unit is raised to the dimension of the measure. With a unit length of 2, a raw volume of
    // 24 gives 3, an area of 24 gives 6 and a perimeter of 24 gives 12.
    const double unite = valeurUniteLongueur(f, objet);
    const int solide = antecedent(f, objet, 1);
    switch (objetNumero(f, objet).codeConstruction) {
    case codeVolume: fixeReel(f, objet, 1, volumeSolide(f, solide) / (unite * unite * unite)); return;
    case codeAireConvexe: fixeReel(f, objet, 1, aireSolide(f, solide) / (unite * unite)); return;
    case codePerimetre: {
        const Tsolide* s = solideObjet(f, solide);
        // The genre test must come before the cast. A missing solid, or one that is not a
        // polyhedron, gives a perimeter of 0.
        const double p = s && s->genre == solidePolyedre ? perimetrePolygone(static_cast<const TsolidePolyedre&>(*s)) : 0;
        fixeReel(f, objet, 1, p / unite);
        return;
    }
    default: return;
    }
}

// Several codes may share a function that reads the code again. A new measure therefore needs a
// row here and a case in mesureSolide, whose default writes nothing.
constexpr TenregistrementCalcul calculs[] = {
    {codePolygoneEnveloppe, polyedre<SommetsPolyedre::enveloppe>},
    {codeSectionPolyedre, polyedre<SommetsPolyedre::section>},
    {codeImagePolyedre, polyedre<SommetsPolyedre::image>},
    {codePolygoneSommets, polyedre<SommetsPolyedre::donnes>},
    {codePolygoneRegulier, polygoneRegulier},
    {codeVolume, mesureSolide},
    {codeAireConvexe, mesureSolide},
    {codeSphere, sphere},
    {codeIntersectionPolyedreDemiEspace, polyedre<SommetsPolyedre::demiEspace>},
    {codePatron, patron},
    {codeIntersectionPolyedres, polyedre<SommetsPolyedre::intersection>},
    {codePolyedreSommets, polyedre<SommetsPolyedre::donnes>},
    {codeCylindre, revolution},
    {codeCone, revolution},
    {codeTroncCone, revolution},
    {codeCalotte, calotte},
    {codePerimetre, mesureSolide},
    {codeImagePolygone, polyedre<SommetsPolyedre::image>},
    {codePrismeRegulier, prismeOuPyramide},
    {codePyramideReguliere, prismeOuPyramide},
    {codePolyedreEnveloppe, polyedre<SommetsPolyedre::enveloppe>},
};

}  // namespace

void enregistreCalculsSolides() { enregistreCalculs(calculs); }

// Registers the seven families of calculations in one call; a new family has to be added here to
// be registered with them.
void enregistreCalculsConstructions() {
    enregistreCalculsMesures();
    enregistreCalculsValeurs();
    enregistreCalculsPoints();
    enregistreCalculsLignesEtSurfaces();
    enregistreCalculsLieux();
    enregistreCalculsSolides();
    enregistreCalculsFonctions();
}

}  // namespace kr
