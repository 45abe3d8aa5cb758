#pragma once
// The command dialog of a space figure: what it refuses before it opens, what validation asks
// of the fields first, and the names clicked objects give its current field. The window is the
// one both libraries build in (fenetres/dialoguecommande.h), over the space's figure and model.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fenetres/dialoguecommande.h"
#include "fenetres/fenetredialogue.h"
#include "space/foundation/figure.h"
#include "space/model/commandedialogue.h"
#include "space/ui/fenetremere.h"

namespace kr {

// Phrases of the dialog, served by the plane library (648 is the space's own).
enum : std::uint16_t {
    phraseImpressionImpossibleDialogue = 648,
    phrasePiloteAbsentDialogue = 11268,
    phraseModificationImpossibleDialogue = 11269,
    phraseImpressionAbandonneeDialogue = 11270,
    phraseRienDessineDialogue = 11271,
    phraseSaisieIncompleteDialogue = 11307,
    phraseAttentionDialogue = 11308,
};

// The refusal text for a piloted object whose settings are locked stops at this length.
constexpr std::size_t longueurMaxRefusParametrage = 120;

// A command the dialog cannot serve for this figure is refused with its message (true): the
// piloting settings without a piloted object, or of a locked one; printing with nothing drawn
// or no printer.
bool ouvertureDialogueRefusee(const TfigureKorimble& figure, std::uint16_t commande);

// The objects of the figure's set of clicked objects in increasing number, each as a list field
// writes it (with its delimiters) or as another field does (its designation).
std::vector<fen::NomClique> nomsCliquesDialogue(const TfigureKorimble& figure, bool enListe);

// What the space gives the shared window.
struct TraitsDialogueKR {
    using Figure = TfigureKorimble;
    using Modele = TmodeleDialogue;
    using Champ = TchampDialogue;
    static constexpr std::uint8_t genreAnnexe = genreAnnexeDialogueCommande;
    static constexpr std::uint16_t commandeModifier = commandeDialogueModifie;
    static constexpr std::array<std::string_view, 9> exemples{
        "PI", "rac(a)", "abs(a)", "\xB5()", "vec(u)", "vec(A,B)", "norm(vec(u))", "vec(u)&vec(v)", "vec(u)\xA7vec(v)"};

    static Figure* figure(std::int32_t numero);
    static Modele* modele(const Figure& f) { return f.modeleDialogue; }
    static std::uint16_t& commandeDialogue(Figure& f) { return f.commandeDialogue; }
    // The command of the dialog that opened this one: 91 while an object is modified.
    static std::uint16_t& commandeOuverture(Figure& f) { return f.motDialogue; }
    static plat::Hwnd fenetreDessin(const Figure& f);
    static void rattache(std::int32_t numero, plat::Hwnd fenetre);
    static void activeHote(Figure& f, std::int32_t numero);
    static TtableDesVariablesPartagees* table();

    static std::uint16_t genre(const Champ& c) { return c.genreAttendu; }
    static bool inviteAGauche(const Champ& c) { return c.option != 0; }
    static std::uint8_t& listeFinaleActive(Modele& m) { return m.dernierChampOptionnel; }
    static std::uint16_t phraseNote(const Modele&) { return 0; }
    static std::string titre(const Modele& m);
    static std::string textePrototype(const Modele& m) { return m.aidePrototype; }
    static void marqueConstruit(Modele& m) { m.dialogueConstruit = 1; }

    static bool refuse(Figure& f, std::uint16_t commande) { return ouvertureDialogueRefusee(f, commande); }
    static void construitModele(Figure& f);
    static void libereModele(Figure& f);
    static void verifieChamp(Figure& f, bool& valide);
    static bool execute(Figure& f);
    static void remplitDepuisObjet(Figure& f);
    static bool fonctionParValeursDesignee(Figure& f);
    // The model shows a modified object's own unit itself.
    static bool objetDialogueAUnite(Figure&) { return false; }
    static void apresSucces(Figure& f, std::int32_t numero, std::uint16_t commande);
    static void termine(Figure& f, std::int32_t numero, std::uint16_t commande, plat::Hwnd dialogue);
    static void editeFonctionParValeurs(Figure& f);
    static std::vector<fen::NomClique> nomsCliques(const Figure& f, bool enListe) {
        return nomsCliquesDialogue(f, enListe);
    }

    static std::string phrase(std::uint16_t numero);
    static void aide(plat::Hwnd fenetre, std::uint16_t contexte);
    static int alerte(std::string_view texte, std::string_view titre, std::string_view boutons);
    static std::uint32_t largeurCombo(std::string_view liste);

    // The size code is set back to 0 after drawing.
    static std::int32_t taillePolice() { return 0; }
    static void fixeTaillePolice(std::int32_t taille);
    static void fixeTailleEtType(std::int32_t taille, std::int32_t style);
    static std::int32_t larg();
    static std::int32_t haut();
    static void encombrement(std::string_view texte, std::int32_t& largeur, std::int32_t& dessus);
    static void ecrit(plat::Dc& dc, std::string_view texte, std::int32_t couleur, double colonne, double ligne,
                      std::int32_t style, std::int32_t taille);

    static void montreExpression(plat::Hwnd fenetre, std::string_view texte, std::int32_t x, std::int32_t y);
    static void fermeExpression();
    static void afficheInfo(std::int32_t x, std::int32_t y, std::string_view texte);
    static void fermeInfo();
    static void afficheRappels(std::int32_t numero, plat::Hwnd fenetre, std::uint16_t commande, std::int32_t largeur,
                               std::uint16_t code);
    static void changeCodeRappels(std::uint16_t code);
    static void fermeRappels();
};

using TFenDialogKR = fen::TFenDialogCommune<TraitsDialogueKR>;

}  // namespace kr

extern template class fen::TFenDialogCommune<kr::TraitsDialogueKR>;

namespace kr {

// The open dialog, null when none is.
TFenDialogKR* dialogueCommandeOuvert();

// The dispatcher's hook: nothing for a figure that does not exist or a refused command; else
// the dialog opens (tool-window kind 129), or the open one is laid out again for the object a
// modification designated.
void ouvreDialogueCommande(std::int32_t numero, std::uint16_t commande);
// The mother window's operations of kind 129.
void fermeDialogueCommande();
void remontreDialogueCommande();
// Picking's hook: the eligibility code of the open dialog's current field in that figure.
std::uint16_t codeEligibiliteChampCourant(const TfigureKorimble& figure);

// At library load: kind 129, the dispatcher's dialog hook and picking's current-field hook.
void installeDialogueCommande();

}  // namespace kr
