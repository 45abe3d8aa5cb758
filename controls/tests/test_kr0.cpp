// KR0 as an outside host sees it, where it differs from VR0: its members' order, its saved
// number, its codes, the members it asks of libraries that lack them, and its passive mode.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/abi.h"
#include "platform/clipboard.h"
#include "platform/dchandle.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/memory.h"
#include "platform/timer.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"
#include "testing/hotecontrole.h"

namespace {

using ValeurHoteKR0 = vktest::ValeurHote;
using SacKR0 = vktest::SacHote;
constexpr auto litSacKR0 = &vktest::litSacHote;

void recoitEvenementKR0(void* contexte, int32_t id, const VKvariant*, int32_t) {
    static_cast<std::vector<int32_t>*>(contexte)->push_back(id);
}

constexpr auto texteKR0 = &vktest::texteHote;
constexpr auto entierKR0 = &vktest::entierHote;

constexpr const char* figureKR0 =
    "Figure Korimble\r\na r\xE9" "el libre\r\nObjet libre a, param\xE8tre: 2\r\n"
    "A point libre dans l'espace\r\nObjet libre A, param\xE8tres: 0, 0, 0\r\nFin de la figure";

// Its events by their numbers alone.
struct GenreKR0 {
    static constexpr const char* chemin = KR0_CHEMIN;
    using Evenement = int32_t;
    static constexpr auto recoit = &recoitEvenementKR0;
};

class ControleKR0Test : public vktest::HoteControleTest<GenreKR0> {};

}  // namespace

TEST_F(ControleKR0Test, MembersInItsOwnOrderAndItsIdentity) {
    const std::vector<std::string> attendus{
        "TexteDeLaFigure", "Initialisation", "ExecuteLigneKR", "NomDuFichier", "NumeroFigure",
        "ExecuteLigneSansDessinerKR", "NomLibreActifKR", "NomDernierLibreBougeKR", "RedessineBrutalKR",
        "ChangeCouleurFondFigureKR", "ObjetValideKR", "AffecteScalaireKR", "ValeurScalaireDoubleKR",
        "TestParTexteKR", "EcritExpression", "NomDansInitialisation", "InfoEtBoutons", "CopierDessinAjusteKR",
        "TexteFigureKR", "CopierDessinKR", "Affecter_TexteDeLaFigure", "BackColor", "ExecuteSelonCode", "Activer",
        "AffecteScalaire", "CopierDessinAjuste", "CopierDessin", "EnregistreHtmlSous", "EnregistreFichierTexteSous",
        "ExecuteLigne", "ExecuteLigneSansDessiner", "LitFichierTexte", "NomDeFichierParOpenDialog", "NomLibreActif",
        "NomDernierLibreBouge", "ObjetValide", "RedessineBrutal", "TestParTexte", "TexteFigure",
        "ValeurScalaireDouble", "FournitTexte", "ChangeLangue"};
    auto nombre = fn<decltype(&VKControleNombreMembres)>("VKControleNombreMembres");
    auto membre = fn<decltype(&VKControleMembre)>("VKControleMembre");
    std::vector<std::string> noms;
    for (int32_t i = 0; i < nombre(); ++i) {
        if (membre(i)->genre == VK_ECRIT) continue;
        noms.push_back(membre(i)->nom);
        EXPECT_EQ(membre(i)->cache, 0) << membre(i)->nom;  // nothing hidden in KR0
    }
    EXPECT_EQ(noms, attendus);
    const VKidentite* i = fn<decltype(&VKControleIdentite)>("VKControleIdentite")();
    EXPECT_STREQ(i->bibliothequeTypes, "KR0");
    EXPECT_EQ(i->versionMineure, 9);
    EXPECT_STREQ(i->guidClasse, "{E29016D7-8E99-11D2-8454-004005195FED}");
}

// Its reading of a file goes through the plane library's: a file saved in UTF-16 or UTF-32 is
// told and reads as nothing; a text that zeros and more follow reads up to its zero.
TEST_F(ControleKR0Test, AFileSavedInUtf16IsToldAndReadsAsNothing) { litFichiersEnCodages(controle(), ".k3w", figureKR0); }

TEST_F(ControleKR0Test, SavesItsNumberAsAnIntegerAndNoVersion) {
    VKcontrole* c = controle();
    EXPECT_TRUE(boites.empty()) << boites.front();
    EXPECT_EQ(appelle(c, "NumeroFigure", {}, VK_LIT).entier, 1);
    SacKR0 s = sauve(c);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s.at("Numero_Provisoire_Pour_Imprimer").genre, VK_ENTIER16);
    EXPECT_EQ(s.at("Numero_Provisoire_Pour_Imprimer").entier, 1);
    for (int i = 0; i < 6; ++i) c = controle();
    EXPECT_EQ(sauve(c).at("Numero_Provisoire_Pour_Imprimer").entier, 7);
    EXPECT_EQ(evenements.back(), 2);
}

TEST_F(ControleKR0Test, MembersAskedOfLibrariesThatLackThemFail) {
    SacKR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figureKR0}}};
    VKcontrole* c = controle(&s);
    appelle(c, "ChangeLangue", {texteKR0("FR")});
    EXPECT_NE(echec.find("VRKRChangeLangue"), std::string::npos) << echec;
    appelle(c, "FournitTexte", {texteKR0("x")});
    EXPECT_NE(echec.find("libVRK2.so"), std::string::npos) << echec;
    appelle(c, "ExecuteSelonCode", {entierKR0(4), entierKR0(1)});
    EXPECT_NE(echec.find("HmetaDessin"), std::string::npos) << echec;
    // Figure 100 is a figure number like any other in KR0: it reaches the library.
    appelle(c, "AffecteScalaireKR", {entierKR0(100), texteKR0("a"), {VK_REEL, 0, 7, nullptr}});
    EXPECT_TRUE(echec.empty()) << echec;
    // Codes KR0 does not know give an empty variant; 5 is one of them.
    for (int code : {2, 5, 6, 7, 8}) {
        const ValeurHoteKR0 r = appelle(c, "ExecuteSelonCode", {entierKR0(code), texteKR0("9.9")});
        EXPECT_TRUE(echec.empty()) << code;
        EXPECT_EQ(r.genre, VK_VIDE) << code;
    }
    EXPECT_TRUE(boites.empty());
}

TEST_F(ControleKR0Test, NotificationsRaiseItsEventsAndRefreshItsText) {
    VKcontrole* c = controle();
    const plat::Hwnd f = fn<decltype(&VKControleFenetre)>("VKControleFenetre")(c);
    evenements.clear();
    plat::send(f, plat::WM_KEYUP, 1040, 0);
    ASSERT_EQ(evenements.size(), 1u);
    EXPECT_EQ(evenements[0], 1);
    plat::send(f, plat::WM_KEYUP, 1028, 0);
    EXPECT_TRUE(boites.empty());
    EXPECT_NE(appelle(c, "TexteDeLaFigure", {}, VK_LIT).texte.find("Figure Korimble"), std::string::npos);
}

TEST_F(ControleKR0Test, LeavingPassiveModeRunsShowAgain) {
    plat::HGlobal t{};
    ASSERT_NO_FATAL_FAILURE(textePresseAPapiers("avant", t));

    SacKR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figureKR0}}, {"Initialisation", {VK_TEXTE, 0, 0, "Cube passive"}}};
    VKcontrole* c = controle(&s);
    EXPECT_EQ(appelle(c, "NumeroFigure", {}, VK_LIT).entier, 0);
    EXPECT_EQ(plat::getClipboardData(plat::CF_TEXT), t);
    EXPECT_FALSE(plat::isClipboardFormatAvailable(plat::CF_BITMAP));
    evenements.clear();
    appelle(c, "Initialisation", {texteKR0("")}, VK_ECRIT);
    EXPECT_TRUE(echec.empty()) << echec;
    EXPECT_EQ(appelle(c, "NumeroFigure", {}, VK_LIT).entier, 1);
    EXPECT_TRUE(echec.empty()) << echec;
    EXPECT_EQ(std::count(evenements.begin(), evenements.end(), 2), 1);
}

// Before Show a passive KR0 has nothing to draw its figure text with: it shows its background.
TEST_F(ControleKR0Test, APassiveControlNotYetShownPaintsItsBackgroundOnly) {
    SacKR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figureKR0}}, {"Initialisation", {VK_TEXTE, 0, 0, "passive"}},
             {"BackColor", {VK_ENTIER32, 0x00FFFF, 0, ""}}};
    VKcontrole* c = fn<decltype(&VKControleCree)>("VKControleCree")(hote->handle());
    ASSERT_NE(c, nullptr);
    fn<decltype(&VKControleLitProprietes)>("VKControleLitProprietes")(c, litSacKR0, &s);
    auto* fenetre = dynamic_cast<plat::WidgetWindow*>(
        plat::windowFromHandle(fn<decltype(&VKControleFenetre)>("VKControleFenetre")(c)));
    ASSERT_TRUE(fenetre && fenetre->client());
    const QImage image = fenetre->client()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    for (int x = 0; x < image.width(); x += 7)
        for (int y = 0; y < image.height(); y += 7) ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, 0xFFFF00u) << x << "," << y;
    fn<decltype(&VKControleDetruit)>("VKControleDetruit")(c);
}

// The plane entry points KR0 asks its own library for: libKR32.so passes them on to the plane's.
TEST_F(ControleKR0Test, AnExpressionIsDrawnThroughTheSpaceLibrary) {
    VKcontrole* c = controle();
    plat::ImageDc dc(120, 40);
    const plat::HDc h = plat::dcHandle(&dc);
    appelle(c, "EcritExpression",
            {{VK_ENTIER32, int32_t(h), 0, nullptr}, texteKR0("\\a/b\\ + 1"), entierKR0(5), entierKR0(3)});
    EXPECT_TRUE(echec.empty()) << echec;
    int encre = 0;
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 40; ++y) encre += dc.getPixel(x, y) != 0xFFFFFFu;
    EXPECT_GT(encre, 10);
    plat::releaseDcHandle(h);
    // Six buttons are more than a box has: the plane's answer comes back through the space library.
    EXPECT_EQ(appelle(c, "InfoEtBoutons", {texteKR0("x"), texteKR0("t"), texteKR0("a,b,c,d,e,f")}).entier, -1);
    EXPECT_TRUE(echec.empty()) << echec;
}

// A whole life of a host with KR0, in a process of its own.
TEST(ChargementKR0, LoadCallUnloadAndExitCleanly) {
    EXPECT_EQ(vktest::lanceProgrammeHote({CHARGEMENT_CONTROLE, KR0_CHEMIN, "espace"}), "exit 0");
}

// Beside a space library with no figure text to give, a notice that asks for it shows KR0's box.
TEST(ChargementKR0, AFailingNotificationShowsItsBox) {
    EXPECT_EQ(vktest::lanceProgrammeHote({CHARGEMENT_CONTROLE, KR0_FACTICE, "keyup"}), "exit 0");
}

namespace {

// A figure of a few points, a segment, a solid and a free real, in the library's own encoding.
constexpr const char* figureSolideKR0 =
    "Figure Korimble\r\n"
    "A point libre dans l'espace\r\n   Objet libre A, param\xE8tres: 0, 0, 0\r\n"
    "B point libre dans l'espace\r\n   Objet libre B, param\xE8tres: 4, 0, 0\r\n"
    "C point libre dans l'espace\r\n   Objet libre C, param\xE8tres: 0, 4, 0\r\n"
    "D point libre dans l'espace\r\n   Objet libre D, param\xE8tres: 0, 0, 4\r\n"
    "s segment [AB]\r\n"
    "W poly\xE8" "dre convexe de sommets ABCD\r\n"
    "a r\xE9" "el libre\r\n   Objet libre a, param\xE8tre: 2\r\n"
    "Fin de la figure";

constexpr auto reelKR0 = &vktest::reelHote;

}  // namespace

// The figure text is the figure's at Show; lines run on it, with and without a figure number.
TEST_F(ControleKR0Test, TheFigureTextIsTheFigureAndLinesRunOnIt) {
    SacKR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figureSolideKR0}}};
    VKcontrole* c = controle(&s);
    const int32_t n = appelle(c, "NumeroFigure", {}, VK_LIT).entier;
    ASSERT_GT(n, 0);
    for (const char* nom : {"A", "s", "W", "a"}) EXPECT_EQ(appelle(c, "ObjetValide", {texteKR0(nom)}).entier, 1) << nom;
    EXPECT_EQ(appelle(c, "ObjetValide", {texteKR0("M")}).entier, 0);
    EXPECT_NE(appelle(c, "TexteFigure").texte.find("poly\xE8" "dre convexe de sommets ABCD"), std::string::npos);

    // Each execution form adds its line; the figure number 0 and the control's own are one figure.
    appelle(c, "ExecuteLigne", {texteKR0("M milieu du segment [AB]")});
    EXPECT_TRUE(echec.empty()) << echec;
    appelle(c, "ExecuteLigneSansDessiner", {texteKR0("N milieu du segment [AC]")});
    const ValeurHoteKR0 vide = appelle(c, "ExecuteLigneKR", {entierKR0(n), texteKR0("P milieu du segment [AD]")});
    EXPECT_EQ(vide.genre, VK_VIDE);
    appelle(c, "ExecuteLigneSansDessinerKR", {entierKR0(0), texteKR0("Q milieu du segment [BC]")});
    EXPECT_TRUE(echec.empty()) << echec;
    for (const char* nom : {"M", "N", "P", "Q"})
        EXPECT_EQ(appelle(c, "ObjetValideKR", {entierKR0(n), texteKR0(nom)}).entier, 1) << nom;

    // The test sentences of the space library answer on the control's figure.
    EXPECT_EQ(appelle(c, "TestParTexte", {texteKR0("Teste point M sur [AB]")}).entier, 0);
    EXPECT_EQ(appelle(c, "TestParTexteKR", {entierKR0(0), texteKR0("Teste point A sur [BC]")}).entier, 52);
    EXPECT_EQ(appelle(c, "TestParTexteKR", {entierKR0(n), texteKR0("Teste existence d'un objet X")}).entier, 51);
    // The library tells the control its text changed: the property follows the figure.
    const std::string texte = appelle(c, "TexteDeLaFigure", {}, VK_LIT).texte;
    for (const char* ligne : {"M milieu du segment [AB]", "Q milieu du segment [BC]", "s segment [AB]"})
        EXPECT_NE(texte.find(ligne), std::string::npos) << ligne;
    EXPECT_TRUE(boites.empty()) << boites.front();
}

// A real of the figure is set through either member; figure 100 is only a number that names nothing.
TEST_F(ControleKR0Test, ScalarsAreSetThroughTheSpaceLibrary) {
    SacKR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figureSolideKR0}}};
    VKcontrole* c = controle(&s);
    const int32_t n = appelle(c, "NumeroFigure", {}, VK_LIT).entier;
    EXPECT_DOUBLE_EQ(appelle(c, "ValeurScalaireDouble", {texteKR0("a")}).reel, 2);
    appelle(c, "AffecteScalaire", {texteKR0("a"), reelKR0(3.5)});
    EXPECT_DOUBLE_EQ(appelle(c, "ValeurScalaireDoubleKR", {entierKR0(n), texteKR0("a")}).reel, 3.5);
    appelle(c, "AffecteScalaireKR", {entierKR0(n), texteKR0("a"), reelKR0(-1)});
    EXPECT_DOUBLE_EQ(appelle(c, "ValeurScalaireDouble", {texteKR0("a")}).reel, -1);
    appelle(c, "AffecteScalaireKR", {entierKR0(100), texteKR0("a"), reelKR0(9)});
    EXPECT_TRUE(echec.empty()) << echec;
    EXPECT_DOUBLE_EQ(appelle(c, "ValeurScalaireDouble", {texteKR0("a")}).reel, -1);
}

// A passive control keeps no figure: its tests go to figure 0, which never passes.
// A host's value the figure could not write back (a number read from an empty field) is
// refused by both members; what they take, the figure writes and reads back.
TEST_F(ControleKR0Test, AHostsValueIsTakenOnlyWhenTheFigureWritesItBack) {
    valeursParLesMembres("Figure Korimble\r\nx r\xE9" "el libre\r\nObjet libre x, param\xE8tre: 1\r\nb = 2*x\r\n"
                         "Fin de la figure",
                         "AffecteScalaireKR");
}

TEST_F(ControleKR0Test, APassiveControlPassesNoTest) {
    SacKR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figureSolideKR0}},
             {"Initialisation", {VK_TEXTE, 0, 0, "Cube passive"}}};
    VKcontrole* c = controle(&s);
    ASSERT_EQ(appelle(c, "NumeroFigure", {}, VK_LIT).entier, 0);
    EXPECT_EQ(appelle(c, "TestParTexte", {texteKR0("Teste existence d'un objet A")}).entier, 51);
    EXPECT_TRUE(echec.empty()) << echec;
    EXPECT_EQ(appelle(c, "TestParTexteKR", {entierKR0(0), texteKR0("Teste point A sur [AB]")}).entier, 51);
    EXPECT_TRUE(boites.empty()) << boites.front();
}

// Activer, code 3 and a mouse press each lay the library's figure window over the control and
// give it the input.
TEST_F(ControleKR0Test, ActivateLaysTheFigureWindowOverTheControl) {
    SacKR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figureSolideKR0}}};
    for (int voie = 0; voie < 3; ++voie) {
        VKcontrole* c = controle(&s);
        const plat::Hwnd f = fn<decltype(&VKControleFenetre)>("VKControleFenetre")(c);
        plat::setFocus(hote->handle());
        if (voie == 0) appelle(c, "Activer");
        if (voie == 1) appelle(c, "ExecuteSelonCode", {entierKR0(3), {}});
        if (voie == 2) plat::send(f, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, (40 << 16) | 60);
        EXPECT_TRUE(echec.empty()) << voie << ": " << echec;
        const plat::Hwnd focus = plat::getFocus();
        ASSERT_NE(focus, plat::Hwnd{}) << voie;
        EXPECT_EQ(plat::getParent(focus), f) << voie;
    }
    EXPECT_TRUE(boites.empty()) << boites.front();
}

// The notices of a changed text: 1025 follows Affecter_TexteDeLaFigure, 1028 refreshes always.
TEST_F(ControleKR0Test, TextNoticesFollowTheAffectProperty) {
    SacKR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figureSolideKR0}}};
    VKcontrole* c = controle(&s);
    const plat::Hwnd f = fn<decltype(&VKControleFenetre)>("VKControleFenetre")(c);
    const auto texte = [&] { return appelle(c, "TexteDeLaFigure", {}, VK_LIT).texte; };
    appelle(c, "Affecter_TexteDeLaFigure", {{VK_BOOLEEN, 0, 0, nullptr}}, VK_ECRIT);
    // The line's own notice and a repeated one leave the property as it was.
    EXPECT_EQ(appelle(c, "Affecter_TexteDeLaFigure", {}, VK_LIT).entier, 0);
    const std::string avant = texte();
    appelle(c, "ExecuteLigne", {texteKR0("M milieu du segment [AB]")});
    plat::send(f, plat::WM_KEYUP, 1025, 0);
    EXPECT_EQ(texte(), avant);
    EXPECT_EQ(avant.find("M milieu"), std::string::npos);
    plat::send(f, plat::WM_KEYUP, 1028, 0);
    EXPECT_NE(texte().find("M milieu du segment [AB]"), std::string::npos) << texte();
    EXPECT_NE(texte().find("W poly\xE8" "dre convexe"), std::string::npos);

    appelle(c, "ExecuteLigne", {texteKR0("N milieu du segment [AC]")});
    appelle(c, "Affecter_TexteDeLaFigure", {{VK_BOOLEEN, -1, 0, nullptr}}, VK_ECRIT);
    plat::send(f, plat::WM_KEYUP, 1025, 0);
    EXPECT_NE(texte().find("N milieu du segment [AC]"), std::string::npos) << texte();
    // Code 1 takes the figure's text too, whatever the property says.
    appelle(c, "Affecter_TexteDeLaFigure", {{VK_BOOLEEN, 0, 0, nullptr}}, VK_ECRIT);
    appelle(c, "ExecuteLigne", {texteKR0("P milieu du segment [AD]")});
    EXPECT_EQ(texte().find("P milieu"), std::string::npos);
    EXPECT_EQ(appelle(c, "ExecuteSelonCode", {entierKR0(1), {}}).genre, VK_VIDE);
    EXPECT_NE(texte().find("P milieu du segment [AD]"), std::string::npos) << texte();
    // The refreshed text is saved with the document and makes the same figure again.
    SacKR0 sauve2 = sauve(c);
    VKcontrole* copie = controle(&sauve2);
    EXPECT_EQ(appelle(copie, "ObjetValide", {texteKR0("N")}).entier, 1);
    EXPECT_TRUE(boites.empty()) << boites.front();
}

// A point dragged and the document saved at once, before the figure lost the activation: the
// bag holds the point where the user left it, and a control made from the bag shows it there.
TEST_F(ControleKR0Test, AFigureDraggedAndSavedAtOnceIsSavedAsTheUserLeftIt) {
    SacKR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figureSolideKR0}}};
    VKcontrole* c = controle(&s);
    const std::string depart = "Objet libre A, param\xE8tres: 0, 0, 0";
    ASSERT_NE(appelle(c, "TexteFigure").texte.find(depart), std::string::npos);
    glisse(c, 120, 80, 150, 60);
    const std::string deplacee = appelle(c, "TexteFigure").texte;
    ASSERT_EQ(deplacee.find(depart), std::string::npos) << deplacee;
    SacKR0 sac = sauve(c);
    EXPECT_EQ(sac.at("TexteDeLaFigure").texte, deplacee);
    VKcontrole* relu = controle(&sac);
    EXPECT_EQ(appelle(relu, "TexteFigure").texte, deplacee);
    EXPECT_TRUE(boites.empty()) << boites.front();
}

// What the bag holds is the last of the user's change and the host's text: a text the host sets
// after a drag is saved as it was set, a drag after it is saved as the user left the figure.
TEST_F(ControleKR0Test, TheLastOfTheUsersChangeAndTheHostsTextIsSaved) {
    dernierDesDeuxSauve(figureSolideKR0, std::string(figureSolideKR0) + "\r\nb = 42", 120, 80, 150, 60);
    EXPECT_TRUE(boites.empty()) << boites.front();
}

// Nothing the control holds is a figure that could not be saved: a figure text the library's
// block cannot hold is refused at Show with the library's message, and the bag keeps the host's
// text; lines that would make the figure too large are refused as they run; a figure that a drag
// makes too large to hand over is told when the drag ends, and saved as it was.
TEST_F(ControleKR0Test, AFigureTooLargeToSaveIsRefusedOrSaidSo) {
    const std::string debut =
        std::string(figureSolideKR0).substr(0, std::string(figureSolideKR0).rfind("Fin de la figure"));
    const std::string grande = debut + "Commentaire\r\n" + std::string(70000, 'x') + "\r\nFin de la figure";
    SacKR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, grande}}};
    VKcontrole* c = controle(&s);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_NE(boites[0].find("Fichier trop grand."), std::string::npos) << boites[0];
    EXPECT_EQ(appelle(c, "ObjetValide", {texteKR0("W")}).entier, 0);
    EXPECT_EQ(sauve(c).at("TexteDeLaFigure").texte, grande);
    detruit(c);

    // A figure of 64.5 KB, then 120 reals.
    SacKR0 s2{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, debut + "Commentaire\r\n" + std::string(64500, 'x')}}};
    c = controle(&s2);
    const std::string ecrite = appelle(c, "TexteFigure").texte;
    ASSERT_GT(ecrite.size(), 64500u);
    std::string lignes;
    for (int k = 1; k <= 120; ++k) lignes += "r" + std::to_string(k) + " = " + std::to_string(k) + "\r\n";
    boites.clear();
    appelle(c, "ExecuteLigne", {texteKR0(lignes.c_str())});
    ASSERT_FALSE(boites.empty());
    EXPECT_NE(boites[0].find("Structure satur\xE9" "e"), std::string::npos) << boites[0];
    const std::string figure = appelle(c, "TexteFigure").texte;
    ASSERT_FALSE(figure.empty());
    EXPECT_EQ(appelle(c, "ObjetValide", {texteKR0("r120")}).entier, 0);
    EXPECT_EQ(sauve(c).at("TexteDeLaFigure").texte, figure);
    detruit(c);

    // A figure whose text fills the block to its last character: A dragged no longer fits.
    const std::string titre = "\r\nCommentaire\r\n";
    const std::string fin = "\r\nFin de la figure";
    const std::string sans = std::string(ecrite, 0, ecrite.rfind(titre)) + fin;
    const std::string plein = std::string(sans).insert(sans.size() - fin.size(),
                                                       titre + std::string(65535 - sans.size() - titre.size(), 'x'));
    SacKR0 s3{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, plein}}};
    boites.clear();
    c = controle(&s3);
    ASSERT_EQ(appelle(c, "TexteFigure").texte, plein);
    glisse(c, 120, 80, 150, 60);
    ASSERT_EQ(appelle(c, "TexteFigure").texte, "");
    // Told as the button is released, and again by the save.
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_NE(boites[0].find("trop grande pour \xEAtre enregistr\xE9" "e telle quelle"), std::string::npos)
        << boites[0];
    EXPECT_EQ(sauve(c).at("TexteDeLaFigure").texte, plein);
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_NE(boites[1].find("trop grande pour \xEAtre enregistr\xE9" "e"), std::string::npos) << boites[1];
}

// KR0 asks no library for another language; a VR0 control on the same host does, and the plane
// library asks the space library's figures: one that could no longer be saved refuses it.
TEST_F(ControleKR0Test, ALanguageTheFigureCouldNotBeSavedInIsRefusedWhoeverAsks) {
    void* vr0 = dlopen(VR0_CHEMIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(vr0, nullptr) << dlerror();
    VKcontrole* langues = reinterpret_cast<decltype(&VKControleCree)>(dlsym(vr0, "VKControleCree"))(hote->handle());
    ASSERT_NE(langues, nullptr);
    reinterpret_cast<decltype(&VKControleNouveau)>(dlsym(vr0, "VKControleNouveau"))(langues);
    langueRefuseePourUnControle("Figure Korimble", [&](VKcontrole*, const char* langue) {
        VKvariant r{};
        std::vector<VKvariant> a{texteKR0(langue)};
        EXPECT_TRUE(vktest::appelleMembreHote(vr0, langues, "ChangeLangue", a, VK_METHODE, r, echec)) << echec;
    });
    reinterpret_cast<decltype(&VKControleDetruit)>(dlsym(vr0, "VKControleDetruit"))(langues);
    dlclose(vr0);
}

// The members that name a figure: numbers of no figure of the library get its empty answers,
// and neither the control nor the host suffers.
TEST_F(ControleKR0Test, FigureNumbersThatNameNoFigureGetEmptyAnswers) {
    SacKR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figureSolideKR0}}};
    VKcontrole* c = controle(&s);
    for (int32_t n : {99, -1, 64, 65, 32767, -32768}) {
        const VKvariant fig = entierKR0(n);
        EXPECT_EQ(appelle(c, "TexteFigureKR", {fig}).texte, "") << n;
        EXPECT_EQ(appelle(c, "ObjetValideKR", {fig, texteKR0("A")}).entier, 0) << n;
        EXPECT_EQ(appelle(c, "NomLibreActifKR", {fig}).texte, "") << n;
        EXPECT_EQ(appelle(c, "NomDernierLibreBougeKR", {fig}).texte, "") << n;
        EXPECT_EQ(appelle(c, "TestParTexteKR", {fig, texteKR0("Teste existence d'un objet A")}).entier, 51) << n;
        appelle(c, "ExecuteLigneKR", {fig, texteKR0("X point libre dans l'espace")});
        appelle(c, "ExecuteLigneSansDessinerKR", {fig, texteKR0("Activer la figure")});
        appelle(c, "RedessineBrutalKR", {fig});
        appelle(c, "AffecteScalaireKR", {fig, texteKR0("a"), reelKR0(1)});
        appelle(c, "ValeurScalaireDoubleKR", {fig, texteKR0("a")});
        appelle(c, "CopierDessinKR", {fig});
        appelle(c, "CopierDessinAjusteKR", {fig, entierKR0(50)});
        EXPECT_TRUE(echec.empty()) << n << ": " << echec;
    }
    // The control's own figure is untouched.
    EXPECT_EQ(appelle(c, "ObjetValide", {texteKR0("X")}).entier, 0);
    EXPECT_DOUBLE_EQ(appelle(c, "ValeurScalaireDouble", {texteKR0("a")}).reel, 2);
    EXPECT_TRUE(boites.empty()) << boites.front();
}

// The drawing goes to the clipboard as a picture, at the library's size or at a width asked.
TEST_F(ControleKR0Test, TheDrawingIsCopiedToTheClipboard) {
    SacKR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figureSolideKR0}}};
    VKcontrole* c = controle(&s);
    const auto taille = [] {
        std::optional<plat::Size> t;
        if (plat::openClipboard(0)) {
            t = plat::bitmapSize(plat::getClipboardData(plat::CF_BITMAP));
            plat::closeClipboard();
        }
        return t;
    };
    ASSERT_TRUE(plat::openClipboard(0));
    plat::emptyClipboard();
    plat::closeClipboard();
    appelle(c, "CopierDessin");
    EXPECT_TRUE(echec.empty()) << echec;
    const auto entiere = taille();
    ASSERT_TRUE(entiere);
    EXPECT_GT(entiere->cx, 0);
    appelle(c, "CopierDessinAjuste", {entierKR0(40)});
    const auto ajustee = taille();
    ASSERT_TRUE(ajustee);
    appelle(c, "CopierDessinAjusteKR", {entierKR0(0), entierKR0(80)});
    const auto double_ = taille();
    ASSERT_TRUE(double_);
    EXPECT_NEAR(double_->cx, 2 * ajustee->cx, 2);
    appelle(c, "RedessineBrutal");
    appelle(c, "ChangeCouleurFondFigureKR", {entierKR0(0), {VK_ENTIER32, 0x00FF00, 0, nullptr}});
    EXPECT_EQ(appelle(c, "BackColor", {}, VK_LIT).entier, 0x00FF00);
    EXPECT_TRUE(echec.empty()) << echec;
    EXPECT_TRUE(boites.empty()) << boites.front();
}

// A passive KR0 shows its figure's picture; a press lays the fixed words over it for a second.
TEST_F(ControleKR0Test, APassiveControlShowsThePictureAndItsWordsOnAPress) {
    SacKR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figureSolideKR0}}, {"Initialisation", {VK_TEXTE, 0, 0, "W passive"}}};
    VKcontrole* c = controle(&s);
    ASSERT_EQ(appelle(c, "NumeroFigure", {}, VK_LIT).entier, 0);
    const plat::Hwnd f = fn<decltype(&VKControleFenetre)>("VKControleFenetre")(c);
    auto* fenetre = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(f));
    ASSERT_TRUE(fenetre && fenetre->client());
    const auto encre = [&] {
        const QImage image = fenetre->client()->grab().toImage();
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y) n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    };
    const int image = encre();
    EXPECT_GT(image, 100);  // the solid's edges
    plat::post(f, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, (10 << 16) | 10);
    plat::pumpUntilIdle();
    EXPECT_TRUE(plat::timerExists(f, 1));
    EXPECT_GT(encre(), image + 20);
    plat::advanceClock(1000);
    plat::pumpUntilIdle();
    EXPECT_FALSE(plat::timerExists(f, 1));
    EXPECT_EQ(encre(), image);

    // A new figure text is the figure's only when a figure is made: here, on leaving passive mode.
    appelle(c, "TexteDeLaFigure", {texteKR0(figureKR0)}, VK_ECRIT);
    appelle(c, "Initialisation", {texteKR0("W")}, VK_ECRIT);
    ASSERT_GT(appelle(c, "NumeroFigure", {}, VK_LIT).entier, 0);
    EXPECT_EQ(appelle(c, "ObjetValide", {texteKR0("W")}).entier, 0);
    EXPECT_EQ(appelle(c, "ObjetValide", {texteKR0("A")}).entier, 1);
    appelle(c, "TexteDeLaFigure", {texteKR0(figureSolideKR0)}, VK_ECRIT);
    EXPECT_EQ(appelle(c, "ObjetValide", {texteKR0("W")}).entier, 0);
    EXPECT_TRUE(echec.empty()) << echec;
    EXPECT_TRUE(boites.empty()) << boites.front();
}

// Two controls share the free real "a": Up on the first, laid over its control, moves the
// second's once the messages are handled, and what the second builds on it follows.
TEST_F(ControleKR0Test, ASharedValueMovedInOneControlReachesTheOther) {
    SacKR0 sBouge{{"TexteDeLaFigure",
                   {VK_TEXTE, 0, 0,
                    "Figure Korimble\r\na r\xE9" "el libre\r\nObjet libre a, param\xE8tre: 1\r\n"
                    "Objet libre actif au clavier: a\r\nFin de la figure"}}};
    SacKR0 sSuit{{"TexteDeLaFigure",
                  {VK_TEXTE, 0, 0,
                   "Figure Korimble\r\na r\xE9" "el libre\r\nObjet libre a, param\xE8tre: 1\r\nd = a*10\r\n"
                   "Importation active\r\nFin de la figure"}}};
    VKcontrole* suit = controle(&sSuit);
    VKcontrole* bouge = controle(&sBouge);
    plat::pumpUntilIdle();
    const auto valeur = [&](VKcontrole* c, const char* nom) {
        return appelle(c, "ValeurScalaireDouble", {texteKR0(nom)}).reel;
    };
    ASSERT_DOUBLE_EQ(valeur(suit, "a"), 1);

    const plat::Hwnd f = fn<decltype(&VKControleFenetre)>("VKControleFenetre")(bouge);
    plat::send(f, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, (40 << 16) | 60);
    const plat::Hwnd figure = plat::getFocus();
    ASSERT_NE(figure, plat::Hwnd{});
    ASSERT_EQ(plat::getParent(figure), f);
    plat::send(figure, plat::WM_KEYDOWN, plat::VK_UP, 0);
    plat::send(figure, plat::WM_KEYUP, plat::VK_UP, 0);
    const double a = valeur(bouge, "a");
    EXPECT_NE(a, 1);
    plat::pumpUntilIdle();
    EXPECT_EQ(valeur(suit, "a"), a);
    EXPECT_DOUBLE_EQ(valeur(suit, "d"), a * 10);
    EXPECT_TRUE(echec.empty()) << echec;
    EXPECT_TRUE(boites.empty()) << boites.front();
}
