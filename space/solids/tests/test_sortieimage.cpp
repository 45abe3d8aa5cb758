/*
 * Checks what leaves a figure as a picture: clipboard copies, image files and printed pages. A
 * typical test opens a view, writes screen records by hand, sets a reference width, runs a copy,
 * save or print, then reads back the clipboard, the file or the recorded drawing calls. The
 * variables table, the state behind imageDessin(), the open-figure slots, the clipboard and the
 * chosen printer outlive a single test, so the fixture or the test puts values back. A view of 400
 * by 300 gives a picture of 401 by 301 pixels, and many expected numbers rest on that extra pixel.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/fichiers.h"
#include "base/tablepartagee.h"
#include "cacheessai.h"
#include "plane/render/sortieimage.h"
#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/emfdc.h"
#include "platform/printer.h"
#include "space/foundation/figures.h"
#include "space/foundation/repereecran.h"
#include "space/foundation/styles.h"
#include "space/model/constructions/lignessurfaces.h"
#include "space/model/constructions/points.h"
#include "space/solids/cadrage.h"
#include "space/solids/dessinecran.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/peinture.h"
#include "space/solids/sortieimage.h"
#include "testing/nominterne.h"

// Tests write this table through one call and read what the library changed through another, so
// the pointer must lead to the same shared table each time.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {
namespace {

using AppelSortie = plat::RecorderDc::Entry;

// Takes four bytes from offset at, lowest byte first, so 01 00 00 00 gives 1. The bounds check of
// at() makes a metafile that is too short throw std::out_of_range instead of reading past its end.
std::uint32_t lu32Sortie(const std::vector<std::uint8_t>& o, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(o.at(at + i)) << (8 * i);
    return v;
}

// A logical point of a recorded call in device units, by the call's own mapping.
plat::Point versPeripherique(const plat::DcState& s, plat::Point p) {
    // MM_TEXT ignores the extents, so one unit is one device pixel. Elsewhere the ratio is kept as
    // a double until the final rounding: with extents 3000 over 1000, window origin 0 and viewport
    // origin 124, x = 10 becomes 154.
    const double kx = s.mapMode == plat::MM_TEXT ? 1 : double(s.viewportExt.cx) / s.windowExt.cx;
    const double ky = s.mapMode == plat::MM_TEXT ? 1 : double(s.viewportExt.cy) / s.windowExt.cy;
    return {std::int32_t(std::lround((p.x - s.windowOrg.x) * kx + s.viewportOrg.x)),
            std::int32_t(std::lround((p.y - s.windowOrg.y) * ky + s.viewportOrg.y))};
}

// Owns a temporary folder and the helpers that fake a painted figure. A test that calls numerote()
// puts the address of f in a global table and relies on TearDown to take it out again.
class SortieImage : public essai::Caches {
protected:
    void SetUp() override {
        Caches::SetUp();
        enregistreCalculsLignesEtSurfaces();
        enregistreCalculsPoints();
        enregistreBlocDessin();
        plat::ensureGuiApplication();
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder.
        dossier_ = std::filesystem::temp_directory_path() / ("sortieimage_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dossier_);
        // A fitted copy writes this width and the table survives the test, so without the reset a
        // test could start from the previous one's value.
        VRTableDesVariablesPartagees()->largeurCopieMm = 0;
    }
    void TearDown() override {
        // Must run before the figure goes away: a slot still holding its address would dangle and
        // would also count as taken for later tests.
        for (auto& slot : tableFiguresOuvertes)
            if (slot == &f) slot = nullptr;
        std::filesystem::remove_all(dossier_);
        // Tests select a PDF printer or none at all, and that choice is global.
        plat::useDefaultPrinter();
        Caches::TearDown();
    }

    // A file of the folder as the system names it, and as the library does.
    std::string fichier(const std::string& nom) const { return (dossier_ / nom).string(); }
    std::string nomInterne(const std::string& nom) const { return vktest::nomInterne(dossier_ / nom); }

    // The fixture's figure in a free slot of the open figures: its number.
    std::int32_t numerote() {
        // Figure numbers start at 1, so slot 0 gives number 1. That leaves 0 free to report a full
        // table, which callers must check before using the number.
        for (std::size_t i = 0; i < tableFiguresOuvertes.size(); ++i)
            if (!tableFiguresOuvertes[i]) {
                tableFiguresOuvertes[i] = &f;
                return std::int32_t(i + 1);
            }
        ADD_FAILURE() << "no free figure slot";
        return 0;
    }

    // A segment object whose screen record is the given pieces on one row.
    std::uint8_t segmentEcran(std::vector<std::int32_t> x, std::int32_t y, bool premierCache) {
        // The ends given here only make a valid object to carry a style; they do not match the
        // screen pieces. The record is written directly, so a test knows the exact pixels without
        // depending on projection or hidden-part computation.
        const std::uint8_t n = segment({0, 0, 0}, {1, 1, 1});
        TdessinObjet*& d = placeDessin(f, n);
        alloueDessinObjet(categorieSegment, d);
        auto& l = commeDessin<TdessinLigne>(*d);
        l.style = objetNumero(f, n).style;
        for (std::size_t i = 0; i < x.size(); ++i) {
            l.segment.x[i] = x[i];
            l.segment.y[i] = y;
        }
        // The x values are the ends of consecutive pieces, one more than there are pieces: {100,
        // 140} is one piece. The list needs at least one value, because an empty one would wrap
        // the count to 255.
        l.segment.nombreMorceaux = std::uint8_t(x.size() - 1);
        l.segment.premierCache = premierCache ? 1 : 0;
        return n;
    }

    // Gives null when the clipboard cannot be opened, so callers assert on the result before
    // reading it. The clipboard is closed before the handle is turned into a context, which leaves
    // it free for the next copy.
    static const plat::EmfDc* metafichierCopie() {
        if (!plat::openClipboard(0)) return nullptr;
        const auto h = static_cast<plat::HMetafile>(plat::getClipboardData(plat::CF_ENHMETAFILE));
        plat::closeClipboard();
        return plat::metafileDc(h);
    }
    // Run before a copy so that a picture left by an earlier one cannot be mistaken for the new
    // result.
    static void videPressePapiers() {
        if (!plat::openClipboard(0)) return;
        plat::emptyClipboard();
        plat::closeClipboard();
    }

    std::filesystem::path dossier_;
};

TEST_F(SortieImage, laCopieAjusteeMesureLUniteDeReference) {
    vue(0, 0, 0, 0.1, 400, 400);
    ASSERT_DOUBLE_EQ(f.pixelsParUnite, 40);
    // With 0 here, millimetresReference is the printed length of one unit of the figure; with 1,
    // it is the width of the whole picture. Here 401 pixels at 40 per unit are 10.025 units, so
    // 100.25 mm, rounded to 100.
    f.referenceLargeurImage = 0;
    f.millimetresReference = 10;
    videPressePapiers();
    copieImageFigure(f, copieBitmapAjustee);
    const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    EXPECT_EQ(t->largeurImage, 401);
    EXPECT_DOUBLE_EQ(t->largeurCopieMm, 100);  // round(10 x 401 / 40)
    ASSERT_TRUE(plat::openClipboard(0));
    const auto image = static_cast<plat::HBitmap>(plat::getClipboardData(plat::CF_BITMAP));
    plat::closeClipboard();
    const auto taille = plat::bitmapSize(image);
    ASSERT_TRUE(taille);
    // 100 x 96 / 25.4 is 377.95, which rounds to 378 before the extra column is added.
    EXPECT_EQ(taille->cx, 379);  // 100 mm at 96 pixels per inch, and its white column
}

TEST_F(SortieImage, laCopieMetafichierPrendLeCadreEtLEchelleDeLaReference) {
    vue(0, 0, 0, 0.1, 400, 300);
    f.referenceLargeurImage = 1;
    // Frame sizes are in hundredths of a millimetre. For 100 mm the width is 10000 and the height
    // follows the picture's shape: 100 x 301 / 401 = 75.06 mm, so 7506. Without a usable width,
    // 401 pixels at 96 per inch make 106.10 mm, so 10610, and the scale stays 1. The -5 case shows
    // that a negative width is handled like 0.
    struct Cas {
        std::int32_t mm;
        std::int32_t largeur, hauteur;
        double echelle;
    };
    // 0 mm, the reset's value, keeps the picture's own size.
    for (const Cas c : {Cas{100, 10000, 7506, 96 * 100 / 25.4 / 401}, Cas{0, 10610, 7964, 1}, Cas{-5, 10610, 7964, 1}}) {
        SCOPED_TRACE(c.mm);
        f.millimetresReference = c.mm;
        videPressePapiers();
        copieImageFigure(f, 2);
        const plat::EmfDc* m = metafichierCopie();
        ASSERT_NE(m, nullptr);
        const std::vector<std::uint8_t> o = m->bytes();
        // An enhanced metafile starts with its header record, whose type is 1. The frame rectangle
        // begins at byte 24 as left, top, right, bottom, so the next two reads take its right and
        // bottom edges.
        EXPECT_EQ(lu32Sortie(o, 0), 1u);
        EXPECT_EQ(lu32Sortie(o, 24 + 8), std::uint32_t(c.largeur));
        EXPECT_EQ(lu32Sortie(o, 24 + 12), std::uint32_t(c.hauteur));
        EXPECT_NEAR(imageDessin().facteurEchelle, c.echelle, 1e-12);
        // The paint is the screen's again.
        EXPECT_EQ(imageDessin().dessinAEchelle, 0);
        EXPECT_EQ(imageDessin().dessinMetafichier, 0);
    }
}

TEST_F(SortieImage, aEchelle1LesMorceauxCachesSontQuatreTiretsFaitsALaMain) {
    vue(0, 0, 0, 0.1, 479, 300);
    f.referenceLargeurImage = 1;
    // 127 mm are 5 inches, hence 480 pixels, the exact width of this view. The scale is then 1 and
    // the recorded points can be compared directly with the screen record.
    f.millimetresReference = 127;  // a 480-pixel picture at 96 pixels per inch
    f.pointillesCaches = 1;
    segmentEcran({100, 140}, 50, true);
    videPressePapiers();
    copieImageFigure(f, 2);
    EXPECT_DOUBLE_EQ(imageDessin().facteurEchelle, 1);
    const plat::EmfDc* m = metafichierCopie();
    ASSERT_NE(m, nullptr);
    std::vector<std::vector<plat::Point>> lignes;
    for (const AppelSortie& a : m->calls())
        if (a.call.kind == plat::DrawKind::Line) {
            lignes.push_back(a.call.points);
            // A dotted pen would let the device choose the pattern; the dashes have to be separate
            // solid strokes.
            EXPECT_NE(a.state.pen.style, plat::PS_DOT);
        }
    // The 40 pixels from 100 to 140 split into 5 + 3 + 6 + 3 + 6 + 3 + 6 + 3 + 5: four dashes of
    // 3, gaps of 6 and an equal margin of 5 at both ends.
    const std::vector<std::vector<plat::Point>> attendu{{{105, 50}, {108, 50}}, {{114, 50}, {117, 50}},
                                                        {{123, 50}, {126, 50}}, {{132, 50}, {135, 50}}};
    EXPECT_EQ(lignes, attendu);
}

TEST_F(SortieImage, enregistreImageFigureParLaFinDuNom) {
    vue(0, 0, 0, 0.1, 491, 263);
    segmentEcran({10, 300}, 40, false);
    const std::int32_t n = numerote();
    ASSERT_GT(n, 0);
    // Never painted: it is painted first.
    ASSERT_FALSE(f.blocDessin && f.blocDessin->tampon);
    // The mixed case of the extension checks that the format is chosen without regard to case. The
    // library receives its own form of the name, while the checks on disk use the system's form.
    EXPECT_EQ(KRenregistreImageFigure(n, nomInterne("x.Jpg").c_str()), 1);
    QImage jpeg(QString::fromStdString(fichier("x.Jpg")));
    EXPECT_EQ(jpeg.width(), 492);
    EXPECT_EQ(jpeg.height(), 264);
    for (const std::string nom : {"x.EMF", "y.emf"}) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(KRenregistreImageFigure(n, nomInterne(nom).c_str()), 1);
        std::FILE* fich = std::fopen(fichier(nom).c_str(), "rb");
        ASSERT_NE(fich, nullptr);
        std::vector<std::uint8_t> o(8);
        ASSERT_EQ(std::fread(o.data(), 1, 8, fich), 8u);
        std::fclose(fich);
        // Type 1 is the header record of an enhanced metafile, so the extension really selected
        // that format and not a renamed bitmap.
        EXPECT_EQ(lu32Sortie(o, 0), 1u);
    }
    // Only the exact ending counts: jpeg is refused although it names the same format. The
    // refusals that follow cover a null name and figure numbers on either side of the valid range,
    // and none may leave a file behind.
    EXPECT_EQ(KRenregistreImageFigure(n, nomInterne("x.jpeg").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(fichier("x.jpeg")));
    EXPECT_EQ(KRenregistreImageFigure(n, nullptr), 0);
    EXPECT_EQ(KRenregistreImageFigure(65, nomInterne("z.jpg").c_str()), 0);
    EXPECT_EQ(KRenregistreImageFigure(0, nomInterne("z.jpg").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(fichier("z.jpg")));
}

TEST_F(SortieImage, uneImageDeMoinsDUnPixelNeDonneNiCopieNiFichierNiPage) {
    // A double frame squeezed by a resize: its sides less their margins cross.
    vue(0, 0, 0, 0.1, 400, 300);
    f.cadreImageAffiche = 1;
    f.cadreImage = {0.5, 0.5, 0.5, 0.5};
    const std::int32_t n = numerote();
    EXPECT_EQ(KRenregistreImageFigure(n, nomInterne("v.jpg").c_str()), 0);
    EXPECT_EQ(KRenregistreImageFigure(n, nomInterne("v.emf").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(fichier("v.jpg")));
    EXPECT_FALSE(std::filesystem::exists(fichier("v.emf")));
    videPressePapiers();
    // The literal is typed so that the braced list has a single element type. The three kinds are
    // the fitted bitmap, the screen bitmap and the metafile, and after each one both clipboard
    // formats must still be absent.
    for (const std::uint8_t genre : {copieBitmapAjustee, copieBitmapEcran, std::uint8_t{2}}) {
        copieImageFigure(f, genre);
        ASSERT_TRUE(plat::openClipboard(0));
        EXPECT_EQ(plat::getClipboardData(plat::CF_BITMAP), 0u);
        EXPECT_EQ(plat::getClipboardData(plat::CF_ENHMETAFILE), 0u);
        plat::closeClipboard();
    }
    plat::usePdfPrinter({nomInterne("v.pdf"), 210, 297, 300, 0, 0, 0, 0});
    // The page count keeps growing over the whole run, so a test compares it with an earlier
    // reading and not with 0.
    const std::size_t pages = plat::printedPageCount();
    EXPECT_FALSE(imprimeFigure(f));
    EXPECT_EQ(plat::printedPageCount(), pages);
}

TEST_F(SortieImage, sansImprimanteRienNEstImprime) {
    vue(0, 0, 0, 0.1, 400, 300);
    f.referenceLargeurImage = 1;
    f.millimetresReference = 100;
    plat::useNoPrinter();
    const std::size_t pages = plat::printedPageCount();
    EXPECT_FALSE(imprimeFigure(f));
    EXPECT_EQ(plat::printedPageCount(), pages);
    // Painted on a context with no page to measure, nothing is drawn to scale.
    plat::RecorderDc dc;
    // The figure only borrows the local context, so the pointer is cleared straight after the
    // call, before dc can go out of scope.
    f.contexteDessin = &dc;
    EXPECT_FALSE(preparePageImpression(f));
    f.contexteDessin = nullptr;
    EXPECT_EQ(dc.mapMode(), plat::MM_TEXT);
    // A print painted on such a context draws nothing at all and ends as any print.
    segmentEcran({10, 300}, 40, false);
    dessineFigureImprimee(f, dc);
    EXPECT_TRUE(dc.calls().empty());
    // Even a print that could not start has to clear its flags and restore every saved context
    // state; otherwise the next screen painting would run as a scaled print.
    EXPECT_EQ(f.impressionEnCours, 0);
    EXPECT_EQ(imageDessin().dessinAEchelle, 0);
    EXPECT_EQ(dc.saveDepth(), 0);
}

TEST_F(SortieImage, lImpressionPdfA300PpPlaceLImageALaLargeurDeReferenceDansSonDecoupage) {
    vue(0, 0, 0, 0.1, 400, 300);
    f.referenceLargeurImage = 1;
    f.millimetresReference = 100;
    // The ends lie outside the 401-pixel picture on purpose. The recorded points themselves are
    // checked against the clip below, so the line must already be cut to the picture and not
    // merely hidden by the clip.
    segmentEcran({-50, 450}, 100, false);  // across the whole window and beyond
    segmentEcran({20, 380}, 290, false);
    plat::usePdfPrinter({nomInterne("page.pdf"), 210, 297, 300, 0, 0, 0, 0});
    const auto page = plat::printerPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(imprimeFigure(f));
    EXPECT_EQ(f.impressionEnCours, 0);
    EXPECT_EQ(imageDessin().dessinAEchelle, 0);
    const auto imprimee = plat::lastPrintedPage();
    ASSERT_TRUE(imprimee);
    ASSERT_FALSE(imprimee->calls.empty());
    // The picture starts 5% of the page in from the left and from the top.
    const std::int32_t marge = std::int32_t(std::lround(page->pageWidth * 0.05));
    int lignes = 0;
    for (const AppelSortie& a : imprimee->calls) {
        // Every call of the print is clipped to the picture.
        ASSERT_TRUE(a.state.clip);
        const plat::Rect& c = *a.state.clip;
        EXPECT_EQ(c.left, marge);
        EXPECT_EQ(c.top, std::int32_t(std::lround(page->pageHeight * 0.05)));
        EXPECT_NEAR(c.right - c.left, 1181, 3);  // 100 mm at 300 dpi
        // One drawing unit is exactly three device pixels, horizontally here, whatever the width
        // asked for; the remaining scale goes into the coordinates.
        EXPECT_DOUBLE_EQ(double(a.state.viewportExt.cx) / a.state.windowExt.cx, 3.0);
        if (a.call.kind != plat::DrawKind::Line) continue;
        ++lignes;
        for (const plat::Point& p : a.call.points) {
            // Line points are recorded in drawing units and the clip in device pixels, so they are
            // converted before being compared.
            const plat::Point d = versPeripherique(a.state, p);
            EXPECT_GE(d.x, c.left);
            EXPECT_LE(d.x, c.right);
            EXPECT_GE(d.y, c.top);
            EXPECT_LE(d.y, c.bottom);
        }
    }
    EXPECT_GE(lignes, 2);
    // The first segment spans the whole picture's width.
    EXPECT_TRUE(std::filesystem::exists(fichier("page.pdf")));
}

// The main program prints the picture the print dialog prepared through the plane library: the
// job, and the file a printer-less system proposes, take the space figure's title.
TEST_F(SortieImage, lImagePrepareePourLImpressionPorteLeTitreDeLaFigure) {
    vue(0, 0, 0, 0.1, 400, 300);
    segmentEcran({20, 380}, 100, false);
    plat::usePdfPrinter({nomInterne("titre.pdf"), 210, 297, 300, 0, 0, 0, 0});
    VRTableDesVariablesPartagees()->largeurCopieMm = 50;
    for (const char* titre : {"cube.k3w : ", "Korimble_2 : "}) {
        SCOPED_TRACE(titre);
        f.titreFigure.affecte(titre);
        // The three steps depend on each other: the picture's rectangle is computed, the bitmap is
        // filled from it, and only then does the plane library print what was prepared. The title
        // must be set before the bitmap is filled, and it is expected back unchanged, trailing
        // separator included.
        calculeRectangleImage(f);
        remplitBitmapImpressionFigure(f);
        const std::size_t pages = plat::printedPageCount();
        imprimeFigureDunmarel();
        ASSERT_EQ(plat::printedPageCount(), pages + 1);
        EXPECT_EQ(plat::lastPrintedPage()->title, titre);
    }
}

// A figure's PDF is proposed beside its file, whatever folder was last opened or saved in; a
// figure with no file's where the save box would open. So through the main program (the picture
// prepared) and through the library's own window.
TEST_F(SortieImage, lImpressionEstProposeeACoteDuFichierDeLaFigure) {
    vue(0, 0, 0, 0.1, 400, 300);
    segmentEcran({20, 380}, 100, false);
    plat::usePdfPrinter({nomInterne("dossier.pdf"), 210, 297, 300, 0, 0, 0, 0});
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    t->largeurCopieMm = 50;
    // The working folder belongs to the shared table, so it is saved here and put back at the end
    // for later tests.
    const base::ChaineCourte avant = t->dossierDeTravail;
    // The accented letters are single Latin-1 bytes, the library's own form of names, so é is E9
    // and not a two-byte sequence.
    const std::string quatreB = "/classe/G\xE9om\xE9trie/4e B/", eleves = "/classe/\xC9l\xE8ves/";
    struct Cas {
        const char* quoi;
        std::string fichier, travail, propose;
    };
    // The figure's own folder wins over the working one: a file in eleves with quatreB as working
    // folder proposes eleves. Without a file the working folder is used, and when that is empty
    // too, the current folder.
    const std::vector<Cas> cas = {
        {"dans un autre dossier", eleves + "Cube section.k3w", quatreB, eleves},
        {"dans le dossier de travail", quatreB + "Cube section.k3w", quatreB, quatreB},
        {"nouvelle", "", quatreB, quatreB},
        {"nouvelle, rien d'ouvert encore", "", "", base::dossierCourant()},
    };
    for (const bool parLeProgramme : {true, false})
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.quoi) + (parLeProgramme ? ", programme" : ", bibliotheque"));
            f.nomFichier.affecte(c.fichier);
            t->dossierDeTravail.affecte(c.travail);
            const std::size_t pages = plat::printedPageCount();
            if (parLeProgramme) {
                calculeRectangleImage(f);
                remplitBitmapImpressionFigure(f);
                imprimeFigureDunmarel();
            } else {
                ASSERT_TRUE(imprimeFigure(f));
            }
            ASSERT_EQ(plat::printedPageCount(), pages + 1);
            EXPECT_EQ(plat::lastPrintedPage()->folder, c.propose);
        }
    t->dossierDeTravail = avant;
}

TEST_F(SortieImage, preparePageImpressionGardeLeRapportExactement3) {
    vue(0, 0, 0, 0.1, 400, 300);
    plat::usePdfPrinter({nomInterne("p.pdf"), 210, 297, 300, 0, 0, 0, 0});
    const auto page = plat::printerPage();
    ASSERT_TRUE(page);
    // Device pixels per millimetre of the page, about 11.8 at 300 dpi.
    const double p = double(page->pageWidth) / page->horzSize;
    f.referenceLargeurImage = 1;
    // Set by hand because the page is prepared here outside a real print; it is cleared again at
    // the end.
    f.impressionEnCours = 1;
    // f below 0.5, at 1.3 (round(3f) / round(f) would be 4), and above.
    for (const double facteur : {0.1, 0.4, 1.3, 2.7}) {
        SCOPED_TRACE(facteur);
        // The width is a whole number of millimetres, so the wanted factor is only approached and
        // the expected one is computed back from the rounded width. For 1.3, 1563.9 pixels give
        // about 132 mm, hence a factor close to 1.296.
        f.millimetresReference = std::int32_t(std::lround(facteur * 3 * 401 / p));
        const double attendu = p * (f.millimetresReference / 401.0) / 3;
        plat::RecorderDc dc;
        f.contexteDessin = &dc;
        ASSERT_TRUE(preparePageImpression(f));
        f.contexteDessin = nullptr;
        EXPECT_DOUBLE_EQ(imageDessin().facteurEchelle, attendu);
        EXPECT_EQ(dc.mapMode(), plat::MM_ANISOTROPIC);
        // Fixed extents of 1000 and 3000 keep the ratio exact, where extents rounded from the
        // scaled picture would drift for small factors.
        EXPECT_EQ(dc.windowExt().cx, 1000);
        EXPECT_EQ(dc.viewportExt().cx, 3000);
        EXPECT_DOUBLE_EQ(dc.scaleX(), 3.0);
        EXPECT_DOUBLE_EQ(dc.scaleY(), 3.0);
        EXPECT_EQ(dc.viewportOrg().x, std::lround(page->pageWidth * 0.05));
        ASSERT_TRUE(dc.clipRect());
        EXPECT_EQ(dc.clipRect()->right - dc.clipRect()->left, std::lround(401 * attendu * 3));
    }
    f.impressionEnCours = 0;
}

}  // namespace
}  // namespace kr

namespace kr {
namespace {

TEST_F(SortieImage, aEchelleUnNomGardeSonDecalageEnPixelsDeSonPoint) {
    TimageDessin& image = imageDessin();
    image.dessinAEchelle = 1;
    image.facteurEchelle = 2;
    // The clip is in scaled pixels, which decides whether the third label below is drawn.
    etatPeintureEspace().rectangleDecoupage = {0, 0, 1000, 1000};
    plat::RecorderDc dc;
    // The first call scales the point and then adds the label's offset unscaled, so the name stays
    // as close to its mark as on screen. The second has no point to refer to and scales the whole
    // position: (55, 30) becomes (110, 60).
    dessineNomPointDecale(dc, {50, 40}, {55, 30}, false, false, "A");
    dessineNomPointA(dc, 55, 30, false, false, "B");
    // A point whose scaled place leaves the clip keeps its label out too.
    dessineNomPointDecale(dc, {600, 40}, {5, 30}, false, false, "C");
    image.dessinAEchelle = 0;
    image.facteurEchelle = 1;
    const auto textes = dc.texts();
    ASSERT_EQ(textes.size(), 2u);
    EXPECT_EQ(textes[0].call.points[0], (plat::Point{105, 70}));  // (100, 80) + (5, -10)
    EXPECT_EQ(textes[1].call.points[0], (plat::Point{110, 60}));
}

TEST_F(SortieImage, laCopieEcranGardeLaTailleEtLaCopieNoirEtBlancNeGardeQueLeNoir) {
    vue(0, 0, 0, 0.1, 400, 300);
    const std::uint8_t n = segmentEcran({10, 300}, 40, false);
    // The colour is set on the screen record and not on the object, because the copy draws from
    // the record, which holds its own style.
    fixeCouleurEntiere(dessinObjet(f, n)->style, couleurBleue);
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    // An arbitrary marker value: it would change if the screen copy computed a printed width as
    // the fitted copy does.
    t->largeurCopieMm = 77;
    videPressePapiers();
    copieImageFigure(f, copieBitmapEcran);
    EXPECT_DOUBLE_EQ(t->largeurCopieMm, 77);  // a copy as it is measures nothing
    ASSERT_TRUE(plat::openClipboard(0));
    const auto taille = plat::bitmapSize(static_cast<plat::HBitmap>(plat::getClipboardData(plat::CF_BITMAP)));
    plat::closeClipboard();
    ASSERT_TRUE(taille);
    EXPECT_EQ(taille->cx, 401);
    EXPECT_EQ(taille->cy, 301);

    f.referenceLargeurImage = 1;
    f.millimetresReference = 100;
    for (const std::uint8_t noir : {0, 1}) {
        imageDessin().impressionNoirEtBlanc = noir;
        copieImageFigure(f, 2);
        const plat::EmfDc* m = metafichierCopie();
        ASSERT_NE(m, nullptr);
        int lignes = 0;
        for (const AppelSortie& a : m->calls())
            if (a.call.kind == plat::DrawKind::Line) {
                ++lignes;
                EXPECT_EQ(a.state.pen.color, noir ? plat::Colorref(couleurNoire) : plat::Colorref(couleurBleue));
            }
        EXPECT_EQ(lignes, 1);
        // The monochrome state lasts only for the copy; left on, it would turn the next screen
        // painting black as well.
        EXPECT_EQ(imageDessin().monochrome, 0);
    }
    imageDessin().impressionNoirEtBlanc = 0;
}

}  // namespace
}  // namespace kr
