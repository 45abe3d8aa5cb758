// Undo and redo of space figures: the store of 30 snapshots shared by the open figures, which
// figure gives up an entry when it is full, the flags that offer undo and redo, and what an
// undo keeps of the window (clock, repetitions).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "annulationessai.h"
#include "objetessai.h"
#include "platform/memory.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/model/annulation.h"
#include "space/model/commandes.h"
#include "space/model/nouvellefigure.h"

using namespace kr;
using namespace kr::essai;

namespace {

// Up to five open figures, figure k in slot k, and the snapshot hooks.
class Annulations : public ::testing::Test {
protected:
    InstantanesParCopie instantanes;
    std::array<std::unique_ptr<FigureNeuve>, 5> figures;
    int menusDetruits = 0, dessinsReconstruits = 0;
    static inline Annulations* courant = nullptr;

    void SetUp() override {
        courant = this;
        for (std::size_t k = 0; k < figures.size(); ++k) {
            figures[k] = std::make_unique<FigureNeuve>();
            (*figures[k])->numeroFigure = static_cast<std::int32_t>(k + 1);
            tableFiguresOuvertes[k] = figures[k]->f;
        }
        crochetsFigure().detruitMenuFigure = [](TfigureKorimble&) { ++courant->menusDetruits; };
        crochetsFigure().reconstruitDessinFigure = [](TfigureKorimble&) { ++courant->dessinsReconstruits; };
    }
    void TearDown() override {
        crochetsFigure().detruitMenuFigure = nullptr;
        crochetsFigure().reconstruitDessinFigure = nullptr;
        for (auto& f : figures) f.reset();
        courant = nullptr;
    }

    TfigureKorimble& fig(int k) { return **figures[static_cast<std::size_t>(k - 1)]; }

    // A change: a new free real named after the object count, worth v.
    static void change(TfigureKorimble& f, double v = 0) {
        const std::string nom = "a" + std::to_string(f.nombreObjets);
        creeObjet(f, codeVariableReelleLibre, nom, {}, {v, 0}, {std::to_string(v).c_str()});
    }
    // A change as the user's commands make it: the state before it is pushed first.
    static void changeAvecAnnulation(TfigureKorimble& f, double v = 0) {
        InstantanesParCopie::marque(f);
        ASSERT_TRUE(empileAnnulation(f, f));
        change(f, v);
    }
    // n snapshots of figure k pushed; their numbers appended to ordre.
    static void remplit(TfigureKorimble& f, int n, std::vector<int>& ordre) {
        for (int i = 0; i < n; ++i) {
            ordre.push_back(InstantanesParCopie::marque(f));
            ASSERT_TRUE(empileAnnulation(f, f));
        }
    }
};

// Which entry goes when the store is full: the figure asking loses its own oldest when no other
// holds 7 or more and it holds more than 8 (or no other holds any); else the figure holding
// the most (the first by number on a tie) loses its oldest.
TEST_F(Annulations, UnePileCompleteCedeLAncienneDeLaFigureQuiDetientLePlus) {
    struct Cas {
        std::vector<int> parFigure;  // figure k pushes parFigure[k - 1], figure 5 first down to 1
        int cede;
    };
    const Cas cas[] = {
        {{30}, 1},
        {{10, 20}, 2},
        {{24, 6}, 1},
        // No other holds 7, the asking one at most 8: figure 2 goes before figures 3 to 5.
        {{6, 6, 6, 6, 6}, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(::testing::PrintToString(c.parFigure));
        videPileAnnulations();
        std::vector<std::vector<int>> numeros(c.parFigure.size() + 1);
        std::vector<int> ordre;
        for (int k = static_cast<int>(c.parFigure.size()); k >= 1; --k) {
            std::vector<int> ajoutes;
            remplit(fig(k), c.parFigure[static_cast<std::size_t>(k - 1)], ajoutes);
            numeros[static_cast<std::size_t>(k)] = ajoutes;
            ordre.insert(ordre.end(), ajoutes.begin(), ajoutes.end());
        }
        ASSERT_EQ(pileAnnulations.nombre, capacitePileAnnulations);
        const int nouveau = InstantanesParCopie::marque(fig(1));
        ASSERT_TRUE(empileAnnulation(fig(1), fig(1)));
        std::vector<int> attendu = ordre;
        attendu.erase(std::find(attendu.begin(), attendu.end(), numeros[static_cast<std::size_t>(c.cede)].front()));
        attendu.push_back(nouveau);
        EXPECT_EQ(InstantanesParCopie::numerosDansPile(), attendu);
    }
}

TEST_F(Annulations, UnChangementAnnuleOffreLeRetablissementQueLAnnulationSuivanteNeDetruitPas) {
    TfigureKorimble& f = fig(1);
    change(f, 1);
    changeAvecAnnulation(f, 2);
    EXPECT_EQ(f.annulationPossible, 1);
    EXPECT_EQ(f.retablissementPossible, 0);
    f.traitsEpais = 1;
    f.cadreImageAffiche = 1;

    ASSERT_TRUE(annule(f));
    EXPECT_EQ(f.nombreObjets, nombreObjetsPredefinis + 1);
    EXPECT_EQ(f.annulationPossible, 0);
    EXPECT_EQ(f.retablissementPossible, 1);
    EXPECT_EQ(f.figureModifiee, 1);
    EXPECT_EQ(f.traitsEpais, 1);
    EXPECT_EQ(f.cadreImageAffiche, 1);
    EXPECT_EQ(menusDetruits, 1);
    EXPECT_EQ(dessinsReconstruits, 1);
    EXPECT_EQ(nbAnnulations(&f), 1);

    // Nothing left to undo: the redo snapshot stays.
    EXPECT_FALSE(annule(f));
    EXPECT_EQ(nbAnnulations(&f), 1);
    EXPECT_EQ(f.retablissementPossible, 1);

    ASSERT_TRUE(annuleAnnulation(f));
    EXPECT_EQ(f.nombreObjets, nombreObjetsPredefinis + 2);
    EXPECT_DOUBLE_EQ(reelObjet1(f, f.nombreObjets), 2);
    EXPECT_EQ(f.annulationPossible, 1);
    EXPECT_EQ(f.retablissementPossible, 0);
    EXPECT_FALSE(annuleAnnulation(f));
    // The redo left an undo snapshot: the change can be undone again.
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(f.nombreObjets, nombreObjetsPredefinis + 1);
}

TEST_F(Annulations, DeuxAnnulationsPuisUnRetablissementRevientALEtatAvantLaSeconde) {
    TfigureKorimble& f = fig(1);
    changeAvecAnnulation(f);
    changeAvecAnnulation(f);
    ASSERT_EQ(f.nombreObjets, nombreObjetsPredefinis + 2);
    ASSERT_TRUE(annule(f));
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(f.nombreObjets, nombreObjetsPredefinis);
    EXPECT_EQ(f.annulationPossible, 0);
    EXPECT_EQ(nbAnnulations(&f), 1);
    ASSERT_TRUE(annuleAnnulation(f));
    EXPECT_EQ(f.nombreObjets, nombreObjetsPredefinis + 1);
    EXPECT_FALSE(annuleAnnulation(f));
}

// A new change after an undo drops the redo snapshot: only one step can be redone.
TEST_F(Annulations, UnChangementApresUneAnnulationOteLeRetablissement) {
    TfigureKorimble& f = fig(1);
    changeAvecAnnulation(f);
    ASSERT_TRUE(annule(f));
    ASSERT_EQ(nbAnnulations(&f), 1);
    changeAvecAnnulation(f, 5);
    EXPECT_EQ(nbAnnulations(&f), 1);
    EXPECT_EQ(f.retablissementPossible, 0);
    EXPECT_FALSE(annuleAnnulation(f));
}

// The snapshot to read leaves the store before the present state goes in: with figure 2
// holding 20 of a full store, figure 1's undo neither reads another snapshot nor costs figure
// 2 one.
TEST_F(Annulations, UneAnnulationDansUnePileCompleteLitSaPropreInstantaneeEtNeCouteRienAuxAutres) {
    std::vector<int> numeros1, numeros2;
    TfigureKorimble& f = fig(1);
    for (int i = 0; i < 10; ++i) {
        numeros1.push_back(InstantanesParCopie::prochainNumero());
        changeAvecAnnulation(f, i);
        if (i < 9) remplit(fig(2), 2, numeros2);
    }
    remplit(fig(2), 2, numeros2);
    ASSERT_EQ(pileAnnulations.nombre, capacitePileAnnulations);
    const auto avant = InstantanesParCopie::numerosDansPile();
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(f.nombreObjets, nombreObjetsPredefinis + 9);
    EXPECT_EQ(nbAnnulations(&fig(2)), 20);
    std::vector<int> attendu = avant;
    attendu.erase(std::find(attendu.begin(), attendu.end(), numeros1.back()));
    const auto apres = InstantanesParCopie::numerosDansPile();
    attendu.push_back(apres.back());
    EXPECT_EQ(apres, attendu);
    EXPECT_EQ(f.annulationPossible, 1);
    EXPECT_EQ(f.retablissementPossible, 1);
}

TEST_F(Annulations, OublierLesAnnulationsDUneFigureGardeLesAutresDansLeurOrdre) {
    std::vector<int> n1, n2, n3;
    for (int i = 0; i < 3; ++i) {
        remplit(fig(1), 1, n1);
        remplit(fig(2), 2, n2);
        remplit(fig(3), 1, n3);
    }
    const int entrees = pileAnnulations.nombre;
    oublieAnnulations(fig(2));
    EXPECT_EQ(fig(2).annulationPossible, 0);
    EXPECT_EQ(pileAnnulations.nombre, entrees - 6);
    EXPECT_EQ(InstantanesParCopie::numerosDansPile(), (std::vector<int>{n1[0], n3[0], n1[1], n3[1], n1[2], n3[2]}));
    // Freeing a figure drops its snapshots through the release hook.
    figures[0].reset();
    tableFiguresOuvertes[0] = nullptr;
    EXPECT_EQ(InstantanesParCopie::numerosDansPile(), n3);
}

// A snapshot is whole whatever the figure's size: a comment of 70,000 characters and a full
// table of objects come back with every object, value and character.
TEST_F(Annulations, UneGrandeFigureRevientEntiere) {
    TfigureKorimble& f = fig(1);
    std::string commentaire(70000, 'c');
    for (std::size_t k = 0; k < commentaire.size(); k += 97) commentaire[k] = static_cast<char>('a' + k % 26);
    f.texteCommentaire = nouveauTexte(commentaire);
    f.texteDemarrage = nouveauTexte("\r\nTemps actif");
    while (f.nombreObjets < nombreMaxObjets - 1) change(f, f.nombreObjets);
    const auto objetsAvant = f.descripteurs;
    const auto reelsAvant = f.reels;
    const std::string nomsAvant = f.texteNoms;
    changeAvecAnnulation(f, -1);
    ASSERT_EQ(f.nombreObjets, nombreMaxObjets);
    libereTexte(f.texteCommentaire);

    ASSERT_TRUE(annule(f));
    EXPECT_EQ(f.nombreObjets, nombreMaxObjets - 1);
    EXPECT_TRUE(f.descripteurs == objetsAvant);
    EXPECT_TRUE(f.reels == reelsAvant);
    EXPECT_EQ(f.texteNoms, nomsAvant);
    ASSERT_NE(f.texteCommentaire, nullptr);
    EXPECT_EQ(std::string(f.texteCommentaire), commentaire);
    ASSERT_NE(f.texteDemarrage, nullptr);
    EXPECT_EQ(std::string(f.texteDemarrage), "\r\nTemps actif");

    // The redo brings back the change, without the comment it had lost.
    ASSERT_TRUE(annuleAnnulation(f));
    EXPECT_EQ(f.nombreObjets, nombreMaxObjets);
    EXPECT_EQ(f.texteCommentaire, nullptr);
}

// What is not the figure's content stays as it is through an undo and a redo: the file it
// goes to (a save as between the change and its undo must not send the next save to the old
// file), its title, the faulty text kept for the editor, and the last command for Ctrl+B.
TEST_F(Annulations, UneAnnulationLaisseALaFigureSonFichierEtSonTexteFautif) {
    TfigureKorimble& f = fig(1);
    changeAvecAnnulation(f);
    f.nomFichier.affecte("/dossier/autre.k3w");
    f.nomFigure.affecte("autre");
    f.titreFigure.affecte("autre : 1");
    f.derniereCommande = 42;
    f.texteACorriger = nouveauTexte("texte fautif");
    const char* fautif = f.texteACorriger;
    for (bool (*etape)(TfigureKorimble&) : {annule, annuleAnnulation}) {
        ASSERT_TRUE(etape(f));
        EXPECT_EQ(f.nomFichier.str(), "/dossier/autre.k3w");
        EXPECT_EQ(f.nomFigure.str(), "autre");
        EXPECT_EQ(f.titreFigure.str(), "autre : 1");
        EXPECT_EQ(f.derniereCommande, 42);
        EXPECT_EQ(f.texteACorriger, fautif);
    }
}

// Blocks that cannot be had: the store frees its entries one by one, and a push with nothing
// left to free fails; no flag promises a snapshot that was not pushed.
TEST_F(Annulations, SansMemoireLesFlagsNePromettentRien) {
    TfigureKorimble& f = fig(1);
    faitEchouerAllocationsAnnulation(1);
    EXPECT_FALSE(empileAnnulation(f, f));
    EXPECT_EQ(f.annulationPossible, 0);
    EXPECT_EQ(pileAnnulations.nombre, 0);

    std::vector<int> ordre;
    remplit(fig(2), 2, ordre);
    changeAvecAnnulation(f);
    // Three entries freed one by one, and the fourth try finds none left.
    faitEchouerAllocationsAnnulation(4);
    EXPECT_FALSE(empileAnnulation(f, f));
    EXPECT_EQ(pileAnnulations.nombre, 0);
    EXPECT_EQ(f.annulationPossible, 0);
    EXPECT_EQ(fig(2).annulationPossible, 0);

    // The undo goes on when its redo snapshot cannot be pushed, and offers no redo.
    changeAvecAnnulation(f);
    faitEchouerAllocationsAnnulation(1);
    ASSERT_TRUE(annule(f));
    EXPECT_EQ(f.nombreObjets, nombreObjetsPredefinis + 1);
    EXPECT_EQ(f.retablissementPossible, 0);
    EXPECT_EQ(f.annulationPossible, 0);
    EXPECT_EQ(pileAnnulations.nombre, 0);
    EXPECT_FALSE(annuleAnnulation(f));

    // Nor does a redo whose undo snapshot cannot be pushed offer an undo.
    changeAvecAnnulation(f);
    ASSERT_TRUE(annule(f));
    faitEchouerAllocationsAnnulation(1);
    ASSERT_TRUE(annuleAnnulation(f));
    EXPECT_EQ(f.nombreObjets, nombreObjetsPredefinis + 2);
    EXPECT_EQ(f.annulationPossible, 0);
    EXPECT_EQ(f.retablissementPossible, 0);
    EXPECT_FALSE(annule(f));
}

// The window's timers across an undo: the clock keeps running at the period the snapshot
// gives; a running repetition is stopped.
TEST_F(Annulations, LHorlogeSuitLaPeriodeDeLInstantaneeEtLesRepetitionsSArretent) {
    plat::useManualClock(true);
    TfigureKorimble& f = fig(1);
    std::vector<std::uint32_t> tops;
    auto fenetre = std::make_unique<plat::FunctionWindow>(
        [&tops](plat::Hwnd, std::uint32_t message, plat::WParam w, plat::LParam) -> plat::LResult {
            if (message == plat::WM_TIMER) tops.push_back(static_cast<std::uint32_t>(w));
            return 0;
        });
    f.fenetreFigure = fenetre->handle();
    const auto p = creeObjet(f, codePointLibreEspace, "A", {}, {0, 0, 0, 0}, {"0"});
    const auto c = creeObjet(f, codeDessinEnBloc, "c", {p});
    const auto r = creeObjet(f, codeRepetitionCommandes, "r", {c}, {1000, 200, 0}, {"1000", "200"});
    f.delaiHorloge = 300;
    ASSERT_TRUE(empileAnnulation(f, f));
    f.delaiHorloge = 100;
    f.horlogeEnMarche = 1;
    plat::setTimer(f.fenetreFigure, minuterieTemps, 100);
    basculeRepetition(f, r);
    ASSERT_TRUE(plat::timerExists(f.fenetreFigure, r));

    ASSERT_TRUE(annule(f));
    EXPECT_FALSE(plat::timerExists(f.fenetreFigure, r));
    EXPECT_EQ(objetNumero(f, r).premierPointCourbe, 0);
    EXPECT_EQ(f.repetitionsEnMarche, 0);
    EXPECT_EQ(f.horlogeEnMarche, 1);
    EXPECT_EQ(f.delaiHorloge, 300);
    plat::advanceClock(299);
    plat::pumpUntilIdle();
    EXPECT_TRUE(tops.empty());
    plat::advanceClock(1);
    plat::pumpUntilIdle();
    EXPECT_EQ(tops, std::vector<std::uint32_t>{minuterieTemps});

    plat::killTimer(f.fenetreFigure, minuterieTemps);
    f.horlogeEnMarche = 0;
    f.fenetreFigure = 0;
    fenetre.reset();
    plat::pumpUntilIdle();
    plat::useManualClock(false);
}

TEST_F(Annulations, LesAidesDeLaPileSuiventSonOrdre) {
    std::vector<int> ordre;
    remplit(fig(1), 1, ordre);
    remplit(fig(2), 1, ordre);
    remplit(fig(1), 1, ordre);
    EXPECT_EQ(nbAnnulations(&fig(1)), 2);
    EXPECT_EQ(nbAnnulations(nullptr), 0);
    EXPECT_EQ(derniereAnnulation(&fig(1)), 3);
    EXPECT_EQ(derniereAnnulation(&fig(3)), 0);
    libereAnnulation(0);
    libereAnnulation(4);
    EXPECT_EQ(pileAnnulations.nombre, 3);
    oublieAnnulationAncienne(fig(1));
    EXPECT_EQ(InstantanesParCopie::numerosDansPile(), (std::vector<int>{ordre[1], ordre[2]}));
    EXPECT_EQ(fig(1).annulationPossible, 1);
    oublieAnnulationAncienne(fig(1));
    EXPECT_EQ(fig(1).annulationPossible, 0);
    EXPECT_EQ(fig(1).retablissementPossible, 0);
}

}  // namespace
