// The space figure's menu filter: the shared window on this library's hooks.
#include "space/ui/filtremenus.h"

#include <QWidget>
#include <utility>

#include "base/annexe.h"
#include "space/foundation/figures.h"
#include "space/foundation/phrases.h"
#include "space/model/annulation.h"
#include "space/ui/arbremenus.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/fenetremere.h"
#include "space/ui/menusfigure.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

// The one open filter, owned by this unit: afficheFiltreMenus creates it, fermeFiltreMenus empties
// the pointer and deletes the object.
constinit fen::TBoiteFiltreMenu* ouvertFiltreKR = nullptr;

// False, with titre left untouched, when the number names no figure.
bool titreFiltreEspace(std::int32_t numero, std::string& titre) {
    const TfigureKorimble* f = figureDeNumero(numero);
    if (!f) return false;
    titre = std::string(f->titreFigure.vue());
    return true;
}

// An unknown number gives an empty set rather than a failure.
TensembleObjets permisesFiltreEspace(std::int32_t numero) {
    const TfigureKorimble* f = figureDeNumero(numero);
    return f ? f->commandesPermises : TensembleObjets{};
}

void stockeFiltreEspace(std::int32_t numero, const TensembleObjets& permises) {
    TfigureKorimble* f = figureDeNumero(numero);
    if (!f) return;
    // Compared before the assignment below, after which the two sets would be equal and no change
    // could be seen.
    const bool change = f->commandesPermises != permises;
    detruitMenuFigure(numero);
    // Must come before the new set is assigned, so that the figure handed to the undo stack still
    // holds the old one.
    empileAnnulation(*f, *f);
    f->commandesPermises = permises;
    metAJourEtatMenus(*f);
    // The set is written with the figure text: a changed one must not be lost on closing, and
    // a host keeps the figure's text.
    if (change) {
        f->figureModifiee = 1;
        previentHoteModification(numero, true);
    }
}

const fen::TcrochetsFiltreMenus crochetsFiltreEspace{
    .genre = genreAnnexeFiltreMenus,
    .commandeAide = commandeFiltreMenusKR,
    .phrase = [](std::uint16_t n) { return phraseDeNumero(n); },
    .titreFigure = titreFiltreEspace,
    .positions = []() -> const std::vector<std::uint16_t>& { return listeCommandesOrdreMenu(); },
    .commandesDuMenu = [](std::uint16_t c) { return ensembleCommandesDuMenu(c); },
    .codeMenu = [](std::uint16_t c) { return codeMenuDeCommande(c); },
    .estSousMenu = [](std::uint16_t c) { return arbreEspace().estSousMenu(c); },
    .permisesFigure = permisesFiltreEspace,
    .stocke = stockeFiltreEspace,
    .rectangleClient = rectangleClientFigure,
    .rattache = rattacheFenetreAFigure,
    .aide = AppelAideKR32,
    .table = VRTableDesVariablesPartagees,
    .echapAnnule = true,
};

}  // namespace

fen::TBoiteFiltreMenu* filtreMenusOuvertKR() { return ouvertFiltreKR; }

void afficheFiltreMenus(std::int32_t numero) {
    TfigureKorimble* f = figureDeNumero(numero);
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    if (!f || !t || !plat::widgetApplication()) return;
    // When the reservation is refused nothing is created, and ouvertFiltreKR and the shared table
    // stay as they are.
    if (!base::reserveFenetreAnnexe(t, fenetreDessinFigure(*f), numero)) return;
    ouvertFiltreKR = new fen::TBoiteFiltreMenu(numero, crochetsFiltreEspace);
    // The shared table gets the kind and the handle together, before the filter is prepared, so it
    // already names this window while prepareFiltreMenus runs.
    t->typeFenetreAnnexe = genreAnnexeFiltreMenus;
    t->fenetreAnnexe = ouvertFiltreKR->handle();
    ouvertFiltreKR->prepareFiltreMenus();
}

void fermeFiltreMenus() {
    // The pointer is emptied first: a second call arriving while the window is being hidden or
    // freed finds null and returns. Hiding and detaching both need the handle, so they come before
    // the delete.
    fen::TBoiteFiltreMenu* b = std::exchange(ouvertFiltreKR, nullptr);
    if (!b) return;
    plat::showWindow(b->handle(), plat::SW_HIDE);
    plat::setParent(b->handle(), 0);
    delete b;
}

void remontreFiltreMenus() {
    if (!ouvertFiltreKR) return;
    // showNormal brings a minimised or maximised frame back to its normal size; a filter without a
    // frame only has its own window shown.
    if (QWidget* cadre = ouvertFiltreKR->frame()) cadre->showNormal();
    plat::showWindow(ouvertFiltreKR->handle(), plat::SW_SHOWNORMAL);
}

void installeFiltreMenus() {
    enregistreGenreFenetreAnnexe(genreAnnexeFiltreMenus, fermeFiltreMenus, remontreFiltreMenus);
    crochetsEvenements().afficheFiltreMenus = afficheFiltreMenus;
}

}  // namespace kr
