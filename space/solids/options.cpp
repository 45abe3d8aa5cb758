/*
 * Switches what a figure shows and pulls point labels apart. A switch bound to a command first
 * looks for it in commandesPermises and changes nothing when it is absent. Otherwise the flag or
 * style is turned, the records that depend on it are renewed, and the picture is painted again.
 * Label separation writes straight into the point records after they were computed, so it must
 * come last.
 */
#include "space/solids/options.h"

#include "base/etiquettes.h"
#include "space/foundation/figures.h"
#include "space/foundation/styles.h"
#include "space/solids/dessinecran.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/peinture.h"
#include "space/solids/predessin.h"

namespace kr {

namespace {

void redessineObjet(TfigureKorimble& f, int n) {
    preDessineObjet(f, n);
    calculeDessinObjet(f, n);
}

}  // namespace

bool basculeNomsDesPoints(TfigureKorimble& f) {
    if (!f.commandesPermises.contient(commandeNomsPoints)) return false;
    f.nomsPointsAffiches = !f.nomsPointsAffiches;
    for (int n = premierObjetDessine; n <= f.nombreObjets; ++n) {
        const TdescripteurObjet& o = objetNumero(f, n);
        if (o.categorie == categoriePoint && objetDessine(o.style) && nomDessine(o.style)) redessineObjet(f, n);
    }
    redessineFigure(f);
    f.figureModifiee = 1;
    return true;
}

bool basculeRepereAffiche(TfigureKorimble& f) {
    if (!f.commandesPermises.contient(commandeRepereAffiche)) return false;
    TstyleObjet& style = objetNumero(f, objetRxyz).style;
    // The style itself holds the state: a drawn frame receives the "not drawn" command and a
    // hidden one the "drawn" command.
    appliqueStyle(style, objetDessine(style) ? commandeStyleNonDessine : commandeStyleDessine);
    // o, ox, oy, oz are drawn with it.
    for (int n = objetOrigine; n <= objetAxeZ; ++n) redessineObjet(f, n);
    f.figureModifiee = 1;
    redessineFigure(f);
    return true;
}

void basculeTraitsEpais(TfigureKorimble& f) {
    f.traitsEpais = !f.traitsEpais;
    reconstruitDessinFigure(f);
}

bool separeNomsDesPoints(TfigureKorimble& f) {
    if (!f.commandesPermises.contient(commandeSepareNoms)) return false;
    bool resultat = false;
    if (f.nomsPointsAffiches && !f.modeTrace && !f.modeTraceALaDemande) {
        base::EtiquettesSeparees etiquettes;
        for (int n = nombreObjetsPredefinis + 1; n <= f.nombreObjets; ++n) {
            if (objetNumero(f, n).categorie != categoriePoint) continue;
            TdessinObjet* d = dessinObjet(f, n);
            // The kind is tested before the cast below, so a point without a record, or with one
            // of another kind, is passed over.
            if (!d || d->genre != genreDessinPoint || !nomDessine(d->style)) continue;
            auto& p = commeDessin<TdessinPoint>(*d);
            // Set as soon as one label qualifies, even if its chosen place equals the old one.
            resultat = true;
            f.figureModifiee = 1;
            // Measured as a plain name, math labels included.
            const TencombrementTexte t = tailleTexteSimple(p.nom.vue(), taillePoliceNom(f, p.style, false));
            const base::PointEtiquette choisi = etiquettes.place(p.x, p.y, p.xNom, p.yNom, t.largeur, t.bas - t.haut);
            p.xNom = choisi.x;
            p.yNom = choisi.y;
        }
    }
    redessineFigure(f);
    return resultat;
}

}  // namespace kr
