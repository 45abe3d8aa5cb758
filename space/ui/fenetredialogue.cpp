// The command dialog's checks: before it opens, at validation, and the names of clicked objects.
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

namespace kr {

namespace {

void refusDialogue(std::string_view texte, std::uint16_t titre) {
    base::afficheMessageAvecStyle(texte, phraseDeNumero(titre), plat::MB_ICONEXCLAMATION);
}

}  // namespace

bool ouvertureDialogueRefusee(const TfigureKorimble& f, std::uint16_t commande) {
    if (commande == codeParametresPilotage) {
        if (f.objetPilote == 0 || f.objetPilote > f.nombreObjets) {
            refusDialogue(phraseDeNumero(phrasePiloteAbsentDialogue), phraseModificationImpossibleDialogue);
            return true;
        }
        if (accesInterdit(objet(f, f.objetPilote))) {
            std::string texte = "Vous n'avez pas acc\xE8s au param\xE9trage de " + nomObjet(f, f.objetPilote);
            if (texte.size() > longueurMaxRefusParametrage) texte.resize(longueurMaxRefusParametrage);
            refusDialogue(texte, phraseModificationImpossibleDialogue);
            return true;
        }
    }
    if (commande == commandeDialogueReglagesImpression) {
        if (!existeObjetDessine(f)) {
            // The caption put in whole: it may hold ';' or be empty.
            std::string texte = phraseDeNumero(phraseRienDessineDialogue);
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

int premierChampVideDialogue(const TmodeleDialogue& m) {
    const int n = std::min<int>(m.nombreChamps, capaciteChampsDialogue - 1);
    for (int k = 1; k <= n; ++k)
        if (m.champs[static_cast<std::size_t>(k)].texteChamp.estVide()) return k;
    return 0;
}

bool champsDialogueRemplis(TfigureKorimble& f) {
    if (!f.modeleDialogue) return true;
    const int k = premierChampVideDialogue(*f.modeleDialogue);
    if (k == 0) return true;
    messagePhrases(phraseSaisieIncompleteDialogue, phraseAttentionDialogue, plat::MB_ICONEXCLAMATION);
    f.modeleDialogue->champCourant = static_cast<std::uint8_t>(k);
    return false;
}

std::vector<fen::NomClique> nomsCliquesDialogue(const TfigureKorimble& f, bool enListe) {
    std::vector<fen::NomClique> noms;
    for (int k = 1; k <= f.nombreObjets; ++k) {
        if (!f.selectionCommande.contient(static_cast<unsigned>(k))) continue;
        noms.push_back({enListe ? nomObjetAvecDelimiteurs(f, k) : designationObjet(f, k),
                        objet(f, k).categorie == categoriePoint});
    }
    return noms;
}

void ouvreDialogueCommande(std::int32_t numero, std::uint16_t commande) {
    const TfigureKorimble* f = figureDeNumero(numero);
    if (!f || ouvertureDialogueRefusee(*f, commande)) return;
}

void installeDialogueCommande() { crochetsEvenements().ouvreDialogueCommande = ouvreDialogueCommande; }

}  // namespace kr
