// A figure whose text nearly fills its block: every change the user asks for (a line, a menu
// command or its key, a selection command, a setting of the command dialog) after which the
// figure could no longer be saved is refused at once, and the same change is taken once the
// figure is smaller.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/textefigure.h"
#include "plane/model/annulation.h"
#include "plane/model/commandedialogue.h"
#include "plane/render/tests/evenements.h"
#include "plane/text/ecriture.h"
#include "plane/text/execution.h"
#include "plane/text/sauvegarde.h"
#include "platform/keystate.h"
#include "testing/figuretropgrande.h"

namespace vr::test {
namespace {

// Fixture for figures of an exact text length. One helper writes the figure as text, the second
// pads its comment until that text has the wanted size, and the third names files in the test's
// folder. Comparing whole texts then shows whether a change left any mark on the figure.
class FigurePleine : public Evenements {
protected:
    static std::string ecrit(std::int32_t n) {
        std::string t;
        EXPECT_EQ(ecritTexteFigure(*figureNumero(n), t), 0);
        return t;
    }
    // The comment that brings the figure's text to `taille` characters.
    static void remplit(std::int32_t n, std::size_t taille) {
        // The length is measured with a one-letter comment in place, so that whatever surrounds a
        // comment in the text is already counted. If that text has 200 characters and 1000 are
        // wanted, the loop makes 801 letters: the 199 others plus 801 give 1000. The size asked
        // for must not be below the measured one, since the unsigned subtraction would wrap round.
        TfigureVarenda& f = *figureNumero(n);
        f.commentaire = TtexteDetenu(std::string("c"));
        const std::size_t avecUn = ecrit(n).size();
        std::string commentaire;
        for (std::size_t k = 0; k < taille - avecUn + 1; ++k) commentaire += static_cast<char>('a' + k % 26);
        f.commentaire = TtexteDetenu(commentaire);
    }
    std::string chemin(const std::string& nom) { return (dossier / nom).string(); }
};

TEST_F(FigurePleine, AChangeAfterWhichTheFigureCouldNotBeSavedIsRefusedAtOnce) {
    struct Cas {
        const char* quoi;
        // A plain function pointer: the lambdas capture nothing and find everything through the
        // figure number, since each case runs on a new figure.
        void (*change)(std::int32_t n);
    };
    const Cas cas[] = {
        {"line Importation active", [](std::int32_t n) { VRExecuteLigneFig(static_cast<std::int16_t>(n), "Importation active"); }},
        {"line Exportation interdite", [](std::int32_t n) { VRExecuteLigneFig(static_cast<std::int16_t>(n), "Exportation interdite"); }},
        {"line Noms des points non affiches",
         [](std::int32_t n) { VRExecuteLigneFig(static_cast<std::int16_t>(n), "Noms des points non affich\xE9s"); }},
        {"line Objets proteges",
         [](std::int32_t n) { VRExecuteLigneFig(static_cast<std::int16_t>(n), "Objets prot\xE9g\xE9s: x"); }},
        {"line Objet libre actif au clavier",
         [](std::int32_t n) { VRExecuteLigneFig(static_cast<std::int16_t>(n), "Objet libre actif au clavier: x"); }},
        {"menu 80", [](std::int32_t n) { commande(n, 80); }},
        {"Shift+N",
         [](std::int32_t n) {
             // Shift is held only around the character. Left down, it would change how the later
             // cases are understood.
             plat::setAsyncKeyState(plat::VK_SHIFT, true);
             caractere(n, 'N');
             plat::setAsyncKeyState(plat::VK_SHIFT, false);
         }},
        {"menu 112", [](std::int32_t n) { commande(n, 112); }},
        {"selection 107, an undo step",
         [](std::int32_t n) {
             TfigureVarenda& f = *figureNumero(n);
             f.commandeSelectionEnAttente = 107;
             f.selection = TensembleObjets::de({static_cast<unsigned>(numeroObjetDesigne(f, "x"))});
             appliqueCommandeASelection(f);
         }},
        {"picture settings in the dialog",
         [](std::int32_t n) {
             // The dialog is filled in by hand as if the user had typed 50 in its only field. The
             // fields count from 1, hence champs[1] with nombreChamps at 1.
             TfigureVarenda& f = *figureNumero(n);
             f.modeleDialogue = std::make_unique<TmodeleDialogue>();
             f.commandeDialogue = commandeReglagesImage;
             f.modeleDialogue->marqueGroupe = '-';
             f.modeleDialogue->nombreChamps = 1;
             f.modeleDialogue->champs[1].texteChamp.affecte("50");
             f.modeleDialogue->champs[1].longueurMax = 80;
             executeCommandeDialogue(f);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const std::int32_t n = ouvreFigure({"x r\xE9""el libre", "Objet libre x, param\xE8tre: 0"});
        ASSERT_NE(n, 0);
        TfigureVarenda& f = figure(n);
        // An undo step and a redo step: a refused change keeps both.
        VRExecuteLigneFig(static_cast<std::int16_t>(n), "y r\xE9""el libre");
        // Two steps are stacked and one is undone, which leaves one step on each side. With a
        // single push, nothing would be left to undo.
        empileAnnulation(f, f);
        empileAnnulation(f, f);
        ASSERT_TRUE(annule(f));
        ASSERT_EQ(f.retablissementPossible, 1);
        // The padding comes after the undo, so that no restored state can alter the length just
        // reached.
        remplit(n, vktest::longueurFigurePleine);
        const std::string plein = ecrit(n);
        ASSERT_EQ(plein.size(), vktest::longueurFigurePleine);
        const int annulations = nbAnnulations(f);

        boites.demandes.clear();
        c.change(n);
        // Refused means the text is the same to the last character, not merely short enough to
        // save.
        EXPECT_EQ(ecrit(n), plein);
        EXPECT_FALSE(boites.demandes.empty());
        // The check above does not stop the test, so front() needs this guard against an empty
        // list.
        if (!boites.demandes.empty()) {
            EXPECT_NE(boites.demandes.front().text.find("Structure satur"), std::string::npos) << boites.demandes.front().text;
        }
        // The selection command normally adds an undo step. After a refusal, the count must be the
        // old one and the redo step must still be there.
        EXPECT_EQ(nbAnnulations(f), annulations);
        EXPECT_EQ(f.annulationPossible, 1);
        EXPECT_EQ(f.retablissementPossible, 1);
        EXPECT_EQ(VRsauveFigure(n, chemin("pleine.v2w").c_str()), 0);

        // Smaller, the figure takes the same change, saves it and reopens with it.
        remplit(n, vktest::longueurFigurePleine - 2000);
        const std::string avant = ecrit(n);
        boites.demandes.clear();
        c.change(n);
        const std::string apres = ecrit(n);
        EXPECT_TRUE(boites.demandes.empty()) << boites.demandes.front().text;
        // The change must add more than the room the full figure had left. If that room were 100
        // characters, a change adding 80 would have fitted and the refusal above would have proved
        // nothing.
        EXPECT_GT(apres.size(), avant.size() + base::longueurMaxTexteFigure - vktest::longueurFigurePleine);
        ASSERT_EQ(VRsauveFigure(n, chemin("reduite.v2w").c_str()), 0);
        // The reopened figure needs a window of its own, since the fixture's window still holds
        // the first one.
        plat::FunctionWindow autre{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; }};
        const std::int32_t relue = creeFigureVRPourFenetreExterne(autre.handle(), chemin("reduite.v2w").c_str(), 0xFFFFFF);
        ASSERT_NE(relue, 0);
        EXPECT_EQ(ecrit(relue), apres);
        // The reopened figure goes while its window still exists; the window itself ends with this
        // turn of the loop.
        VRdetruitFigureMeme(relue);
        VRdetruitFigureMeme(n);
    }
}

}  // namespace
}  // namespace vr::test
