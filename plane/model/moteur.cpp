#include "plane/model/moteur.h"

#include <algorithm>
#include <cmath>

#include "base/erreurs.h"
#include "base/tablepartagee.h"
#include "plane/model/catalogue.h"
#include "plane/model/dependants.h"
#include "plane/model/expressionsstockees.h"
#include "plane/model/figures.h"
#include "plane/model/fonctions.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/model/raisons.h"
#include "plane/model/structure.h"
#include "plane/model/styles.h"

namespace vr {

std::uint8_t lieuxEnPointsSepares = 1;

namespace {

bool invalide(const TfigureVarenda& f, int objet) { return f.objets[static_cast<std::size_t>(objet)].nonValide != 0; }

// Whether an antecedent numbered below the object is invalid, read from the record itself: the
// kept lists are not made (or not for this object). A table of values does not depend on the
// validity of the objects it tabulates. Apart, so that the usual road stays short.
[[gnu::noinline]] bool antecedentInvalideSansListe(TfigureVarenda& f, int objet) {
    const TdescripteurObjet& d = objetNumero(f, objet);
    bool nonValide = false;
    TensembleObjets colonnes{};
    if (d.codeConstruction == codeTableauValeurs)
        for (int k = 0; k < d.nbAntecedentsObj; ++k) colonnes.ajoute(octetAntecedentNumero(f, d.premierAntecedent + k));
    parcourtAntecedents(f, objet, [&](std::uint8_t a, int) {
        if (a < objet && !colonnes.contient(a) && invalide(f, a)) nonValide = true;
    });
    return nonValide;
}

}  // namespace

bool dependDeLaVue(std::uint16_t code) { return usageCode(code, usageDependDeLaVue); }

bool evalueExpressionCalculee(TfigureVarenda& figure, int objet, int k, int i, double& valeur) {
    valeur = valeurExpressionObjet(figure, objet, k, i);
    return objetNumero(figure, objet).nonValide == 0;
}

void fixeValiditeAntecedents(TfigureVarenda& f, int objet) {
    TdescripteurObjet& d = objetNumero(f, objet);
    const std::uint16_t code = d.codeConstruction;
    if (codeObjetDonne(code)) {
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
    // object has up to 250).
    bool nonValide = false;
    std::span<const std::uint8_t> retenus;
    if (antecedentsDeValidite(f, objet, retenus)) {
        for (const std::uint8_t a : retenus)
            if (invalide(f, a)) {
                nonValide = true;
                break;
            }
    } else {
        nonValide = antecedentInvalideSansListe(f, objet);
    }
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

// An object of the sub-figure invalid with no reason of its own still makes the made object
// invalid.
std::uint16_t raisonOuNonPrecisee(std::uint16_t raison) {
    return raison != 0 ? raison : static_cast<std::uint16_t>(raisonNonPrecisee);
}

bool categorieAFonction(TcategorieObjet c) {
    return c == categorieFonction || c == categorieSuite || c == categorieFonction2 || c == categorieFonction3;
}

// The slot k (1..100) of the figure's store; a range error outside it.
Tfonction*& caseStock(TfigureVarenda& f, int k) {
    if (!f.stockFonctions || k < 1 || k > capaciteStockFonctions) throw base::ErreurIntervalle("function slot");
    return f.stockFonctions->fonctions[static_cast<std::size_t>(k - 1)];
}
std::uint8_t& possessionStock(TfigureVarenda& f, int k) {
    caseStock(f, k);
    return f.stockFonctions->possedees[static_cast<std::size_t>(k - 1)];
}

// Reals a given object of the category takes from the object it stands for.
int reelsDonne(TcategorieObjet c) {
    switch (c) {
    case categoriePoint: return 2;
    case categorieSegment: return 4;
    case categorieDroite:
    case categorieDemiDroite: return 6;
    case categorieCercle: return 3;
    case categorieArc: return 9;
    case categorieRepere: return 10;
    case categorieUniteLongueur: return 1;
    case categorieTransformation: return 6;
    default: return 0;
    }
}

// The given object of the sub-figure takes the values of what the made object names for it:
// 0, or the reason the made object is invalid.
std::uint16_t copieDonne(TfigureVarenda& f, int objet, TfigureVarenda& sf, int donne, int position, int& reel) {
    TdescripteurObjet& g = objetNumero(sf, donne);
    g.nonValide = 0;
    if (g.categorie == categorieReel || g.categorie == categorieVecteur) {
        const int n = g.categorie == categorieVecteur ? 2 : 1;
        double v = 0;
        if (!evalueExpressionObjet(f, objet, position, reel + 1, v)) return objetNumero(f, objet).raisonNonValide;
        for (int k = 1; k <= n; ++k) fixeReelObjet(sf, donne, k, reelObjet(f, objet, reel + k));
        reel += n;
        return 0;
    }
    const int a = antecedentObjet(f, objet, position);
    if (categorieAFonction(g.categorie)) {
        // The record stays the made figure's: the sub-figure only refers to it.
        const int k = g.caseFonction;
        Tfonction*& place = caseStock(sf, k);
        std::uint8_t& possedee = possessionStock(sf, k);
        if (possedee) libereFonction(place);
        place = fonctionObjet(f, static_cast<std::uint8_t>(a));
        possedee = 0;
        return 0;
    }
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
    } else {
        const TdescripteurObjet& source = objetNumero(f, a);
        // Only the reals both hold: a given half-line holds fewer than a line.
        const int n = std::min({reelsDonne(g.categorie), static_cast<int>(g.nbReelsObj),
                                static_cast<int>(source.nbReelsObj)});
        for (int k = 1; k <= n; ++k) fixeReelObjet(sf, donne, k, reelObjet(f, a, k));
    }
    if (g.categorie != categorieDroite && g.categorie != categorieDemiDroite) return 0;
    double dx = 0, dy = 0;
    bool nul = false;
    vecteurDirecteurUnitaire(f, a, b, dx, dy, nul);
    if (nul) return raisonPointsConfondus;
    fixeReelObjet(sf, donne, 3, dx);
    fixeReelObjet(sf, donne, 4, dy);
    return 0;
}

// A prototype with dummy variables gives a function: its record learns where the variables go,
// what each evaluation recomputes and where the value is read, and keeps its own copy of the
// sub-figure as it now stands.
void donneFonctionPrototype(TfigureVarenda& f, int objet, const Tprototype& p, const TfigureVarenda& sf) {
    TdescripteurObjet& d = objetNumero(f, objet);
    if (d.caseFonction == 0) {
        marqueNonValide(d, raisonNonPrecisee);
        return;
    }
    Tfonction*& fonction = caseStock(f, d.caseFonction);
    if (!fonction || fonction->genreFonction != fonctionConstruction) {
        if (!possessionStock(f, d.caseFonction)) fonction = nullptr;
        nouvelleFonction(fonctionConstruction, fonction);
        possessionStock(f, d.caseFonction) = 1;
    }
    fonction->nbEntrees = p.nbMuettes;
    for (int k = 0; k < capaciteVariablesMuettes; ++k)
        fonction->reelsEntrees[static_cast<std::size_t>(k)] = k < p.nbMuettes ? p.reelsMuettes[static_cast<std::size_t>(k)] : 0;
    fonction->objetsARecalculer = p.necessairesVariables;
    fonction->premierObjetARecalculer = p.premierARecalculer;
    fonction->reelResultat = objetNumero(sf, sf.nbObjets).premierReel;
    // What does not vary with the variables must be valid: the lowest invalid one says why not.
    for (int o = p.premierCree; o <= sf.nbObjets; ++o) {
        if (!p.necessairesFixes.contient(static_cast<unsigned>(o))) continue;
        const TdescripteurObjet& n = objetNumero(sf, o);
        if (n.nonValide) {
            marqueNonValide(d, raisonOuNonPrecisee(n.raisonNonValide));
            return;
        }
    }
    fonction->sousFigure = base::copieSousFigure(sf);
}

// The result copied back: validity and reason, function record, reals and curve points.
void copieResultat(TfigureVarenda& f, int objet, const Tprototype& p, TfigureVarenda& sf) {
    TdescripteurObjet& d = objetNumero(f, objet);
    const TdescripteurObjet& r = objetNumero(sf, sf.nbObjets);
    if (r.nonValide) {
        marqueNonValide(d, raisonOuNonPrecisee(r.raisonNonValide));
        return;
    }
    if (categorieAFonction(d.categorie) && d.caseFonction != 0 && r.caseFonction != 0) {
        Tfonction*& fonction = caseStock(f, d.caseFonction);
        std::uint8_t& possedee = possessionStock(f, d.caseFonction);
        if (!possedee) fonction = nullptr;
        copieFonction(caseStock(sf, r.caseFonction), fonction);
        possedee = 1;
    }
    const int n = std::min<int>(p.nbReelsResultat, std::min(r.nbReelsObj, d.nbReelsObj));
    for (int k = 1; k <= n; ++k) fixeReelObjet(f, objet, k, reelObjet(sf, sf.nbObjets, k));
    const int points = std::min<int>(d.nbPointsObj, r.nbPointsObj);
    for (int k = 0; k < points; ++k) sommetNumero(f, d.premierPoint + k) = sommetNumero(sf, r.premierPoint + k);
}

// The view of the figure, for a result drawn in screen coordinates.
void copieVue(const TfigureVarenda& f, TfigureVarenda& sf) {
    sf.origineEcranX = f.origineEcranX;
    sf.origineEcranY = f.origineEcranY;
    sf.pixelsParUnite = f.pixelsParUnite;
    for (int k = 7; k <= 10; ++k) fixeReelObjet(sf, objetRoxy, k, reelObjet(f, objetRoxy, k));
}

// An object made by a prototype: its given objects copied into the prototype's sub-figure, the
// created objects of the sub-figure computed, the result copied back.
void calculeParPrototype(TfigureVarenda& f, int objet) {
    fixeValiditeAntecedents(f, objet);
    TdescripteurObjet& d = objetNumero(f, objet);
    if (d.nonValide) return;
    const TfigureVarenda& proprietaire = f.figureProprietaire ? *f.figureProprietaire : f;
    const Tprototype* p = prototypeNumero(proprietaire.listePrototypes, d.numeroPrototype);
    if (!p || p->incomplet || !p->sousFigure || p->sousFigure->nbObjets < p->premierCree) {
        marqueNonValide(d, raisonNonPrecisee);
        return;
    }
    TfigureVarenda& sf = *p->sousFigure;
    const TdescripteurObjet& dernier = objetNumero(sf, sf.nbObjets);
    int reel = p->nbReelsResultat;
    for (int k = 0; k < p->nbDonnes; ++k) {
        const std::uint16_t raison = copieDonne(f, objet, sf, nombreObjetsPredefinis + 1 + k,
                                                p->positionsDonnes[static_cast<std::size_t>(k)], reel);
        if (raison != 0) {
            marqueNonValide(d, raison);
            return;
        }
    }
    if (dependDeLaVue(dernier.codeConstruction)) copieVue(f, sf);
    // A locus made by a prototype is drawn joined or not as the made object says.
    if (dernier.codeConstruction == codeLieu) lieuxEnPointsSepares = pointsNonLies(d.styleObjet) ? 1 : 0;
    {
        // Loci are joined again however the recomputation ends.
        struct LieuxJoints {
            ~LieuxJoints() { lieuxEnPointsSepares = 1; }
        } joints;
        for (int o = p->premierCree; o <= sf.nbObjets; ++o) recalculeObjet(sf, o);
    }
    if (p->couleurVariable) {
        if (crochetsRendu.evalueCouleurVariable) crochetsRendu.evalueCouleurVariable(sf, sf.nbObjets);
        const TstyleObjet& modele = dernier.styleObjet;
        const bool indefinie = couleurIndefinie(modele);
        marqueCouleurIndefinie(d.styleObjet, indefinie);
        if (!indefinie) fixeCouleurVariable(d.styleObjet, modele.rouge, modele.vert, modele.bleu, 0, 0, 0);
    }
    if (p->nbMuettes > 0) donneFonctionPrototype(f, objet, *p, sf);
    else copieResultat(f, objet, *p, sf);
}

}  // namespace

void recalculeObjet(TfigureVarenda& f, int objet) {
    if (objetNumero(f, objet).numeroPrototype != 0) {
        calculeParPrototype(f, objet);
        return;
    }
    calculeObjetSelonCode(f, objet);
}

void recalculeMembresEnsemble(TfigureVarenda& f, const TensembleObjets& s) {
    const PasseDeRecalcul passe(f);
    const TcachesFigure::Fiche* fiches = fichesEnPasse(f);
    // A pass started from within another over its kept list takes the plain road.
    if (!fiches || f.caches.membresEnUsage) {
        for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k)
            if (s.contient(static_cast<unsigned>(k))) recalculeObjet(f, k);
        return;
    }
    // The road of calculeObjetSelonCode with what the structure fixes read from the records:
    // the same computations in the same order.
    TcachesFigure& c = f.caches;
    const std::uint16_t* debuts = c.debutsValidite.data();
    const std::uint8_t* validite = c.antecedentsValidite.data();
    const auto membre = [&](int k) {
        return TcachesFigure::Membre{fiches[k].calcul, debuts[k], debuts[k + 1], static_cast<std::uint8_t>(k),
                                     fiches[k].genre};
    };
    // While no object of the figure is invalid, no antecedent is and the lists are not walked.
    // The count follows each object recomputed here; it is taken again after the general road,
    // which may recompute others (a locus samples its chain).
    const auto compteInvalides = [&f] {
        int n = 0;
        for (int o = 1; o <= f.nbObjets; ++o) n += f.objets[static_cast<std::size_t>(o)].nonValide != 0;
        return n;
    };
    int invalides = compteInvalides();
    // The members in order, kept for the next step.
    if (!c.membresFaits || !(c.ensembleMembres == s)) {
        c.membres.clear();
        parcourtMembres(s, nombreObjetsPredefinis + 1, f.nbObjets, [&](int k) { c.membres.push_back(membre(k)); });
        c.ensembleMembres = s;
        c.membresFaits = true;
    }
    struct Usage {
        bool& enUsage;
        ~Usage() { enUsage = false; }
    } usage{c.membresEnUsage};
    c.membresEnUsage = true;
    for (const TcachesFigure::Membre& m : c.membres) {
        const int k = m.objet;
        if (m.genre == TcachesFigure::ficheGenerale) {
            recalculeObjet(f, k);
            invalides = compteInvalides();
            continue;
        }
        TdescripteurObjet& d = f.objets[static_cast<std::size_t>(k)];
        const int avant = d.nonValide != 0;
        // The antecedents are numbered below the object: its own flag is written after.
        bool antecedentInvalide = false;
        if (invalides != 0) {
            const std::uint8_t* a = validite + m.debutValidite;
            const std::uint8_t* const fin = validite + m.finValidite;
            while (a != fin && !invalide(f, *a)) ++a;
            antecedentInvalide = a != fin;
        }
        if (antecedentInvalide) {
            marqueNonValide(d, raisonAntecedentNonValide);
        } else {
            d.nonValide = 0;
            if (m.calcul) marqueNonValide(d, m.calcul(f, m.objet));
            if (m.genre == TcachesFigure::ficheOrdinairePilotee && !d.nonValide)
                valeurExpressionObjet(f, k, d.nbExpressionsObj, d.nbReelsObj);
        }
        invalides += (d.nonValide != 0) - avant;
    }
}

void recalculeCourbes(TfigureVarenda& f) {
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k)
        if (dependDeLaVue(f.objets[static_cast<std::size_t>(k)].codeConstruction)) recalculeObjet(f, k);
}

}  // namespace vr
