// The plane's comment window and comment editor: the shared windows on this library's figures.
#include "plane/dialogs/commentaire.h"

#include <utility>

#include "base/changementdemande.h"
#include "base/erreurs.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/palettemodeles.h"
#include "plane/mathtext/polices.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"

namespace vr {

namespace {

// The figure text's "Commentaire" (its header clashes with the dialog's in a unity batch).
enum : std::uint16_t { phraseCommentaireVR = 2207 };

// Every open, close and reshow call below passes one of these two pointers to the shared windows.
// Each window has its own, so the comment window and the editor are tracked independently.
constinit TVRFenCommentaire* commentaireOuvert = nullptr;
constinit TFenEditCom* editeurOuvert = nullptr;

// The number is checked before figureNumero is called, here and in the hooks below. The result is
// an untyped pointer, so the shared window can compare or test it but not read the figure through
// it.
const void* figureCommentaireVR(std::int32_t numero) { return figureValide(numero) ? figureNumero(numero) : nullptr; }

std::string titreCommentaireVR(std::int32_t numero) {
    const TfigureVarenda* f = figureValide(numero) ? figureNumero(numero) : nullptr;
    return f ? std::string(f->titre.vue()) : std::string();
}

// An empty string stands both for an invalid number and for a figure with no comment, so a caller
// cannot tell the two apart.
std::string commentaireVR(std::int32_t numero) {
    const TfigureVarenda* f = figureValide(numero) ? figureNumero(numero) : nullptr;
    return f && f->commentaire ? std::string(f->commentaire) : std::string();
}

// Puts the new text in the figure first, then tests whether the result can be saved, and rolls
// back if the change is refused. False means nothing was changed, either because the number is
// invalid or because of the size limit.
bool appliqueCommentaireVR(std::int32_t numero, const std::string& texte) {
    TfigureVarenda* f = figureValide(numero) ? figureNumero(numero) : nullptr;
    if (!f) return false;
    // Empty text is stored as an empty holder, the state commentaireVR reads as no comment. The
    // previous text moves to ancien, which is the only copy left for the rollback.
    TtexteDetenu ancien = std::exchange(f->commentaire, texte.empty() ? TtexteDetenu() : TtexteDetenu(texte));
    // The rule of every change: a figure that could be saved must stay so; one already too large
    // may still be changed, and so made smaller.
    const bool refuse = base::changementRefuse(texteFigureEcrivible(*f), [&] {
        // Puts the old comment back just long enough to ask whether the figure could be saved
        // before the change. The second swap must follow, or the figure would keep the old text
        // after an accepted change.
        std::swap(f->commentaire, ancien);
        const bool avant = texteFigureEcrivible(*f);
        std::swap(f->commentaire, ancien);
        return avant;
    });
    if (refuse) {
        // The old text returns before the message is shown, so the figure is already consistent
        // while the error is displayed. The modified flag and the host are left untouched.
        f->commentaire = std::move(ancien);
        afficheErreur(erreurStructureSaturee);
        return false;
    }
    f->figureModifiee = 1;
    previentHoteModification(numero, true);
    return true;
}

plat::Hwnd fenetreCommentaireVR(std::int32_t numero) {
    const TfigureVarenda* f = figureValide(numero) ? figureNumero(numero) : nullptr;
    return f ? fenetreDessinFigure(*f) : 0;
}

// Measures with size 0 and type 0, the same setting both painting functions use. Changing it here
// alone would make the measured sizes disagree with what is drawn.
void mesureCommentaireVR(const std::string& texte, std::int32_t& dessus, std::int32_t& dessous, std::int32_t& largeur) {
    SetFontTailleEtType(0, 0);
    const Encombrement e = encombrementTexte(texte.c_str(), grilleCourante());
    dessus = e.dessus;
    dessous = e.dessous;
    largeur = e.largeur;
}

// The line position is chosen so that position times haut() plus dessus equals 5 pixels. With
// dessus at -12 and haut() at 16 it is 17 / 16 = 1.0625 lines; without the cast to double, integer
// division would give 1.
void peintCommentaireVR(plat::Dc& dc, const std::string& texte, std::int32_t dessus) {
    SetTexteCoul(dc, 1);
    SetFontTailleEtType(0, 0);
    {
        // The inner braces end this object's life as soon as the drawing is done, before the font
        // is set again.
        SaveDCInterdit sansSauvegarde;
        base::gardeEntree([&] { expformTexte(dc, texte.c_str(), 0, double(5 - dessus) / haut()); });
    }
    SetFontTailleEtType(0, 0);
}

// Draws at the same position as peintCommentaireVR, but calls the drawing directly, without
// gardeEntree or SaveDCInterdit, and does not set the font again afterwards.
void peintApercuCommentaireVR(plat::Dc& dc, const std::string& texte, std::int32_t dessus) {
    SetTexteCoul(dc, 1);
    SetFontTailleEtType(0, 0);
    expformTexteColExpColTxtTypExpTypTxtTaille(dc, std::string_view(texte), 1, 0, double(5 - dessus) / haut(), 1, 0,
                                               0, 0);
}

// One table serves both windows, which is why it holds two window kinds and two painting
// functions. It has static lifetime and its lambdas capture nothing, so it stays valid however
// long a window is open.
const fen::TcrochetsCommentaire crochetsCommentaireVR{
    .genreCommentaire = typeAnnexeCommentaire,
    .genreEditeur = typeAnnexeEditeurCommentaire,
    .phraseCommentaire = phraseCommentaireVR,
    .phrase = phraseDeNumero,
    .phraseAvecSautsDeLigne = phraseAvecSautsDeLigne,
    .figure = figureCommentaireVR,
    .titre = titreCommentaireVR,
    .commentaire = commentaireVR,
    .applique = appliqueCommentaireVR,
    .fenetreFigure = fenetreCommentaireVR,
    .rattache = rattacheFenetreAFigure,
    .table = tablePartagee,
    .aide = [](plat::Hwnd fenetre, std::uint16_t contexte) { AppelAideVR32(fenetre, 1, contexte); },
    .mesure = mesureCommentaireVR,
    .peintCommentaire = peintCommentaireVR,
    .peintApercu = peintApercuCommentaireVR,
    .peintEtiquette = peintEtiquetteModele,
    .copieDessin = [](const std::string& texte) { copieDessinTexte(texte.c_str()); },
};

}  // namespace

TVRFenCommentaire* fenetreCommentaireOuverte() { return commentaireOuvert; }

void afficheCommentaire(std::int32_t numero) { fen::ouvreCommentaire(numero, crochetsCommentaireVR, commentaireOuvert); }

void fermeCommentaire() { fen::fermeCommentaire(commentaireOuvert); }

void remontreCommentaire() { fen::remontreCommentaire(commentaireOuvert); }

TFenEditCom* editeurCommentaireOuvert() { return editeurOuvert; }

void afficheEditeurCommentaire(std::int32_t numero) {
    fen::ouvreEditeurCommentaire(numero, crochetsCommentaireVR, editeurOuvert);
}

void fermeEditeurCommentaire() { fen::fermeEditeurCommentaire(editeurOuvert); }

bool editeurCommentaireAccepteFermeture() { return fen::editeurCommentaireAccepteFermeture(editeurOuvert); }

void remontreEditeurCommentaire() { fen::remontreEditeurCommentaire(editeurOuvert); }

// Takes a reference, unlike the functions above that work on the stored pointer, so the caller
// must already hold an open editor.
void prepareFermeture(TFenEditCom& editeur) { editeur.prepareFermeture(); }

}  // namespace vr

// The 16-bit number widens to 32 bits and is not checked here; the hooks test it with figureValide
// when they look up the figure.
VK_EXPORT void VRAfficheCommentaire(std::int16_t numero) {
    base::gardeEntree([&] { vr::afficheCommentaire(numero); });
}
