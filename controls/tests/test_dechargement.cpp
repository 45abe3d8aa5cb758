// Two controls in one host, whose second library is closed while the first goes on: the closed
// control and its figure library leave the process, the first keeps its figure (lines, values,
// pictures), and the second loads again as new. Each order runs in a process of its own
// (controls/tests/CMakeLists.txt), so that nothing else holds a library that should leave; the
// sanitizer build sees any use of what left.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "controls/abi.h"
#include "platform/dialogs.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"
#include "testing/hotecontrole.h"

namespace {

using vktest::entierHote;
using vktest::reelHote;
using vktest::texteHote;

// Whether the library of that path is in the process now.
bool presente(const char* chemin) {
    void* l = dlopen(chemin, RTLD_LAZY | RTLD_NOLOAD);
    if (!l) return false;
    dlclose(l);
    return true;
}

// gcc gives the tables libstdc++'s headers put in each library (std::to_chars's digits) unique
// symbols, and the loader pins the library that brings such a symbol first for the life of the
// process: in gcc's builds the first control and its figure libraries stay once loaded, while
// the second, whose tables are already there, leaves. clang's libraries all leave.
#if defined(__GNUC__) && !defined(__clang__)
constexpr bool premierEpingle = true;
#else
constexpr bool premierEpingle = false;
#endif

// A control's kind: its library and the figure library it binds, a figure typed in its own
// words, and what a user asks of that figure.
struct GenreDechargement {
    const char* nom;
    const char* chemin;
    const char* bibliotheque;
    const char* suffixe;
    const char* figure;
    const char* ligne;       // one more object
    const char* objet;       // the object that line makes
    const char* scalaire;    // a free real of the figure, set by the host
    const char* dependant;   // twice that real
};

const GenreDechargement plan{
    "VR0", VR0_CHEMIN, VR32_CHEMIN, "VR",
    "a r\xE9" "el libre\r\nObjet libre a, param\xE8tre: 2.5\r\nb = 2*a\r\n"
    "A point libre\r\nObjet libre A, param\xE8tres: -3, -2\r\nB point libre\r\n"
    "Objet libre B, param\xE8tres: 3, 2\r\nSegment [AB]",
    "C milieu du segment [AB]", "C", "a", "b"};
const GenreDechargement espace{
    "KR0", KR0_CHEMIN, KR32_CHEMIN, "KR",
    "a r\xE9" "el libre\r\nObjet libre a, param\xE8tre: 2.5\r\nb = 2*a\r\n"
    "A point libre dans l'espace\r\nObjet libre A, param\xE8tres: -3, -2, 1\r\n"
    "B point libre dans l'espace\r\nObjet libre B, param\xE8tres: 3, 2, -1\r\nSegment [AB]",
    "C milieu du segment [AB]", "C", "a", "b"};

// A control of one kind on the host's window, driven through its library's interface only.
class ControleCharge {
public:
    ControleCharge(const GenreDechargement& genre, plat::Hwnd hote) : genre_(genre) {
        lib_ = dlopen(genre.chemin, RTLD_NOW | RTLD_LOCAL);
        if (!lib_) {
            ADD_FAILURE() << dlerror();
            return;
        }
        c_ = fn<decltype(&VKControleCree)>("VKControleCree")(hote);
        EXPECT_NE(c_, nullptr);
        fn<decltype(&VKControleNouveau)>("VKControleNouveau")(c_);
        fn<decltype(&VKControleMontre)>("VKControleMontre")(c_);
    }
    ~ControleCharge() { ferme(); }
    ControleCharge(const ControleCharge&) = delete;
    ControleCharge& operator=(const ControleCharge&) = delete;

    bool charge() const { return lib_ && c_; }

    // The control destroyed and its library closed as a host closes it.
    void ferme() {
        if (c_) fn<decltype(&VKControleDetruit)>("VKControleDetruit")(c_);
        c_ = nullptr;
        plat::pumpUntilIdle();
        if (lib_) {
            EXPECT_EQ(dlclose(lib_), 0) << dlerror();
        }
        lib_ = nullptr;
    }

    vktest::ValeurHote appelle(const std::string& nom, std::vector<VKvariant> a = {}, int32_t genre = -1) {
        VKvariant r{};
        std::string echec;
        if (!vktest::appelleMembreHote(lib_, c_, nom.c_str(), a, genre, r, echec)) {
            ADD_FAILURE() << genre_.nom << " " << nom << ": " << echec;
            return {};
        }
        return vktest::ValeurHote::de(r);
    }
    std::string prefixe(const char* nom) const { return std::string(nom) + genre_.suffixe; }

    // The ink of the control's picture, painted now by its figure library.
    int encre() {
        auto* fenetre = dynamic_cast<plat::WidgetWindow*>(
            plat::windowFromHandle(fn<decltype(&VKControleFenetre)>("VKControleFenetre")(c_)));
        if (!fenetre || !fenetre->client()) {
            ADD_FAILURE() << genre_.nom << ": no window";
            return 0;
        }
        const QImage image = fenetre->client()->grab().toImage();
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y) n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    }

    // The figure typed, then every member a host uses on it, checked.
    void sertSaFigure() {
        SCOPED_TRACE(genre_.nom);
        appelle("ExecuteLigne", {texteHote(genre_.figure)});
        EXPECT_DOUBLE_EQ(appelle("ValeurScalaireDouble", {texteHote(genre_.dependant)}).reel, 5);
        appelle("AffecteScalaire", {texteHote(genre_.scalaire), reelHote(4)});
        EXPECT_DOUBLE_EQ(appelle("ValeurScalaireDouble", {texteHote(genre_.dependant)}).reel, 8);
        EXPECT_EQ(appelle("ObjetValide", {texteHote(genre_.objet)}).entier, 0);
        appelle(prefixe("ExecuteLigne"), {entierHote(0), texteHote(genre_.ligne)});
        EXPECT_EQ(appelle(prefixe("ObjetValide"), {entierHote(0), texteHote(genre_.objet)}).entier, 1);
        EXPECT_NE(appelle("TexteFigure").texte.find(genre_.ligne), std::string::npos);
        appelle("RedessineBrutal");
        appelle(prefixe("CopierDessinAjuste"), {entierHote(0), entierHote(120)});
        EXPECT_GT(encre(), 20);
    }

private:
    template <class F>
    F fn(const char* nom) {
        return reinterpret_cast<F>(dlsym(lib_, nom));
    }

    const GenreDechargement& genre_;
    void* lib_ = nullptr;
    VKcontrole* c_ = nullptr;
};

struct OrdreDechargement {
    const GenreDechargement* premier;
    const GenreDechargement* second;
};

class DechargementTest : public ::testing::TestWithParam<OrdreDechargement> {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::widgetApplication());
        ancien_ = plat::setMessageBoxResponder([this](const plat::MessageBoxRequest& r) {
            boites.push_back(r.text);
            return plat::IDOK;
        });
        hote = std::make_unique<plat::WidgetWindow>(plat::WindowKind::TopLevel);
        hote->setClientSize(320, 240);
    }
    void TearDown() override {
        hote.reset();
        plat::pumpUntilIdle();
        plat::setMessageBoxResponder(ancien_);
    }

    std::unique_ptr<plat::WidgetWindow> hote;
    std::vector<std::string> boites;

private:
    plat::MessageBoxResponder ancien_;
};

}  // namespace

// The space control leaves with its library while the plane library stays for the plane control;
// the other way round only the plane control leaves, the space library linking the plane library.
// In both orders the first control goes on alone.
TEST_P(DechargementTest, TheSecondControlsLibraryLeavesAndLoadsAgainWhileTheFirstGoesOn) {
    const GenreDechargement& premier = *GetParam().premier;
    const GenreDechargement& second = *GetParam().second;
    // The plane library leaves only with both controls gone.
    const bool secondeBibliothequePart = &second != &plan;
    ASSERT_FALSE(presente(premier.chemin) || presente(second.chemin) || presente(VR32_CHEMIN));

    ControleCharge un(premier, hote->handle());
    ASSERT_TRUE(un.charge());
    un.sertSaFigure();
    const std::string texteUn = un.appelle("TexteFigure").texte;
    {
        ControleCharge deux(second, hote->handle());
        ASSERT_TRUE(deux.charge());
        deux.sertSaFigure();
        EXPECT_TRUE(presente(second.bibliotheque));
        deux.ferme();
    }
    EXPECT_FALSE(presente(second.chemin));
    EXPECT_EQ(presente(second.bibliotheque), !secondeBibliothequePart);
    EXPECT_TRUE(presente(premier.chemin));
    EXPECT_TRUE(presente(premier.bibliotheque));

    // The first control, alone now: its figure is whole and takes lines, values and paints.
    {
        SCOPED_TRACE("after the second's unload");
        EXPECT_EQ(un.appelle("TexteFigure").texte, texteUn);
        un.appelle("AffecteScalaire", {texteHote(premier.scalaire), reelHote(1.5)});
        EXPECT_DOUBLE_EQ(un.appelle("ValeurScalaireDouble", {texteHote(premier.dependant)}).reel, 3);
        un.appelle("ExecuteLigne", {texteHote("D milieu du segment [AC]")});
        EXPECT_EQ(un.appelle("ObjetValide", {texteHote("D")}).entier, 1);
        un.appelle("RedessineBrutal");
        EXPECT_GT(un.encre(), 20);
    }

    // The second loads again as new, beside the first, and leaves again.
    {
        ControleCharge deux(second, hote->handle());
        ASSERT_TRUE(deux.charge());
        EXPECT_GT(deux.appelle("NumeroFigure", {}, VK_LIT).entier, 0);
        deux.sertSaFigure();
    }
    EXPECT_FALSE(presente(second.chemin));
    EXPECT_EQ(presente(second.bibliotheque), !secondeBibliothequePart);
    EXPECT_DOUBLE_EQ(un.appelle("ValeurScalaireDouble", {texteHote(premier.dependant)}).reel, 3);
    EXPECT_GT(un.encre(), 20);

    un.ferme();
    EXPECT_EQ(presente(premier.chemin), premierEpingle);
    EXPECT_EQ(presente(premier.bibliotheque), premierEpingle);
    EXPECT_EQ(presente(VR32_CHEMIN), premierEpingle);
    EXPECT_TRUE(boites.empty()) << boites.front();
}

INSTANTIATE_TEST_SUITE_P(Ordres, DechargementTest,
                         ::testing::Values(OrdreDechargement{&plan, &espace}, OrdreDechargement{&espace, &plan}),
                         [](const ::testing::TestParamInfo<OrdreDechargement>& i) {
                             return std::string(i.param.premier->nom) + "Then" + i.param.second->nom;
                         });
