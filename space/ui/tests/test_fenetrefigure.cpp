// A space figure in a host's window through the hosts' entry points: the slot it takes, its
// caption and background picture, activation by a press and the heartbeat that hides it when
// the host moves, the host's notices, values read and set by name, and every entry point's
// answer to a number that names no hosted figure.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/etat.h"
#include "base/tablepartagee.h"
#include "plane/mathtext/infoobjet.h"
#include "platform/cursor.h"
#include "platform/dc.h"
#include "platform/jpeg.h"
#include "platform/keys.h"
#include "platform/memory.h"
#include "platform/popupmenu.h"
#include "platform/widgetwindow.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/langues.h"
#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/model/formules.h"
#include "space/model/tests/objetessai.h"
#include "space/ui/evenements.h"
#include "space/ui/fenetrefigure.h"
#include "space/ui/interfacehote.h"
#include "space/ui/tests/creationessai.h"

namespace kr {
namespace {

// Drives the hosted-figure entry points against a real top-level host window and reads the results
// back from four records: key-up messages caught by the host, popup menu requests, mouse messages
// taken by replaced event hooks, and message boxes. The fixture puts the recorders in before a
// test and destroys the hosted figures after it, so each test can count on slot 1 being free. A
// test creates a figure, acts on it by its number, then inspects the figure record, its window or
// the records. Heartbeats run when the test advances the clock, and deferred window deletions when
// it flushes them.
class FenetreKRHote final : public plat::WidgetWindow {
public:
    FenetreKRHote() : WidgetWindow(plat::WindowKind::TopLevel) {}
    // The window goes here rather than in the base destructor, where handleMessage would no longer
    // dispatch to this class and touches would already be gone.
    ~FenetreKRHote() override { destroy(); }
    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override {
        // The library speaks to its host through WM_KEYUP with a code in wParam. The code is noted
        // and the message still goes on to the base class.
        if (message == plat::WM_KEYUP) touches.push_back(w);
        return WidgetWindow::handleMessage(message, w, l);
    }
    std::vector<plat::WParam> touches;
};

// Reads at most the block's own size, so a block without a terminator is not overrun. A block that
// cannot be locked reads as an empty text, just like an empty block, which is why the tests also
// check the size. The block is not freed: that stays with the caller.
std::string fenetreKRTexteBloc(plat::HGlobal bloc) {
    const auto* p = static_cast<const char*>(plat::globalLock(bloc));
    std::string t = p ? std::string(p, strnlen(p, plat::globalSize(bloc))) : std::string();
    plat::globalUnlock(bloc);
    return t;
}

class FenetreFigureKR : public essai::CreationFigureEssai {
protected:
    FenetreKRHote hote;
    std::vector<plat::PopupMenuRequest> menus;
    plat::PopupMenuResponder ancienMenu;
    // Copied when the fixture is built, before a test replaces executeTexte or executionDirecte,
    // and put back whole in TearDown.
    CrochetsHoteKR hoteAvant = crochetsHoteKR();
    // Static so that hooks without a capture can write to it. It therefore outlives a test and has
    // to be cleared in SetUp.
    static inline std::vector<TmessageFigure> recus;
    // Runs inside the press hook, which lets a test act while the window is still handling the
    // press.
    static inline std::function<void()> pendantPression;

    void SetUp() override {
        CreationFigureEssai::SetUp();
        installeEvenements();
        // A bubble an earlier case left shown (only a widget application shows one) would keep
        // every figure window from taking its loss of activation for leaving.
        ::fermeInfoObj();
        recus.clear();
        pendantPression = nullptr;
        // The message is copied before pendantPression runs, because that call may destroy the
        // figure; nothing here touches the figure afterwards.
        crochetsEvenements().pressionSourisGauche = [](TfigureKorimble&, const TmessageFigure& m) {
            recus.push_back(m);
            if (pendantPression) pendantPression();
        };
        crochetsEvenements().relachementSourisGauche = [](TfigureKorimble&, const TmessageFigure& m) {
            recus.push_back(m);
        };
        // Releases and moves share one recorder, so recus keeps them in order of arrival and the
        // message field tells them apart.
        crochetsEvenements().relachementSourisDroite = crochetsEvenements().relachementSourisGauche;
        crochetsEvenements().mouvementSouris = crochetsEvenements().relachementSourisGauche;
        hote.setClientSize(400, 300);
        plat::showWindow(hote.handle(), plat::SW_SHOW);
        // Each request is noted and answered at once with 0, so no test waits for a choice.
        ancienMenu = plat::setPopupMenuResponder([this](const plat::PopupMenuRequest& r) {
            menus.push_back(r);
            return 0u;
        });
    }
    void TearDown() override {
        // Slots without a hosted window are skipped: destroying one of those would raise a message
        // box.
        for (std::int16_t n = 1; n <= nombreFiguresOuvertes; ++n)
            if (fenetreFigureHote(n)) KRDetruitFigure(n);
        // Destroying a figure only schedules its window's deletion. The flush carries it out while
        // the host, a member of the fixture, still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        plat::setPopupMenuResponder(std::move(ancienMenu));
        crochetsHoteKR() = hoteAvant;
        plat::setCursor(0);
        CreationFigureEssai::TearDown();
    }
    // The entry point takes file, text, parameters; here the order is reversed so that the
    // parameters can be given alone. The result is the slot number, or 0 on failure.
    std::int16_t cree(const char* parametres = nullptr, const char* texte = nullptr, const char* fichier = nullptr) {
        return KRCreeFigEtRenvoieNumero(hote.handle(), fichier, texte, parametres);
    }
    // No null check: n must name a living figure, and for fenetreKR a hosted one.
    TfigureKorimble& figure(std::int16_t n) { return *figureDeNumero(n); }
    TKRFen& fenetreKR(std::int16_t n) { return *fenetreFigureHote(n); }
};

TEST_F(FenetreFigureKR, AHostedFigureTakesTheFirstSlotFreeOfAnyFigureSixtyFourAtMost) {
    // A main-program figure has no window: its slot is not free.
    const std::int32_t programme = creeFigureKRPourFenetreExterne(fenetre.handle(), nullptr, 0xFFFFFF);
    ASSERT_EQ(programme, 1);
    const std::int16_t n = cree();
    ASSERT_EQ(n, 2);
    EXPECT_EQ(figureDeNumero(1)->fenetreHote, 0u);
    // With slot 1 held by the program, the hosted figures must fill 2, 3 and so on to the last
    // slot in order.
    for (int k = 3; k <= nombreFiguresOuvertes; ++k) ASSERT_EQ(cree(), k);
    EXPECT_TRUE(boites.demandes.empty());
    // One creation too many answers 0 and raises a single box.
    EXPECT_EQ(cree(), 0);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_NE(boites.demandes[0].text.find("satur"), std::string::npos);
    boites.demandes.clear();

    // Frees a slot in the middle of a full table, silently. It is then the only free one, so the
    // creation that ends this test must get 5 again.
    KRDetruitFigure(5);
    EXPECT_EQ(figureDeNumero(5), nullptr);
    EXPECT_EQ(fenetreFigureHote(5), nullptr);
    EXPECT_TRUE(boites.demandes.empty());
    // Destroyed twice, or the program's figure: the box says so; 0 is nothing.
    KRDetruitFigure(5);
    KRDetruitFigure(1);
    KRDetruitFigure(0);
    // Three calls but two boxes: one for 5, one for the program's figure 1, none for 0.
    ASSERT_EQ(boites.demandes.size(), 2u);
    // The caption is compared byte for byte in a single-byte encoding, where \xE9 and \xE0 are the
    // accented letters, not in UTF-8.
    EXPECT_EQ(boites.demandes[0].caption, "Erreur: figure d\xE9j\xE0 d\xE9truite");
    EXPECT_EQ(boites.demandes[0].text, "5");
    EXPECT_NE(figureDeNumero(1), nullptr);
    EXPECT_EQ(cree(), 5);
}

TEST_F(FenetreFigureKR, AFigureThatCannotBeMadeLeavesNoWindow) {
    // A file name of 300 characters makes the creation fail. Had the failed attempt kept its slot,
    // the creation that follows would get 2 instead of 1.
    const std::string nom(300, 'x');
    EXPECT_EQ(cree(nullptr, nullptr, nom.c_str()), 0);
    EXPECT_EQ(figureDeNumero(1), nullptr);
    EXPECT_EQ(fenetreFigureHote(1), nullptr);
    EXPECT_EQ(cree(), 1);
}

TEST_F(FenetreFigureKR, ANewFigureDrawsInItsHostWithTheFrameShownAndItsHeartbeat) {
    const std::int16_t n = cree();
    ASSERT_EQ(n, 1);
    const TfigureKorimble& g = figure(n);
    EXPECT_EQ(g.fenetreHote, hote.handle());
    EXPECT_EQ(g.fenetreDessinHote, hote.handle());
    EXPECT_EQ(g.fenetreFigure, fenetreKR(n).handle());
    // Until it is activated, the figure draws straight into the host; its own window exists,
    // hidden, with the heartbeat already running on it.
    EXPECT_EQ(fenetreDessinFigure(g), hote.handle());
    EXPECT_FALSE(plat::isWindowVisible(fenetreKR(n).handle()));
    EXPECT_TRUE(plat::timerExists(fenetreKR(n).handle(), fen::minuterieBattement));
    EXPECT_EQ(g.couleurFond, 0xFFFFFF);
    EXPECT_FALSE(g.figureModifiee);
    // Applying the "drawn" command to a copy of the style changes nothing when the frame is
    // already shown, so equality proves that it is.
    TstyleObjet montre = objet(g, objetRxyz).style;
    appliqueStyle(montre, commandeStyleDessine);
    EXPECT_EQ(objet(g, objetRxyz).style, montre);
}

TEST_F(FenetreFigureKR, TheParametersGiveTheCaptionAndTheBackgroundPicture) {
    const std::string image = vktest::nomInterne(vktest::cheminTemporaire("kr_fond_hote.jpg"));
    const plat::HBitmap b = plat::createBitmap(40, 30);
    ASSERT_TRUE(plat::saveBitmapJpeg(b, image, 90));
    plat::deleteObject(b);
    // Two unnamed figures first, so that the next one is number 3 and the default caption has to
    // show that number.
    cree();
    cree();
    // An empty picture name counts as no picture: the handle stays 0 and no box appears.
    const std::int16_t trois = cree("BitMap=");
    ASSERT_EQ(trois, 3);
    // The literal is split because a hex escape takes every hex digit that follows it: "\xB03"
    // would be read as one escape.
    EXPECT_EQ(figure(trois).titreFigure.str(), "Figure-Korimble n\xB0" "3 : ");
    EXPECT_EQ(figure(trois).imageHote, 0u);

    const std::string parametres = "Nom=Cube;BitMap=" + image;
    const std::int16_t n = cree(parametres.c_str());
    EXPECT_EQ(figure(n).titreFigure.str(), "Cube : ");
    EXPECT_EQ(fenetreKR(n).nomImageFond, image);
    const auto taille = plat::bitmapSize(figure(n).imageHote);
    ASSERT_TRUE(taille);
    EXPECT_EQ(taille->cx, 40);
    EXPECT_EQ(taille->cy, 30);
    EXPECT_TRUE(boites.demandes.empty());

    struct Cas {
        const char* parametres;
        const char* titre;
    };
    // The caption name stops at a comma or a slash: "Cube,rouge" gives "Cube : " and "A/B" gives
    // "A : ". An empty name stays empty and does not fall back to the default caption, which would
    // show the 9.
    for (const Cas& c : {Cas{"Nom=Cube,rouge", "Cube : "}, Cas{"x;Nom=A/B", "A : "}, Cas{"Nom=", " : "}})
        EXPECT_EQ(titreDesParametres(c.parametres, 9), c.titre) << c.parametres;
    // A name of 100 letters gives a caption cut to 80 characters in all.
    EXPECT_EQ(titreDesParametres("Nom=" + std::string(100, 'c'), 1).size(), 80u);
    EXPECT_EQ(imageDesParametres("Nom=a;BitMap=b.bmp;x"), "b.bmp");

    // Made again from other parameters: a picture that does not load is told and left out.
    KRCreeFig(n, nullptr, nullptr, "BitMap=nulle-part.bmp");
    EXPECT_EQ(figure(n).titreFigure.str(), "Figure-Korimble n\xB0" + std::to_string(n) + " : ");
    EXPECT_EQ(figure(n).imageHote, 0u);
    EXPECT_TRUE(fenetreKR(n).nomImageFond.empty());
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Chargement impossible\r\nnulle-part.bmp");
    EXPECT_EQ(boites.demandes[0].caption, "Erreur");
    std::filesystem::remove(vktest::cheminSysteme(image));
}

TEST_F(FenetreFigureKR, AFigureTextSwitchesToItsLanguageBeforeItRuns) {
    static TcodeLangue langueALExecution = 0;
    static std::string texteExecute;
    // The hook notes the language at the moment it is called. Reading it after the creation would
    // not show that the switch came before the text ran.
    crochetsHoteKR().executeTexte = [](std::int16_t, const char* t) {
        langueALExecution = table().langue;
        texteExecute = t;
    };
    const std::string texte = "Korimble figure (English)\r\nEnd of figure";
    const std::int16_t n = cree(nullptr, texte.c_str());
    ASSERT_EQ(n, 1);
    EXPECT_EQ(langueALExecution, 2);
    EXPECT_EQ(texteExecute, texte);
    // With a text, the frame keeps the style the text gives it.
    TstyleObjet montre = objet(figure(n), objetRxyz).style;
    appliqueStyle(montre, commandeStyleDessine);
    EXPECT_NE(objet(figure(n), objetRxyz).style, montre);
}

TEST_F(FenetreFigureKR, APressActivatesTheFigureAndTheHeartbeatHidesItWhenTheHostMoves) {
    const std::int16_t n = cree();
    const plat::Hwnd v = fenetreKR(n).handle();
    // The first plain press on an inactive figure shows its window over the host and moves the
    // drawing from the host to that window.
    KRMouseDown(n, 1, 0, 10, 10);
    EXPECT_TRUE(plat::isWindowVisible(v));
    EXPECT_EQ(figure(n).fenetreDessinHote, v);
    EXPECT_EQ(figure(n).fenetreParentHote, hote.handle());
    EXPECT_TRUE(menus.empty());
    // The activating press is used up: the dispatcher does not receive it, no menu opens and the
    // host gets no notice.
    EXPECT_TRUE(recus.empty());
    EXPECT_TRUE(hote.touches.empty());
    // Several beats with the host at rest leave the window shown, so it is the move, not the beat
    // alone, that hides it.
    avanceCreation(800);
    EXPECT_TRUE(plat::isWindowVisible(v));

    plat::Rect r{};
    plat::getWindowRect(hote.handle(), r);
    // Both the position and the size change: 20 right, 5 down, new client size.
    plat::moveWindow(hote.handle(), r.left + 20, r.top + 5, 420, 310);
    avanceCreation(400);
    EXPECT_FALSE(plat::isWindowVisible(v));
    EXPECT_EQ(figure(n).fenetreDessinHote, hote.handle());
    // The next beat takes the new rectangle; the beats after it see nothing new.
    avanceCreation(400);
    plat::getWindowRect(hote.handle(), r);
    EXPECT_EQ(fenetreKR(n).rectangleHote().right - fenetreKR(n).rectangleHote().left, r.right - r.left);

    // KRSize while shown lays the window over the host again.
    KRMouseDown(n, 1, 0, 0, 0);
    KRSize(n, 0);
    EXPECT_TRUE(plat::isWindowVisible(v));
}

TEST_F(FenetreFigureKR, ThePressesShiftCodesAndTheHostsNotices) {
    static int directes = 0;
    // Reset by hand, because a static keeps its count when the test is repeated in one process.
    directes = 0;
    crochetsHoteKR().executionDirecte = [](std::int32_t) { ++directes; };
    const std::int16_t n = cree();
    // The third argument decides what the press does: 1 opens the menu, 3 runs the direct
    // execution hook, 5 sends the host the version key. None of the three passes a press to the
    // dispatcher.
    KRMouseDown(n, 1, 1, 5, 5);
    EXPECT_EQ(menus.size(), 1u);
    KRMouseDown(n, 1, 3, 5, 5);
    EXPECT_EQ(directes, 1);
    KRMouseDown(n, 2, 5, 5, 5);
    EXPECT_EQ(hote.touches, std::vector<plat::WParam>{fen::toucheVersionHote});
    EXPECT_TRUE(recus.empty());

    // Releases and moves reach the dispatcher, the position clamped at 0 and rounded; a third
    // button passes nothing.
    KRMouseUp(n, 1, 0, -4.0f, 7.6f);
    KRMouseUp(n, 3, 0, 1, 1);
    KRMouseMove(n, 0, 0, 2, 3);
    ASSERT_EQ(recus.size(), 2u);
    EXPECT_EQ(recus[0].message, messageFigureGaucheHaut);
    EXPECT_EQ(recus[0].lParam, 8 << 16);
    EXPECT_EQ(recus[1].message, messageFigureSouris);
    EXPECT_EQ(recus[1].lParam, 2 | (3 << 16));

    // The active window's double click opens the menu and swallows its press.
    const plat::Hwnd v = fenetreKR(n).handle();
    recus.clear();
    plat::send(v, plat::WM_LBUTTONDBLCLK, 0, 0);
    EXPECT_EQ(menus.size(), 2u);
    EXPECT_TRUE(recus.empty());
    // An ordinary press after the double click passes again, so the swallowing does not outlast
    // it.
    plat::send(v, plat::WM_LBUTTONDOWN, 0, 4);
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0].message, messageFigureGaucheBas);

    // Losing the activation while modified: the host hears 1025 and the window hides.
    hote.touches.clear();
    // Set by hand, as nothing in this test edits the figure.
    figure(n).figureModifiee = 1;
    plat::send(v, plat::WM_ACTIVATE, plat::WA_INACTIVE, 0);
    plat::pumpUntilIdle();
    EXPECT_EQ(hote.touches, std::vector<plat::WParam>{fen::toucheTexteModifie});
    EXPECT_FALSE(plat::isWindowVisible(v));
}

TEST_F(FenetreFigureKR, AFigureItsHostDestroysDuringAPressGoesAfterIt) {
    const std::int16_t n = cree();
    KRMouseDown(n, 1, 0, 0, 0);
    const plat::Hwnd v = fenetreKR(n).handle();
    // The figure is destroyed from inside its own window's press handler.
    pendantPression = [n] { KRDetruitFigure(n); };
    plat::send(v, plat::WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(recus.size(), 1u);
    // The number is free at once, but the window must outlive the call because its handler is
    // still on the stack.
    EXPECT_EQ(figureDeNumero(n), nullptr);
    EXPECT_EQ(fenetreFigureHote(n), nullptr);
    EXPECT_TRUE(plat::isWindow(v));
    // The orphaned window still accepts messages, yet a second press must not reach the dispatcher
    // with a figure that is gone.
    plat::send(v, plat::WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(recus.size(), 1u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(plat::isWindow(v));
}

TEST_F(FenetreFigureKR, ValuesReadAndSetByName) {
    const std::int16_t n = cree();
    TfigureKorimble& g = figure(n);
    const std::uint8_t a = essai::creeObjet(g, codeVariableReelleLibre, "a", {}, {2, 0}, {"2"});
    const std::uint8_t b = essai::creeObjet(g, codeVariableReelleLibre, "b", {}, {3, 0}, {"3"});
    // b holds 3 but is marked invalid, so reading it must give the invalid marker and not 3.
    objetNumero(g, b).objetInvalide = 1;
    // Three different values, so that two angles read one for the other would show.
    g.angleVertical = 0.75;
    g.angleHorizontal = -0.5;
    g.angleFrontal = 0.25;
    struct Cas {
        const char* nom;
        double valeur;
    };
    // Names are case-sensitive: "rotverticale" counts as an unknown name. The reading tells an
    // invalid object from an absent one, whereas KRObjetValide answers 0 for both.
    for (const Cas& c : {Cas{"a", 2}, Cas{"b", valeurScalaireInvalide}, Cas{"z", valeurScalaireAbsente},
                         Cas{"rotVerticale", 0.75}, Cas{"rotHorizontale", -0.5}, Cas{"rotFrontale", 0.25},
                         Cas{"rotverticale", valeurScalaireAbsente}})
        EXPECT_DOUBLE_EQ(KRValeurScalaireDouble(n, c.nom), c.valeur) << c.nom;
    EXPECT_EQ(KRObjetValide(n, "a"), 1);
    EXPECT_EQ(KRObjetValide(n, "b"), 0);
    EXPECT_EQ(KRObjetValide(n, "z"), 0);

    // The answer is 0 when the value is set and also when it is refused, so the proof lies in the
    // value and in figureModifiee.
    EXPECT_EQ(KRAffecteScalaire(n, "a", 5.5), 0);
    EXPECT_DOUBLE_EQ(reelObjet1(g, a), 5.5);
    EXPECT_TRUE(g.figureModifiee);
    g.figureModifiee = 0;
    // Only a free real variable takes a value.
    EXPECT_EQ(KRAffecteScalaire(n, "Rxyz", 1), 0);
    EXPECT_FALSE(g.figureModifiee);

    // Names in blocks sized to them: none piloted gives no block, none moved an empty text.
    EXPECT_EQ(KRNomLibreActif(n), 0u);
    plat::HGlobal vide = KRDernierLibreBouge(n);
    EXPECT_EQ(fenetreKRTexteBloc(vide), "");
    // One byte: the terminator alone.
    EXPECT_EQ(plat::globalSize(vide), 1u);
    plat::globalFree(vide);
    g.objetPilote = a;
    g.dernierLibreBouge = a;
    // Each call gives a block of its own that the caller frees; "a" and its terminator make 2
    // bytes.
    for (plat::HGlobal bloc : {KRNomLibreActif(n), KRDernierLibreBouge(n)}) {
        EXPECT_EQ(fenetreKRTexteBloc(bloc), "a");
        EXPECT_EQ(plat::globalSize(bloc), 2u);
        plat::globalFree(bloc);
    }
}

TEST_F(FenetreFigureKR, ANumberThatNamesNoHostedFigureDoesNothing) {
    const std::int32_t programme = creeFigureKRPourFenetreExterne(fenetre.handle(), nullptr, 0xFFFFFF);
    const std::uint8_t a = essai::creeObjet(figure(static_cast<std::int16_t>(programme)), codeVariableReelleLibre, "a",
                                            {}, {2, 0}, {"2"});
    // With a piloted object set, KRNomLibreActif would have a name to give if it accepted this
    // figure.
    figure(static_cast<std::int16_t>(programme)).objetPilote = a;
    // Out of range on both sides, then the program's slot, which holds a figure without a hosted
    // window, then 7, a valid slot left empty.
    for (const std::int16_t n : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{65}, std::int16_t{200},
                                 static_cast<std::int16_t>(programme), std::int16_t{7}}) {
        EXPECT_DOUBLE_EQ(KRValeurScalaireDouble(n, "a"), valeurScalaireAbsente) << n;
        EXPECT_EQ(KRAffecteScalaire(n, "a", 9), 0);
        EXPECT_EQ(KRObjetValide(n, "a"), 0);
        EXPECT_EQ(KRNomLibreActif(n), 0u);
        // No block at all here, unlike a hosted figure where nothing has moved, which gives an
        // empty text.
        EXPECT_EQ(KRDernierLibreBouge(n), 0u);
        KRMouseDown(n, 1, 1, 0, 0);
        KRMouseUp(n, 1, 0, 0, 0);
        KRKeyDown(n, 65);
        KRSize(n, 0);
        KRRedessineBrutal(n);
        KRChangeCouleurFondFigure(n, 0xFF);
        KRCopierDessinAjuste(n, 50);
        KRExecuteCommande(n, "a");
        KRCreeFig(n, nullptr, nullptr, nullptr);
    }
    // Most calls in the loop return nothing, so their lack of effect is read here: the value is
    // still 2, not 9, and the colour and the reference size are unchanged.
    EXPECT_DOUBLE_EQ(reelObjet1(figure(static_cast<std::int16_t>(programme)), a), 2);
    EXPECT_EQ(figure(static_cast<std::int16_t>(programme)).couleurFond, 0xFFFFFF);
    EXPECT_EQ(figure(static_cast<std::int16_t>(programme)).millimetresReference, 0);
    EXPECT_TRUE(menus.empty());
    EXPECT_TRUE(recus.empty());
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(FenetreFigureKR, TheCursorKRUnlessAToolWindowSetsItsOwn) {
    // Starting from no cursor makes a call that sets nothing visible.
    plat::setCursor(0);
    table().typeFenetreAnnexe = 129;
    CurseurKR();
    EXPECT_EQ(plat::getCursor(), 0u);
    table().typeFenetreAnnexe = 0;
    CurseurKR();
    EXPECT_NE(plat::getCursor(), 0u);
    EXPECT_EQ(plat::getCursor(), plat::loadCursor("KR"));
    // Were the two cursors the same, the equality above would not show which one was set.
    EXPECT_NE(plat::loadCursor("KR"), plat::loadCursor("VR"));
}

}  // namespace
}  // namespace kr
