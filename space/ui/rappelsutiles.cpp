// The recall chooser of a space figure.
#include "space/ui/rappelsutiles.h"

#include "base/erreurs.h"
#include "plane/mathtext/dessinlignes.h"
#include "space/foundation/figures.h"
#include "space/foundation/phrases.h"
#include "space/model/nouvellefigure.h"
#include "space/text/definitions.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/eligibilite.h"
#include "space/ui/evenements.h"
#include "space/ui/fenetremere.h"
#include "space/ui/fenetrestyle.h"
#include "space/ui/modeledialogue.h"
#include "space/ui/rappels.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

// The number must belong to an existing figure, because the lookup result is dereferenced at once.
// Code that may meet a number without a figure calls figureDeNumero and tests for null instead, as
// eligiblesRaPourKR does.
TfigureKorimble& figureRaPourKR(std::int32_t numero) { return *figureDeNumero(numero); }

// Lists the objects eligible for the code in rising number order. An unknown figure and a figure
// with no eligible object both give an empty list.
std::vector<std::uint8_t> eligiblesRaPourKR(std::int32_t numero, std::uint16_t code) {
    std::vector<std::uint8_t> o;
    const TfigureKorimble* f = figureDeNumero(numero);
    if (!f) return o;
    TensembleObjets e{};
    objetsEligibles(*f, code, e);
    for (int i = 1; i <= f->nombreObjets; ++i)
        if (e.contient(static_cast<unsigned>(i))) o.push_back(static_cast<std::uint8_t>(i));
    return o;
}

// An empty text stops before the copy call, so that call is not made when nothing is chosen. The
// result is true only if there was text and the copy reported success.
bool copieRappelsKR(std::int32_t numero) {
    const std::string t = texteRappelsChoisis(figureRaPourKR(numero));
    return !t.empty() && ::copieDessinTexte(t.c_str()) != 0;
}

// Adapts the shared chooser to the space's figures. The chooser passes figure numbers, object
// numbers held in one byte and an untyped figure pointer; each entry turns the number back into a
// figure by lookup, so no figure reference is kept between calls.
const fen::CrochetsRappelsUtiles crochetsRaPourKR{
    .phrase = phraseDeNumero,
    .creeListe = [](QWidget* parent) { return new fen::ListeMath(crochetsListeMathKR(), parent); },
    .figure = [](std::int32_t n) -> const void* { return figureDeNumero(n); },
    .eligibles = eligiblesRaPourKR,
    .definition = [](std::int32_t n, std::uint8_t o) { return definitionObjetRappel(figureRaPourKR(n), o); },
    .commandeEnAttente = [](std::int32_t n, std::uint16_t c) { figureRaPourKR(n).commandeSelectionEnAttente = c; },
    .objetPilote = [](std::int32_t n) { return figureRaPourKR(n).objetPilote; },
    .dansSelectionTrace = [](std::int32_t n, std::uint8_t o) { return figureRaPourKR(n).selectionTrace.contient(o); },
    .choisit =
        [](std::int32_t n, const std::vector<std::uint8_t>& objets) {
            TfigureKorimble& f = figureRaPourKR(n);
            // The set is emptied first so that the new choice replaces the old one: choosing 3 and
            // 5 after 2 leaves 3 and 5, not 2, 3 and 5.
            f.selectionCommande.vide();
            for (const std::uint8_t o : objets) f.selectionCommande.ajoute(o);
        },
    .appliqueStyle = [](std::int32_t n) { appliqueStyleASelection(figureRaPourKR(n)); },
    .appliqueCommande = [](std::int32_t n) { appliqueCommandeASelection(figureRaPourKR(n)); },
    .copieRappels = copieRappelsKR,
    .previentHote =
        [](std::int32_t n) {
            // The host is told only about figures that are not autonomous.
            if (!figureAutonome(figureRaPourKR(n))) previentHoteModification(n, true);
        },
    .aide = [](plat::Hwnd h, std::uint16_t c) { AppelAideKR32(h, 1, c); },
    .rattache = rattacheFenetreAFigure,
    .rectangleParent = rectangleClientFigure,
    .fenetreFigure =
        [](std::int32_t n) -> plat::Hwnd {
            const TfigureKorimble* f = figureDeNumero(n);
            return f ? fenetreDessinFigure(*f) : 0;
        },
    .table = VRTableDesVariablesPartagees,
    .fermeFenetreAnnexe = fermeFenetreAnnexe,
    .genre = genreAnnexeRappelsUtiles,
};

// The single chooser instance, to which the functions below forward. It is constant-initialised,
// so it is ready before any load-time code runs.
constinit fen::RappelsUtiles rappelsUtilesKR{crochetsRaPourKR};

}  // namespace

fen::TFenRaPour* rappelsUtilesOuverts() { return rappelsUtilesKR.ouvert(); }

void afficheRappelsUtiles(std::int32_t numero, plat::Hwnd proprietaire, std::uint16_t commande,
                          std::int32_t largeurProprietaire, std::uint16_t code) {
    rappelsUtilesKR.affiche(numero, proprietaire, commande, largeurProprietaire, code);
}

void rafraichitRappelsUtiles(std::uint16_t code) { rappelsUtilesKR.changeCode(code); }

void fermeRappelsUtiles() { rappelsUtilesKR.ferme(); }

void remontreRappelsUtiles() { rappelsUtilesKR.remontre(); }

bool rappelsUtilesServent(plat::Hwnd fenetre) { return rappelsUtilesKR.sert(fenetre); }

// Reads selectionCommande, the set that the choisit entry fills, so the choice must be stored
// before the text is asked for. Definitions follow object numbers, not the order of choosing:
// picking 7 and then 3 gives 3 first.
std::string texteRappelsChoisis(const TfigureKorimble& f) {
    std::vector<std::string> definitions;
    for (int o = 1; o <= f.nombreObjets; ++o)
        if (f.selectionCommande.contient(static_cast<unsigned>(o))) definitions.push_back(definitionObjetRappel(f, o));
    return fen::texteRappels(definitions);
}

// Connects the chooser to its four users: the annex window registry, the event dispatcher, the
// style palette and the figure code that reports lost object numbers.
void installeRappelsUtiles() {
    enregistreGenreFenetreAnnexe(genreAnnexeRappelsUtiles, fermeRappelsUtiles, remontreRappelsUtiles);
    crochetsEvenements().afficheRappelsUtiles = afficheRappelsUtiles;
    CrochetsPaletteStyle& palette = crochetsPaletteStyle();
    palette.rappelsServent = rappelsUtilesServent;
    palette.fermeRappels = fermeRappelsUtiles;
    palette.changeCodeRappels = rafraichitRappelsUtiles;
    crochetsFigure().numerosObjetsPerdus = [](TfigureKorimble& f) {
        // The address comparison makes sure that the figure is the one registered under its
        // number. A figure that carries a number without being registered under it must not
        // disturb a chooser open on the registered one.
        if (figureDeNumero(f.numeroFigure) == &f) rappelsUtilesKR.objetsPerdus(f.numeroFigure);
    };
}

}  // namespace kr
