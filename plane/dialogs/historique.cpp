/*
 * Switches a figure's step review on and off and moves through it. The whole state lives in the
 * figure: a list of object numbers, its length and the current step, counted from 1. The two step
 * functions depend on the list that basculeHistorique builds, and each accepted change redraws the
 * figure.
 */
#include "plane/dialogs/historique.h"

#include "base/messages.h"
#include "plane/foundation/phrases.h"
#include "plane/model/styles.h"
#include "plane/render/menusfigure.h"
#include "plane/render/pipeline.h"

namespace vr {

namespace {

constexpr std::uint16_t phraseAucunObjet = 11164;  // "Aucun objet disponible"
constexpr std::uint16_t phraseErreur = 11114;      // "Erreur"
constexpr int premierObjetUtilisateur = 9;

}  // namespace

void basculeHistorique(TfigureVarenda& f) {
    if (f.revueEtapes) {
        f.revueEtapes = 0;
    } else {
        f.nbEtapesRevue = 0;
        // Starts at object 9, leaving out the first eight, and stops quietly when the list is
        // full.
        for (int i = premierObjetUtilisateur; i <= f.nbObjets && f.nbEtapesRevue < capaciteRevueEtapes; ++i) {
            const TdescripteurObjet& d = objetNumero(f, i);
            if (d.categorie == categorieCommande || accesInterdit(d)) continue;
            f.listeRevueEtapes[f.nbEtapesRevue++] = static_cast<std::uint8_t>(i);
        }
        // revueEtapes is still 0 here, so the early return leaves the review off and skips the
        // redraw.
        if (f.nbEtapesRevue == 0) {
            base::afficheMessage(phraseDeNumero(phraseAucunObjet), phraseDeNumero(phraseErreur));
            return;
        }
        f.etapeRevue = 1;
        f.revueEtapes = 1;
    }
    redessineFigure(f);
    metAJourEtatMenus(f);
}

void etapeSuivanteHistorique(TfigureVarenda& f) {
    if (!f.revueEtapes || f.etapeRevue >= f.nbEtapesRevue) return;
    ++f.etapeRevue;
    redessineFigure(f);
}

void etapePrecedenteHistorique(TfigureVarenda& f) {
    if (!f.revueEtapes || f.etapeRevue <= 1) return;
    --f.etapeRevue;
    redessineFigure(f);
}

}  // namespace vr
