/*
 * Sends messages straight to traiteMessageVRParNumero and lets a test check what came of them. The
 * constructor replaces entries of the global tables crochetsEvenements and crochetsRendu, and the
 * destructor puts the saved tables back. A test opens a figure from a list of sentences, sends it
 * keys, characters or commands by its number, then reads the journal or the figure's values.
 */
#pragma once
// Figures in a window driven through the exported dispatcher, with the handlers of the
// later windows replaced by fakes that write what they were asked into one journal.
#include <string>
#include <vector>

#include "base/messagesprives.h"
#include "plane/model/objets.h"
#include "plane/render/crochetsevenements.h"
#include "plane/render/evenements.h"
#include "plane/render/pilotage.h"
#include "plane/render/tests/rendu.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "testing/fenetrenotee.h"

namespace vr::test {

// The fakes capture nothing, so they reach the journal through this function; being inline, it
// gives one vector to every source file that includes the header.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// A window that notes the messages sent or posted to it.
using FenetreNotee = vktest::FenetreNotee;

class Evenements : public Rendu {
protected:
    // Copied after Rendu's constructor has run installeRendu and before the body below replaces
    // any entry.
    CrochetsEvenements evenementsSauves = crochetsEvenements;
    CrochetsRendu renduSauve = crochetsRendu;

    Evenements() {
        initialiseFiguresOuvertes();  // the shared values reach figures by their numbers
        // Key state and journal are global and outlive a test, so they are emptied before the next
        // one.
        plat::releaseAllKeys();
        etatClavier = {};
        journal().clear();
        crochetsEvenements.ouvreDialogueCommande = [](std::int32_t n, std::uint16_t c) {
            journal().push_back("dialogue " + std::to_string(n) + " " + std::to_string(c));
        };
        crochetsEvenements.afficheEditeurFigure = [](std::int32_t n) {
            journal().push_back("editeur " + std::to_string(n));
        };
        crochetsEvenements.marqueObjetsTraces = [](TfigureVarenda&) { journal().push_back("marqueObjetsTraces"); };
        // Also flips the field, so code that reads revueEtapes after the call finds it changed, as
        // the trace mode fakes below do with modeTrace.
        crochetsEvenements.basculeHistorique = [](TfigureVarenda& f) {
            journal().push_back("basculeHistorique");
            f.revueEtapes = !f.revueEtapes;
        };
        crochetsEvenements.mouvementSouris = [](TfigureVarenda&, const TmessageFigure&) {
            journal().push_back("mouvementSouris");
        };
        crochetsEvenements.relachementSourisGauche = [](TfigureVarenda&, const TmessageFigure&) {
            journal().push_back("relachementSourisGauche");
        };
        crochetsEvenements.metAJourEtatMenus = [](TfigureVarenda&) { journal().push_back("metAJourEtatMenus"); };
        crochetsRendu.arreteModesTrace = [](TfigureVarenda& f) {
            journal().push_back("arreteModesTrace");
            f.modeTrace = f.modeTraceALaDemande = 0;
        };
        crochetsRendu.demarreModeTrace = [](TfigureVarenda& f) {
            journal().push_back("demarreModeTrace");
            f.modeTrace = 1;
        };
    }
    // Runs before Rendu's destructor, so the figures are destroyed with the saved hooks back in
    // place.
    ~Evenements() override {
        crochetsEvenements = evenementsSauves;
        crochetsRendu = renduSauve;
        plat::releaseAllKeys();
        etatClavier = {};
    }

    // A figure file of these lines, opened as the main program opens it, in the fixture's
    // window or another.
    std::int32_t ouvreFigure(const std::vector<std::string>& l, plat::Hwnd dans = 0) {
        std::vector<std::string> tout{"Figure Varenda"};
        tout.insert(tout.end(), l.begin(), l.end());
        tout.push_back("Fin de la figure");
        // The counter gives f1.v2w, then f2.v2w, so a test's second figure does not overwrite the
        // first one's file.
        const std::string chemin = ecritFichier("f" + std::to_string(++fichiers_) + ".v2w", lignes(tout));
        return creeFigureVRPourFenetreExterne(dans ? dans : fenetre.handle(), chemin.c_str(), 0xFFFFFF);
    }
    static bool message(std::int32_t n, std::int32_t m, std::int32_t w, std::int32_t l = 0) {
        TmessageFigure r{m, w, l, 0};
        return traiteMessageVRParNumero(n, &r);
    }
    static bool touche(std::int32_t n, std::int32_t vk) { return message(n, messageToucheBas, vk); }
    static bool caractere(std::int32_t n, std::int32_t c) { return message(n, messageCaractere, c); }
    static bool commande(std::int32_t n, std::int32_t c) { return message(n, messageCommande, c); }
    // For a free point, k = 1 is the abscissa and 2 the ordinate. The name must exist:
    // numeroObjetDesigne gives 0 for an unknown one.
    double valeur(std::int32_t n, std::string_view nom, int k = 1) {
        return reelObjet(figure(n), numeroObjetDesigne(figure(n), nom), k);
    }
    int numero(std::int32_t n, std::string_view nom) { return numeroObjetDesigne(figure(n), nom); }

private:
    int fichiers_ = 0;
};

}  // namespace vr::test
