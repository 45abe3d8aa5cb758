#pragma once
// A control as an outside host sees it: bound by dlopen, driven through the C interface only, in a
// widget window of the layer, with message boxes answered and the clock run by hand. Each control's
// tests name its library and how they keep its events in a small record:
//   struct { static constexpr const char* chemin; using Evenement; static void recoit(...); }
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/abi.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/memory.h"
#include "platform/timer.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"
#include "testing/fichiersessai.h"
#include "testing/valeursdehors.h"

namespace vktest {

// A value as the host keeps it: the kind and a copy of the text.
struct ValeurHote {
    int32_t genre = VK_VIDE;
    int32_t entier = 0;
    double reel = 0;
    std::string texte;
    static ValeurHote de(const VKvariant& v) {
        return {v.genre, v.entier, v.reel, v.genre == VK_TEXTE && v.texte ? v.texte : ""};
    }
};

// Arguments as a host passes them.
inline VKvariant texteHote(const char* t) { return {VK_TEXTE, 0, 0, t}; }
inline VKvariant entierHote(int32_t e) { return {VK_ENTIER16, e, 0, nullptr}; }
inline VKvariant reelHote(double r) { return {VK_REEL, 0, r, nullptr}; }

// The property bag a host saves a control into and reads it back from.
using SacHote = std::map<std::string, ValeurHote>;

inline int32_t litSacHote(void* contexte, const char* cle, VKvariant* v) {
    auto* s = static_cast<SacHote*>(contexte);
    const auto it = s->find(cle);
    if (it == s->end()) return 0;
    *v = {it->second.genre, it->second.entier, it->second.reel, it->second.texte.c_str()};
    return 1;
}

inline void ecritSacHote(void* contexte, const char* cle, const VKvariant* v) {
    (*static_cast<SacHote*>(contexte))[cle] = ValeurHote::de(*v);
}

// How a child process ended: "exit N", "signal N", or why it did not run.
inline std::string lanceProgrammeHote(std::vector<std::string> arguments) {
    std::vector<char*> a;
    for (std::string& s : arguments) a.push_back(s.data());
    a.push_back(nullptr);
    pid_t enfant = 0;
    if (posix_spawn(&enfant, a[0], nullptr, nullptr, a.data(), environ) != 0) return "not started";
    int statut = 0;
    if (waitpid(enfant, &statut, 0) != enfant) return "lost";
    if (WIFEXITED(statut)) return "exit " + std::to_string(WEXITSTATUS(statut));
    if (WIFSIGNALED(statut)) return "signal " + std::to_string(WTERMSIG(statut));
    return "status " + std::to_string(statut);
}

// The number of the library's member of that name (and kind, unless genre < 0); a failure and -1
// when it has none.
inline int32_t numeroMembreHote(void* lib, const char* nom, int32_t genre = -1) {
    auto nombre = reinterpret_cast<decltype(&VKControleNombreMembres)>(dlsym(lib, "VKControleNombreMembres"));
    auto membre = reinterpret_cast<decltype(&VKControleMembre)>(dlsym(lib, "VKControleMembre"));
    for (int32_t i = 0; i < nombre(); ++i)
        if (std::strcmp(membre(i)->nom, nom) == 0 && (genre < 0 || membre(i)->genre == genre)) return i;
    ADD_FAILURE() << "no member " << nom;
    return -1;
}

// A member called through the library's interface: true with its result in `r`, else false with
// the failure's description in `echec` (emptied first).
inline bool appelleMembreHote(void* lib, VKcontrole* c, const char* nom, std::vector<VKvariant>& a, int32_t genre,
                              VKvariant& r, std::string& echec) {
    const char* d = nullptr;
    echec.clear();
    r = {};
    const int32_t membre = numeroMembreHote(lib, nom, genre);
    auto appel = reinterpret_cast<decltype(&VKControleAppelle)>(dlsym(lib, "VKControleAppelle"));
    if (appel(c, membre, a.data(), int32_t(a.size()), &r, &d) == 0) return true;
    echec = d ? d : "(no description)";
    return false;
}

template <class Genre>
class HoteControleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { lib = dlopen(Genre::chemin, RTLD_NOW | RTLD_LOCAL); }
    static void TearDownTestSuite() {
        if (lib) dlclose(lib);
    }

    void SetUp() override {
        ASSERT_NE(lib, nullptr) << dlerror();
        ASSERT_TRUE(plat::widgetApplication());
        plat::useManualClock(true);
        ancien_ = plat::setMessageBoxResponder([this](const plat::MessageBoxRequest& r) {
            boites.push_back(r.text);
            return plat::IDOK;
        });
        hote = std::make_unique<plat::WidgetWindow>(plat::WindowKind::TopLevel);
        hote->setClientSize(240, 160);
    }
    void TearDown() override {
        for (VKcontrole* c : controles_) fn<decltype(&VKControleDetruit)>("VKControleDetruit")(c);
        controles_.clear();
        hote.reset();
        plat::pumpUntilIdle();
        plat::setMessageBoxResponder(ancien_);
        plat::useManualClock(false);
    }

    template <class F>
    static F fn(const char* nom) {
        return reinterpret_cast<F>(dlsym(lib, nom));
    }

    // A control on the host window, new or read from a bag, then shown.
    VKcontrole* controle(const SacHote* sac = nullptr, bool montre = true) {
        VKcontrole* c = fn<decltype(&VKControleCree)>("VKControleCree")(hote->handle());
        EXPECT_NE(c, nullptr);
        controles_.push_back(c);
        fn<decltype(&VKControleAbonne)>("VKControleAbonne")(c, Genre::recoit, &evenements);
        if (sac)
            fn<decltype(&VKControleLitProprietes)>("VKControleLitProprietes")(c, litSacHote,
                                                                               const_cast<SacHote*>(sac));
        else
            fn<decltype(&VKControleNouveau)>("VKControleNouveau")(c);
        if (montre) fn<decltype(&VKControleMontre)>("VKControleMontre")(c);
        return c;
    }
    void detruit(VKcontrole* c) {
        std::erase(controles_, c);
        fn<decltype(&VKControleDetruit)>("VKControleDetruit")(c);
    }
    SacHote sauve(VKcontrole* c) {
        SacHote s;
        fn<decltype(&VKControleEcritProprietes)>("VKControleEcritProprietes")(c, ecritSacHote, &s);
        return s;
    }

    static int32_t id(const char* nom, int32_t genre = -1) { return numeroMembreHote(lib, nom, genre); }

    // The call's result and its arguments as the member left them in `retour`, or the failure's
    // description in `echec`.
    ValeurHote appelle(VKcontrole* c, const char* nom, std::vector<VKvariant> a = {}, int32_t genre = -1) {
        VKvariant r{};
        if (!appelleMembreHote(lib, c, nom, a, genre, r, echec)) return {};
        retour = a;
        return ValeurHote::de(r);
    }

    // LitFichierTexte on the text saved in each form of codagesFigure, in a folder and under
    // names with accents: UTF-16 and UTF-32 hand on nothing, told by "Chargement impossible" and
    // the name; the others give the text, untold, whatever follows its zero.
    void litFichiersEnCodages(VKcontrole* c, const char* extension, const std::string& texte) {
        const std::filesystem::path geometrie = dossierEssaiNeuf("G\xC3\xA9om\xC3\xA9trie");
        std::filesystem::create_directories(geometrie);
        std::optional<std::string> reponse;
        const auto ancien = plat::setFileDialogResponder([&](const plat::FileDialogRequest&) { return reponse; });
        for (const CodageFigure& k : codagesFigure(texte)) {
            const std::filesystem::path lecon = geometrie / ("le\xC3\xA7on " + k.nom + extension);
            std::ofstream(lecon, std::ios::binary) << k.octets;
            reponse = lecon.string();
            boites.clear();
            EXPECT_EQ(appelle(c, "LitFichierTexte").texte, k.refuse ? std::string() : k.avant + texte) << k.nom;
            EXPECT_TRUE(echec.empty()) << k.nom << " " << echec;
            const std::vector<std::string> attendues{"Chargement impossible\r\n" + plat::utf8ToCp1252(lecon.string())};
            EXPECT_EQ(boites, k.refuse ? attendues : std::vector<std::string>{}) << k.nom;
        }
        plat::setFileDialogResponder(ancien);
        std::filesystem::remove_all(geometrie);
    }

    // A text of the user's left on the clipboard, in the block `bloc`.
    static void textePresseAPapiers(const char* texte, plat::HGlobal& bloc) {
        ASSERT_TRUE(plat::openClipboard(0));
        plat::emptyClipboard();
        const std::size_t n = std::strlen(texte) + 1;
        bloc = plat::globalAlloc(plat::GMEM_MOVEABLE, n);
        std::memcpy(plat::globalLock(bloc), texte, n);
        plat::globalUnlock(bloc);
        ASSERT_TRUE(plat::setClipboardData(plat::CF_TEXT, bloc));
        plat::closeClipboard();
    }

    ValeurHote lit(VKcontrole* c, const char* propriete) { return appelle(c, propriete, {}, VK_LIT); }

    // The left button pressed at (x0, y0) of the control, as a user drags: the press that lays the
    // library's figure window over the control, then the press, one move to (x1, y1) and the
    // release on that window.
    void glisse(VKcontrole* c, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        const plat::Hwnd f = fn<decltype(&VKControleFenetre)>("VKControleFenetre")(c);
        const auto position = [](int32_t x, int32_t y) { return plat::LParam((y << 16) | x); };
        plat::send(f, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, position(x0, y0));
        const plat::Hwnd figure = plat::getFocus();
        ASSERT_NE(figure, plat::Hwnd{});
        ASSERT_EQ(plat::getParent(figure), f);
        plat::send(figure, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, position(x0, y0));
        plat::send(figure, plat::WM_MOUSEMOVE, plat::MK_LBUTTON, position(x1, y1));
        plat::send(figure, plat::WM_LBUTTONUP, 0, position(x1, y1));
    }
    void ecrit(VKcontrole* c, const char* propriete, VKvariant v) { appelle(c, propriete, {v}, VK_ECRIT); }

    // The bag a control shown with `figure` saves after steps of the user and the host: g a drag
    // from (x0, y0) to (x1, y1) and back in turn, h the host setting `texte`. The last of the two
    // is saved: the host's text when h came last, else the figure as the user left it.
    void dernierDesDeuxSauve(const std::string& figure, const std::string& texte, int32_t x0, int32_t y0, int32_t x1,
                             int32_t y1) {
        for (const char* etapes : {"gh", "hg", "ghg", "h"}) {
            SCOPED_TRACE(etapes);
            SacHote s{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figure}}};
            VKcontrole* c = controle(&s);
            bool aller = true;
            for (const char* e = etapes; *e; ++e) {
                if (*e == 'h') {
                    ecrit(c, "TexteDeLaFigure", texteHote(texte.c_str()));
                    continue;
                }
                const std::string avant = appelle(c, "TexteFigure").texte;
                if (aller) glisse(c, x0, y0, x1, y1);
                else glisse(c, x1, y1, x0, y0);
                aller = !aller;
                ASSERT_NE(appelle(c, "TexteFigure").texte, avant);
            }
            const bool hoteDernier = etapes[std::strlen(etapes) - 1] == 'h';
            const std::string attendu = hoteDernier ? texte : appelle(c, "TexteFigure").texte;
            EXPECT_EQ(sauve(c).at("TexteDeLaFigure").texte, attendu);
            EXPECT_EQ(lit(c, "TexteDeLaFigure").texte, attendu);
            detruit(c);
        }
    }

    // Each value of valeursDuDehors given to the free real x of `figure` (x at 1) by each member
    // that sets a value: `parNumero` takes the figure's number first (0, the control's own).
    // After it the figure gives its text, and a control made from that text gives it back with
    // no box; a value taken is held as written, one that is not leaves the text as it was, told.
    void valeursParLesMembres(const char* figure, const char* parNumero) {
        SacHote sac{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figure}}};
        VKcontrole* c = controle(&sac);
        for (const bool numero : {false, true}) {
            bool bornePrise = false, borneRefusee = false;
            for (const ValeurDuDehors& v : valeursDuDehors()) {
                SCOPED_TRACE(std::string(numero ? parNumero : "AffecteScalaire") + ", " + v.nom);
                appelle(c, "AffecteScalaire", {texteHote("x"), reelHote(1)});
                const std::string avant = appelle(c, "TexteFigure").texte;
                ASSERT_FALSE(avant.empty());
                boites.clear();
                if (numero)
                    appelle(c, parNumero, {entierHote(0), texteHote("x"), reelHote(v.valeur)});
                else
                    appelle(c, "AffecteScalaire", {texteHote("x"), reelHote(v.valeur)});
                EXPECT_TRUE(echec.empty()) << echec;
                const std::vector<std::string> dites = boites;
                const std::string texte = appelle(c, "TexteFigure").texte;
                ASSERT_FALSE(texte.empty()) << "the figure can no longer be saved";
                boites.clear();
                SacHote relu{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, texte.c_str()}}};
                VKcontrole* r = controle(&relu);
                EXPECT_EQ(appelle(r, "TexteFigure").texte, texte);
                EXPECT_TRUE(boites.empty()) << boites.front();
                detruit(r);
                const bool prise = texte != avant;
                if (prise) {
                    EXPECT_TRUE(base::ecritsPareil(appelle(c, "ValeurScalaireDouble", {texteHote("x")}).reel, v.valeur));
                    EXPECT_TRUE(dites.empty()) << dites.front();
                } else {
                    EXPECT_EQ(appelle(c, "ValeurScalaireDouble", {texteHote("x")}).reel, 1);
                    EXPECT_EQ(dites.size(), 1u);
                }
                if (v.attendue == EcritureAttendue::ecrite) {
                    EXPECT_TRUE(prise);
                }
                if (v.attendue == EcritureAttendue::refusee) {
                    EXPECT_FALSE(prise);
                }
                if (v.attendue == EcritureAttendue::selonLaLigne) (prise ? bornePrise : borneRefusee) = true;
            }
            EXPECT_TRUE(bornePrise && borneRefusee) << "the line's bound lies outside the values tried";
        }
        detruit(c);
    }

    // A control shown with a free real at 10^223 after `entete`: its line fits in French and in
    // English, not in German. `change` names a language to the libraries as a host does. German
    // is refused with "Structure saturée" alone, the figure and the bag left as they were;
    // English is taken, the figure gives its text in English, and a control made from that text
    // gives it back with no box. French is put back at the end, whatever happened.
    void langueRefuseePourUnControle(const char* entete, const std::function<void(VKcontrole*, const char*)>& change) {
        const std::string chiffres = "1" + std::string(223, '0');
        const std::string figure = std::string(entete) + "\r\na r\xE9" "el libre\r\nObjet libre a, param\xE8tre: " +
                                   chiffres + "\r\nFin de la figure";
        SacHote sac{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, figure.c_str()}}};
        VKcontrole* c = controle(&sac);
        struct Francais {
            std::function<void()> remet;
            ~Francais() { remet(); }
        } remetFrancais{[&] { change(c, "FR"); }};
        const std::string francais = appelle(c, "TexteFigure").texte;
        ASSERT_NE(francais.find(chiffres), std::string::npos) << francais;
        ASSERT_EQ(sauve(c).at("TexteDeLaFigure").texte, francais);
        boites.clear();
        change(c, "DE");
        EXPECT_TRUE(echec.empty()) << echec;
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_NE(boites[0].find("Structure satur\xE9" "e"), std::string::npos) << boites[0];
        EXPECT_EQ(appelle(c, "TexteFigure").texte, francais);
        EXPECT_EQ(sauve(c).at("TexteDeLaFigure").texte, francais);
        EXPECT_EQ(appelle(c, "ValeurScalaireDouble", {texteHote("a")}).reel, 1e223);
        boites.clear();
        change(c, "EN");
        EXPECT_TRUE(boites.empty()) << boites.front();
        const std::string anglais = appelle(c, "TexteFigure").texte;
        EXPECT_NE(anglais, francais);
        EXPECT_NE(anglais.find(chiffres), std::string::npos) << anglais;
        EXPECT_EQ(sauve(c).at("TexteDeLaFigure").texte, anglais);
        SacHote relu{{"TexteDeLaFigure", {VK_TEXTE, 0, 0, anglais.c_str()}}};
        VKcontrole* r = controle(&relu);
        EXPECT_EQ(appelle(r, "TexteFigure").texte, anglais);
        EXPECT_TRUE(boites.empty()) << boites.front();
        detruit(r);
        change(c, "FR");
        EXPECT_EQ(appelle(c, "TexteFigure").texte, francais);
        EXPECT_TRUE(boites.empty()) << boites.front();
    }

    static inline void* lib = nullptr;
    std::unique_ptr<plat::WidgetWindow> hote;
    std::vector<std::string> boites;
    std::vector<typename Genre::Evenement> evenements;
    std::string echec;
    std::vector<VKvariant> retour;

private:
    std::vector<VKcontrole*> controles_;
    plat::MessageBoxResponder ancien_;
};

}  // namespace vktest
