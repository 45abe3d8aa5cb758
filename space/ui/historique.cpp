/*
 * Steps through a figure's construction using state kept in the figure itself: revueEtapes
 * switches the mode, etapeRevue is the step counted from 1, objetsEtapes holds the object numbers.
 * basculeHistorique builds the list once and enters or leaves the mode; the two step functions
 * only move etapeRevue within it. Entering and stepping both redraw through montreEtapeRevue,
 * while leaving just repaints. The dispatcher reaches the three functions through the hooks set by
 * installeHistorique.
 */
#include "space/ui/historique.h"

#include <array>

#include "base/messages.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/solids/cache.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/peinture.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/menusfigure.h"

namespace kr {

// Named, so that the sources batched with this one keep their own helpers apart.
namespace historique_espace {

constexpr std::uint16_t phraseAucunObjetARevoir = 11164;  // "Aucun objet disponible"
constexpr std::uint16_t phraseTitreErreurRevue = 11114;   // "Erreur"

// The drawing of the current step: hiding solids up to its object, records, repaint.
void montreEtapeRevue(TfigureKorimble& f) {
    prepareSolidesCachants(f);
    calculeDessinFigure(f);
    redessineFigure(f);
}

}  // namespace historique_espace

// A list holding 5, 8, 0 counts 2 steps. The bound is tested before the entry, so a full list,
// which has no closing zero, gives capaciteEtapes without reading past its end.
int nombreEtapesRevue(const TfigureKorimble& f) {
    int n = 0;
    while (n < capaciteEtapes && f.objetsEtapes[static_cast<std::size_t>(n)] != 0) ++n;
    return n;
}

void basculeHistorique(TfigureKorimble& f) {
    using namespace historique_espace;
    if (f.revueEtapes) {
        f.revueEtapes = 0;
        redessineFigure(f);
        metAJourEtatMenus(f);
        return;
    }
    // Filled with zeros so that the entries after the last object end the list. It stays local
    // until an object is found, so a refusal leaves the figure's own list alone.
    std::array<std::uint8_t, capaciteEtapes> liste{};
    std::size_t nombre = 0;
    // Objects beyond the capacity of the list are left out of the review.
    for (int a = premierObjetUtilisateur; a <= f.nombreObjets && nombre < liste.size(); ++a) {
        const TdescripteurObjet& d = objetNumero(f, a);
        if (d.categorie == categorieCommande || accesInterdit(d)) continue;
        liste[nombre++] = static_cast<std::uint8_t>(a);
    }
    if (nombre == 0) {
        base::afficheMessage(phraseDeNumero(phraseAucunObjetARevoir), phraseDeNumero(phraseTitreErreurRevue));
        return;
    }
    // The list, the step and the mode are all set before the drawing, which depends on them.
    f.objetsEtapes = liste;
    f.etapeRevue = 1;
    f.revueEtapes = 1;
    montreEtapeRevue(f);
    metAJourEtatMenus(f);
}

void etapeSuivanteHistorique(TfigureKorimble& f) {
    using namespace historique_espace;
    if (!f.revueEtapes || f.etapeRevue >= nombreEtapesRevue(f)) return;
    ++f.etapeRevue;
    montreEtapeRevue(f);
}

void etapePrecedenteHistorique(TfigureKorimble& f) {
    using namespace historique_espace;
    if (!f.revueEtapes || f.etapeRevue <= 1) return;
    --f.etapeRevue;
    montreEtapeRevue(f);
}

void installeHistorique() {
    CrochetsEvenements& h = crochetsEvenements();
    h.basculeHistorique = basculeHistorique;
    h.etapeSuivanteHistorique = etapeSuivanteHistorique;
    h.etapePrecedenteHistorique = etapePrecedenteHistorique;
}

}  // namespace kr
