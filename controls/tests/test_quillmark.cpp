// Quillmark as an outside host sees it: bound by dlopen, driven through the C interface only,
// its measures compared with the plane library's own.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/abi.h"
#include "platform/keys.h"
#include "platform/memory.h"
#include "platform/types.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"
#include "testing/hotecontrole.h"

namespace {

// A copy of a VKvariant that owns its text, so a result can be kept after the library reuses or
// frees its own. The default is the empty kind, which is also what a refused call gives.
struct ValeurQuillmark {
    int32_t genre = VK_VIDE;
    int32_t entier = 0;
    std::string texte;
};

using SacQuillmark = std::map<std::string, ValeurQuillmark>;

// Save callback; contexte is the map to fill. The text pointer is read for VK_TEXTE only, because
// building a string from the null pointer of a numeric value would be undefined. A key written
// twice keeps its last value.
void ecritSacQuillmark(void* contexte, const char* cle, const VKvariant* v) {
    (*static_cast<SacQuillmark*>(contexte))[cle] = {v->genre, v->entier, v->genre == VK_TEXTE ? v->texte : ""};
}

// Load callback. Returning 0 for an absent key is how a control learns that it must keep the
// default. The text handed out points into the map's own string, so the map must stay unchanged
// while the control reads it.
int32_t litSacQuillmark(void* contexte, const char* cle, VKvariant* v) {
    auto* s = static_cast<SacQuillmark*>(contexte);
    const auto it = s->find(cle);
    if (it == s->end()) return 0;
    *v = {it->second.genre, it->second.entier, 0, it->second.texte.c_str()};
    return 1;
}

// Keeps the event numbers in the order they arrive and drops their arguments, so a test can
// compare the whole vector and notice an extra event as well as a missing one.
void recoitEvenementQuillmark(void* contexte, int32_t id, const VKvariant*, int32_t) {
    static_cast<std::vector<int32_t>*>(contexte)->push_back(id);
}

// The variant borrows the characters, so t must outlive the call it is passed to; the tests pass
// literals.
VKvariant texteQuillmark(const char* t) { return {VK_TEXTE, 0, 0, t}; }
VKvariant octetQuillmark(int32_t o) { return {VK_OCTET, o, 0, nullptr}; }
VKvariant booleenQuillmark(bool b) { return {VK_BOOLEEN, b ? 1 : 0, 0, nullptr}; }

// The visible line edit of the open expression editor, if any.
QLineEdit* editeurQuillmark() {
    // Hidden windows are skipped because the editor's widgets can outlive an edit; existing isn't
    // the same as being open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            if (auto* e = w->findChild<QLineEdit*>("Edit1")) return e;
    return nullptr;
}

// The text of the open editor of either kind (the expression's line, the mathematical text's
// memo); nothing when none shows.
std::optional<std::string> texteEditeurQuillmark() {
    // An open editor with no text gives an empty string, which stays distinct from the nullopt of
    // no editor at all.
    for (QWidget* w : QApplication::allWidgets()) {
        if (!w->isVisible()) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->objectName() == "Edit1") return e->text().toStdString();
        if (auto* m = qobject_cast<QPlainTextEdit*>(w); m && m->objectName() == "Memo1")
            return m->toPlainText().toStdString();
    }
    return std::nullopt;
}

// Return in the editor, as the layer hands a key press to its window.
void valideQuillmark(QLineEdit* e) {
    // The message goes to the editor's top-level window, not to the line edit, so the key takes
    // the platform layer's path instead of Qt's own key events.
    plat::send(plat::windowOfWidget(e->window()), plat::WM_KEYDOWN, plat::VK_RETURN, 0);
}

// The two library handles are shared by the suite, while the host window, the controls, the events
// and the last failure text belong to one test. Controls made by controle() all report into the
// same evenements, so an event number doesn't say which control raised it.
class ControleQuillmarkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        lib = dlopen(QUILLMARK_CHEMIN, RTLD_NOW | RTLD_LOCAL);
        // The plane library is the reference: expected sizes and variable lists are asked of its
        // exports, so no pixel count is written into the tests.
        vr32 = dlopen(VR32_CHEMIN, RTLD_NOW | RTLD_LOCAL);
    }
    // Both stay loaded: the editor's widgets of the plane library live on in the application.
    void SetUp() override {
        ASSERT_NE(lib, nullptr) << dlerror();
        ASSERT_NE(vr32, nullptr) << dlerror();
        ASSERT_TRUE(plat::widgetApplication());
        hote = std::make_unique<plat::WidgetWindow>(plat::WindowKind::TopLevel);
        hote->setClientSize(400, 200);
    }
    void TearDown() override {
        // Controls end before the host window they were created in. One that a test already ended
        // must have left controles_, or it would be destroyed twice; detruit() sees to that.
        for (VKcontrole* c : controles_) fn<decltype(&VKControleDetruit)>(lib, "VKControleDetruit")(c);
        controles_.clear();
        hote.reset();
        plat::pumpUntilIdle();
    }

    template <class F>
    static F fn(void* l, const char* nom) {
        return reinterpret_cast<F>(dlsym(l, nom));
    }

    // Gives a new control with its default properties, already shown. The subscription comes
    // before VKControleNouveau, so an event raised during initialisation would be recorded too and
    // would break the tests that expect none.
    VKcontrole* controle() {
        VKcontrole* c = fn<decltype(&VKControleCree)>(lib, "VKControleCree")(hote->handle());
        EXPECT_NE(c, nullptr);
        controles_.push_back(c);
        fn<decltype(&VKControleAbonne)>(lib, "VKControleAbonne")(c, recoitEvenementQuillmark, &evenements);
        fn<decltype(&VKControleNouveau)>(lib, "VKControleNouveau")(c);
        fn<decltype(&VKControleMontre)>(lib, "VKControleMontre")(c);
        return c;
    }
    plat::Hwnd fenetre(VKcontrole* c) { return fn<decltype(&VKControleFenetre)>(lib, "VKControleFenetre")(c); }
    void detruit(VKcontrole* c) {
        fn<decltype(&VKControleDetruit)>(lib, "VKControleDetruit")(c);
        std::erase(controles_, c);
    }

    // Calls a member by name. A genre of VK_LIT or VK_ECRIT picks the get or the let of a
    // property, and methods use the default -1. On refusal the result is the empty value and the
    // reason is read from echec; on success the text is copied before r goes away.
    ValeurQuillmark appelle(VKcontrole* c, const char* nom, std::vector<VKvariant> a = {}, int32_t genre = -1) {
        VKvariant r{};
        if (!vktest::appelleMembreHote(lib, c, nom, a, genre, r, echec)) return {};
        return {r.genre, r.entier, r.genre == VK_TEXTE && r.texte ? r.texte : ""};
    }
    ValeurQuillmark lit(VKcontrole* c, const char* p) { return appelle(c, p, {}, VK_LIT); }
    // The result is dropped, so a refused write shows only in echec and in the property keeping
    // its value.
    void ecrit(VKcontrole* c, const char* p, VKvariant v) { appelle(c, p, {v}, VK_ECRIT); }

    // The size the control must take for a text, from the library's pixels and the factors,
    // in twips turned into pixels.
    static plat::Rect tailleAttendue(const char* texte, uint8_t indic, double fh, double fl) {
        const auto h = fn<int32_t (*)(const char*, uint8_t)>(vr32, "HauteurExpression")(texte, indic);
        const auto l = fn<int32_t (*)(const char*, uint8_t)>(vr32, "LargeurExpression")(texte, indic);
        // The factors act as twips per library pixel and 15 twips make one pixel, so 15 leaves a
        // size as it is. With 20 pixels each way, a height factor of 16 gives 21.33, rounded to
        // 21, and a width factor of 10.5 gives 14. The height factor is passed first, although the
        // width comes first in the rectangle.
        return {0, 0, int32_t(std::lround(fl * l / 15)), int32_t(std::lround(h * fh / 15))};
    }
    plat::Rect taille(VKcontrole* c) {
        plat::Rect r{};
        plat::getClientRect(fenetre(c), r);
        return r;
    }

    static void* lib;
    static void* vr32;
    std::unique_ptr<plat::WidgetWindow> hote;
    std::vector<int32_t> evenements;
    std::string echec;

private:
    std::vector<VKcontrole*> controles_;
};
void* ControleQuillmarkTest::lib = nullptr;
void* ControleQuillmarkTest::vr32 = nullptr;

// A macro rather than a function, so a failure is reported at the test's own line. Each argument
// is evaluated twice, so pass only expressions that can be repeated, such as taille(c).
#define EXPECT_TAILLE_QUILLMARK(r, attendu)             \
    do {                                                \
        EXPECT_EQ((r).right, (attendu).right);          \
        EXPECT_EQ((r).bottom, (attendu).bottom);        \
    } while (0)

TEST_F(ControleQuillmarkTest, IdentityAndNoSafeOptions) {
    const VKidentite* i = fn<decltype(&VKControleIdentite)>(lib, "VKControleIdentite")();
    EXPECT_STREQ(i->bibliothequeTypes, "Quillmark");
    EXPECT_EQ(i->versionMajeure, 1);
    EXPECT_EQ(i->versionMineure, 7);
    EXPECT_STREQ(i->guidClasse, "{4B62C0F0-DCFF-11D2-91E2-004005195FF7}");
    EXPECT_STREQ(i->guidEvenements, "{497BC7B3-CFEB-11D4-B1DA-004005195FF7}");
    // Both start at 9 so that the zeros below prove the function wrote them.
    uint32_t s = 9, a = 9;
    fn<decltype(&VKControleOptionsSurete)>(lib, "VKControleOptionsSurete")(&s, &a);
    EXPECT_EQ(s, 0u);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(fn<decltype(&VKControleActiveOptionsSurete)>(lib, "VKControleActiveOptionsSurete")(3), -1);
    // The members in their order, a property's get before its let.
    const char* ordre[] = {"Expression", "Expression", "Couleur", "Couleur", "IndicTaille", "IndicTaille",
                           "AntiSlashParDLL", "AntiSlashParDLL", "TailleAuto", "TailleAuto",
                           "ExpressionModifiable", "ExpressionModifiable", "OkSyntax", "BackColor", "BackColor",
                           "RenvoieSelonCode", "EnregistreFichierTexteSous", "LitFichierTexte",
                           "NomDeFichierParOpenDialog"};
    // Fatal on purpose: with fewer members, the loop would ask for numbers past the end. Seven get
    // and let pairs and five methods make 19.
    ASSERT_EQ(fn<decltype(&VKControleNombreMembres)>(lib, "VKControleNombreMembres")(), 19);
    for (int32_t k = 0; k < 19; ++k)
        EXPECT_STREQ(fn<decltype(&VKControleMembre)>(lib, "VKControleMembre")(k)->nom, ordre[k]);
}

// Refused calls answer as the figure controls' do: -1, the reason, an empty result.
TEST_F(ControleQuillmarkTest, ARefusedCallSaysWhy) {
    VKcontrole* c = controle();
    auto appel = fn<decltype(&VKControleAppelle)>(lib, "VKControleAppelle");
    // Starts as the integer 5, so the empty kind checked below shows that a refused call clears
    // the result rather than leaving it alone.
    VKvariant r{VK_ENTIER16, 5, 0, nullptr};
    const char* d = nullptr;
    EXPECT_EQ(appel(nullptr, 0, nullptr, 0, &r, &d), -1);
    // The messages are single-byte text: \xF4 is the circumflexed o in Latin-1, not UTF-8.
    EXPECT_STREQ(d, "Aucun contr\xF4le");
    EXPECT_EQ(r.genre, VK_VIDE);
    // Members are numbered from 0 to 18, so 19 is the first number out of range.
    EXPECT_EQ(appel(c, 19, nullptr, 0, &r, &d), -1);
    EXPECT_STREQ(d, "Membre inconnu : 19");
    const int32_t renvoie = vktest::numeroMembreHote(lib, "RenvoieSelonCode");
    // One argument is announced with a null array, so the count has to be refused before any
    // argument is read.
    EXPECT_EQ(appel(c, renvoie, nullptr, 1, &r, &d), -1);
    EXPECT_STREQ(d, "Nombre d'arguments incorrect pour RenvoieSelonCode");
    EXPECT_EQ(lit(c, "Expression").texte, "Quillmark");
    EXPECT_TRUE(echec.empty()) << echec;
}

TEST_F(ControleQuillmarkTest, ANewControlShowsQuillmarkSizedToItAndSavesNoKey) {
    VKcontrole* c = controle();
    EXPECT_EQ(lit(c, "Expression").texte, "Quillmark");
    EXPECT_EQ(lit(c, "IndicTaille").entier, 3);
    EXPECT_EQ(lit(c, "Couleur").entier, 0);
    EXPECT_EQ(lit(c, "TailleAuto").entier, 1);
    // The value is above the largest int32_t, so entier holds it as a negative number and is
    // compared unsigned.
    EXPECT_EQ(uint32_t(lit(c, "BackColor").entier), 0x80000005u);
    const plat::Rect attendu = tailleAttendue("Quillmark", 3, 16, 15);
    // Without this, a library that measured nothing would match a control of height zero.
    ASSERT_GT(attendu.bottom, 0);
    EXPECT_TAILLE_QUILLMARK(taille(c), attendu);
    SacQuillmark sac;
    fn<decltype(&VKControleEcritProprietes)>(lib, "VKControleEcritProprietes")(c, ecritSacQuillmark, &sac);
    // Only properties that differ from their defaults are saved: a new control writes none, and
    // after one change exactly that key appears.
    EXPECT_TRUE(sac.empty());
    ecrit(c, "IndicTaille", octetQuillmark(4));
    fn<decltype(&VKControleEcritProprietes)>(lib, "VKControleEcritProprietes")(c, ecritSacQuillmark, &sac);
    ASSERT_EQ(sac.size(), 1u);
    EXPECT_EQ(sac["IndicTaille"].entier, 4);
}

TEST_F(ControleQuillmarkTest, PropertiesReadFromTheBagAreWrittenBackAndMissingKeysAreDefaults) {
    SacQuillmark sac{{"Expression", {VK_TEXTE, 0, "\\a+b\\"}},
                     {"IndicTaille", {VK_OCTET, 1, ""}},
                     {"ExpressionModifiable", {VK_BOOLEEN, 1, ""}},
                     {"BackColor", {VK_ENTIER32, 0xFF, ""}}};
    // Created without controle(), because loading from the bag takes the place of
    // VKControleNouveau. The control isn't in controles_, so the test has to destroy it itself at
    // the end.
    VKcontrole* c = fn<decltype(&VKControleCree)>(lib, "VKControleCree")(hote->handle());
    ASSERT_NE(c, nullptr);
    fn<decltype(&VKControleLitProprietes)>(lib, "VKControleLitProprietes")(c, litSacQuillmark, &sac);
    fn<decltype(&VKControleMontre)>(lib, "VKControleMontre")(c);
    EXPECT_EQ(lit(c, "Expression").texte, "\\a+b\\");
    EXPECT_EQ(lit(c, "TailleAuto").entier, 1);
    EXPECT_EQ(lit(c, "Couleur").entier, 0);
    EXPECT_TAILLE_QUILLMARK(taille(c), tailleAttendue("\\a+b\\", 1, 10, 10.5));
    SacQuillmark ecrit;
    fn<decltype(&VKControleEcritProprietes)>(lib, "VKControleEcritProprietes")(c, ecritSacQuillmark, &ecrit);
    // The four keys read all differ from their defaults and are written back; the properties that
    // were absent from the bag stay absent.
    EXPECT_EQ(ecrit.size(), 4u);
    EXPECT_EQ(ecrit["Expression"].texte, "\\a+b\\");
    EXPECT_EQ(ecrit["BackColor"].entier, 0xFF);
    fn<decltype(&VKControleDetruit)>(lib, "VKControleDetruit")(c);
}

TEST_F(ControleQuillmarkTest, BackslashesAreAddedOnlyToABareFormula) {
    VKcontrole* c = controle();
    ecrit(c, "AntiSlashParDLL", booleenQuillmark(true));
    ecrit(c, "Expression", texteQuillmark("x+1"));
    EXPECT_EQ(lit(c, "Expression").texte, "x+1");
    // The property reads back as it was written, while the text measured has a backslash on each
    // side.
    EXPECT_TAILLE_QUILLMARK(taille(c), tailleAttendue("\\x+1\\", 3, 16, 15));
    EXPECT_EQ(appelle(c, "OkSyntax").entier, 1);
    // One backslash is enough for the text to be left alone, so this formula stays unclosed and
    // its syntax check answers 0.
    ecrit(c, "Expression", texteQuillmark("\\x+1"));
    EXPECT_TAILLE_QUILLMARK(taille(c), tailleAttendue("\\x+1", 3, 16, 15));
    EXPECT_EQ(appelle(c, "OkSyntax").entier, 0);
}

TEST_F(ControleQuillmarkTest, SizeIndexChoosesTheFactors) {
    // The index picks the pair of factors and is also passed to the library's own measure. Index
    // 4, for instance, turns 30 library pixels into 38 high (30 * 19 / 15) and 42 wide (30 * 21 /
    // 15), while 0 and 5 keep the library's size.
    struct Cas {
        int32_t indic;
        double hauteur, largeur;
    } cas[] = {{9, 10, 10.5}, {0, 15, 15}, {5, 15, 15}, {4, 19, 21}, {2, 16, 12}};
    for (const Cas& k : cas) {
        VKcontrole* c = controle();
        ecrit(c, "IndicTaille", octetQuillmark(k.indic));
        // The expression is set after the index because it is this let that sizes the control with
        // the new factors.
        ecrit(c, "Expression", texteQuillmark("a+b"));
        SCOPED_TRACE(k.indic);
        EXPECT_TAILLE_QUILLMARK(taille(c), tailleAttendue("a+b", uint8_t(k.indic), k.hauteur, k.largeur));
    }
}

TEST_F(ControleQuillmarkTest, AnEmptyLetChangesNothing) {
    VKcontrole* c = controle();
    const plat::Rect avant = taille(c);
    // Writing the index doesn't resize the control by itself. The empty let that follows must not
    // do so either, so the size stays the one measured with index 3.
    ecrit(c, "IndicTaille", octetQuillmark(4));
    ecrit(c, "Expression", texteQuillmark(""));
    EXPECT_EQ(lit(c, "Expression").texte, "Quillmark");
    EXPECT_TAILLE_QUILLMARK(taille(c), avant);
}

TEST_F(ControleQuillmarkTest, RenvoieSelonCodeListsVariablesAndRefusesNonTexts) {
    VKcontrole* c = controle();
    // Code 2 lists the variables of the formula between the backslashes, so the answer must equal
    // the library's list for the bare "x+y".
    const auto v = appelle(c, "RenvoieSelonCode", {octetQuillmark(2), texteQuillmark("\\x+y\\")});
    EXPECT_EQ(echec, "");
    const auto liste = fn<plat::HGlobal (*)(const char*)>(vr32, "ListeDesVariables")("x+y");
    // The list comes in a global memory block that the caller owns: it is locked for reading, then
    // unlocked and freed here.
    auto* p = static_cast<const char*>(plat::globalLock(liste));
    EXPECT_EQ(v.texte, std::string(p));
    plat::globalUnlock(liste);
    plat::globalFree(liste);
    // Two empty lists would also be equal; the separator shows that the list has content.
    EXPECT_NE(v.texte.find(';'), std::string::npos);

    // Code 2 refuses a text without its backslashes, and below a value that isn't a text.
    appelle(c, "RenvoieSelonCode", {octetQuillmark(2), texteQuillmark("x")});
    EXPECT_NE(echec, "");
    appelle(c, "RenvoieSelonCode", {octetQuillmark(2), octetQuillmark(12)});
    EXPECT_NE(echec, "");
    EXPECT_EQ(appelle(c, "RenvoieSelonCode", {octetQuillmark(1), texteQuillmark("a")}).genre, VK_VIDE);
    EXPECT_EQ(appelle(c, "RenvoieSelonCode", {octetQuillmark(4), texteQuillmark("a")}).genre, VK_VIDE);
    // Code 0 checks the syntax and answers -1 for a valid formula and 0 for the incomplete "x+".
    EXPECT_EQ(appelle(c, "RenvoieSelonCode", {octetQuillmark(0), texteQuillmark("\\x+1\\")}).entier, -1);
    EXPECT_EQ(appelle(c, "RenvoieSelonCode", {octetQuillmark(0), texteQuillmark("\\x+\\")}).entier, 0);
}

TEST_F(ControleQuillmarkTest, DoubleClickEditsTheExpressionAndRaisesTheEventOnChange) {
    VKcontrole* c = controle();
    VKcontrole* autre = controle();
    // Not modifiable: no editor.
    plat::send(fenetre(c), plat::WM_LBUTTONDBLCLK, 0, 0);
    EXPECT_EQ(editeurQuillmark(), nullptr);
    for (VKcontrole* k : {c, autre}) {
        ecrit(k, "ExpressionModifiable", booleenQuillmark(true));
        // This property decides which editor opens: the single line Edit1 when true, the memo
        // Memo1 when false. editeurQuillmark() finds only the first.
        ecrit(k, "AntiSlashParDLL", booleenQuillmark(true));
    }
    ecrit(c, "Expression", texteQuillmark("x"));
    plat::send(fenetre(c), plat::WM_LBUTTONDBLCLK, 0, 0);
    QLineEdit* e = editeurQuillmark();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), QString("x"));
    // The second control meets a refusal.
    plat::send(fenetre(autre), plat::WM_LBUTTONDBLCLK, 0, 0);
    // The same widget is still the visible one, so the second double click neither replaced it nor
    // opened another.
    EXPECT_EQ(editeurQuillmark(), e);

    // Closed unchanged: no event.
    valideQuillmark(e);
    plat::pumpUntilIdle();
    EXPECT_TRUE(evenements.empty());
    EXPECT_EQ(lit(c, "Expression").texte, "x");

    plat::send(fenetre(c), plat::WM_LBUTTONDBLCLK, 0, 0);
    // Looked up again, since the earlier pointer belongs to an edit that has ended.
    e = editeurQuillmark();
    ASSERT_NE(e, nullptr);
    e->setText("y");
    valideQuillmark(e);
    plat::pumpUntilIdle();
    // One change raises event 1 exactly once; the earlier unchanged close added nothing to the
    // vector.
    EXPECT_EQ(evenements, std::vector<int32_t>{1});
    EXPECT_EQ(lit(c, "Expression").texte, "y");
    EXPECT_TAILLE_QUILLMARK(taille(c), tailleAttendue("\\y\\", 3, 16, 15));
}

// The editor is one for the whole program: a control that ends while its editor is open (its page
// closed during an edit) ends that editor as Annuler would, and the next control's editor opens
// and edits.
TEST_F(ControleQuillmarkTest, AControlEndedDuringAnEditLeavesTheEditorToTheNext) {
    // Runs once for each kind of editor, as the property is false for the memo and true for the
    // single line.
    for (const bool antiSlash : {false, true}) {
        SCOPED_TRACE(antiSlash);
        VKcontrole* premier = controle();
        VKcontrole* second = controle();
        for (VKcontrole* k : {premier, second}) {
            ecrit(k, "ExpressionModifiable", booleenQuillmark(true));
            ecrit(k, "AntiSlashParDLL", booleenQuillmark(antiSlash));
        }
        ecrit(premier, "Expression", texteQuillmark("a+1"));
        ecrit(second, "Expression", texteQuillmark("b+2"));
        // Code 3 opens the editor on the control's current expression, here without a double
        // click.
        appelle(premier, "RenvoieSelonCode", {octetQuillmark(3), texteQuillmark("")});
        ASSERT_EQ(texteEditeurQuillmark(), "a+1");
        // Ended through detruit() so that TearDown doesn't destroy it a second time.
        detruit(premier);
        plat::pumpUntilIdle();
        EXPECT_EQ(texteEditeurQuillmark(), std::nullopt);

        appelle(second, "RenvoieSelonCode", {octetQuillmark(3), texteQuillmark("")});
        EXPECT_EQ(texteEditeurQuillmark(), "b+2");
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible() && (w->objectName() == "Edit1" || w->objectName() == "Memo1")) {
                if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText("c+3");
                if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText("c+3");
                plat::send(plat::windowOfWidget(w->window()), plat::WM_KEYDOWN, plat::VK_RETURN, 0);
                // Return closes the editor, so the search stops there instead of going on through
                // a widget list taken before the close.
                break;
            }
        plat::pumpUntilIdle();
        EXPECT_EQ(lit(second, "Expression").texte, "c+3");
        // A single event for the two edits: the one cut short by its control's end raised none.
        EXPECT_EQ(evenements, std::vector<int32_t>{1});
        // The vector outlives the pass, so the next kind of editor must start from an empty one.
        evenements.clear();
        detruit(second);
    }
}

// The editor's text goes back to the control that opened it, through the editor of that kind,
// even when AntiSlashParDLL changed while it was open.
TEST_F(ControleQuillmarkTest, AnEditorClosesIntoItsControlWhateverAntiSlashBecame) {
    VKcontrole* c = controle();
    ecrit(c, "ExpressionModifiable", booleenQuillmark(true));
    ecrit(c, "Expression", texteQuillmark("a+1"));
    appelle(c, "RenvoieSelonCode", {octetQuillmark(3), texteQuillmark("")});
    ASSERT_EQ(texteEditeurQuillmark(), "a+1");
    // The memo is already open at this point. From now on the property names the other editor, so
    // the close must follow the editor that was opened and not the property's current value.
    ecrit(c, "AntiSlashParDLL", booleenQuillmark(true));
    for (QWidget* w : QApplication::allWidgets())
        if (auto* m = qobject_cast<QPlainTextEdit*>(w); m && m->isVisible() && m->objectName() == "Memo1") {
            m->setPlainText("c+3");
            plat::send(plat::windowOfWidget(m->window()), plat::WM_KEYDOWN, plat::VK_RETURN, 0);
        }
    plat::pumpUntilIdle();
    EXPECT_EQ(lit(c, "Expression").texte, "c+3");
    EXPECT_EQ(texteEditeurQuillmark(), std::nullopt);
    // Both editors are free again.
    appelle(c, "RenvoieSelonCode", {octetQuillmark(3), texteQuillmark("")});
    // With the property now true this opens the single line, and it must show the text that came
    // back through the memo.
    EXPECT_EQ(texteEditeurQuillmark(), "c+3");
    // Ends the edit still open on c, since the one editor must be free before d can open its own.
    detruit(c);
    VKcontrole* d = controle();
    ecrit(d, "ExpressionModifiable", booleenQuillmark(true));
    appelle(d, "RenvoieSelonCode", {octetQuillmark(3), texteQuillmark("")});
    EXPECT_EQ(texteEditeurQuillmark(), "Quillmark");
}

// The byte properties take a number from 0 to 255; any other is refused as too large, by the
// property and from the bag alike, and the property stays as it was.
TEST_F(ControleQuillmarkTest, ByteValuesOutsideAByteAreRefused) {
    // 255 and 0 are the ends of the range. The refused values would look plausible if they were
    // cut to a byte: 256 would become 0, -1 would become 255 and 300 would become 44.
    struct Cas {
        int32_t valeur;
        bool accepte;
    } cas[] = {{255, true}, {256, false}, {-1, false}, {300, false}, {0, true}};
    for (const char* propriete : {"IndicTaille", "Couleur"}) {
        const int32_t defaut = std::string(propriete) == "IndicTaille" ? 3 : 0;
        for (const Cas& k : cas) {
            SCOPED_TRACE(std::string(propriete) + " " + std::to_string(k.valeur));
            // The variant's number is an int32_t whatever its kind, so even a VK_OCTET can carry
            // 300, and the range must be checked for all three kinds.
            for (const int32_t genre : {VK_OCTET, VK_ENTIER16, VK_ENTIER32}) {
                VKcontrole* c = controle();
                // 7 is neither property's default, so after a refusal it shows that the old value
                // was kept and not reset.
                ecrit(c, propriete, {genre, 7, 0, nullptr});
                // An earlier row may have left its refusal in echec, so this also requires a
                // successful call to leave it empty.
                ASSERT_EQ(echec, "");
                ecrit(c, propriete, {genre, k.valeur, 0, nullptr});
                EXPECT_EQ(echec, k.accepte ? "" : "D\xE9passement de capacit\xE9");
                EXPECT_EQ(lit(c, propriete).entier, k.accepte ? k.valeur : 7);
                detruit(c);

                SacQuillmark sac{{propriete, {genre, k.valeur, ""}}};
                VKcontrole* b = fn<decltype(&VKControleCree)>(lib, "VKControleCree")(hote->handle());
                ASSERT_NE(b, nullptr);
                fn<decltype(&VKControleLitProprietes)>(lib, "VKControleLitProprietes")(b, litSacQuillmark, &sac);
                // A control loaded from the bag has no earlier value to keep, so a refused number
                // leaves the default: 3 for IndicTaille, 0 for Couleur.
                EXPECT_EQ(lit(b, propriete).entier, k.accepte ? k.valeur : defaut);
                SacQuillmark ecrit;
                fn<decltype(&VKControleEcritProprietes)>(lib, "VKControleEcritProprietes")(b, ecritSacQuillmark,
                                                                                         &ecrit);
                // Saved only when accepted and different from the default. An accepted 0 is
                // therefore written for IndicTaille but not for Couleur, whose default it is.
                EXPECT_EQ(ecrit.count(propriete), k.accepte && k.valeur != defaut ? 1u : 0u);
                fn<decltype(&VKControleDetruit)>(lib, "VKControleDetruit")(b);
            }
        }
    }
}

}  // namespace
