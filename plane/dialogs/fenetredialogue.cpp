// The plane's command dialog: what the plane gives the shared window, and its library side.
#include "plane/dialogs/fenetredialogue.h"

#include <algorithm>
#include <utility>

#include "base/gardes.h"
#include "base/messages.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/modeledialogue.h"
#include "plane/dialogs/rappelsutiles.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/boitemessage.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/fenetreexpression.h"
#include "plane/mathtext/infoobjet.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "plane/model/catalogue.h"
#include "plane/model/commandedialogue.h"
#include "plane/model/commandes.h"
#include "plane/model/figures.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/render/crochetsevenements.h"
#include "plane/render/crochetssouris.h"
#include "plane/render/imagefigure.h"
#include "plane/render/pipeline.h"
#include "platform/printer.h"

// Gives the shared command dialog the plane's figures, dialog models, math text and messages, and
// connects that dialog to the rest of the library. The dialog's state lives in the figure: its
// model, its command numbers and the object it designates, which the static adapters read or pass
// on. One adapter can refuse a command with a message, others build, check and run the model, and
// the last ones mark the figure changed and refresh, copy or print it. The dispatcher and picking
// reach the dialog through hooks, so installeDialogueCommande must run before they can use it.
// This instantiation answers the extern template in the header and must exist in one source file
// only.
template class fen::TFenDialogCommune<vr::TraitsDialogueVR>;

namespace vr {

namespace {

enum : std::uint16_t {
    phrasePiloteAbsent = 11268,
    phraseModificationImpossible = 11269,
    phraseImpressionAbandonnee = 11270,
    phraseRienDessine = 11271,
};
constexpr std::uint16_t commandeAideDialogue = 1;
constexpr std::size_t longueurMaxRefusPilotage = 120;

// The text arrives ready to show, while the title is a phrase number looked up here.
void boiteDialogueVR(std::string_view texte, std::uint16_t titre) {
    base::afficheMessageAvecStyle(texte, phraseDeNumero(titre), plat::MB_ICONEXCLAMATION);
}

}  // namespace

TfigureVarenda* TraitsDialogueVR::figure(std::int32_t numero) {
    return figureValide(numero) ? figureNumero(numero) : nullptr;
}
// The figure keeps ownership; the caller gets a plain pointer, null when no model is built, and
// must not delete it.
TmodeleDialogue* TraitsDialogueVR::modele(const TfigureVarenda& f) { return f.modeleDialogue.get(); }
// Returned by reference, like commandeOuverture below, so the shared window can write the figure's
// own field as well as read it.
std::uint16_t& TraitsDialogueVR::commandeDialogue(TfigureVarenda& f) { return f.commandeDialogue; }
std::uint16_t& TraitsDialogueVR::commandeOuverture(TfigureVarenda& f) { return f.commandeCourante; }
plat::Hwnd TraitsDialogueVR::fenetreDessin(const TfigureVarenda& f) { return fenetreDessinFigure(f); }
void TraitsDialogueVR::rattache(std::int32_t numero, plat::Hwnd fenetre) { rattacheFenetreAFigure(numero, fenetre); }
void TraitsDialogueVR::activeHote(TfigureVarenda& f, std::int32_t numero) {
    if (f.fenetreHote) activeFenetreHote(numero);
}
TtableDesVariablesPartagees* TraitsDialogueVR::table() { return tablePartagee(); }

std::string TraitsDialogueVR::titre(const TmodeleDialogue& m) {
    return m.estPrototype ? m.titrePrototype.str() : phraseDeNumero(m.phraseTitre);
}
// An unset help text becomes an empty string, since a std::string must not be built from a null
// pointer.
std::string TraitsDialogueVR::textePrototype(const TmodeleDialogue& m) {
    return m.aidePrototype ? m.aidePrototype : "";
}

// True means the command must not go on and the user has already seen the reason. Only the
// piloting and print-settings commands are tested; any other returns false at once.
bool TraitsDialogueVR::refuse(TfigureVarenda& f, std::uint16_t commande) {
    if (commande == commandePilotage) {
        // Objects are numbered from 1 and 0 means none. With 5 objects, 0 and 6 are both refused
        // here, which must happen before objetNumero is called with the number below.
        if (f.objetPilote == 0 || f.objetPilote > f.nbObjets) {
            boiteDialogueVR(phraseDeNumero(phrasePiloteAbsent), phraseModificationImpossible);
            return true;
        }
        if (accesInterdit(objetNumero(f, f.objetPilote))) {
            std::string texte = "Vous n'avez pas acc\xE8s au param\xE9trage de " + nomObjet(f, f.objetPilote);
            // The object's name has no fixed length, so the message is cut at 120 bytes: a text of
            // 130 loses its last 10, with no mark of the cut.
            if (texte.size() > longueurMaxRefusPilotage) texte.resize(longueurMaxRefusPilotage);
            boiteDialogueVR(texte, phraseModificationImpossible);
            return true;
        }
    }
    if (commande == commandeReglagesImpression) {
        if (!existeObjetDessine(f)) {
            std::string texte = phraseDeNumero(phraseRienDessine);
            // Only the first "#1" is replaced by the figure's title; a phrase without the marker
            // is shown unchanged.
            if (const std::size_t i = texte.find("#1"); i != std::string::npos) texte.replace(i, 2, f.titre.vue());
            boiteDialogueVR(texte, phraseImpressionAbandonnee);
            return true;
        }
        if (!plat::printerAvailable()) {
            boiteDialogueVR(phraseDeNumero(phraseImpressionImpossible), phraseImpressionAbandonnee);
            return true;
        }
    }
    return false;
}

void TraitsDialogueVR::construitModele(TfigureVarenda& f) {
    // Timers stop before the model is built, so the figure's timers are not left running behind
    // the dialog.
    arreteMinuteries(f);
    construitModeleDialogue(f);
}
void TraitsDialogueVR::libereModele(TfigureVarenda& f) { libereModeleDialogue(f); }
void TraitsDialogueVR::verifieChamp(TfigureVarenda& f, bool& valide) { verifieChampDialogue(f, valide); }
bool TraitsDialogueVR::execute(TfigureVarenda& f) { return executeCommandeDialogue(f); }
void TraitsDialogueVR::remplitDepuisObjet(TfigureVarenda& f) { remplitDialogueDepuisObjet(f); }

bool TraitsDialogueVR::fonctionParValeursDesignee(TfigureVarenda& f) {
    const std::uint8_t o = f.objetDialogue;
    // The range test comes first and short-circuits, so objetNumero is never called with 0 or a
    // number past the last object. The next method relies on the same order.
    return o != 0 && o <= f.nbObjets && objetNumero(f, o).codeConstruction == codeFonctionParValeurs;
}

bool TraitsDialogueVR::objetDialogueAUnite(TfigureVarenda& f) {
    const std::uint8_t o = f.objetDialogue;
    return o != 0 && o <= f.nbObjets && objetNumero(f, o).uniteObjet != 0;
}

void TraitsDialogueVR::apresSucces(TfigureVarenda& f, std::int32_t, std::uint16_t commande) {
    // Creating a prototype also destroys the figure's menu; other commands keep it. The modified
    // flag is set for every command.
    if (commande == commandeCreePrototype) detruitMenuFigure(f);
    f.figureModifiee = 1;
}

// Ends a command in one of three ways: copy the image, start printing, or refresh the figure.
// Printing returns early, so it alone does not notify the host of a change.
void TraitsDialogueVR::termine(TfigureVarenda& f, std::int32_t numero, std::uint16_t commande, plat::Hwnd dialogue) {
    const plat::Hwnd dessin = fenetreDessinFigure(f);
    if (commande == commandeReglagesImage) {
        // Pending painting is carried out now, so the drawing is up to date before its image is
        // copied.
        plat::updateWindow(dessin);
        copieImageFigure(f, f.typeCopie);
    } else if (commande == commandeReglagesImpression) {
        // The order matters: hiding the dialog uncovers the drawing, the update repaints it, and
        // printing is only posted, so it starts from the message loop after this call has
        // returned.
        plat::showWindow(dialogue, plat::SW_HIDE);
        plat::updateWindow(dessin);
        plat::post(dessin, base::WM_IMPRIMER);
        return;
    } else {
        rafraichitFigure(f);
    }
    previentHoteModification(numero, true);
}

void TraitsDialogueVR::editeFonctionParValeurs(TfigureVarenda& f) {
    // Posted rather than sent, so the dialog's own handling can finish before the drawing window
    // receives the command. The construction code serves as the command number.
    plat::post(fenetreDessinFigure(f), plat::WM_COMMAND, codeFonctionParValeurs, 0);
}

std::vector<fen::NomClique> TraitsDialogueVR::nomsCliques(const TfigureVarenda& f, bool enListe) {
    std::vector<fen::NomClique> cliques;
    // Names come out in object-number order, not click order: objects 7 then 3 selected give 3,
    // then 7. The flag beside each name tells whether the object is a point.
    for (int k = 1; k <= f.nbObjets; ++k) {
        if (!f.selection.contient(static_cast<unsigned>(k))) continue;
        cliques.push_back({enListe ? nomObjetAvecDelimiteurs(f, k) : designationObjet(f, k),
                           objetNumero(f, k).categorie == categoriePoint});
    }
    return cliques;
}

std::string TraitsDialogueVR::phrase(std::uint16_t numero) { return phraseDeNumero(numero); }
void TraitsDialogueVR::aide(plat::Hwnd fenetre, std::uint16_t contexte) {
    AppelAideVR32(fenetre, commandeAideDialogue, contexte);
}
int TraitsDialogueVR::alerte(std::string_view texte, std::string_view titre, std::string_view boutons) {
    // The vr:: prefix is required: a bare alerte would find this member and call itself forever.
    // The prefixes on larg, haut and montreExpression do the same job.
    return vr::alerte(texte, titre, boutons);
}
std::uint32_t TraitsDialogueVR::largeurCombo(std::string_view liste) { return largeurComboTexte(liste); }

std::int32_t TraitsDialogueVR::taillePolice() { return taillePoliceCourante(); }
void TraitsDialogueVR::fixeTaillePolice(std::int32_t taille) { SetFontTaille(taille); }
void TraitsDialogueVR::fixeTailleEtType(std::int32_t taille, std::int32_t style) { SetFontTailleEtType(taille, style); }
std::int32_t TraitsDialogueVR::larg() { return ::larg(); }
std::int32_t TraitsDialogueVR::haut() { return ::haut(); }
// Measures with the font and grid in force, so the caller must set size and style first. The flag
// is needed only for the call and its value is dropped.
void TraitsDialogueVR::encombrement(std::string_view texte, std::int32_t& largeur, std::int32_t& dessus) {
    bool drapeau = false;
    const Encombrement e = encombrementExpression(texte, drapeau, grilleCourante());
    largeur = e.largeur;
    dessus = e.dessus;
}
void TraitsDialogueVR::ecrit(plat::Dc& dc, std::string_view texte, std::int32_t couleur, double colonne, double ligne,
              std::int32_t style, std::int32_t taille) {
    // Both colour arguments receive couleur and both style arguments receive style, so with
    // couleur 4 ce and ct are both 4.
    std::int32_t ce = couleur, ct = couleur, se = style, st = style;
    ExpFormColExpColTxtTypExpTypTxtTaille(dc, texte, ce, colonne, ligne, ct, se, st, taille);
}

void TraitsDialogueVR::montreExpression(plat::Hwnd fenetre, std::string_view texte, std::int32_t x, std::int32_t y) {
    vr::montreExpression(fenetre, texte, x, y);
}
void TraitsDialogueVR::fermeExpression() { fermeFenetreExpression(); }
void TraitsDialogueVR::afficheInfo(std::int32_t x, std::int32_t y, std::string_view texte) {
    afficheInfoObj(x, y, texte);
}
void TraitsDialogueVR::fermeInfo() { fermeInfoObj(); }
void TraitsDialogueVR::afficheRappels(std::int32_t numero, plat::Hwnd fenetre, std::uint16_t commande,
                                      std::int32_t largeur, std::uint16_t code) {
    // This hook may be unset, in which case nothing is shown. Changing the code and closing call
    // their functions directly instead.
    if (crochetsEvenements.afficheRappelsUtiles)
        crochetsEvenements.afficheRappelsUtiles(numero, fenetre, commande, largeur, code);
}
void TraitsDialogueVR::changeCodeRappels(std::uint16_t code) { changeCodeRappelsUtiles(code); }
void TraitsDialogueVR::fermeRappels() { fermeRappelsUtiles(); }

// ---- the library's side ----

TFenDialog* dialogueCommandeOuvert() { return TFenDialog::ouvert(); }
void ouvreDialogueCommande(std::int32_t numero, std::uint16_t commande) { TFenDialog::ouvre(numero, commande); }
void remontreDialogueCommande() { TFenDialog::remontre(); }
void fermeDialogueCommande() { TFenDialog::ferme(); }
std::uint16_t codeEligibiliteChampCourant(const TfigureVarenda& figure) {
    return TFenDialog::codeEligibiliteChampCourant(figure);
}

// Registers how to close and reshow this kind of window, then sets the opening hook, whose call
// runs inside gardeEntree. The picking hook points straight at the function, so its signature must
// keep matching.
void installeDialogueCommande() {
    enregistreGenreFenetreAnnexe(typeAnnexeDialogueCommande, fermeDialogueCommande, remontreDialogueCommande);
    crochetsEvenements.ouvreDialogueCommande = [](std::int32_t numero, std::uint16_t commande) {
        base::gardeEntree([&] { ouvreDialogueCommande(numero, commande); });
    };
    crochetsSouris.codeEligibiliteChampCourant = codeEligibiliteChampCourant;
}

}  // namespace vr
