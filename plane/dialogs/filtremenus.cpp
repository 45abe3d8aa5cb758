// The plane's menu filter: the shared window on this library's hooks.
#include "plane/dialogs/filtremenus.h"

#include "base/annexe.h"
#include "plane/dialogs/outilsannexes.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/annulation.h"
#include "plane/model/figures.h"
#include "plane/render/arbremenus.h"
#include "plane/render/menusfigure.h"

namespace vr {

namespace {

// Set by afficheFiltreMenus; the closing and showing helpers work on it.
constinit TBoiteFiltreMenu* ouvertFiltre = nullptr;

// On a missing figure the answer is false and titre is left as it was.
bool titreFiltrePlan(std::int32_t numero, std::string& titre) {
    const TfigureVarenda* f = figureNumero(numero);
    if (!f) return false;
    titre = std::string(f->titre.vue());
    return true;
}

// A missing figure gives an empty set, which allows no command.
TensembleObjets permisesFiltrePlan(std::int32_t numero) {
    const TfigureVarenda* f = figureNumero(numero);
    return f ? f->commandesDisponibles : TensembleObjets{};
}

// The order matters: the undo state is pushed while the figure still has its old set, and the menu
// states are refreshed once the new one is in place. An unchanged set goes through the same steps
// but does not mark the figure as modified.
void stockeFiltrePlan(std::int32_t numero, const TensembleObjets& permises) {
    TfigureVarenda* f = figureNumero(numero);
    if (!f) return;
    // Compared before the assignment below, after which the two sets would be equal.
    const bool change = f->commandesDisponibles != permises;
    detruitMenuFigure(*f);
    empileAnnulation(*f, *f);
    f->commandesDisponibles = permises;
    metAJourEtatMenus(*f);
    // The set is written with the figure: a changed one must not be lost on closing.
    if (change) {
        f->figureModifiee = 1;
        previentHoteModification(numero, true);
    }
}

const fen::TcrochetsFiltreMenus crochetsFiltrePlan{
    .genre = typeAnnexeFiltreMenus,
    .commandeAide = commandeFiltreMenus,
    .phrase = [](std::uint16_t n) { return phraseDeNumero(n); },
    .titreFigure = titreFiltrePlan,
    .positions = [](void) -> const std::vector<std::uint16_t>& { return listeCommandesOrdreMenu(); },
    .commandesDuMenu = [](std::uint16_t c) { return ensembleCommandesDuMenu(c); },
    .codeMenu = [](std::uint16_t c) { return codeMenuDeCommande(c); },
    .estSousMenu = [](std::uint16_t c) { return estSousMenu(c); },
    .permisesFigure = permisesFiltrePlan,
    .stocke = stockeFiltrePlan,
    .rectangleClient = rectangleClientFigure,
    .rattache = rattacheFenetreAFigure,
    .aide = AppelAideVR32,
    .table = tablePartagee,
};

}  // namespace

std::string ligneFiltreMenus(std::uint16_t numero, bool enPartie) {
    return fen::ligneFiltreMenus(codeMenuDeCommande(numero), phraseDeNumero(numero), estSousMenu(numero), enPartie);
}

TBoiteFiltreMenu* filtreMenusOuvert() { return ouvertFiltre; }

// The place is reserved before the window is built, so a refusal creates nothing. The type and
// handle go into the shared table once the window exists, and its preparation comes after that.
// Without a figure, a table or a widget application, the call does nothing.
void afficheFiltreMenus(std::int32_t numero) {
    TfigureVarenda* f = figureNumero(numero);
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!f || !t || !plat::widgetApplication()) return;
    if (!base::reserveFenetreAnnexe(t, fenetreDessinFigure(*f), numero)) return;
    ouvertFiltre = new TBoiteFiltreMenu(numero, crochetsFiltrePlan);
    t->typeFenetreAnnexe = typeAnnexeFiltreMenus;
    t->fenetreAnnexe = ouvertFiltre->handle();
    ouvertFiltre->prepareFiltreMenus();
}

void fermeFiltreMenus() { fermeEtOublie(ouvertFiltre); }

void remontreFiltreMenus() { remontreNormale(ouvertFiltre); }

}  // namespace vr
