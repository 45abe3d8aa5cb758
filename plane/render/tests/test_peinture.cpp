// Painting: dashes, colours on black, pens and brushes put back however a paint ends, and the
// example picture of every drawing type.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "plane/mathtext/polices.h"
#include "plane/model/styles.h"
#include "plane/render/dessinobjet.h"
#include "plane/render/peinture.h"
#include "plane/render/tests/rendu.h"
#include "plane/text/lecture.h"

namespace vr::test {
namespace {

using Peinture = Rendu;

// Counts the recorded Line calls alone, adding each comparison as 0 or 1. Calls of another kind in
// the recording leave the total unchanged, so the number stands for strokes, not for DC activity.
std::size_t lignesTracees(const plat::RecorderDc& dc) {
    std::size_t n = 0;
    for (const auto& e : dc.calls()) n += e.call.kind == plat::DrawKind::Line;
    return n;
}

TEST(Tirets, ShortSegmentsArePlainAndLongOnesDashedToTheirEnd) {
    struct Cas {
        std::int32_t longueur;
        std::size_t traits;
    };
    // The strokes are horizontal and start at x = 10, so a length of 12 runs from 10 to 22 and
    // must give two Line calls. Lengths 2 and 4 stay at one call, on both sides of the 3-pixel
    // dash.
    for (const Cas c : {Cas{2, 1}, Cas{4, 1}, Cas{12, 2}, Cas{100, 12}}) {
        SCOPED_TRACE(c.longueur);
        plat::RecorderDc dc;
        traceTirets(dc, 10, 20, 10 + c.longueur, 20);
        // This has to be an ASSERT: with at least one call proven, front() and back() below are
        // valid on the recording.
        ASSERT_EQ(lignesTracees(dc), c.traits);
        const auto& premier = dc.calls().front().call.points;
        EXPECT_EQ(premier[0].x, 10);
        // A dash is 3 pixels (the last one not drawn); the segment itself when it is shorter.
        EXPECT_EQ(premier[1].x - premier[0].x, std::min(c.longueur, 3));
        EXPECT_LE(dc.calls().back().call.points[1].x, 10 + c.longueur);
    }
    // The last dash ends exactly on the end point.
    plat::RecorderDc dc;
    // The vertical run checks the y axis too: from y = 0 over 10 pixels, the second point of the
    // last call must have y = 10.
    traceTirets(dc, 0, 0, 0, 10);
    EXPECT_EQ(dc.calls().back().call.points[1].y, 10);
}

// The red component of A is the free real k, so changing k and recomputing A is enough to move the
// colour. The table pins the rounding and the tolerance: 127.6 gives 128, 255.1 is clamped to 255
// and -0.1 to 0, while 255.2 and -0.2 are refused and A then has no record at all.
TEST_F(Peinture, ColourObjectsGiveTheirComponentOrNoRecord) {
    // The literal is split after \xE9 because a hex escape takes in every hex digit that follows;
    // unsplit, the "e" of "el" would become part of the escape. The accented letters are single
    // bytes.
    const std::string texte = lignes({"Figure Varenda", "k r\xE9" "el libre", "Objet libre k, param\xE8tre: 0",
                                      "A point libre", "Objet libre A, param\xE8tres: 1, 1",
                                      "Objet dessinable A, particularit\xE9s: couleur RVB(k,0,0)", "Fin de la figure"});
    ASSERT_EQ(ouvre(ecritFichier("couleurs.v2w", texte)), 1);
    TfigureVarenda& f = figure(1);
    const int k = numeroObjetDesigne(f, "k"), a = numeroObjetDesigne(f, "A");
    struct Cas {
        double valeur;
        bool invalide;
        bool dessine;
        // Compared only when a record is expected; the 0 of the refused cases is a filler.
        std::uint8_t rouge;
    };
    // The last case has k at 12, well inside the range, but marked invalid. The missing record can
    // therefore come only from the validity flag and not from the value.
    for (const Cas c : {Cas{255.1, false, true, 255}, Cas{-0.1, false, true, 0}, Cas{127.6, false, true, 128},
                        Cas{255.2, false, false, 0}, Cas{-0.2, false, false, 0}, Cas{12, true, false, 0}}) {
        SCOPED_TRACE(c.valeur);
        fixeReelObjet(f, k, 1, c.valeur);
        // Set on every pass and after the value, so that the flag of one case doesn't carry over
        // to the next.
        objetNumero(f, k).nonValide = c.invalide;
        calculeDessinObjet(f, a);
        const TdessinObjet* r = dessinObjet(f, a);
        // A null record is the expected answer in three of the six cases, hence the comparison
        // with the flag here and the guard before the style is read.
        ASSERT_EQ(r != nullptr, c.dessine);
        if (r) { EXPECT_EQ(r->style.rouge, c.rouge); }
        // The object's own style must agree with the record: the colour counts as undefined
        // exactly when nothing is to be drawn.
        EXPECT_EQ(couleurIndefinie(objetNumero(f, a).styleObjet), !c.dessine);
    }
}

// A keeps the default colour and B is white, so the two points show both halves of the swap. In
// the buffer black reads back as 1, not 0: on the black background A is full white and B is 1, and
// once the flag is cleared A is 1 on white.
TEST_F(Peinture, OnBlackThePaletteBlackAndWhiteSwapWithoutTouchingTheSharedByte) {
    const std::string texte = lignes({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: -2, 0",
                                      "B point libre", "Objet libre B, param\xE8tres: 2, 0",
                                      "Objet dessinable B, particularit\xE9s: blanc", "Fin de la figure"});
    ASSERT_EQ(ouvre(ecritFichier("noir.v2w", texte)), 1);
    TfigureVarenda& f = figure(1);
    TtableDesVariablesPartagees& t = *tablePartagee();
    t.figuresSurFondNoir = true;
    redessineFigure(f);
    // After the paint the shared byte is still set while the paint's own state is off again. The
    // two are separate, and the second lasts no longer than the paint.
    EXPECT_TRUE(t.figuresSurFondNoir);
    EXPECT_FALSE(fondNoirPourPeinture());
    const plat::ImageDc& tampon = *f.blocDessin->tampon;
    // get_if yields null when the record holds another kind of drawing, so the assertion below
    // also proves that both records are points. Their screen positions tell which pixels to read.
    const auto* a = std::get_if<TdessinPointEcran>(&dessinObjet(f, numeroObjetDesigne(f, "A"))->donnees);
    const auto* b = std::get_if<TdessinPointEcran>(&dessinObjet(f, numeroObjetDesigne(f, "B"))->donnees);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(tampon.getPixel(10, 10), 1u);
    EXPECT_EQ(tampon.getPixel(a->point.x, a->point.y), plat::rgb(255, 255, 255));
    EXPECT_EQ(tampon.getPixel(b->point.x, b->point.y), 1u);
    // A hosted figure never uses the black background.
    t.figuresSurFondNoir = false;
    redessineFigure(f);
    EXPECT_EQ(tampon.getPixel(10, 10), plat::rgb(255, 255, 255));
    EXPECT_EQ(tampon.getPixel(a->point.x, a->point.y), 1u);
}

TEST_F(Peinture, APaintCutShortPutsBackPenBrushFontsAndTheDc) {
    ASSERT_EQ(ouvre(ecritFichier("segment.v2w", texteSegment())), 1);
    TfigureVarenda& f = figure(1);
    redessineFigure(f);
    // Counted after one complete redraw, so that objects which the figure keeps between paints are
    // part of the baseline and only a leak from the interrupted paint can change the number.
    const std::size_t objets = plat::gdiObjectCount();
    // A record drawn in a box frame that does not exist: a range error in the middle of the paint.
    dessinObjet(f, numeroObjetDesigne(f, "[AB]"))->cadre = 3;
    // The error is turned into a false return and doesn't reach the caller as an exception. The
    // checks that follow look at the figure's fields, the font state, the buffer's selected
    // objects and the object count in turn, since each could be left behind on its own.
    EXPECT_FALSE(VRmetAjourFenetre(1));
    EXPECT_EQ(f.dcTampon, nullptr);
    EXPECT_EQ(f.styloSelectionne, 0);
    EXPECT_EQ(f.brosseSelectionnee, 0);
    EXPECT_TRUE(saveDCautorise());
    EXPECT_EQ(taillePoliceCourante(), 0);
    const plat::ImageDc& tampon = *f.blocDessin->tampon;
    EXPECT_EQ(tampon.currentObject(plat::ObjectType::Pen), plat::getStockObject(plat::BLACK_PEN));
    EXPECT_EQ(tampon.currentObject(plat::ObjectType::Font), plat::getStockObject(plat::SYSTEM_FONT));
    EXPECT_EQ(plat::gdiObjectCount(), objets);
    EXPECT_FALSE(etatPeinture().tirets);
}

// Taking the figure's pen and brush away leaves the stock ones selected whatever was in the DC,
// and deletes what was selected for the figure alone (not what is selected already).
TEST_F(Peinture, PenAndBrushTakenAwayLeaveTheStockOnesAndDeleteOnlyTheFiguresOwn) {
    ASSERT_EQ(ouvre(ecritFichier("segment.v2w", texteSegment())), 1);
    TfigureVarenda& f = figure(1);
    const plat::HGdiObj noire = plat::getStockObject(plat::BLACK_PEN), nulle = plat::getStockObject(plat::NULL_BRUSH);
    struct Cas {
        bool faite;         // a pen and a brush made, else the stock ones selected already
        bool selectionnee;  // marked as the figure's
    };
    // All four combinations are run. Only the last, made and marked, may end in deletion; a stock
    // pen marked as the figure's must survive, and so must a made pen that isn't marked.
    for (const Cas c : {Cas{false, false}, Cas{false, true}, Cas{true, false}, Cas{true, true}}) {
        SCOPED_TRACE(testing::Message() << c.faite << c.selectionnee);
        plat::RecorderDc dc;
        f.dcTampon = &dc;
        // The colour is not zero on purpose: the later check that the selected pen's colour is 0
        // then proves that this pen was really replaced.
        const plat::HGdiObj plume = c.faite ? plat::createPen(plat::PS_SOLID, 2, 0xFF) : noire;
        const plat::HGdiObj brosse = c.faite ? plat::createSolidBrush(0xFF00) : nulle;
        dc.selectObject(plume);
        dc.selectObject(brosse);
        f.styloSelectionne = f.brosseSelectionnee = c.selectionnee;
        // The second round starts with the marks already at 0 and the stock objects selected, and
        // must change nothing. Both functions can thus be called again without harm.
        for (int fois = 0; fois < 2; ++fois) {
            retirePlume(f);
            retireBrosse(f);
            EXPECT_EQ(dc.currentObject(plat::ObjectType::Pen), noire);
            EXPECT_EQ(dc.currentObject(plat::ObjectType::Brush), nulle);
            EXPECT_EQ(dc.state().pen.color, 0u);
            EXPECT_EQ(dc.state().brush.style, std::uint32_t(plat::BS_HOLLOW));
            EXPECT_EQ(f.styloSelectionne, 0);
            EXPECT_EQ(f.brosseSelectionnee, 0);
        }
        const bool supprimees = c.faite && c.selectionnee;
        // A handle whose type is None no longer exists, which makes this the test for deletion.
        EXPECT_EQ(plat::objectType(plume) == plat::ObjectType::None, supprimees);
        EXPECT_EQ(plat::objectType(brosse) == plat::ObjectType::None, supprimees);
        // Nobody else owns a pen and brush that were made but not marked, so the test deletes them
        // itself. They are no longer selected in the DC at this point.
        if (c.faite && !c.selectionnee) {
            plat::deleteObject(plume);
            plat::deleteObject(brosse);
        }
        // The DC is local to the loop body, so the figure must let go of it before it is
        // destroyed.
        f.dcTampon = nullptr;
    }
}

// Names written from their kept shapes leave the system font selected, the size put back and
// no font behind, repaint after repaint, even when a made font was selected before the paint.
TEST_F(Peinture, KeptNamesLeaveTheSystemFontAndNoFontBehind) {
    ASSERT_EQ(ouvre(ecritFichier("segment.v2w", texteSegment())), 1);
    TfigureVarenda& f = figure(1);
    redessineFigure(f);
    const std::size_t objets = plat::gdiObjectCount();
    const plat::HGdiObj systeme = plat::getStockObject(plat::SYSTEM_FONT);
    plat::ImageDc& tampon = *f.blocDessin->tampon;
    // Passes 0 and 1 are plain repaints; pass 2 starts with a foreign font in the buffer. That
    // font is created after the count was taken, so if the paint failed to delete it the total
    // would be one above the baseline.
    for (int fois = 0; fois < 3; ++fois) {
        if (fois == 2) {
            plat::LogFont p;
            p.height = 30;
            p.faceName = "Arial";
            tampon.selectObject(plat::createFontIndirect(p));  // deleted by the first name written
        }
        redessineFigure(f);
        EXPECT_EQ(tampon.currentObject(plat::ObjectType::Font), systeme) << fois;
        EXPECT_EQ(taillePoliceCourante(), 0) << fois;
        EXPECT_EQ(plat::gdiObjectCount(), objets) << fois;
    }
}

TEST_F(Peinture, DashedCirclesUseTheDottedPenAndThickLinesDoubleIt) {
    const std::string texte = lignes({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 0, 0",
                                      "B point libre", "Objet libre B, param\xE8tres: 2, 0",
                                      "c cercle de centre A passant par B",
                                      "Objet dessinable c, particularit\xE9s: tiret\xE9", "Fin de la figure"});
    ASSERT_EQ(ouvre(ecritFichier("cercle.v2w", texte)), 1);
    TfigureVarenda& f = figure(1);
    plat::RecorderDc dc;
    // One object is drawn directly instead of through a full redraw, so the test supplies the
    // target DC and the zone in etatPeinture() by itself.
    f.dcTampon = &dc;
    etatPeinture().decoupe = f.blocDessin->zoneGeometrie;
    for (const std::uint8_t epais : {0, 1}) {
        f.traitsEpais = epais;
        // Drops the calls of the previous pass; otherwise front() below would still show the thin
        // pen.
        dc.clear();
        dessineObjet(f, numeroObjetDesigne(f, "c"));
        ASSERT_FALSE(dc.calls().empty());
        // Each recorded call carries the DC state that went with it, so the pen is read as it was
        // for the first stroke: width 1 without thick lines, 2 with them, dotted both times.
        const plat::LogPen& plume = dc.calls().front().state.pen;
        EXPECT_EQ(plume.style, plat::PS_DOT);
        EXPECT_EQ(plume.width, epais ? 2 : 1);
    }
    f.dcTampon = nullptr;
}

// The figure of the example picture: the acceptance's segment with the circle of centre A
// through B, the line (AB) and its intersections with it, and one object of every other
// drawing type and style.
std::string texteExemple() {
    return lignes({
        "Figure Varenda",
        "A point libre", "Objet libre A, param\xE8tres: 0, 0",
        "B point libre", "Objet libre B, param\xE8tres: 4, 2",
        "Segment [AB]",
        "I milieu du segment [AB]",
        "c cercle de centre A passant par B",
        "d droite (AB)",
        "M point d'intersection 1 de la droite d et du cercle c",
        "N point d'intersection 2 de la droite d et du cercle c",
        "Objet dessinable M, particularit\xE9s: rouge, marque \xE9paisse",
        "Objet dessinable N, particularit\xE9s: rouge, marque fine, nom au-dessous",
        "C point libre", "Objet libre C, param\xE8tres: -6, 3",
        "D point libre", "Objet libre D, param\xE8tres: -3, 1",
        "h demi-droite d'origine C passant par D",
        "Objet dessinable h, particularit\xE9s: vert, trait \xE9pais",
        "E point libre", "Objet libre E, param\xE8tres: -7, -2",
        "F point libre", "Objet libre F, param\xE8tres: -4, -2",
        "G point libre", "Objet libre G, param\xE8tres: -7, 1",
        "p polygone EFG",
        "Objet dessinable p, particularit\xE9s: bleu, hachures crois\xE9" "es",
        "a arc d'origine F et d'extr\xE9mit\xE9 G sur un cercle de centre E",
        "Objet dessinable a, particularit\xE9s: rouge, tiret\xE9",
        "R point libre", "Objet libre R, param\xE8tres: 5, -1",
        "S point libre", "Objet libre S, param\xE8tres: 8, -4",
        "r rectangle de diagonale [RS]",
        "Objet dessinable r, particularit\xE9s: jaune, rempli avec la couleur du bord",
        "K cadre de diagonale [DR]",
        "Objet dessinable K, particularit\xE9s: vert fonc\xE9, tiret\xE9",
        "g courbe d\xE9" "finie par Y=sin(X)+3, X d\xE9" "crivant [2;9] (60 points, rep\xE8re Roxy)",
        "Objet dessinable g, particularit\xE9s: bleu",
        "P point libre", "Objet libre P, param\xE8tres: 7, 4",
        "Q point libre", "Objet libre Q, param\xE8tres: 8, 3",
        "e droite (PQ)",
        "Objet dessinable e, particularit\xE9s: non dessin\xE9",
        "T point libre", "Objet libre T, param\xE8tres: 9, 4",
        "H demi-plan ferm\xE9 limit\xE9 par la droite e et contenant T",
        "Objet dessinable H, particularit\xE9s: rouge, hachures diagonales",
        "Fin de la figure",
    });
}

TEST_F(Peinture, ExamplePictureOfEveryDrawingType) {
    fenetre.setClientSize(640, 400);
    ASSERT_EQ(ouvre(ecritFichier("exemple.v2w", texteExemple())), 1);
    TfigureVarenda& f = figure(1);
    // Any message box requested while the figure was opened counts as a failure, and its text is
    // reported to show what went wrong.
    for (const auto& b : boites.demandes) ADD_FAILURE() << b.caption << ": " << b.text;
    // Every drawing type of this issue has its record.
    std::set<std::uint8_t> types;
    // Objects without a record are skipped. The comparison is for equality, so a missing type
    // fails and so does an unexpected one. Lines, half-lines and half-planes add no type of their
    // own to these seven.
    for (int n = objetRoxy; n <= f.nbObjets; ++n)
        if (const TdessinObjet* r = dessinObjet(f, n)) types.insert(r->typeDessin);
    EXPECT_EQ(types, (std::set<std::uint8_t>{dessinPoint, dessinSegment, dessinCercle, dessinCourbe, dessinRectangle,
                                             dessinPolygone, dessinArc}));
    plat::ImageDc ecran(f.largeurFenetre, f.hauteurFenetre);
    ASSERT_TRUE(repeintFigureVRparNumero(1, &ecran));
    // The picture goes beside the test program, found from its first argument. If that holds no
    // directory, the parent path is empty and the file lands in the current directory.
    const std::filesystem::path image =
        std::filesystem::path(::testing::internal::GetArgvs().front()).parent_path() / "exemple-figure.png";
    EXPECT_TRUE(ecran.savePng(image.string()));
}

}  // namespace
}  // namespace vr::test

namespace vr::test {
namespace {

// The figure the repaint benchmark draws: read whole, every drawing type of a record, hatches.
TEST_F(Peinture, BenchmarkFigureHoldsEveryDrawingType) {
    fenetre.setClientSize(1000, 700);
    const std::string chemin = vktest::figureDonnees("tous-dessins.v2w");
    ASSERT_EQ(ouvre(chemin), 1);
    TfigureVarenda& f = figure(1);
    for (const auto& b : boites.demandes) ADD_FAILURE() << b.caption << ": " << b.text;
    // A lower bound and not an exact count, so objects can be added to the data file without
    // changing the test.
    EXPECT_GE(f.nbObjets, 250);
    std::set<std::uint8_t> types;
    bool hachure = false;
    for (int n = objetRoxy; n <= f.nbObjets; ++n)
        if (const TdessinObjet* r = dessinObjet(f, n)) {
            types.insert(r->typeDessin);
            // One polygon that is both filled and has a non-zero pattern is enough; the flag stays
            // true once it is set.
            hachure = hachure || (r->typeDessin == dessinPolygone && estRempli(r->style) && motifHachures(r->style) != 0);
        }
    EXPECT_EQ(types, (std::set<std::uint8_t>{dessinPoint, dessinSegment, dessinCercle, dessinCourbe, dessinRectangle,
                                             dessinPolygone, dessinArc}));
    EXPECT_TRUE(hachure);
}

}  // namespace
}  // namespace vr::test

namespace vr::test {
namespace {

TEST_F(Peinture, ImageFrameIsPaintedThroughItsHookWhenSet) {
    ASSERT_EQ(ouvre(ecritFichier("segment.v2w", texteSegment())), 1);
    TfigureVarenda& f = figure(1);
    // Static so that the lambda can count without capturing anything. It is set back to 0
    // separately because a static keeps its value if the test is run again in the same process.
    static int cadres = 0;
    cadres = 0;
    peintCadreImage = [](TfigureVarenda&, plat::Dc& dc) {
        ++cadres;
        EXPECT_EQ(dc.currentObject(plat::ObjectType::Brush), plat::getStockObject(plat::NULL_BRUSH));
    };
    redessineFigure(f);
    // The hook alone is not enough: with doubleCadreActif still unset, the redraw must not call
    // it. Once that is 1, a single redraw calls it exactly once, with the null brush selected.
    EXPECT_EQ(cadres, 0);
    f.doubleCadreActif = 1;
    redessineFigure(f);
    EXPECT_EQ(cadres, 1);
    // The hook is global and would outlive this test, so it is removed. The last redraw runs with
    // doubleCadreActif still at 1, which shows that an empty hook is accepted.
    peintCadreImage = nullptr;
    redessineFigure(f);
}

}  // namespace
}  // namespace vr::test
