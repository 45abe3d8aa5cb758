/*
 * Loads the shared library by its path, looks its entry points up by their exported names and
 * calls them through function pointers typed by hand, as a host program does. One handle serves
 * the fixture's tests, so what the library keeps (current language, shared table, figure slots,
 * font size) passes from one test to the next. Tests that change such state therefore put a value
 * back or destroy their figure before they end. Many calls are made on purpose with no figure, a
 * null pointer or a number out of range, and must return quietly. The complete load and unload
 * cycle runs in a child process, where a crash at exit can be seen.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "base/arbremenus.h"
#include "base/chainefixe.h"
#include "base/tablepartagee.h"
#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/memory.h"
#include "platform/widgetwindow.h"

namespace {

// The library is opened once for the whole suite, not once a test. SetUpTestSuite asserts nothing,
// so a failed load shows as a null handle that the tests check first.
class HoteVR32 : public ::testing::Test {
protected:
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
    // and not some later call. RTLD_LOCAL keeps its symbols out of the global scope: they are
    // reached through this handle.
    static void SetUpTestSuite() { lib = dlopen(VR32_CHEMIN, RTLD_NOW | RTLD_LOCAL); }
    static void TearDownTestSuite() {
        // dlclose must not be given a null handle, which is what a failed load leaves.
        if (lib) dlclose(lib);
    }
    // F has to match the library's own declaration exactly, since nothing checks the cast: a wrong
    // integer width or return type compiles and then misreads arguments. A name that is not
    // exported gives null, to be tested before the call.
    template <class F>
    static F lie(const char* nom) {
        return reinterpret_cast<F>(dlsym(lib, nom));
    }
    // Static because the suite's set-up and tear-down are static and run outside any test object.
    static void* lib;
};
void* HoteVR32::lib = nullptr;

// How a child process ended, as a reader of the test wants it.
std::string fin(int statut) {
    // The exit code has a meaning only after a normal exit, and the signal number only after a
    // kill, so each macro is guarded by its own test. A child ended by signal 11 gives "signal
    // 11", one that returned 3 gives "exit 3".
    if (WIFEXITED(statut)) return "exit " + std::to_string(WEXITSTATUS(statut));
    if (WIFSIGNALED(statut)) return "signal " + std::to_string(WTERMSIG(statut));
    return "status " + std::to_string(statut);
}

}  // namespace

// A whole life of a host, to the end of its process: the unload routine runs at dlclose, before
// the library's static destructors, or at the end after them where the loader keeps the library
// (gcc's builds, see controls/tests/test_dechargement.cpp); both orders hold.
TEST(ChargementVR32, LoadCallUnloadAndExitCleanly) {
    // An array and not a pointer to the literal, because the argument list wants char* that are
    // not const.
    char programme[] = CHARGEMENT_VR32;
    // The list ends with a null pointer, which is how the child's argument count is found.
    char* arguments[] = {programme, nullptr};
    pid_t enfant = 0;
    // posix_spawn returns the error number itself instead of setting errno, hence the comparison
    // with 0.
    ASSERT_EQ(posix_spawn(&enfant, programme, nullptr, nullptr, arguments, environ), 0);
    int statut = 0;
    // waitpid gives back the child's number once it has ended; statut is only filled in that case.
    ASSERT_EQ(waitpid(enfant, &statut, 0), enfant);
    // Compared as text so that a failure prints how the child died, not a raw status word.
    EXPECT_EQ(fin(statut), "exit 0");
}

// Reads the table before the tests below have touched it. A test placed ahead of this one must
// leave the table as it found it.
TEST_F(HoteVR32, SharedTableHasItsLoadValues) {
    ASSERT_NE(lib, nullptr) << dlerror();
    using Fn = TtableDesVariablesPartagees* (*)();
    auto table = lie<Fn>("VRTableDesVariablesPartagees");
    ASSERT_NE(table, nullptr);
    TtableDesVariablesPartagees* t = table();
    ASSERT_NE(t, nullptr);
    // The address stays the same from call to call, so a host may keep the pointer instead of
    // asking again.
    EXPECT_EQ(table(), t);
    EXPECT_EQ(table(), t);

    // Language 1 is the French one, as the phrase test below shows with its texts.
    EXPECT_EQ(t->langue, 1);
    EXPECT_EQ(t->langueSauvee, 1);
    EXPECT_EQ(t->largeurImage, 700);
    EXPECT_EQ(t->hauteurImage, 500);
    EXPECT_EQ(t->pixelsParPouce, 96);
    EXPECT_TRUE(t->objetsNonValidesPermis);
    EXPECT_EQ(t->nombreDeNomsPartages, 0);
    EXPECT_EQ(t->typeFenetreAnnexe, 0);
    EXPECT_EQ(t->derniereInscription, 0);
    // No slot may hold a list before a host has registered one.
    for (auto* l : t->listesInscrites) EXPECT_EQ(l, nullptr);
    EXPECT_EQ(t->fenetreMereKR, 0u);
    EXPECT_EQ(t->fenetreProprietaireAnnexe, 0u);
    EXPECT_EQ(t->fenetrePrincipale, 0u);
    EXPECT_EQ(t->fenetreFigureActive, 0u);
    EXPECT_EQ(t->fichePrincipale, nullptr);
    EXPECT_TRUE(t->dossierDeTravail.estVide());
    EXPECT_TRUE(t->dossierConfiguration.estVide());
    EXPECT_TRUE(t->dossierProgramme.estVide());
    EXPECT_TRUE(t->optionsMenusCachees.estVide());
    EXPECT_EQ(t->texteFigureNouvelleVR, nullptr);
    EXPECT_EQ(t->imageImpressionCopie, nullptr);
    EXPECT_FALSE(t->copieInterdite);
    EXPECT_NE(t->fenetreMereVR, 0u);  // the hidden parent window exists from the load
}

// Registers one list holding a single variable k = 3, then takes it off and checks that the count
// of shared names goes 0, 1, 0.
TEST_F(HoteVR32, SharedVariablesRegisterThroughTheExports) {
    ASSERT_NE(lib, nullptr);
    auto table = lie<TtableDesVariablesPartagees* (*)()>("VRTableDesVariablesPartagees");
    auto inscription = lie<void (*)(TlisteVariablesPartagees*)>("inscription");
    auto desinscription = lie<void (*)(std::int32_t)>("desinscription");
    ASSERT_TRUE(inscription && desinscription);
    // Zeroed first, so that the slots past the one variable are empty and the registration number
    // starts at 0.
    TlisteVariablesPartagees liste{};
    liste.nombreVariables = 1;
    liste.nomsVariables[0].affecte("k");
    liste.valeursVariables[0] = 3.0;
    inscription(&liste);
    // The number is written back into the caller's own record: 1, as no other list is registered.
    // It is the key that desinscription needs.
    EXPECT_EQ(liste.numeroInscription, 1);
    EXPECT_EQ(table()->nombreDeNomsPartages, 1);
    // The list lives on this test's stack, so it is taken off before the function returns.
    desinscription(liste.numeroInscription);
    EXPECT_EQ(table()->nombreDeNomsPartages, 0);
}

// Phrases are looked up by number in the language the shared table holds at the time of the call.
// Changing the field is enough, with nothing to reload.
TEST_F(HoteVR32, PhrasesByNameInTheCurrentLanguage) {
    ASSERT_NE(lib, nullptr) << dlerror();
    using Phrase = base::ChaineCourte (*)(std::uint16_t);
    using Table = TtableDesVariablesPartagees* (*)();
    auto phrase = lie<Phrase>("VRphraseDeNumero");
    auto sansEt = lie<Phrase>("VRphraseSansEtCommercial");
    auto table = lie<Table>("VRTableDesVariablesPartagees");
    ASSERT_NE(phrase, nullptr);
    ASSERT_NE(sansEt, nullptr);
    ASSERT_NE(table, nullptr);

    // The markers #1 and #2 stay in the text: the caller puts the object names in.
    EXPECT_EQ(phrase(2022), "#2 milieu du segment #1");
    EXPECT_EQ(phrase(11380), "A&lleman&d");
    // Both ampersands go, the one inside the word and the one before its last letter.
    EXPECT_EQ(sansEt(11380), "Allemand");
    // A number with an empty phrase and a number with no phrase are told apart: the first gives an
    // empty text, the second the "not on the list" message.
    EXPECT_EQ(phrase(11005), "");
    // The accented letter is one byte, 0xE9, since the phrases are in the Windows code page and
    // not in UTF-8.
    EXPECT_EQ(phrase(0), "numero de phrase non pr\xE9sent sur la liste");
    table()->langue = 2;
    EXPECT_EQ(phrase(2022), "#2 midpoint of segment #1");
    EXPECT_EQ(phrase(4233), "phrase number not in the list");
    table()->langue = 3;
    EXPECT_EQ(phrase(11433), "Satznummer nicht in der Liste");
    // Under language 4 this phrase comes out in French.
    table()->langue = 4;
    EXPECT_EQ(phrase(4192), "Projection orthogonale");
    // Back to French, because the library stays loaded and the tests that follow read its phrases
    // and parse French figure texts.
    table()->langue = 1;
}

// Cell width and height follow the current font size: 7 by 10 as loaded, 26 by 45 once size 4 is
// set.
TEST_F(HoteVR32, MathTextCellsHaveTheirLoadValues) {
    ASSERT_NE(lib, nullptr);
    auto larg = lie<std::uint8_t (*)()>("larg");
    auto haut = lie<std::uint8_t (*)()>("haut");
    auto couleur = lie<std::int32_t (*)()>("CouleurTexte");
    auto tailleEtType = lie<void (*)(std::int32_t, std::int32_t)>("SetFontTailleEtType");
    ASSERT_TRUE(larg && haut && couleur && tailleEtType);
    // The font unit loads at size 0; the table of figures, loaded after it, sets size 1.
    EXPECT_EQ(larg(), 7);
    EXPECT_EQ(haut(), 10);
    EXPECT_EQ(couleur(), 1);
    tailleEtType(4, 0);
    EXPECT_EQ(larg(), 26);
    EXPECT_EQ(haut(), 45);
    tailleEtType(0, 0);
    // These are only looked up, not called: the test proves that a host can bind them.
    for (const char* nom : {"SetTexteCoul", "SetFontTaille", "EmessG", "EmessStylePave", "DessineRectangle",
                            "DessineSegment", "setSaveDCautorise", "ExpFormColExpColTxtTypExpTypTxtTaille",
                            "KRexpformTailleTypCol", "expformTexte", "expformTexteColExpColTxtTypExpTypTxtTaille",
                            "copieDessinTexte"})
        EXPECT_NE(dlsym(lib, nom), nullptr) << nom;
}

// Names internal to the library must not be found by dlsym, or a host could come to depend on
// them. The mangled names encode the parameter types, so they have to follow a change of
// signature, or the lookup would fail for the wrong reason.
TEST_F(HoteVR32, OnlyEntryPointsAreExported) {
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(dlsym(lib, "_ZN2vr13tablePartageeEv"), nullptr);  // vr::tablePartagee()
    // A variable this time: its mangled name carries no parameter types.
    EXPECT_EQ(dlsym(lib, "_ZN4base14modeSilencieuxE"), nullptr);
    // The ending "tPc" stands for an unsigned short and a char pointer.
    EXPECT_EQ(dlsym(lib, "_ZN2vr19phraseDeNumeroPCharEtPc"), nullptr);
}

TEST_F(HoteVR32, ExpressionEntryPointsAnswer) {
    ASSERT_NE(lib, nullptr);
    auto syntax = lie<std::int16_t (*)(const char*)>("Syntax");
    ASSERT_NE(syntax, nullptr);
    // Once the C++ escapes are read, the text passed is a/b/c between two single backslashes.
    EXPECT_EQ(syntax("\\a/b/c\\"), 0);
    EXPECT_NE(dlsym(lib, "ListeDesVariables"), nullptr);
    EXPECT_NE(dlsym(lib, "testeEgaliteEnsembles"), nullptr);
}

TEST_F(HoteVR32, MessageBoxEntryPoints) {
    ASSERT_NE(lib, nullptr);
    auto alerte = lie<std::int16_t (*)(const char*, const char*, const char*)>("Alerte");
    auto enCours = lie<bool (*)()>("VRalerteEnCours");
    ASSERT_TRUE(alerte && enCours && dlsym(lib, "VRalerte"));
    // The refusal comes before a box is shown; a modal box would hold the test until someone
    // answered it.
    EXPECT_EQ(alerte("x", "t", "a,b,c,d,e,f"), -1);  // six buttons: no box
    // The refused call must not leave the "box open" state set.
    EXPECT_FALSE(enCours());
}

// The names are first looked up, then the measuring functions and the closing functions are called
// with no window open.
TEST_F(HoteVR32, WindowAndControlEntryPoints) {
    ASSERT_NE(lib, nullptr);
    for (const char* nom : {"montreExpression", "fermeFenetreExpression", "expressionSecondaireActive",
                            "afficheInfoObj", "fermeInfoObj", "AfficheEditeurExpression", "TermineEditeurExpression",
                            "AfficheEditeurTexteMathematique", "TermineEditeurTexteMathematique",
                            "PeindreFenQuillmark", "PeindreFenQuillmarkDansWord"})
        EXPECT_NE(dlsym(lib, nom), nullptr) << nom;
    // The measures need no window and no application; the caller's text is read only.
    using Mesure = std::int32_t (*)(const char*, std::uint8_t);
    auto hauteur = lie<Mesure>("HauteurExpression");
    auto largeur = lie<Mesure>("LargeurExpression");
    auto dessus = lie<Mesure>("AudessusExpression");
    auto dessous = lie<Mesure>("AudessousExpression");
    ASSERT_TRUE(hauteur && largeur && dessus && dessous);
    // The literal is cut after \xB6 because c and d are hexadecimal digits: unbroken, the escape
    // would take them in.
    char texte[] = "ab\xB6" "cd";
    // The parts above and below the reference line add up to the height: 0 + 30 = 30.
    EXPECT_EQ(hauteur(texte, 2), 30);
    EXPECT_EQ(largeur(texte, 2), 20);
    EXPECT_EQ(dessus(texte, 2), 0);
    EXPECT_EQ(dessous(texte, 2), 30);
    // The parameter is const, but that alone does not prove the library leaves the bytes as they
    // are, so the buffer is compared.
    EXPECT_STREQ(texte, "ab\xB6" "cd");
    // A null text measures 0 and is not read.
    EXPECT_EQ(hauteur(nullptr, 0), 0);
    // Nothing to close: nothing happens.
    auto ferme = lie<void (*)()>("fermeFenetreExpression");
    auto active = lie<bool (*)()>("expressionSecondaireActive");
    ferme();
    EXPECT_FALSE(active());
    // With no editor open, ending it gives the null handle.
    EXPECT_EQ(lie<std::uintptr_t (*)()>("TermineEditeurExpression")(), 0u);
}

TEST_F(HoteVR32, TheTestEntryPointAnswersWithoutAFigure) {
    ASSERT_NE(lib, nullptr) << dlerror();
    auto teste = lie<std::int16_t (*)(std::int16_t, const char*)>("VRTestParTexte");
    ASSERT_NE(teste, nullptr);
    // Neither 0 nor 65 names a figure, so both calls answer 51, the second one without needing its
    // null text.
    EXPECT_EQ(teste(0, "Existence d'un objet A"), 51);
    EXPECT_EQ(teste(65, nullptr), 51);
}

TEST_F(HoteVR32, TheFigureTextEditorOpensOnlyOnAFigure) {
    ASSERT_NE(lib, nullptr);
    auto editeur = lie<void (*)(std::int16_t)>("VRAfficheEditeurFigure");
    auto table = lie<TtableDesVariablesPartagees* (*)()>("VRTableDesVariablesPartagees");
    ASSERT_TRUE(editeur && table);
    // No figure is open here, so 1 and 64 are as empty as 0 and -3. A figure left behind in slot 1
    // by another test would make the editor open.
    for (std::int16_t n : {0, 1, 64, -3}) editeur(n);
    // Zero is the load value of this field and means that no side window was opened.
    EXPECT_EQ(table()->typeFenetreAnnexe, 0);
}

// Slot 1 holds no figure and the handle passed is null. The functions returning bool must say
// false, and the others must do nothing.
TEST_F(HoteVR32, PictureEntryPointsAnswerOnAnEmptySlot) {
    ASSERT_NE(lib, nullptr) << dlerror();
    auto enregistre = lie<bool (*)(std::int32_t, const char*)>("VRenregistreImageFigure");
    auto remplit = lie<void (*)(std::uintptr_t)>("remplitBitmapImpressionCopie");
    auto jpeg = lie<bool (*)(const char*)>("enregistreImageJpegFigureDunmarel");
    ASSERT_TRUE(enregistre && remplit && jpeg);
    for (const char* nom : {"copieBitmapFigureDunmarel", "copieAjusteeBitmapFigureDunmarel", "imprimeFigureDunmarel",
                            "VRmetAjourPrinter", "impressionPossible"})
        EXPECT_NE(dlsym(lib, nom), nullptr) << nom;
    EXPECT_FALSE(enregistre(0, "x.jpg"));
    // An empty slot and a null path together: neither may be followed.
    EXPECT_FALSE(enregistre(1, nullptr));
    remplit(0);
    EXPECT_FALSE(jpeg("/nonexistent/x.jpg"));
    lie<void (*)()>("copieBitmapFigureDunmarel")();
    lie<void (*)()>("imprimeFigureDunmarel")();
    auto table = lie<TtableDesVariablesPartagees* (*)()>("VRTableDesVariablesPartagees");
    // The failed copy and print leave no picture behind in the shared table.
    EXPECT_EQ(table()->imageImpressionCopie, nullptr);
}

// The menu records as a host reads them: a block of bytes, filled to its end and no further.
TEST_F(HoteVR32, MenuStateRecordsAreFilledByteForByte) {
    // The record is checked at byte offsets, so a change in the layout of the library's structures
    // shows up here even if everything still compiles.
    ASSERT_NE(lib, nullptr);
    auto cree = lie<std::int32_t (*)(std::uintptr_t, const char*, std::int32_t)>("creeFigureVRPourFenetreExterne");
    auto detruit = lie<void (*)(std::int32_t)>("VRdetruitFigureMeme");
    // Typed as the library declares them; the host hands them its block of bytes.
    auto menusDeclares = lie<void (*)(std::int32_t, base::TetatMenus*)>("VRmiseAjourMenus");
    auto boutonsDeclares = lie<void (*)(std::int32_t, base::TetatBoutons*)>("VRmiseAjourBoutons");
    // The block is handed over as raw bytes, and the cast stands in for a host that knows only the
    // record's address.
    const auto menus = [&](std::int32_t numero, void* b) {
        menusDeclares(numero, static_cast<base::TetatMenus*>(b));
    };
    const auto boutons = [&](std::int32_t numero, void* b) {
        boutonsDeclares(numero, static_cast<base::TetatBoutons*>(b));
    };
    auto affiche = lie<void (*)(std::int32_t)>("VRAfficheMenu");
    auto menu = lie<std::uintptr_t (*)(std::int32_t)>("VRMenuDeLaFigure");
    ASSERT_TRUE(cree && detruit && menusDeclares && boutonsDeclares && affiche && menu);

    // Four bytes longer than the 896-byte record, so that a write past its end lands inside the
    // array and can be seen.
    unsigned char bloc[900];
    // 0xAB is neither 0 nor 0xFF, the values mostly expected below, so a byte the library did not
    // write stands out.
    std::memset(bloc, 0xAB, sizeof bloc);
    menus(1, bloc);  // no figure yet: nothing written
    EXPECT_EQ(bloc[0], 0xAB);
    // A null block is accepted too while the slot is empty.
    menus(1, nullptr);
    // No parent window, no file name and a white background: an empty figure.
    const std::int32_t n = cree(0, "", 0xFFFFFF);
    // The first free slot is 1. The figures made by other tests must have been destroyed for this
    // to hold.
    ASSERT_EQ(n, 1);
    menus(n, bloc);
    EXPECT_EQ(bloc[0], 0);  // no trace
    EXPECT_EQ(bloc[1], 0);  // no review
    // 32 bytes make 256 flags, all of them set.
    for (int i = 2; i < 34; ++i) EXPECT_EQ(bloc[i], 0xFF) << i;  // every command allowed
    EXPECT_EQ(bloc[66], 0);  // no prototype
    // A 32-bit number with its low byte first: 0xE8 + 0x03 * 256 = 232 + 768 = 1000.
    EXPECT_EQ(bloc[892], 0xE8);  // last: 1000
    EXPECT_EQ(bloc[893], 0x03);
    EXPECT_EQ(bloc[895], 0);
    // First byte after the record, still holding the fill.
    EXPECT_EQ(bloc[896], 0xAB);

    // Filled again, otherwise bytes left by the menu record could pass for those of the buttons.
    std::memset(bloc, 0xAB, sizeof bloc);
    boutons(n, bloc);
    EXPECT_EQ(bloc[0], 0);
    for (int i = 1; i < 33; ++i) EXPECT_EQ(bloc[i], 0xFF) << i;
    // The button record is shorter, and byte 65 already lies outside it.
    EXPECT_EQ(bloc[65], 0xAB);

    // With no window to own it, the menu is built but not shown.
    EXPECT_EQ(menu(n), 0u);
    affiche(n);
    // The menu handle exists only after the request to show it, and goes with the figure.
    EXPECT_NE(menu(n), 0u);
    detruit(n);
    EXPECT_EQ(menu(n), 0u);
}

// A control's life as it binds the library: every entry point by name, then a figure made in a
// widget window of the layer standing for the control, read, painted, clicked and destroyed.
TEST_F(HoteVR32, AControlBindsTheFigureEntryPointsByName) {
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const char* nom :
         {"VRCreeFigEtRenvoieNumero", "VRCreeFig", "VRDetruitFigure", "VRSize", "VRRepeintFigure", "VRMouseDown",
          "VRChangeCouleurFondFigure", "VRRedessineBrutal", "VRValeurScalaireDouble", "VRAffecteScalaire",
          "VRExecuteCommande", "VRObjetValide", "VRNomLibreActif", "VRDernierLibreBouge", "VRTexteFigure",
          "VRHandleSurligneCreation", "VRfournitHandleSurTexte", "VRHandleSurPhraseDeNumero", "VRCopierDessin",
          "VRCopierDessinAjuste", "VRDessineFigureEnTexte", "EcritExpr", "ParamEncombr",
          "EnregistreTexteEtRenvoieLongueur", "CurseurVR", "VR32NumeroVersion", "VRphraseDeNumero",
          "VRconfigureImprimante", "largeurCombo"})
        EXPECT_NE(dlsym(lib, nom), nullptr) << nom;

    auto cree = lie<std::int16_t (*)(plat::Hwnd, const char*, const char*, const char*)>("VRCreeFigEtRenvoieNumero");
    auto detruit = lie<void (*)(std::int16_t)>("VRDetruitFigure");
    auto valeur = lie<double (*)(std::int16_t, const char*)>("VRValeurScalaireDouble");
    auto affecte = lie<std::int16_t (*)(std::int16_t, const char*, double)>("VRAffecteScalaire");
    auto repeint = lie<void (*)(std::int16_t, plat::Dc*)>("VRRepeintFigure");
    auto clic = lie<void (*)(std::int16_t, std::int16_t, std::int16_t, float, float)>("VRMouseDown");
    auto texte = lie<plat::HGlobal (*)(std::int16_t)>("VRTexteFigure");
    auto enregistre = lie<std::int32_t (*)(plat::HGlobal, const char*)>("EnregistreTexteEtRenvoieLongueur");
    auto combo = lie<std::uint32_t (*)(const base::ChaineCourte*)>("largeurCombo");
    auto version = lie<plat::HGlobal (*)()>("VR32NumeroVersion");

    // The application is asked for before any window is made.
    ASSERT_TRUE(plat::widgetApplication());
    plat::WidgetWindow controle(plat::WindowKind::TopLevel);
    controle.setClientSize(492, 264);
    // The text is in the code page with CR LF line ends. The literal is cut after \xE9 because the
    // e that follows is a hexadecimal digit, while \xE8 before a t needs no cut.
    const std::int16_t n = cree(controle.handle(), nullptr,
                                "Figure Varenda\r\na r\xE9" "el libre\r\nObjet libre a, param\xE8tre: 2.5\r\nb = 2*a\r\n"
                                "Fin de la figure",
                                "Nom=Triangle;");
    ASSERT_EQ(n, 1);
    // a is 2.5, so b = 2*a gives 5.
    EXPECT_DOUBLE_EQ(valeur(n, "b"), 5);
    EXPECT_EQ(affecte(n, "a", 4), 0);
    // Assigning 4 to a recomputes what depends on it before the call returns: b is now 8.
    EXPECT_DOUBLE_EQ(valeur(n, "b"), 8);
    plat::ImageDc dc(492, 264);
    repeint(n, &dc);
    // Nothing is expected of the click except that it returns.
    clic(n, 1, 0, 0, 0);
    const plat::HGlobal t = texte(n);
    ASSERT_NE(t, 0u);
    const std::string chemin = "/nonexistent-folder/t.txt";
    // The folder does not exist, so no file can be written, yet the length of the text is still
    // returned.
    EXPECT_GT(enregistre(t, chemin.c_str()), 20);
    const base::ChaineCourte vide = base::ChaineCourte::de("");
    EXPECT_EQ(combo(&vide), 1u);
    // A null string counts as an empty one and gives the same 1.
    EXPECT_EQ(combo(nullptr), 1u);
    const plat::HGlobal v = version();
    // The version comes in a global block that the caller locks to read, then unlocks and frees.
    EXPECT_STREQ(static_cast<const char*>(plat::globalLock(v)), "1.4.0.0");
    plat::globalUnlock(v);
    plat::globalFree(v);
    detruit(n);
    // The number names no figure any more: the call returns this fixed value and not the last 8.
    EXPECT_DOUBLE_EQ(valeur(n, "b"), 2.430733063294);
}

// What the entry points a control calls on its figure do, each seen from outside.
TEST_F(HoteVR32, TheControlsFigureEntryPointsDoWhatTheySay) {
    ASSERT_NE(lib, nullptr) << dlerror();
    auto cree = lie<std::int16_t (*)(plat::Hwnd, const char*, const char*, const char*)>("VRCreeFigEtRenvoieNumero");
    auto detruit = lie<void (*)(std::int16_t)>("VRDetruitFigure");
    auto taille = lie<void (*)(std::int16_t, std::int32_t)>("VRSize");
    auto repeint = lie<void (*)(std::int16_t, plat::Dc*)>("VRRepeintFigure");
    auto fond = lie<void (*)(std::int16_t, std::int32_t)>("VRChangeCouleurFondFigure");
    auto brutal = lie<void (*)(std::int16_t)>("VRRedessineBrutal");
    auto ligne = lie<void (*)(std::int16_t, const char*)>("VRExecuteLigneFig");
    auto commande = lie<void (*)(std::int16_t, const char*)>("VRExecuteCommande");
    auto valeur = lie<double (*)(std::int16_t, const char*)>("VRValeurScalaireDouble");
    auto dernier = lie<plat::HGlobal (*)(std::int16_t)>("VRDernierLibreBouge");
    auto creation = lie<plat::HGlobal (*)(std::int16_t, const char*)>("VRHandleSurligneCreation");
    auto copie = lie<void (*)(std::int16_t)>("VRCopierDessin");
    auto enTexte = lie<void (*)(plat::Dc*, std::int32_t, std::int32_t, const char*)>("VRDessineFigureEnTexte");
    ASSERT_TRUE(cree && detruit && taille && repeint && fond && brutal && ligne && commande && valeur && dernier &&
                creation && copie && enTexte);
    // The text of a global block, freed.
    const auto texte = [](plat::HGlobal h) {
        if (h == 0) return std::string("(none)");
        std::string t(static_cast<const char*>(plat::globalLock(h)));
        plat::globalUnlock(h);
        plat::globalFree(h);
        return t;
    };
    // The pixels of the figure painted as the control paints it, that differ from white.
    const auto peint = [&](std::int16_t n, std::int32_t l, std::int32_t h) {
        plat::ImageDc dc(l, h);
        repeint(n, &dc);
        return dc.pngBytes();
    };

    ASSERT_TRUE(plat::widgetApplication());
    plat::WidgetWindow controle(plat::WindowKind::TopLevel);
    controle.setClientSize(200, 150);
    // Command C assigns 7 to a, and A is a free point at the origin. The literal is cut again
    // where a hexadecimal letter follows an accented byte.
    const std::int16_t n = cree(controle.handle(), nullptr,
                                "Figure Varenda\r\na r\xE9" "el libre\r\nObjet libre a, param\xE8tre: 2.5\r\nb = 2*a\r\n"
                                "A point libre\r\nObjet libre A, param\xE8tres: 0, 0\r\n"
                                "C (touche c) valeur(s) de 7 affect\xE9" "e(s) \xE0 a\r\nFin de la figure",
                                "");
    ASSERT_EQ(n, 1);

    // A command by its name: the value is assigned and the free object moved last is told.
    EXPECT_EQ(texte(dernier(n)), "");
    commande(n, "C");
    // a is now 7, so b = 2*7 = 14.
    EXPECT_DOUBLE_EQ(valeur(n, "b"), 14);
    EXPECT_EQ(texte(dernier(n)), "a");
    // An unknown command name and a figure number of 0 are both passed over.
    commande(n, "nothing");
    commande(0, "C");
    EXPECT_EQ(texte(dernier(0)), "(none)");
    // The creation line of an object by its name.
    EXPECT_EQ(texte(creation(n, "b")), "\r\nb = 2*a");
    EXPECT_EQ(texte(creation(0, "b")), "(none)");

    // A line run without redrawing leaves the drawing as it was until it is rebuilt.
    const auto avant = peint(n, 200, 150);
    ligne(n, "Objet libre A, param\xE8tres: 3, 2");
    // Painting uses the stored drawing, so moving A to (3, 2) does not show until
    // VRRedessineBrutal rebuilds it.
    EXPECT_EQ(peint(n, 200, 150), avant);
    brutal(n);
    const auto apres = peint(n, 200, 150);
    EXPECT_NE(apres, avant);

    // Another background: the picture's corner takes it.
    {
        plat::ImageDc dc(200, 150);
        repeint(n, &dc);
        EXPECT_EQ(dc.getPixel(5, 5), 0xFFFFFFu);
        // Pure green has the same value in RGB and in BGR order, so this checks the colour but not
        // the order of its parts.
        fond(n, 0x00FF00);
        repeint(n, &dc);
        EXPECT_EQ(dc.getPixel(5, 5), 0x00FF00u);
        EXPECT_EQ(dc.getPixel(150, 100), 0x00FF00u);
    }
    // The host window grown: the figure takes its new size.
    controle.setClientSize(300, 250);
    taille(n, 0);
    {
        plat::ImageDc dc(300, 250);
        repeint(n, &dc);
        // x = 290 lies beyond the old width of 200 and y = 220 below beyond the old height of 150:
        // both are green only if the figure really grew.
        EXPECT_EQ(dc.getPixel(290, 20), 0x00FF00u);
        EXPECT_EQ(dc.getPixel(20, 220), 0x00FF00u);
    }

    // The picture goes to the clipboard.
    ASSERT_TRUE(plat::openClipboard(controle.handle()));
    // Emptied first so that the format found afterwards can only come from the copy, and closed so
    // that the copy finds the clipboard free.
    plat::emptyClipboard();
    plat::closeClipboard();
    copie(n);
    // Any one of the three picture formats will do.
    EXPECT_TRUE(plat::isClipboardFormatAvailable(plat::CF_BITMAP) ||
                plat::isClipboardFormatAvailable(plat::CF_ENHMETAFILE) ||
                plat::isClipboardFormatAvailable(plat::CF_METAFILEPICT));
    detruit(n);

    // A figure drawn from its text alone, into a picture of the caller's.
    plat::ImageDc dessin(100, 100);
    // A and B are at opposite corners of the plane's centre, so the segment crosses a good part of
    // the picture.
    enTexte(&dessin, 100, 100,
            "Figure Varenda\r\nA point libre\r\nObjet libre A, param\xE8tres: -3, -3\r\nB point libre\r\n"
            "Objet libre B, param\xE8tres: 3, 3\r\nSegment [AB]\r\nFin de la figure");
    int traces = 0;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y) traces += dessin.getPixel(x, y) != 0xFFFFFFu;
    // A loose bound: it shows that something was drawn without depending on the exact strokes.
    EXPECT_GT(traces, 20);
    plat::ImageDc vide(10, 10);
    // A width of 0, then no surface at all: both calls must come back without drawing.
    enTexte(&vide, 0, 10, "Figure Varenda\r\nFin de la figure");
    enTexte(nullptr, 10, 10, "Figure Varenda\r\nFin de la figure");
}

// The recall list's entry point, for the controls and the space library.
TEST_F(HoteVR32, RecallListEntryPointIgnoresNumbersOfNoFigure) {
    ASSERT_NE(lib, nullptr);
    auto rappels = lie<void (*)(std::int16_t)>("VRAfficheRappels");
    ASSERT_NE(rappels, nullptr);
    auto table = lie<TtableDesVariablesPartagees* (*)()>("VRTableDesVariablesPartagees");
    ASSERT_NE(table, nullptr);
    // Below, above and under zero: none of these numbers names a figure, so no side window may
    // open.
    for (const std::int16_t n : {std::int16_t{0}, std::int16_t{65}, std::int16_t{-3}}) rappels(n);
    EXPECT_EQ(table()->typeFenetreAnnexe, 0);
}
