// The recall chooser of a plane figure.
#include "plane/dialogs/rappelsutiles.h"

#include "base/messages.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/modeledialogue.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/crochetsdialogues.h"
#include "plane/model/figures.h"
#include "plane/render/crochetsevenements.h"
#include "plane/render/eligibilite.h"
#include "plane/render/evenements.h"
#include "plane/text/definitions.h"

namespace vr {

namespace {

// The number is checked before the lookup and gives null when it is not valid. Several hooks below
// dereference the result without a test, so they must be called with the number of a valid figure;
// figure, eligibles and fenetreFigure also accept others.
TfigureVarenda* figureRaPourVR(std::int32_t numero) { return figureValide(numero) ? figureNumero(numero) : nullptr; }

// Returns the numbers of the objects eligible for code, in increasing order. The list is empty
// both when the number is no valid figure and when no object qualifies, so a caller cannot tell
// these cases apart from the result.
std::vector<std::uint8_t> eligiblesRaPourVR(std::int32_t numero, std::uint16_t code) {
    std::vector<std::uint8_t> o;
    const TfigureVarenda* f = figureRaPourVR(numero);
    if (!f) return o;
    TensembleObjets e{};
    objetsEligibles(*f, code, 0, e);
    // The set is read only up to nbObjets, and object numbers start at 1. If it holds 2 and 5, the
    // result is {2, 5}.
    for (int i = 1; i <= f->nbObjets; ++i)
        if (e.contient(static_cast<unsigned>(i))) o.push_back(static_cast<std::uint8_t>(i));
    return o;
}

const fen::CrochetsRappelsUtiles crochetsRaPourVR{
    .phrase = [](std::uint16_t n) { return phraseDeNumero(n); },
    .creeListe = [](QWidget* parent) -> fen::ListeMath* { return new ListeMath(parent); },
    .figure = [](std::int32_t n) -> const void* { return figureRaPourVR(n); },
    .eligibles = eligiblesRaPourVR,
    .definition = [](std::int32_t n, std::uint8_t o) { return definitionObjetRappel(*figureRaPourVR(n), o); },
    .commandeEnAttente = [](std::int32_t n, std::uint16_t c) { figureRaPourVR(n)->commandeSelectionEnAttente = c; },
    .objetPilote = [](std::int32_t n) -> std::uint8_t { return figureRaPourVR(n)->objetPilote; },
    .dansSelectionTrace = [](std::int32_t n, std::uint8_t o) { return figureRaPourVR(n)->selectionTrace.contient(o); },
    .choisit =
        [](std::int32_t n, const std::vector<std::uint8_t>& objets) {
            TfigureVarenda& f = *figureRaPourVR(n);
            // The choice replaces the selection instead of adding to it: with 2 selected before,
            // choosing 3 and 5 leaves 3 and 5. An empty choice therefore clears the selection. The
            // style, command and copy hooks below work on the figure's selection, so this one has
            // to run before them.
            f.selection.vide();
            for (const std::uint8_t o : objets) f.selection.ajoute(o);
        },
    .appliqueStyle = [](std::int32_t n) { appliqueStyleASelection(*figureRaPourVR(n)); },
    .appliqueCommande = [](std::int32_t n) { appliqueCommandeASelection(*figureRaPourVR(n)); },
    .copieRappels = [](std::int32_t n) { return copieRappelsChoisis(*figureRaPourVR(n)); },
    .previentHote =
        [](std::int32_t n) {
            // The host is told of the modification only for a figure that is not autonomous.
            if (!figureAutonome(*figureRaPourVR(n))) previentHoteModification(n, true);
        },
    .aide = [](plat::Hwnd h, std::uint16_t c) { AppelAideVR32(h, 1, c); },
    .rattache = rattacheFenetreAFigure,
    .rectangleParent = rectangleClientFigure,
    .fenetreFigure =
        [](std::int32_t n) -> plat::Hwnd {
            const TfigureVarenda* f = figureRaPourVR(n);
            return f ? fenetreDessinFigure(*f) : 0;
        },
    .table = tablePartagee,
    .fermeFenetreAnnexe = fermeFenetreAnnexe,
    .genre = typeAnnexeRappelsUtiles,
};

// Makes this library's TFenRaPour behind the shared type. rappelsUtilesOuverts casts the open
// chooser back to it without a test, so that cast depends on this factory.
fen::TFenRaPour* creeRaPourVR(fen::RappelsUtiles& b, std::int32_t numero, plat::Hwnd proprietaire,
                              std::uint16_t commande, std::int32_t largeur, std::uint16_t code) {
    return new TFenRaPour(b, numero, proprietaire, commande, largeur, code);
}

// The single state behind all the chooser functions below: opening, changing the code, closing and
// showing again go through this object, which reaches plane figures through the hooks and builds
// its window with creeRaPourVR.
constinit fen::RappelsUtiles rappelsUtilesVR{crochetsRaPourVR, creeRaPourVR};

}  // namespace

TFenRaPour::TFenRaPour(fen::RappelsUtiles& bibliotheque, std::int32_t numero, plat::Hwnd proprietaire,
                       std::uint16_t commande, std::int32_t largeurProprietaire, std::uint16_t code)
    : fen::TFenRaPour(bibliotheque, numero, proprietaire, commande, largeurProprietaire, code) {}

// The cast holds because the creeListe hook makes a ListeMath.
ListeMath* TFenRaPour::liste() const { return static_cast<ListeMath*>(fen::TFenRaPour::liste()); }

TFenRaPour* rappelsUtilesOuverts() { return static_cast<TFenRaPour*>(rappelsUtilesVR.ouvert()); }

void afficheRappelsUtiles(std::int32_t numero, plat::Hwnd proprietaire, std::uint16_t commande,
                          std::int32_t largeurProprietaire, std::uint16_t code) {
    rappelsUtilesVR.affiche(numero, proprietaire, commande, largeurProprietaire, code);
}

void changeCodeRappelsUtiles(std::uint16_t code) { rappelsUtilesVR.changeCode(code); }

void fermeRappelsUtiles() { rappelsUtilesVR.ferme(); }

void remontreRappelsUtiles() { rappelsUtilesVR.remontre(); }

std::string texteRappelsChoisis(const TfigureVarenda& f) {
    std::vector<std::string> definitions;
    // Walking the object numbers puts the definitions in increasing number, not in the order of
    // choice: choosing 5 then 2 gives the definition of 2 first. Selected numbers above nbObjets
    // are passed over, since the figure has no such object to define.
    for (unsigned o = 1; o <= capaciteObjets; ++o)
        if (f.selection.contient(o) && static_cast<int>(o) <= f.nbObjets)
            definitions.push_back(definitionObjetRappel(f, static_cast<int>(o)));
    return fen::texteRappels(definitions);
}

bool copieRappelsChoisis(const TfigureVarenda& f) {
    const std::string t = texteRappelsChoisis(f);
    // An empty text stops here, so copieDessinTexte is not called and false is returned. The test
    // relies on texteRappelsChoisis giving an empty string when nothing is chosen.
    return !t.empty() && copieDessinTexte(t.c_str());
}

void installeRappelsUtiles() {
    enregistreGenreFenetreAnnexe(typeAnnexeRappelsUtiles, fermeRappelsUtiles, remontreRappelsUtiles);
    crochetsEvenements.afficheRappelsUtiles = afficheRappelsUtiles;
    crochetsDialogues.numerosObjetsPerdus = [](TfigureVarenda& f) {
        // The hook receives a figure by reference, while the chooser knows figures by number.
        // Comparing addresses makes sure that the number leads back to this very figure; otherwise
        // the lost objects would be reported for another figure.
        if (figureNumero(f.numeroFigure) == &f) rappelsUtilesVR.objetsPerdus(f.numeroFigure);
    };
}

}  // namespace vr
