#include "plane/model/moteur.h"

#include <algorithm>
#include <cmath>

#include "base/tablepartagee.h"
#include "plane/model/catalogue.h"
#include "plane/model/expressionsstockees.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/model/raisons.h"
#include "plane/model/styles.h"

namespace vr {

std::uint8_t lieuxEnPointsSepares = 1;

namespace {

constexpr std::uint16_t codeLieu = 37;
constexpr std::uint16_t codeTableValeurs = 127;
constexpr std::uint16_t codeTrace = 64;
constexpr std::uint16_t codeTraceALaDemande = 72;

constexpr TensembleObjets codesDependantsDeLaVue = TensembleObjets::de({23, 37, 55, 131, 154, 155, 156, 175, 177});

// The given objects of a prototype's sub-figure: their values come from the object the
// prototype makes, never from a computation of their own.
bool objetDonneDePrototype(std::uint16_t code) {
    return (code >= 230 && code <= 242) || code == codeDroiteDonnee || code == codeSegmentDonne;
}

bool invalide(const TfigureVarenda& f, int objet) { return f.objets[static_cast<std::size_t>(objet)].nonValide != 0; }

}  // namespace

bool dependDeLaVue(std::uint16_t code) { return codesDependantsDeLaVue.contient(code); }

bool evalueExpressionObjet(TfigureVarenda& figure, int objet, int k, int i, double& valeur) {
    valeur = valeurExpressionObjet(figure, objet, k, i);
    return objetNumero(figure, objet).nonValide == 0;
}

void fixeValiditeAntecedents(TfigureVarenda& f, int objet) {
    TdescripteurObjet& d = objetNumero(f, objet);
    const std::uint16_t code = d.codeConstruction;
    if (objetDonneDePrototype(code)) {
        d.nonValide = 1;
        return;
    }
    // A shared variable just received from another figure keeps the validity it came with.
    if (code == codeVariableReelleLibre && f.listeVariablesPartagees &&
        f.listeVariablesPartagees->objetsModifies.contient(static_cast<unsigned>(objet)))
        return;
    d.nonValide = 0;
    if (code == codeTrace || code == codeTraceALaDemande) return;

    // Every antecedent numbered below the object counts, however many there are (a command
    // object has up to 250). A table of values does not depend on the validity of the
    // objects it tabulates.
    TensembleObjets colonnes{};
    if (code == codeTableValeurs)
        for (int k = 0; k < d.nbAntecedentsObj; ++k) colonnes.ajoute(octetAntecedentNumero(f, d.premierAntecedent + k));
    bool nonValide = false;
    parcourtAntecedents(f, objet, [&](std::uint8_t a, int) {
        if (a < objet && !colonnes.contient(a) && invalide(f, a)) nonValide = true;
    });
    // A locus whose point is invalid at the pilot's current position is still sampled.
    if (nonValide && code == codeLieu && invalide(f, antecedent1(f, objet))) nonValide = false;
    if (nonValide) marqueNonValide(d, raisonAntecedentNonValide);
}

void calculeObjetSelonCode(TfigureVarenda& f, int objet) {
    fixeValiditeAntecedents(f, objet);
    TdescripteurObjet& d = objetNumero(f, objet);
    if (d.nonValide) return;
    const TligneCatalogue* ligne = ligneCatalogue(d.codeConstruction);
    if (ligne && ligne->calcul) marqueNonValide(d, ligne->calcul(f, static_cast<std::uint8_t>(objet)));
    // The piloting step of a free object follows the objects it is written with.
    if (!d.nonValide && objetLibre(d) && d.nbExpressionsObj > 0)
        valeurExpressionObjet(f, objet, d.nbExpressionsObj, d.nbReelsObj);
}

namespace {

bool deuxAntecedents(TcategorieObjet c) {
    return c == categorieSegment || c == categorieDroite || c == categorieDemiDroite;
}

// The given object of the sub-figure takes the values of what the made object names for it:
// 0, or the reason the made object is invalid.
std::uint16_t copieDonne(const TfigureVarenda& f, int objet, TfigureVarenda& sf, int donne, int position, int& reel) {
    TdescripteurObjet& g = objetNumero(sf, donne);
    g.nonValide = 0;
    if (g.categorie == categorieReel || g.categorie == categorieVecteur) {
        const int n = g.categorie == categorieVecteur ? 2 : 1;
        for (int k = 1; k <= n; ++k) fixeReelObjet(sf, donne, k, reelObjet(f, objet, reel + k));
        reel += n;
        return 0;
    }
    const int a = antecedentObjet(f, objet, position);
    const int b = deuxAntecedents(g.categorie) ? antecedentObjet(f, objet, position + 1) : 0;
    if (b != 0) {
        // Given by two points: a segment keeps them, a line or half-line its first point and
        // its unit direction.
        const double xa = reelObjet(f, a, 1), ya = reelObjet(f, a, 2);
        const double xb = reelObjet(f, b, 1), yb = reelObjet(f, b, 2);
        fixeReelObjet(sf, donne, 1, xa);
        fixeReelObjet(sf, donne, 2, ya);
        if (g.categorie == categorieSegment) {
            fixeReelObjet(sf, donne, 3, xb);
            fixeReelObjet(sf, donne, 4, yb);
            return 0;
        }
        const double longueur = std::hypot(xb - xa, yb - ya);
        if (longueur == 0) return raisonPointsConfondus;
        fixeReelObjet(sf, donne, 3, (xb - xa) / longueur);
        fixeReelObjet(sf, donne, 4, (yb - ya) / longueur);
        return 0;
    }
    const TdescripteurObjet& source = objetNumero(f, a);
    // Only the reals both hold: a half-line holds fewer than a line.
    const int n = std::min<int>(g.nbReelsObj, source.nbReelsObj);
    for (int k = 1; k <= n; ++k) fixeReelObjet(sf, donne, k, reelObjet(f, a, k));
    g.caseFonction = source.caseFonction;
    return 0;
}

// An object made by a prototype: its given objects copied into the prototype's sub-figure, the
// created objects of the sub-figure computed, the result's reals copied back.
void calculeParPrototype(TfigureVarenda& f, int objet) {
    fixeValiditeAntecedents(f, objet);
    TdescripteurObjet& d = objetNumero(f, objet);
    if (d.nonValide) return;
    const TfigureVarenda& proprietaire = f.figureProprietaire ? *f.figureProprietaire : f;
    const Tprototype* p = prototypeNumero(proprietaire.listePrototypes, d.numeroPrototype);
    if (!p || p->incomplet || !p->sousFigure) {
        marqueNonValide(d, raisonNonPrecisee);
        return;
    }
    TfigureVarenda& sf = *p->sousFigure;
    int reel = p->nbReelsResultat;
    for (int k = 0; k < p->nbDonnes; ++k) {
        const std::uint16_t raison = copieDonne(f, objet, sf, nombreObjetsPredefinis + 1 + k,
                                                p->positionsDonnes[static_cast<std::size_t>(k)], reel);
        if (raison != 0) {
            marqueNonValide(d, raison);
            return;
        }
    }
    for (int o = p->premierCree; o <= sf.nbObjets; ++o) calculeObjetSelonCode(sf, o);
    const TdescripteurObjet& r = objetNumero(sf, sf.nbObjets);
    if (r.nonValide) {
        marqueNonValide(d, r.raisonNonValide ? r.raisonNonValide : raisonNonPrecisee);
        return;
    }
    const int n = std::min<int>(p->nbReelsResultat, std::min(r.nbReelsObj, d.nbReelsObj));
    for (int k = 1; k <= n; ++k) fixeReelObjet(f, objet, k, reelObjet(sf, sf.nbObjets, k));
}

}  // namespace

void recalculeObjet(TfigureVarenda& f, int objet) {
    if (objetNumero(f, objet).numeroPrototype != 0) {
        calculeParPrototype(f, objet);
        return;
    }
    calculeObjetSelonCode(f, objet);
}

void recalculeCourbes(TfigureVarenda& f) {
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k)
        if (dependDeLaVue(f.objets[static_cast<std::size_t>(k)].codeConstruction)) recalculeObjet(f, k);
}

}  // namespace vr
