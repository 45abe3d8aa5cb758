// A space figure's comment and its two windows.
#include "space/ui/commentaire.h"

#include <utility>

#include "base/chainefixe.h"
#include "base/changementdemande.h"
#include "base/erreurs.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/phrases.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"
#include "space/text/ecriture.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/fenetremere.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

constexpr auto bleuMarineModelesKR = static_cast<std::int32_t>(plat::rgb(0, 0, 128));

// One slot for each kind of window. Nothing here assigns them directly: the fen functions receive
// them, and the accessors below only read them. constinit makes them null before any other code
// runs.
constinit TKRFenCommentaire* commentaireOuvertKR = nullptr;
constinit TFenEditCom* editeurCommentaireOuvertKR = nullptr;

// Figures reach the shared windows by number and are looked up at each call, so a window never
// keeps a pointer to a figure that may be freed; an unknown number gives an empty title.
std::string titreCommentaireKR(std::int32_t numero) {
    const TfigureKorimble* f = figureDeNumero(numero);
    return f ? std::string(f->titreFigure.vue()) : std::string();
}

// A null pointer is how a figure without a comment is stored; it reads as an empty text, the same
// value appliqueCommentaire turns back into null.
std::string texteCommentaireKR(std::int32_t numero) {
    const TfigureKorimble* f = figureDeNumero(numero);
    return f && f->texteCommentaire ? std::string(f->texteCommentaire) : std::string();
}

// False covers two cases, an unknown number and a refused text; only the second has shown an
// error.
bool appliqueCommentaireKR(std::int32_t numero, const std::string& texte) {
    TfigureKorimble* f = figureDeNumero(numero);
    return f && appliqueCommentaire(*f, texte);
}

plat::Hwnd fenetreCommentaireKR(std::int32_t numero) {
    const TfigureKorimble* f = figureDeNumero(numero);
    return f ? fenetreDessinFigure(*f) : 0;
}

// The plane library's math text, through its entry points.
void mesureCommentaireKR(const std::string& texte, std::int32_t& dessus, std::int32_t& dessous, std::int32_t& largeur) {
    ::SetFontTailleEtType(0, 0);
    dessus = dessous = largeur = 0;
    ::EncomBrementTexteG(texte.c_str(), &dessus, &dessous, &largeur);
}

// The height is passed as a fraction of haut(), chosen so that the origin plus dessus comes to 5:
// with dessus = -15 and haut() = 400, 20 / 400 = 0.05. The two setSaveDCautorise calls form a
// pair, and a return added between them would leave saving off for later drawing.
void peintCommentaireKR(plat::Dc& dc, const std::string& texte, std::int32_t dessus) {
    ::SetTexteCoul(&dc, 1);
    ::SetFontTailleEtType(0, 0);
    // The renderer saves no device context while it draws here.
    ::setSaveDCautorise(false);
    ::expformTexte(&dc, texte.c_str(), 0, double(5 - dessus) / ::haut());
    ::setSaveDCautorise(true);
    ::SetFontTailleEtType(0, 0);
}

void peintApercuCommentaireKR(plat::Dc& dc, const std::string& texte, std::int32_t dessus) {
    ::SetTexteCoul(&dc, 1);
    ::SetFontTailleEtType(0, 0);
    ::expformTexteColExpColTxtTypExpTypTxtTaille(&dc, texte.c_str(), 1, 0, double(5 - dessus) / ::haut(), 1, 0, 0, 0);
}

// A template's label in navy, size code 1, centred in its cell.
void peintEtiquetteModeleKR(plat::Dc& dc, const std::string& texte, const plat::Rect& c) {
    // Kept in a local because the measuring and drawing calls both take its address.
    const base::ChaineCourte e = base::ChaineCourte::de(texte);
    ::SetFontTailleEtType(1, 0);
    ::SetTexteCoul(&dc, bleuMarineModelesKR);
    std::int32_t dessus = 0, dessous = 0, largeur = 0;
    std::uint8_t drapeau = 0;
    ::EncombrementExpG(&e, &dessus, &dessous, &drapeau, &largeur);
    // The halves are whole-number divisions, done before the conversion to double. In a cell 80
    // wide starting at 100, a label 31 wide begins at 100 + 24 - 1 = 123; one wider than the cell
    // gets a negative offset and starts to its left.
    const int h = ::haut();
    ::KRexpformTailleTypCol(&dc, &e, 1, double(c.left + (fen::largeurCelluleModele - largeur) / 2 - 1) / ::larg(),
                            double(c.top + h / 2 + 2) / h, 0, bleuMarineModelesKR);
    ::SetFontTailleEtType(0, 0);
}

// What the shared windows need to work on space figures without knowing their type: the figure
// itself goes out as an untyped pointer. Initialisers have to stay in the order in which the
// struct declares its fields.
const fen::TcrochetsCommentaire crochetsCommentaireKR{
    .genreCommentaire = genreAnnexeCommentaire,
    .genreEditeur = genreAnnexeEditeurCommentaire,
    .phraseCommentaire = phraseCommentaire,
    .phrase = phraseDeNumero,
    .phraseAvecSautsDeLigne = phraseAvecSautsDeLigne,
    .figure = [](std::int32_t n) -> const void* { return figureDeNumero(n); },
    .titre = titreCommentaireKR,
    .commentaire = texteCommentaireKR,
    .applique = appliqueCommentaireKR,
    .fenetreFigure = fenetreCommentaireKR,
    .rattache = rattacheFenetreAFigure,
    .table = VRTableDesVariablesPartagees,
    .aide = [](plat::Hwnd fenetre, std::uint16_t contexte) { AppelAideKR32(fenetre, 1, contexte); },
    .mesure = mesureCommentaireKR,
    .peintCommentaire = peintCommentaireKR,
    .peintApercu = peintApercuCommentaireKR,
    .peintEtiquette = peintEtiquetteModeleKR,
    .copieDessin = [](const std::string& texte) { ::copieDessinTexte(texte.c_str()); },
};

}  // namespace

// The new text is installed first, because the size test writes out the whole figure. Until the
// outcome is known ancien owns the former text, and each path then frees exactly one of the two.
bool appliqueCommentaire(TfigureKorimble& f, const std::string& texte) {
    char* ancien = std::exchange(f.texteCommentaire, texte.empty() ? nullptr : nouveauTexte(texte));
    // The rule of every change: a figure that could be saved must stay so; one already too large
    // may still be changed, and so made smaller.
    const bool refuse = base::changementRefuse(texteFigureEcrivible(f), [&] {
        // The former text goes back in just long enough to test the figure as it was. After the
        // second swap f holds the new text again, which the refusal below relies on.
        std::swap(f.texteCommentaire, ancien);
        const bool avant = texteFigureEcrivible(f);
        std::swap(f.texteCommentaire, ancien);
        return avant;
    });
    if (refuse) {
        // Freed before the former text is put back, since that assignment overwrites the only
        // pointer to the new one.
        libereTexte(f.texteCommentaire);
        f.texteCommentaire = ancien;
        afficheErreur(erreurStructureSaturee);
        return false;
    }
    libereTexte(ancien);
    // No comparison is made with the former text, so applying an identical comment also marks the
    // figure as modified.
    f.figureModifiee = 1;
    previentHoteModification(f.numeroFigure, true);
    return true;
}

TKRFenCommentaire* fenetreCommentaireOuverte() { return commentaireOuvertKR; }
TFenEditCom* editeurCommentaireOuvert() { return editeurCommentaireOuvertKR; }

void afficheCommentaire(std::int32_t numero) {
    fen::ouvreCommentaire(numero, crochetsCommentaireKR, commentaireOuvertKR);
}
void fermeCommentaire() { fen::fermeCommentaire(commentaireOuvertKR); }
void remontreCommentaire() { fen::remontreCommentaire(commentaireOuvertKR); }

void afficheEditeurCommentaire(std::int32_t numero) {
    fen::ouvreEditeurCommentaire(numero, crochetsCommentaireKR, editeurCommentaireOuvertKR);
}
void fermeEditeurCommentaire() { fen::fermeEditeurCommentaire(editeurCommentaireOuvertKR); }
void remontreEditeurCommentaire() { fen::remontreEditeurCommentaire(editeurCommentaireOuvertKR); }
bool editeurCommentaireAccepteFermeture() { return fen::editeurCommentaireAccepteFermeture(editeurCommentaireOuvertKR); }

void installeCommentaire() {
    // The comment window registers closing and showing again; the editor adds a fourth function,
    // the question asked before it closes.
    enregistreGenreFenetreAnnexe(genreAnnexeCommentaire, fermeCommentaire, remontreCommentaire);
    enregistreGenreFenetreAnnexe(genreAnnexeEditeurCommentaire, fermeEditeurCommentaire, remontreEditeurCommentaire,
                                 editeurCommentaireAccepteFermeture);
    crochetsEvenements().afficheCommentaire = afficheCommentaire;
    crochetsEvenements().afficheEditeurCommentaire = afficheEditeurCommentaire;
}

}  // namespace kr

// Exported entry: the 16-bit number widens without loss, and the body runs inside
// base::gardeEntree.
VK_EXPORT void KRAfficheCommentaire(std::int16_t numero) {
    base::gardeEntree([&] { kr::afficheCommentaire(numero); });
}
