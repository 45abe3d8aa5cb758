// VR0 as an outside host sees it: bound by dlopen, driven through the C interface only, in a
// widget window of the layer, with message boxes answered and the clock run by hand.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QImage>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/abi.h"
#include "platform/clipboard.h"
#include "platform/dchandle.h"
#include "platform/dialogs.h"
#include "platform/filedialogs.h"
#include "platform/memory.h"
#include "platform/timer.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"
#include "testing/fichiersessai.h"
#include "testing/hotecontrole.h"
#include "testing/nominterne.h"

namespace {

using ValeurHoteVR0 = vktest::ValeurHote;
using SacVR0 = vktest::SacHote;

struct EvenementVR0 {
    int32_t id;
    std::vector<ValeurHoteVR0> arguments;
};

void recoitEvenementVR0(void* contexte, int32_t id, const VKvariant* a, int32_t n) {
    EvenementVR0 e{id, {}};
    for (int32_t i = 0; i < n; ++i) e.arguments.push_back(ValeurHoteVR0::de(a[i]));
    static_cast<std::vector<EvenementVR0>*>(contexte)->push_back(e);
}

constexpr auto texteVR0 = &vktest::texteHote;
constexpr auto entierVR0 = &vktest::entierHote;
constexpr auto reelVR0 = &vktest::reelHote;

constexpr const char* figureAB =
    "Figure Varenda\r\na r\xE9" "el libre\r\nObjet libre a, param\xE8tre: 2.5\r\nb = 2*a\r\n"
    "A point libre\r\nObjet libre A, param\xE8tres: -3, -2\r\nB point libre\r\n"
    "Objet libre B, param\xE8tres: 3, 2\r\nSegment [AB]\r\nFin de la figure";

// Its events with their arguments.
struct GenreVR0 {
    static constexpr const char* chemin = VR0_CHEMIN;
    using Evenement = EvenementVR0;
    static constexpr auto recoit = &recoitEvenementVR0;
};

class ControleVR0Test : public vktest::HoteControleTest<GenreVR0> {};

std::string lanceVR0(std::vector<std::string> arguments) { return vktest::lanceProgrammeHote(std::move(arguments)); }

}  // namespace

// ---- The interface ----

TEST_F(ControleVR0Test, MembersInInterfaceOrderWithGetBeforeLet) {
    const std::vector<std::string> attendus{
        "TexteDeLaFigure", "Initialisation", "NomDuFichier", "ExecuteLigneVR", "NumeroFigure",
        "ExecuteLigneSansDessinerVR", "NomLibreActifVR", "RedessineBrutalVR", "ChangeCouleurFondFigureVR",
        "ObjetValideVR", "AffecteScalaireVR", "ValeurScalaireDoubleVR", "TestParTexteVR", "EcritExpression",
        "NomDernierLibreBougeVR", "NomDansInitialisation", "InfoEtBoutons", "CopierDessinAjusteVR",
        "TexteFigureVR", "CopierDessinVR", "Affecter_TexteDeLaFigure", "BackColor", "ExecuteSelonCode",
        "Activer", "AffecteScalaire", "CopierDessinAjuste", "CopierDessin", "EnregistreHtmlSous",
        "EnregistreFichierTexteSous", "ExecuteLigne", "ExecuteLigneSansDessiner", "LitFichierTexte",
        "NomDeFichierParOpenDialog", "NomLibreActif", "NomDernierLibreBouge", "ObjetValide", "RedessineBrutal",
        "TestParTexte", "TexteFigure", "ValeurScalaireDouble", "ChangeLangue", "FournitTexte"};
    ASSERT_EQ(attendus.size(), 42u);
    auto nombre = fn<decltype(&VKControleNombreMembres)>("VKControleNombreMembres");
    auto membre = fn<decltype(&VKControleMembre)>("VKControleMembre");
    std::vector<std::string> noms;
    int32_t proprietes = 0;
    for (int32_t i = 0; i < nombre(); ++i) {
        const VKmembre* m = membre(i);
        if (m->genre == VK_ECRIT) {
            // A let follows its get, and takes the value.
            ASSERT_GT(i, 0);
            EXPECT_STREQ(membre(i - 1)->nom, m->nom);
            EXPECT_EQ(membre(i - 1)->genre, VK_LIT);
            EXPECT_EQ(m->arguments, 1);
            ++proprietes;
            continue;
        }
        noms.push_back(m->nom);
        EXPECT_EQ(m->cache != 0, noms.back() == "NomDansInitialisation") << m->nom;
    }
    EXPECT_EQ(noms, attendus);
    EXPECT_EQ(proprietes, 6);
    EXPECT_EQ(membre(nombre()), nullptr);
    EXPECT_EQ(membre(-1), nullptr);
    EXPECT_EQ(membre(id("ExecuteLigneVR"))->arguments, 2);
    EXPECT_EQ(membre(id("EcritExpression"))->arguments, 4);
}

// A call the control cannot make answers -1 with its reason, an empty result, and no member runs.
TEST_F(ControleVR0Test, ARefusedCallSaysWhy) {
    VKcontrole* c = controle();
    const std::string avant = lit(c, "TexteDeLaFigure").texte;
    auto appel = fn<decltype(&VKControleAppelle)>("VKControleAppelle");
    VKvariant r{VK_ENTIER16, 5, 0, nullptr};
    const char* d = nullptr;
    EXPECT_EQ(appel(nullptr, 0, nullptr, 0, &r, &d), -1);
    EXPECT_STREQ(d, "Aucun contr\xF4le");
    EXPECT_EQ(r.genre, VK_VIDE);
    EXPECT_EQ(appel(c, -1, nullptr, 0, &r, &d), -1);
    EXPECT_STREQ(d, "Membre inconnu : -1");
    EXPECT_EQ(appel(c, 9999, nullptr, 0, &r, &d), -1);
    EXPECT_STREQ(d, "Membre inconnu : 9999");
    const int32_t ligne = id("ExecuteLigne", VK_METHODE);
    EXPECT_EQ(appel(c, ligne, nullptr, 0, &r, &d), -1);
    EXPECT_STREQ(d, "Nombre d'arguments incorrect pour ExecuteLigne");
    EXPECT_EQ(appel(c, ligne, nullptr, 1, &r, &d), -1);  // one argument said, none given
    EXPECT_STREQ(d, "Nombre d'arguments incorrect pour ExecuteLigne");
    EXPECT_EQ(lit(c, "TexteDeLaFigure").texte, avant);
    VKvariant a = texteVR0("C point libre");
    EXPECT_EQ(appel(c, ligne, &a, 1, &r, &d), 0);
    EXPECT_EQ(d, nullptr);
    EXPECT_NE(lit(c, "TexteDeLaFigure").texte.find("C point libre"), std::string::npos);
}

TEST_F(ControleVR0Test, IdentityAndASafetyQueryThatAnswersNoOptions) {
    const VKidentite* i = fn<decltype(&VKControleIdentite)>("VKControleIdentite")();
    ASSERT_NE(i, nullptr);
    EXPECT_STREQ(i->bibliothequeTypes, "VR0");
    EXPECT_EQ(i->versionMajeure, 1);
    EXPECT_EQ(i->versionMineure, 12);
    EXPECT_STREQ(i->aide, "VR0: Pour inclure des figures-Varenda");
    EXPECT_STREQ(i->guidClasse, "{DA6462AC-9024-11D2-8454-004005195FED}");
    EXPECT_STREQ(i->guidEvenements, "{86E1E32A-365A-47C1-8362-58263EC49C1C}");
    EXPECT_STREQ(i->versionFichier, "1.4.0.0");
    // Members open files named in texts and draw on device contexts: no option is safe.
    uint32_t supportees = 9, activees = 9;
    fn<decltype(&VKControleOptionsSurete)>("VKControleOptionsSurete")(&supportees, &activees);
    EXPECT_EQ(supportees, 0u);
    EXPECT_EQ(activees, 0u);
    auto active = fn<decltype(&VKControleActiveOptionsSurete)>("VKControleActiveOptionsSurete");
    EXPECT_EQ(active(3), -1);
    EXPECT_EQ(active(1), -1);
    EXPECT_EQ(active(0), 0);
}

TEST_F(ControleVR0Test, CallsWithWrongArgumentsFailWithADescription) {
    VKcontrole* c = controle();
    VKvariant r{};
    const char* d = nullptr;
    auto appel = fn<decltype(&VKControleAppelle)>("VKControleAppelle");
    EXPECT_EQ(appel(c, 999, nullptr, 0, &r, &d), -1);
    EXPECT_NE(std::string(d).find("999"), std::string::npos);
    EXPECT_EQ(appel(c, id("TexteFigure"), nullptr, 1, &r, &d), -1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(appel(nullptr, 0, nullptr, 0, &r, &d), -1);
    appelle(c, "ValeurScalaireDoubleVR", {texteVR0("sept"), texteVR0("a")});
    EXPECT_EQ(echec, "Type incompatible");
    appelle(c, "TestParTexteVR", {entierVR0(0), {42, 0, 0, nullptr}});
    EXPECT_EQ(echec, "Type incompatible");
    appelle(c, "CopierDessinAjusteVR", {entierVR0(0), reelVR0(1e6)});
    EXPECT_FALSE(echec.empty());
}

// ---- Life cycle and persistence ----

TEST_F(ControleVR0Test, ANewControlShownAndSavedWritesOnlyItsNumberAndVersion) {
    VKcontrole* c = controle();
    EXPECT_TRUE(boites.empty());
    const ValeurHoteVR0 n = lit(c, "NumeroFigure");
    EXPECT_EQ(n.genre, VK_ENTIER16);
    EXPECT_EQ(n.entier, 1);
    ASSERT_EQ(evenements.size(), 1u);
    EXPECT_EQ(evenements[0].id, 2);
    ASSERT_EQ(evenements[0].arguments.size(), 1u);
    EXPECT_EQ(evenements[0].arguments[0].texte, "");
    const SacVR0 s = sauve(c);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s.at("Numero_Provisoire_Pour_Imprimer").texte, "01");
    EXPECT_EQ(s.at("Version").texte, "1.4.0");
    EXPECT_EQ(lit(c, "Affecter_TexteDeLaFigure").genre, VK_BOOLEEN);
    EXPECT_EQ(lit(c, "BackColor").entier, 0xFFFFFF);
}

TEST_F(ControleVR0Test, TheSeventhFigureIsSavedAsZeroSevenAndReadBackAsANumber) {
    VKcontrole* c = nullptr;
    for (int i = 0; i < 7; ++i) c = controle();
    EXPECT_EQ(lit(c, "NumeroFigure").entier, 7);
    SacVR0 s = sauve(c);
    EXPECT_EQ(s.at("Numero_Provisoire_Pour_Imprimer").texte, "07");

    // Every property goes into the bag unless it has its default, and comes back from it.
    ecrit(c, "TexteDeLaFigure", texteVR0(figureAB));
    ecrit(c, "NomDuFichier", texteVR0("f.v2w"));
    ecrit(c, "Affecter_TexteDeLaFigure", {VK_BOOLEEN, 0, 0, nullptr});
    ecrit(c, "BackColor", {VK_ENTIER32, 0x00FF00, 0, nullptr});
    EXPECT_EQ(fn<decltype(&VKControleModifie)>("VKControleModifie")(c), 1);
    s = sauve(c);
    EXPECT_EQ(fn<decltype(&VKControleModifie)>("VKControleModifie")(c), 0);
    EXPECT_EQ(s.size(), 6u);
    EXPECT_EQ(s.at("Affecter_TexteDeLaFigure").genre, VK_BOOLEEN);
    EXPECT_EQ(s.at("Affecter_TexteDeLaFigure").entier, 0);
    EXPECT_EQ(s.at("BackColor").entier, 0x00FF00);
    VKcontrole* relu = controle(&s, false);
    EXPECT_EQ(lit(relu, "TexteDeLaFigure").texte, figureAB);
    EXPECT_EQ(lit(relu, "NomDuFichier").texte, "f.v2w");
    EXPECT_EQ(lit(relu, "Affecter_TexteDeLaFigure").entier, 0);
    EXPECT_EQ(lit(relu, "BackColor").entier, 0x00FF00);
    // Not shown: no figure yet, and the number read back is written again as it was read.
    EXPECT_EQ(lit(relu, "NumeroFigure").entier, 0);
    // The number the bag held is the one painted before Show; saving writes NumeroFigure's.
    EXPECT_EQ(sauve(relu).count("Numero_Provisoire_Pour_Imprimer"), 0u);
}

TEST_F(ControleVR0Test, TheFigureNumberCannotBeChangedFromOutside) {
    VKcontrole* c = nullptr;
    for (int i = 0; i < 7; ++i) c = controle();
    sauve(c);
    ecrit(c, "NumeroFigure", entierVR0(5));
    EXPECT_TRUE(echec.empty());
    EXPECT_EQ(lit(c, "NumeroFigure").entier, 7);
    EXPECT_EQ(fn<decltype(&VKControleModifie)>("VKControleModifie")(c), 0);
    ecrit(c, "NumeroFigure", entierVR0(7));
    EXPECT_EQ(fn<decltype(&VKControleModifie)>("VKControleModifie")(c), 1);
}

TEST_F(ControleVR0Test, AFigureTextIsBuiltAtShowAndReadThroughTheMembers) {
    SacVR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figureAB}}};
    VKcontrole* c = controle(&s);
    EXPECT_DOUBLE_EQ(appelle(c, "ValeurScalaireDouble", {texteVR0("b")}).reel, 5);
    appelle(c, "AffecteScalaireVR", {entierVR0(0), texteVR0("a"), reelVR0(4)});
    EXPECT_TRUE(echec.empty());
    EXPECT_DOUBLE_EQ(appelle(c, "ValeurScalaireDoubleVR", {entierVR0(0), texteVR0("b")}).reel, 8);
    appelle(c, "AffecteScalaire", {texteVR0("a"), reelVR0(1)});
    EXPECT_DOUBLE_EQ(appelle(c, "ValeurScalaireDouble", {texteVR0("b")}).reel, 2);
    EXPECT_EQ(appelle(c, "ObjetValide", {texteVR0("A")}).genre, VK_OCTET);
    EXPECT_EQ(appelle(c, "ObjetValideVR", {entierVR0(0), texteVR0("A")}).entier, 1);
    // No piloted object: the library hands back no text, which reads as "".
    const ValeurHoteVR0 libre = appelle(c, "NomLibreActif");
    EXPECT_TRUE(echec.empty());
    EXPECT_EQ(libre.texte, "");
    EXPECT_EQ(libre.genre, VK_TEXTE);
    appelle(c, "ExecuteLigneSansDessinerVR",
            {entierVR0(0), texteVR0("C point libre\r\nObjet libre C, param\xE8tres: 1, 1")});
    const std::string texte = appelle(c, "TexteFigureVR", {entierVR0(0)}).texte;
    EXPECT_NE(texte.find("Segment [AB]"), std::string::npos);
    EXPECT_NE(texte.find("C point libre"), std::string::npos);
    EXPECT_EQ(appelle(c, "TexteFigure").texte, texte);
    EXPECT_EQ(appelle(c, "ExecuteLigneVR", {entierVR0(0), texteVR0("D point libre")}).genre, VK_VIDE);
    // Another control's figure by its number.
    VKcontrole* autre = controle();
    EXPECT_EQ(lit(autre, "NumeroFigure").entier, 2);
    EXPECT_DOUBLE_EQ(appelle(autre, "ValeurScalaireDoubleVR", {entierVR0(1), texteVR0("b")}).reel, 2);
    EXPECT_EQ(appelle(autre, "NomDansInitialisation").texte, "");
    // A property test: 0 when the property holds; the library's answers otherwise.
    EXPECT_EQ(appelle(c, "TestParTexte", {texteVR0("pas une phrase de test")}).genre, VK_ENTIER16);
    EXPECT_GE(appelle(c, "TestParTexteVR", {entierVR0(0), texteVR0("pas une phrase de test")}).entier, 50);
    // CopierDessinVR(0) and CopierDessin() copy the control's own figure.
    for (const char* membre : {"CopierDessin", "CopierDessinVR"}) {
        ASSERT_TRUE(plat::openClipboard(0));
        plat::emptyClipboard();
        plat::closeClipboard();
        if (std::string(membre) == "CopierDessin")
            appelle(c, membre);
        else
            appelle(c, membre, {entierVR0(0)});
        EXPECT_TRUE(echec.empty()) << echec;
        EXPECT_TRUE(plat::isClipboardFormatAvailable(plat::CF_BITMAP)) << membre;
    }
    ASSERT_TRUE(plat::openClipboard(0));
    plat::emptyClipboard();
    plat::closeClipboard();
    // A language the library knows.
    appelle(c, "ChangeLangue", {texteVR0("FR")});
    EXPECT_TRUE(echec.empty()) << echec;
}

// ---- Members that differ from the plain call ----

// A host's value the figure could not write back (a number read from an empty field) is
// refused by both members; what they take, the figure writes and reads back.
TEST_F(ControleVR0Test, AHostsValueIsTakenOnlyWhenTheFigureWritesItBack) {
    valeursParLesMembres("Figure Varenda\r\nx r\xE9" "el libre\r\nObjet libre x, param\xE8tre: 1\r\nb = 2*x\r\n"
                         "Fin de la figure",
                         "AffecteScalaireVR");
}

TEST_F(ControleVR0Test, MembersWhoseEntryPointNoLibraryExportsFailAlone) {
    SacVR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figureAB}}};
    VKcontrole* c = controle(&s);
    appelle(c, "AffecteScalaireVR", {entierVR0(100), texteVR0("a"), reelVR0(2)});
    EXPECT_NE(echec.find("VRAffecteScalaireSansReconstruire"), std::string::npos) << echec;
    EXPECT_DOUBLE_EQ(appelle(c, "ValeurScalaireDouble", {texteVR0("b")}).reel, 5);
    appelle(c, "ExecuteSelonCode", {entierVR0(4), entierVR0(1)});
    EXPECT_NE(echec.find("HmetaDessin"), std::string::npos) << echec;
    // The control goes on.
    EXPECT_EQ(lit(c, "NumeroFigure").entier, 1);
}

TEST_F(ControleVR0Test, ExecuteSelonCodeByCode) {
    VKcontrole* c = controle();
    ValeurHoteVR0 r = appelle(c, "ExecuteSelonCode", {entierVR0(5), texteVR0("1.3")});
    EXPECT_EQ(r.genre, VK_ENTIER16);
    EXPECT_EQ(r.entier, 1);
    EXPECT_TRUE(boites.empty());
    EXPECT_EQ(appelle(c, "ExecuteSelonCode", {entierVR0(5), texteVR0("1.4.0")}).entier, 1);
    r = appelle(c, "ExecuteSelonCode", {entierVR0(5), texteVR0("1.5")});
    EXPECT_EQ(r.genre, VK_ENTIER16);
    EXPECT_EQ(r.entier, 0);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0], "Version trop ancienne de VR0 ; il faut la version 1.5 ou plus");
    for (int code : {2, 7, 99, -5}) {
        r = appelle(c, "ExecuteSelonCode", {entierVR0(code), texteVR0("x")});
        EXPECT_TRUE(echec.empty()) << code;
        EXPECT_EQ(r.genre, VK_VIDE) << code;
    }
    // 1 takes the figure's current text into TexteDeLaFigure (the library's own notice of the
    // change left unheard).
    ecrit(c, "Affecter_TexteDeLaFigure", {VK_BOOLEEN, 0, 0, nullptr});
    appelle(c, "ExecuteLigneSansDessiner", {texteVR0("A point libre\r\nObjet libre A, param\xE8tres: 1, 2")});
    EXPECT_EQ(lit(c, "TexteDeLaFigure").texte, "");
    EXPECT_EQ(appelle(c, "ExecuteSelonCode", {entierVR0(1), {}}).genre, VK_VIDE);
    EXPECT_NE(lit(c, "TexteDeLaFigure").texte.find("A point libre"), std::string::npos);
    // 3 activates the figure, 6 closes a table of values that is not open, 8 sets a cursor.
    for (int code : {3, 6, 8}) {
        appelle(c, "ExecuteSelonCode", {entierVR0(code), texteVR0("ARROW")});
        EXPECT_TRUE(echec.empty()) << code << ": " << echec;
    }
    EXPECT_EQ(boites.size(), 1u);
}

TEST_F(ControleVR0Test, AnExpressionIsDrawnOnlyOnADeviceContextTheLayerNamed) {
    VKcontrole* c = controle();
    plat::ImageDc dc(120, 40);
    const plat::HDc h = plat::dcHandle(&dc);
    const char* const expression = "\\a/b\\ + 1";
    appelle(c, "EcritExpression", {{VK_ENTIER32, int32_t(h), 0, nullptr}, texteVR0(expression), entierVR0(5),
                                   entierVR0(3)});
    EXPECT_TRUE(echec.empty()) << echec;
    ASSERT_EQ(retour.size(), 4u);
    // The arguments come back to the host, a number as a number; the text stays the host's own.
    EXPECT_EQ(retour[3].genre, VK_ENTIER16);
    EXPECT_EQ(retour[1].genre, VK_TEXTE);
    EXPECT_EQ(retour[1].texte, expression);
    int encre = 0;
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 40; ++y) encre += dc.getPixel(x, y) != 0xFFFFFFu;
    EXPECT_GT(encre, 10);
    plat::releaseDcHandle(h);
    appelle(c, "EcritExpression", {{VK_ENTIER32, int32_t(h), 0, nullptr}, texteVR0("x"), entierVR0(0), entierVR0(0)});
    EXPECT_NE(echec.find("Contexte de p\xE9riph\xE9rique inconnu"), std::string::npos) << echec;
    appelle(c, "EcritExpression", {{VK_ENTIER32, 0x1234, 0, nullptr}, texteVR0("x"), entierVR0(0), entierVR0(0)});
    EXPECT_FALSE(echec.empty());
}

// The file members go through the plane library's dialogs: the figure-file filter, the chosen
// file's text, its name, and "" when the user cancels.
TEST_F(ControleVR0Test, FileMembersThroughTheLibrarysDialogs) {
    VKcontrole* c = controle();
    // The host's texts are the code page's; the dialog answers the system's name.
    const std::string dossier = vktest::dossierInterne(std::filesystem::temp_directory_path());
    const std::string chemin = vktest::cheminTemporaire("controle_vr0_lu.v2w").string();
    {
        std::FILE* f = std::fopen(chemin.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("Figure Varenda\r\nFin de la figure", f);
        std::fclose(f);
    }
    std::vector<plat::FileDialogRequest> demandes;
    std::optional<std::string> reponse = chemin;
    const auto ancien = plat::setFileDialogResponder([&](const plat::FileDialogRequest& r) {
        demandes.push_back(r);
        return reponse;
    });
    EXPECT_EQ(appelle(c, "LitFichierTexte").texte, "Figure Varenda\r\nFin de la figure");
    ASSERT_EQ(demandes.size(), 1u);
    EXPECT_EQ(demandes[0].filter, "fichiers Varenda (*.v2w)|*.v2w");
    EXPECT_EQ(appelle(c, "ExecuteSelonCode", {entierVR0(-2), {}}).texte, "Figure Varenda\r\nFin de la figure");
    EXPECT_EQ(appelle(c, "NomDeFichierParOpenDialog", {texteVR0(dossier.c_str()), texteVR0("tout|*.*")}).texte, vktest::nomInterne(chemin));
    reponse.reset();
    const ValeurHoteVR0 rien = appelle(c, "LitFichierTexte");
    EXPECT_TRUE(echec.empty()) << echec;
    EXPECT_EQ(rien.genre, VK_TEXTE);
    EXPECT_EQ(rien.texte, "");
    EXPECT_EQ(appelle(c, "NomDeFichierParOpenDialog", {texteVR0(dossier.c_str()), texteVR0("tout|*.*")}).texte, "");
    EXPECT_EQ(appelle(c, "EnregistreHtmlSous", {texteVR0("<p>x</p>")}).texte, "");
    plat::setFileDialogResponder(ancien);
    std::remove(chemin.c_str());
}

// A figure file a teacher's editor saved in UTF-16 or UTF-32 is no text: the control's reading
// hands on nothing, told as a file that cannot be loaded; Windows-1252 and UTF-8 read, and so
// does a text that zeros, Ctrl-Z or what a host's buffer held follow, up to its zero.
TEST_F(ControleVR0Test, AFileSavedInUtf16IsToldAndReadsAsNothing) {
    litFichiersEnCodages(controle(), ".v2w", "Figure Varenda\r\nCommentaire\r\nTh\xE9or\xE8me\r\nFin de la figure");
}

// ---- Notifications ----

TEST_F(ControleVR0Test, NotificationsRefreshTheTextAndRaiseEvents) {
    VKcontrole* c = controle();
    const plat::Hwnd f = fn<decltype(&VKControleFenetre)>("VKControleFenetre")(c);
    ASSERT_NE(f, 0u);
    evenements.clear();
    plat::send(f, plat::WM_KEYUP, 1040, 0);
    ASSERT_EQ(evenements.size(), 1u);
    EXPECT_EQ(evenements[0].id, 1);
    ASSERT_EQ(evenements[0].arguments.size(), 1u);
    EXPECT_EQ(evenements[0].arguments[0].genre, VK_ENTIER16);
    EXPECT_EQ(evenements[0].arguments[0].entier, 8);
    plat::send(f, plat::WM_KEYUP, 1032, 0);
    plat::send(f, plat::WM_KEYUP, 1048, 0);
    EXPECT_EQ(evenements.back().arguments[0].entier, 16);
    plat::send(f, plat::WM_KEYUP, 1049, 0);
    plat::send(f, plat::WM_KEYUP, 1031, 0);
    EXPECT_EQ(evenements.size(), 3u);
    plat::send(f, plat::WM_KEYUP, 1088, 0);
    ASSERT_EQ(evenements.size(), 4u);
    EXPECT_EQ(evenements[3].id, 3);
    EXPECT_TRUE(evenements[3].arguments.empty());

    ecrit(c, "Affecter_TexteDeLaFigure", {VK_BOOLEEN, 0, 0, nullptr});
    appelle(c, "ExecuteLigneSansDessiner", {texteVR0("A point libre\r\nObjet libre A, param\xE8tres: 1, 2")});
    sauve(c);
    plat::send(f, plat::WM_KEYUP, 1025, 0);
    EXPECT_EQ(lit(c, "TexteDeLaFigure").texte, "");
    EXPECT_EQ(fn<decltype(&VKControleModifie)>("VKControleModifie")(c), 0);
    plat::send(f, plat::WM_KEYUP, 1028, 0);
    EXPECT_NE(lit(c, "TexteDeLaFigure").texte.find("A point libre"), std::string::npos);
    EXPECT_EQ(fn<decltype(&VKControleModifie)>("VKControleModifie")(c), 1);
    ecrit(c, "Affecter_TexteDeLaFigure", {VK_BOOLEEN, 1, 0, nullptr});
    ecrit(c, "TexteDeLaFigure", texteVR0("vieux"));
    plat::send(f, plat::WM_KEYUP, 1025, 0);
    EXPECT_NE(lit(c, "TexteDeLaFigure").texte.find("A point libre"), std::string::npos);
}

// A point dragged and the document saved at once, before the figure lost the activation (no
// notice came): the bag holds the point where the user left it, unless the host keeps the text
// to itself; a text the host set after Show, with the figure unchanged, is saved as it was set.
TEST_F(ControleVR0Test, AFigureDraggedAndSavedAtOnceIsSavedAsTheUserLeftIt) {
    const std::string depart = "Objet libre A, param\xE8tres: 0, 0";
    const std::string figure = "Figure Varenda\r\nPosition de Roxy: Xmin: -5, Xmax: 5, Ymax: 5\r\n"
                               "A point libre\r\n" + depart + "\r\nFin de la figure";
    for (const bool affecter : {true, false}) {
        SCOPED_TRACE(affecter);
        SacVR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figure}}};
        if (!affecter) s["Affecter_TexteDeLaFigure"] = {VK_BOOLEEN, 0, 0, ""};
        VKcontrole* c = controle(&s);
        ASSERT_NE(appelle(c, "TexteFigure").texte.find(depart), std::string::npos);
        glisse(c, 120, 80, 150, 50);
        const std::string deplacee = appelle(c, "TexteFigure").texte;
        ASSERT_EQ(deplacee.find(depart), std::string::npos) << deplacee;
        const SacVR0 sac = sauve(c);
        EXPECT_EQ(sac.at("TexteDeLaFigure").texte, affecter ? deplacee : figure);
        EXPECT_EQ(fn<decltype(&VKControleModifie)>("VKControleModifie")(c), 0);
    }
    VKcontrole* c = controle();
    ecrit(c, "TexteDeLaFigure", texteVR0(figure.c_str()));
    EXPECT_EQ(sauve(c).at("TexteDeLaFigure").texte, figure);
    EXPECT_TRUE(boites.empty()) << boites.front();
}

// What the bag holds is the last of the user's change and the host's text: a text the host sets
// after a drag is saved as it was set, a drag after it is saved as the user left the figure.
TEST_F(ControleVR0Test, TheLastOfTheUsersChangeAndTheHostsTextIsSaved) {
    dernierDesDeuxSauve("Figure Varenda\r\nPosition de Roxy: Xmin: -5, Xmax: 5, Ymax: 5\r\n"
                        "A point libre\r\nObjet libre A, param\xE8tres: 0, 0\r\nFin de la figure",
                        "Figure Varenda\r\nA point libre\r\nb = 42\r\nFin de la figure", 120, 80, 150, 50);
    EXPECT_TRUE(boites.empty()) << boites.front();
}

// A figure of 64.5 KB to which a host adds 120 reals: the line that would make the figure too
// large to save is refused with its message, and the bag holds the figure as it is.
TEST_F(ControleVR0Test, LinesThatWouldMakeTheFigureTooLargeAreRefused) {
    const std::string figure = "Figure Varenda\r\nA point libre\r\nCommentaire\r\n" + std::string(64500, 'x') +
                               "\r\nFin de la figure";
    SacVR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figure}}};
    VKcontrole* c = controle(&s);
    ASSERT_GT(appelle(c, "TexteFigure").texte.size(), 64500u);
    std::string lignes;
    for (int k = 1; k <= 120; ++k) lignes += "r" + std::to_string(k) + " = " + std::to_string(k) + "\r\n";
    appelle(c, "ExecuteLigne", {texteVR0(lignes.c_str())});
    ASSERT_FALSE(boites.empty());
    EXPECT_NE(boites[0].find("Structure satur\xE9" "e"), std::string::npos) << boites[0];
    EXPECT_EQ(appelle(c, "ObjetValide", {texteVR0("r120")}).entier, 0);
    const std::string ecrite = appelle(c, "TexteFigure").texte;
    ASSERT_FALSE(ecrite.empty());
    EXPECT_EQ(sauve(c).at("TexteDeLaFigure").texte, ecrite);
}

// A language under which the control's figure could no longer be saved is refused, told; one
// under which it could is taken.
TEST_F(ControleVR0Test, ALanguageTheFigureCouldNotBeSavedInIsRefused) {
    langueRefuseePourUnControle("Figure Varenda", [&](VKcontrole* c, const char* langue) {
        appelle(c, "ChangeLangue", {texteVR0(langue)});
    });
}

// ---- Passive mode ----

TEST_F(ControleVR0Test, APassiveControlShowsAPictureAndGivesTheClipboardBack) {
    // What the user had on the clipboard.
    plat::HGlobal t{};
    ASSERT_NO_FATAL_FAILURE(textePresseAPapiers("avant", t));

    SacVR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figureAB}}, {"Initialisation", {VK_TEXTE, 0, 0, "Cube passive"}}};
    VKcontrole* c = controle(&s);
    const plat::Hwnd f = fn<decltype(&VKControleFenetre)>("VKControleFenetre")(c);
    EXPECT_EQ(lit(c, "NumeroFigure").entier, 0);
    EXPECT_EQ(plat::getClipboardData(plat::CF_TEXT), t);
    EXPECT_FALSE(plat::isClipboardFormatAvailable(plat::CF_BITMAP));
    EXPECT_STREQ(static_cast<const char*>(plat::globalLock(t)), "avant");
    plat::globalUnlock(t);
    ASSERT_FALSE(evenements.empty());
    EXPECT_EQ(evenements.back().id, 2);
    EXPECT_EQ(evenements.back().arguments[0].texte, "Cube passive");

    // The picture is the figure's: the segment shows on the white.
    auto* fenetre = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(f));
    ASSERT_NE(fenetre, nullptr);
    ASSERT_NE(fenetre->client(), nullptr);
    const auto encre = [&] {
        const QImage image = fenetre->client()->grab().toImage();
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y) n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    };
    const int image = encre();
    EXPECT_GT(image, 20);

    // No figure: a test never passes, whatever it says.
    EXPECT_EQ(appelle(c, "TestParTexte", {texteVR0("Existence d'un objet A")}).entier, 51);

    // A press shows the library's words for a second of the layer's clock.
    plat::post(f, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, (10 << 16) | 10);
    plat::pumpUntilIdle();
    EXPECT_TRUE(plat::timerExists(f, 1));
    EXPECT_GT(encre(), image);
    plat::advanceClock(999);
    plat::pumpUntilIdle();
    EXPECT_TRUE(plat::timerExists(f, 1));
    plat::advanceClock(1);
    plat::pumpUntilIdle();
    EXPECT_FALSE(plat::timerExists(f, 1));
    EXPECT_EQ(encre(), image);

    // Back to active: a new figure from the figure text; VR0 raises no second Show event.
    evenements.clear();
    ecrit(c, "Initialisation", texteVR0(""));
    EXPECT_TRUE(echec.empty()) << echec;
    EXPECT_EQ(lit(c, "NumeroFigure").entier, 1);
    EXPECT_DOUBLE_EQ(appelle(c, "ValeurScalaireDouble", {texteVR0("b")}).reel, 5);
    for (const EvenementVR0& e : evenements) EXPECT_NE(e.id, 2);
    // And passive again: the figure goes, the clipboard stays.
    ecrit(c, "Initialisation", texteVR0("PASSIVE"));
    EXPECT_EQ(lit(c, "NumeroFigure").entier, 0);
    EXPECT_EQ(plat::getClipboardData(plat::CF_TEXT), t);
    EXPECT_DOUBLE_EQ(appelle(c, "ValeurScalaireDoubleVR", {entierVR0(1), texteVR0("b")}).reel, 2.430733063294);
}

TEST_F(ControleVR0Test, APassiveControlNotYetShownDrawsItsFigureText) {
    SacVR0 s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figureAB}}, {"Initialisation", {VK_TEXTE, 0, 0, "x passive"}}};
    VKcontrole* c = controle(&s, false);
    const plat::Hwnd f = fn<decltype(&VKControleFenetre)>("VKControleFenetre")(c);
    auto* fenetre = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(f));
    ASSERT_TRUE(fenetre && fenetre->client());
    const QImage image = fenetre->client()->grab().toImage();
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(n, 20);
    EXPECT_EQ(lit(c, "NumeroFigure").entier, 0);
}

// ---- Whole lives in a process of their own ----

TEST(ChargementVR0, LoadCallUnloadAndExitCleanly) { EXPECT_EQ(lanceVR0({CHARGEMENT_CONTROLE}), "exit 0"); }

// Beside a library of another version: one box per Show, the figure made all the same, and the
// members whose entry points it lacks fail one by one.
TEST(ChargementVR0, ALibraryOfAnotherVersionGetsOneBoxPerShow) {
    EXPECT_EQ(lanceVR0({CHARGEMENT_CONTROLE, VR0_FACTICE, "version"}), "exit 0");
}
