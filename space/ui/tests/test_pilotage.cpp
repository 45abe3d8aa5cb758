// The piloted object of a space figure moved from the keyboard: bounds, loops and poles, its
// step and the rotation step, the host told, glued points, and the values shared between
// figures. Figures are read from their text as the loaded library reads them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/messagesprives.h"
#include "platform/types.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/model/commandes.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/moteur.h"
#include "space/model/nouvellefigure.h"
#include "space/solids/dessinecran.h"
#include "space/solids/predessin.h"
#include "space/solids/traces.h"
#include "space/text/ecriture.h"
#include "space/text/tests/figurelue.h"
#include "space/ui/pilotage.h"
#include "testing/fenetrenotee.h"

namespace kr::essai {
namespace {

// A window that notes what it receives; the host of a figure, or a figure's drawing window.
using PilotageFenetreNotee = vktest::FenetreNotee;

constexpr std::int32_t pilotageSlot = 7;

class PilotageEspace : public TexteLuEspace {
protected:
    TtableDesVariablesPartagees tableAvant_{};
    TfigureKorimble* slotAvant_ = nullptr;
    CrochetsFigure crochetsFigureAvant_{};

    void SetUp() override {
        TexteLuEspace::SetUp();
        tableAvant_ = table();
        slotAvant_ = tableFiguresOuvertes[pilotageSlot - 1];
        crochetsFigureAvant_ = crochetsFigure();
        // The drawings a move makes are freed with their figure.
        enregistreBlocDessin();
        enregistrePreDessins();
        enregistreTraces();
        installePilotage();
    }
    void TearDown() override {
        // The fixture's figure is freed after the hooks are put back: its drawings go now.
        crochetsFigure().libereBlocDessin(f);
        crochetsFigure().liberePreDessins(f);
        crochetsFigure().libereTraces(f);
        crochetsFigure() = crochetsFigureAvant_;
        tableFiguresOuvertes[pilotageSlot - 1] = slotAvant_;
        f.fenetreHote = 0;
        TexteLuEspace::TearDown();
        table() = tableAvant_;
    }

    int numero(const TfigureKorimble& g, std::string_view nom) const { return numeroObjetDesigne(g, cp(nom)); }
    int numero(std::string_view nom) const { return numero(f, nom); }
    double reel(std::string_view nom, int k = 1) const { return reelObjet(f, numero(nom), k); }
    // The figure in an open slot, so that it is found by its number.
    void ouvre(TfigureKorimble& g) {
        tableFiguresOuvertes[pilotageSlot - 1] = &g;
        g.numeroFigure = pilotageSlot;
    }
};

TEST_F(PilotageEspace, IntervalsStopAtTheirEndsOrLoop) {
    struct Cas {
        const char* nom;
        std::vector<std::string> lignes;
        std::uint8_t touche;
        bool reponse;
        double valeur;
    } cas[] = {
        {"integer looping at 10",
         {"m entier libre de [0,10]", "Objet libre m, paramètre: 10", "Pilotage en boucle pour: m",
          "Objet libre actif au clavier: m"},
         touchePiloteHaut, true, 0},
        {"integer looping at 0, going down",
         {"m entier libre de [0,10]", "Objet libre m, paramètre: 0", "Pilotage en boucle pour: m",
          "Objet libre actif au clavier: m"},
         touchePiloteGauche, true, 10},
        {"integer at its end without looping",
         {"m entier libre de [0,10]", "Objet libre m, paramètre: 10", "Objet libre actif au clavier: m"},
         touchePiloteHaut, false, 10},
        {"integer below its end without looping",
         {"m entier libre de [0,10]", "Objet libre m, paramètre: 9", "Objet libre actif au clavier: m"},
         touchePilotePageHaut, true, 10},
        {"no two integers to loop over",
         {"m entier libre de [0.5,1.9]", "Objet libre m, paramètre: 1", "Pilotage en boucle pour: m",
          "Objet libre actif au clavier: m"},
         touchePiloteHaut, false, 1},
        {"real looping from 0.95 by 0.1",
         {"m réel libre de [0,1]", "Objet libre m, paramètre: 0.95", "Pilotage en boucle pour: m",
          "Objet libre actif au clavier: m"},
         touchePiloteHaut, true, 0.05},
        {"real at its end without looping",
         {"m réel libre de [0,1]", "Objet libre m, paramètre: 1", "Objet libre actif au clavier: m"},
         touchePiloteDroite, false, 1},
        {"real stopping at its end",
         {"m réel libre de [0,1]", "Objet libre m, paramètre: 0.95", "Objet libre actif au clavier: m"},
         touchePiloteHaut, true, 1},
        {"real looping below 0",
         {"m réel libre de [0,1]", "Objet libre m, paramètre: 0.05", "Pilotage en boucle pour: m",
          "Objet libre actif au clavier: m"},
         touchePiloteBas, true, 0.95},
    };
    for (const Cas& c : cas) {
        FigureNeuve neuve;
        TfigureKorimble& g = *neuve;
        ASSERT_EQ(lit(g, c.lignes), 0) << c.nom;
        const int m = numero(g, "m");
        ASSERT_EQ(g.objetPilote, m) << c.nom;
        const double position = reelObjet4(g, m);
        g.figureModifiee = 0;
        EXPECT_EQ(piloteAuClavier(g, c.touche), c.reponse) << c.nom;
        EXPECT_NEAR(reelObjet1(g, m), c.valeur, 1e-9) << c.nom;
        if (!c.reponse) {
            EXPECT_EQ(reelObjet4(g, m), position) << c.nom;
            EXPECT_EQ(g.figureModifiee, 0) << c.nom;
        } else {
            EXPECT_EQ(g.dernierLibreBouge, m) << c.nom;
            EXPECT_EQ(g.figureModifiee, 1) << c.nom;
        }
    }
}

// A key step to a value the settings line cannot hold is not made: A's first coordinate takes
// 181 digits, and its step of 10^60 in digits; a step of another coordinate to 10^60 would
// make a line of more than 255 characters. Every key leaves the figure one whose text is
// written; one that is refused leaves A and the figure's mark as they were.
TEST_F(PilotageEspace, AKeyStepTheTextCouldNotWriteBackIsNotMade) {
    const std::string grand = "1" + std::string(180, '0'), pas = "1" + std::string(60, '0');
    bool refusee = false, faite = false;
    for (std::uint8_t touche = touchePiloteHaut; touche <= touchePilotePageBas; ++touche) {
        SCOPED_TRACE(static_cast<int>(touche));
        FigureNeuve neuve;
        TfigureKorimble& g = *neuve;
        ASSERT_EQ(lit(g, {"A point libre dans l'espace", "Objet libre A, paramètres: " + grand + ", 0, 0",
                          "Pas de pilotage au clavier de A: " + pas + " (modifiable)", "Objet libre actif au clavier: A"}),
                  0);
        const int a = numero(g, "A");
        ASSERT_EQ(g.objetPilote, a);
        std::string avant;
        ASSERT_EQ(ecritTexteFigure(g, avant), 0);
        g.figureModifiee = 0;
        const std::array<double, 3> p = {reelObjet(g, a, 1), reelObjet(g, a, 2), reelObjet(g, a, 3)};
        const bool bouge = piloteAuClavier(g, touche);
        std::string t;
        EXPECT_EQ(ecritTexteFigure(g, t), 0);
        if (bouge) {
            faite = true;
        } else {
            refusee = true;
            EXPECT_EQ((std::array<double, 3>{reelObjet(g, a, 1), reelObjet(g, a, 2), reelObjet(g, a, 3)}), p);
            EXPECT_EQ(g.figureModifiee, 0);
            EXPECT_EQ(t, avant);
        }
    }
    EXPECT_TRUE(refusee && faite);
}

TEST_F(PilotageEspace, PointsOnLinesStopAtTheirEnds) {
    // Position t (real 4) on [AB], [AB) or (AB), moved by a step of 0.1 counted in t.
    struct Cas {
        const char* nom;
        const char* support;
        double depart;
        std::uint8_t touche;
        bool reponse;
        double arrivee;
    } cas[] = {
        {"segment at its end", "P point libre sur le segment [AB]", 1, touchePiloteHaut, false, 1},
        {"segment stopping at its end", "P point libre sur le segment [AB]", 0.95, touchePilotePageHaut, true, 1},
        {"segment at its start", "P point libre sur le segment [AB]", 0, touchePiloteGauche, false, 0},
        {"half-line beyond B", "P point libre sur la demi-droite [AB)", 1, touchePiloteDroite, true, 1.1},
        {"half-line stopping at A", "P point libre sur la demi-droite [AB)", 0.05, touchePiloteBas, true, 0},
        {"half-line at A", "P point libre sur la demi-droite [AB)", 0, touchePilotePageBas, false, 0},
        {"line before A", "P point libre sur la droite (AB)", 0, touchePiloteBas, true, -0.1},
    };
    for (const Cas& c : cas) {
        FigureNeuve neuve;
        TfigureKorimble& g = *neuve;
        // A step counted on the support, so that it does not depend on the segment's length.
        const bool segment = std::string(c.support).find("segment") != std::string::npos;
        ASSERT_EQ(lit(g, {"A point libre dans l'espace", "Objet libre A, paramètres: 0, 0, 0", "B point libre dans l'espace",
                          "Objet libre B, paramètres: 4, 0, 0", c.support, "Objet libre actif au clavier: P"}),
                  0)
            << c.nom;
        const int p = numero(g, "P");
        fixeMarqueObjet(objetNumero(g, p), marqueAutreSolution, !segment);
        fixeReel(g, p, objetNumero(g, p).nbReels, 0.1);
        fixeReel(g, p, 4, c.depart);
        recalculeObjet(g, p);
        ASSERT_NEAR(pasDePilotage(g), 0.1, 1e-12) << c.nom;
        EXPECT_EQ(piloteAuClavier(g, c.touche), c.reponse) << c.nom;
        EXPECT_NEAR(reelObjet4(g, p), c.arrivee, 1e-12) << c.nom;
        EXPECT_NEAR(reelObjet1(g, p), 4 * c.arrivee, 1e-9) << c.nom << ": the point follows its position";
    }
}

TEST_F(PilotageEspace, HostIsToldOfEachMoveWithTheObjectsNumber) {
    ASSERT_EQ(lit({"m entier libre de [0,10]", "Objet libre m, paramètre: 10", "Pilotage en boucle pour: m",
                   "Objet libre actif au clavier: m", "d = m+1"}),
              0);
    const int m = numero("m");
    EXPECT_TRUE(dependDuPilote(objetNumero(f, numero("d")))) << "the dependants are marked on reading";
    PilotageFenetreNotee hote;
    f.fenetreHote = hote.h();
    ouvre(f);
    EXPECT_TRUE(piloteAuClavier(f, touchePiloteHaut));
    EXPECT_EQ(reel("m"), 0);
    EXPECT_EQ(reel("d"), 1) << "what depends on m follows";
    ASSERT_EQ(hote.compte(plat::WM_KEYUP, 1033), 1u);
    EXPECT_EQ(hote.recus.back().lParam, m);
    // Refused moves tell nobody.
    hote.recus.clear();
    EXPECT_FALSE(piloteAuClavier(f, 1));
    EXPECT_FALSE(piloteAuClavier(f, 8));
    f.objetPilote = 0;
    EXPECT_FALSE(piloteAuClavier(f, touchePiloteHaut));
    EXPECT_TRUE(hote.recus.empty());
}

TEST_F(PilotageEspace, HostThatDestroysTheFigureStopsTheMove) {
    auto neuve = std::make_unique<FigureNeuve>();
    TfigureKorimble& g = **neuve;
    ASSERT_EQ(lit(g, {"a réel libre", "Objet libre a, paramètre: 1", "Objet libre actif au clavier: a"}), 0);
    ouvre(g);
    PilotageFenetreNotee hote;
    g.fenetreHote = hote.h();
    // The host closes the figure when it hears of the move.
    hote.action = [&](const plat::Msg& x) {
        if (x.message != plat::WM_KEYUP) return;
        tableFiguresOuvertes[pilotageSlot - 1] = nullptr;
        neuve.reset();
    };
    // A figure list registered and a shared name that the figure designates: the export would
    // write to the table from the figure it reads, were it still run.
    table().nomsPartages[0].affecte("a");
    table().nombreDeNomsPartages = 1;
    FigureNeuve autre;
    ASSERT_EQ(lit(*autre, {"a réel libre"}), 0);
    inscritVariablesPartagees(*autre);
    ASSERT_NE(autre->variablesPartagees, nullptr);
    table().valeursPartagees[0] = -7;
    EXPECT_TRUE(piloteAuClavier(g, touchePiloteHaut));
    EXPECT_EQ(neuve, nullptr);
    EXPECT_EQ(hote.compte(plat::WM_KEYUP, 1033), 1u);
    EXPECT_EQ(table().valeursPartagees[0], -7);
}

TEST_F(PilotageEspace, PointOnASphereStopsAtThePoles) {
    ASSERT_EQ(lit({"A point libre dans l'espace", "S sphère de centre A et de rayon 2 (unité de longueur Uxyz)",
                   "P point libre sur la sphère S", "Objet libre actif au clavier: P"}),
              0);
    const int p = numero("P");
    ASSERT_EQ(f.objetPilote, p);
    const double s = pasDePilotage(f);
    ASSERT_GT(s, 0);
    fixeReel(f, p, 4, 30);
    fixeReel(f, p, 5, 90);
    recalculeObjet(f, p);
    for (std::uint8_t k : {touchePiloteHaut, touchePiloteDroite, touchePiloteGauche}) {
        EXPECT_FALSE(piloteAuClavier(f, k)) << int(k);
        EXPECT_EQ(reel("P", 4), 30);
        EXPECT_EQ(reel("P", 5), 90);
    }
    EXPECT_TRUE(piloteAuClavier(f, touchePiloteBas));
    EXPECT_NEAR(reel("P", 5), 90 - s, 1e-12);
    // Longitudes stay in (-180, 180].
    fixeReel(f, p, 4, 180 - s / 2);
    EXPECT_TRUE(piloteAuClavier(f, touchePiloteDroite));
    EXPECT_NEAR(reel("P", 4), s / 2 - 180, 1e-9);
    fixeReel(f, p, 4, s - 180);
    EXPECT_TRUE(piloteAuClavier(f, touchePiloteGauche));
    EXPECT_NEAR(reel("P", 4), 180, 1e-9);
    // However large the step, by whole turns: a longitude out of them is a line no reader takes.
    for (const double pas : {1000.0, 1e6}) {
        fixeReel(f, p, 6, pas);
        const double t = pasDePilotage(f);
        ASSERT_GT(t, 360);
        for (const std::uint8_t k : {touchePiloteDroite, touchePiloteGauche, touchePiloteGauche}) {
            const double avant = reel("P", 4);
            EXPECT_TRUE(piloteAuClavier(f, k));
            const double apres = reel("P", 4);
            EXPECT_GT(apres, -180) << pas;
            EXPECT_LE(apres, 180) << pas;
            EXPECT_NEAR(std::remainder(apres - avant - (k == touchePiloteDroite ? t : -t), 360), 0, 1e-6) << pas;
        }
    }
    // The south pole refuses Down.
    fixeReel(f, p, 5, -90);
    EXPECT_FALSE(piloteAuClavier(f, touchePiloteBas));
    EXPECT_EQ(reel("P", 5), -90);
}

TEST_F(PilotageEspace, EachKeyMovesItsCoordinate) {
    // Point in space: Up/Down z, Right/Left y, Page Up/Down x the other way round. Point in a
    // plane: the keys move its two parameters; Page Up/Down move nothing but still report.
    struct Cas {
        const char* nom;
        std::uint8_t touche;
        int reel;
        double sens;
    } espace[] = {
        {"space, up", touchePiloteHaut, 3, 1},      {"space, down", touchePiloteBas, 3, -1},
        {"space, right", touchePiloteDroite, 2, 1}, {"space, left", touchePiloteGauche, 2, -1},
        {"space, page up", touchePilotePageHaut, 1, -1}, {"space, page down", touchePilotePageBas, 1, 1},
    }, plan[] = {
        {"plane, up", touchePiloteHaut, 5, 1},      {"plane, down", touchePiloteBas, 5, -1},
        {"plane, right", touchePiloteDroite, 4, 1}, {"plane, left", touchePiloteGauche, 4, -1},
        {"plane, page up", touchePilotePageHaut, 0, 0}, {"plane, page down", touchePilotePageBas, 0, 0},
    };
    ASSERT_EQ(lit({"M point libre dans l'espace", "Objet libre M, paramètres: 1, 2, 3",
                   "Q point libre dans le plan oxy", "Objet libre actif au clavier: M"}),
              0);
    PilotageFenetreNotee hote;
    f.fenetreHote = hote.h();
    // Reals from `premier` on place the point; the others are computed from them.
    const auto essaie = [&](const char* nom, int premier, const Cas (&cas)[6]) {
        const int p = numero(nom);
        choisitObjetPilote(f, p);
        ASSERT_EQ(f.objetPilote, p);
        const double s = pasDePilotage(f);
        ASSERT_GT(s, 0);
        for (const Cas& c : cas) {
            std::array<double, 6> avant{};
            for (int k = 1; k <= 6; ++k) avant[k - 1] = reelObjet(f, p, k);
            hote.recus.clear();
            EXPECT_TRUE(piloteAuClavier(f, c.touche)) << c.nom;
            for (int k = premier; k <= objetNumero(f, p).nbReels; ++k) {
                if (k == c.reel) { EXPECT_NEAR(reelObjet(f, p, k), avant[k - 1] + c.sens * s, 1e-12) << c.nom; }
                else { EXPECT_EQ(reelObjet(f, p, k), avant[k - 1]) << c.nom << " real " << k; }
            }
            EXPECT_EQ(hote.compte(plat::WM_KEYUP, 1033), 1u) << c.nom;
        }
    };
    essaie("M", 1, espace);
    essaie("Q", 4, plan);
}

TEST_F(PilotageEspace, StepOfNoFiniteSizeMovesNothing) {
    // A point on a segment whose step is counted on the segment: a segment of no length gives a
    // step of no size.
    ASSERT_EQ(lit({"A point libre dans l'espace", "Objet libre A, paramètres: 1, 1, 1", "B point libre dans l'espace",
                   "Objet libre B, paramètres: 1, 1, 1", "P point libre sur le segment [AB]",
                   "Objet libre P, paramètre: 0.5", "Objet libre actif au clavier: P"}),
              0);
    const int p = numero("P");
    ASSERT_EQ(f.objetPilote, p);
    fixeMarqueObjet(objetNumero(f, p), marqueAutreSolution, true);
    ASSERT_FALSE(std::isfinite(pasDePilotage(f)));
    PilotageFenetreNotee hote;
    f.fenetreHote = hote.h();
    EXPECT_FALSE(piloteAuClavier(f, touchePiloteDroite));
    EXPECT_FALSE(piloteAuClavier(f, touchePiloteBas));
    EXPECT_EQ(reel("P", 4), 0.5);
    EXPECT_TRUE(hote.recus.empty());
}

TEST_F(PilotageEspace, StepDoublesAndHalvesWithinItsLimits) {
    ASSERT_EQ(lit({"m entier libre de [0,10]", "x réel libre", "n entier libre", "Objet libre actif au clavier: m"}), 0);
    const int m = numero("m"), x = numero("x");
    ASSERT_EQ(pasDePilotage(f), 1);
    EXPECT_FALSE(changePasDePilotage(f, 0.5)) << "half of a whole step 1 is rounded back to 1";
    EXPECT_EQ(reel("m", 5), 1);
    EXPECT_TRUE(changePasDePilotage(f, 2));
    EXPECT_EQ(reel("m", 5), 2);
    EXPECT_EQ(pasDePilotage(f), 2);
    fixeMarqueObjet(objetNumero(f, m), marquePasNonModifiable, true);
    EXPECT_FALSE(changePasDePilotage(f, 2));
    EXPECT_EQ(reel("m", 5), 2);

    // A free integer without interval: whole steps too.
    const int n = numero("n");
    choisitObjetPilote(f, n);
    ASSERT_EQ(f.objetPilote, n);
    const int kn = objetNumero(f, n).nbReels;
    ASSERT_EQ(reelObjet(f, n, kn), 1);
    EXPECT_FALSE(changePasDePilotage(f, 0.5));
    EXPECT_EQ(reelObjet(f, n, kn), 1);
    EXPECT_TRUE(changePasDePilotage(f, 2));
    EXPECT_EQ(reelObjet(f, n, kn), 2);

    choisitObjetPilote(f, x);
    const int k = objetNumero(f, x).nbReels;
    EXPECT_TRUE(changePasDePilotage(f, 0.5));
    EXPECT_DOUBLE_EQ(reelObjet(f, x, k), 0.05);
    fixeReel(f, x, k, 6e5);
    EXPECT_FALSE(changePasDePilotage(f, 2)) << "beyond 1e6";
    fixeReel(f, x, k, 1.5e-6);
    EXPECT_FALSE(changePasDePilotage(f, 0.5)) << "below 1e-6";
    EXPECT_EQ(reelObjet(f, x, k), 1.5e-6);
    f.objetPilote = 0;
    EXPECT_FALSE(changePasDePilotage(f, 2));
}

// A step that a figure's line sets beyond the bounds of the keys is read as it stands; the key
// that goes towards the bounds brings it onto the nearer one, the other does nothing, and the
// step a key made is written so that it reads back.
TEST_F(PilotageEspace, AStepSetOutsideTheBoundsComesBackWithItsKeys) {
    struct Cas {
        const char* texte;
        double pas;
        double facteur;
        bool reponse;
        double apres;
    } cas[] = {
        {"10000000", 1e7, 0.5, true, 1e6},
        {"10000000", 1e7, 2, false, 1e7},
        {"0.000000000001", 1e-12, 2, true, 1e-6},
        {"0.000000000001", 1e-12, 0.5, false, 1e-12},
        {"1000000", 1e6, 2, false, 1e6},
        {"1000000", 1e6, 0.5, true, 5e5},
        {"0.000001", 1e-6, 0.5, false, 1e-6},
        {"0.000001", 1e-6, 2, true, 2e-6},
        {"0.5", 0.5, 2, true, 1},
        {"0.5", 0.5, 0.5, true, 0.25},
    };
    for (const Cas& c : cas) {
        const std::string nom = std::string(c.texte) + " x" + std::to_string(c.facteur);
        FigureNeuve neuve;
        TfigureKorimble& g = *neuve;
        ASSERT_EQ(lit(g, {"x réel libre", std::string("Pas de pilotage au clavier de x: ") + c.texte + " (modifiable)",
                          "Objet libre actif au clavier: x"}),
                  0)
            << nom;
        const int x = numero(g, "x");
        ASSERT_EQ(g.objetPilote, x) << nom;
        const int k = objetNumero(g, x).nbReels;
        ASSERT_DOUBLE_EQ(reelObjet(g, x, k), c.pas) << nom;
        EXPECT_EQ(changePasDePilotage(g, c.facteur), c.reponse) << nom;
        EXPECT_DOUBLE_EQ(reelObjet(g, x, k), c.apres) << nom;

        const std::string texte = ecrit(g);
        FigureNeuve relue;
        ASSERT_EQ(litTexteFigure(*relue, texte, 1), 0) << nom << "\n" << texte;
        EXPECT_NEAR(reelObjet(*relue, numero(*relue, "x"), k) / c.apres, 1, 1e-9) << nom << "\n" << texte;
    }
}

TEST_F(PilotageEspace, RotationStepFollowsItsLadder) {
    struct Cas {
        double pas;
        std::uint8_t code;
        double attendu;
    } cas[] = {
        {7.5, commandePasRotationPlus, 5}, {7.5, 247, 5},  {1, commandePasRotationPlus, 2}, {1, 247, 0.5},
        {90, commandePasRotationPlus, 90}, {90, 247, 45},  {0.01, 247, 0.01},
        {0.01, commandePasRotationPlus, 0.02}, {10 + 1e-7, commandePasRotationPlus, 30},
    };
    // As a figure text sets it.
    ASSERT_EQ(lit({"Pas de rotation au clavier en degrés: 7.5"}), 0);
    ASSERT_EQ(f.pasRotationClavier, 7.5);
    for (const Cas& c : cas) {
        f.pasRotationClavier = c.pas;
        f.figureModifiee = 0;
        EXPECT_TRUE(changePasRotation(f, c.code));
        EXPECT_EQ(f.pasRotationClavier, c.attendu) << c.pas << " " << int(c.code);
        EXPECT_EQ(f.figureModifiee, 1);
    }
}

TEST_F(PilotageEspace, GluedPointFollowsThePilotedPoint) {
    ASSERT_EQ(lit({"A point libre dans l'espace", "Objet libre A, paramètres: 0, 0, 0", "B point libre dans l'espace",
                   "Objet libre B, paramètres: 0, 0, 0", "C point libre dans l'espace",
                   "Objet libre C, paramètres: 0, 0, 0", "I milieu du segment [AC]",
                   "Le point B doit coller au point I", "Objet libre actif au clavier: C"}),
              0);
    const int b = numero("B");
    ASSERT_EQ(objetNumero(f, b).pointColle, numero("I"));
    const double s = pasDePilotage(f);
    EXPECT_TRUE(piloteAuClavier(f, touchePiloteHaut));
    EXPECT_NEAR(reel("C", 3), s, 1e-12);
    EXPECT_NEAR(reel("B", 3), s / 2, 1e-12) << "B follows I, the midpoint that moved";
    EXPECT_EQ(reel("A", 3), 0);
    // Glued points away from their point come onto it; the set gives everything that moved.
    fixeCoordonnees(f, b, 5, 5, 5);
    TensembleObjets deplaces{};
    entraineObjetsColles(f, deplaces);
    EXPECT_NEAR(reel("B", 1), 0, 1e-12);
    EXPECT_NEAR(reel("B", 3), s / 2, 1e-12);
    for (const char* nom : {"B", "C", "I"}) EXPECT_TRUE(deplaces.contient(static_cast<unsigned>(numero(nom)))) << nom;
    EXPECT_FALSE(deplaces.contient(static_cast<unsigned>(numero("A"))));
}

TEST_F(PilotageEspace, PilotedPointGluedToAPointStaysOnIt) {
    // A piloted point glued to a point it does not drive is put back on it: the move leaves
    // it there, and what depends on it unchanged.
    ASSERT_EQ(lit({"A point libre dans l'espace", "Objet libre A, paramètres: 1, 2, 3", "B point libre dans l'espace",
                   "Objet libre B, paramètres: 1, 2, 3", "I milieu du segment [AB]", "Le point B doit coller au point A",
                   "Objet libre actif au clavier: B"}),
              0);
    PilotageFenetreNotee hote;
    f.fenetreHote = hote.h();
    EXPECT_TRUE(piloteAuClavier(f, touchePiloteDroite));
    EXPECT_EQ(reel("B", 2), 2);
    EXPECT_EQ(reel("I", 2), 2);
    EXPECT_EQ(hote.compte(plat::WM_KEYUP, 1033), 1u);
    // Glued to a point that is undefined, it moves on its own, and its host hears of it.
    objetNumero(f, numero("A")).objetInvalide = 1;
    const double s = pasDePilotage(f);
    EXPECT_TRUE(piloteAuClavier(f, touchePiloteDroite));
    EXPECT_NEAR(reel("B", 2), 2 + s, 1e-12);
    EXPECT_EQ(hote.compte(plat::WM_KEYUP, 1033), 2u);
}

TEST_F(PilotageEspace, LocusOfThePilotedVariableIsNotMarked) {
    ASSERT_EQ(lit({"A point libre dans l'espace", "B point libre dans l'espace", "P point libre sur le segment [AB]",
                   "I milieu du segment [AP]", "L lieu du point I, pilote P (50 points)",
                   "J milieu du segment [AB]",
                   "Objet libre actif au clavier: P"}),
              0);
    EXPECT_TRUE(dependDuPilote(objetNumero(f, numero("P"))));
    EXPECT_TRUE(dependDuPilote(objetNumero(f, numero("I"))));
    EXPECT_FALSE(dependDuPilote(objetNumero(f, numero("L"))));
    EXPECT_FALSE(dependDuPilote(objetNumero(f, numero("J"))));
    EXPECT_FALSE(dependDuPilote(objetNumero(f, numero("A"))));
    // Another choice marks again from scratch; an invalid object is refused.
    choisitObjetPilote(f, numero("A"));
    EXPECT_TRUE(dependDuPilote(objetNumero(f, numero("J"))));
    objetNumero(f, numero("B")).objetInvalide = 1;
    choisitObjetPilote(f, numero("B"));
    EXPECT_EQ(f.objetPilote, numero("A"));
}

// The selection command makes its object the piloted one; on an invalid object it changes nothing.
TEST_F(PilotageEspace, TheSelectionCommandLeavesThePilotedObjectWhenItsObjectIsInvalid) {
    ASSERT_EQ(lit({"A point libre dans l'espace", "B point libre dans l'espace",
                   "c (touche 5) sélection de B pour pilotage au clavier", "Objet libre actif au clavier: A"}),
              0);
    const int a = numero("A"), b = numero("B");
    objetNumero(f, b).objetInvalide = 1;
    EXPECT_TRUE(executeCommandesDeTouche(f, '5'));
    EXPECT_EQ(f.objetPilote, a);
    EXPECT_TRUE(dependDuPilote(objetNumero(f, a)));
    objetNumero(f, b).objetInvalide = 0;
    EXPECT_TRUE(executeCommandesDeTouche(f, '5'));
    EXPECT_EQ(f.objetPilote, b);
    EXPECT_TRUE(dependDuPilote(objetNumero(f, b)));
    EXPECT_FALSE(dependDuPilote(objetNumero(f, a)));
}

class PilotagePartage : public PilotageEspace {
protected:
    std::unique_ptr<FigureNeuve> neuve = std::make_unique<FigureNeuve>();
    TfigureKorimble& importatrice = **neuve;
    PilotageFenetreNotee fenetreImportatrice;

    void TearDown() override {
        neuve.reset();
        PilotageEspace::TearDown();
    }

    void SetUp() override {
        PilotageEspace::SetUp();
        table().nomsPartages[0].affecte("a");
        table().nombreDeNomsPartages = 1;
        table().valeursPartagees[0] = 0;
        table().invalidesPartages[0] = 0;
        ASSERT_EQ(lit({"a réel libre", "Objet libre a, paramètre: 1", "Objet libre actif au clavier: a"}), 0);
        f.octetValeursPartagees = 1;
        ASSERT_EQ(lit(importatrice, {"a réel libre", "Objet libre a, paramètre: 1", "d = a*10"}), 0);
        inscritVariablesPartagees(importatrice);
        ASSERT_NE(importatrice.variablesPartagees, nullptr);
        importatrice.variablesPartagees->indicesPartages[0] = 1;
        importatrice.variablesPartagees->fenetreFigure = fenetreImportatrice.h();
        // Reading published the new variables: the table starts again from 0.
        table().valeursPartagees[0] = 0;
        table().invalidesPartages[0] = 0;
    }
    double reelDe(const TfigureKorimble& g, std::string_view nom) const { return reelObjet1(g, numero(g, nom)); }
};

TEST_F(PilotagePartage, MoveIsPublishedAndTakenInByTheOtherFigure) {
    EXPECT_TRUE(piloteAuClavier(f, touchePiloteHaut));
    const double a = reel("a");
    EXPECT_NE(a, 1);
    EXPECT_EQ(table().valeursPartagees[0], a);
    plat::pumpMessages();
    EXPECT_EQ(fenetreImportatrice.compte(base::WM_IMPORTATION_A_INTEGRER, 0), 1u);
    tableFiguresOuvertes[pilotageSlot - 1] = &importatrice;
    KRimporteMouvement(pilotageSlot);
    EXPECT_EQ(reelDe(importatrice, "a"), a);
    EXPECT_DOUBLE_EQ(reelDe(importatrice, "d"), a * 10);
    EXPECT_TRUE(importatrice.variablesPartagees->objetsModifies.estVide());
    KRimporteMouvement(pilotageSlot + 1);  // no figure there: nothing
}

TEST_F(PilotagePartage, ImportedUndefinedValueStaysUndefined) {
    // The exporting figure's variable becomes undefined; the importer's copy must stay so, and
    // what is built on it follows.
    objetNumero(f, numero("a")).objetInvalide = 1;
    exporteValeursPartagees(f);
    EXPECT_EQ(table().invalidesPartages[0], 1);
    integreImportation(importatrice);
    EXPECT_EQ(objetNumero(importatrice, numero(importatrice, "a")).objetInvalide, 1);
    EXPECT_NE(objetNumero(importatrice, numero(importatrice, "d")).objetInvalide, 0);
}

TEST_F(PilotagePartage, NothingIsPublishedWithoutTheExportFlagOrForAGrab) {
    f.octetValeursPartagees = 0;
    EXPECT_TRUE(piloteAuClavier(f, touchePiloteHaut));
    EXPECT_EQ(table().valeursPartagees[0], 0);
    EXPECT_TRUE(importatrice.variablesPartagees->objetsModifies.estVide());
    f.octetValeursPartagees = 1;
    signaleMouvementPilote(f, raisonMouvementSaisie);
    EXPECT_EQ(table().valeursPartagees[0], 0);
    signaleMouvementPilote(f, raisonMouvementTemps);
    EXPECT_EQ(table().valeursPartagees[0], reel("a"));
}

// A hosted figure that imports and exports: its list names its own figure window, which takes
// 2074 for its whole life, never the host's; moved while it draws into its host or while it
// lies over it, it tells the other figure only.
TEST_F(PilotagePartage, AHostedFigureIsKnownByItsFigureWindowWhetherActiveOrNot) {
    PilotageFenetreNotee hote, fenetreFigure;
    f.fenetreHote = hote.h();
    f.fenetreDessinHote = hote.h();
    f.fenetreFigure = fenetreFigure.h();
    inscritVariablesPartagees(f);
    ASSERT_NE(f.variablesPartagees, nullptr);
    f.variablesPartagees->indicesPartages[0] = 1;
    EXPECT_EQ(f.variablesPartagees->fenetreFigure, fenetreFigure.h());
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active ? "over its host" : "in its host");
        f.fenetreDessinHote = active ? fenetreFigure.h() : hote.h();
        fenetreImportatrice.recus.clear();
        ASSERT_TRUE(piloteAuClavier(f, touchePiloteHaut));
        EXPECT_EQ(table().valeursPartagees[0], reel("a"));
        plat::pumpMessages();
        EXPECT_EQ(fenetreImportatrice.compte(base::WM_IMPORTATION_A_INTEGRER, 0), 1u);
        EXPECT_EQ(fenetreFigure.compte(base::WM_IMPORTATION_A_INTEGRER, 0), 0u);
        EXPECT_EQ(hote.compte(base::WM_IMPORTATION_A_INTEGRER, 0), 0u);
        EXPECT_TRUE(f.variablesPartagees->objetsModifies.estVide());
    }
    libereVariablesPartagees(f);
    f.fenetreHote = f.fenetreDessinHote = f.fenetreFigure = 0;
}

}  // namespace
}  // namespace kr::essai
