// The space's command dialog: its checks before it opens and at validation, the names of clicked
// objects, and what the space gives the window both libraries build in.
#include "space/ui/fenetredialogue.h"

#include <algorithm>
#include <string>

#include "base/messages.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/solids/dessinobjets.h"
#include "space/ui/crochetsevenements.h"
#include "space/model/commandedialogue.h"
#include "space/model/commandes.h"
#include "space/solids/peinture.h"
#include "space/solids/sortieimage.h"
#include "space/ui/menusfigure.h"
#include "space/ui/modeledialogue.h"
#include "space/ui/rappelsutiles.h"
#include "space/ui/selectionobjet.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/mathtext/boitemessage.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/fenetreexpression.h"
#include "plane/mathtext/infoobjet.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

// Explicit instantiation: the members of the shared window template are compiled here for the
// space's traits. The template's definitions must be visible at this point, while the traits' own
// functions need only be declared and are defined further down.
template class fen::TFenDialogCommune<kr::TraitsDialogueKR>;

namespace kr {

namespace {

// The help file opened at a context.
constexpr std::uint16_t aideContexteDialogueKR = 1;

// The text comes ready made because some refusals insert a name into it; the title is still a
// phrase number, looked up here.
void refusDialogue(std::string_view texte, std::uint16_t titre) {
    base::afficheMessageAvecStyle(texte, phraseDeNumero(titre), plat::MB_ICONEXCLAMATION);
}

}  // namespace

// True means the dialog must not open, and the user has by then been told why in a message box.
// Only two commands have conditions; any other falls through to false without a message.
bool ouvertureDialogueRefusee(const TfigureKorimble& f, std::uint16_t commande) {
    if (commande == codeParametresPilotage) {
        // Must precede the access check, which reads the object by this number. 0 stands for no
        // object, and a number past the last one is refused too: with 12 objects, 13 stops here.
        if (f.objetPilote == 0 || f.objetPilote > f.nombreObjets) {
            refusDialogue(phraseDeNumero(phrasePiloteAbsentDialogue), phraseModificationImpossibleDialogue);
            return true;
        }
        if (accesInterdit(objet(f, f.objetPilote))) {
            // The accented letters are single bytes written as hex escapes. Such an escape
            // swallows every hex digit after it, so the text works because "s" and "t" follow; a
            // letter from a to f there would need the literal split in two.
            std::string texte = "Vous n'avez pas acc\xE8s au param\xE9trage de " + nomObjet(f, f.objetPilote);
            // The object's name has no bound here, so the finished sentence is cut. The test
            // matters: resize on a shorter text would pad it with null characters.
            if (texte.size() > longueurMaxRefusParametrage) texte.resize(longueurMaxRefusParametrage);
            refusDialogue(texte, phraseModificationImpossibleDialogue);
            return true;
        }
    }
    if (commande == commandeDialogueReglagesImpression) {
        // The figure is checked before the printer, so an empty figure is reported as such even
        // when no printer is available.
        if (!existeObjetDessine(f)) {
            // The caption put in whole: it may hold ';' or be empty.
            std::string texte = phraseDeNumero(phraseRienDessineDialogue);
            // Only the first "#1" is replaced, and the inserted caption is not searched again, so
            // a caption that itself contains "#1" stays as typed. A phrase without the mark is
            // shown unchanged.
            if (const std::size_t i = texte.find("#1"); i != std::string::npos) texte.replace(i, 2, f.titreFigure.vue());
            refusDialogue(texte, phraseImpressionAbandonneeDialogue);
            return true;
        }
        if (!plat::printerAvailable()) {
            refusDialogue(phraseDeNumero(phraseImpressionImpossibleDialogue), phraseImpressionAbandonneeDialogue);
            return true;
        }
    }
    return false;
}

// Names come out in object number order, not in the order of the clicks: a selection of 7 then 3
// gives 3, 7. Each entry also records whether the object is a point. An empty selection gives an
// empty list.
std::vector<fen::NomClique> nomsCliquesDialogue(const TfigureKorimble& f, bool enListe) {
    std::vector<fen::NomClique> noms;
    for (int k = 1; k <= f.nombreObjets; ++k) {
        if (!f.selectionCommande.contient(static_cast<unsigned>(k))) continue;
        noms.push_back({enListe ? nomObjetAvecDelimiteurs(f, k) : designationObjet(f, k),
                        objet(f, k).categorie == categoriePoint});
    }
    return noms;
}

// ---- what the space gives the shared window ----

TfigureKorimble* TraitsDialogueKR::figure(std::int32_t numero) { return figureDeNumero(numero); }
plat::Hwnd TraitsDialogueKR::fenetreDessin(const TfigureKorimble& f) { return fenetreDessinFigure(f); }
void TraitsDialogueKR::rattache(std::int32_t numero, plat::Hwnd fenetre) { rattacheFenetreAFigure(numero, fenetre); }
void TraitsDialogueKR::activeHote(TfigureKorimble& f, std::int32_t numero) {
    if (f.fenetreHote) activeFenetreHote(numero);
}
TtableDesVariablesPartagees* TraitsDialogueKR::table() { return VRTableDesVariablesPartagees(); }

// A prototype carries its title as text in the model; other commands give a phrase number.
std::string TraitsDialogueKR::titre(const TmodeleDialogue& m) {
    return m.estPrototype ? m.titrePrototype : phraseDeNumero(m.phraseTitre);
}

void TraitsDialogueKR::construitModele(TfigureKorimble& f) {
    arreteMinuteries(f);
    construitModeleDialogue(f);
}
void TraitsDialogueKR::libereModele(TfigureKorimble& f) { libereModeleDialogue(f); }
void TraitsDialogueKR::verifieChamp(TfigureKorimble& f, bool& valide) { verifieChampDialogue(f, valide); }

// Validates the model, and on failure may prepare the next attempt. The result stays false even
// when the flag below is set, since nothing is validated again here.
bool TraitsDialogueKR::execute(TfigureKorimble& f) {
    if (valideModeleDialogue(f)) return true;
    // A command that wants a unit of length shows the trailing list, which is then sent.
    if (TmodeleDialogue* m = f.modeleDialogue; m && m->uniteDemandee && m->avecListeFinale)
        m->dernierChampOptionnel = 1;
    return false;
}

void TraitsDialogueKR::remplitDepuisObjet(TfigureKorimble& f) { remplitDialogueDepuisObjet(f); }

// The bounds are tested first so that the object is read only for a valid user object number; any
// other number simply answers false.
bool TraitsDialogueKR::fonctionParValeursDesignee(TfigureKorimble& f) {
    const int o = f.objetDialogue;
    return o >= premierObjetUtilisateur && o <= f.nombreObjets &&
           objet(f, o).codeConstruction == codeFonctionParValeurs;
}

// The menu work concerns only the commands tested below, but the figure is marked as modified
// whatever the command.
void TraitsDialogueKR::apresSucces(TfigureKorimble& f, std::int32_t numero, std::uint16_t commande) {
    // A new prototype goes into the popup menu when it is built again.
    if (commande == commandeDialogueCreePrototype) detruitMenuFigure(numero);
    if (commande == commandeDialogueCreePrototype || commande == commandeDialogueIsolePlan)
        if (crochetsEvenements().metAJourEtatMenus) crochetsEvenements().metAJourEtatMenus(f);
    f.figureModifiee = 1;
}

// Finishes a command according to its kind. Cases that break go on to tell the host of a change;
// printing returns early and skips that. Where the dialog is hidden, this comes before the drawing
// window is updated, so the area it covered can be repainted first.
void TraitsDialogueKR::termine(TfigureKorimble& f, std::int32_t numero, std::uint16_t commande, plat::Hwnd dialogue) {
    const plat::Hwnd dessin = fenetreDessinFigure(f);
    switch (commande) {
        case commandeDialogueReglagesCopie:
            // Paints at once whatever part of the drawing is still waiting for a repaint, before
            // the copy is made.
            plat::updateWindow(dessin);
            copieImageFigure(f, f.typeCopie);
            break;
        case commandeDialoguePlanDeFace:
            plat::showWindow(dialogue, plat::SW_HIDE);
            plat::updateWindow(dessin);
            metPlanDeFace(f);
            break;
        case commandeDialogueReglagesImpression:
            // The figure's own window prints (a hosted figure may draw into the host's); the
            // host hears of nothing.
            plat::showWindow(dialogue, plat::SW_HIDE);
            plat::updateWindow(dessin);
            // Posted rather than sent: printing starts from the message queue, after this function
            // has returned.
            plat::post(f.fenetreFigure != 0 ? f.fenetreFigure : dessin, base::WM_IMPRIMER);
            return;
        default: reconstruitDessinFigure(f); break;
    }
    previentHoteModification(numero, true);
}

// Posted as a menu choice would arrive, with the code as command number and a zero last parameter,
// so the editing starts after the current message is finished.
void TraitsDialogueKR::editeFonctionParValeurs(TfigureKorimble& f) {
    plat::post(fenetreDessinFigure(f), plat::WM_COMMAND, codeFonctionParValeurs, 0);
}

std::string TraitsDialogueKR::phrase(std::uint16_t numero) { return phraseDeNumero(numero); }
void TraitsDialogueKR::aide(plat::Hwnd fenetre, std::uint16_t contexte) {
    AppelAideKR32(fenetre, aideContexteDialogueKR, contexte);
}
// A string_view need not end in a null character, so each text is copied into a string first; the
// temporaries last until the call returns.
int TraitsDialogueKR::alerte(std::string_view texte, std::string_view titre, std::string_view boutons) {
    return ::Alerte(std::string(texte).c_str(), std::string(titre).c_str(), std::string(boutons).c_str());
}
std::uint32_t TraitsDialogueKR::largeurCombo(std::string_view liste) {
    base::ChaineCourte c;
    c.affecte(liste);
    return ::largeurCombo(&c);
}

void TraitsDialogueKR::fixeTaillePolice(std::int32_t taille) { ::SetFontTaille(taille); }
void TraitsDialogueKR::fixeTailleEtType(std::int32_t taille, std::int32_t style) {
    ::SetFontTailleEtType(taille, style);
}
// The leading :: is essential: without it the name would find this member itself, which would call
// itself without end. The same holds for the function below.
std::int32_t TraitsDialogueKR::larg() { return ::larg(); }
std::int32_t TraitsDialogueKR::haut() { return ::haut(); }
void TraitsDialogueKR::encombrement(std::string_view texte, std::int32_t& largeur, std::int32_t& dessus) {
    base::ChaineCourte c;
    c.affecte(texte);
    std::int32_t dessous = 0;
    std::uint8_t drapeau = 0;
    // Both results start at 0, so the caller never reads an unset value. The depth below the line
    // and the flag are required by the call but dropped.
    largeur = dessus = 0;
    ::EncombrementExpG(&c, &dessus, &dessous, &drapeau, &largeur);
}
void TraitsDialogueKR::ecrit(plat::Dc& dc, std::string_view texte, std::int32_t couleur, double colonne, double ligne,
              std::int32_t style, std::int32_t taille) {
    base::ChaineCourte c;
    c.affecte(texte);
    // The call takes separate colours and styles, by address, for expressions and for plain text;
    // the dialog uses one of each, so both copies start equal.
    std::int32_t ce = couleur, ct = couleur, se = style, st = style;
    ::ExpFormColExpColTxtTypExpTypTxtTaille(&dc, &c, &ce, colonne, ligne, &ct, &se, &st, taille);
}

void TraitsDialogueKR::montreExpression(plat::Hwnd fenetre, std::string_view texte, std::int32_t x, std::int32_t y) {
    base::ChaineCourte c;
    c.affecte(texte);
    ::montreExpression(fenetre, &c, x, y);
}
void TraitsDialogueKR::fermeExpression() { ::fermeFenetreExpression(); }
void TraitsDialogueKR::afficheInfo(std::int32_t x, std::int32_t y, std::string_view texte) {
    base::ChaineCourte c;
    c.affecte(texte);
    ::afficheInfoObj(x, y, &c);
}
void TraitsDialogueKR::fermeInfo() { ::fermeInfoObj(); }
void TraitsDialogueKR::afficheRappels(std::int32_t numero, plat::Hwnd fenetre, std::uint16_t commande,
                                      std::int32_t largeur, std::uint16_t code) {
    // The hook is optional: when it is not installed, no reminders are shown and nothing fails.
    if (crochetsEvenements().afficheRappelsUtiles)
        crochetsEvenements().afficheRappelsUtiles(numero, fenetre, commande, largeur, code);
}

void TraitsDialogueKR::changeCodeRappels(std::uint16_t code) { rafraichitRappelsUtiles(code); }

void TraitsDialogueKR::fermeRappels() { fermeRappelsUtiles(); }

// ---- the library's side ----

TFenDialogKR* dialogueCommandeOuvert() { return TFenDialogKR::ouvert(); }
void ouvreDialogueCommande(std::int32_t numero, std::uint16_t commande) { TFenDialogKR::ouvre(numero, commande); }
void fermeDialogueCommande() { TFenDialogKR::ferme(); }
void remontreDialogueCommande() { TFenDialogKR::remontre(); }
std::uint16_t codeEligibiliteChampCourant(const TfigureKorimble& figure) {
    return TFenDialogKR::codeEligibiliteChampCourant(figure);
}

// Connects the dialog to the rest of the space: its close and show-again functions are registered
// under its window kind, and the event and pointing code reach it through hooks, without calling
// the window class directly.
void installeDialogueCommande() {
    enregistreGenreFenetreAnnexe(genreAnnexeDialogueCommande, fermeDialogueCommande, remontreDialogueCommande);
    crochetsEvenements().ouvreDialogueCommande = [](std::int32_t numero, std::uint16_t commande) {
        // Opening through the hook goes through the same entry guard as the library's exported
        // functions; a direct call to the function does not.
        base::gardeEntree([&] { ouvreDialogueCommande(numero, commande); });
    };
    crochetsPointage().codeEligibiliteChampCourant = codeEligibiliteChampCourant;
}

}  // namespace kr
