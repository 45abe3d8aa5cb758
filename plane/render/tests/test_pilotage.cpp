// The piloted object moved by the arrow keys through the dispatcher: its bounds and loops, the
// step and its box, the host told, the points stuck to others, the shared values.
#include <gtest/gtest.h>

#include <cmath>

#include "plane/foundation/langues.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/annulation.h"
#include "plane/model/commandes.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/moteur.h"
#include "plane/render/interfacehote.h"
#include "plane/model/styles.h"
#include "plane/render/tests/evenements.h"
#include "plane/text/ecriture.h"
#include "plane/text/execution.h"
#include "platform/cp1252.h"
#include "testing/figuretropgrande.h"
#include "testing/languesfigures.h"
#include "testing/valeursdehors.h"

namespace vr::test {
namespace {

using Pilotage = Evenements;

TEST_F(Pilotage, IntervalsStopAtTheirEndsOrLoop) {
    struct Cas {
        const char* nom;
        std::vector<std::string> lignes;
        std::int32_t vk;
        bool reponse;
        double attendu;
    } cas[] = {
        {"real looping from 0.95 by 0.1",
         {"x r\xE9""el libre de [0, 1]", "Pilotage en boucle pour: x", "Objet libre x, param\xE8tre: 0.95",
          "Objet libre actif au clavier: x"},
         plat::VK_UP, true, 0.05},
        {"integer looping at 3",
         {"x entier libre de [0, 3]", "Pilotage en boucle pour: x", "Objet libre x, param\xE8tre: 3",
          "Objet libre actif au clavier: x"},
         plat::VK_UP, true, 0},
        {"integer looping at 0, going down",
         {"x entier libre de [0, 3]", "Pilotage en boucle pour: x", "Objet libre x, param\xE8tre: 0",
          "Objet libre actif au clavier: x"},
         plat::VK_DOWN, true, 3},
        {"integer at its end without looping",
         {"x entier libre de [0, 3]", "Objet libre x, param\xE8tre: 3", "Objet libre actif au clavier: x"},
         plat::VK_UP, false, 3},
        {"no integer to loop over",
         {"x entier libre de [0.5, 0.9]", "Pilotage en boucle pour: x", "Objet libre x, param\xE8tre: 0.9",
          "Objet libre actif au clavier: x"},
         plat::VK_UP, false, 0},
    };
    for (const Cas& c : cas) {
        const std::int32_t n = ouvreFigure(c.lignes);
        ASSERT_GT(n, 0) << c.nom;
        ASSERT_EQ(figure(n).objetPilote, numero(n, "x")) << c.nom;
        const double position = valeur(n, "x", 4);
        EXPECT_EQ(touche(n, c.vk), c.reponse) << c.nom;
        EXPECT_NEAR(valeur(n, "x"), c.attendu, 1e-9) << c.nom;
        if (!c.reponse) { EXPECT_EQ(valeur(n, "x", 4), position) << c.nom; }
        VRdetruitFigureMeme(n);
    }
}

// A key step to a value the settings line cannot hold is not made: A's abscissa takes 181
// digits, and its step of 10^60 in digits; a step of its ordinate to 10^60 would make a line of
// more than 255 characters. Every arrow leaves the figure one whose text is written; one that
// is refused leaves A, the figure's mark and its revision as they were.
TEST_F(Pilotage, AKeyStepTheTextCouldNotWriteBackIsNotMade) {
    const std::string grand = "1" + std::string(180, '0'), pas = "1" + std::string(60, '0');
    bool refusee = false, faite = false;
    for (const std::int32_t vk : {plat::VK_UP, plat::VK_DOWN, plat::VK_LEFT, plat::VK_RIGHT}) {
        SCOPED_TRACE(vk);
        const std::int32_t n = ouvreFigure({"A point libre", "Objet libre A, param\xE8tres: " + grand + ", 0",
                                            "Pas de pilotage au clavier de A: " + pas + " (/ Roxy,modifiable)",
                                            "Objet libre actif au clavier: A"});
        ASSERT_GT(n, 0);
        ASSERT_EQ(figure(n).objetPilote, numero(n, "A"));
        std::string avant;
        ASSERT_EQ(ecritTexteFigure(figure(n), avant), 0);
        figure(n).figureModifiee = 0;
        const std::uint64_t revision = base::revision(figure(n));
        const double x = valeur(n, "A"), y = valeur(n, "A", 2);
        const bool bouge = touche(n, vk);
        std::string t;
        EXPECT_EQ(ecritTexteFigure(figure(n), t), 0);
        if (bouge) {
            faite = true;
        } else {
            refusee = true;
            EXPECT_EQ(valeur(n, "A"), x);
            EXPECT_EQ(valeur(n, "A", 2), y);
            EXPECT_EQ(figure(n).figureModifiee, 0);
            EXPECT_EQ(base::revision(figure(n)), revision);
            EXPECT_EQ(t, avant);
        }
        EXPECT_TRUE(boites.demandes.empty());
        VRdetruitFigureMeme(n);
    }
    EXPECT_TRUE(refusee && faite);
}

TEST_F(Pilotage, PointOnASegmentStopsAtItsEndAndTellsItsHost) {
    const std::int32_t n = ouvreFigure({"A point libre", "Objet libre A, param\xE8tres: 0, 0", "B point libre",
                                        "Objet libre B, param\xE8tres: 4, 2", "P point libre sur le segment [AB]",
                                        "Objet libre P, param\xE8tre: 1", "Objet libre actif au clavier: P"});
    ASSERT_GT(n, 0);
    TfigureVarenda& f = figure(n);
    FenetreNotee hote;
    f.fenetreHote = hote.h();
    const int p = numero(n, "P");
    const double pas = pasDePilotage(f);
    ASSERT_GT(pas, 0);
    EXPECT_FALSE(touche(n, plat::VK_RIGHT));
    EXPECT_TRUE(hote.recus.empty());
    EXPECT_TRUE(touche(n, plat::VK_LEFT));
    EXPECT_NEAR(valeur(n, "P", 3), 1 - pas, 1e-12);
    EXPECT_EQ(f.dernierLibreBouge, p);
    ASSERT_EQ(hote.compte(plat::WM_KEYUP, 1033), 1u);
    EXPECT_EQ(hote.recus.back().lParam, p);
    f.fenetreHote = 0;
}

TEST_F(Pilotage, ArrowsFollowTheDirectionOfTheSupport) {
    // Right and up increase the parameter along a support going right and up, and decrease it
    // along the same support taken the other way; a half-line has no end beyond its point B.
    struct Cas {
        const char* nom;
        const char* support;
        double depart;
        std::int32_t vk;
        bool reponse;
        double sens;  // +1 the parameter grows by the step, -1 it falls, 0 it stays
    } cas[] = {
        {"segment, right", "P point libre sur le segment [AB]", 0.5, plat::VK_RIGHT, true, 1},
        {"segment, up", "P point libre sur le segment [AB]", 0.5, plat::VK_UP, true, 1},
        {"segment taken the other way, right", "P point libre sur le segment [BA]", 0.5, plat::VK_RIGHT, true, -1},
        {"segment taken the other way, down", "P point libre sur le segment [BA]", 0.5, plat::VK_DOWN, true, 1},
        {"segment at 0, left", "P point libre sur le segment [AB]", 0, plat::VK_LEFT, false, 0},
        {"half-line beyond 1", "P point libre sur la demi-droite [AB)", 1, plat::VK_RIGHT, true, 1},
        {"half-line at 0", "P point libre sur la demi-droite [AB)", 0, plat::VK_LEFT, false, 0},
        {"line below 0", "P point libre sur la droite (AB)", 0, plat::VK_LEFT, true, -1},
    };
    for (const Cas& c : cas) {
        const std::int32_t n =
            ouvreFigure({"A point libre", "Objet libre A, param\xE8tres: 0, 0", "B point libre",
                         "Objet libre B, param\xE8tres: 4, 2", c.support, "Objet libre actif au clavier: P"});
        ASSERT_GT(n, 0) << c.nom;
        fixeReelObjet(figure(n), numero(n, "P"), 3, c.depart);
        const double pas = pasDePilotage(figure(n));
        EXPECT_EQ(touche(n, c.vk), c.reponse) << c.nom;
        EXPECT_NEAR(valeur(n, "P", 3), c.depart + c.sens * pas, 1e-12) << c.nom;
        VRdetruitFigureMeme(n);
    }
}

TEST_F(Pilotage, StepOfNoFiniteSizeMovesNothing) {
    // A segment of no length measured against the window: the step has no size.
    const std::int32_t n = ouvreFigure({"A point libre", "Objet libre A, param\xE8tres: 1, 1", "B point libre",
                                        "Objet libre B, param\xE8tres: 1, 1", "P point libre sur le segment [AB]",
                                        "Objet libre P, param\xE8tre: 0.5", "Objet libre actif au clavier: P"});
    TfigureVarenda& f = figure(n);
    fixeMarqueObjet(f.objets[f.objetPilote], marqueSecondeSolution, true);
    EXPECT_FALSE(touche(n, plat::VK_LEFT));
    EXPECT_EQ(valeur(n, "P", 3), 0.5);
}

TEST_F(Pilotage, HostThatDestroysTheFigureStopsTheStep) {
    const std::int32_t n = ouvreFigure({"x r\xE9""el libre", "Objet libre actif au clavier: x"});
    TfigureVarenda& f = figure(n);
    plat::FunctionWindow hote([n](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam) {
        if (m == plat::WM_KEYUP && w >= 1032) VRdetruitFigureMeme(n);
        return plat::LResult{0};
    });
    f.fenetreHote = hote.handle();
    EXPECT_TRUE(figureValide(n));
    touche(n, plat::VK_UP);
    EXPECT_FALSE(figureValide(n));
    // The tick of the time object, whose waiting ticks it would remove after the notification.
    const std::int32_t m = ouvreFigure({"x r\xE9""el libre"});
    figure(m).fenetreHote = hote.handle();
    plat::post(fenetre.handle(), plat::WM_TIMER, minuterieTemps, 0);
    EXPECT_TRUE(message(m, messageMinuterie, minuterieTemps));
}

TEST_F(Pilotage, PlusShowsTheStepThenDoublesOrHalvesIt) {
    const std::int32_t n = ouvreFigure({"x r\xE9""el libre", "Objet libre actif au clavier: x"});
    TfigureVarenda& f = figure(n);
    const int x = numero(n, "x");
    fixeReelObjet(f, x, 2, 0.1);

    EXPECT_TRUE(caractere(n, '+'));
    EXPECT_EQ(f.textePasPilotage.vue(), "0.1");
    EXPECT_EQ(valeur(n, "x", 2), 0.1);
    EXPECT_EQ(f.pasPilotageAffiche, 1);
    // The box: yellow text on the palette black, from (0, 0) to (34, 25).
    const plat::ImageDc& tampon = *f.blocDessin->tampon;
    EXPECT_EQ(tampon.getPixel(1, 1), 1u);
    EXPECT_EQ(tampon.getPixel(32, 1), 1u);
    EXPECT_NE(tampon.getPixel(34, 1), 1u);
    bool jaune = false;
    for (int i = 0; i < 34 && !jaune; ++i)
        for (int j = 0; j < 25 && !jaune; ++j) jaune = tampon.getPixel(i, j) == plat::rgb(255, 255, 0);
    EXPECT_TRUE(jaune);

    EXPECT_TRUE(caractere(n, '+'));
    EXPECT_DOUBLE_EQ(valeur(n, "x", 2), 0.2);
    // The '-' key's own key-down (189) keeps the box, so that its character halves the step.
    EXPECT_FALSE(touche(n, plat::VK_OEM_MINUS));
    EXPECT_EQ(f.pasPilotageAffiche, 1);
    EXPECT_TRUE(caractere(n, '-'));
    EXPECT_DOUBLE_EQ(valeur(n, "x", 2), 0.1);
    EXPECT_EQ(f.textePasPilotage.vue(), "0.1");
    // Any other event removes the box; the next '+' only shows the step again.
    message(n, messageSouris, 0);
    EXPECT_EQ(f.pasPilotageAffiche, 0);
    EXPECT_TRUE(caractere(n, '+'));
    EXPECT_DOUBLE_EQ(valeur(n, "x", 2), 0.1);
}

// The step keys stop where the step's settings line still writes it: halved without end it
// would be written 0, which no reader takes, and the figure's file would stop at that line.
TEST_F(Pilotage, TheStepKeysStopWhereTheStepStillReadsBack) {
    const std::vector<std::string> figureP = {"A point libre", "Objet libre A, param\xE8tres: 0, 0", "B point libre",
                                              "Objet libre B, param\xE8tres: 4, 0",
                                              "P point libre sur le segment [AB]", "Objet libre actif au clavier: P"};
    for (const char sens : {'-', '+'}) {
        const std::int32_t n = ouvreFigure(figureP);
        ASSERT_TRUE(caractere(n, '+'));
        int pressions = 0;
        while (caractere(n, sens) && pressions < 2000) ++pressions;
        EXPECT_LT(pressions, 100) << sens;
        const double pas = valeur(n, "P", 4);
        EXPECT_GE(pas, 1e-6) << sens;
        EXPECT_LE(pas, 1e6) << sens;

        std::string texte;
        ASSERT_EQ(ecritTexteFigure(figure(n), texte), 0);
        const std::string chemin = ecritFichier(std::string("pas ") + sens + ".v2w", texte);
        const std::int32_t relue = creeFigureVRPourFenetreExterne(fenetre.handle(), chemin.c_str(), 0xFFFFFF);
        ASSERT_GT(relue, 0) << texte;
        EXPECT_TRUE(boites.demandes.empty()) << boites.demandes.front().text << "\n" << texte;
        EXPECT_NEAR(valeur(relue, "P", 4) / pas, 1, 1e-5) << sens << "\n" << texte;
    }
}

// A step that a figure's line sets beyond the bounds of the keys is read as it stands; the key
// that goes towards the bounds brings it onto the nearer one, the other does nothing, and the
// step a key made is saved so that it reads back.
TEST_F(Pilotage, AStepSetOutsideTheBoundsComesBackWithItsKeys) {
    struct Cas {
        const char* texte;
        double pas;
        char touche;
        bool reponse;
        double apres;
    } cas[] = {
        {"10000000", 1e7, '-', true, 1e6},
        {"10000000", 1e7, '+', false, 1e7},
        {"0.000000000001", 1e-12, '+', true, 1e-6},
        {"0.000000000001", 1e-12, '-', false, 1e-12},
        {"1000000", 1e6, '+', false, 1e6},
        {"1000000", 1e6, '-', true, 5e5},
        {"0.000001", 1e-6, '-', false, 1e-6},
        {"0.000001", 1e-6, '+', true, 2e-6},
        {"0.5", 0.5, '+', true, 1},
        {"0.5", 0.5, '-', true, 0.25},
    };
    for (const Cas& c : cas) {
        const std::string nom = std::string(c.texte) + " " + c.touche;
        const std::int32_t n = ouvreFigure({"x r\xE9""el libre", std::string("Pas de pilotage au clavier de x: ") + c.texte +
                                            " (modifiable)", "Objet libre actif au clavier: x"});
        ASSERT_GT(n, 0) << nom;
        ASSERT_DOUBLE_EQ(valeur(n, "x", 2), c.pas) << nom;
        ASSERT_TRUE(caractere(n, '+')) << nom;  // shows the step
        EXPECT_EQ(caractere(n, c.touche), c.reponse) << nom;
        EXPECT_DOUBLE_EQ(valeur(n, "x", 2), c.apres) << nom;

        std::string texte;
        ASSERT_EQ(ecritTexteFigure(figure(n), texte), 0) << nom;
        const std::string chemin = ecritFichier("pas réel " + nom + ".v2w", texte);
        const std::int32_t relue = creeFigureVRPourFenetreExterne(fenetre.handle(), chemin.c_str(), 0xFFFFFF);
        ASSERT_GT(relue, 0) << nom << "\n" << texte;
        EXPECT_TRUE(boites.demandes.empty()) << nom << "\n" << texte;
        EXPECT_NEAR(valeur(relue, "x", 2) / c.apres, 1, 1e-9) << nom << "\n" << texte;
        VRdetruitFigureMeme(relue);
        VRdetruitFigureMeme(n);
    }
}

TEST_F(Pilotage, StepOfAFreeIntegerStaysAWholeNumberAtLeastOne) {
    const std::int32_t n = ouvreFigure({"k entier libre", "Objet libre actif au clavier: k"});
    ASSERT_EQ(valeur(n, "k", 2), 1);
    EXPECT_TRUE(caractere(n, '-'));
    EXPECT_FALSE(caractere(n, '-'));
    EXPECT_EQ(valeur(n, "k", 2), 1);
    EXPECT_EQ(figure(n).pasPilotageAffiche, 1);  // the box stays
    EXPECT_TRUE(caractere(n, '+'));
    EXPECT_EQ(valeur(n, "k", 2), 2);
}

TEST_F(Pilotage, PointInABoxFrameMovesByFractionsAndStopsShortOfTheEdge) {
    const std::int32_t n = ouvreFigure({"A point libre", "Objet libre A, param\xE8tres: -10, -5", "B point libre",
                                        "Objet libre B, param\xE8tres: 10, 5", "K cadre de diagonale [AB]",
                                        "P point libre dans le cadre K", "Objet libre actif au clavier: P"});
    TfigureVarenda& f = figure(n);
    const int p = numero(n, "P");
    ASSERT_EQ(f.objets[p].codeConstruction, 133);
    fixeReelObjet(f, p, 3, 0.5);
    fixeReelObjet(f, p, 4, 0.5);
    fixeReelObjet(f, p, 5, 1);
    fixeMarqueObjet(f.objets[p], marqueSecondeSolution, true);  // the step in figure units
    EXPECT_TRUE(touche(n, plat::VK_UP));
    EXPECT_NEAR(reelObjet4(f, p), 0.6, 1e-12);
    EXPECT_TRUE(touche(n, plat::VK_RIGHT));
    EXPECT_NEAR(reelObjet3(f, p), 0.55, 1e-12);
    fixeReelObjet(f, p, 4, 0.9);
    EXPECT_TRUE(touche(n, plat::VK_UP));  // would reach the edge: not made
    EXPECT_NEAR(reelObjet4(f, p), 0.9, 1e-12);
}

TEST_F(Pilotage, StuckPointComesBackOntoItsTargetAndFollowsIt) {
    const std::int32_t n = ouvreFigure({"A point libre", "Objet libre A, param\xE8tres: 1, 1", "B point libre",
                                        "Objet libre B, param\xE8tres: 1, 1", "Le point B doit coller au point A",
                                        "Objet libre actif au clavier: B"});
    TfigureVarenda& f = figure(n);
    const int a = numero(n, "A"), b = numero(n, "B");
    ASSERT_EQ(f.objets[b].pointColle, a);
    // A key step of B: it jumps back onto A.
    EXPECT_TRUE(touche(n, plat::VK_RIGHT));
    EXPECT_EQ(reelObjet1(f, b), 1);
    // Dragging A carries B along.
    choisitObjetPilote(f, a);
    bougeObjetPilote(f, 2, 1.5);
    EXPECT_EQ(reelObjet1(f, b), 2);
    EXPECT_EQ(reelObjet2(f, b), 1.5);
    EXPECT_EQ(parametresPilote.p1, 2);
    EXPECT_EQ(parametresPilote.p2, 1.5);
}

TEST_F(Pilotage, DependantsOfThePilotedObjectAreMarked) {
    const std::int32_t n = ouvreFigure({"A point libre", "B point libre", "Segment [AB]", "C point libre",
                                        "I milieu du segment [AB]", "Objet libre actif au clavier: A"});
    TfigureVarenda& f = figure(n);
    EXPECT_TRUE(dependDuPilote(f.objets[numero(n, "A")]));
    EXPECT_TRUE(dependDuPilote(f.objets[numero(n, "[AB]")]));
    EXPECT_TRUE(dependDuPilote(f.objets[numero(n, "I")]));
    EXPECT_FALSE(dependDuPilote(f.objets[numero(n, "B")]));
    EXPECT_FALSE(dependDuPilote(f.objets[numero(n, "C")]));
    choisitObjetPilote(f, numero(n, "C"));
    EXPECT_FALSE(dependDuPilote(f.objets[numero(n, "I")]));
}

// The selection command makes its object the piloted one; on an invalid object it changes nothing.
TEST_F(Pilotage, TheSelectionCommandLeavesThePilotedObjectWhenItsObjectIsInvalid) {
    const std::int32_t n = ouvreFigure({"A point libre", "B point libre",
                                        "c (touche 5) s\xE9lection de B pour pilotage au clavier",
                                        "Objet libre actif au clavier: A"});
    TfigureVarenda& f = figure(n);
    const int a = numero(n, "A"), b = numero(n, "B");
    f.objets[b].nonValide = 1;
    EXPECT_TRUE(executeCommandesDeTouche(f, '5'));
    EXPECT_EQ(f.objetPilote, a);
    EXPECT_TRUE(dependDuPilote(f.objets[a]));
    f.objets[b].nonValide = 0;
    EXPECT_TRUE(executeCommandesDeTouche(f, '5'));
    EXPECT_EQ(f.objetPilote, b);
    EXPECT_TRUE(dependDuPilote(f.objets[b]));
    EXPECT_FALSE(dependDuPilote(f.objets[a]));
}

TEST_F(Pilotage, SharedValueReachesTheImportingFigure) {
    FenetreNotee autre;
    autre.fenetre.setClientSize(largeurFigureSansFenetre, hauteurFigureSansFenetre);
    const std::int32_t un = ouvreFigure({"a r\xE9""el libre", "Objet libre a, param\xE8tre: 1",
                                         "Objet libre actif au clavier: a"});
    const std::int32_t deux = ouvreFigure({"a r\xE9""el libre", "Objet libre a, param\xE8tre: 5", "Importation active"},
                                          autre.h());
    ASSERT_GT(deux, 0);
    plat::removeMessages(0, 0, 0);
    autre.recus.clear();
    fixeReelObjet(figure(un), numero(un, "a"), 2, 0.5);
    EXPECT_TRUE(touche(un, plat::VK_UP));
    EXPECT_EQ(valeur(un, "a"), 1.5);
    ASSERT_TRUE(plat::peekMessage(autre.h(), base::WM_IMPORTATION_A_INTEGRER, base::WM_IMPORTATION_A_INTEGRER, true));
    EXPECT_EQ(valeur(deux, "a"), 5);  // taken in only when asked
    VRimporteMouvement(deux);
    EXPECT_EQ(valeur(deux, "a"), 1.5);

    // An invalid value passes its undefined state, not its value.
    figure(un).objets[numero(un, "a")].nonValide = 1;
    fixeReelObjet(figure(un), numero(un, "a"), 1, 99);
    exporteValeursPartagees(figure(un));
    VRimporteMouvement(deux);
    EXPECT_EQ(figure(deux).objets[numero(deux, "a")].nonValide, 1);
    EXPECT_EQ(valeur(deux, "a"), 1.5);
    VRimporteMouvement(99);  // no such figure: nothing
}

// The figure of the value tables: a free real x at 1 with the objects `autres` built on it, a
// command V that assigns w to x, a repetition R of V, and the import of shared values on. With
// `colle`, x is instead the abscissa of a free point P at (1, 0) stuck to C = (w, 0) that a
// clock's tick recomputes.
class ValeursVarenda : public Pilotage {
protected:
    vktest::BibliothequeValeurs bibliotheque(std::vector<std::string> autres, bool colle = false) {
        std::vector<std::string> lignes = {"y r\xE9""el libre", "Objet libre y, param\xE8tre: 1", "w = 2*y",
                                           "x r\xE9""el libre", "Objet libre x, param\xE8tre: 1"};
        if (colle)
            lignes = {"y r\xE9""el libre", "Objet libre y, param\xE8tre: 0.5", "w = 2*y",
                      "C point de coordonn\xE9""es (w,0*time) dans le rep\xE8re Roxy", "P point libre",
                      "Objet libre P, param\xE8tres: 1, 0", "Le point P doit coller au point C",
                      "x abscisse de P (rep\xE8re Roxy)"};
        lignes.insert(lignes.end(), autres.begin(), autres.end());
        if (!colle)
            lignes.insert(lignes.end(), {"V (touche v) valeur(s) de w affect\xE9""e(s) \xE0 x",
                                         "R (touche r) r\xE9p\xE9ter 2 fois: V (d\xE9lai 100 ms)"});
        lignes.push_back("Importation active");
        return vktest::BibliothequeValeurs{
            [this, lignes] {
                const std::int32_t n = ouvreFigure(lignes, autre.h());
                if (n <= 0) return n;
                // A redo pending: a whole text that adds C, undone.
                std::string t;
                ecritTexteFigure(figure(n), t);
                t.insert(t.find("Fin de la figure"), "C point libre\r\n");
                VRExecuterTexte(n16(n), t.c_str());
                commande(n, commandeAnnuler);
                figure(n).figureModifiee = 0;
                return n;
            },
            [this](std::int32_t n) {
                std::string t;
                ecritTexteFigure(figure(n), t);
                return t;
            },
            [this](const std::string& texte) {
                const std::int32_t m = ouvre(ecritFichier("relue.v2w", texte));
                if (m <= 0) return std::string();
                std::string t;
                ecritTexteFigure(figure(m), t);
                VRdetruitFigureMeme(m);
                return t;
            },
            [this](std::int32_t n) {
                const TfigureVarenda& f = figure(n);
                const int x = numero(n, "x");
                return vktest::EtatValeur{base::revision(f), f.figureModifiee != 0, f.retablissementPossible != 0,
                                          reelObjet1(f, x), f.objets[static_cast<std::size_t>(x)].nonValide != 0};
            },
            [this] {
                std::vector<std::string> t;
                for (const plat::MessageBoxRequest& r : boites.demandes) t.push_back(r.text);
                return t;
            },
            [this] { boites.demandes.clear(); },
            [](std::int32_t n) { VRdetruitFigureMeme(n); }};
    }
    // Every road a number comes in by: a host's value, a command object by its name, its key or
    // a repetition's ticks (its value w set to the number), a peer's shared value.
    std::vector<vktest::RouteValeur> routes() {
        const auto commandeAvec = [this](std::function<void(std::int32_t)> execute) {
            return [this, execute](std::int32_t n, double v) {
                fixeReelObjet(figure(n), numero(n, "w"), 1, v);
                execute(n);
            };
        };
        const std::vector<vktest::RouteValeur> routes = {
            {"VRAffecteScalaire", [](std::int32_t n, double v) { VRAffecteScalaire(n16(n), "x", v); }},
            {"VRExecuteCommande", commandeAvec([](std::int32_t n) { VRExecuteCommande(n16(n), "V"); })},
            {"the command's key", commandeAvec([](std::int32_t n) { caractere(n, 'v'); })},
            // Run by a clock's ticks, each checked as a request.
            {"a repetition's ticks", commandeAvec([this](std::int32_t n) {
                 caractere(n, 'r');
                 ASSERT_TRUE(figure(n).repetitionEnCours);
                 const int r = numero(n, "R");
                 for (int k = 0; k < 5 && figure(n).repetitionEnCours; ++k) message(n, messageMinuterie, r);
                 ASSERT_FALSE(figure(n).repetitionEnCours);
             })},
            {"a peer's shared value",
             [this](std::int32_t n, double v) {
                 const std::int32_t pair = ouvreFigure({"z r\xE9""el libre", "Objet libre z, param\xE8tre: 1", "x = 2*z"});
                 ASSERT_GT(pair, 0);
                 fixeReelObjet(figure(pair), numero(pair, "x"), 1, v);
                 exporteValeursPartagees(figure(pair));
                 VRimporteMouvement(n);
                 VRdetruitFigureMeme(pair);
             },
             true},
        };
        return routes;
    }
    // A clock's tick by which P joins C, gone to the value (w set to it).
    std::vector<vktest::RouteValeur> routesColle() {
        return {{"a clock's tick", [this](std::int32_t n, double v) {
                     fixeReelObjet(figure(n), numero(n, "w"), 1, v);
                     message(n, messageMinuterie, minuterieTemps);
                 }}};
    }
    static const std::vector<std::string>& dependantsDeX() {
        static const std::vector<std::string> l = {
            "c = x*x", "d = -c", "m r\xE9""el libre de [0,c]", "Objet libre m, param\xE8tre: 0.5",
            "n r\xE9""el libre de [d,c]", "Objet libre n, param\xE8tre: 0.5",
            "Q point de coordonn\xE9""es (x,c) dans le rep\xE8re Roxy", "A point libre",
            "Objet libre A, param\xE8tres: 0, 0", "k cercle de centre A et de rayon c (unit\xE9 Uoxy)"};
        return l;
    }
    static std::int16_t n16(std::int32_t n) { return static_cast<std::int16_t>(n); }
    FenetreNotee autre;
    void SetUp() override {
        Pilotage::SetUp();
        autre.fenetre.setClientSize(largeurFigureSansFenetre, hauteurFigureSansFenetre);
    }
};

// A number from outside the reader, by each road into a figure. The figure keeps only what its
// text writes back; one it cannot write is refused, a peer's taken as undefined.
TEST_F(ValeursVarenda, EveryValueFromOutsideTheReaderIsOneTheTextWritesBack) {
    vktest::verifieValeursDuDehors(bibliotheque({"b = 2*x"}), routes());
}

// The same roads, with objects built on x that grow faster than it: what its value moves must
// still be written. A value whose square a free real's line cannot hold is refused (a peer's
// taken as undefined), though x's own line holds it.
TEST_F(ValeursVarenda, AValueWhoseDependantsTheTextCouldNotWriteIsRefused) {
    vktest::verifieValeurs(bibliotheque({"c = x*x", "d = -c", "m r\xE9""el libre de [0,c]",
                                         "Objet libre m, param\xE8tre: 0.5", "n r\xE9""el libre de [d,c]",
                                         "Objet libre n, param\xE8tre: 0.5",
                                         "P point de coordonn\xE9""es (x,c) dans le rep\xE8re Roxy",
                                         "A point libre", "Objet libre A, param\xE8tres: 0, 0",
                                         "k cercle de centre A et de rayon c (unit\xE9 Uoxy)"}),
                           routes(), vktest::valeursDependantes());
}

// A point stuck to another joins it on a clock's tick only where the figure can still be saved
// with what the join moves: the same objects built on its abscissa.
TEST_F(ValeursVarenda, AJoinWhoseDependantsTheTextCouldNotWriteIsRefused) {
    vktest::verifieValeurs(bibliotheque(dependantsDeX(), true), routesColle(), vktest::valeursDependantes());
}

// A key step of P, stuck to C gone to w: P leaves C and comes back onto it, and what that moves is
// written, or the step is refused as a request is, the figure left as it was and told once.
TEST_F(ValeursVarenda, AKeyStepWhoseJoinTheTextCouldNotWriteIsRefused) {
    const vktest::BibliothequeValeurs b = bibliotheque(dependantsDeX(), true);
    for (const auto& [w, rejoint] : {std::pair{1e100, true}, std::pair{1e150, false}}) {
        SCOPED_TRACE(w);
        const std::int32_t n = b.ouvre();
        ASSERT_GT(n, 0);
        TfigureVarenda& f = figure(n);
        choisitObjetPilote(f, numero(n, "P"));
        const std::string avant = b.ecrit(n);
        ASSERT_FALSE(avant.empty());
        const vktest::EtatValeur etat = b.etat(n);
        fixeReelObjet(f, numero(n, "w"), 1, w);
        recalculeObjet(f, numero(n, "C"));
        b.effaceBoites();
        EXPECT_EQ(touche(n, plat::VK_UP), rejoint);
        const std::string texte = b.ecrit(n);
        ASSERT_FALSE(texte.empty()) << "the figure can no longer be saved";
        EXPECT_EQ(b.relit(texte), texte);
        const vktest::EtatValeur apres = b.etat(n);
        if (rejoint) {
            EXPECT_EQ(apres.valeur, w);
            EXPECT_TRUE(b.boites().empty());
        } else {
            EXPECT_EQ(texte, avant);
            EXPECT_EQ(apres.revision, etat.revision);
            EXPECT_EQ(apres.modifiee, etat.modifiee);
            EXPECT_TRUE(apres.retablissement);
            EXPECT_EQ(apres.valeur, 1);
            EXPECT_EQ(b.boites().size(), 1u);
        }
        b.ferme(n);
    }
}

// A free real's line the text could not write back refused, and peers' values: one that turns
// x undefined alone, from a peer's square root of -1 or sent undefined, writes the text there
// was; one that moves x writes another.
TEST_F(ValeursVarenda, TheMarkAndRedoFollowTheWrittenText) {
    const auto pair = [this](std::int32_t n, const char* definition, double z, bool indefini) {
        const std::int32_t p = ouvreFigure({"z r\xE9""el libre", "Objet libre z, param\xE8tre: 1", definition});
        ASSERT_GT(p, 0);
        fixeReelObjet(figure(p), numero(p, "z"), 1, z);
        recalculeObjet(figure(p), numero(p, "x"));
        if (indefini) figure(p).objets[static_cast<std::size_t>(numero(p, "x"))].nonValide = 1;
        exporteValeursPartagees(figure(p));
        VRimporteMouvement(n);
        VRdetruitFigureMeme(p);
    };
    const std::string ligne = "Objet libre x, param\xE8tre: 1" + std::string(226, '0');
    vktest::verifieMarqueSuitLeTexte(
        bibliotheque({"a = rac(x)"}),
        {
            {"a line of 1e226 run by a host", [&](std::int32_t n) { VRExecuteLigneFig(n16(n), ligne.c_str()); }, false},
            {"a peer's square root of -1", [&](std::int32_t n) { pair(n, "x = rac(z)", -1, false); }, false},
            {"a peer's undefined value", [&](std::int32_t n) { pair(n, "x = 2*z", 1, true); }, false},
            {"a peer's value that moves x", [&](std::int32_t n) { pair(n, "x = 2*z", 1.5, false); }, true},
        });
}

// A point stuck to C follows it only where its own line writes it: C, at (w, 0), goes to each
// value of the table by a drag of A it is built on, by a drag of A onto the point A sticks to, by
// a clock's tick, and by a tick then a key step of P itself. A join that could not be written is
// not made and P keeps its place; the figure can always be saved, and reads back, with no box.
TEST_F(Pilotage, AStuckPointFollowsItsTargetOnlyWhereItsLineWritesIt) {
    crochetsEvenements.mouvementSouris = evenementsSauves.mouvementSouris;
    crochetsEvenements.relachementSourisGauche = evenementsSauves.relachementSourisGauche;
    const auto souris = [&](std::int32_t n, std::int32_t m, double x, double y) {
        const TfigureVarenda& f = figure(n);
        const auto px = static_cast<std::uint32_t>(xEcranPoint(f, x)), py = static_cast<std::uint32_t>(yEcranPoint(f, y));
        message(n, m, 0, static_cast<std::int32_t>((py & 0xFFFF) << 16 | (px & 0xFFFF)));
    };
    const auto glisse = [&](std::int32_t n, double x, double y) {
        const int a = numero(n, "A");
        souris(n, messageGaucheBas, reelObjet1(figure(n), a), reelObjet2(figure(n), a));
        ASSERT_EQ(figure(n).objetPilote, a);
        souris(n, messageSouris, x, y);
        souris(n, messageGaucheHaut, x, y);
    };
    const auto tic = [&](std::int32_t n) { message(n, messageMinuterie, minuterieTemps); };
    struct Route {
        const char* nom;
        std::function<void(std::int32_t)> mene;
        bool colle = false;  // A sticks to T
    };
    const Route routes[] = {
        {"a drag of A", [&](std::int32_t n) { glisse(n, 0.5, 0.5); }},
        {"a drag of A onto T", [&](std::int32_t n) { glisse(n, 0.9, 0.9); }, true},
        {"a clock's tick", tic},
        {"a tick then a key step of P",
         [&](std::int32_t n) {
             tic(n);
             choisitObjetPilote(figure(n), numero(n, "P"));
             touche(n, plat::VK_UP);
         }},
    };
    for (const Route& route : routes) {
        for (const vktest::ValeurDuDehors& v : vktest::valeursDuDehors()) {
            SCOPED_TRACE(std::string(route.nom) + ", " + v.nom);
            const std::int32_t n = ouvreFigure({"y r\xE9""el libre", "Objet libre y, param\xE8tre: 1", "w = 2*y",
                                                "A point libre", "Objet libre A, param\xE8tres: 0, 0",
                                                "a abscisse de A (rep\xE8re Roxy)",
                                                "C point de coordonn\xE9""es (w,0*a*time) dans le rep\xE8re Roxy",
                                                "T point libre", "Objet libre T, param\xE8tres: 1, 1",
                                                "P point libre", "Objet libre P, param\xE8tres: 3, 3",
                                                "Le point P doit coller au point C"});
            ASSERT_GT(n, 0);
            TfigureVarenda& f = figure(n);
            const int p = numero(n, "P"), c = numero(n, "C");
            ASSERT_EQ(f.objets[p].pointColle, c);
            if (route.colle) f.objets[numero(n, "A")].pointColle = static_cast<std::uint8_t>(numero(n, "T"));
            fixeReelObjet(f, numero(n, "w"), 1, v.valeur);
            boites.demandes.clear();
            route.mene(n);
            EXPECT_TRUE(boites.demandes.empty()) << boites.demandes.front().text;
            const bool suit = f.objets[c].nonValide == 0 && reelObjet1(f, p) == reelObjet1(f, c) &&
                              base::ecritsPareil(reelObjet1(f, p), v.valeur);
            if (!suit) {
                EXPECT_NE(reelObjet1(f, p), reelObjet1(f, c));
            }
            // A point's indented line of two values holds fewer digits than a real's: 10^220 is
            // past it.
            if (v.attendue == vktest::EcritureAttendue::ecrite && std::fabs(v.valeur) < 1e220) {
                EXPECT_TRUE(suit);
            }
            if (v.attendue == vktest::EcritureAttendue::refusee) {
                EXPECT_FALSE(suit);
            }
            std::string t;
            ASSERT_EQ(ecritTexteFigure(f, t), 0) << "the figure can no longer be saved";
            const std::int32_t m = ouvre(ecritFichier("relue.v2w", t));
            ASSERT_GT(m, 0);
            std::string relu;
            EXPECT_EQ(ecritTexteFigure(figure(m), relu), 0);
            EXPECT_EQ(relu, t);
            EXPECT_TRUE(boites.demandes.empty());
            VRdetruitFigureMeme(m);
            VRdetruitFigureMeme(n);
        }
    }
}

// The peer holds x = 10^113 and a = x*x: 10^226 has more digits than the importing figure's line
// holds, and is taken as undefined there; the importing figure still gives its text.
TEST_F(Pilotage, APeersValueTooLongToWriteIsTakenAsUndefined) {
    FenetreNotee autre;
    autre.fenetre.setClientSize(largeurFigureSansFenetre, hauteurFigureSansFenetre);
    const std::int32_t suit = ouvreFigure({"a r\xE9""el libre", "Objet libre a, param\xE8tre: 1", "d = a*10",
                                           "Importation active"},
                                          autre.h());
    ASSERT_GT(suit, 0);
    const std::int32_t pair = ouvreFigure({"x r\xE9""el libre", "Objet libre x, param\xE8tre: 1" + std::string(113, '0'),
                                           "a = x*x"});
    ASSERT_GT(pair, 0);
    ASSERT_DOUBLE_EQ(valeur(pair, "a"), 1e226);
    exporteValeursPartagees(figure(pair));
    boites.demandes.clear();
    VRimporteMouvement(suit);
    EXPECT_EQ(figure(suit).objets[numero(suit, "a")].nonValide, 1);
    EXPECT_EQ(valeur(suit, "a"), 1);
    EXPECT_NE(figure(suit).objets[numero(suit, "d")].nonValide, 0);
    EXPECT_EQ(VRObjetValide(static_cast<std::int16_t>(suit), "a"), false);
    std::string t;
    EXPECT_EQ(ecritTexteFigure(figure(suit), t), 0);
    EXPECT_TRUE(boites.demandes.empty());
}

// A peer's value whose line fits but that the whole text, near its bound, has no room for is
// taken as undefined too; the figure keeps the value it had and still gives its text.
TEST_F(Pilotage, APeersValueTheWholeTextHasNoRoomForIsTakenAsUndefined) {
    FenetreNotee autre;
    autre.fenetre.setClientSize(largeurFigureSansFenetre, hauteurFigureSansFenetre);
    const std::int32_t suit = ouvreFigure({"a r\xE9""el libre", "Objet libre a, param\xE8tre: 1", "d = a*10",
                                           "Importation active"},
                                          autre.h());
    ASSERT_GT(suit, 0);
    const auto ecrit = [&] {
        std::string t;
        ecritTexteFigure(figure(suit), t);
        return t;
    };
    ASSERT_EQ(vktest::remplitJusqua(vktest::tailleAvantImportations,
                                    [&](const std::string& c) {
                                        figure(suit).commentaire.affecte(c);
                                        return ecrit().size();
                                    }),
              vktest::tailleAvantImportations);
    base::avanceRevision(figure(suit));
    const std::int32_t pair = ouvreFigure({"z r\xE9""el libre", "Objet libre z, param\xE8tre: 1", "a = 2*z"});
    ASSERT_GT(pair, 0);
    double tenue = 1;
    for (const vktest::PasImporte& p : vktest::pasImportesTexteComble()) {
        SCOPED_TRACE(p.valeur);
        fixeReelObjet(figure(pair), numero(pair, "a"), 1, p.valeur);
        exporteValeursPartagees(figure(pair));
        boites.demandes.clear();
        VRimporteMouvement(suit);
        if (p.pris) tenue = p.valeur;
        EXPECT_EQ(figure(suit).objets[numero(suit, "a")].nonValide, p.pris ? 0 : 1);
        EXPECT_EQ(valeur(suit, "a"), tenue);
        EXPECT_EQ(ecrit().size(), p.taille);
        EXPECT_TRUE(boites.demandes.empty());
    }
}


// The language of the figures' texts switched in turn on a figure near a bound of its text: a
// free real whose line fits in French alone, and 200 points with a comment whose whole text
// fits in French and not in German. A switch after which an open figure could not be saved is
// refused and leaves everything as it was; one kept leaves a figure that saves and reads back.
TEST_F(Pilotage, ALanguageUnderWhichAnOpenFigureCouldNotBeSavedIsRefused) {
    const auto n16 = [](std::int32_t n) { return static_cast<std::int16_t>(n); };
    TtableDesVariablesPartagees& t = *tablePartagee();
    const vktest::BibliothequeLangues b{
        [&](const vktest::FigureLangues& fig) {
            const std::int32_t n = ouvreFigure(fig.lignes);
            if (n <= 0) return n;
            if (fig.tailleFrancaise != 0)
                vktest::remplitJusqua(fig.tailleFrancaise, [&](const std::string& c) {
                    figure(n).commentaire.affecte(c);
                    std::string texte;
                    ecritTexteFigure(figure(n), texte);
                    return texte.size();
                });
            // A redo pending: a whole text that adds C, undone.
            std::string texte;
            ecritTexteFigure(figure(n), texte);
            texte.insert(texte.find("Fin de la figure"), "C point libre\r\n");
            VRExecuterTexte(n16(n), texte.c_str());
            commande(n, commandeAnnuler);
            figure(n).figureModifiee = 0;
            return n;
        },
        [&](std::int32_t n) {
            std::string texte;
            ecritTexteFigure(figure(n), texte);
            return texte;
        },
        [&](const std::string& texte) {
            const std::int32_t m = creeFigureVRPourFenetreExterne(fenetre.handle(),
                                                                 ecritFichier("relue.v2w", texte).c_str(), 0xFFFFFF);
            if (m <= 0) return std::string();
            std::string relu;
            ecritTexteFigure(figure(m), relu);
            VRdetruitFigureMeme(m);
            return relu;
        },
        [&](std::int32_t n) {
            const TfigureVarenda& f = figure(n);
            return vktest::EtatLangue{static_cast<std::uint8_t>(t.langue), base::revision(f), f.figureModifiee != 0,
                                      f.retablissementPossible != 0};
        },
        [&] {
            std::vector<std::string> textes;
            for (const plat::MessageBoxRequest& r : boites.demandes) textes.push_back(r.text);
            return textes;
        },
        [&] { boites.demandes.clear(); },
        [] { afficheErreur(erreurStructureSaturee); },
        [](std::int32_t n) { VRdetruitFigureMeme(n); },
        [&] {
            t.langueSauvee = 1;
            VRappliqueLangue(1);
        }};
    std::vector<std::string> points;
    for (int k = 1; k <= 200; ++k) {
        const std::string nom = "P" + std::to_string(k);
        points.push_back(nom + " point libre");
        points.push_back("Objet libre " + nom + ", param\xE8tres: " + std::to_string(k) + ".125, -" +
                         std::to_string(k) + ".5");
    }
    const std::vector<vktest::FigureLangues> figures = {
        {"a free real at 1e223", {"a r\xE9""el libre", "Objet libre a, param\xE8tre: " + vktest::chiffresDe(1e223)},
         0, true, true},
        {"a free real at 1e224", {"a r\xE9""el libre", "Objet libre a, param\xE8tre: " + vktest::chiffresDe(1e224)},
         0, true, true},
        {"a free real at 1e200", {"a r\xE9""el libre", "Objet libre a, param\xE8tre: " + vktest::chiffresDe(1e200)},
         0, false, true},
        {"200 points and a comment", points, 65422, true, true},
    };
    const std::vector<vktest::RouteLangue> routes = {
        {"VRappliqueLangue", [](std::uint8_t l) { VRappliqueLangue(l); }},
        {"VRKRChangeLangue", [](std::uint8_t l) { VRKRChangeLangue(l == 1 ? "FR" : l == 2 ? "EN" : l == 3 ? "DE" : "ES"); }},
        {"installeLangueProvisoire", [](std::uint8_t l) { installeLangueProvisoire(l); }},
    };
    vktest::verifieLanguesDesFigures(b, figures, routes);
}

// A free number whose interval cannot be computed (x*x past the largest double) keeps the
// value it holds in its text: the figure read back writes it as it was, and once x is back at
// 1 both figures hold the numbers where they stood.
TEST_F(Pilotage, AFreeNumberWhoseIntervalIsUndefinedReadsBackAsItWasWritten) {
    const auto n16 = [](std::int32_t n) { return static_cast<std::int16_t>(n); };
    const std::int32_t n = ouvreFigure({"x r\xE9""el libre", "Objet libre x, param\xE8tre: 1", "a = x*x", "b = -a",
                                        "m r\xE9""el libre de [b,a]", "Objet libre m, param\xE8tre: 0.5",
                                        "e r\xE9""el libre de [b,a]", "Objet libre e, param\xE8tre: -1"});
    ASSERT_GT(n, 0);
    const auto texte = [&](std::int32_t f) {
        std::string s;
        EXPECT_EQ(ecritTexteFigure(figure(f), s), 0);
        return s;
    };
    const std::string original = texte(n);
    ASSERT_EQ(VRAffecteScalaire(n16(n), "x", 1e200), 0);
    ASSERT_NE(figure(n).objets[static_cast<std::size_t>(numero(n, "m"))].nonValide, 0);
    const std::string indefini = texte(n);
    for (const char* ligne : {"Objet libre m, param\xE8tre: 0.5\r\n", "Objet libre e, param\xE8tre: -1\r\n"})
        EXPECT_NE(indefini.find(ligne), std::string::npos) << ligne;
    const std::int32_t relue = creeFigureVRPourFenetreExterne(fenetre.handle(),
                                                             ecritFichier("indefini.v2w", indefini).c_str(), 0xFFFFFF);
    ASSERT_GT(relue, 0);
    EXPECT_EQ(texte(relue), indefini);
    ASSERT_EQ(VRAffecteScalaire(n16(n), "x", 1), 0);
    ASSERT_EQ(VRAffecteScalaire(n16(relue), "x", 1), 0);
    EXPECT_EQ(texte(relue), texte(n));
    for (const auto& [nom, v] : {std::pair{"m", 0.5}, std::pair{"e", -1.0}}) {
        EXPECT_EQ(valeur(n, nom), v) << nom;
        EXPECT_EQ(valeur(relue, nom), v) << nom;
    }
    EXPECT_EQ(texte(n), original);
    VRdetruitFigureMeme(relue);
    VRdetruitFigureMeme(n);
}

}  // namespace
}  // namespace vr::test
