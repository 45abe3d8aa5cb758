// The figure controls' property page as a host opens it: bound by dlopen, on the controls the
// host selected, its box found among the application's widgets.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controls/abi.h"
#include "platform/qtext.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"

namespace {

// A row gives the library path for dlopen, the object name expected on the text box's parent, the
// client size expected of the page, then the box's x, y, width and height in that parent. In the
// VR0 row the page is 560 by 311 and the box starts at (0, 8) and takes 553 by 289.
struct CasPage {
    const char* chemin;
    const char* classe;
    int largeur, hauteur, x, y, l, h;
};

class PageTexteTest : public ::testing::TestWithParam<CasPage> {
protected:
    void SetUp() override {
        // RTLD_NOW makes a missing symbol fail here rather than at the first call. RTLD_LOCAL
        // keeps the exports out of the global scope, since both rows load a library with the same
        // entry point names into one process.
        lib_ = dlopen(GetParam().chemin, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib_, nullptr) << dlerror();
        ASSERT_TRUE(plat::widgetApplication());
        hote = std::make_unique<plat::WidgetWindow>(plat::WindowKind::TopLevel);
        hote->setClientSize(640, 480);
    }
    // The page goes first because it was opened on the controls and the host window, and the
    // controls go before the window they were created in. This also runs when SetUp stopped early:
    // page is then null and controles empty, so nothing is looked up in lib_.
    void TearDown() override {
        if (page) fn<decltype(&VKPageDetruit)>("VKPageDetruit")(page);
        for (VKcontrole* c : controles) fn<decltype(&VKControleDetruit)>("VKControleDetruit")(c);
        hote.reset();
        plat::pumpUntilIdle();
    }
    // F comes from decltype on the declared function, which is never evaluated, so the call keeps
    // the declared signature while the address comes from the loaded library alone.
    template <class F>
    F fn(const char* nom) {
        return reinterpret_cast<F>(dlsym(lib_, nom));
    }
    // A property's get and let share one name, so the kind has to match too. The index found is
    // the member number that VKControleAppelle takes; -1 means no such member.
    int32_t membre(const char* nom, int32_t genre) {
        auto nombre = fn<decltype(&VKControleNombreMembres)>("VKControleNombreMembres");
        auto m = fn<decltype(&VKControleMembre)>("VKControleMembre");
        for (int32_t i = 0; i < nombre(); ++i)
            if (std::strcmp(m(i)->nom, nom) == 0 && m(i)->genre == genre) return i;
        return -1;
    }
    VKcontrole* controle(const char* texte) {
        VKcontrole* c = fn<decltype(&VKControleCree)>("VKControleCree")(hote->handle());
        // Recorded before the calls that follow, so TearDown destroys the control even when the
        // write below fails its check.
        controles.push_back(c);
        fn<decltype(&VKControleNouveau)>("VKControleNouveau")(c);
        VKvariant v{VK_TEXTE, 0, 0, texte};
        const char* d = nullptr;
        EXPECT_EQ(fn<decltype(&VKControleAppelle)>("VKControleAppelle")(c, membre("TexteDeLaFigure", VK_ECRIT), &v,
                                                                         1, nullptr, &d),
                  0);
        return c;
    }
    std::string texte(VKcontrole* c) {
        VKvariant r{};
        const char* d = nullptr;
        fn<decltype(&VKControleAppelle)>("VKControleAppelle")(c, membre("TexteDeLaFigure", VK_LIT), nullptr, 0, &r,
                                                               &d);
        // Copied into a string, so the result doesn't depend on how long the library keeps its
        // characters; a null text reads as empty.
        return r.texte ? r.texte : "";
    }
    QPlainTextEdit* boite() {
        const plat::Hwnd f = fn<decltype(&VKPageFenetre)>("VKPageFenetre")(page);
        // The search covers the whole application, so the name alone isn't enough: the box must
        // also belong to this page's window.
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == "Text1" && plat::windowOfWidget(w) == f) return qobject_cast<QPlainTextEdit*>(w);
        return nullptr;
    }

    std::unique_ptr<plat::WidgetWindow> hote;
    std::vector<VKcontrole*> controles;
    VKpage* page = nullptr;

private:
    void* lib_ = nullptr;
};

TEST_P(PageTexteTest, ShowsAndWritesTheFirstSelectedControlsText) {
    // The two texts differ, so the box can only match if the page took the first control of the
    // selection.
    VKcontrole* premier = controle("A point\r\nB point");
    VKcontrole* second = controle("C point");
    VKcontrole* selection[] = {premier, second};
    page = fn<decltype(&VKPageCree)>("VKPageCree")(hote->handle(), selection, 2);
    ASSERT_NE(page, nullptr);
    const plat::Hwnd f = fn<decltype(&VKPageFenetre)>("VKPageFenetre")(page);
    EXPECT_EQ(plat::getWindowText(f), "TexteDeLaFigure");
    plat::Rect r{};
    plat::getClientRect(f, r);
    EXPECT_EQ(r.right, GetParam().largeur);
    EXPECT_EQ(r.bottom, GetParam().hauteur);

    QPlainTextEdit* b = boite();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parentWidget()->objectName(), QString(GetParam().classe));
    EXPECT_EQ(b->geometry(), QRect(GetParam().x, GetParam().y, GetParam().l, GetParam().h));
    EXPECT_EQ(b->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(b->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The control's CR LF pair shows as a single newline in the box, and the typed text below must
    // come back with CR LF.
    EXPECT_EQ(b->toPlainText(), QString("A point\nB point"));

    // One character typed: the control has it at once, before any apply; the second is untouched.
    b->moveCursor(QTextCursor::End);
    b->insertPlainText("2");
    EXPECT_EQ(texte(premier), "A point\r\nB point2");
    EXPECT_EQ(texte(second), "C point");
    // The text is already in the control, so applying must leave it unchanged, line breaks
    // included.
    fn<decltype(&VKPageApplique)>("VKPageApplique")(page);
    EXPECT_EQ(texte(premier), "A point\r\nB point2");

    // A new selection shows its first control's text.
    VKcontrole* autre[] = {second};
    fn<decltype(&VKPageSelectionChangee)>("VKPageSelectionChangee")(page, autre, 1);
    EXPECT_EQ(b->toPlainText(), QString("C point"));
    // Loading the second control's text changes the box, and that change must not be written back
    // to the control shown before.
    EXPECT_EQ(texte(premier), "A point\r\nB point2");
}

INSTANTIATE_TEST_SUITE_P(Controles, PageTexteTest,
                         ::testing::Values(CasPage{VR0_CHEMIN, "PropertyPageTxtFigVR0", 560, 311, 0, 8, 553, 289},
                                           CasPage{KR0_CHEMIN, "PropertyPageTxtFigKR0", 508, 363, 8, 8, 495, 349}));

}  // namespace
