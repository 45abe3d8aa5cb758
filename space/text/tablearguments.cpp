/*
 * Gives, for a construction code, the items to read from its sentence and what reading them must
 * check or add: controls, fixed reals, a point count, a special reading, a complement. The items
 * come from the catalogue and the rest from the table of rows; argumentsCode joins the two. A
 * complement receives the number of an item and acts at one moment only: after a given item, to
 * check values just read, or at apresLesItems, to finish the request. Complements share no state
 * but the request, the figure and the kept numbers. The table is searched by halves, so its rows
 * must stay in increasing order of code.
 */
#include "space/text/tablearguments.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "base/lignesarguments.h"
#include "base/noyau.h"
#include "platform/system.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/model/creation.h"
#include "space/model/fonctionsobjets.h"
#include "space/text/argumentscommande.h"
#include "space/text/lecturesparticulieres.h"
#include "space/text/listes.h"

namespace kr {

namespace {

constexpr int styleLieuPointsSepares = 25;  // style command: a curve of separate points
constexpr int pointsCourbeDefaut = 1000;
// Bounds each count of a mesh in comptePoints, then their product in produitPoints.
constexpr double pointsMaillageMax = 10000;

// At origin 0 the free numbers below take nombresGardes.u in place of a fresh draw; the free
// points draw whatever the origin.
bool origineRemise(const TdemandeCreation& d) { return d.origine == 0; }

double u() { return plat::randomReal(); }

// A random whole number: a u + b to the nearest integer.
double entierAleatoire(double a, double b) { return base::arrondiEntier(a * u() + b); }

// Sets the mark on the descriptor only; the caller still has to store the angle itself.
void angleEnDegres(TdemandeCreation& d) { fixeMarqueObjet(d.descripteurDemande, marqueAngleDegres, true); }

// Free objects: their first parameters.

void pointSurDroiteGraduee(TfigureKorimble&, TdemandeCreation& d, int item) {
    if (item == apresLesItems) reelDemande(d, 4) = entierAleatoire(3, -3);
}

void pointCoordonneesEntieres(TfigureKorimble&, TdemandeCreation& d, int item) {
    if (item != apresLesItems) return;
    // Each coordinate has its own draw: u = 0.9 gives 5.4 - 3 = 2.4, rounded to 2.
    for (int k = 4; k <= 6; ++k) reelDemande(d, k) = entierAleatoire(6, -3);
}

void pointSurSupport(TfigureKorimble&, TdemandeCreation& d, int item) {
    if (item == apresLesItems) reelDemande(d, 4) = u();
}

void pointSurCercle(TfigureKorimble&, TdemandeCreation& d, int item) {
    if (item != apresLesItems) return;
    angleEnDegres(d);
    // One full turn centred on 0, in radians: u = 0.5 gives 0 and u = 0.75 gives π/2.
    reelDemande(d, 4) = (2 * u() - 1) * std::numbers::pi;
}

void pointSurArc(TfigureKorimble&, TdemandeCreation& d, int item) {
    if (item != apresLesItems) return;
    angleEnDegres(d);
    // Unlike on a circle, u is stored as drawn, without being scaled to a turn.
    reelDemande(d, 4) = u();
}

// A number in an interval: its parameter, the first kept number at origin 0.
void nombreDansIntervalle(TfigureKorimble&, TdemandeCreation& d, int item) {
    if (item == apresLesItems) reelDemande(d, 4) = origineRemise(d) ? nombresGardes.u : u();
}

void reelLibre(TfigureKorimble&, TdemandeCreation& d, int item) {
    // A fresh draw is shifted below zero: u = 0.4 gives 2 - 5 = -3.
    if (item == apresLesItems) reelDemande(d, 1) = origineRemise(d) ? nombresGardes.u : 5 * u() - 5;
}

void entierLibre(TfigureKorimble&, TdemandeCreation& d, int item) {
    if (item != apresLesItems) return;
    // Both branches go through a rounding, since neither the kept number nor the draw is whole by
    // itself. A draw of u = 0.83 gives 8.3 - 5 = 3.3, hence 3.
    reelDemande(d, 1) = origineRemise(d) ? base::arrondiCoordonnee(nombresGardes.u) : entierAleatoire(10, -5);
}

void pointDansPlan(TfigureKorimble&, TdemandeCreation& d, int item) {
    if (item != apresLesItems) return;
    reelDemande(d, 4) = u();
    reelDemande(d, 5) = u();
}

void pointDansPolygone(TfigureKorimble&, TdemandeCreation& d, int item) {
    if (item != apresLesItems) return;
    // Halving both reals keeps their sum from passing 1 as long as u does not: draws of 0.8 and
    // 0.6 give 0.4 and 0.3, a sum of 0.7.
    reelDemande(d, 4) = u() / 2;
    reelDemande(d, 5) = u() / 2;
}

// Longitude and latitude in degrees.
void pointSurSphere(TfigureKorimble&, TdemandeCreation& d, int item) {
    if (item != apresLesItems) return;
    angleEnDegres(d);
    // The longitude covers -180 to 180 and the latitude only -90 to 90, which reaches each point
    // of the sphere. With u = 0.75 they are 90 and 45.
    reelDemande(d, 4) = (2 * u() - 1) * 180;
    reelDemande(d, 5) = (2 * u() - 1) * 90;
}

void vueMemorisee(TfigureKorimble& f, TdemandeCreation& d, int item) {
    if (item != apresLesItems) return;
    // The three angles are copied as they stand when the sentence is read; turning the figure
    // afterwards does not change these reals.
    reelDemande(d, 1) = f.angleVertical;
    reelDemande(d, 2) = f.angleHorizontal;
    reelDemande(d, 3) = f.angleFrontal;
}

// A locus driven by a free integer is drawn as separate points.
void lieu(TfigureKorimble& f, TdemandeCreation& d, int item) {
    if (item != apresLesItems) return;
    // The driver is the second antecedent, so this waits until the items are read. The style goes
    // to the descriptor being requested, the locus, and leaves the driver's own style alone.
    if (objetNumero(f, antecedentDemande(d, 2)).codeConstruction == codeEntierDansIntervalle)
        appliqueStyle(d.descripteurDemande.style, styleLieuPointsSepares);
}

void homothetie(TfigureKorimble&, TdemandeCreation& d, int item) {
    if (item != apresLesItems) return;
    // Real 2 already holds the ratio. Copied to 7 and 12, it completes the diagonal of the linear
    // part, while the row sets the other six terms to 0: a ratio of 3 gives 3 0 0, 0 3 0, 0 0 3.
    reelDemande(d, 7) = reelDemande(d, 2);
    reelDemande(d, 12) = reelDemande(d, 2);
}

// The plane's equation has an X, Y or Z term: its form differs somewhere from its value at 0.
void planEquation(TfigureKorimble& f, TdemandeCreation& d, int item) {
    if (item != 2) return;
    // An expression that is not constant may take another value later, so its present value proves
    // nothing and the test is given up.
    for (int e = 2; e <= 4; ++e)
        if (!expressionConstante(d, e)) return;
    const double origine = reelDemande(d, 8);
    // Real 8 is the value at the origin. Reals 5 to 7 at 4, 3, 3 against 3 pass, because one
    // differs; 3, 3, 3 against 3 is refused, as no coordinate changes the form.
    if (reelDemande(d, 5) == origine && reelDemande(d, 6) == origine && reelDemande(d, 7) == origine)
        refuseArgument(f, d, erreurCoefficientsNuls, 1);
}

// A mesh's two counts, both constants: their product from 2 to 10000.
void produitPoints(TfigureKorimble& f, TdemandeCreation& d, int champ) {
    // Each count has its own control in the row, but two allowed counts can still make a bad
    // product: 200 by 60 gives 12000 and is refused, as is 1 by 1, while 100 by 100 just passes. A
    // count that is not constant cannot be judged here.
    if (!expressionConstante(d, 1) || !expressionConstante(d, 2)) return;
    const double produit = reelDemande(d, 1) * reelDemande(d, 2);
    if (produit < 2 || produit > pointsMaillageMax) refuseArgument(f, d, erreurNombrePoints, static_cast<std::uint8_t>(champ));
}

void graphe2Variables(TfigureKorimble& f, TdemandeCreation& d, int item) {
    // Item 6 but field 5: items of the sentence and fields of the dialog are numbered separately,
    // and the refusal is attached to a field.
    if (item == 6) produitPoints(f, d, 5);
}

void lieuDeuxPilotes(TfigureKorimble& f, TdemandeCreation& d, int item) {
    if (item == 4) produitPoints(f, d, 4);
}

// The piloting step of the free object: an integer for those that move by whole steps.
void pasPilotage(TfigureKorimble& f, TdemandeCreation& d, int item) {
    if (item != 1 || !expressionConstante(d, 1)) return;
    const int n = d.numeroObjet;
    // The number must be checked before objetNumero is asked for the object. Without a valid one
    // there is no kind to compare with, and the step is left as read.
    if (n < 1 || n > f.nombreObjets) return;
    const double pas = reelDemande(d, 1);
    // For an object that moves by whole steps, 2 passes and 0.5 is refused. Zero and negative
    // steps are the business of the row's own controlePositif.
    if (objetLibreDeGenre(genreLibre(objetNumero(f, n).codeConstruction)).pasEntier && pas != std::round(pas))
        refuseArgument(f, d, erreurPasEntier, 1);
}

// The rows.

using base::controles::distincts;
using base::controles::entier;
using base::controles::entre;
using base::controles::nonNul;

// The arguments of entier are the slot, the real, the lowest and highest values, the refusal and
// the dialog field. Here slot 1 is held in real 3, from 0 to 6.
constexpr TcontroleArgument decimales(std::uint8_t champ) { return entier(1, 3, 0, 6, erreurValeurIncorrecte, champ); }
constexpr TcontroleArgument nombrePoints(std::uint8_t slot, std::uint8_t reel, std::uint8_t champ) {
    return entier(slot, reel, 20, 1000, erreurNombrePoints, champ);
}

// Builds a row by chained calls. Each call copies the row, changes the copy and returns it, which
// lets constant rows be written in one expression. Passing Ligne itself to LigneSuite lets the
// inherited calls return a Ligne, so points or lecture can follow controles.
struct Ligne : base::LigneSuite<TsuiteArguments, Ligne> {
    using LigneSuite::LigneSuite;
    // The slot and real must be those given to nombrePoints in the same row, as in nombrePoints(3,
    // 1, 6) with points(3, 1); otherwise the default would go to one real and the control to
    // another.
    constexpr Ligne points(std::uint8_t slot, std::uint8_t reel) const {
        Ligne r = *this;
        r.l.points = {slot, reel, pointsCourbeDefaut};
        return r;
    }
    constexpr Ligne lecture(TlectureParticuliere c) const {
        Ligne r = *this;
        r.l.lecture = c;
        return r;
    }
};

// The linear part of a transformation (reals 2-4, 6-8, 10-12): the identity times k.
constexpr std::initializer_list<TreelFixe> identite = {{2, 1}, {3, 0}, {4, 0}, {6, 0}, {7, 1}, {8, 0}, {10, 0}, {11, 0}, {12, 1}};
constexpr std::initializer_list<TreelFixe> moinsIdentite = {{2, -1}, {3, 0}, {4, 0}, {6, 0}, {7, -1}, {8, 0}, {10, 0}, {11, 0}, {12, -1}};
// The diagonal, reals 2, 7 and 12, is left out because it depends on the ratio and so cannot be
// fixed in a row.
constexpr std::initializer_list<TreelFixe> horsDiagonale = {{3, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}, {11, 0}};
// A given object of a prototype has no value until the prototype gives it one.
constexpr std::initializer_list<TreelFixe> donne = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0},
                                                    {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}};
// Differs from donne only by reals 4 and 8, which are 1, so the two lists cannot be merged.
constexpr std::initializer_list<TreelFixe> repereDonne = {{1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 0},
                                                          {6, 0}, {7, 0}, {8, 1}, {9, 0}, {10, 0}};

constexpr TcontroleArgument indiceSuite = entier(1, 1, 0, 30000, erreurIndicesSuite, 1);
// The lower bound is 3 because no polygon has fewer sides; the regular polygon, prism and pyramid
// share it.
constexpr TcontroleArgument cotes(std::uint8_t slot, std::uint8_t reel, std::uint8_t champ) {
    return entier(slot, reel, 3, 40, erreurNombreSommets, champ);
}
// The slot number serves as the real number too: counts 1 and 2 land in reals 1 and 2, where
// produitPoints reads them.
constexpr TcontroleArgument comptePoints(std::uint8_t slot, std::uint8_t champ) {
    return entier(slot, slot, 1, pointsMaillageMax, erreurNombrePoints, champ);
}

// The items themselves are the catalogue rows'; here only what reading them checks and adds.
const TsuiteArguments lignes[] = {
    Ligne(codePointDroiteGraduee).complement(pointSurDroiteGraduee),
    Ligne(codePointCoordonneesEntieres).complement(pointCoordonneesEntieres),
    Ligne(codePointSurSegment).complement(pointSurSupport),
    Ligne(codePointSurDemiDroite).complement(pointSurSupport),
    Ligne(codePointSurDroite).complement(pointSurSupport),
    Ligne(codePointSurCercle).complement(pointSurCercle),
    Ligne(codePointSurArc).complement(pointSurArc),
    Ligne(codeRepetitionCommandes)
        .controles(entier(1, 1, 1, 100000000, erreurValeurIncorrecte, 2), entier(2, 2, 50, 60000, erreurValeurIncorrecte, 3)),
    Ligne(codeCourbeParametree).controles(nombrePoints(3, 1, 6)).points(3, 1),
    Ligne(codeImageHomothetie).controles(nonNul(1, 4, erreurRapportHomothetieNul, 2)),
    Ligne(codeImageHomothetieTroisPoints)
        .controles(distincts(2, 3, erreurAntecedentCentre, 2), distincts(2, 4, erreurRapportHomothetieNul, 3)),
    Ligne(codeLieu).controles(nombrePoints(1, 1, 3)).points(1, 1).complement(lieu),
    Ligne(codeTranslationVecteur).reels(identite),
    Ligne(codeSymetrieCentrale).reels(moinsIdentite),
    Ligne(codeHomothetie).controles(nonNul(1, 2, erreurRapportHomothetieNul, 2)).reels(horsDiagonale).complement(homothetie),
    Ligne(codeHomothetieTroisPoints)
        .controles(distincts(1, 2, erreurAntecedentCentre, 2), distincts(1, 3, erreurRapportHomothetieNul, 3))
        .reels(horsDiagonale),
    Ligne(codeEntierDansIntervalle).reels({{1, 0}}).complement(nombreDansIntervalle),
    Ligne(codeReelDansIntervalle).complement(nombreDansIntervalle),
    Ligne(codeAffichageValeur).controles(decimales(2)),
    Ligne(codeAffichageCoordonnees).controles(decimales(2)),
    Ligne(codeCreationIterative).lecture(lisCreationIterative),
    Ligne(codeAffectationsDirectes).lecture(lisAffectationsDirectes),
    Ligne(codePositionsMemorisees).lecture(lisPositionsMemorisees),
    Ligne(codeAffectationsAleatoires).lecture(lisAffectationAleatoire),
    Ligne(codeVariableReelleLibre).complement(reelLibre),
    Ligne(codeVariableEntiereLibre).complement(entierLibre),
    Ligne(codeSuite).controles(indiceSuite),
    Ligne(codeSuiteRecurrenteOrdreUn).controles(indiceSuite),
    Ligne(codeSuiteRecurrenteOrdreDeux).controles(indiceSuite),
    Ligne(codeTranslationDeuxPoints).reels(identite),
    Ligne(codeAffichageLongueur).controles(decimales(2)),
    Ligne(codeParametresPilotage).controles({controlePositif, 1, 1, 0, 0, erreurPasPositif, 1}).complement(pasPilotage),
    // The count is the dialog's fourth field (the interval is its third).
    Ligne(codeGrapheFormule).controles(nombrePoints(3, 1, 4)).points(3, 1),
    Ligne(codePointLibrePlan).complement(pointDansPlan),
    Ligne(codeVueMemorisee).complement(vueMemorisee),
    Ligne(codeVueDeFace).controles(entier(1, 4, 1, 50, erreurValeurIncorrecte, 2)),
    Ligne(codePolygoneRegulier).controles(cotes(1, 1, 3)),
    Ligne(codeAffichageEquationPlan).controles(decimales(2)),
    Ligne(codePatron).controles(entre(1, 1, 0, 1, erreurValeurIncorrecte, 2)),
    Ligne(codePointLibrePolygone).complement(pointDansPolygone),
    Ligne(codeProjectionOblique)
        .controles(entre(1, 1, -2, 2, erreurValeurIncorrecte, 1), entre(2, 2, -2, 2, erreurValeurIncorrecte, 2)),
    Ligne(codePointLibreSphere).complement(pointSurSphere),
    Ligne(codePrismeRegulier).controles(cotes(2, 2, 4)),
    Ligne(codePyramideReguliere).controles(cotes(2, 2, 4)),
    Ligne(codePlanEquation).complement(planEquation),
    Ligne(codeGrapheDeuxVariables).controles(comptePoints(1, 3), comptePoints(2, 5)).complement(graphe2Variables),
    Ligne(codeLieuDeuxPilotes)
        .controles(comptePoints(1, 2), distincts(1, 2, erreurPilotesEgaux, 3), comptePoints(2, 4))
        .complement(lieuDeuxPilotes),
    Ligne(codePointDonne).reels(donne),
    Ligne(codeDemiDroiteDonnee).reels(donne),
    Ligne(codeCercleDonne).reels(donne),
    Ligne(codeReelDonne).reels(donne),
    Ligne(codeVecteurDonne).reels(donne),
    Ligne(codeRepereDonne).reels(repereDonne),
    Ligne(codeUniteDonnee).reels(donne),
    Ligne(codeTransformationDonnee).reels(donne),
    Ligne(codeArcDonne).reels(donne),
    Ligne(codeFonctionDonnee).reels(donne),
    Ligne(codeSuiteDonnee).reels(donne),
    Ligne(codeFonctionDeuxVariablesDonnee).reels(donne),
    Ligne(codeFonctionTroisVariablesDonnee).reels(donne),
    Ligne(codeVariableMuette).reels(donne),
    Ligne(codeDroiteDonnee).reels(donne),
    Ligne(codePolyedreDonne).reels(donne),
    Ligne(codeSphereDonnee).reels(donne),
    Ligne(codeConeDonne).reels(donne),
    Ligne(codeCylindreDonne).reels(donne),
    Ligne(codeTroncConeDonne).reels(donne),
    Ligne(codePolygoneDonne).reels(donne),
    Ligne(codePlanDonne).reels(donne),
};

// The piloting settings have no sentence and no catalogue row: their one item is the step.
constexpr TitemArgument itemsPilotage[] = {{genreNombre, 1, 1}};

}  // namespace

// Gives nothing for a code that is neither the piloting settings nor in the catalogue. For any
// other code the row pointer is never null, so a caller can read the row without testing it.
std::optional<TargumentsCode> argumentsCode(std::uint16_t code) {
    std::span<const TitemArgument> items;
    if (code == codeParametresPilotage) items = itemsPilotage;
    else if (ligneCatalogue(code)) items = argumentsConstruction(code);
    else return std::nullopt;
    // Static, because the result keeps its address after the return. All codes without a row of
    // their own share it.
    static constexpr TsuiteArguments sansSuite{};
    const auto* fin = std::end(lignes);
    // The search stops at the first row whose code is not smaller, so equality still has to be
    // tested. A row placed out of order could be missed, and its code would then get the empty
    // row, without its controls or complement and with no error raised.
    const auto* l = std::lower_bound(std::begin(lignes), fin, code,
                                     [](const TsuiteArguments& a, std::uint16_t c) { return a.code < c; });
    return TargumentsCode{code, items, l != fin && l->code == code ? l : &sansSuite};
}

std::span<const TsuiteArguments> lignesArguments() { return lignes; }

// A circle or a polygon answers false even when its code carries usageSolide.
bool codeDeSolide(std::uint16_t code) {
    const TcategorieObjet c = categorieConstruction(code);
    return usageCode(code, usageSolide) && c != categorieCercle && c != categoriePolygone;
}

// No category is set aside here, unlike in codeDeSolide: the usage alone decides.
bool codeDeConvexe(std::uint16_t code) { return usageCode(code, usageConvexe); }

}  // namespace kr
