// The recall list of a space figure.
#include "space/ui/rappels.h"

#include "base/erreurs.h"
#include "base/ensemble.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/text/definitions.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/eligibilite.h"
#include "space/ui/fenetremere.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

enum : std::uint16_t {
    phraseRappelsKRInterditDePilotage = 2540,
    phraseRappelsKRNonValide = 2541,
};

// Holds the one recall window of the space side. Opening, closing, showing again and
// rappelsOuverts all go through this pointer, which is null until a list is opened.
constinit fen::TFenRappels* ouvertRappelsKR = nullptr;

// The row is reset first so that no text or size from an earlier use survives. The text is then
// copied into the row because a string_view need not end in a zero, while the measuring call takes
// a C string.
void mesureLigneMathKR(fen::LigneMath& ligne, std::string_view texte) {
    ligne = {};
    ligne.texte.assign(texte);
    ::EncomBrementTexteG(ligne.texte.c_str(), &ligne.dessus, &ligne.dessous, &ligne.largeur);
}

// The drawing call takes its position as fractions of larg() and haut(), not as pixels: x = 200
// with a width of 800 is passed as 0.25. The conversion to double comes before the division so
// that the fraction is kept.
void dessineLigneMathKR(const fen::LigneMath& ligne, plat::Dc& dc, plat::Colorref couleur, std::int32_t x,
                        std::int32_t y) {
    const auto c = static_cast<std::int32_t>(couleur);
    ::expformTexteColExpColTxtTypExpTypTxtTaille(&dc, ligne.texte.c_str(), c, double(x) / ::larg(),
                                                 double(y) / ::haut(), c, 2, 0, 0);
}

constexpr fen::CrochetsListeMath crochetsListeMathEspace{.mesure = mesureLigneMathKR, .dessine = dessineLigneMathKR};

fen::ListeMath* creeListeRappelsKR(QWidget* parent) { return new fen::ListeMath(crochetsListeMathEspace, parent); }

// Gives 0 when the number has no figure, so a caller can ask after the figure has gone.
plat::Hwnd fenetreFigureRappelsKR(std::int32_t numero) {
    const TfigureKorimble* f = figureDeNumero(numero);
    return f ? fenetreDessinFigure(*f) : 0;
}

// Binds the shared recall window to the space's figures: contenuRappels supplies the rows, and
// creeListeRappelsKR makes a list that measures and draws them with the two functions above.
const fen::TcrochetsRappels crochetsRappelsKR{
    .phrase = phraseDeNumero,
    .phraseInterditDePilotage = phraseRappelsKRInterditDePilotage,
    .phraseNonValide = phraseRappelsKRNonValide,
    .remplit = contenuRappels,
    .creeListe = creeListeRappelsKR,
    .gauche = 25,
    .haut = 25,
    .rattache = rattacheFenetreAFigure,
    .rectangleParent = rectangleClientFigure,
    .fenetreFigure = fenetreFigureRappelsKR,
    .table = VRTableDesVariablesPartagees,
};

}  // namespace

const fen::CrochetsListeMath& crochetsListeMathKR() { return crochetsListeMathEspace; }

// On a number without a figure, contenu is left as the caller passed it, so the result must be
// tested before it is read.
bool contenuRappels(std::int32_t numero, fen::TcontenuRappels& contenu) {
    const TfigureKorimble* f = figureDeNumero(numero);
    if (!f) return false;
    contenu = fen::contenuRappelsVide(std::string(f->titreFigure.vue()));
    TensembleObjets eligibles{};
    objetsEligibles(*f, eligibiliteAccesPermis, eligibles);
    for (int i = 1; i <= f->nombreObjets; ++i) {
        // Object numbers start at 1 and are visited in rising order, so the rows are handed over
        // in that order.
        if (!eligibles.contient(static_cast<unsigned>(i))) continue;
        const TdescripteurObjet& d = objet(*f, i);
        // The flags are computed independently and several can hold at once, as for a predefined
        // object that is also invalid; ajouteRappel receives them all together.
        fen::ajouteRappel(contenu, {.affichage = d.categorie == categorieAffichage,
                                    .commande = d.categorie == categorieCommande,
                                    .predefini = i <= nombreObjetsPredefinis,
                                    .nonValide = d.objetInvalide != 0,
                                    .interditDePilotage = interditDePilotage(d),
                                    .definition = definitionObjetRappel(*f, i)});
    }
    return true;
}

fen::TFenRappels* rappelsOuverts() { return ouvertRappelsKR; }

void afficheRappels(std::int32_t numero) { fen::ouvreRappels(numero, genreAnnexeRappels, crochetsRappelsKR, ouvertRappelsKR); }

void fermeRappels() { fen::fermeRappels(ouvertRappelsKR); }

void remontreRappels() { fen::remontreRappels(ouvertRappelsKR); }

void installeRappels() {
    // The kind is registered with its close and show-again functions, so code that knows only the
    // kind can operate the window; the hook below does the same for opening it.
    enregistreGenreFenetreAnnexe(genreAnnexeRappels, fermeRappels, remontreRappels);
    crochetsEvenements().afficheRappels = afficheRappels;
}

}  // namespace kr

VK_EXPORT void KRAfficheRappels(std::int16_t numero) {
    base::gardeEntree([&] { kr::afficheRappels(numero); });
}
