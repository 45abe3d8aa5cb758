// The recall list of a plane figure.
#include "plane/dialogs/rappels.h"

#include "base/erreurs.h"
#include "plane/dialogs/outilsannexes.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/figures.h"
#include "plane/model/styles.h"
#include "plane/render/eligibilite.h"
#include "plane/text/definitions.h"

namespace vr {

namespace {

enum : std::uint16_t {
    phraseInterditDePilotage = 2457,
    phraseNonValide = 2458,
};

constexpr std::uint16_t eligibiliteRappels = 81;  // every object not of forbidden access

// Held as the shared base type because the fen functions that open, close and show the window
// again take it that way. The factory in afficheRappels makes a TVRrappels, which is what allows
// rappelsOuverts to cast it down.
constinit fen::TFenRappels* ouvertRappels = nullptr;

// TVRrappels::liste casts the window's list to ListeMath without a test, so the type made here and
// that cast must change together.
fen::ListeMath* creeListeRappelsVR(QWidget* parent) { return new ListeMath(parent); }

plat::Hwnd fenetreFigureRappelsVR(std::int32_t numero) {
    const TfigureVarenda* f = figureNumero(numero);
    return f ? fenetreDessinFigure(*f) : 0;
}

const fen::TcrochetsRappels crochetsRappelsVR{
    .phrase = [](std::uint16_t n) { return phraseDeNumero(n); },
    .phraseInterditDePilotage = phraseInterditDePilotage,
    .phraseNonValide = phraseNonValide,
    .remplit = contenuRappels,
    .creeListe = creeListeRappelsVR,
    .gauche = 0,
    .haut = 0,
    .rattache = rattacheFenetreAFigure,
    .rectangleParent = rectangleClientFigure,
    .fenetreFigure = fenetreFigureRappelsVR,
    .table = tablePartagee,
};

}  // namespace

TVRrappels::TVRrappels(std::int32_t numero) : fen::TFenRappels(numero, crochetsRappelsVR) {}

TVRrappels::~TVRrappels() = default;

ListeMath* TVRrappels::liste() const { return static_cast<ListeMath*>(fen::TFenRappels::liste()); }

// A number without a figure returns false before contenu is touched. Otherwise contenu is first
// replaced by an empty one carrying the figure's title, so whatever it held is lost, and the
// eligible objects are then added in increasing number.
bool contenuRappels(std::int32_t numero, fen::TcontenuRappels& contenu) {
    const TfigureVarenda* f = figureNumero(numero);
    if (!f) return false;
    contenu = fen::contenuRappelsVide(std::string(f->titre.vue()));
    TensembleObjets eligibles{};
    objetsEligibles(*f, eligibiliteRappels, 0, eligibles);
    // Object numbers start at 1, so nbObjets itself is included: with 12 objects the loop tests 1
    // to 12.
    for (int i = 1; i <= f->nbObjets; ++i) {
        if (!eligibles.contient(static_cast<unsigned>(i))) continue;
        const TdescripteurObjet& d = objetNumero(*f, i);
        // Invalid objects and those whose steering is forbidden are still added, with a flag,
        // rather than skipped. An object that is neither display nor command has both category
        // flags false, and predefini then tells the predefined ones, up to and including
        // nombreObjetsPredefinis, from the created ones.
        fen::ajouteRappel(contenu, {.affichage = d.categorie == categorieAffichage,
                                    .commande = d.categorie == categorieCommande,
                                    .predefini = i <= nombreObjetsPredefinis,
                                    .nonValide = d.nonValide != 0,
                                    .interditDePilotage = interditDePilotage(d),
                                    .definition = definitionObjetRappel(*f, i)});
    }
    return true;
}

TVRrappels* rappelsOuverts() { return static_cast<TVRrappels*>(ouvertRappels); }

void afficheRappels(std::int32_t numero) {
    fen::ouvreRappels(numero, typeAnnexeRappels, crochetsRappelsVR, ouvertRappels,
                      [](std::int32_t n) -> fen::TFenRappels* { return new TVRrappels(n); });
}

void fermeRappels() { fen::fermeRappels(ouvertRappels); }

void remontreRappels() { fen::remontreRappels(ouvertRappels); }

}  // namespace vr

VK_EXPORT void VRAfficheRappels(std::int16_t numero) {
    base::gardeEntree([&] { vr::afficheRappels(numero); });
}
