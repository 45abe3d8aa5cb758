// The picture of a figure: its rectangle, the image frame and its sides, the copies through the
// shared table's slot, the JPEG and metafile saves, the metafile copy scaled and in black, and
// the printed page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/fichiers.h"
#include "base/tablepartagee.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/render/cadrage.h"
#include "plane/render/imagefigure.h"
#include "plane/render/peinture.h"
#include "plane/render/sortieimage.h"
#include "plane/render/tests/rendu.h"
#include "platform/clipboard.h"
#include "platform/pictures.h"
#include "platform/printer.h"

namespace vr::test {
namespace {

// Tests of the path from a figure to its picture. Most cases open a small figure or fill the slot
// by hand, set the copy width in the shared table, call one output (clipboard, JPEG, metafile or
// printer), then check both the result and that the slot was emptied. The slot, the clipboard and
// the chosen printer belong to the process and not to the figure, so the fixture puts them back
// after a test. Pixel values are exact, so they hold just for the window sizes the tests set.
class Image : public Rendu {
protected:
    // Runs after the test body even when an ASSERT stopped it, so a failed case leaves neither a
    // waiting picture nor a PDF printer to the next one. The clipboard is emptied just when it
    // could be opened.
    ~Image() override {
        videImageEnAttente();
        plat::useDefaultPrinter();
        if (plat::openClipboard(0)) {
            plat::emptyClipboard();
            plat::closeClipboard();
        }
    }
    TtableDesVariablesPartagees& table() { return *tablePartagee(); }
    // The segment figure in a window of that size.
    TfigureVarenda& segment(std::int32_t largeur, std::int32_t hauteur) {
        // The window gets its size before the figure is opened in it, since the pixel values the
        // tests expect are derived from that size. Opening must give number 1, because the figure
        // is then fetched by that number; call this once, before any other figure is opened.
        fenetre.setClientSize(largeur, hauteur);
        EXPECT_EQ(ouvre(ecritFichier("segment.v2w", texteSegment())), 1);
        return figure(1);
    }
    // The Rect is used here as a carrier: right and bottom hold the width and the height, not
    // edges. {54, 34, 394, 234} is therefore a picture that starts at (54, 34) and ends at (448,
    // 268).
    plat::Rect rectangleTable() {
        const TtableDesVariablesPartagees& t = table();
        return {t.origineImageX, t.origineImageY, t.largeurImage, t.hauteurImage};
    }
    // A picture of that size in the slot: red, with a blue pixel at its bottom-right corner.
    void imageDansLaFente(std::int32_t largeur, std::int32_t hauteur) {
        // Drawn by hand, so the expected colours owe nothing to the painting of a figure. The blue
        // corner shows whether an output kept the last row and column.
        const plat::HBitmap b = plat::createBitmap(largeur, hauteur);
        {
            // The context's own 1 by 1 surface does not matter: the drawing goes to the bitmap
            // selected on the next line.
            plat::ImageDc dc(1, 1);
            const plat::HGdiObj ancienne = dc.selectObject(b);
            const plat::HBrush rouge = plat::createSolidBrush(plat::rgb(255, 0, 0));
            dc.fillRect({0, 0, largeur, hauteur}, rouge);
            dc.setPixel(largeur - 1, hauteur - 1, plat::rgb(0, 0, 255));
            plat::deleteObject(rouge);
            // The former bitmap goes back before the new one is read and deleted, as GDI does not
            // let a bitmap be deleted while it is selected in a context.
            dc.selectObject(ancienne);
        }
        TtableDesVariablesPartagees& t = table();
        // The fill takes its rectangle from the table, so origin and size must be set before the
        // call. An origin of 0, 0 takes the bitmap from its first pixel.
        t.origineImageX = t.origineImageY = 0;
        t.largeurImage = largeur;
        t.hauteurImage = hauteur;
        ::remplitBitmapImpressionCopie(b);
        // The slot has its own copy, so the source is deleted here; the object count in the slot
        // test relies on this leaving just one bitmap more.
        plat::deleteObject(b);
        // A failed ASSERT in a helper ends the helper and not the test, which then goes on with an
        // empty slot.
        ASSERT_NE(imageEnAttente(), 0u);
    }
    // The handle stays the clipboard's: the tests read from it and compare it, but do not delete
    // it.
    static plat::HBitmap bitmapDuPressePapiers() { return plat::getClipboardData(plat::CF_BITMAP); }
    static void videPressePapiers() {
        ASSERT_TRUE(plat::openClipboard(0));
        plat::emptyClipboard();
        plat::closeClipboard();
    }
    std::string chemin(const std::string& nom) { return vktest::nomInterne(dossier / nom); }
};

// Compares the four fields as they stand, so it serves rectangles of edges as well as those that
// hold a size in right and bottom. Both sides must be of the same kind.
bool egaux(const plat::Rect& a, const plat::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::string texte(const plat::Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Three sources of the rectangle are tried on one figure: the window, a box asked for once, then
// the window again. The window picture is one pixel wider than the window: 491 gives 492.
TEST_F(Image, PictureRectangleFromWindowImageFrameOrOneBoxRequest) {
    // D and R are opposite corners, 4 units apart across and 2 units apart upwards. The expected
    // box is 106 by 54, so the 2 extra units across make 52 pixels, about 26 pixels a unit.
    const std::string boite = lignes({"Figure Varenda", "D point libre", "Objet libre D, param\xE8tres: -2, -1",
                                      "R point libre", "Objet libre R, param\xE8tres: 2, 1",
                                      "K cadre de diagonale [DR]", "Fin de la figure"});
    ASSERT_EQ(ouvre(ecritFichier("boite.v2w", boite)), 1);
    TfigureVarenda& f = figure(1);
    ASSERT_EQ(f.largeurFenetre, 491);
    EXPECT_TRUE(egaux(calculeRectangleImage(f), {0, 0, 492, 264}));
    EXPECT_TRUE(egaux(rectangleTable(), {0, 0, 492, 264})) << texte(rectangleTable());

    // The request is the number of the box object held in one byte, and 0 means no request.
    f.blocDessin->demandeCadreImage = static_cast<std::uint8_t>(numeroObjetDesigne(f, "K"));
    calculeRectangleImage(f);
    EXPECT_TRUE(egaux(rectangleTable(), {193, 105, 106, 54})) << texte(rectangleTable());
    EXPECT_TRUE(egaux(f.blocDessin->rectangleImage, {193, 105, 106, 54}));
    // Used once: the next picture is the window again.
    calculeRectangleImage(f);
    EXPECT_TRUE(egaux(rectangleTable(), {0, 0, 492, 264}));

    // The model's hook gives right and bottom outside the rectangle.
    plat::Rect modele{};
    // The result comes back through the second argument, with the size form of the rectangle
    // turned into right and bottom edges: one past the last column and row.
    crochetsRendu.calculeRectangleImage(f, modele);
    EXPECT_TRUE(egaux(modele, {0, 0, 492, 264}));

    // A box frame moved out of the window leaves an empty picture, never a negative size.
    f.decalageX = 500;
    // The offset alone does not move what was computed for the screen; this call brings the screen
    // coordinates in line with it before the box is asked for again.
    changeRepereEcran(f);
    f.blocDessin->demandeCadreImage = static_cast<std::uint8_t>(numeroObjetDesigne(f, "K"));
    calculeRectangleImage(f);
    // The move is horizontal, so clipping to the window takes the whole width and leaves the
    // height. A reader of this rectangle must cope with one side being zero while the other is
    // not.
    EXPECT_EQ(table().largeurImage, 0);
    EXPECT_GT(table().hauteurImage, 0);
}

TEST_F(Image, ImageFrameInsetsThePictureInsideItsLines) {
    TfigureVarenda& f = segment(500, 300);
    // Fractions of the window, in the order left, top, right, bottom. In 500 by 300 they put the
    // frame at 50, 30, 450 and 270.
    f.doubleCadreImage = {0.1, 0.1, 0.9, 0.9};
    f.doubleCadreActif = 1;
    calculeRectangleImage(f);
    // The picture begins 4 pixels inside the frame at the left and top, 50 + 4 and 30 + 4, and
    // ends 2 pixels inside at the right and bottom, 450 - 2 and 270 - 2. The size is therefore 448
    // - 54 = 394 by 268 - 34 = 234, which keeps both frame lines out of the picture.
    EXPECT_TRUE(egaux(rectangleTable(), {54, 34, 394, 234})) << texte(rectangleTable());
    // The image frame wins over a box request, which is spent all the same.
    f.blocDessin->demandeCadreImage = 9;
    calculeRectangleImage(f);
    EXPECT_TRUE(egaux(rectangleTable(), {54, 34, 394, 234}));
    EXPECT_EQ(f.blocDessin->demandeCadreImage, 0);
}

TEST_F(Image, FrameLinesCoverTheWholeZoneWhateverTheLastObjectWasClippedTo) {
    TfigureVarenda& f = segment(500, 300);
    f.doubleCadreImage = {0.1, 0.1, 0.9, 0.9};
    plat::RecorderDc dc;
    // The clip is part of the paint state shared between objects. With this one in force, lines
    // that reach x = 450 would be cut at 100, so the frame has to be drawn under a clip of its
    // own.
    etatPeinture().decoupe = {0, 0, 100, 100};  // a box frame's clip left by the last object
    dessineCadreImage(f, dc);
    std::vector<std::pair<plat::Point, plat::Point>> lignes;
    for (const auto& e : dc.calls())
        if (e.call.kind == plat::DrawKind::Line) lignes.emplace_back(e.call.points[0], e.call.points[1]);
    // Two rectangles of four sides: the first four lines are the outer one, the last four the
    // inner one, 2 pixels inside it.
    ASSERT_EQ(lignes.size(), 8u);
    EXPECT_EQ(lignes[0], std::make_pair(plat::Point{50, 30}, plat::Point{450, 30}));
    EXPECT_EQ(lignes[4], std::make_pair(plat::Point{52, 32}, plat::Point{448, 32}));
    // The third side of the inner rectangle, its bottom, runs from right to left: the sides are
    // drawn going round. The test pins this order and direction as well as the positions.
    EXPECT_EQ(lignes[6], std::make_pair(plat::Point{448, 268}, plat::Point{52, 268}));
    // Never in a metafile.
    dc.clear();
    // The flag is set by hand to stand for a copy in progress, and dropped again before the check
    // so that the figure ends in its screen state.
    f.copieMetafichierEnCours = 1;
    dessineCadreImage(f, dc);
    f.copieMetafichierEnCours = 0;
    EXPECT_TRUE(dc.calls().empty());
}

TEST_F(Image, DraggingTheFrameSides) {
    TfigureVarenda& f = segment(500, 300);
    struct Cas {
        int cote;
        std::int32_t x, y;
        // The four fractions expected after the drag, in the same order as the frame's: left, top,
        // right, bottom.
        std::array<double, 4> attendu;
        bool modifie;
    };
    // A side follows one coordinate, so the other is passed as 0. In pixels the frame starts at
    // 50, 30, 450, 270. A right side at 600 is held at 498, and 498 / 500 = 0.996; a top at -40 is
    // held at 2, and 2 / 300 rounds to 0.007. The left side dragged to 460 crosses 450, so 450
    // becomes the left and 460 the right: exactly 10 pixels wide, which is accepted, while the 5
    // pixels from 50 to 55 are refused.
    const Cas cas[] = {
        {coteDroit, 600, 0, {0.1, 0.1, 0.996, 0.9}, true},   // past the window: 2 pixels inside
        {coteDroit, 55, 0, {0.1, 0.1, 0.9, 0.9}, false},     // narrower than 10 pixels
        {coteGauche, 460, 0, {0.9, 0.1, 0.92, 0.9}, true},   // past the right side: they swap
        {coteHaut, 0, -40, {0.1, 0.007, 0.9, 0.9}, true},    // above the window: 2 pixels inside
        {coteBas, 0, 100, {0.1, 0.1, 0.9, 0.333}, true},     // rounded to thousandths
        {coteBas, 0, 270, {0.1, 0.1, 0.9, 0.9}, false},      // where it already is
        {7, 200, 200, {0.1, 0.1, 0.9, 0.9}, false},          // no such side
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.cote) + " " + std::to_string(c.x) + " " + std::to_string(c.y));
        // Frame and flag are reset for each case, as a drag changes both and the cases must not
        // build on one another.
        f.doubleCadreImage = {0.1, 0.1, 0.9, 0.9};
        f.figureModifiee = 0;
        deplaceCoteCadreImage(f, c.x, c.y, c.cote);
        for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(f.doubleCadreImage[i], c.attendu[i]) << i;
        // The figure counts as modified just when the frame moved; a refused drag, or one that
        // ends where it began, must not make it look changed.
        EXPECT_EQ(f.figureModifiee, c.modifie ? 1 : 0);
    }
}

// Commands 121 then 123: the frame on, then the plain bitmap copy.
TEST_F(Image, FrameOnThenPlainCopyTakesTheBackBufferInsideTheFrame) {
    TfigureVarenda& f = segment(500, 300);
    f.doubleCadreImage = {0.1, 0.1, 0.9, 0.9};
    // Besides switching the frame, this repaints the back buffer: the pixels are read straight
    // after it with no paint asked for in between.
    basculeCadreImage(f);
    ASSERT_EQ(f.doubleCadreActif, 1);
    const plat::ImageDc& tampon = *f.blocDessin->tampon;
    EXPECT_EQ(tampon.getPixel(50, 30), 0u);
    EXPECT_EQ(tampon.getPixel(52, 32), 0u);
    EXPECT_EQ(tampon.getPixel(450, 200), 0u);
    EXPECT_EQ(tampon.getPixel(448, 200), 0u);
    EXPECT_EQ(tampon.getPixel(200, 270), 0u);
    // The column between the two right-hand lines, 448 and 450, stays white, which proves two thin
    // lines and not one thick one. The next check does the same at the top left corner.
    EXPECT_EQ(tampon.getPixel(449, 200), plat::rgb(255, 255, 255));
    EXPECT_EQ(tampon.getPixel(51, 31), plat::rgb(255, 255, 255));

    videPressePapiers();
    // One call does the whole chain: it works out the rectangle, fills the slot from the back
    // buffer, puts the bitmap on the clipboard and empties the slot.
    copieImageFigure(f, copieBitmapEcran);
    const plat::HBitmap copie = bitmapDuPressePapiers();
    ASSERT_NE(copie, 0u);
    const auto taille = plat::bitmapSize(copie);
    ASSERT_TRUE(taille);
    EXPECT_EQ(taille->cx, 394);
    EXPECT_EQ(taille->cy, 234);
    int differents = 0, noirs = 0;
    for (int y = 0; y < 234; ++y)
        for (int x = 0; x < 394; ++x) {
            const plat::Colorref c = plat::bitmapPixel(copie, x, y);
            // Pixel (0, 0) of the copy is pixel (54, 34) of the buffer, the origin of the inset
            // rectangle. The comparison is exact because this copy is not stretched.
            differents += c != tampon.getPixel(54 + x, 34 + y);
            // Counts what is not white. Without it, a blank buffer copied to a blank bitmap would
            // pass the comparison.
            noirs += c != plat::rgb(255, 255, 255);
        }
    EXPECT_EQ(differents, 0);
    EXPECT_GT(noirs, 0);  // the segment is in it
    EXPECT_EQ(imageEnAttente(), 0u);

    // Off again: the frame is gone from the screen.
    basculeCadreImage(f);
    EXPECT_EQ(f.doubleCadreActif, 0);
    // The buffer is fetched again through the drawing block, so the check does not depend on the
    // repaint having kept the object that the earlier reference names.
    EXPECT_EQ(f.blocDessin->tampon->getPixel(50, 30), plat::rgb(255, 255, 255));
}

// 50.8 mm are 2 inches, 192 pixels at 96 to the inch, and the height follows the picture's
// proportions: 50 * 192 / 100 = 96. The bitmap is one pixel larger each way, 193 by 97, and its
// last column and row stay white.
TEST_F(Image, AdjustedCopyStretchesToTheWidthInMillimetres) {
    imageDansLaFente(100, 50);
    table().largeurCopieMm = 50.8;
    videPressePapiers();
    copieAjusteeBitmapFigureDunmarel();
    EXPECT_EQ(imageEnAttente(), 0u);
    const plat::HBitmap copie = bitmapDuPressePapiers();
    ASSERT_NE(copie, 0u);
    const auto taille = plat::bitmapSize(copie);
    ASSERT_TRUE(taille);
    EXPECT_EQ(taille->cx, 193);
    EXPECT_EQ(taille->cy, 97);
    const plat::Colorref rouge = plat::rgb(255, 0, 0), blanc = plat::rgb(255, 255, 255);
    EXPECT_EQ(plat::bitmapPixel(copie, 0, 0), rouge);
    EXPECT_EQ(plat::bitmapPixel(copie, 191, 0), rouge);
    EXPECT_EQ(plat::bitmapPixel(copie, 0, 95), rouge);
    // The source's last pixel, (99, 49), must land at the last stretched one, (191, 95), so
    // nothing of the picture is lost at the edge.
    EXPECT_EQ(plat::bitmapPixel(copie, 191, 95), plat::rgb(0, 0, 255));
    for (int y = 0; y < 97; ++y) EXPECT_EQ(plat::bitmapPixel(copie, 192, y), blanc) << y;
    for (int x = 0; x < 193; ++x) EXPECT_EQ(plat::bitmapPixel(copie, x, 96), blanc) << x;

    // No width, or one too large: the clipboard keeps what it had, the slot is emptied.
    for (const double mm : {0.0, -3.0, 1e12}) {
        SCOPED_TRACE(mm);
        // The slot is filled again for each width, since the output empties it even when it
        // refuses.
        imageDansLaFente(100, 50);
        table().largeurCopieMm = mm;
        copieAjusteeBitmapFigureDunmarel();
        EXPECT_EQ(imageEnAttente(), 0u);
        // The same handle as before, not merely an equal picture: the clipboard was not emptied
        // and refilled.
        EXPECT_EQ(bitmapDuPressePapiers(), copie);
    }
}

// A file that cannot be opened gives an empty vector, so callers check the size before they look
// at the bytes.
std::vector<std::uint8_t> octets(const std::string& chemin) {
    std::ifstream f(vktest::cheminSysteme(chemin), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The ending chooses the format whatever its letter case: .Jpg and .EMF are accepted, .jpeg is
// not. A refused name leaves no file, and a failed save still empties the slot.
TEST_F(Image, SavingByTheNameEndingAsJpegOrMetafile) {
    TfigureVarenda& f = segment(largeurFigureSansFenetre, hauteurFigureSansFenetre);
    // Saved before its first paint: the figure is painted first.
    f.blocDessin->tampon.reset();
    EXPECT_TRUE(VRenregistreImageFigure(1, chemin("x.Jpg").c_str()));
    const plat::HBitmap jpeg = plat::loadPictureFile(chemin("x.Jpg"));
    ASSERT_NE(jpeg, 0u);
    const auto taille = plat::bitmapSize(jpeg);
    EXPECT_EQ(taille->cx, 492);
    EXPECT_EQ(taille->cy, 264);
    // The segment is in the picture, in black.
    const auto* a = std::get_if<TdessinPointEcran>(&dessinObjet(f, numeroObjetDesigne(f, "I"))->donnees);
    ASSERT_TRUE(a);
    // JPEG changes pixel values slightly, so the test does not ask for pure black. Two white
    // pixels would add up to 510 in red; a sum below 400 needs real ink at the point or 3 pixels
    // to its left.
    EXPECT_LT(plat::redOf(plat::bitmapPixel(jpeg, a->point.x - 3, a->point.y)) +
                  plat::redOf(plat::bitmapPixel(jpeg, a->point.x, a->point.y)),
              400);
    plat::deleteObject(jpeg);
    EXPECT_EQ(imageEnAttente(), 0u);

    // A refused ending must be noticed before writing starts, as the next check finds no file at
    // all.
    EXPECT_FALSE(VRenregistreImageFigure(1, chemin("x.jpeg").c_str()));
    EXPECT_FALSE(std::filesystem::exists(vktest::cheminSysteme(chemin("x.jpeg"))));
    // Shorter than an ending with its dot, so the comparison must not reach before the start of
    // the name. The null name and the number of a figure that is not open are refused too.
    EXPECT_FALSE(VRenregistreImageFigure(1, "pg"));
    EXPECT_FALSE(VRenregistreImageFigure(1, nullptr));
    EXPECT_FALSE(VRenregistreImageFigure(9, chemin("y.jpg").c_str()));

    EXPECT_TRUE(VRenregistreImageFigure(1, chemin("x.EMF").c_str()));
    const std::vector<std::uint8_t> emf = octets(chemin("x.EMF"));
    // 88 bytes is the smallest header of an enhanced metafile. Its first field is the record type,
    // 1 for a header, and the signature " EMF" stands at byte 40; checking the size first keeps
    // both reads inside the data.
    ASSERT_GE(emf.size(), 88u);
    std::uint32_t type = 0, signature = 0;
    std::memcpy(&type, emf.data(), 4);
    std::memcpy(&signature, emf.data() + 40, 4);
    EXPECT_EQ(type, 1u);
    EXPECT_EQ(signature, 0x464D4520u);
    EXPECT_EQ(f.copieMetafichierEnCours, 0);

    for (const char* nom : {"absent/x.jpg", "absent/x.emf"}) {
        SCOPED_TRACE(nom);
        // The folder does not exist, so the file cannot be written. The failure has to be
        // reported, and for the JPEG the picture must still leave the slot.
        EXPECT_FALSE(VRenregistreImageFigure(1, chemin(nom).c_str()));
        EXPECT_EQ(imageEnAttente(), 0u);
    }
}

// The Line calls of a paint, as pairs of ends.
std::vector<std::pair<plat::Point, plat::Point>> lignesDe(const std::vector<plat::RecorderDc::Entry>& appels) {
    std::vector<std::pair<plat::Point, plat::Point>> l;
    for (const auto& e : appels)
        if (e.call.kind == plat::DrawKind::Line) l.emplace_back(e.call.points[0], e.call.points[1]);
    return l;
}

const plat::EmfDc* metafichierDuPressePapiers() {
    return plat::metafileDc(plat::getClipboardData(plat::CF_ENHMETAFILE));
}

// The copy is scaled to a width in millimetres, yet the display band at the top keeps its height
// in pixels. The test looks for one line of each kind in the recorded calls.
TEST_F(Image, MetafileCopyScalesTheGeometryButNotTheDisplayBand) {
    TfigureVarenda& f = segment(377, 263);
    f.hauteurZoneAffichages = 40;
    // The band's height takes part in the layout, so the drawing is rebuilt before its coordinates
    // are read.
    reconstruitDessinFigure(f);
    const auto* seg = std::get_if<TdessinDeuxPoints>(&dessinObjet(f, numeroObjetDesigne(f, "[AB]"))->donnees);
    ASSERT_TRUE(seg);
    // With this set, mmUniteReference is the width of the whole picture, so the copy width in the
    // table becomes 200.
    f.referenceLargeurImage = 1;
    f.mmUniteReference = 200;
    videPressePapiers();
    copieImageFigure(f, copieMetafichierCouleur);
    EXPECT_DOUBLE_EQ(table().largeurCopieMm, 200);
    const plat::EmfDc* m = metafichierDuPressePapiers();
    ASSERT_TRUE(m);
    const auto image = plat::lastClipboardPicture();
    ASSERT_TRUE(image);
    // Extents are in hundredths of a millimetre: 200 mm gives 20000. The picture is 378 by 264
    // pixels, one more than the window each way, so the height is 20000 * 264 / 378 = 13968.
    EXPECT_EQ(image->record.xExt, 20000);
    EXPECT_EQ(image->record.yExt, 13968);

    // Screen pixels to metafile pixels: 200 mm at 96 to the inch is about 755.9 pixels, spread
    // over the 378 of the picture.
    const double k = 200 * 96 / 25.4 / 378;
    EXPECT_NEAR(k, 1.99975, 1e-5);
    const auto lignes = lignesDe(m->calls());
    // Accepts the segment drawn from either end, as the order of its ends does not matter here.
    auto trouve = [&](plat::Point a, plat::Point b) {
        return std::any_of(lignes.begin(), lignes.end(), [&](const auto& l) {
            return (l.first == a && l.second == b) || (l.first == b && l.second == a);
        });
    };
    auto e = [&](std::int32_t c) { return static_cast<std::int32_t>(std::nearbyint(c * k)); };
    EXPECT_TRUE(trouve({e(seg->p1.x), e(seg->p1.y)}, {e(seg->p2.x), e(seg->p2.y)}))
        << seg->p1.x << "," << seg->p1.y << " " << seg->p2.x << "," << seg->p2.y;
    // The factor is so near 2 that rounding gives the exact double for any abscissa in this
    // window; 377 gives 753.9, hence 754.
    EXPECT_EQ(e(seg->p2.x), 2 * seg->p2.x);
    // The separation lines keep their pixel heights across the scaled width.
    EXPECT_TRUE(trouve({0, 39}, {e(377), 39}));
    EXPECT_TRUE(trouve({0, 41}, {e(377), 41}));

    // Everything is back for the screen.
    EXPECT_EQ(f.copieMetafichierEnCours, 0);
    EXPECT_FALSE(etatPeinture().sortieEchelonnee);
    EXPECT_EQ(f.blocDessin->zoneDessin.right, 377);
    EXPECT_EQ(f.blocDessin->zoneGeometrie.bottom, 263);
}

TEST_F(Image, MetafileCopyInBlackPaintsEveryObjectInPaletteBlack) {
    // Both points, the segment and the circle get a colour of their own, so an object that escaped
    // the black copy would show its colour.
    const std::string couleurs = lignes({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 0, 0",
                                         "Objet dessinable A, particularit\xE9s: rouge", "B point libre",
                                         "Objet libre B, param\xE8tres: 4, 2",
                                         "Objet dessinable B, particularit\xE9s: vert", "s segment [AB]",
                                         "Objet dessinable s, particularit\xE9s: bleu",
                                         "c cercle de centre A passant par B",
                                         "Objet dessinable c, particularit\xE9s: rouge", "Fin de la figure"});
    ASSERT_EQ(ouvre(ecritFichier("couleurs.v2w", couleurs)), 1);
    TfigureVarenda& f = figure(1);
    f.mmUniteReference = 100;
    // The figure's own copy type is set along with the argument, so that the two agree.
    f.typeCopie = copieMetafichierNoir;
    copieImageFigure(f, copieMetafichierNoir);
    const plat::EmfDc* m = metafichierDuPressePapiers();
    ASSERT_TRUE(m);
    std::size_t peints = 0;
    for (const auto& e : m->calls()) {
        switch (e.call.kind) {
        // Here continue moves on to the next recorded call, so the background is neither checked
        // for colour nor counted as painted.
        case plat::DrawKind::FillRect: continue;  // the background
        case plat::DrawKind::Text: EXPECT_EQ(e.state.textColor, 1u); break;
        default:
            if (e.state.pen.style != plat::PS_NULL) {
                // The black expected is the colour value 1, not 0, so an object painted with
                // rgb(0, 0, 0) fails as well. Null pens and brushes draw nothing, and their colour
                // is left out.
                EXPECT_EQ(e.state.pen.color, 1u) << int(e.call.kind);
            }
            if (e.state.brush.style != plat::BS_NULL) {
                EXPECT_EQ(e.state.brush.color, 1u);
            }
        }
        ++peints;
    }
    // Without this count, a metafile holding nothing but its background would pass the loop.
    EXPECT_GT(peints, 4u);
    EXPECT_EQ(f.copieNoirEtBlanc, 0);

    // In colour the same figure keeps its colours.
    f.typeCopie = copieMetafichierCouleur;
    copieImageFigure(f, copieMetafichierCouleur);
    bool rouge = false;
    // One red pen is enough: it shows that the black mode of the copy before did not stay on.
    for (const auto& e : metafichierDuPressePapiers()->calls()) rouge = rouge || e.state.pen.color == plat::rgb(255, 0, 0);
    EXPECT_TRUE(rouge);
}

TEST_F(Image, APaintThatThrowsStillPutsTheScreenZonesBack) {
    TfigureVarenda& f = segment(500, 300);
    f.doubleCadreImage = {0.1, 0.1, 0.9, 0.9};
    f.doubleCadreActif = 1;
    f.mmUniteReference = 200;
    // Gives the block its screen zones first, so the last check has something to compare with.
    calculeZonesDeDessin(f);
    // A record in a box frame that does not exist: a range error in the middle of the paint.
    dessinObjet(f, numeroObjetDesigne(f, "[AB]"))->cadre = 3;
    // The error must reach the caller, and the state must be put back on the way out. Otherwise
    // the next screen paint would run with the metafile's scale, zones and flag.
    EXPECT_ANY_THROW(copieImageFigure(f, copieMetafichierCouleur));
    EXPECT_EQ(f.copieMetafichierEnCours, 0);
    EXPECT_FALSE(etatPeinture().sortieEchelonnee);
    EXPECT_EQ(etatPeinture().echelle, 1);
    EXPECT_EQ(f.dcTampon, nullptr);
    EXPECT_TRUE(egaux(f.blocDessin->zoneDessin, {0, 0, 500, 300}));
}

TEST_F(Image, MetafileOutputLimitsTheDrawingZoneToTheImageFrame) {
    TfigureVarenda& f = segment(500, 300);
    f.doubleCadreImage = {0.1, 0.1, 0.9, 0.9};
    f.doubleCadreActif = 1;
    f.copieMetafichierEnCours = 1;
    calculeZonesDeDessin(f);
    // These are edges, unlike the table's rectangle: 54 to 448 and 34 to 268, the same 394 by 234
    // area as the bitmap copy. The screen keeps the full window, as the last check shows.
    EXPECT_TRUE(egaux(f.blocDessin->zoneDessin, {54, 34, 448, 268})) << texte(f.blocDessin->zoneDessin);
    f.copieMetafichierEnCours = 0;
    calculeZonesDeDessin(f);
    EXPECT_TRUE(egaux(f.blocDessin->zoneDessin, {0, 0, 500, 300}));
}

// Sets a printer that writes a PDF page into the test's folder. It needs no clean-up of its own,
// as the base fixture's destructor brings the default printer back.
class Impression : public Image {
protected:
    Impression() {
        plat::usePdfPrinter({chemin("page.pdf"), 210, 297, 300, 0, 0, 0, 0});
    }
};

// The recorded StretchBlt holds an origin and a size, so the edges are computed here. A page
// without a stretched picture gives an all-zero rectangle, which matches none of the expected
// ones.
plat::Rect rectangleEtire(const plat::PrintedPage& page) {
    for (const auto& e : page.calls)
        if (e.call.kind == plat::DrawKind::StretchBlt) {
            const auto& p = e.call.points;
            return {p[0].x, p[0].y, p[0].x + p[1].x, p[0].y + p[1].y};
        }
    return {};
}

TEST_F(Impression, PrintablePageAndOnePagePrintedFramed) {
    EXPECT_TRUE(impressionPossible());
    // The return value is the printable height in millimetres; the width and height also go into
    // the shared table.
    EXPECT_EQ(VRmetAjourPrinter(), 297);
    EXPECT_EQ(table().largeurImprimableMm, 210);
    EXPECT_EQ(table().hauteurImprimableMm, 297);

    struct Cas {
        std::int32_t largeur, hauteur;
        double mm;
        plat::Rect attendu;
    };
    // The page has 300 dots to the inch. 210 mm is 2480 dots and the height 2480 * 500 / 700 =
    // 1771, so the bottom is 200 + 1771 = 1971; a picture this wide starts at the left edge. 10 mm
    // is 118 dots by 118 * 50 / 70 = 84, placed at 200, 200.
    for (const Cas c : {Cas{700, 500, 210, {0, 200, 2480, 1971}}, Cas{70, 50, 10, {200, 200, 318, 284}}}) {
        SCOPED_TRACE(c.largeur);
        imageDansLaFente(c.largeur, c.hauteur);
        table().largeurCopieMm = c.mm;
        const std::size_t avant = plat::printedPageCount();
        imprimeFigureDunmarel();
        EXPECT_EQ(plat::printedPageCount(), avant + 1);
        EXPECT_EQ(imageEnAttente(), 0u);
        const auto page = plat::lastPrintedPage();
        ASSERT_TRUE(page);
        EXPECT_TRUE(egaux(rectangleEtire(*page), c.attendu)) << texte(rectangleEtire(*page));
        const auto cadre = std::find_if(page->calls.begin(), page->calls.end(),
                                        [](const auto& e) { return e.call.kind == plat::DrawKind::Rectangle; });
        ASSERT_NE(cadre, page->calls.end());
        // Rectangle records two corners, where StretchBlt records a corner and a size. The frame
        // must fall exactly on the picture's edges, with a null brush so that it does not paint
        // over the picture.
        EXPECT_EQ(cadre->call.points[0], (plat::Point{c.attendu.left, c.attendu.top}));
        EXPECT_EQ(cadre->call.points[1], (plat::Point{c.attendu.right, c.attendu.bottom}));
        EXPECT_EQ(cadre->state.pen.color, 1u);
        EXPECT_EQ(cadre->state.pen.style, plat::PS_SOLID);
        EXPECT_EQ(cadre->state.pen.width, 1);
        EXPECT_EQ(cadre->state.brush.style, plat::BS_NULL);
    }
    const std::vector<std::uint8_t> pdf = octets(chemin("page.pdf"));
    ASSERT_GE(pdf.size(), 4u);
    EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 4), "%PDF");
}

// The print job, and the file a printer-less system proposes, are named after the figure whose
// picture is printed; a picture the figure did not give carries no name of it.
TEST_F(Impression, ThePrintIsNamedAfterTheFigureItShows) {
    TfigureVarenda& f = segment(200, 100);
    ASSERT_EQ(f.titre.str(), "segment : ");
    table().largeurCopieMm = 50;
    struct Cas {
        bool parLaFigure;
        const char* titre;
    };
    // The picture without a figure comes between two that have one: a title kept from the first
    // would show in the second, and the third proves that the name comes back.
    for (const Cas c : {Cas{true, "segment : "}, Cas{false, ""}, Cas{true, "segment : "}}) {
        SCOPED_TRACE(c.parLaFigure);
        if (c.parLaFigure) {
            // The rectangle comes first, since the fill copies the area the table describes. This
            // overload takes the figure, which is how the slot learns whose picture it holds.
            calculeRectangleImage(f);
            remplitBitmapImpressionCopie(f);
        } else {
            imageDansLaFente(70, 50);
        }
        const std::size_t avant = plat::printedPageCount();
        imprimeFigureDunmarel();
        ASSERT_EQ(plat::printedPageCount(), avant + 1);
        EXPECT_EQ(plat::lastPrintedPage()->title, c.titre);
    }
}

// A PDF the print dialog asks for is proposed beside the figure's file, whatever folder the teacher
// last opened or saved in; a figure with no file, or a picture no figure gave, where the save box
// would open.
TEST_F(Impression, ThePrintIsProposedBesideTheFiguresFile) {
    TfigureVarenda& f = segment(200, 100);
    table().largeurCopieMm = 50;
    // The working folder lives in the shared table and outlasts the test's figure, so its value is
    // kept here and put back at the end.
    const base::ChaineCourte avant = table().dossierDeTravail;
    const std::string quatreB = "/classe/G\xE9om\xE9trie/4e B/", eleves = "/classe/\xC9l\xE8ves/";
    struct Cas {
        const char* quoi;
        std::string fichier;  // none: a new figure
        std::string travail;  // the working folder
        bool parLaFigure;
        std::string propose;
    };
    // The rule the rows follow: the folder in the figure's file name wins; a bare name means the
    // current folder; with no file name it is the working folder, or the current one if that is
    // empty. A picture no figure gave goes to the working folder.
    const std::vector<Cas> cas = {
        {"its file in another folder", eleves + "le\xE7on.v2w", quatreB, true, eleves},
        {"its file in the working folder", quatreB + "le\xE7on.v2w", quatreB, true, quatreB},
        {"a new figure", "", quatreB, true, quatreB},
        {"a new figure, nothing opened yet", "", "", true, base::dossierCourant()},
        {"a bare name, read from the current folder", "le\xE7on.v2w", quatreB, true, base::dossierCourant()},
        // After the bare name's: nothing of that figure's file is left with the slot.
        {"a picture of no figure", "", quatreB, false, quatreB},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        // Just the name is changed on the one open figure. These folders need not exist, because
        // the page merely records the folder proposed.
        f.nomFichier.affecte(c.fichier);
        table().dossierDeTravail.affecte(c.travail);
        if (c.parLaFigure) {
            calculeRectangleImage(f);
            remplitBitmapImpressionCopie(f);
        } else {
            imageDansLaFente(70, 50);
        }
        const std::size_t pages = plat::printedPageCount();
        imprimeFigureDunmarel();
        ASSERT_EQ(plat::printedPageCount(), pages + 1);
        EXPECT_EQ(plat::lastPrintedPage()->folder, c.propose);
    }
    table().dossierDeTravail = avant;
}

TEST_F(Impression, WithoutPrinterNothingIsMeasuredNorPrinted) {
    plat::useNoPrinter();
    // A stale width that the update has to replace: with no printer it must become 0 and not keep
    // the last printer's value.
    table().largeurImprimableMm = 5;
    EXPECT_FALSE(impressionPossible());
    EXPECT_EQ(VRmetAjourPrinter(), 0);
    EXPECT_EQ(table().largeurImprimableMm, 0);
    imageDansLaFente(70, 50);
    table().largeurCopieMm = 10;
    const std::size_t avant = plat::printedPageCount();
    imprimeFigureDunmarel();
    EXPECT_EQ(plat::printedPageCount(), avant);
    // The picture is dropped even though nothing was printed, so it cannot come out later by
    // surprise.
    EXPECT_EQ(imageEnAttente(), 0u);
}

TEST_F(Impression, EachFillReplacesTheSlotAndEachOutputConsumesIt) {
    // The count of GDI objects before any fill; each later count is compared with it to catch a
    // bitmap left behind.
    const std::size_t objets = plat::gdiObjectCount();
    imageDansLaFente(30, 20);
    const plat::HBitmap premiere = imageEnAttente();
    imageDansLaFente(40, 20);
    EXPECT_NE(imageEnAttente(), premiere);
    // The earlier handle no longer names an object: filling a full slot deletes the picture it
    // held.
    EXPECT_EQ(plat::objectType(premiere), plat::ObjectType::None);
    EXPECT_EQ(plat::gdiObjectCount(), objets + 1);
    EXPECT_TRUE(enregistreImageJpegFigureDunmarel(chemin("a.jpg").c_str()));
    // Saving consumed the picture, so the count is back where it started.
    EXPECT_EQ(plat::gdiObjectCount(), objets);

    // On an empty slot every output does nothing.
    videPressePapiers();
    const std::size_t pages = plat::printedPageCount();
    EXPECT_FALSE(enregistreImageJpegFigureDunmarel(chemin("b.jpg").c_str()));
    EXPECT_FALSE(std::filesystem::exists(vktest::cheminSysteme(chemin("b.jpg"))));
    copieBitmapFigureDunmarel();
    copieAjusteeBitmapFigureDunmarel();
    imprimeFigureDunmarel();
    // The clipboard was emptied just before, so a zero handle shows that neither copy put anything
    // there.
    EXPECT_EQ(bitmapDuPressePapiers(), 0u);
    EXPECT_EQ(plat::printedPageCount(), pages);
    // Filling with no graphic only empties it.
    imageDansLaFente(30, 20);
    ::remplitBitmapImpressionCopie(0);
    EXPECT_EQ(imageEnAttente(), 0u);
    EXPECT_EQ(plat::gdiObjectCount(), objets);
}

}  // namespace
}  // namespace vr::test
