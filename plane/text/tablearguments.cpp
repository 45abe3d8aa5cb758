/*
 * Holds, by construction code, what reading a command's arguments checks and adds beyond the items
 * listed in the catalogue: range checks, fixed reals, point counts and a complement function.
 * argumentsCode joins the catalogue's items with the row found here by binary search, so the rows
 * must stay in ascending order of code. The complements work on the creation request d, that is
 * its list of objects, its reals and its descriptor. Each one acts only at the item number it
 * tests, or at apresLesItems once the items are read. They refuse a request through
 * signaleErreurArgument or by setting d.erreur.
 */
#include "plane/text/tablearguments.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "base/lignesarguments.h"
#include "base/noyau.h"
#include "plane/model/arguments.h"
#include "plane/model/catalogue.h"
#include "plane/model/genreslibres.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/primitives.h"
#include "plane/model/styles.h"
#include "plane/text/argumentscommande.h"
#include "plane/text/noms.h"
#include "platform/system.h"

namespace vr {

namespace {

constexpr std::uint8_t styleLieuPointsSepares = 25;  // style command: a curve of separate points

// True when the object is being reset: its value then comes from parametresPlacement, where
// several of the complements below would otherwise draw one at random.
bool origineRemise(const TdemandeCreation& d) { return d.origine == origineRemiseAZero; }

// A random whole number: a r + b to the nearest integer.
double entierAleatoire(double a, double b) { return base::arrondiEntier(a * plat::randomReal() + b); }

// Free objects: their first parameters.

void pointSurDroiteGraduee(TfigureVarenda&, TdemandeCreation& d, int item, int) {
    if (item != apresLesItems) return;
    // On a reset the value is taken as it stands, without rounding.
    reelDemande(d, 3) = origineRemise(d) ? parametresPlacement.u : entierAleatoire(3, -3);
}

void pointRepereEntier(TfigureVarenda&, TdemandeCreation& d, int item, int) {
    // Both coordinates come from parametresPlacement whatever the origin; nothing is drawn at
    // random here.
    if (item != apresLesItems) return;
    reelDemande(d, 3) = parametresPlacement.u;
    reelDemande(d, 4) = parametresPlacement.v;
}

void pointSurSupport(TfigureVarenda&, TdemandeCreation& d, int item, int) {
    if (item != apresLesItems) return;
    reelDemande(d, 3) = parametresPlacement.u;
}

void pointSurCercle(TfigureVarenda&, TdemandeCreation& d, int item, int) {
    if (item != apresLesItems) return;
    fixeMarqueObjet(d.descripteurDemande, marqueDegres, true);
    // The drawn angle is written back to parametresPlacement.u, so it stays there after the call.
    // It is in degrees, from -180 up to 180: a draw of 0.75 gives 90.
    if (!origineRemise(d)) parametresPlacement.u = 360 * plat::randomReal() - 180;
    // The request's real is in radians although the object is marked as shown in degrees: u = 90
    // is stored as about 1.5708.
    reelDemande(d, 3) = parametresPlacement.u * std::numbers::pi / 180;
}

// Marks the object as in degrees, then stores u exactly as pointSurSupport does, with no
// conversion to radians and no random draw.
void pointSurArc(TfigureVarenda& f, TdemandeCreation& d, int item, int avant) {
    if (item != apresLesItems) return;
    fixeMarqueObjet(d.descripteurDemande, marqueDegres, true);
    pointSurSupport(f, d, item, avant);
}

void pointDansCadre(TfigureVarenda&, TdemandeCreation& d, int item, int) {
    if (item != apresLesItems) return;
    reelDemande(d, 3) = parametresPlacement.u;
    reelDemande(d, 4) = parametresPlacement.v;
}

void nombreDansIntervalle(TfigureVarenda&, TdemandeCreation& d, int item, int) {
    if (item != apresLesItems) return;
    // The value goes into real 4; the table rows for both kinds of number in an interval set real
    // 1 to 0.
    reelDemande(d, 4) = origineRemise(d) ? parametresPlacement.u : plat::randomReal();
}

void reelLibre(TfigureVarenda&, TdemandeCreation& d, int item, int) {
    if (item != apresLesItems) return;
    reelDemande(d, 1) = origineRemise(d) ? parametresPlacement.u : 5 * plat::randomReal() - 5;
}

void entierLibre(TfigureVarenda&, TdemandeCreation& d, int item, int) {
    if (item != apresLesItems) return;
    reelDemande(d, 1) =
        origineRemise(d) ? base::arrondiCoordonnee(parametresPlacement.u) : entierAleatoire(10, -5);
}

// Given objects of a prototype's sub-figure: no value until the prototype gives them one.
void objetDonne(TfigureVarenda&, TdemandeCreation& d, int item, int) {
    if (item != apresLesItems) return;
    for (int k = 1; k <= 10; ++k) reelDemande(d, k) = 0;
    // Must come after the loop, which would otherwise clear these two reals again. A given frame
    // thus starts with reals 3 and 6 at 1 and the other eight at 0.
    if (d.code == codeRepereDonne) reelDemande(d, 3) = reelDemande(d, 6) = 1;
}

// Checks and values of single codes.

void lieu(TfigureVarenda& f, TdemandeCreation& d, int item, int) {
    if (item != apresLesItems) return;
    // A variable that runs through the whole numbers of an interval gives isolated positions, so
    // the locus takes the style of separate points. Any other variable leaves the style alone.
    if (f.objets[entreeListe(d, 2)].codeConstruction == codeEntierDansIntervalle)
        appliqueStyle(d.descripteurDemande.styleObjet, styleLieuPointsSepares);
}

void homothetie(TfigureVarenda&, TdemandeCreation& d, int item, int) {
    // With reals 2 and 4 set to 0 by the table row, this gives the same scale in both directions:
    // a ratio of 2 gives 2, 0 and 0, 2 in reals 1, 2, 4 and 5. The central symmetry row does the
    // same with -1, and the translation rows with 1.
    if (item == apresLesItems) reelDemande(d, 5) = reelDemande(d, 1);
}

void abscisseSurDroite(TfigureVarenda& f, TdemandeCreation& d, int item, int) {
    // An error already found is kept: the alignment test would only replace the first reason with
    // a later one.
    if (item != apresLesItems || d.origine <= 1 || d.erreur != 0) return;
    if (!pointSurDroite(f, entreeListe(d, 1), entreeListe(d, 2), entreeListe(d, 3)))
        d.erreur = raisonPointHorsDroite;
}

// Refuses a third point that does not choose a side of the line. A point that is one of the line's
// own two points is an argument error; a distinct point that merely lies on the line at present
// sets a reason in d.erreur instead.
void demiPlan(TfigureVarenda& f, TdemandeCreation& d, int item, int) {
    if (item != 3) return;
    const std::uint8_t p = entreeListe(d, 3);
    if (p == entreeListe(d, 1) || p == entreeListe(d, 2)) {
        signaleErreurArgument(f, d, erreurPointSurDroite, 0);
        return;
    }
    // Tested only when no error stands, so an earlier reason is not overwritten.
    if (d.erreur == 0 && pointSurDroite(f, p, entreeListe(d, 1), entreeListe(d, 2))) d.erreur = raisonPointSurLaDroite;
}

// A line or half-plane by a relation: its coefficients of X and Y, when known, are not both 0.
void relation(TfigureVarenda& f, TdemandeCreation& d, int item, int) {
    // Both slots must be constant; otherwise the coefficients can change later and nothing is
    // decided here.
    if (item != 2 || !slotConstant(d, 2) || !slotConstant(d, 3)) return;
    // The coefficients are judged by how reals 5 and 6 differ from real 7, not by their own
    // values: 4, 4, 4 means that both are 0 and is refused, while 4, 7, 4 passes.
    if (reelDemande(d, 5) == reelDemande(d, 7) && reelDemande(d, 6) == reelDemande(d, 7))
        signaleErreurArgument(f, d, erreurCoefficientsNuls, 1);
}

void pasPilotage(TfigureVarenda& f, TdemandeCreation& d, int item, int) {
    // A step that is not constant has no settled value to test yet, so it passes here.
    if (item != 1 || !slotConstant(d, 1)) return;
    const std::uint16_t c = d.descripteurDemande.codeConstruction;
    const double pas = reelDemande(d, 1);
    // For a kind that moves by whole steps, 2.5 is refused because it rounds to another value,
    // while 2 passes. The table row separately requires the step to be positive.
    if (objetLibreDeCode(c).pasEntier && pas != std::round(pas))
        signaleErreurArgument(f, d, erreurPasEntier, 1);
}

void affectationAleatoire(TfigureVarenda& f, TdemandeCreation& d, int item, int) {
    if (item != 1) return;
    for (int k = 1; k <= d.nombreListe; ++k) {
        const std::uint8_t o = entreeListe(d, k);
        // The first unsuitable object ends the check, and its name is stored before the error is
        // signalled.
        if (convientAffectationAleatoire(f.objets[o])) continue;
        nomErreur1.affecte(nomObjet(f, o));
        signaleErreurArgument(f, d, erreurAffectationAleatoire, 1);
        return;
    }
}

void affectationsDirectes(TfigureVarenda&, TdemandeCreation& d, int item, int) {
    if (item != apresLesItems) return;
    // One real goes with each expression read, so both counts must be equal.
    d.descripteurDemande.nbExpressionsObj = d.nombreExpressionsLues;
    d.descripteurDemande.nbReelsObj = d.nombreExpressionsLues;
}

// Memorised positions: the current values of each free object after the reals already taken.
void positionsMemorisees(TfigureVarenda& f, TdemandeCreation& d, int item, int) {
    if (item != 1) return;
    TdescripteurObjet& nouveau = d.descripteurDemande;
    // Serves as both the count and the write position: it starts at 0 and grows as values are
    // appended. The frame origin object followed by an object with two reals fills reals 1 to 3,
    // then 4 and 5, and leaves the count at 5.
    nouveau.nbReelsObj = 0;
    for (int k = 1; k <= d.nombreListe; ++k) {
        const std::uint8_t o = entreeListe(d, k);
        // Room for three values: a kind marked memorisable must not have more than three reals.
        double valeurs[3];
        int n = 0;
        if (o == objetRoxy) {
            valeurs[0] = f.zoom;
            valeurs[1] = f.decalageX;
            valeurs[2] = f.decalageY;
            n = 3;
        } else {
            // A point on a graduated line is not among them.
            const std::uint16_t c = f.objets[o].codeConstruction;
            const TobjetLibre& libre = objetLibreDeCode(c);
            const int premier = libre.premierReel;
            // n stays 0 for a kind that is not memorisable, and the test after this block then
            // refuses the object.
            if (libre.memorisable) n = libre.nbReels;
            for (int i = 0; i < n; ++i) valeurs[i] = reelObjet(f, o, premier + i);
        }
        if (n == 0) {
            nomErreur1.affecte(designationObjet(f, o));
            signaleErreurArgument(f, d, erreurObjetNonLibre, 1);
            return;
        }
        // The request holds 40 reals: a longer list is refused, never written past them.
        if (nouveau.nbReelsObj + n > capaciteReelsDemande) {
            signaleErreurArgument(f, d, erreurStructureSaturee, 1);
            return;
        }
        for (int i = 0; i < n; ++i) reelDemande(d, ++nouveau.nbReelsObj) = valeurs[i];
    }
}

// Iterative creation: the objects to reproduce, those they replace and their replacements, three
// lists one after the other in the request's list; the first one's length is kept in the
// descriptor's first-curve-point field.
void creationIterative(TfigureVarenda& f, TdemandeCreation& d, int item, int avant) {
    // Runs once for each of the three items, with the list growing in between. With 3 objects to
    // reproduce, 2 replaced and 2 replacements, n1 is 3, avant is 5 at item 3 and the list ends at
    // 7, so entries 4 and 5 are paired with 6 and 7.
    TdescripteurObjet& nouveau = d.descripteurDemande;
    // Meaningful only from item 2 on, since item 1 is what sets the field.
    const int n1 = nouveau.premierPoint;
    auto nom = [&f](std::uint8_t o) { return nomObjet(f, o); };
    // An object number of 0 means that the error names no object, and nomErreur1 is then left as
    // it is.
    auto echec = [&](std::uint16_t erreur, std::uint8_t o, std::uint8_t champ) {
        if (o != 0) nomErreur1.affecte(nom(o));
        signaleErreurArgument(f, d, erreur, champ);
    };
    // Searches the entries debut to fin, both included and counted from 1; an empty range gives
    // false.
    auto dans = [&d](std::uint8_t o, int debut, int fin) {
        for (int k = debut; k <= fin; ++k)
            if (entreeListe(d, k) == o) return true;
        return false;
    };
    if (item == 1) {
        for (int k = 1; k <= d.nombreListe; ++k) {
            // Displays and commands cannot be reproduced, so one of them refuses the whole list.
            const TcategorieObjet c = f.objets[entreeListe(d, k)].categorie;
            if (c == categorieAffichage || c == categorieCommande) return echec(erreurNonReproductible, 0, 1);
        }
        // Later items add to the same list, so the length of the first part must be saved now.
        nouveau.premierPoint = d.nombreListe;
    } else if (item == 2) {
        // An object cannot be both reproduced and replaced: the second part must share nothing
        // with the first.
        for (int k = n1 + 1; k <= d.nombreListe; ++k)
            if (dans(entreeListe(d, k), 1, n1)) return echec(erreurReproduitEtRemplace, entreeListe(d, k), 2);
        // Each object to reproduce must depend on something in either list. Otherwise no
        // replacement could reach it and each repetition would give the same object.
        for (int k = 1; k <= n1; ++k) {
            const TensembleObjets a = ensembleAntecedents(f, entreeListe(d, k));
            bool utilise = false;
            for (int j = 1; j <= d.nombreListe && !utilise; ++j) utilise = a.contient(entreeListe(d, j));
            if (!utilise) return echec(erreurSansObjetAReproduire, entreeListe(d, k), 2);
        }
        // The converse check: each replaced object must be an antecedent of at least one object to
        // reproduce, or replacing it would have no effect.
        for (int k = n1 + 1; k <= d.nombreListe; ++k) {
            bool utile = false;
            for (int j = 1; j <= n1 && !utile; ++j) utile = ensembleAntecedents(f, entreeListe(d, j)).contient(entreeListe(d, k));
            if (!utile) return echec(erreurInutileAReproduire, entreeListe(d, k), 2);
        }
    } else if (item == 3) {
        // avant is the list length before this item, so it ends the second part and the third
        // begins just after it.
        const int n2 = avant - n1;
        const int n3 = d.nombreListe - avant;
        // The lists are paired by position, so they must be equally long, and an empty pair of
        // lists is refused as well.
        if (n2 == 0 || n2 != n3) return echec(erreurListesInegales, 0, 3);
        for (int k = 1; k <= n2; ++k) {
            const std::uint8_t remplace = entreeListe(d, n1 + k);
            const std::uint8_t remplacant = entreeListe(d, avant + k);
            const TcategorieObjet c = f.objets[remplacant].categorie;
            // A replacement must be of the same category as the object whose place it takes,
            // because the reproduced constructions will use it there.
            if (c == f.objets[remplace].categorie) continue;
            nomErreur1.affecte(nomAvecCategorie(nom(remplacant), c, base::ChaineCourte::capacite));
            nomErreur2.affecte(nomAvecCategorie(nom(remplace), f.objets[remplace].categorie, base::ChaineCourte::capacite));
            return signaleErreurArgument(f, d, erreurRemplacement, 2);
        }
        // Replacements must come from the objects to reproduce: each round then feeds the next
        // with objects it has just made.
        for (int k = avant + 1; k <= d.nombreListe; ++k)
            if (!dans(entreeListe(d, k), 1, n1)) return echec(erreurRemplacantsHorsListe, 0, 3);
    }
}

// The rows.

using base::controles::distincts;
using base::controles::entier;
using base::controles::nonNul;

// A number of decimals is a whole number from 0 to 6, read from slot 1 into real 3; only the field
// the error points at differs between rows.
constexpr TcontroleArgument decimales(std::uint8_t champ) {
    return entier(1, 3, 0, 6, erreurValeurIncorrecte, champ);
}
// A point count is a whole number from 20 to 1500. The rows using it also declare 1500 in points,
// in agreement with this upper bound.
constexpr TcontroleArgument nombrePoints(std::uint8_t champ) {
    return entier(3, 1, 20, 1500, erreurNombrePoints, champ);
}
constexpr TcontroleArgument positif(std::uint8_t slot, std::uint8_t reel, std::uint8_t champ) {
    return {controlePositif, slot, reel, 0, 0, erreurPasPositif, champ};
}

// Lets a table row be written as a chain of calls, each giving back a row with one more part
// filled in.
struct Ligne : base::LigneSuite<TsuiteArguments, Ligne> {
    using LigneSuite::LigneSuite;
    constexpr Ligne points(std::uint8_t slot, std::uint8_t reel, std::uint16_t defaut, std::uint16_t minimum = 0) const {
        // Works on a copy, so the row it is called on stays unchanged and the chain can be
        // evaluated at compile time.
        Ligne r = *this;
        r.l.points = {slot, reel, defaut, minimum};
        return r;
    }
};

// The items themselves are the catalogue rows'; here only what reading them checks and adds.
const TsuiteArguments lignes[] = {
    Ligne(codePointDroiteGraduee).complement(pointSurDroiteGraduee),
    Ligne(codePointCoordonneesEntieres).complement(pointRepereEntier),
    Ligne(codePointSurSegment).complement(pointSurSupport),
    Ligne(codePointSurDemiDroite).complement(pointSurSupport),
    Ligne(codePointSurDroite).complement(pointSurSupport),
    Ligne(codePointSurCercle).complement(pointSurCercle),
    Ligne(codePointSurArc).complement(pointSurArc),
    Ligne(codeRepetitionCommandes)
        .controles(entier(1, 1, 1, 100000000, erreurValeurIncorrecte, 2),
                   entier(2, 2, 20, 60000, erreurValeurIncorrecte, 3)),
    Ligne(codeCourbeParametree).controles(nombrePoints(5)).points(3, 1, 1500),
    Ligne(codeImageHomothetie).controles(nonNul(1, 3, erreurRapportHomothetieNul, 2)),
    Ligne(codeImageHomothetieTroisPoints)
        .controles(distincts(2, 3, erreurAntecedentCentre, 2),
                   distincts(2, 4, erreurRapportHomothetieNul, 3)),
    Ligne(codeLieu).controles(entier(1, 1, 20, 1500, erreurNombrePoints, 3))
        .points(1, 1, 1500)
        .complement(lieu),
    Ligne(codeTranslationVecteur).reels({{1, 1}, {2, 0}, {4, 0}, {5, 1}}),
    Ligne(codeSymetrieCentrale).reels({{1, -1}, {2, 0}, {4, 0}, {5, -1}}),
    Ligne(codeHomothetie).controles(nonNul(1, 1, erreurRapportHomothetieNul, 2))
        .reels({{2, 0}, {4, 0}})
        .complement(homothetie),
    Ligne(codeHomothetieTroisPoints)
        .controles(distincts(1, 2, erreurAntecedentCentre, 2),
                   distincts(1, 3, erreurRapportHomothetieNul, 3))
        .reels({{2, 0}, {4, 0}}),
    Ligne(codeEntierDansIntervalle).reels({{1, 0}}).complement(nombreDansIntervalle),
    Ligne(codeReelDansIntervalle).reels({{1, 0}}).complement(nombreDansIntervalle),
    Ligne(codeAbscisseSurDroite).complement(abscisseSurDroite),
    Ligne(codeRepere).controles(positif(3, 11, 4), positif(4, 12, 5)),
    Ligne(codeAffichageValeur).controles(decimales(2)),
    Ligne(codeAffichageCoordonnees).controles(decimales(2)),
    Ligne(codeCreationIterative).complement(creationIterative),
    Ligne(codeAffectationsDirectes).complement(affectationsDirectes),
    Ligne(codePositionsMemorisees).complement(positionsMemorisees),
    Ligne(codeAffectationsAleatoires).complement(affectationAleatoire),
    Ligne(codeVariableReelleLibre).complement(reelLibre),
    Ligne(codeVariableEntiereLibre).complement(entierLibre),
    Ligne(codeSuite).controles(entier(1, 1, 0, 30000, erreurIndicesSuite, 1)),
    Ligne(codeSuiteRecurrenteOrdreUn).controles(entier(1, 1, 0, 30000, erreurIndicesSuite, 1)),
    Ligne(codeSuiteRecurrenteOrdreDeux).controles(entier(1, 1, 0, 30000, erreurIndicesSuite, 1)),
    Ligne(codeTranslationDeuxPoints).reels({{1, 1}, {2, 0}, {4, 0}, {5, 1}}),
    Ligne(codeAffichageLongueur).controles(decimales(2)),
    Ligne(codePasPilotage).controles(positif(1, 1, 1)).complement(pasPilotage),
    Ligne(codeGrapheFormule).controles(nombrePoints(3)).points(3, 1, 1500),
    Ligne(codePointLibreCadre).complement(pointDansCadre),
    Ligne(codeImageSimilitude).controles(nonNul(2, 4, erreurRapportSimilitudeNul, 3)),
    Ligne(codeImageSimilitudeTroisPoints)
        .controles(distincts(2, 3, erreurRapportSimilitudeNul, 1),
                   distincts(2, 4, erreurRapportSimilitudeNul, 1)),
    Ligne(codeDroiteEquation).complement(relation),
    // A graph of a function by values makes up to 502 points whatever its count.
    Ligne(codeGrapheFonction).controles(nombrePoints(3)).points(3, 1, 1500, 502),
    Ligne(codePolygoneRegulier).controles(entier(1, 1, 3, 40, erreurNombreSommets, 1))
        .points(1, 1, 40),
    Ligne(codeSimilitude).controles(nonNul(2, 8, erreurRapportSimilitudeNul, 3)),
    Ligne(codeSimilitudeTroisPoints)
        .controles(distincts(1, 2, erreurPointsIdentiques, 1),
                   distincts(1, 3, erreurPointsIdentiques, 1)),
    Ligne(codeAffichageEquation).controles(decimales(2)),
    Ligne(codeAffichageEquationReduite).controles(decimales(2)),
    Ligne(codeZoomSurPoint).controles({controleEntre, 1, 1, 0.1, 10, erreurValeurIncorrecte, 2}),
    Ligne(codeDemiPlanDroitePoint).complement(demiPlan),
    Ligne(codeDemiPlanInequation).complement(relation),
    Ligne(codeCourbePolaire).controles(nombrePoints(4))
        .points(3, 1, 1500),
    Ligne(codeGrapheSuite).reels({{1, 0}}).points(0, 0, 1500),
    Ligne(codeAffichageAire).controles(decimales(2)),
    Ligne(codeAffichageAngle).controles(decimales(2)),
    Ligne(codePointDonne).complement(objetDonne),
    Ligne(codeDemiDroiteDonnee).complement(objetDonne),
    Ligne(codeCercleDonne).complement(objetDonne),
    Ligne(codeReelDonne).complement(objetDonne),
    Ligne(codeVecteurDonne).complement(objetDonne),
    Ligne(codeRepereDonne).complement(objetDonne),
    Ligne(codeUniteDonnee).complement(objetDonne),
    Ligne(codeTransformationDonnee).complement(objetDonne),
    Ligne(codeArcDonne).complement(objetDonne),
    Ligne(codeFonctionDonnee).complement(objetDonne),
    Ligne(codeSuiteDonnee).complement(objetDonne),
    Ligne(codeFonctionDeuxVariablesDonnee).complement(objetDonne),
    Ligne(codeFonctionTroisVariablesDonnee).complement(objetDonne),
    Ligne(codeVariableLocale).complement(objetDonne),
    Ligne(codeDroiteDonnee).complement(objetDonne),
    Ligne(codeSegmentDonne).complement(objetDonne),
};

constexpr std::size_t nombreLignes = std::size(lignes);

}  // namespace

std::optional<TargumentsCode> argumentsCode(std::uint16_t code) {
    // No items means that the catalogue does not know the code, and the result is empty. A known
    // code without a row here still gets a result, with an empty suite.
    const TitemArgument* items = argumentsConstruction(code);
    if (!items) return std::nullopt;
    // Static, because the result holds a pointer to it after the function returns.
    static constexpr TsuiteArguments sansSuite{};
    const auto* fin = lignes + nombreLignes;
    // A row out of order could be missed without any error, and the checks and complement of its
    // code would then silently not apply.
    const auto* l = std::lower_bound(lignes, fin, code,
                                     [](const TsuiteArguments& a, std::uint16_t c) { return a.code < c; });
    // lower_bound gives the first row whose code is not smaller, which may be the end or the row
    // of a larger code; both tests are needed before l is used.
    return TargumentsCode{code, {items, static_cast<std::size_t>(nombreArguments(items))},
                          l != fin && l->code == code ? l : &sansSuite};
}

const TsuiteArguments* lignesArguments(std::size_t& nombre) {
    // The count goes out through the parameter, and the pointer returned is to the static table
    // itself, so the caller must not free it.
    nombre = nombreLignes;
    return lignes;
}

}  // namespace vr
