// The Styles window as a user meets it, offscreen: its cells, what a click chooses, the chooser
// it opens beside itself and how it ends.
//
// A picture for a person to look at, beside the test program (styles-rappels-<platform>.png):
// the palette on "dessiné" with its chooser listing the hidden objects, over the figure. Under a
// real X server:
//     xvfb-run -a env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 <this test> --gtest_filter='Styles*Image*'
#include <QImage>
#include <algorithm>
#include <QPainter>
#include <QPushButton>

#include "plane/dialogs/fenetrestyle.h"
#include "plane/dialogs/listemath.h"
#include "plane/dialogs/rappelsutiles.h"
#include "plane/dialogs/tests/outilsannexes.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/render/eligibilite.h"
#include "plane/render/blocdessin.h"
#include "plane/render/creationfigure.h"
#include "plane/render/evenements.h"
#include "plane/render/selectionobjet.h"
#include "plane/text/ecriture.h"
#include "platform/keys.h"
#include "platform/metrics.h"
#include "testing/photos.h"

using namespace vr;
using vr::test::joint;

namespace {

// Accents are written as Latin-1 escapes, \xE8 being è, so the text does not depend on the
// encoding of the source. The midpoint h is what the tests hide: hiding it leaves A, B and the
// segment as they were.
const std::string texteSegmentStyle = joint({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 0, 0",
                                         "B point libre", "Objet libre B, param\xE8tres: 4, 2", "Segment [AB]",
                                         "h milieu du segment [AB]"});
// The circle is the one object of these figures that the fill cells can apply to, so tests about
// filling need this longer text.
const std::string texteCercle = texteSegmentStyle + "\r\nc cercle de centre A passant par B";

// Drives the palette through its window. The helpers look the palette up again at each call, so a
// test sees null once it has closed; image, clique and bouton dereference it unchecked and need it
// open.
class Styles : public vr::test::Annexes {
protected:
    TFenetreStyle* palette() const { return fenetreStyleOuverte(); }
    QImage image() const { return palette()->client()->grab().toImage(); }
    // Colorref keeps red in its low byte, so the expected values read backwards from HTML colours:
    // 0xFF0000 is blue.
    static plat::Colorref pixel(const QImage& i, int x, int y) {
        const QColor c = i.pixelColor(x, y);
        return plat::rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                         static_cast<std::uint8_t>(c.blue()));
    }
    // A click as the user gives it: through the window's queue.
    void clique(int x, int y) {
        // The pump runs before returning, so whatever the click sets off, including messages
        // posted in turn, is done when the caller checks.
        plat::post(palette()->handle(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::makeLParam(x, y));
        plat::pumpUntilIdle();
    }
    void clique(int cellule) {
        // Aims at the middle of the cell, in client coordinates: cell 1, which spans 22 to 42 and
        // 2 to 20, is clicked at (32, 11).
        const plat::Rect r = palette()->cellule(cellule).rectangle;
        clique((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Roxy drawn: the figure's own objects are the only hidden ones.
    TfigureVarenda& figure(int n, const std::string& texte) {
        // The base class must be named here: this method hides the inherited one, and an
        // unqualified call would recurse without end.
        TfigureVarenda& f = Annexes::figure(n, texte);
        appliqueStyle(objetNumero(f, objetRoxy).styleObjet, commandeStyleMontrer);
        return f;
    }
    void cache(TfigureVarenda& f, const char* nom) {
        appliqueStyle(objetNumero(f, numeroObjetDesigne(f, nom)).styleObjet, commandeStyleCacher);
    }
    QPushButton* bouton(const char* nom) const { return palette()->client()->findChild<QPushButton*>(nom); }
};

TEST_F(Styles, OpensOnTheNormalLineWhichBecomesTheFiguresChosenStyle) {
    TfigureVarenda& f = figure(1, texteSegmentStyle);
    // Starts from a style other than the default, so that finding 23 below proves that opening the
    // palette replaced it.
    f.derniereCommandeStyle = 41;
    executeCommandeMenu(f, 88);
    ASSERT_NE(palette(), nullptr);
    EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, typeAnnexeStyles);
    // A cell's number and its style code are different things: cell 43 carries code 23, which is
    // what the figure records.
    EXPECT_EQ(palette()->caseCourante(), 43);
    EXPECT_EQ(f.derniereCommandeStyle, 23);
    EXPECT_EQ(styleCourant(), 23);
    EXPECT_EQ(crochetsSouris.styleCourant(), 23);
    EXPECT_EQ(f.commandeSelectionEnAttente, 88);
    EXPECT_EQ(plat::getWindowText(palette()->handle()), "Styles");
    // The cells' width, or more for the whole title under a window manager's frame.
    const plat::Rect c = palette()->clientRect();
    EXPECT_EQ(c.right, std::max(128, plat::captionWidth("Styles")));
    EXPECT_EQ(palette()->largeur(), c.right);
    EXPECT_EQ(c.bottom, 454);
    EXPECT_EQ(palette()->baseB(), 424);
    EXPECT_EQ(plat::getParent(palette()->handle()), principale.handle());
    EXPECT_EQ(bouton("BoutonFermer")->text(), "X");
    // The button's top is baseB, and its bottom, 424 + 25 = 449, stays 5 pixels above the client's
    // bottom edge at 454.
    EXPECT_EQ(bouton("BoutonFermer")->geometry(), QRect(84, 424, 39, 25));

    const QImage i = image();
    EXPECT_EQ(pixel(i, 32, 10), 0x000001u);  // cell 1: colour 0, the palette's black
    EXPECT_EQ(pixel(i, 92, 28), 0xFF0000u);  // cell 10: blue
    // The preview repeats the current cell: the 2-pixel line across its middle.
    const plat::Rect a = palette()->apercu();
    EXPECT_EQ(pixel(i, (a.left + a.right) / 2, (a.top + a.bottom) / 2), 0u);
    // Executing 88 again shows the same palette.
    TFenetreStyle* avant = palette();
    // Comparing pointers tells a palette shown again from one that was closed and rebuilt.
    executeCommandeMenu(f, 88);
    EXPECT_EQ(palette(), avant);
}

TEST_F(Styles, TheCellTable) {
    // Works out the layout without any window, from the same base, 424, that the open palette
    // reports.
    const auto cases = casesStyle(128, 424);
    const struct {
        int cellule;
        plat::Rect rectangle;
        // The code does not follow from the cell number by one formula. Cells 16 to 35 run from
        // 101 to 120, and most sampled cells after them carry their number less 20, but cell 55
        // carries 36, not 35.
        int code;
    } attendus[] = {
        {0, {2, 2, 22, 20}, 15},        {1, {22, 2, 42, 20}, 0},          {15, {62, 38, 82, 56}, 9},
        {16, {82, 38, 102, 56}, 101},   {35, {102, 92, 122, 110}, 120},   {36, {1, 128, 31, 146}, 16},
        {41, {63, 147, 93, 165}, 21},   {42, {94, 128, 124, 165}, 22},    {43, {1, 182, 31, 200}, 23},
        {46, {94, 182, 124, 200}, 26},  {50, {94, 218, 124, 241}, 30},    {51, {1, 259, 40, 277}, 31},
        {55, {41, 278, 80, 296}, 36},   {59, {81, 297, 120, 315}, 39},    {60, {4, 320, 62, 343}, 40},
        {61, {64, 320, 122, 343}, 41},  {62, {2, 396, 123, 421}, 0},
    };
    for (const auto& x : attendus) {
        const TcaseStyle& c = cases[static_cast<std::size_t>(x.cellule)];
        EXPECT_EQ(c.rectangle.left, x.rectangle.left) << x.cellule;
        EXPECT_EQ(c.rectangle.top, x.rectangle.top) << x.cellule;
        EXPECT_EQ(c.rectangle.right, x.rectangle.right) << x.cellule;
        EXPECT_EQ(c.rectangle.bottom, x.rectangle.bottom) << x.cellule;
        EXPECT_EQ(c.code, x.code) << x.cellule;
    }
}

TEST_F(Styles, AClickChoosesACellAndTheCurrentColourTakesAColourCell) {
    TfigureVarenda& f = figure(1, texteSegmentStyle);
    executeCommandeMenu(f, 88);
    ASSERT_NE(palette(), nullptr);
    // x = 126 lies beyond the last colour column, which ends at 122, yet inside a client at least
    // 128 wide. The click reaches the window but no cell, and must leave the choice alone.
    clique(126, 10);  // between the colours and the edge
    EXPECT_EQ(palette()->caseCourante(), 43);
    EXPECT_EQ(f.derniereCommandeStyle, 23);

    // After a point mark, the current colour's cell changes nothing but the chosen style.
    clique(37);
    EXPECT_EQ(f.derniereCommandeStyle, 17);
    clique(62);
    // Cell 62 acts on the current cell without becoming current itself, so the point mark stays
    // selected.
    EXPECT_EQ(palette()->caseCourante(), 37);
    EXPECT_EQ(f.couleurNouveauxObjets, 0);

    clique(10);
    EXPECT_EQ(palette()->caseCourante(), 10);
    EXPECT_EQ(f.derniereCommandeStyle, 1);
    // Now the current cell is a colour, so the same click copies its code, 1, to the colour of new
    // objects.
    clique(62);
    EXPECT_EQ(f.couleurNouveauxObjets, 1);
    EXPECT_EQ(palette()->couleurCourante(), 1);
    EXPECT_EQ(styleCourant(), 1);
    const QImage i = image();
    const plat::Rect r = palette()->cellule(62).rectangle;
    // Counts exact matches inside the cell, 2 pixels in from its edges: 117 by 21, or 2457 pixels.
    // Smoothed edges of the letters count for neither colour, hence loose bounds rather than exact
    // totals.
    int bleus = 0, blancs = 0;
    for (int y = r.top + 2; y < r.bottom - 2; ++y)
        for (int x = r.left + 2; x < r.right - 2; ++x) {
            bleus += pixel(i, x, y) == 0xFF0000u;
            blancs += pixel(i, x, y) == 0xFFFFFFu;
        }
    EXPECT_GT(bleus, blancs);
    EXPECT_GT(blancs, 20);  // "couleur courante" in white
}

TEST_F(Styles, DrawnOpensTheChooserOfTheHiddenObjectsBesideThePalette) {
    TfigureVarenda& f = figure(1, texteCercle);
    cache(f, "h");
    executeCommandeMenu(f, 88);
    ASSERT_NE(palette(), nullptr);
    clique(61);
    TFenRaPour* r = rappelsUtilesOuverts();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->commande(), 88);
    EXPECT_EQ(r->proprietaire(), palette()->handle());
    EXPECT_EQ(r->objetsDesLignes(), (std::vector<std::uint8_t>{numeroObjetDesigne(f, "h")}));
    EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, typeAnnexeStyles);  // the palette stays the tool window
    // The chooser's corner comes in screen coordinates; it is brought into the main window's
    // client area to be compared with the palette's width. One pixel is left between them: a
    // palette 128 wide puts the chooser at 129.
    plat::Rect g{};
    ASSERT_TRUE(plat::getWindowRect(r->handle(), g));
    plat::Point coin{g.left, g.top};
    plat::screenToClient(principale.handle(), coin);
    EXPECT_EQ(coin.x, palette()->largeur() + 1);

    // Another cell re-targets it: the fillable objects, then none at all.
    clique(51);
    // The same pointer means the open chooser was refilled in place, not replaced.
    ASSERT_EQ(rappelsUtilesOuverts(), r);
    EXPECT_EQ(r->objetsDesLignes(), (std::vector<std::uint8_t>{numeroObjetDesigne(f, "c")}));
    // Protecting the circle takes away the only fillable object, so the next fill cell has nothing
    // to list and the chooser must go.
    fixeMarqueObjet(objetNumero(f, numeroObjetDesigne(f, "c")), marqueProtege, true);
    clique(52);
    EXPECT_EQ(rappelsUtilesOuverts(), nullptr);

    // A double click is the chooser's own business; Ok and cancel close it, the palette stays.
    clique(61);
    r = rappelsUtilesOuverts();
    ASSERT_NE(r, nullptr);
    plat::send(palette()->handle(), base::WM_OBJETS_CHOISIS, 0, rappelsDoubleClic);
    EXPECT_EQ(rappelsUtilesOuverts(), r);
    // A row is selected before cancelling, so that h still being hidden at the end shows that
    // cancel drops the selection unapplied.
    r->liste()->choisit(0, true);
    r->BoutonAnnulerClick();
    plat::pumpUntilIdle();
    EXPECT_EQ(rappelsUtilesOuverts(), nullptr);
    EXPECT_NE(palette(), nullptr);
    EXPECT_FALSE(objetDessine(objetNumero(f, numeroObjetDesigne(f, "h")).styleObjet));
}

TEST_F(Styles, OkInTheChooserShowsTheChosenHiddenObjectAndTheChooserCloses) {
    TfigureVarenda& f = figure(1, texteSegmentStyle);
    const std::uint8_t h = numeroObjetDesigne(f, "h");
    cache(f, "h");
    executeCommandeMenu(f, 88);
    clique(61);
    TFenRaPour* r = rappelsUtilesOuverts();
    ASSERT_NE(r, nullptr);
    // A double click applies the style and leaves the chooser for another pick.
    cache(f, "[AB]");
    changeCodeRappelsUtiles(codeEligibiliteDuStyle(41));
    r->liste()->choisit(0, true);
    r->ListeRappelsDblClick();
    plat::pumpUntilIdle();
    ASSERT_EQ(rappelsUtilesOuverts(), r);
    const std::uint8_t ab = numeroObjetDesigne(f, "[AB]");
    const std::vector<std::uint8_t> lignes = r->objetsDesLignes();
    // The row just shown stays listed although its object is no longer hidden, so row numbers
    // remain valid for the second pick.
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_TRUE(objetDessine(objetNumero(f, lignes[0]).styleObjet));
    EXPECT_FALSE(objetDessine(objetNumero(f, lignes[1]).styleObjet));
    // Without this the first row could stay selected, and Ok would not be tested on the second row
    // alone.
    r->liste()->clearSelection();
    r->liste()->choisit(1, true);
    // The double click has already changed the figure; clearing the mark makes the check below
    // speak for Ok only.
    f.figureModifiee = 0;
    r->BoutonOkClick();
    // Checked before the pump: Ok applies the style at once, while the chooser's disappearance is
    // checked only after the queue has run.
    EXPECT_TRUE(objetDessine(objetNumero(f, h).styleObjet));
    EXPECT_TRUE(objetDessine(objetNumero(f, ab).styleObjet));
    EXPECT_EQ(f.figureModifiee, 1);
    plat::pumpUntilIdle();
    EXPECT_EQ(rappelsUtilesOuverts(), nullptr);
    EXPECT_NE(palette(), nullptr);
}

TEST_F(Styles, DrawnWithNothingHiddenSaysSoAndOpensNoChooser) {
    TfigureVarenda& f = figure(1, texteSegmentStyle);
    executeCommandeMenu(f, 88);
    clique(61);
    EXPECT_EQ(rappelsUtilesOuverts(), nullptr);
    // This relies on the fixture having shown Roxy, which would otherwise be a hidden object to
    // offer. The message is recorded in boites, so its text and caption can be compared.
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Aucun objet disponible");
    EXPECT_EQ(boites.demandes[0].caption, "Erreur");
}

TEST_F(Styles, RecallOpensTheChooserForTheChosenStyle) {
    TfigureVarenda& f = figure(1, texteSegmentStyle);
    executeCommandeMenu(f, 88);
    clique(10);  // a colour: every object that takes one
    bouton("BoutonRappel")->click();
    TFenRaPour* r = rappelsUtilesOuverts();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->code(), codeEligibiliteDuStyle(1));
    // isVisibleTo tells whether the button itself was hidden, whatever the state of the windows
    // above the frame.
    EXPECT_FALSE(r->client()->findChild<QPushButton*>("BoutonAide")->isVisibleTo(r->frame()));
}

TEST_F(Styles, ClosingTellsAHostLeavesStyleAsTheLastCommandAndTakesTheChooserAlong) {
    TfigureVarenda& f = figure(1, texteSegmentStyle);
    vr::test::FenetreNotee hote;
    heberge(f, hote);
    cache(f, "h");
    executeCommandeMenu(f, 88);
    ASSERT_NE(palette(), nullptr);
    clique(61);
    ASSERT_NE(rappelsUtilesOuverts(), nullptr);
    bouton("BoutonFermer")->click();
    // The chooser is gone as soon as the button is clicked, whereas the palette is looked for only
    // after the pump below.
    EXPECT_EQ(rappelsUtilesOuverts(), nullptr);
    EXPECT_EQ(f.commandeDialogue, 88);
    EXPECT_EQ(f.commandeCourante, 88);
    std::vector<plat::WParam> touches;
    for (const plat::Msg& m : hote.recus)
        if (m.message == plat::WM_KEYUP) touches.push_back(m.wParam);
    // Comparing the whole list also checks that the host is told once, not twice.
    EXPECT_EQ(touches, (std::vector<plat::WParam>{1025}));
    plat::pumpUntilIdle();
    EXPECT_EQ(palette(), nullptr);
    EXPECT_EQ(tablePartagee()->typeFenetreAnnexe, 0);
    EXPECT_EQ(styleCourant(), 0);

    // Closed by the library (another figure, a language), its chooser goes with it.
    executeCommandeMenu(f, 88);
    clique(61);
    ASSERT_NE(rappelsUtilesOuverts(), nullptr);
    // Nothing is pumped after this call, so both windows must be gone by the time it returns.
    fermeFenetreAnnexe();
    EXPECT_EQ(palette(), nullptr);
    EXPECT_EQ(rappelsUtilesOuverts(), nullptr);
}

TEST_F(Styles, ImageOfThePaletteOnDrawnWithItsChooser) {
    TfigureVarenda& f = figure(1, texteCercle);
    cache(f, "h");
    cache(f, "[AB]");
    executeCommandeMenu(f, 88);
    clique(61);
    TFenRaPour* r = rappelsUtilesOuverts();
    ASSERT_NE(r, nullptr);
    const QImage p = vktest::photo(palette()->frame());
    const QImage c = vktest::photo(r->frame());
    // The figure under them, as its window would show it.
    const int largeur = 640, hauteur = std::max(p.height(), 480);
    plat::ImageDc fond(largeur, hauteur);
    crochetsRendu.libereBlocDessin = libereBlocDessin;
    std::string etat;
    // The figure is written out as text and drawn again from it, so the background does not need
    // the figure's own window; the two hidden objects are saved with their styles.
    ASSERT_EQ(ecritTexteFigure(f, etat), 0);
    dessineFigureDeTexte(fond, 0, 0, etat.c_str(), static_cast<std::int16_t>(hauteur),
                         static_cast<std::int16_t>(largeur));
    const std::vector<std::uint8_t> png = fond.pngBytes();
    // The PNG bytes carry the drawing over to a QImage. If decoding failed the image would be
    // null, with width 0, and the next check would stop the test.
    QImage tout = QImage::fromData(png.data(), static_cast<int>(png.size())).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(tout.width(), largeur);
    {
        // The inner block ends the painter before the image is saved; a QPainter should no longer
        // be active on it by then.
        QPainter peintre(&tout);
        peintre.drawImage(0, 0, p);
        peintre.drawImage(p.width() + 1, 0, c);
    }
    EXPECT_TRUE(tout.save(QString::fromStdString(vktest::nomImage(VK_DOSSIER_TESTS, "styles-rappels"))));
}

}  // namespace
