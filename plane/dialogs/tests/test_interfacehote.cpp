// A figure in a host: made, titled and pictured from the host's properties, painted, activated
// by a click and hidden again, its values read and set, its texts given in blocks, destroyed.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/annexe.h"
#include "base/messagesprives.h"
#include "base/textefigure.h"
#include "plane/dialogs/tests/hote.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/mathtext/polices.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/render/crochetsevenements.h"
#include "plane/render/pipeline.h"
#include "plane/text/sauvegarde.h"
#include "platform/clipboard.h"
#include "platform/cursor.h"
#include "platform/jpeg.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "platform/memory.h"
#include "platform/modal.h"
#include "platform/printer.h"
#include "testing/rafaleclavier.h"
#include "testing/nominterne.h"
#include "testing/numerotest.h"

namespace vr::test {
namespace {

std::string texteBloc(plat::HGlobal bloc) {
    const auto* p = static_cast<const char*>(plat::globalLock(bloc));
    std::string t = p ? std::string(p, strnlen(p, plat::globalSize(bloc))) : std::string();
    plat::globalUnlock(bloc);
    return t;
}

// The left presses that reach the figure's dispatcher, by their position, while it lives.
struct PressionsNotees {
    static inline std::vector<int> pressions;
    CrochetsEvenements avant = crochetsEvenements;
    PressionsNotees() {
        pressions.clear();
        crochetsEvenements.pressionSourisGauche = [](TfigureVarenda&, const TmessageFigure& m) {
            pressions.push_back(m.lParam);
        };
    }
    ~PressionsNotees() { crochetsEvenements = avant; }
};

class InterfaceHote : public Hote {
protected:
    std::filesystem::path dossier = std::filesystem::temp_directory_path() /
                                    ("vr_hote_" + std::to_string(::getpid()) + "_" + vktest::numeroDuTest());
    InterfaceHote() { std::filesystem::create_directories(dossier); }
    ~InterfaceHote() override { std::filesystem::remove_all(dossier); }
    TfigureVarenda& figure(std::int16_t n) { return *figureNumero(n); }
    TVRFen& fenetre(std::int16_t n) { return *fenetreFigureHote(n); }
};

TEST_F(InterfaceHote, TheHostsPropertiesGiveTheTitleAndTheBackground) {
    const std::string image = vktest::nomInterne(dossier / "p.jpg");
    const plat::HBitmap b = plat::createBitmap(40, 30);
    ASSERT_TRUE(plat::saveBitmapJpeg(b, image, 90));
    plat::deleteObject(b);
    const std::string proprietes = "Nom=Triangle;Image=" + image;
    const std::int16_t n = cree(nullptr, proprietes.c_str());
    ASSERT_EQ(n, 1);
    EXPECT_EQ(figure(n).titre.vue(), "Triangle : ");
    EXPECT_EQ(figure(n).fichierImageFond.vue(), image);
    const auto taille = plat::bitmapSize(figure(n).imageFond);
    ASSERT_TRUE(taille);
    EXPECT_EQ(taille->cx, 40);
    EXPECT_EQ(taille->cy, 30);
    EXPECT_TRUE(objetDessine(figure(n).objets[objetRoxy].styleObjet));
    EXPECT_TRUE(plat::timerExists(fenetre(n).handle(), minuterieBattement));
    EXPECT_EQ(figure(n).fenetreDessin, hote.handle());
    EXPECT_EQ(figure(n).fenetreHote, hote.handle());
    EXPECT_FALSE(plat::isWindowVisible(fenetre(n).handle()));
    EXPECT_TRUE(boites.demandes.empty());

    EXPECT_EQ(titreDesProprietes("Nom=Triangle,Image=p.jpg", 1), "Triangle, : ");
    EXPECT_EQ(titreDesProprietes("Image=p.jpg", 3), "Figure-Varenda n\xB0" "3 : ");
    EXPECT_EQ(titreDesProprietes("Nom=ABC", 1), "ABC : ");
    EXPECT_EQ(imageDesProprietes("Nom=x;BitMap=a.bmp;Image=b.jpg;"), "b.jpg");
    EXPECT_EQ(imageDesProprietes("BitMap=a.bmp"), "a.bmp");
    // A picture that does not load is reported and left out.
    VRCreeFig(n, nullptr, nullptr, "Image=nulle-part.jpg");
    EXPECT_EQ(figure(n).titre.vue(), "Figure-Varenda n\xB0" "1 : ");
    EXPECT_TRUE(figure(n).fichierImageFond.estVide());
    EXPECT_EQ(figure(n).imageFond, 0u);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_NE(boites.demandes[0].text.find("nulle-part.jpg"), std::string::npos);
}

// A text no figure file could hold is refused when it is handed over, as such a file is: saving
// the figure could only fail.
TEST_F(InterfaceHote, ATextTooLongToBeSavedIsRefusedWhenHandedOver) {
    std::string texte = "Figure Varenda\r\nA point libre\r\nCommentaire\r\n";
    texte += std::string(65536 - texte.size() - 18, 'c') + "\r\nFin de la figure";
    ASSERT_EQ(texte.size(), 65536u);
    EXPECT_EQ(cree(texte.c_str()), 0);
    EXPECT_EQ(figureNumero(1), nullptr);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Chargement impossible\r\nFichier trop grand.");
    EXPECT_EQ(boites.demandes[0].caption, "Erreur");

    // A shorter text whose figure writes whole is a figure (one character less would write longer,
    // its point's values and the settings added); given again too long, it stays as it was.
    texte.erase(texte.find('c'), 1000);
    const std::int16_t n = cree(texte.c_str());
    ASSERT_EQ(n, 1);
    EXPECT_EQ(figure(n).nbObjets, nombreObjetsPredefinis + 1);
    EXPECT_EQ(boites.demandes.size(), 1u);
    texte.insert(texte.find('c'), 1000, 'c');
    VRCreeFig(n, nullptr, texte.c_str(), nullptr);
    ASSERT_NE(figureNumero(n), nullptr);
    EXPECT_EQ(figure(n).nbObjets, nombreObjetsPredefinis + 1);
    EXPECT_EQ(boites.demandes.size(), 2u);
}

TEST_F(InterfaceHote, SixtyFourFiguresAtMostAndADestroyedNumberIsReported) {
    for (int k = 1; k <= nombreFiguresOuvertes; ++k) ASSERT_EQ(cree(), k);
    EXPECT_TRUE(boites.demandes.empty());
    // The 65th is refused, and the host's user is told.
    EXPECT_EQ(cree(), 0);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, phraseAvecSautsDeLigne(erreurStructureSaturee));
    boites.demandes.clear();
    VRDetruitFigure(5);
    EXPECT_EQ(figureNumero(5), nullptr);
    EXPECT_EQ(fenetreFigureHote(5), nullptr);
    EXPECT_TRUE(boites.demandes.empty());
    VRDetruitFigure(5);
    VRDetruitFigure(0);
    VRDetruitFigure(200);
    ASSERT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(boites.demandes[0].caption, "Erreur: figure d\xE9j\xE0 d\xE9truite");
    EXPECT_EQ(boites.demandes[0].text, "5");
    EXPECT_EQ(cree(), 5);
}

const char* const texteReels =
    "Figure Varenda\r\na r\xE9" "el libre\r\nObjet libre a, param\xE8tre: 2.5\r\nb = 2*a\r\nc = sqrt(a-10)\r\n"
    "Fin de la figure";

TEST_F(InterfaceHote, ValuesAreReadAndAFreeRealIsSet) {
    const std::int16_t n = cree(texteReels);
    ASSERT_NE(n, 0);
    EXPECT_DOUBLE_EQ(VRValeurScalaireDouble(n, "b"), 5);
    EXPECT_DOUBLE_EQ(VRValeurScalaireDouble(n, "c"), 1.430175116073);
    EXPECT_DOUBLE_EQ(VRValeurScalaireDouble(n, "zz"), 2.430733063294);
    EXPECT_DOUBLE_EQ(VRValeurScalaireDouble(70, "b"), 2.430733063294);
    EXPECT_TRUE(VRObjetValide(n, "b"));
    EXPECT_FALSE(VRObjetValide(n, "c"));
    EXPECT_FALSE(VRObjetValide(n, "zz"));
    plat::pumpUntilIdle();
    hote.peintures = 0;
    EXPECT_EQ(VRAffecteScalaire(n, "a", 4), 0);
    EXPECT_DOUBLE_EQ(VRValeurScalaireDouble(n, "b"), 8);
    EXPECT_EQ(figure(n).figureModifiee, 1);
    plat::pumpUntilIdle();
    EXPECT_GT(hote.peintures, 0);
    // Not a free real: nothing.
    EXPECT_EQ(VRAffecteScalaire(n, "b", 100), 0);
    EXPECT_DOUBLE_EQ(VRValeurScalaireDouble(n, "b"), 8);
}

TEST_F(InterfaceHote, TextsComeInBlocksAFailedQueryLeavesNone) {
    const std::int16_t n = cree(texteReels);
    const std::size_t blocs = plat::globalBlockCount();
    EXPECT_EQ(VRfournitHandleSurTexte(n, "xyz"), 0u);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].caption, "Phrase incorrecte.");
    EXPECT_EQ(plat::globalBlockCount(), blocs);
    EXPECT_EQ(figure(n).modeRequete, 0);

    const plat::HGlobal texte = VRTexteFigure(n);
    ASSERT_NE(texte, 0u);
    EXPECT_EQ(plat::globalSize(texte), 65536u);
    EXPECT_NE(texteBloc(texte).find("b = 2*a"), std::string::npos);
    plat::globalFree(texte);

    const plat::HGlobal version = VR32NumeroVersion();
    EXPECT_EQ(texteBloc(version), "1.4.0.0");
    EXPECT_EQ(plat::globalSize(version), 10u);
    plat::globalFree(version);

    // A name that fills the ten bytes gets a block of its own length.
    EXPECT_EQ(VRNomLibreActif(n), 0u);
    const plat::HGlobal abc = VRHandleSurPhraseDeNumero(11114);
    ASSERT_NE(abc, 0u);
    EXPECT_EQ(texteBloc(abc), phraseDeNumero(11114));
    plat::globalFree(abc);

    // The length is answered whether the file could be written or not; the block goes.
    const plat::HGlobal bloc = plat::globalAlloc(plat::GMEM_FIXED | plat::GMEM_ZEROINIT, 100);
    std::memcpy(plat::globalLock(bloc), "abc", 3);
    plat::globalUnlock(bloc);
    EXPECT_EQ(EnregistreTexteEtRenvoieLongueur(bloc, vktest::nomInterne(dossier / "absent" / "t.txt").c_str()), 3);
    EXPECT_EQ(plat::globalSize(bloc), 0u);
    EXPECT_EQ(plat::globalBlockCount(), blocs);

    const plat::HGlobal mesures = ParamEncombr("\\x^2\\");
    EXPECT_GE(plat::globalSize(mesures), 22u);
    EXPECT_EQ(texteBloc(mesures).back(), '1') << texteBloc(mesures);
    plat::globalFree(mesures);
}

TEST_F(InterfaceHote, AClickLaysTheWindowOverTheHostWhichGetsItBackOnDeactivation) {
    const std::int16_t n = cree();
    const plat::Hwnd v = fenetre(n).handle();
    // Inactive, the host paints it framed in cyan; active, its own window frames it in blue.
    plat::ImageDc dc(492, 264);
    VRRepeintFigure(n, &dc);
    EXPECT_EQ(dc.getPixel(0, 0), plat::rgb(0, 255, 255));
    plat::activateWindow(hote.handle());
    VRMouseDown(n, 1, 0, 0, 0);
    repeintFigureVRparNumero(n, &dc);
    EXPECT_EQ(dc.getPixel(0, 0), plat::rgb(0, 0, 255));
    EXPECT_TRUE(plat::isWindowVisible(v));
    EXPECT_EQ(figure(n).fenetreDessin, v);
    EXPECT_EQ(plat::getParent(v), hote.handle());
    plat::Rect r{};
    ASSERT_TRUE(plat::getClientRect(v, r));
    EXPECT_EQ(r.right, 492);
    EXPECT_EQ(r.bottom, 264);

    // Unchanged: hidden, nothing told.
    FenetreHote autre;
    plat::activateWindow(autre.handle());
    plat::pumpUntilIdle();
    EXPECT_FALSE(plat::isWindowVisible(v));
    EXPECT_EQ(figure(n).fenetreDessin, hote.handle());
    EXPECT_TRUE(hote.touches.empty());
    // Changed: the host is told at each deactivation.
    figure(n).figureModifiee = 1;
    for (int fois = 1; fois <= 2; ++fois) {
        plat::activateWindow(hote.handle());
        VRMouseDown(n, 1, 0, 0, 0);
        plat::activateWindow(autre.handle());
        plat::pumpUntilIdle();
        EXPECT_EQ(hote.touches, std::vector<plat::WParam>(static_cast<std::size_t>(fois), 1025));
    }
    // While a box of the library is up, losing the activation hides nothing.
    plat::activateWindow(hote.handle());
    VRMouseDown(n, 1, 0, 0, 0);
    base::boiteMessageOuverte = true;
    plat::activateWindow(autre.handle());
    base::boiteMessageOuverte = false;
    plat::pumpUntilIdle();
    EXPECT_TRUE(plat::isWindowVisible(v));
}

// Still shown while another window is active (a box of the library kept it), the figure window
// is activated by a press before the press is handled.
TEST_F(InterfaceHote, APressOnTheInactiveFigureWindowActivatesItFirst) {
    const PressionsNotees notees;
    const std::vector<int>& pressions = PressionsNotees::pressions;
    const std::int16_t n = cree();
    const plat::Hwnd v = fenetre(n).handle();
    plat::activateWindow(hote.handle());
    VRMouseDown(n, 1, 0, 0, 0);
    FenetreHote autre;
    base::boiteMessageOuverte = true;
    plat::activateWindow(autre.handle());
    base::boiteMessageOuverte = false;
    plat::pumpUntilIdle();
    ASSERT_TRUE(plat::isWindowVisible(v));
    ASSERT_EQ(plat::getActiveWindow(), autre.handle());
    crochetsEvenements.pressionSourisGauche = [](TfigureVarenda&, const TmessageFigure& m) {
        PressionsNotees::pressions.push_back(m.lParam);
        PressionsNotees::pressions.push_back(plat::getActiveWindow() == plat::rootWindow(fenetreFigureHote(1)->handle()));
    };
    plat::send(v, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 7);
    EXPECT_EQ(plat::getActiveWindow(), plat::rootWindow(v));
    EXPECT_EQ(pressions, (std::vector<int>{7, 1}));
    EXPECT_TRUE(plat::isWindowVisible(v));
    plat::pumpUntilIdle();
    EXPECT_TRUE(plat::isWindowVisible(v));
}

TEST_F(InterfaceHote, ShiftAltAsksTheHostADoubleClickOpensTheMenuOnce) {
    const PressionsNotees notees;
    const std::vector<int>& pressions = PressionsNotees::pressions;
    const std::int16_t n = cree();
    VRMouseDown(n, 1, 0, 0, 0);
    const plat::Hwnd v = fenetre(n).handle();
    plat::setAsyncKeyState(plat::VK_MENU, true);
    plat::send(v, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON | plat::MK_SHIFT, 5 | (6 << 16));
    plat::setAsyncKeyState(plat::VK_MENU, false);
    EXPECT_EQ(hote.touches, std::vector<plat::WParam>{2048});
    EXPECT_TRUE(pressions.empty());
    // The first press of a double click is a press; the second belongs to the double click.
    plat::send(v, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, 7);
    plat::send(v, plat::WM_LBUTTONUP, 0, 7);
    menus.clear();
    plat::send(v, plat::WM_LBUTTONDBLCLK, plat::MK_LBUTTON, 7);
    plat::send(v, plat::WM_LBUTTONUP, 0, 7);
    EXPECT_EQ(menus.size(), 1u);
    EXPECT_EQ(pressions, std::vector<int>{7});
    // Moving without a button held passes nothing.
    plat::send(v, plat::WM_MOUSEMOVE, 0, 9);
    EXPECT_EQ(pressions.size(), 1u);
    // A host that destroys the figure while the window asks it something: the window goes once
    // its handler returned.
    hote.surTouche = [n](plat::WParam) { VRDetruitFigure(n); };
    plat::setAsyncKeyState(plat::VK_MENU, true);
    plat::send(v, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON | plat::MK_SHIFT, 0);
    plat::setAsyncKeyState(plat::VK_MENU, false);
    hote.surTouche = nullptr;
    EXPECT_EQ(figureNumero(n), nullptr);
    EXPECT_EQ(fenetreFigureHote(n), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(plat::isWindow(v));
}

// Keys typed faster than the figure handles them: each is read with the Shift it was typed
// with, so Shift+N shows or hides the names and a plain n does not.
TEST_F(InterfaceHote, KeysQueuedTogetherAreReadWithTheirOwnShift) {
    const std::int16_t n = cree();
    VRMouseDown(n, 1, 0, 0, 0);
    vktest::majNEnRafale(fenetre(n).client(), [&] { return figure(n).nomsPointsAffiches != 0; });
}

TEST_F(InterfaceHote, WithItsCommandDialogOpenAClickServesTheDialogWithoutActivating) {
    const PressionsNotees notees;
    const std::vector<int>& pressions = PressionsNotees::pressions;
    const std::int16_t n = cree();
    TtableDesVariablesPartagees* t = tablePartagee();
    ASSERT_TRUE(base::reserveFenetreAnnexe(t, fenetre(n).handle(), n));
    plat::FunctionWindow dialogue(nullptr);
    t->typeFenetreAnnexe = 1;
    t->fenetreAnnexe = dialogue.handle();
    VRMouseDown(n, 1, 0, 10.4f, 20.6f);
    EXPECT_EQ(pressions, std::vector<int>{10 | (21 << 16)});
    EXPECT_FALSE(plat::isWindowVisible(fenetre(n).handle()));
    VRMouseDown(n, 0, 0, 3, 3);
    EXPECT_EQ(pressions.size(), 1u);
    // The cursor is the dialog's meanwhile.
    plat::setCursor(0);
    CurseurVR("QUILLMARK");
    EXPECT_EQ(plat::getCursor(), 0u);
    t->typeFenetreAnnexe = 0;
    CurseurVR("quillmark");
    EXPECT_EQ(plat::getCursor(), 0u);
    CurseurVR("QUILLMARK");
    EXPECT_EQ(plat::getCursor(), plat::loadCursor("QUILLMARK"));
    EXPECT_NE(plat::getCursor(), 0u);
    plat::setCursor(0);
}

TEST_F(InterfaceHote, ExpressionsAreWrittenInTheCellsOfSizeZero) {
    for (const std::int32_t taille : {0, 4}) {
        SetFontTaille(taille);
        plat::ImageDc dc(100, 100);
        EcritExpr(&dc, "A", 16, 30);
        int gauche = 100, haut = 100, droite = -1, bas = -1;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (dc.getPixel(x, y) != plat::rgb(255, 255, 255)) {
                    gauche = std::min(gauche, x), haut = std::min(haut, y);
                    droite = std::max(droite, x), bas = std::max(bas, y);
                }
        EXPECT_GE(gauche, 15) << taille;  // a shade of the glyph's edge may fall one pixel out
        EXPECT_GE(haut, 30) << taille;
        EXPECT_LE(droite, 24) << taille;
        EXPECT_LE(bas, 45) << taille;
        EXPECT_LT(gauche, droite) << taille;
        EXPECT_EQ(taillePoliceCourante(), taille);
    }
    SetFontTaille(1);
}

TEST_F(InterfaceHote, TheAdjustedCopyHasTheAskedWidth) {
    const std::int16_t n = cree();
    VRCopierDessinAjuste(n, 100);
    ASSERT_TRUE(plat::openClipboard(hote.handle()));
    const auto bitmap = static_cast<plat::HBitmap>(plat::getClipboardData(plat::CF_BITMAP));
    plat::closeClipboard();
    ASSERT_NE(bitmap, 0u);
    const auto taille = plat::bitmapSize(bitmap);
    ASSERT_TRUE(taille);
    EXPECT_EQ(taille->cx, 379);
    EXPECT_EQ(taille->cy, 204);
}

TEST_F(InterfaceHote, ThePrinterSizeIsStoredEvenWhenTheSetUpIsCancelled) {
    plat::usePdfPrinter({vktest::nomInterne(dossier / "p.pdf")});
    TtableDesVariablesPartagees* t = tablePartagee();
    t->largeurImprimableMm = 0;
    t->hauteurImprimableMm = 0;
    int dialogues = 0;
    const plat::ModalResponder ancien = plat::setModalResponder([&](QDialog&) {
        ++dialogues;
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(VRconfigureImprimante(), 297);
    EXPECT_EQ(dialogues, 1);
    EXPECT_EQ(t->largeurImprimableMm, 210);
    EXPECT_EQ(t->hauteurImprimableMm, 297);
    plat::setModalResponder(ancien);
    plat::useDefaultPrinter();
}

// No printer at all: the set-up says so, rather than doing nothing.
TEST_F(InterfaceHote, ThePrinterSetUpSaysWhyItCannotOpen) {
    plat::useNoPrinter();
    int dialogues = 0;
    const plat::ModalResponder ancien = plat::setModalResponder([&](QDialog&) {
        ++dialogues;
        return int(QDialog::Rejected);
    });
    VRconfigureImprimante();
    EXPECT_EQ(dialogues, 0);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Impression impossible");
    EXPECT_EQ(boites.demandes[0].caption, "Configurer l'imprimante");
    plat::setModalResponder(ancien);
    plat::useDefaultPrinter();
}

}  // namespace
}  // namespace vr::test

namespace vr::test {
namespace {

// The figure texts written while it lives: what a host's placement line costs beyond itself.
struct TextesEcritsNotes {
    static inline int nombre = 0;
    static inline std::uint16_t (*ecrit)(const TfigureVarenda&, std::string&) = nullptr;
    TextesEcritsNotes() {
        ecrit = crochetsTexte.ecritTexteFigure;
        crochetsTexte.ecritTexteFigure = [](const TfigureVarenda& f, std::string& t) {
            ++nombre;
            return ecrit(f, t);
        };
    }
    ~TextesEcritsNotes() { crochetsTexte.ecritTexteFigure = ecrit; }
};

std::string textePoints(int nombre) {
    std::string t = "Figure Varenda\r\n";
    for (int k = 1; k <= nombre; ++k) {
        const std::string p = "P" + std::to_string(k);
        t += p + " point libre\r\n   Objet libre " + p + ", param\xE8tres: 1, 1\r\n";
    }
    return t + "Segment [P1P2]\r\nFin de la figure";
}

// P1 placed, in the language in use as a host would write it ("Objet libre #1, paramètres: #2, #3").
constexpr std::uint16_t phrasePlacementDeuxParametres = 2005;
void place(std::int16_t n, const std::string& valeurs) {
    std::string ligne = phraseDeNumero(phrasePlacementDeuxParametres);
    ligne.replace(ligne.find("#2, #3"), 6, valeurs);
    ligne.replace(ligne.find("#1"), 2, "P1");
    VRExecuteLigneFig(n, ligne.c_str());
}

// A host driving a drag by placement lines, reading the figure between them as a control page
// does: the figure is known to have room from one line to the next whatever is read between,
// and known no more once something else changed it.
TEST_F(InterfaceHote, PlacementLinesStayTrustedAcrossReadsAndNotAcrossAChange) {
    const std::int16_t n = cree(textePoints(3).c_str());
    ASSERT_NE(n, 0);
    const TextesEcritsNotes textes;
    place(n, "2, 1");
    struct Lecture {
        const char* quoi;
        std::function<void()> lit;
    };
    const Lecture lectures[] = {
        {"VRObjetValide", [&] { VRObjetValide(n, "P2"); }},
        {"VRValeurScalaireDouble", [&] { VRValeurScalaireDouble(n, "P2"); }},
        {"VRTexteFigure", [&] { plat::globalFree(VRTexteFigure(n)); }},
        {"VRNomLibreActif", [&] { plat::globalFree(VRNomLibreActif(n)); }},
        {"VRDernierLibreBouge", [&] { plat::globalFree(VRDernierLibreBouge(n)); }},
        {"VRfigureModifiee", [&] { VRfigureModifiee(n); }},
        {"a query line", [&] { plat::globalFree(VRfournitHandleSurTexte(n, "Valeur de P2")); }},
        {"the host's paint", [&] { plat::pumpUntilIdle(); }},
    };
    for (const Lecture& l : lectures) {
        SCOPED_TRACE(l.quoi);
        l.lit();
        TextesEcritsNotes::nombre = 0;
        place(n, "3, 1");
        place(n, "4, 1");
        EXPECT_EQ(TextesEcritsNotes::nombre, 0);
    }
    const Lecture changements[] = {
        {"a host's line", [&] { VRExecuteLigneFig(n, "Q point libre"); }},
        {"VRAffecteScalaire", [&] { VRExecuteLigneFig(n, "x r\xE9""el libre"); VRAffecteScalaire(n, "x", 2); }},
        // Another language: the one in force changes nothing.
        {"the language", [&] { VRappliqueLangue(2); }},
    };
    for (const Lecture& c : changements) {
        SCOPED_TRACE(c.quoi);
        place(n, "5, 1");
        c.lit();
        TextesEcritsNotes::nombre = 0;
        place(n, "6, 1");
        EXPECT_GT(TextesEcritsNotes::nombre, 0);
    }
    VRappliqueLangue(1);
}

// A figure of one free point P1 and k objects built on it (its images by a homothety of centre
// P1), whose German sentences are longer than the French ones.
std::string texteUnPoint(int k) {
    std::string t = "Figure Varenda\r\nP1 point libre\r\n   Objet libre P1, param\xE8tres: 1, 1\r\n";
    for (int i = 1; i <= k; ++i)
        t += "M" + std::to_string(i) + " image de P1 par l'homoth\xE9tie de centre P1 et de rapport 2\r\n";
    return t + "Fin de la figure";
}

// A host that answers the notice of a placement line by changing the figure itself (its
// language, its whole text): the next placement line is checked against the figure as it is
// now, and a place it has no room for is refused with one box; the figure stays saveable.
TEST_F(InterfaceHote, AChangeNestedInTheHostsNoticeIsNotPassedOverByTheNextPlacementLine) {
    struct Cas {
        const char* quoi;
        std::function<void(std::int16_t n)> change;
    };
    std::string texteEntier;
    const Cas cas[] = {
        {"the language", [](std::int16_t) { VRappliqueLangue(3); }},
        {"a whole text", [&](std::int16_t n) { VRExecuterTexte(n, texteEntier.c_str()); }},
    };
    const auto longueur = [&](std::int16_t n) {
        std::string t;
        return crochetsTexte.ecritTexteFigure(figure(n), t) == 0 ? t.size() : 0;
    };
    const auto commente = [&](std::int16_t n, std::size_t k) {
        figure(n).commentaire = TtexteDetenu(std::string(k, 'c'));
        figure(n).figureModifiee = 1;
    };
    // How much longer the German text is than the French one.
    const auto ecart = [&](std::int16_t n) {
        commente(n, 1);
        const std::size_t francais = longueur(n);
        VRappliqueLangue(3);
        const std::size_t allemand = longueur(n);
        VRappliqueLangue(1);
        return static_cast<long>(allemand) - static_cast<long>(francais);
    };
    // As many objects as make the German text 36 to 54 characters longer.
    int k = 0;
    for (int essai = 1; essai <= 20 && k == 0; ++essai) {
        const std::int16_t n = cree(texteUnPoint(essai).c_str());
        ASSERT_NE(n, 0);
        if (const long e = ecart(n); e >= 36 && e <= 54) k = essai;
        VRDetruitFigure(n);
    }
    ASSERT_GT(k, 0);
    // Room for the place of P1 in French (two values of 28 characters), and in German less than
    // the long place below needs; the whole text leaves 10 characters in French.
    constexpr std::size_t marge = 60;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        const std::int16_t n = cree(texteUnPoint(k).c_str());
        ASSERT_NE(n, 0);
        const long allemand = ecart(n);
        ASSERT_GE(allemand, 36);
        ASSERT_LE(allemand, 54);
        const std::size_t francais = longueur(n);
        if (std::string_view(c.quoi) == "a whole text") {
            commente(n, base::longueurMaxTexteFigure - 10 - francais + 1);
            ASSERT_EQ(crochetsTexte.ecritTexteFigure(figure(n), texteEntier), 0);
        }
        commente(n, base::longueurMaxTexteFigure - marge - francais + 1);
        ASSERT_EQ(longueur(n) + marge, base::longueurMaxTexteFigure);

        place(n, "2, 1");
        bool arme = true;
        hote.surTouche = [&](plat::WParam w) {
            if (w == toucheTexteModifie && std::exchange(arme, false)) c.change(n);
        };
        place(n, "3, 1");
        hote.surTouche = nullptr;
        ASSERT_FALSE(arme);
        ASSERT_GT(longueur(n), 0u);
        const double avant = reelObjet1(figure(n), numeroObjetDesigne(figure(n), "P1"));
        boites.demandes.clear();
        const TextesEcritsNotes textes;
        TextesEcritsNotes::nombre = 0;
        place(n, "-0.123456789012, -0.123456789012");
        EXPECT_GT(TextesEcritsNotes::nombre, 0);
        EXPECT_EQ(reelObjet1(figure(n), numeroObjetDesigne(figure(n), "P1")), avant);
        ASSERT_EQ(boites.demandes.size(), 1u);
        EXPECT_NE(boites.demandes[0].text.find(phraseDeNumero(erreurStructureSaturee)), std::string::npos)
            << boites.demandes[0].text;
        EXPECT_GT(longueur(n), 0u);
        VRappliqueLangue(1);
        VRDetruitFigure(n);
    }
}

}  // namespace
}  // namespace vr::test
