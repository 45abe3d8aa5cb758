/*
 * Checks the style palette of the space figures at three levels: the fixed table of cells and
 * zones, the state object that turns a click into a choice, and the real window with its painting.
 * The table tests need no window and compare rectangles, codes and hit results. The state tests
 * feed cell numbers straight to clique() and read the answer it returns. The window tests share a
 * fixture that opens the palette on a hosted figure, clicks through cliqueEn() and replaces the
 * chooser by hooks writing into a static journal, so the order of openings, refreshes and closings
 * can be compared. The hook tables are shared by the whole program, which is why the fixture keeps
 * copies and puts them back after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QWidget>

#include "base/annexe.h"
#include "base/couleurs.h"
#include "base/gardes.h"
#include "base/messagesprives.h"
#include "fenetres/peinturestyle.h"
#include "space/foundation/phrases.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/crochetssouris.h"
#include "space/ui/eligibilite.h"
#include "space/ui/fenetremere.h"
#include "space/ui/fenetrestyle.h"
#include "space/ui/selectionobjet.h"
#include "space/ui/tests/annexeessai.h"
#include "space/ui/tests/creationessai.h"
#include "platform/widgetwindow.h"

namespace kr {
namespace {


// Halves are taken in integers, so {2, 2, 22, 20} gives (12, 11), a point well inside the cell.
// The click tests aim here to stay away from edges shared with a neighbour.
plat::Point fenetrestyleCentre(const plat::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST(FenetreStyleEspace, CellsGiveEveryStyleCodeOnceAndSitInsideThePalette) {
    std::set<int> codes;
    const auto zone = zoneBasStyle();
    for (int i = 0; i < nombreCasesStyle; ++i) {
        const auto& c = casesStyleEspace()[static_cast<std::size_t>(i)];
        // The insertion comes before the skip of the undrawn cells, so their codes must be unique
        // too, although nobody can click them.
        EXPECT_TRUE(codes.insert(c.code).second) << "cell " << i;
        if (c.image == ImageCaseStyle::aucune) continue;
        EXPECT_GE(c.rectangle.left, 0) << i;
        EXPECT_LE(c.rectangle.right, largeurPaletteStyle) << i;
        // The comparison is strict: at least one pixel row stays free between the lowest cell and
        // the preview.
        EXPECT_LT(c.rectangle.bottom, zone.apercu.top) << i;
        // The centre of every drawn cell hits that cell: no earlier cell hides it.
        EXPECT_EQ(caseStyleSous(zone, fenetrestyleCentre(c.rectangle)), i);
    }
    // The three ranges hold 16, 20 and 31 codes, 67 in all. With the uniqueness checked above,
    // each of them belongs to exactly one cell.
    for (int code = 0; code <= 15; ++code) EXPECT_TRUE(codes.count(code)) << code;
    for (int code = 101; code <= 120; ++code) EXPECT_TRUE(codes.count(code)) << code;
    for (int code = 16; code <= 46; ++code) EXPECT_TRUE(codes.count(code)) << code;
}

// Pins sample rows of the table, among them both ends of the colour grid, since a shifted row
// would move every cell computed or listed after it without breaking the uniqueness of the codes.
TEST(FenetreStyleEspace, TableRowsMatchTheirSections) {
    struct Cas {
        int cellule;
        plat::Rect rectangle;
        int code;
        ImageCaseStyle image;
    };
    // The colour rows follow a grid of six cells, each 20 wide and 18 high, starting at (2, 2).
    // Cell 15 is row 2, column 3: left 2 + 3 * 20 = 62, top 2 + 2 * 18 = 38. A cell's index is not
    // its code: cell 0 carries 15, cell 16 carries 101, cell 43 carries 23.
    const Cas cas[] = {
        {0, {2, 2, 22, 20}, 15, ImageCaseStyle::couleur},
        {15, {62, 38, 82, 56}, 9, ImageCaseStyle::couleur},
        {16, {82, 38, 102, 56}, 101, ImageCaseStyle::couleur},
        {35, {102, 92, 122, 110}, 120, ImageCaseStyle::couleur},
        {41, {63, 147, 93, 165}, 21, ImageCaseStyle::marquePoint},
        {42, {94, 128, 124, 165}, 22, ImageCaseStyle::placeNom},
        {43, {1, 182, 31, 200}, 23, ImageCaseStyle::trait},
        {54, {94, 237, 124, 255}, 34, ImageCaseStyle::maillage},
        {56, {59, 272, 117, 295}, 36, ImageCaseStyle::repere},
        {61, {81, 313, 120, 331}, 43, ImageCaseStyle::motif},
        {64, {81, 332, 120, 350}, 44, ImageCaseStyle::motif},
        {65, {4, 355, 62, 378}, 45, ImageCaseStyle::cacher},
        {66, {64, 355, 122, 378}, 46, ImageCaseStyle::montrer},
    };
    // Edges are compared one by one so that a failure names both the cell and the edge that moved.
    for (const auto& c : cas) {
        const auto& r = casesStyleEspace()[static_cast<std::size_t>(c.cellule)];
        EXPECT_EQ(r.rectangle.left, c.rectangle.left) << c.cellule;
        EXPECT_EQ(r.rectangle.top, c.rectangle.top) << c.cellule;
        EXPECT_EQ(r.rectangle.right, c.rectangle.right) << c.cellule;
        EXPECT_EQ(r.rectangle.bottom, c.rectangle.bottom) << c.cellule;
        EXPECT_EQ(r.code, c.code) << c.cellule;
        EXPECT_EQ(r.image, c.image) << c.cellule;
    }
}

// Fixes the positions measured from the bottom of the client area and the answers of the hit test
// there: a cell index, caseCouleurCourante for the colour zone, or -1 for nothing.
TEST(FenetreStyleEspace, BottomZoneTitlesAndHits) {
    const auto z = zoneBasStyle();
    EXPECT_EQ(z.haut, hauteurClientPaletteStyle - 30);
    EXPECT_EQ(z.apercu.left, 34);
    EXPECT_EQ(z.apercu.right - z.apercu.left, 60);
    EXPECT_EQ(z.apercu.bottom - z.apercu.top, 25);
    EXPECT_EQ(z.couleurCourante.left, 2);
    EXPECT_EQ(z.couleurCourante.right, largeurPaletteStyle - 5);
    EXPECT_EQ(z.boutonFermer.left, 84);
    EXPECT_EQ(caseStyleSous(z, fenetrestyleCentre(z.apercu)), -1);  // the preview is no click zone
    EXPECT_EQ(caseStyleSous(z, fenetrestyleCentre(z.couleurCourante)), caseCouleurCourante);
    EXPECT_EQ(caseStyleSous(z, {125, 300}), -1);
    EXPECT_EQ(caseStyleSous(z, {0, 0}), -1);  // the empty cells 57 and 58 are never hit
    // Both results fit a start of 65 less 4 pixels per character kept: "Point" gives 65 - 20 = 45,
    // and forty letters cut to 15 give 65 - 60 = 5.
    EXPECT_EQ(xTitreStyle("Point"), 45);
    EXPECT_EQ(xTitreStyle(std::string(40, 'x')), 5);  // cut to 15 characters
    EXPECT_EQ(titresStyleEspace()[2].phrase, 11299);
}

// Rectangles are taken as half open, so sharing an edge is no overlap: colour cell 15 ends at x =
// 82 where cell 16 begins, and 82 < 82 is false.
bool fenetrestyleRecouvre(const plat::Rect& a, const plat::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Gathers the bottom zones, the drawn cells and the ink of the titles in one list, then compares
// every pair. A cell moved or a title lengthened therefore fails here with the names of the two
// zones that collide.
TEST(FenetreStyleEspace, NoTwoZonesOverlapAndAllFitTheClientArea) {
    const auto z = zoneBasStyle();
    // These five bottom zones must stay first in the list: the last loop of the test reads them as
    // indices 0 to 4.
    std::vector<std::pair<std::string, plat::Rect>> zones{{"preview", z.apercu},
                                                          {"current colour", z.couleurCourante},
                                                          {"R", z.boutonRappel},
                                                          {"?", z.boutonAide},
                                                          {"X", z.boutonFermer}};
    for (int i = 0; i < nombreCasesStyle; ++i) {
        const auto& c = casesStyleEspace()[static_cast<std::size_t>(i)];
        if (c.image != ImageCaseStyle::aucune) zones.emplace_back("cell " + std::to_string(i), c.rectangle);
    }
    // A title's text: the box of its ink, drawn alone as the palette draws it.
    for (const TitreStyleEspace& t : titresStyleEspace()) {
        // An entry without a phrase has no text to measure. Its line is still checked in the last
        // loop, which does not skip it.
        if (t.phrase == 0) continue;
        // A new image for each title keeps the ink of the previous ones out of the box.
        plat::ImageDc dc(largeurPaletteStyle, hauteurClientPaletteStyle);
        base::ObjetSelectionne police(dc, plat::createFontIndirect(fen::policePalette()));
        base::ModeFond transparent(dc, plat::TRANSPARENT);
        const std::string texte = phraseDeNumero(t.phrase).substr(0, longueurTitreStyle);
        // The text is drawn at t.y - 2, the same height the painting test expects of the real
        // window, so the box measured here is where the title really falls.
        fen::textePalette(dc, xTitreStyle(texte), t.y - 2, texte, fen::noirPalette);
        // The box starts inside out so that the first dark pixel sets all four edges. A first
        // pixel at (10, 5) gives {10, 5, 11, 6}: right and bottom are one past the ink, as in the
        // other rectangles. Pixels whose red is 128 or more, such as pale smoothed edges, do not
        // count.
        plat::Rect encre{dc.width(), dc.height(), -1, -1};
        for (std::int32_t y = 0; y < dc.height(); ++y)
            for (std::int32_t x = 0; x < dc.width(); ++x)
                if (plat::redOf(dc.getPixel(x, y)) < 128)
                    encre = {std::min(encre.left, x), std::min(encre.top, y), std::max(encre.right, x + 1),
                             std::max(encre.bottom, y + 1)};
        // If no dark pixel was found the box is still inside out, and such a box would pass the
        // overlap checks without proving anything.
        ASSERT_LT(encre.left, encre.right) << t.phrase;
        zones.emplace_back("title " + texte, encre);
    }
    for (std::size_t a = 0; a < zones.size(); ++a) {
        const plat::Rect& r = zones[a].second;
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= largeurPaletteStyle && r.bottom <= hauteurClientPaletteStyle)
            << zones[a].first;
        // Starting at a + 1 tests each pair once and never a zone against itself.
        for (std::size_t b = a + 1; b < zones.size(); ++b)
            EXPECT_FALSE(fenetrestyleRecouvre(r, zones[b].second)) << zones[a].first << " / " << zones[b].first;
    }
    // No title's 2-pixel line crosses the bottom zone's parts.
    for (const TitreStyleEspace& t : titresStyleEspace())
        for (std::size_t a = 0; a < 5; ++a)
            EXPECT_FALSE(fenetrestyleRecouvre({0, t.y - 3, largeurPaletteStyle, t.y - 1}, zones[a].second))
                << "line " << t.y << " / " << zones[a].first;
}

// Drives the state alone. A click on a cell chooses a style; the current colour changes only when
// the colour zone is clicked while a colour cell is chosen.
TEST(FenetreStyleEspace, NewPaletteHasTheLineCellAndClicksChooseStylesAndColours) {
    EtatPaletteStyle p = etatPaletteStyle();
    p.couleurCourante = 4;
    EXPECT_EQ(p.caseChoisie, 43);
    EXPECT_EQ(p.codeCourant(), 23);

    // A click that hits nothing, -1, answers aucun and must leave the chosen cell alone.
    EXPECT_TRUE(p.clique(-1, false).aucun);
    EXPECT_EQ(p.caseChoisie, 43);

    // A point-mark style: the colour zone keeps the colour and the style.
    p.clique(37, false);
    // Cell 37 carries code 17, which is no colour. The zone then answers with the style still in
    // force and leaves colour 4 in place.
    auto e = p.clique(caseCouleurCourante, false);
    EXPECT_FALSE(e.couleurChangee);
    EXPECT_EQ(e.style, 17);
    EXPECT_EQ(p.couleurCourante, 4);

    // A colour cell, then the zone: that colour becomes current.
    p.clique(16, false);
    // Cell 16 carries code 101, which becomes the current colour. The chosen cell stays 16: the
    // zone is not itself a choice.
    e = p.clique(caseCouleurCourante, false);
    EXPECT_TRUE(e.couleurChangee);
    EXPECT_EQ(p.couleurCourante, 101);
    EXPECT_EQ(p.caseChoisie, 16);
}

// The second argument of clique() says whether a chooser is already serving this palette. It
// decides between refreshing and opening, and the answer never asks for both in these cases.
TEST(FenetreStyleEspace, ShowOpensTheChooserOrRefreshesTheOneServing) {
    EtatPaletteStyle p = etatPaletteStyle();
    auto e = p.clique(caseMontrer, false);
    EXPECT_EQ(e.style, styleMontrer);
    EXPECT_TRUE(e.ouvreRappels);
    EXPECT_FALSE(e.rafraichitRappels);

    // With a chooser serving, even the hide cell, code 45, only refreshes it.
    e = p.clique(65, true);
    EXPECT_FALSE(e.ouvreRappels);
    EXPECT_TRUE(e.rafraichitRappels);
    EXPECT_EQ(e.style, 45);

    // The same cell without a chooser asks for nothing: hiding does not open one, unlike the show
    // cell above.
    e = p.clique(65, false);
    EXPECT_FALSE(e.ouvreRappels);
    EXPECT_FALSE(e.rafraichitRappels);
}

// What the palette asked of the chooser.
struct FenetrestyleDemandeRappels {
    std::uint16_t commande = 0;
    std::int32_t largeur = 0;
    std::uint16_t code = 0;
};

// The palette opened on a hosted figure, the chooser played by hooks that note what they are asked.
class FenetreStyleFenetre : public essai::CreationFigureEssai {
protected:
    // The hooks are lambdas without captures, so what they note has to be static. SetUp clears the
    // journal and servie because they outlive each test; the test that reads demandeRappels resets
    // it itself.
    static inline std::vector<std::string> journalPalette;
    static inline plat::Hwnd servie = 0;
    static inline FenetrestyleDemandeRappels demandeRappels;

    void SetUp() override {
        CreationFigureEssai::SetUp();
        journalPalette.clear();
        servie = 0;
        annexeAvant_ = essai::videAnnexeEssaiKR();
        // Copies are taken before installeFenetreStyle() so that TearDown can put back these three
        // tables as they stood without the palette.
        pointageAvant_ = crochetsPointage();
        sourisAvant_ = crochetsSouris();
        paletteAvant_ = crochetsPaletteStyle();
        // Installed before the hooks below are replaced, so that the test's own chooser hooks are
        // the last ones written.
        installeFenetreStyle();
        evenementsAvant_ = crochetsEvenements();
        // Opening records the request and remembers the palette in servie. From then on
        // rappelsServent answers true for that window, just as if a real chooser stood beside it.
        crochetsEvenements().afficheRappelsUtiles = [](std::int32_t, plat::Hwnd fenetre, std::uint16_t commande,
                                                       std::int32_t largeur, std::uint16_t code) {
            journalPalette.push_back("ouvre rappels");
            demandeRappels = {commande, largeur, code};
            servie = fenetre;
        };
        // The test against 0 keeps a null window from being taken as served when no chooser is
        // open.
        crochetsPaletteStyle().rappelsServent = [](plat::Hwnd fenetre) { return servie != 0 && servie == fenetre; };
        crochetsPaletteStyle().fermeRappels = [] {
            journalPalette.push_back("ferme rappels");
            servie = 0;
        };
        crochetsPaletteStyle().changeCodeRappels = [](std::uint16_t) { journalPalette.push_back("code rappels"); };
        numero = creeFigureKRPourFenetreExterne(fenetre.handle(), nullptr, 0xFFFFFF);
        // A run that made only a painting application first cannot show widgets: run alone.
        if (!plat::widgetApplication()) GTEST_SKIP() << "no widget application in this run";
    }
    // The palette is closed first, while the test's hooks are still in place, and pending events
    // are run before the window kind is unregistered. The annex goes back last, after the base
    // fixture has finished. GoogleTest also runs this after a skip in SetUp, when no palette was
    // ever opened.
    void TearDown() override {
        fermeFenetreStyle();
        QCoreApplication::processEvents();
        enregistreGenreFenetreAnnexe(genreAnnexeStyles, nullptr, nullptr);
        crochetsPointage() = pointageAvant_;
        crochetsSouris() = sourisAvant_;
        crochetsPaletteStyle() = paletteAvant_;
        crochetsEvenements() = evenementsAvant_;
        CreationFigureEssai::TearDown();
        essai::remetAnnexeEssaiKR(annexeAvant_);
    }
    // Clicks through the window rather than its state, so hit testing and the hooks take part. The
    // palette must be open: its pointer is used unchecked.
    void cliqueCase(int i) {
        fenetreStyleOuverteKR()->cliqueEn(fenetrestyleCentre(casesStyleEspace()[static_cast<std::size_t>(i)].rectangle));
    }

    std::int32_t numero = 0;

private:
    essai::AnnexeEssaiKR annexeAvant_;
    CrochetsPointage pointageAvant_;
    CrochetsSouris sourisAvant_;
    CrochetsPaletteStyle paletteAvant_;
    CrochetsEvenements evenementsAvant_;
};

TEST_F(FenetreStyleFenetre, ANewPaletteHasTheSolidLineAndGivesItsStyleToPicking) {
    // The figure's number is checked first because figureDeNumero(numero) is dereferenced further
    // down.
    ASSERT_GT(numero, 0);
    afficheFenetreStyle(numero);
    TFenetreStyleKR* s = fenetreStyleOuverteKR();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(table().typeFenetreAnnexe, genreAnnexeStyles);
    EXPECT_EQ(s->etat().caseChoisie, caseStyleInitiale);
    const TfigureKorimble& f = *figureDeNumero(numero);
    // The picking code learns the style through this hook and not from the palette itself. 23 is
    // the code of cell 43, the one chosen in a new palette.
    EXPECT_EQ(crochetsPointage().styleCourant(f), 23);
    EXPECT_TRUE(crochetsSouris().fenetreStyleOuverte(f));
    // On top of other windows, with its close box alone.
    ASSERT_NE(s->frame(), nullptr);
    const Qt::WindowFlags drapeaux = s->frame()->windowFlags();
    EXPECT_TRUE(drapeaux & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(drapeaux & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(drapeaux & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    // A colour cell, then the current-colour zone: the figure's colour changes.
    cliqueCase(4);
    // Choosing the colour cell alone sets the style; this second click is what writes the colour
    // into the figure.
    s->cliqueEn(fenetrestyleCentre(zoneBasStyle().couleurCourante));
    EXPECT_EQ(figureDeNumero(numero)->couleurCourante, casesStyleEspace()[4].code);
    EXPECT_EQ(crochetsPointage().styleCourant(f), casesStyleEspace()[4].code);
    // No chooser was serving, so neither click may have called a chooser hook.
    EXPECT_TRUE(journalPalette.empty());
}

// Follows the chooser through the journal: opened once, then told of each new style, then closed
// by its Ok, by the closing of the tool window, or by the palette's own close box.
TEST_F(FenetreStyleFenetre, ShowOpensTheChooserWhichClosesWithThePaletteHoweverItCloses) {
    ASSERT_GT(numero, 0);
    afficheFenetreStyle(numero);
    ASSERT_NE(fenetreStyleOuverteKR(), nullptr);
    cliqueCase(caseMontrer);
    EXPECT_EQ(journalPalette, std::vector<std::string>{"ouvre rappels"});
    // Serving the palette, it follows the next style instead of opening again.
    cliqueCase(caseStyleInitiale);
    EXPECT_EQ(journalPalette.back(), "code rappels");

    // A double click in the chooser leaves it open; its Ok closes it.
    const plat::Hwnd palette = fenetreStyleOuverteKR()->handle();
    // The last entry is still the one from the style click: 1007 must add no closing.
    plat::send(palette, base::WM_OBJETS_CHOISIS, 0, 1007);
    EXPECT_EQ(journalPalette.back(), "code rappels");
    plat::send(palette, base::WM_OBJETS_CHOISIS, 0, 1002);
    EXPECT_EQ(journalPalette.back(), "ferme rappels");
    EXPECT_TRUE(plat::isWindowVisible(palette));
    // The closing set servie back to 0, so the show cell opens a chooser again. Had it still been
    // serving, the entry would be "code rappels".
    cliqueCase(caseMontrer);
    EXPECT_EQ(journalPalette.back(), "ouvre rappels");

    // The hidden mother window closes the tool window: the chooser goes with it.
    fermeFenetreAnnexe();
    EXPECT_EQ(fenetreStyleOuverteKR(), nullptr);
    EXPECT_EQ(journalPalette.back(), "ferme rappels");
    EXPECT_EQ(table().typeFenetreAnnexe, 0);

    // Its own close box too.
    journalPalette.clear();
    demandeRappels = {};
    // Set to 0 so that the 88 found at the end can only come from this opening and closing of the
    // palette.
    figureDeNumero(numero)->derniereCommande = 0;
    afficheFenetreStyle(numero);
    ASSERT_NE(fenetreStyleOuverteKR(), nullptr);
    EXPECT_EQ(figureDeNumero(numero)->commandeSelectionEnAttente, 88);
    fenetreStyleOuverteKR()->boutonRappelClick();
    // "R": the chooser of the objects the current style applies to, beside the palette.
    EXPECT_EQ(demandeRappels.commande, 88);
    EXPECT_EQ(demandeRappels.largeur, fenetreStyleOuverteKR()->largeur());
    EXPECT_GE(demandeRappels.largeur, largeurPaletteStyle);
    // The reopened palette starts at the line cell again, so the request carries the eligibility
    // code of style 23 and not of the show cell clicked earlier.
    EXPECT_EQ(demandeRappels.code, codeEligibiliteDuStyle(23));
    plat::send(fenetreStyleOuverteKR()->handle(), plat::WM_CLOSE, 0, 0);
    plat::pumpMessages();  // it closes once its own handler has returned
    EXPECT_EQ(fenetreStyleOuverteKR(), nullptr);
    EXPECT_EQ(journalPalette, (std::vector<std::string>{"ouvre rappels", "ferme rappels"}));
    // The repeat command opens it again.
    EXPECT_EQ(figureDeNumero(numero)->derniereCommande, 88);
}

// The palette painted whole leaves the current-colour zone exactly as the zone alone paints it:
// no cell, title or preview lies over its caption, whatever the selected cell.
TEST_F(FenetreStyleFenetre, NothingPaintsOverTheCurrentColourAndItsCaption) {
    ASSERT_GT(numero, 0);
    afficheFenetreStyle(numero);
    TFenetreStyleKR* s = fenetreStyleOuverteKR();
    ASSERT_NE(s, nullptr);
    const auto z = zoneBasStyle();
    // Four kinds of cell are tried, the starting line, a colour, the name position and the show
    // cell, because the preview changes with the choice and might spill into the colour zone.
    for (int cellule : {caseStyleInitiale, 0, 42, caseMontrer}) {
        cliqueCase(cellule);
        // Both images have the full client size, so the same coordinates can be compared in each.
        plat::ImageDc palette(largeurPaletteStyle, hauteurClientPaletteStyle);
        s->paint(palette, plat::PaintStruct{});
        plat::ImageDc seule(largeurPaletteStyle, hauteurClientPaletteStyle);
        {
            // The inner block ends the two guards before any pixel is read. The font and the
            // transparent mode must be those of the palette, or the captions would differ for a
            // reason unrelated to overlap.
            base::ObjetSelectionne police(seule, plat::createFontIndirect(fen::policePalette()));
            base::ModeFond transparent(seule, plat::TRANSPARENT);
            const std::uint8_t c = s->etat().couleurCourante;
            fen::couleurCourantePalette(seule, z.couleurCourante, base::couleurDIndice(c), phraseDeNumero(11305),
                                        c == 2 || c == 3 || c == 6 || c == 14 || c == 15, true);
        }
        int differences = 0, encre = 0;
        // This point near the top left corner serves as the background; every pixel of another
        // colour counts as ink.
        const plat::Colorref fond = seule.getPixel(z.couleurCourante.left + 8, z.couleurCourante.top + 2);
        for (std::int32_t y = z.couleurCourante.top; y < z.couleurCourante.bottom; ++y)
            for (std::int32_t x = z.couleurCourante.left; x < z.couleurCourante.right; ++x) {
                differences += palette.getPixel(x, y) != seule.getPixel(x, y);
                encre += seule.getPixel(x, y) != fond;
            }
        EXPECT_EQ(differences, 0) << "cell " << cellule;
        // Two blank zones would also show no differences; the minimum of ink proves that something
        // was drawn.
        EXPECT_GT(encre, 150);  // the frame and the caption
        // The caption stays off the frame's ends.
        for (std::int32_t y = z.couleurCourante.top + 6; y < z.couleurCourante.bottom - 6; ++y)
            for (std::int32_t x : {z.couleurCourante.left + 2, z.couleurCourante.right - 3})
                EXPECT_EQ(seule.getPixel(x, y), fond) << x << "," << y;
    }
}

// Painted as the palette's table says: dark red titles, white cells outlined in black but for
// the colours, the hide and show cells in the phrases' words.
TEST_F(FenetreStyleFenetre, PaintsTitlesCellsAndWordsInTheirColours) {
    ASSERT_GT(numero, 0);
    afficheFenetreStyle(numero);
    TFenetreStyleKR* s = fenetreStyleOuverteKR();
    ASSERT_NE(s, nullptr);
    // This device keeps the calls with their pens, brushes and text colours, so the test can ask
    // how a thing was drawn instead of looking at pixels.
    plat::RecorderDc dc;
    s->paint(dc, plat::PaintStruct{});
    // Finds a text by its words and its exact height. A text never drawn there gives nullopt,
    // which equals no colour and so fails the comparison.
    const auto couleurDuTexte = [&](const std::string& texte, int y) -> std::optional<plat::Colorref> {
        for (const auto& e : dc.texts())
            if (e.call.text == texte && !e.call.points.empty() && e.call.points[0].y == y) return e.state.textColor;
        return std::nullopt;
    };
    for (const TitreStyleEspace& t : titresStyleEspace()) {
        if (t.phrase != 0) {
            EXPECT_EQ(couleurDuTexte(phraseDeNumero(t.phrase).substr(0, longueurTitreStyle), t.y - 2),
                      std::optional(plat::rgb(128, 0, 0)))
                << t.phrase;
        }
    }
    const auto& cacher = casesStyleEspace()[65].rectangle;
    const auto& montrer = casesStyleEspace()[66].rectangle;
    // The hide cell holds two lines and the show cell one. With both tops at 355 the heights are
    // 351, 363 and 357; phrase 11304 appears in both cells, so only the height tells its red use
    // from its blue one.
    EXPECT_EQ(couleurDuTexte(phraseDeNumero(11303), cacher.top - 4), std::optional(plat::rgb(255, 0, 0)));
    EXPECT_EQ(couleurDuTexte(phraseDeNumero(11304), cacher.top + 8), std::optional(plat::rgb(255, 0, 0)));
    EXPECT_EQ(couleurDuTexte(phraseDeNumero(11304), montrer.top + 2), std::optional(plat::rgb(0, 0, 128)));

    int blanches = 0, couleurs = 0;
    for (int i = 0; i < nombreCasesStyle; ++i) {
        const auto& c = casesStyleEspace()[static_cast<std::size_t>(i)];
        bool blanche = false, trouvee = false;
        // A cell counts as drawn when a rectangle has exactly its corners. It may be drawn more
        // than once, so one white filling with a black pen among the calls is enough to make it
        // white.
        for (const auto& e : dc.calls())
            if (e.call.kind == plat::DrawKind::Rectangle && e.call.points.size() >= 2 &&
                e.call.points[0] == plat::Point{c.rectangle.left, c.rectangle.top} &&
                e.call.points[1] == plat::Point{c.rectangle.right, c.rectangle.bottom}) {
                trouvee = true;
                blanche = blanche || (e.state.brush.color == plat::rgb(255, 255, 255) && e.state.pen.color == 0);
            }
        if (c.image == ImageCaseStyle::aucune) EXPECT_FALSE(trouvee) << i;
        else if (c.image == ImageCaseStyle::couleur) couleurs += trouvee && !blanche;
        else blanches += blanche;
    }
    // The colour codes 0 to 15 and 101 to 120 make 16 + 20 = 36 cells. The white ones are what
    // remains after these and the two empty cells 57 and 58 are taken off.
    EXPECT_EQ(couleurs, 36);
    EXPECT_EQ(blanches, nombreCasesStyle - 36 - 2);
}

}  // namespace
}  // namespace kr
