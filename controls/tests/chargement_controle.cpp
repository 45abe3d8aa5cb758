// A host's whole life with a control: load it by name, make, show, call, save and destroy one,
// unload it and leave through exit(). Anything wrong shows as a non-zero status or a signal.
//
//   chargement_controle [libVR0.so [version]]
//   chargement_controle libKR0.so espace
//   chargement_controle libKR0.so keyup
//
// With "keyup" KR0 sits beside a space library that lacks the figure's text: a notice that asks
// for it shows KR0's box, where VR0 (in "version") ends it silently.
// With "version" the control sits beside a plane library of another version: every Show shows
// one box and still makes the figure; the members whose entry points that library lacks fail.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "controls/abi.h"
#include "platform/dialogs.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"

namespace {

int echecChargement(const char* quoi) {
    std::fprintf(stderr, "chargement_controle: %s\n", quoi);
    return 1;
}

template <class F>
F lieChargement(void* lib, const char* nom) {
    return reinterpret_cast<F>(dlsym(lib, nom));
}

int32_t idChargement(decltype(&VKControleNombreMembres) nombre, decltype(&VKControleMembre) membre,
                     const char* nom) {
    for (int32_t i = 0; i < nombre(); ++i)
        if (std::strcmp(membre(i)->nom, nom) == 0) return i;
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* chemin = argc > 1 ? argv[1] : VR0_CHEMIN;
    const bool version = argc > 2 && std::string(argv[2]) == "version";
    // The space control, with its own sentences.
    const bool keyup = argc > 2 && std::string(argv[2]) == "keyup";
    const bool espace = keyup || (argc > 2 && std::string(argv[2]) == "espace");
    int boites = 0;
    std::string derniereBoite;
    plat::setMessageBoxResponder([&](const plat::MessageBoxRequest& r) {
        ++boites;
        derniereBoite = r.text;
        return plat::IDOK;
    });
    void* lib = dlopen(chemin, RTLD_NOW | RTLD_LOCAL);
    if (!lib) return echecChargement(dlerror());
    auto cree = lieChargement<decltype(&VKControleCree)>(lib, "VKControleCree");
    auto nouveau = lieChargement<decltype(&VKControleNouveau)>(lib, "VKControleNouveau");
    auto montre = lieChargement<decltype(&VKControleMontre)>(lib, "VKControleMontre");
    auto detruit = lieChargement<decltype(&VKControleDetruit)>(lib, "VKControleDetruit");
    auto nombre = lieChargement<decltype(&VKControleNombreMembres)>(lib, "VKControleNombreMembres");
    auto membre = lieChargement<decltype(&VKControleMembre)>(lib, "VKControleMembre");
    auto appelle = lieChargement<decltype(&VKControleAppelle)>(lib, "VKControleAppelle");
    auto ecrit = lieChargement<decltype(&VKControleEcritProprietes)>(lib, "VKControleEcritProprietes");
    auto fenetre = lieChargement<decltype(&VKControleFenetre)>(lib, "VKControleFenetre");
    if (!cree || !nouveau || !montre || !detruit || !nombre || !membre || !appelle || !ecrit || !fenetre)
        return echecChargement("entry point missing");
    if (!plat::widgetApplication()) return echecChargement("no widget application");

    {
        plat::WidgetWindow hote(plat::WindowKind::TopLevel);
        hote.setClientSize(300, 200);
        const int32_t idNumero = idChargement(nombre, membre, "NumeroFigure");
        const int32_t idTexte = idChargement(nombre, membre, "TexteFigure");
        const int32_t idLigne = idChargement(nombre, membre, "ExecuteLigne");
        for (int fois = 1; fois <= 2; ++fois) {
            VKcontrole* c = cree(hote.handle());
            if (!c) return echecChargement("VKControleCree");
            nouveau(c);
            montre(c);
            if (boites != (version ? fois : 0)) return echecChargement("version box");
            VKvariant r{};
            const char* d = nullptr;
            if (appelle(c, idNumero, nullptr, 0, &r, &d) != 0 || r.entier != (version ? fois : 1))
                return echecChargement("figure");
            VKvariant ligne{VK_TEXTE, 0, 0,
                            espace ? "A point libre dans l'espace\r\nObjet libre A, param\xE8tres: 1, 2, 3"
                                   : "A point libre\r\nObjet libre A, param\xE8tres: 1, 2"};
            const int32_t execute = appelle(c, idLigne, &ligne, 1, &r, &d);
            const int32_t texte = appelle(c, idTexte, nullptr, 0, &r, &d);
            if (keyup) {
                // The library has no text to give: the notice fails, and says so.
                const int avant = boites;
                plat::send(fenetre(c), plat::WM_KEYUP, 1028, 0);
                if (boites != avant + 1 || derniereBoite != "Erreur dans UserControl_KeyUp")
                    return echecChargement("KR0 notice");
                boites = 0;
            } else if (version) {
                // A failing notice ends silently in VR0.
                plat::send(fenetre(c), plat::WM_KEYUP, 1028, 0);
                if (boites != fois) return echecChargement("VR0 notice");
                // The library lacks them: each fails alone, with its description.
                if (execute == 0 || texte == 0 || !d || !std::strstr(d, "VRTexteFigure"))
                    return echecChargement("missing entry point");
            } else if (espace) {
                if (execute != 0 || texte != 0 || !std::strstr(r.texte, "A point libre dans l'espace"))
                    return echecChargement("TexteFigure");
            } else if (execute != 0 || texte != 0 || !std::strstr(r.texte, "A point libre")) {
                return echecChargement("TexteFigure");
            }
            ecrit(c, [](void*, const char*, const VKvariant*) {}, nullptr);
            detruit(c);
        }
        if (version && derniereBoite != "Version de VR32.DLL incorrecte; utilisez la version 1.4.0.0")
            return echecChargement(derniereBoite.c_str());
    }
    if (dlclose(lib) != 0) return echecChargement(dlerror());
    return 0;
}
