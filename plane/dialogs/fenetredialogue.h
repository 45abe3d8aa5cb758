#pragma once
// The command dialog: the library's tool window of kind 1, one at a time, serving one figure.
// It is the window both libraries build in (fenetres/dialoguecommande.h) over the plane's figure
// and dialog model; this is what the plane gives it.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fenetres/dialoguecommande.h"
#include "plane/model/figure.h"
#include "platform/types.h"

namespace vr {

constexpr std::uint8_t typeAnnexeDialogueCommande = 1;
using fen::nombreEditsDialogue;
constexpr int nombreExemplesDialogue = 8;

using fen::choixAnnule;
using fen::choixDoubleClic;
using fen::objetsChoisis;
using fen::DispositionDialogue;

// What the plane gives the shared window: its records, its model operations, its math text,
// its phrases and help, its expression window, note popup and recall chooser.
struct TraitsDialogueVR {
    using Figure = TfigureVarenda;
    using Modele = TmodeleDialogue;
    using Champ = TchampDialogue;
    static constexpr std::uint8_t genreAnnexe = typeAnnexeDialogueCommande;
    static constexpr std::uint16_t commandeModifier = 91;
    static constexpr std::array<std::string_view, nombreExemplesDialogue> exemples{
        "PI", "rac(a)", "abs(a)", "\xB5()", "vec(u)", "vec(A,B)", "norm(vec(u))", "vec(u)&vec(v)"};

    static Figure* figure(std::int32_t numero);
    static Modele* modele(const Figure& f);
    static std::uint16_t& commandeDialogue(Figure& f);
    static std::uint16_t& commandeOuverture(Figure& f);
    static plat::Hwnd fenetreDessin(const Figure& f);
    static void rattache(std::int32_t numero, plat::Hwnd fenetre);
    // The host's window activated for a hosted figure.
    static void activeHote(Figure& f, std::int32_t numero);
    static TtableDesVariablesPartagees* table();

    static std::uint16_t genre(const Champ& c) { return c.codeEligibilite; }
    static bool inviteAGauche(const Champ& c) { return c.inviteAGauche != 0; }
    static std::uint8_t& listeFinaleActive(Modele& m) { return m.listeFinaleActive; }
    static std::uint8_t listeFinaleActive(const Modele& m) { return m.listeFinaleActive; }
    static std::uint16_t phraseNote(const Modele& m) { return m.phraseNote; }
    static std::string titre(const Modele& m);
    static std::string textePrototype(const Modele& m);
    static void marqueConstruit(Modele& m) { m.rangeeExemples = 1; }

    static bool refuse(Figure& f, std::uint16_t commande);
    static void construitModele(Figure& f);
    static void libereModele(Figure& f);
    static void verifieChamp(Figure& f, bool& valide);
    static bool execute(Figure& f);
    static void remplitDepuisObjet(Figure& f);
    static bool fonctionParValeursDesignee(Figure& f);
    static bool objetDialogueAUnite(Figure& f);
    static void apresSucces(Figure& f, std::int32_t numero, std::uint16_t commande);
    static void termine(Figure& f, std::int32_t numero, std::uint16_t commande, plat::Hwnd dialogue);
    static void editeFonctionParValeurs(Figure& f);
    static std::vector<fen::NomClique> nomsCliques(const Figure& f, bool enListe);

    static std::string phrase(std::uint16_t numero);
    static void aide(plat::Hwnd fenetre, std::uint16_t contexte);
    static int alerte(std::string_view texte, std::string_view titre, std::string_view boutons);
    static std::uint32_t largeurCombo(std::string_view liste);

    static std::int32_t taillePolice();
    static void fixeTaillePolice(std::int32_t taille);
    static void fixeTailleEtType(std::int32_t taille, std::int32_t style);
    static std::int32_t larg();
    static std::int32_t haut();
    // Width and top of a text in the cells in force.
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

using TFenDialog = fen::TFenDialogCommune<TraitsDialogueVR>;

}  // namespace vr

extern template class fen::TFenDialogCommune<vr::TraitsDialogueVR>;

namespace vr {

// The open dialog, null when none is.
TFenDialog* dialogueCommandeOuvert();

// Opens the dialog of a command for figure n (1..64), or shows again the tool window that
// figure's window already has.
void ouvreDialogueCommande(std::int32_t numero, std::uint16_t commande);
// Shows the open dialog again, its current field focused.
void remontreDialogueCommande();
// Hides and frees the dialog: the library closes it, no question asked.
void fermeDialogueCommande();
// The eligibility code of the open dialog's current field for picking in that figure.
std::uint16_t codeEligibiliteChampCourant(const TfigureVarenda& figure);

// At library load: kind 1 in the tool-window table and the hooks of the dispatcher and picking.
void installeDialogueCommande();

}  // namespace vr
