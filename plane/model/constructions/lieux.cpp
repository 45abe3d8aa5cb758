/*
 * Samples a locus by moving its pilot through evenly spaced parameters and reading the point at
 * each one. calculeLieu finds the chain of objects to recompute, checks the number of samples,
 * runs echantillonneLieu in increasing order and then puts the pilot back. The samples share one
 * state that tells whether the next point continues a stroke, so they can't be taken out of order.
 * When the curve turns sharply, a look at the middle of the step decides between a join and a
 * break.
 */
#include "plane/model/constructions/lieux.h"

#include <cmath>
#include <numbers>

#include "base/noyau.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/raisons.h"
#include "plane/model/styles.h"

namespace vr {

namespace {

using Figure = TfigureVarenda;
// This is compared with the cosine of the angle between two unit directions, so 0.95 allows a turn
// of about 18 degrees.
constexpr double coteSuiteLieu = 0.95;  // a step turning less is joined to the one before

int reelParametre(const Figure& f, int pilote) {
    return objetNumero(f, pilote).categorie == categoriePoint ? 3 : 4;
}

bool valideLieu(const Figure& f, int objet) { return objetNumero(f, objet).nonValide == 0; }

}  // namespace

void chaineDuLieu(const Figure& f, int pilote, int point, TchaineLieu& chaine) {
    chaine.nombre = 0;
    TensembleObjets dont{};  // what the point depends on
    dont.ajoute(static_cast<unsigned>(point));
    // One downward pass is enough provided that antecedents have smaller numbers than the objects
    // built on them. It stops at the pilot, since nothing numbered below it can depend on it.
    for (int k = point; k >= pilote && k >= 1; --k)
        if (dont.contient(static_cast<unsigned>(k))) dont |= ensembleAntecedents(f, k);
    chaine.independant = pilote < 1 || !dont.contient(static_cast<unsigned>(pilote));
    if (chaine.independant) return;
    TensembleObjets suivants{};  // what depends on the pilot
    suivants.ajoute(static_cast<unsigned>(pilote));
    for (int k = pilote + 1; k <= point; ++k) {
        // An object enters the chain only if it is in both sets. With pilot 3, object 5 built on
        // 3, object 6 built on 2 and point 8 built on 5 and 6, the chain is 5 then 8, and 6 is not
        // recomputed.
        if (!(ensembleAntecedents(f, k) & suivants).estVide()) suivants.ajoute(static_cast<unsigned>(k));
        if (suivants.contient(static_cast<unsigned>(k)) && dont.contient(static_cast<unsigned>(k)))
            chaine.objets[static_cast<std::size_t>(chaine.nombre++)] = static_cast<std::uint8_t>(k);
    }
}

bool placePiloteEtLitPoint(Figure& f, int pilote, const TchaineLieu& chaine, int point, double parametre,
                           double& x, double& y) {
    fixeReelObjet(f, pilote, reelParametre(f, pilote), parametre);
    calculeObjetSelonCode(f, pilote);
    // The increasing order of the chain matters: each object reads antecedents already brought up
    // to date for this parameter.
    for (int k = 0; k < chaine.nombre; ++k) recalculeObjet(f, chaine.objets[static_cast<std::size_t>(k)]);
    if (!valideLieu(f, point)) return false;
    x = reelObjet1(f, point);
    y = reelObjet2(f, point);
    return true;
}

void stockePointDuLieu(TechantillonnageLieu& e, double x, double y) {
    const TdescripteurObjet& d = objetNumero(e.figure, e.lieu);
    // Once the run is full, further samples are dropped, which keeps the writes out of the points
    // that follow it.
    if (e.nombreStockes >= d.nbPointsObj) return;
    const Figure& f = e.figure;
    // Pixels grow downwards, so y is subtracted. At 50 pixels per unit with the origin at (300,
    // 200), the point (2, 1) goes to (400, 150).
    fixeSommetEcran(sommetNumero(e.figure, d.premierPoint + e.nombreStockes), e.premierPoint || e.etat == 1,
                    x * f.pixelsParUnite + f.origineEcranX, f.origineEcranY - y * f.pixelsParUnite);
    e.premierPoint = false;
    ++e.nombreStockes;
    e.xPrecedent = x;
    e.yPrecedent = y;
}

void testeMilieuDuPas(TechantillonnageLieu& e, int s, double x, double y) {
    double xm = 0, ym = 0;
    // A break is assumed first, so an invalid middle or a half step of no length starts a new
    // stroke.
    e.etat = 1;
    if (!placePiloteEtLitPoint(e.figure, e.pilote, e.chaine, e.point, s * e.pas - e.pas / 2, xm, ym)) return;
    double x1 = xm - e.xPrecedent, y1 = ym - e.yPrecedent, x2 = x - xm, y2 = y - ym;
    if (!base::normaliseVecteurPlanControle(x1, y1) || !base::normaliseVecteurPlanControle(x2, y2)) return;
    // From (0, 0) to (2, 0), a middle at (1, 0.1) gives about 0.98 and a join; a middle at (1, 1)
    // gives 0 and a break.
    if (x1 * x2 + y1 * y2 > coteSuiteLieu) {
        e.etat = 2;
        e.dx = x2;
        e.dy = y2;
    }
}

void echantillonneLieu(TechantillonnageLieu& e, int s) {
    double x = 0, y = 0;
    if (!placePiloteEtLitPoint(e.figure, e.pilote, e.chaine, e.point, s * e.pas, x, y)) {
        // The next valid sample will find state 0 and start a stroke, so no line crosses the gap.
        e.etat = 0;
        return;
    }
    if (!e.pointsSepares) {
        if (e.etat == 0) {
            e.etat = 1;
        } else if (e.piloteEntier) {
            e.etat = 2;
        } else if (e.etat == 1) {
            testeMilieuDuPas(e, s, x, y);
        } else {
            double ux = x - e.xPrecedent, uy = y - e.yPrecedent;
            if (!base::normaliseVecteurPlanControle(ux, uy)) {
                // The same point again.
                e.etat = 1;
                // The repeated point is not stored, and the next sample has to pass the middle
                // test because there is no direction to compare with.
                return;
            }
            if (ux * e.dx + uy * e.dy > coteSuiteLieu) {
                e.dx = ux;
                e.dy = uy;
            } else {
                testeMilieuDuPas(e, s, x, y);
            }
        }
    }
    stockePointDuLieu(e, x, y);
}

std::uint16_t calculeLieu(Figure& f, std::uint8_t lieu) {
    const TdescripteurObjet& d = objetNumero(f, lieu);
    if (!objetDessine(d.styleObjet)) return 0;
    const int point = antecedentObjet(f, lieu, 1), pilote = antecedentObjet(f, lieu, 2);
    TchaineLieu chaine;
    chaineDuLieu(f, pilote, point, chaine);
    if (!valideLieu(f, pilote)) return raisonPiloteNonValide;
    if (chaine.independant) return raisonLieuIndependant;
    double n = 0;
    if (!evalueExpressionObjet(f, lieu, 1, 1, n)) return raisonCalculImpossible;
    // At least 2 samples are needed because the step divides by n - 1. Written as a negation, the
    // test also rejects a value that is not a number.
    if (!(n >= 2 && n <= nombreMaxPointsLieu) || n != std::floor(n)) return raisonNombrePointsLieu;

    const std::uint16_t codePilote = objetNumero(f, pilote).codeConstruction;
    // A circle is run through by an angle, the other pilots by a parameter from 0 to 1. With n = 5
    // the steps are a quarter turn and 0.25, both ends included.
    const double etendue = codePilote == codePointSurCercle ? 2 * std::numbers::pi : 1;
    TechantillonnageLieu e{f, lieu, pilote, point, chaine, etendue / (n - 1),
                           pointsNonLies(d.styleObjet) && lieuxEnPointsSepares == 1, codePilote == codeEntierDansIntervalle};
    const double parametre = reelObjet(f, pilote, reelParametre(f, pilote));
    const int echantillons = static_cast<int>(n);
    for (int s = 0; s < echantillons; ++s) echantillonneLieu(e, s);
    double x = 0, y = 0;
    // Sampling left the pilot and the chain at another position. The parameter saved before the
    // loop brings them back; the coordinates read here are not used.
    placePiloteEtLitPoint(f, pilote, chaine, point, parametre, x, y);
    fixeReelObjet(f, lieu, 2, e.nombreStockes);
    return e.nombreStockes == 0 ? raisonCourbeSansPoint : 0;
}

}  // namespace vr
