// Step review: entering it on the reviewable objects, stepping within bounds, leaving it, and
// the figure window's keys and commands that drive it.
#include <gtest/gtest.h>

#include <vector>

#include "base/messagesprives.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/solids/dessinecran.h"
#include "space/solids/predessin.h"
#include "space/text/tests/figurelue.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/evenements.h"
#include "space/ui/historique.h"
#include "space/ui/menusfigure.h"

namespace kr::essai {
namespace {

// Fixture that puts its figure f in the table of open figures, so that the review can be driven
// both by direct calls and by window messages addressed by number. The review's state lies in the
// figure: revueEtapes tells whether it is on, etapeRevue is the current step counted from 1, and
// objetsEtapes lists the objects stepped through. Both hook tables are global, so they are saved
// before the installs and put back afterwards.
class HistoriqueEspace : public TexteLuEspace {
protected:
    static constexpr std::int32_t numero = 9;
    plat::FunctionWindow fenetre{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; }};

    void SetUp() override {
        TexteLuEspace::SetUp();
        evenementsAvant_ = crochetsEvenements();
        figureAvant_ = crochetsFigure();
        installeMenus();
        installeHistorique();
        // What the review draws is freed with the figure.
        enregistreBlocDessin();
        enregistrePreDessins();
        fenetre.setClientSize(largeurFigureSansFenetre, hauteurFigureSansFenetre);
        f.numeroFigure = numero;
        f.fenetreFigure = fenetre.handle();
        slotAvant_ = tableFiguresOuvertes[numero - 1];
        tableFiguresOuvertes[numero - 1] = &f;
        plat::removeMessages(0, 0, 0);
    }
    void TearDown() override {
        detruitMenuDeFigure(f);
        tableFiguresOuvertes[numero - 1] = slotAvant_;
        f.fenetreFigure = 0;
        // Freed through the hooks registered in SetUp, so this has to come before the saved tables
        // are put back.
        crochetsFigure().libereBlocDessin(f);
        crochetsFigure().liberePreDessins(f);
        crochetsEvenements() = evenementsAvant_;
        crochetsFigure() = figureAvant_;
        plat::removeMessages(0, 0, 0);
        TexteLuEspace::TearDown();
    }

    // Creates a free point with x as its first coordinate and returns its object number, the value
    // that objetsEtapes holds.
    std::uint8_t pointRevue(const std::string& nom, double x) {
        return creeObjet(f, codePointLibreEspace, nom, {}, {x, 0, 0, 0}, {"0"});
    }
    // Reads only the first nombreEtapesRevue entries; the array itself is not the measure of the
    // list's length.
    std::vector<int> listeRevue() const {
        std::vector<int> v;
        for (int i = 0; i < nombreEtapesRevue(f); ++i) v.push_back(f.objetsEtapes[static_cast<std::size_t>(i)]);
        return v;
    }
    // Removes the messages as it counts them, so each call gives the number posted since the
    // previous one.
    std::size_t messagesEnFile(std::uint32_t message) {
        std::size_t n = 0;
        while (plat::peekMessage(fenetre.handle(), message, message, true)) ++n;
        return n;
    }
    // Goes through the figure's message handler by number, which is why the figure has to be in
    // the table.
    void envoie(std::int32_t message, std::int32_t wParam) {
        TmessageFigure m{message, wParam, 0, 0};
        ASSERT_TRUE(traiteMessageKRParNumero(numero, &m));
    }

private:
    CrochetsEvenements evenementsAvant_;
    CrochetsFigure figureAvant_;
    TfigureKorimble* slotAvant_ = nullptr;
};

TEST_F(HistoriqueEspace, NoObjectToReviewShowsTheBoxAndChangesNothing) {
    // Only a command object and an object of forbidden access after the predefined ones.
    const std::uint8_t a = pointRevue("A", 0);
    fixeMarqueObjet(objetNumero(f, a), marqueAccesInterdit, true);
    creeObjet(f, codeDessinEnBloc, "c", {a});
    basculeHistorique(f);
    // The box is recorded and not shown. The check is fatal because the lines below read the first
    // record.
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Aucun objet disponible");
    EXPECT_EQ(boites.demandes[0].caption, "Erreur");
    EXPECT_EQ(f.revueEtapes, 0);
    EXPECT_EQ(f.etapeRevue, 0);
    EXPECT_EQ(messagesEnFile(base::WM_MENUS_A_RAFRAICHIR), 0u);
}

TEST_F(HistoriqueEspace, ReviewSkipsCommandsAndForbiddenObjectsAndStaysWithinItsSteps) {
    const std::uint8_t a = pointRevue("A", 0);
    // Created between A and B, so that the review has an object to pass over in the middle and not
    // just at the end.
    const std::uint8_t c = creeObjet(f, codeDessinEnBloc, "c", {a});
    const std::uint8_t b = pointRevue("B", 1);
    const std::uint8_t cache = pointRevue("K", 2);
    fixeMarqueObjet(objetNumero(f, cache), marqueAccesInterdit, true);
    const std::uint8_t d = pointRevue("D", 3);
    (void)c;

    basculeHistorique(f);
    ASSERT_EQ(f.revueEtapes, 1);
    EXPECT_EQ(f.etapeRevue, 1);
    // The objects keep their order of creation, without the command c and the forbidden K.
    EXPECT_EQ(listeRevue(), (std::vector<int>{a, b, d}));
    EXPECT_EQ(messagesEnFile(base::WM_MENUS_A_RAFRAICHIR), 1u);

    // Already at the first step, going back stays there.
    etapePrecedenteHistorique(f);
    EXPECT_EQ(f.etapeRevue, 1);
    // Three objects make three steps: from 1 the calls give 2, then 3, and the last one is held at
    // 3.
    for (int attendu : {2, 3, 3}) {
        etapeSuivanteHistorique(f);
        EXPECT_EQ(f.etapeRevue, attendu);
    }
    etapePrecedenteHistorique(f);
    EXPECT_EQ(f.etapeRevue, 2);
    // Stepping does not tell the menus.
    EXPECT_EQ(messagesEnFile(base::WM_MENUS_A_RAFRAICHIR), 0u);

    // The same call leaves the review when it is on, and this time the menus are told.
    basculeHistorique(f);
    EXPECT_EQ(f.revueEtapes, 0);
    EXPECT_EQ(messagesEnFile(base::WM_MENUS_A_RAFRAICHIR), 1u);
    // Off, the steps do nothing.
    etapeSuivanteHistorique(f);
    // Leaving does not reset the step: it keeps the 2 it had.
    EXPECT_EQ(f.etapeRevue, 2);
    EXPECT_TRUE(boites.demandes.empty());

    // Entered again, a shorter list leaves nothing of the former one behind.
    fixeMarqueObjet(objetNumero(f, d), marqueAccesInterdit, true);
    fixeMarqueObjet(objetNumero(f, b), marqueAccesInterdit, true);
    // Entering starts again at step 1; the 2 kept from before would lie past the end of a list of
    // one object.
    basculeHistorique(f);
    EXPECT_EQ(listeRevue(), std::vector<int>{a});
    etapeSuivanteHistorique(f);
    etapePrecedenteHistorique(f);
    // With a single step both bounds meet, so going forward and back each stay at 1.
    EXPECT_EQ(f.etapeRevue, 1);
}

TEST_F(HistoriqueEspace, WindowKeysAndCommandsDriveTheReview) {
    // Two points make two steps, enough to see each key and command move by one.
    pointRevue("A", 0);
    pointRevue("B", 1);
    // Command 94 enters the review at step 1, as basculeHistorique does.
    envoie(plat::WM_COMMAND, 94);
    ASSERT_EQ(f.revueEtapes, 1);
    envoie(plat::WM_CHAR, '+');
    EXPECT_EQ(f.etapeRevue, 2);
    envoie(plat::WM_CHAR, '-');
    EXPECT_EQ(f.etapeRevue, 1);
    // Commands 303 and 304 step forward and back like the '+' and '-' keys.
    envoie(plat::WM_COMMAND, 303);
    EXPECT_EQ(f.etapeRevue, 2);
    envoie(plat::WM_COMMAND, 304);
    EXPECT_EQ(f.etapeRevue, 1);
    // Escape leaves the review without going through command 94.
    envoie(plat::WM_KEYDOWN, plat::VK_ESCAPE);
    EXPECT_EQ(f.revueEtapes, 0);
}

}  // namespace
}  // namespace kr::essai
