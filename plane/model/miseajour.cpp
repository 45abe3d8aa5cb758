#include "plane/model/miseajour.h"

#include <optional>
#include <string_view>

#include "plane/model/catalogue.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/dependants.h"
#include "plane/model/figures.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/primitives.h"
#include "plane/model/structure.h"
#include "plane/model/styles.h"

namespace vr {

namespace {

constexpr const char* marqueValeur = "val(";  // a display text that shows values

bool contient(const TensembleObjets& s, int k) { return s.contient(static_cast<unsigned>(k)); }
void ajoute(TensembleObjets& s, int k) { s.ajoute(static_cast<unsigned>(k)); }

bool objetVisible(const TdescripteurObjet& d) { return objetDessinable(d) && objetDessine(d.styleObjet); }

bool modeTraceActif(const TfigureVarenda& f) { return f.modeTrace || f.modeTraceALaDemande; }

bool contientCadre(const TfigureVarenda& f, const TensembleObjets& s) {
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k)
        if (contient(s, k) && f.objets[static_cast<std::size_t>(k)].categorie == categorieCadre) return true;
    return false;
}

// Some visible object from `premier` on stays where it was.
bool visibleHorsEnsemble(const TfigureVarenda& f, const TensembleObjets& s, int premier) {
    for (int k = premier; k <= f.nbObjets; ++k)
        if (!contient(s, k) && objetVisible(f.objets[static_cast<std::size_t>(k)])) return true;
    return false;
}

// Only points and displays have a display text; it is read in place, as this runs over every
// object at every step of a drag.
bool afficheDesValeurs(const TfigureVarenda& f, int k) {
    const TdescripteurObjet& d = f.objets[static_cast<std::size_t>(k)];
    return (d.categorie == categoriePoint || d.categorie == categorieAffichage) && objetDessine(d.styleObjet) &&
           vueTexteAffichageObjet(f, k).find(marqueValeur) != std::string_view::npos;
}

// The record of an object clipped by a moved box frame, or coloured by a moved number, changes
// with it.
bool dessinTouche(const TdescripteurObjet& d, const TensembleObjets& s) {
    const TstyleObjet& st = d.styleObjet;
    return contient(s, d.cadreLimitant) || contient(s, st.objetRouge) || contient(s, st.objetVert) ||
           contient(s, st.objetBleu);
}

// Rebuilds the records of the set's members from `premier` on, of what they clip or colour and
// of the user objects that show values (their texts are read only for those outside the set),
// then repaints.
void redessinePartiellement(TfigureVarenda& f, const TensembleObjets& s, int premier) {
    const CrochetsRendu& r = crochetsRendu;
    if (r.calculeZonesDeDessin) r.calculeZonesDeDessin(f);
    if (r.calculeDessinObjet)
        for (int k = premier; k <= f.nbObjets; ++k)
            if (contient(s, k) || dessinTouche(f.objets[static_cast<std::size_t>(k)], s) ||
                (k > nombreObjetsPredefinis && afficheDesValeurs(f, k)))
                r.calculeDessinObjet(f, k);
    if (r.calculeZonesDeDessin) r.calculeZonesDeDessin(f);
    if (r.redessineFigure) r.redessineFigure(f);
}

void redessineEntierement(TfigureVarenda& f) {
    if (crochetsRendu.changeRepereEcran) crochetsRendu.changeRepereEcran(f);
}

// Free points in the plane stuck to a point of the set come onto it, with what depends on them;
// one that cannot stay there (its point depends on it, or its line could not write where it is)
// keeps its place.
void recolleLesPoints(TfigureVarenda& f, TensembleObjets& s) {
    for (int c = nombreObjetsPredefinis + 1; c <= f.nbObjets; ++c) {
        const TdescripteurObjet& d = f.objets[static_cast<std::size_t>(c)];
        const int colle = d.pointColle;
        if (d.codeConstruction != codePointLibrePlan || colle == 0 || !contient(s, colle)) continue;
        if (f.objets[static_cast<std::size_t>(colle)].nonValide || pointsConfondus(f, c, colle)) continue;
        const double x = reelObjet1(f, c), y = reelObjet2(f, c);
        TensembleObjets suivants{};
        ajoute(suivants, c);
        ajouteDependants(f, suivants);
        fixeReelObjet(f, c, 1, reelObjet1(f, colle));
        fixeReelObjet(f, c, 2, reelObjet2(f, colle));
        if (!ligneLibreEcrivible(f, c)) {
            fixeReelObjet(f, c, 1, x);
            fixeReelObjet(f, c, 2, y);
            continue;
        }
        recalculeMembresEnsemble(f, suivants);
        if (f.objets[static_cast<std::size_t>(colle)].nonValide == 0 && pointsConfondus(f, c, colle)) {
            s |= suivants;
            continue;
        }
        fixeReelObjet(f, c, 1, x);
        fixeReelObjet(f, c, 2, y);
        recalculeMembresEnsemble(f, suivants);
    }
}

}  // namespace

void recalculeEtRedessineDependants(TfigureVarenda& f, TensembleObjets s) {
    if (s.estVide()) return;
    std::optional<PasseDeRecalcul> passe(std::in_place, f);
    ajouteDependants(f, s);
    const bool vue = contient(s, objetRoxy);
    // The full redraw below recomputes what depends on the view, for the new view.
    if (vue)
        for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k)
            if (dependDeLaVue(f.objets[static_cast<std::size_t>(k)].codeConstruction)) s.retire(static_cast<unsigned>(k));
    recalculeMembresEnsemble(f, s);
    recolleLesPoints(f, s);
    passe.reset();

    if (!vue && !contientCadre(f, s) && (visibleHorsEnsemble(f, s, objetRoxy) || modeTraceActif(f))) {
        redessinePartiellement(f, s, objetRoxy);
        if (fenetreDessinFigure(f) == f.fenetreDessin) f.figureModifiee = 1;
        return;
    }
    redessineEntierement(f);
}

void redessineApresMouvement(TfigureVarenda& f, const TensembleObjets& recalcules) {
    if (recalcules.estVide()) return;
    if (contientCadre(f, recalcules) ||
        !(visibleHorsEnsemble(f, recalcules, nombreObjetsPredefinis + 1) || modeTraceActif(f))) {
        redessineEntierement(f);
        return;
    }
    redessinePartiellement(f, recalcules, nombreObjetsPredefinis + 1);
    f.figureModifiee = 1;
}

void basculeTraitsEpais(TfigureVarenda& f) {
    f.traitsEpais = f.traitsEpais ? 0 : 1;
    if (crochetsRendu.reconstruitDessinFigure) crochetsRendu.reconstruitDessinFigure(f);
}

}  // namespace vr
