// The figure record as a whole: the new figure, its reset, the table of open figures, the plain
// copy, freeing, the view and the windows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/erreurs.h"
#include "base/tablepartagee.h"
#include "outils.h"
#include "plane/foundation/crochets.h"
#include "plane/foundation/partagefigures.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/fonctions.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/model/styles.h"
#include "platform/menu.h"
#include "platform/timer.h"
#include "platform/window.h"

using namespace vr;
using vr::test::ajouteObjet;

namespace {

// Gives each test an empty shared table, an empty table of open figures and a manual clock. Both
// tables and the hooks are globals, so TearDown has to undo whatever a test opened or installed,
// or the next test would start with it.
class Figures : public ::testing::Test {
protected:
    void SetUp() override {
        initialiseTablePartagee();
        initialiseFiguresOuvertes();
        plat::useManualClock(true);
    }
    void TearDown() override {
        // Figures go first, while the hooks and the shared table still exist: freeing a figure
        // calls the rendering hooks and withdraws its subscription. The loop passes over free
        // slots too, so libereFigure must accept a null entry.
        for (auto& f : tableFiguresOuvertes) libereFigure(f);
        crochetsFigures = {};
        crochetsRendu = {};
        libereTablePartagee();
        plat::pumpUntilIdle();
        plat::useManualClock(false);
    }

    // A new figure in slot n, as the creation of a figure leaves it.
    TfigureVarenda& ouvre(int n) { return vr::test::ouvreFigure(n); }

    // Dereferences the table without a check, so it can be used only between SetUp and TearDown.
    TtableDesVariablesPartagees& partage() { return *tablePartagee(); }
    // Counts the occupied entries of the subscription array. The tests read it before and after a
    // reset or a freeing to see whether a figure's entry was withdrawn.
    int inscriptions() {
        int n = 0;
        for (auto* l : partage().listesInscrites) n += l != nullptr;
        return n;
    }
};

// What reset decides, gathered for comparing two states.
void attendMemeEtat(const TfigureVarenda& a, const TfigureVarenda& b) {
    // The checks are non-fatal, so one run shows every compared field that differs. Number, title
    // and background are compared although reset keeps them: the caller must first give both
    // figures the same ones.
    EXPECT_EQ(a.nbObjets, b.nbObjets);
    EXPECT_EQ(a.nbReels, b.nbReels);
    EXPECT_EQ(a.texteNoms, b.texteNoms);
    EXPECT_EQ(a.texteExpressions, b.texteExpressions);
    // Starts at entry 0 although the objects are numbered from 1, so whatever that entry holds
    // must match as well.
    for (int k = 0; k <= nombreObjetsPredefinis; ++k) EXPECT_EQ(a.objets[k], b.objets[k]) << k;
    // The array counts from 0 while the reals are numbered from 1, hence i + 1 in the message. A
    // new figure has 17 reals.
    for (int i = 0; i < 17; ++i) EXPECT_EQ(a.reels[i], b.reels[i]) << i + 1;
    EXPECT_EQ(a.zoom, b.zoom);
    EXPECT_EQ(a.pixelsParUnite, b.pixelsParUnite);
    EXPECT_EQ(a.origineEcranX, b.origineEcranX);
    EXPECT_EQ(a.origineEcranY, b.origineEcranY);
    EXPECT_EQ(a.commandesDisponibles, b.commandesDisponibles);
    EXPECT_EQ(a.selection, b.selection);
    EXPECT_EQ(a.selectionTrace, b.selectionTrace);
    EXPECT_EQ(a.doubleCadreImage, b.doubleCadreImage);
    EXPECT_EQ(a.periodeTemps, b.periodeTemps);
    EXPECT_EQ(a.typeCopie, b.typeCopie);
    EXPECT_EQ(a.exportationPermise, b.exportationPermise);
    EXPECT_EQ(a.uniteParDefaut, b.uniteParDefaut);
    EXPECT_EQ(a.repereParDefaut, b.repereParDefaut);
    // Compared as pointers: two separate figures agree here when neither has a list, not when
    // their lists have equal contents.
    EXPECT_EQ(a.listePrototypes, b.listePrototypes);
    EXPECT_EQ(a.commentaire, b.commentaire);
    EXPECT_EQ(a.listeVariablesPartagees, b.listeVariablesPartagees);
    EXPECT_EQ(a.numeroFigure, b.numeroFigure);
    EXPECT_EQ(a.titre, b.titre);
    EXPECT_EQ(a.couleurFond, b.couleurFond);
}

// A store keeps its slots whether or not they are used, so the functions are counted by the slots
// that are not null.
int nombreFonctions(const TstockFonctions* s) {
    int n = 0;
    for (auto* f : s->fonctions) n += f != nullptr;
    return n;
}

}  // namespace

TEST_F(Figures, NewFigureInA491By263Window) {
    TfigureVarenda& f = ouvre(1);
    EXPECT_EQ(f.nbObjets, 8);
    EXPECT_EQ(f.nbReels, 17);
    EXPECT_EQ(f.nbPointsCourbe + f.nbOctetsAntecedents + f.nbExpressions + f.nbConstantes + f.nbOctetsOperandes, 0);
    // The eight names checked below come to 19 letters but this text has 16: "o" and "ox" can be
    // read inside "Uoxy" and need no letters of their own.
    EXPECT_EQ(f.texteNoms, "UoxyoyijRoxytime");
    EXPECT_DOUBLE_EQ(f.echelleBase, 1.315);
    EXPECT_DOUBLE_EQ(f.pixelsParUnite, 26.3);
    EXPECT_DOUBLE_EQ(f.origineEcranX, 245.5);
    EXPECT_DOUBLE_EQ(f.origineEcranY, 131.5);
    EXPECT_NEAR(reelObjet7(f, objetRoxy), -9.3346, 1e-4);
    EXPECT_NEAR(reelObjet8(f, objetRoxy), 9.3346, 1e-4);
    EXPECT_DOUBLE_EQ(reelObjet9(f, objetRoxy), -5);
    EXPECT_DOUBLE_EQ(reelObjet(f, objetRoxy, 10), 5);
    // Roxy: origin, i, j, the bounds, then 1 and 1.
    const double roxy[] = {0, 0, 1, 0, 0, 1};
    // The reals of an object are numbered from 1 and the array from 0. Reals 7 to 10 are the
    // bounds, already checked above because they depend on the window.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(reelObjet(f, objetRoxy, k), roxy[k - 1]) << k;
    EXPECT_EQ(reelObjet(f, objetRoxy, 11), 1);
    EXPECT_EQ(reelObjet(f, objetRoxy, 12), 1);
    // oy: point (0, 0), direction (0, 1); time 0; Uoxy 1.
    EXPECT_EQ(reelObjet3(f, objetAxeY) + reelObjet4(f, objetAxeY), 1);
    // Together with the sum above, which is also 1, this fixes the third real at 0.
    EXPECT_EQ(reelObjet4(f, objetAxeY), 1);
    EXPECT_EQ(reelObjet1(f, objetTemps), 0);
    EXPECT_EQ(reelObjet1(f, objetUoxy), 1);

    const char* noms[] = {"o", "ox", "oy", "Roxy", "i", "j", "Uoxy", "time"};
    const TcategorieObjet categories[] = {categoriePoint, categorieDroite, categorieDroite, categorieRepere,
                                          categorieVecteur, categorieVecteur, categorieUniteLongueur,
                                          categorieReel};
    // Object numbers start at 1, so the arrays are read at k - 1. The trace adds the object's
    // number to a failure reported inside the loop.
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(k);
        const TdescripteurObjet& d = f.objets[k];
        EXPECT_EQ(nomObjet(f, k), noms[k - 1]);
        EXPECT_EQ(d.categorie, categories[k - 1]);
        // The category is stored in the descriptor but also follows from the construction code,
        // and the two must agree.
        EXPECT_EQ(categorieConstruction(d.codeConstruction), d.categorie);
        EXPECT_EQ(d.nonValide, 0);
        // The frame is the exception among the predefined objects: no mark, not drawn, and red.
        // The others carry mark 2, which is what makes them protected, and a zero style word.
        if (k == objetRoxy) {
            EXPECT_EQ(d.marques, 0);
            EXPECT_FALSE(objetDessine(d.styleObjet));
            EXPECT_EQ(couleurRVB(d.styleObjet), base::couleurRGB(255, 0, 0));
        } else {
            EXPECT_EQ(d.marques, 2);
            EXPECT_TRUE(objetProtege(d));
            EXPECT_EQ(d.styleObjet.motStyle, 0);
        }
    }
    EXPECT_EQ(designationObjet(f, 5), "vec(i)");
    // 245.5 + 26.3 = 271.8, so the pixel is rounded to the nearest one and not cut down to 271.
    EXPECT_EQ(xEcranPoint(f, 1), 272);
    // A rounded pixel is at most half a pixel away from the point, so the way back may be off by
    // 0.5 / 26.3, about 0.019. Here (272 - 245.5) / 26.3 = 1.0076.
    EXPECT_LT(std::fabs(abscisseDuPixel(f, 272) - 1), 0.5 / f.pixelsParUnite);
    EXPECT_GT(yEcranPoint(f, 0), yEcranPoint(f, 1));  // window y grows downwards
    EXPECT_LT(std::fabs(ordonneeDuPixel(f, yEcranPoint(f, 2.2)) - 2.2), 0.5 / f.pixelsParUnite);

    // Settings of a new figure.
    EXPECT_EQ(f.figureProprietaire, &f);
    EXPECT_EQ(f.couleurFond, base::couleurRGB(255, 255, 255));
    EXPECT_EQ(f.versionFigure, 2);
    EXPECT_EQ(f.periodeTemps, 100);
    EXPECT_EQ(f.typeCopie, 2);
    EXPECT_EQ(f.uniteParDefaut, objetUoxy);
    EXPECT_EQ(f.repereParDefaut, objetRoxy);
    EXPECT_EQ(f.zoomInitial, 20);
    // The two ends of the range stand for the whole set of commands.
    EXPECT_TRUE(f.commandesDisponibles.contient(0) && f.commandesDisponibles.contient(255));
    EXPECT_EQ(f.objetsNonValidesPermis, 1);
    EXPECT_NE(f.pointsCourbe, nullptr);
    ASSERT_NE(f.stockFonctions, nullptr);
    // The store exists from the start but holds no function; records are added to it by
    // nouvelleFonctionObjet.
    EXPECT_EQ(nombreFonctions(f.stockFonctions.get()), 0);
}

// The window is now taller than wide, so the width sets the scale: 400 / 200 = 2, times zoom 10
// gives 20 pixels per unit. Offsets are multiplied by the base scale: the origin is 200 + 20 * 2 =
// 240 across and 300 - 10 * 2 = 280 down. The bounds follow, for instance (400 - 240) / 20 = 8 and
// 280 / 20 = 14.
TEST_F(Figures, TheViewFollowsZoomOffsetsAndSize) {
    TfigureVarenda& f = ouvre(1);
    f.largeurFenetre = 400;
    f.hauteurFenetre = 600;
    f.zoom = 10;
    f.decalageX = 20;
    f.decalageY = -10;
    calculeRepereEcran(f);
    EXPECT_DOUBLE_EQ(f.echelleBase, 2);
    EXPECT_DOUBLE_EQ(f.pixelsParUnite, 20);
    EXPECT_DOUBLE_EQ(f.origineEcranX, 240);
    EXPECT_DOUBLE_EQ(f.origineEcranY, 280);
    EXPECT_DOUBLE_EQ(reelObjet7(f, objetRoxy), -12);
    EXPECT_DOUBLE_EQ(reelObjet8(f, objetRoxy), 8);
    EXPECT_DOUBLE_EQ(reelObjet9(f, objetRoxy), -16);
    EXPECT_DOUBLE_EQ(reelObjet(f, objetRoxy, 10), 14);
    // The bounds must fall on the window's edges: 240 + 8 * 20 = 400 and 280 + 16 * 20 = 600.
    EXPECT_EQ(xEcranPoint(f, 8), 400);
    EXPECT_EQ(yEcranPoint(f, -16), 600);
    // A window of no size leaves the bounds as they were.
    f.largeurFenetre = 0;
    // A zero side would give a zero scale, and the bounds are found by dividing by it. The old
    // bounds must therefore stay, with no NaN among them.
    calculeRepereEcran(f);
    EXPECT_DOUBLE_EQ(reelObjet7(f, objetRoxy), -12);
    EXPECT_FALSE(std::isnan(reelObjet8(f, objetRoxy)));
}

// The figure is filled with one thing of each kind that reset has to drop, then compared with a
// figure that was never used. Number, title, background, file name and owner must survive.
TEST_F(Figures, ResetEmptiesTheFigureAndKeepsWhatItIs) {
    TfigureVarenda& f = ouvre(2);
    f.titre.affecte("Mon titre");
    f.couleurFond = base::couleurRGB(1, 2, 3);
    f.nomFichier.affecte("/tmp/fig.v2w");
    vr::test::Figure neuve;

    // User objects, a free real shared with other figures, a function, a prototype, texts.
    const auto a = ajouteObjet(f, codeVariableReelleLibre, "a", {2, 0});
    ajouteObjet(f, 132, "P", {1, 1, 0});
    const auto g = ajouteObjet(f, 54, "g", {0});
    f.objets[g].caseFonction = nouvelleFonctionObjet(f, 54);
    // The store was empty, so the first function takes slot 1: slots are numbered from 1.
    ASSERT_EQ(f.objets[g].caseFonction, 1);
    nouvelleListePrototypes(f);
    f.listePrototypes->prototypes[0] = new Tprototype{};
    // The sub-figure is handed to the prototype, and the prototype to the list; the test deletes
    // neither itself.
    auto* sous = new TfigureVarenda{};
    initialiseFigure(*sous);
    f.listePrototypes->prototypes[0]->sousFigure = sous;
    f.commentaire.affecte("un commentaire");
    f.texteDemarrage.affecte("Dessin");
    // This block comes from malloc, so it has to be given back with free and not with delete.
    f.blocOptionnel.reset(std::malloc(16));
    f.modeleDialogue = std::make_unique<TmodeleDialogue>();
    f.menuFigure = plat::createPopupMenu();
    // The handle is kept aside because reset zeroes the field: only with the old value can the
    // test see that the menu itself was destroyed.
    const plat::Hmenu menu = f.menuFigure;
    // Predefined objects are changed too, since reset must rebuild their styles and not merely cut
    // the object list back to eight.
    f.objets[objetRoxy].styleObjet.motStyle = 0;
    f.objets[objetAxeX].styleObjet.rouge = 200;
    f.zoom = 55;
    f.selection.ajoute(a);
    f.figureModifiee = 1;
    f.importationActive = 1;
    // Works by figure number, not by record. The free real "a" is what gives it something to
    // share, hence one subscription and one shared name.
    inscritVariablesPartagees(2);
    ASSERT_NE(f.listeVariablesPartagees, nullptr);
    ASSERT_EQ(inscriptions(), 1);
    ASSERT_EQ(partage().nombreDeNomsPartages, 1);

    reinitialiseFigure(f);
    EXPECT_EQ(f.nbObjets, 8);
    EXPECT_EQ(f.listePrototypes, nullptr);
    EXPECT_EQ(nombreFonctions(f.stockFonctions.get()), 0);
    EXPECT_EQ(f.listeVariablesPartagees, nullptr);
    EXPECT_EQ(inscriptions(), 0);
    EXPECT_EQ(f.commentaire, nullptr);
    EXPECT_EQ(f.texteDemarrage, nullptr);
    EXPECT_EQ(f.blocOptionnel, nullptr);
    EXPECT_EQ(f.modeleDialogue, nullptr);
    EXPECT_EQ(f.menuFigure, 0u);
    EXPECT_FALSE(plat::isMenu(menu));
    EXPECT_EQ(f.figureModifiee, 0);
    EXPECT_EQ(f.importationActive, 0);
    EXPECT_EQ(f.numeroFigure, 2);
    EXPECT_EQ(f.titre, "Mon titre");
    EXPECT_EQ(f.couleurFond, base::couleurRGB(1, 2, 3));
    EXPECT_EQ(f.nomFichier, "/tmp/fig.v2w");
    EXPECT_EQ(f.figureProprietaire, &f);
    // The same objects, reals, view and settings as a new figure, down to the predefined ones'
    // colours.
    neuve->numeroFigure = 2;
    // Number, title and background belong to the fields compared and are left alone by reset, so
    // the untouched figure is given the same values first.
    neuve->titre = f.titre;
    neuve->couleurFond = f.couleurFond;
    attendMemeEtat(f, *neuve);

    // A second reset changes nothing more.
    reinitialiseFigure(f);
    attendMemeEtat(f, *neuve);
    EXPECT_EQ(nombreFonctions(f.stockFonctions.get()), 0);
}

// Reset and freeing work on the record they are given, never on the figure whose number it
// carries.
TEST_F(Figures, ACopyNeverTouchesWhatTheSourceOwns) {
    // A copy carries the number of its source, so code that looked the figure up by number would
    // act on the source instead. The source is given a subscription, a function, prototypes, a
    // menu and a timer, each of which must outlive the copies.
    TfigureVarenda& f = ouvre(3);
    ajouteObjet(f, codeVariableReelleLibre, "a", {2, 0});
    inscritVariablesPartagees(3);
    ASSERT_EQ(inscriptions(), 1);
    const auto g = ajouteObjet(f, 128, "g", {});
    f.objets[g].caseFonction = nouvelleFonctionObjet(f, 128);
    Tfonction* fonction = fonctionObjet(f, g);
    ASSERT_NE(fonction, nullptr);
    fonction->nbPoints = 1;
    // A recognisable value, used below to tell whether a function record was copied, shared or
    // restored.
    fonction->abscisses[0] = 4;
    nouvelleListePrototypes(f);
    f.commentaire.affecte("texte");
    f.menuFigure = plat::createPopupMenu();
    plat::FunctionWindow fenetre(nullptr);
    f.fenetreDessin = fenetre.handle();
    f.tempsActif = 1;
    plat::setTimer(fenetre.handle(), minuterieTemps, 100);

    TfigureVarenda* copie = nullptr;
    copieFigure(f, copie);
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(copie->numeroFigure, 3);
    EXPECT_EQ(copie->nbObjets, f.nbObjets);
    EXPECT_EQ(copie->texteNoms, f.texteNoms);
    // What is tied to the source is left out of the copy and not shared with it: prototypes,
    // subscription, comment and menu are empty. Curve points and functions are duplicated instead.
    EXPECT_EQ(copie->listePrototypes, nullptr);
    EXPECT_EQ(copie->listeVariablesPartagees, nullptr);
    EXPECT_EQ(copie->commentaire, nullptr);
    // Its own curve points, as they stood.
    ASSERT_NE(copie->pointsCourbe, nullptr);
    EXPECT_NE(copie->pointsCourbe, f.pointsCourbe);
    // Compares the whole block, not only the points in use.
    EXPECT_EQ(std::memcmp(copie->pointsCourbe.get(), f.pointsCourbe.get(), sizeof *f.pointsCourbe), 0);
    EXPECT_EQ(copie->menuFigure, 0u);
    // Its own store, with its own records.
    ASSERT_NE(copie->stockFonctions, nullptr);
    EXPECT_NE(copie->stockFonctions, f.stockFonctions);
    Tfonction* copieFonction = fonctionObjet(*copie, g);
    ASSERT_NE(copieFonction, nullptr);
    EXPECT_NE(copieFonction, fonction);
    EXPECT_EQ(copieFonction->abscisses[0], 4);

    // Reset and free the copy: the source keeps its subscription, prototypes, menu, timer.
    reinitialiseFigure(*copie);
    EXPECT_EQ(inscriptions(), 1);
    EXPECT_NE(f.listeVariablesPartagees, nullptr);
    copieFigure(f, copie);  // the old copy is freed first
    // Takes the pointer by reference and clears it, so the freed copy cannot be reached through
    // it.
    libereFigure(copie);
    EXPECT_EQ(copie, nullptr);
    EXPECT_EQ(inscriptions(), 1);
    EXPECT_NE(f.listePrototypes, nullptr);
    EXPECT_TRUE(plat::isMenu(f.menuFigure));
    EXPECT_TRUE(plat::timerExists(fenetre.handle(), minuterieTemps));
    EXPECT_EQ(fonctionObjet(f, g)->abscisses[0], 4);

    // A copy put back after the figure changed: its values and store come back, what the
    // figure owns stays its own.
    copieFigure(f, copie);
    // Entry 20 lies beyond the 17 reals of the predefined objects.
    const double x = f.reels[20];
    f.reels[20] = x + 7;
    fonctionObjet(f, g)->abscisses[0] = 9;
    // Addresses and handles are noted before the restoration, to check that the same prototypes
    // and menu remain and not equal new ones.
    TlistePrototypes* const prototypes = f.listePrototypes.get();
    const plat::Hmenu menu = f.menuFigure;
    restaureCopieFigure(f, copie);
    EXPECT_EQ(copie, nullptr);
    EXPECT_EQ(f.reels[20], x);
    // The record is looked up again: the store came back with the copy, so the pointer taken at
    // the start of the test must not be relied on.
    EXPECT_EQ(fonctionObjet(f, g)->abscisses[0], 4);
    EXPECT_EQ(f.listePrototypes.get(), prototypes);
    EXPECT_EQ(f.menuFigure, menu);
    EXPECT_TRUE(plat::isMenu(f.menuFigure));
    EXPECT_EQ(inscriptions(), 1);
    EXPECT_TRUE(plat::timerExists(fenetre.handle(), minuterieTemps));

    // A sub-figure carrying the same number, reset: nothing of figure 3 is withdrawn.
    vr::test::Figure sousFigure;
    sousFigure->numeroFigure = 3;
    sousFigure->figureProprietaire = &f;
    reinitialiseFigure(*sousFigure);
    EXPECT_EQ(inscriptions(), 1);

    // Figure n is in entry n - 1, so this is figure 3 itself. Freeing the real figure, unlike its
    // copies, withdraws the subscription and stops the timer.
    libereFigure(tableFiguresOuvertes[2]);
    EXPECT_EQ(inscriptions(), 0);
    EXPECT_FALSE(plat::timerExists(fenetre.handle(), minuterieTemps));
}

// Valid numbers run from 1 to 64 and need an occupied slot: 0, 65 and -1 are out of range, while 3
// is in range but still free.
TEST_F(Figures, TheTableAndTheFoundationsViewOfIt) {
    EXPECT_FALSE(figureValide(0));
    EXPECT_FALSE(figureValide(65));
    EXPECT_FALSE(figureValide(-1));
    EXPECT_FALSE(figureValide(3));
    TfigureVarenda& f = ouvre(3);
    ouvre(64);
    EXPECT_TRUE(figureValide(3));
    EXPECT_TRUE(figureValide(64));
    EXPECT_EQ(figureNumero(3), &f);
    EXPECT_EQ(figureNumero(65), nullptr);

    // A free real "a" = 2 reaches the shared table through the foundation's hooks.
    const auto a = ajouteObjet(f, codeVariableReelleLibre, "a", {2, 0});
    inscritVariablesPartagees(3);
    ASSERT_NE(f.listeVariablesPartagees, nullptr);
    // The figure's list keeps the object number behind each shared name, while the name and the
    // value are in the shared table.
    EXPECT_EQ(f.listeVariablesPartagees->objetsVariables[0], a);
    ASSERT_EQ(partage().nombreDeNomsPartages, 1);
    EXPECT_EQ(partage().nomsPartages[0], "a");
    EXPECT_EQ(partage().valeursPartagees[0], 2);

    libereFigure(tableFiguresOuvertes[2]);
    EXPECT_EQ(tableFiguresOuvertes[2], nullptr);
    EXPECT_FALSE(figureValide(3));
    EXPECT_EQ(inscriptions(), 0);
    // Freeing one figure leaves the other slots as they were.
    EXPECT_TRUE(figureValide(64));
    // A free slot asked for through the hooks is a range error, never a null record.
    EXPECT_FALSE(crochetsFigures.figureOuverte(3));
    EXPECT_THROW(crochetsFigures.nombreObjets(3), base::ErreurIntervalle);
    EXPECT_THROW(crochetsFigures.nomObjet(0, 1), base::ErreurIntervalle);
    EXPECT_EQ(crochetsFigures.nomObjet(64, objetRoxy), "Roxy");
    EXPECT_EQ(crochetsFigures.numeroObjetDesigne(64, "time"), objetTemps);
}

// Counts the calls made to the rendering hooks. The counters are static so that the lambdas can
// reach them without a capture, and are zeroed by hand because statics outlive a run of the test.
TEST_F(Figures, FreeingStopsTimersAndCallsTheRendering) {
    static int blocs = 0, traces = 0, images = 0;
    blocs = traces = images = 0;
    crochetsRendu.libereBlocDessin = [](TblocDessin*& b) {
        ++blocs;
        b = nullptr;
    };
    crochetsRendu.libereTraces = [](TfigureVarenda&) { ++traces; };
    crochetsRendu.libereImageFond = [](plat::HBitmap& i) {
        ++images;
        i = 0;
    };
    // The hooks have to be in place before this line, since creating a figure resets it and that
    // already drops its traces once.
    TfigureVarenda& f = ouvre(5);
    EXPECT_EQ(traces, 1);  // the reset drops the traces of the figure it empties
    plat::FunctionWindow fenetre(nullptr);
    f.fenetreDessin = fenetre.handle();
    const auto r = ajouteObjet(f, codeRepetitionCommandes, "rep", {3, 0, 0});
    const auto arretee = ajouteObjet(f, codeRepetitionCommandes, "rep2", {3, 0, 0});
    // A repetition owns a timer when premierPoint holds the timer's number. "rep2" is not given
    // one, so the timer set under its number must be left running.
    f.objets[r].premierPoint = r;
    plat::setTimer(fenetre.handle(), r, 50);
    plat::setTimer(fenetre.handle(), minuterieTemps, 100);
    plat::setTimer(fenetre.handle(), arretee, 100);  // not the repetition's: its own is stopped
    f.tempsActif = 1;
    static char bloc;
    // The block is the address of a static char, not an allocated block: releasing it must go
    // through the counting hook above, which only clears the pointer.
    f.blocDessin.reset(reinterpret_cast<TblocDessin*>(&bloc));
    // An arbitrary handle with no bitmap behind it; the hook counts it and zeroes it.
    f.imageFond = 77;
    f.texteACorriger = TtexteDetenu(std::make_unique<char[]>(capaciteTexteACorriger));

    libereFigure(tableFiguresOuvertes[4]);
    EXPECT_EQ(blocs, 1);
    // One call from the reset at creation and one from the freeing.
    EXPECT_EQ(traces, 2);
    EXPECT_EQ(images, 1);
    EXPECT_FALSE(plat::timerExists(fenetre.handle(), r));
    EXPECT_FALSE(plat::timerExists(fenetre.handle(), minuterieTemps));
    EXPECT_TRUE(plat::timerExists(fenetre.handle(), arretee));
    EXPECT_FALSE(figureValide(5));
}

// Compares a figure of the program itself with one embedded in a host. The first uses the main
// window for its size, parent and activation; the second uses the host's top-level window, and
// draws in its overlay.
TEST_F(Figures, WindowsOfProgramAndEmbeddedFigures) {
    // Declared before the host window, whose handler writes to it by reference, so that it is
    // destroyed after that window.
    std::vector<std::pair<std::uint32_t, plat::WParam>> recus;
    plat::FunctionWindow principale(nullptr), dessin(nullptr), recouvrement(nullptr), racine(nullptr);
    plat::FunctionWindow hote([&](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam) -> plat::LResult {
        recus.push_back({m, w});
        return 0;
    });
    principale.setClientSize(800, 600);
    racine.setClientSize(300, 200);
    partage().fenetrePrincipale = principale.handle();

    TfigureVarenda& programme = ouvre(1);
    programme.fenetreDessin = dessin.handle();
    TfigureVarenda& integree = ouvre(2);
    // Both figures have the same drawing window, so the different answers below can come only from
    // the host's windows.
    integree.fenetreDessin = dessin.handle();
    integree.fenetreHote = hote.handle();
    integree.fenetreRecouvrement = recouvrement.handle();
    integree.fenetreHotePrincipale = racine.handle();

    EXPECT_TRUE(figureAutonome(programme));
    EXPECT_FALSE(figureAutonome(integree));
    EXPECT_EQ(fenetreDessinFigure(programme), dessin.handle());
    EXPECT_EQ(fenetreDessinFigure(integree), recouvrement.handle());

    plat::Rect r{};
    ASSERT_TRUE(rectangleClientFigure(1, r));
    EXPECT_EQ(r.right, 800);
    ASSERT_TRUE(rectangleClientFigure(2, r));
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 200);
    // Figure 9 is not open: the answer is false, not a rectangle.
    EXPECT_FALSE(rectangleClientFigure(9, r));

    plat::FunctionWindow outil(nullptr);
    rattacheFenetreAFigure(1, outil.handle());
    EXPECT_EQ(plat::getParent(outil.handle()), principale.handle());
    rattacheFenetreAFigure(2, outil.handle());
    EXPECT_EQ(plat::getParent(outil.handle()), racine.handle());
    // With no top-level window the call must leave the parent set just before. The field is put
    // back afterwards because the activation checks need it.
    integree.fenetreHotePrincipale = 0;
    rattacheFenetreAFigure(2, outil.handle());  // no top-level window: nothing
    EXPECT_EQ(plat::getParent(outil.handle()), racine.handle());
    integree.fenetreHotePrincipale = racine.handle();

    // The main window is made active first, so that the calls for 0, no figure, and 1, no host,
    // can be seen to change nothing.
    plat::activateWindow(principale.handle());
    activeFenetreHote(0);
    activeFenetreHote(1);
    EXPECT_EQ(plat::getActiveWindow(), principale.handle());
    activeFenetreHote(2);
    EXPECT_EQ(plat::getActiveWindow(), racine.handle());

    // A figure of the program has no host to tell. For an embedded one, false sends the text key
    // alone and true sends it followed by the figure key, which makes the three messages expected.
    previentHoteModification(1, true);
    EXPECT_TRUE(recus.empty());
    previentHoteModification(2, false);
    previentHoteModification(2, true);
    const std::vector<std::pair<std::uint32_t, plat::WParam>> attendus = {
        {plat::WM_KEYUP, toucheTexteModifie}, {plat::WM_KEYUP, toucheTexteModifie},
        {plat::WM_KEYUP, toucheFigureModifiee}};
    EXPECT_EQ(recus, attendus);
}

// Fields are stored from index 1, so nombreChamps is also the index of the last one, and entry 0
// is not used for a field.
TEST_F(Figures, DialogModelTakesElevenFields) {
    TmodeleDialogue m{};
    for (int k = 1; k <= 11; ++k) {
        // The third field alone gets the expression kind, to show that estExpression is worked out
        // from the kind given.
        const std::uint16_t genre = k == 3 ? genreChampExpression : static_cast<std::uint16_t>(k);
        ASSERT_TRUE(ajouteChampDialogue(m, static_cast<std::uint16_t>(4000 + k), 80, genre));
        EXPECT_EQ(m.nombreChamps, k);
        EXPECT_EQ(m.champs[k].phraseInvite, 4000 + k);
        EXPECT_EQ(m.champs[k].longueurMax, 80);
        EXPECT_EQ(m.champs[k].codeEligibilite, genre);
        EXPECT_EQ(m.champs[k].estExpression, k == 3);
        EXPECT_EQ(m.champs[k].inviteAGauche, 1);
    }
    // The twelfth field must be refused without changing the count or writing over the last field,
    // hence the snapshot.
    const TmodeleDialogue avant = m;
    EXPECT_FALSE(ajouteChampDialogue(m, 4999, 10, 1));
    EXPECT_EQ(m.nombreChamps, 11);
    EXPECT_EQ(m.champs[11].phraseInvite, avant.champs[11].phraseInvite);
    effaceOptionDernierChamp(m);
    EXPECT_EQ(m.champs[11].inviteAGauche, 0);
    EXPECT_EQ(m.champs[10].inviteAGauche, 1);
    TmodeleDialogue vide{};
    // With a count of 0 the last field would be entry 0, which must not be written to.
    effaceOptionDernierChamp(vide);  // no field: nothing
    EXPECT_EQ(vide.champs[0].inviteAGauche, 0);
}
