// A figure host for trying figures by hand: opens a figure file in a top-level window and
// forwards its events through a library's entry points only, bound by name, as the main
// program's figure windows do: a ".k3w" file through the space library, any other through the
// plane library. Built with the tests, not installed.
//
//   QT_QPA_PLATFORM=xcb build/test/plane/tests/hote_figure_vr figure.v2w
//   QT_QPA_PLATFORM=xcb build/test/plane/tests/hote_figure_vr figure.k3w
//
// Arrow keys pilot the free object, '+' and '-' show and change its step, the mouse drags.
#include <dlfcn.h>

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "base/messagesprives.h"
#include "platform/widgetwindow.h"

namespace {

// The record the library's dispatcher reads: four 32-bit integers.
struct Message {
    std::int32_t numero, wParam, lParam, resultat;
};

struct Bibliotheque {
    std::int32_t (*cree)(plat::Hwnd, const char*, std::int32_t) = nullptr;
    bool (*traite)(std::int32_t, Message*) = nullptr;
    bool (*repeint)(std::int32_t, plat::Dc*) = nullptr;
    void (*repeintEspace)(std::int32_t, plat::Dc*) = nullptr;  // the space library answers nothing
    void (*importe)(std::int32_t) = nullptr;
    void (*detruit)(std::int32_t) = nullptr;
};

class FenetreFigure : public plat::WidgetWindow {
public:
    explicit FenetreFigure(const Bibliotheque& b) : b_(b) {}
    void ouvre(const char* fichier) { numero_ = b_.cree(handle(), fichier, 0xFFFFFF); }
    std::int32_t numero() const { return numero_; }
    void ferme() {
        if (numero_) b_.detruit(numero_);
        numero_ = 0;
    }

    plat::LResult handleMessage(std::uint32_t m, plat::WParam w, plat::LParam l) override {
        using namespace plat;
        if (numero_ == 0) return WidgetWindow::handleMessage(m, w, l);
        switch (m) {
        case WM_SIZE: envoie(5, 0, 0); break;
        case WM_KEYDOWN: case WM_SYSKEYDOWN: envoie(256, w, 0); return 0;
        case WM_KEYUP: case WM_SYSKEYUP: envoie(257, w, 0); return 0;
        case WM_CHAR: case WM_SYSCHAR: envoie(258, w, 0); return 0;
        case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
            envoie(m, 0, l);
            return 0;
        case WM_MOUSEMOVE:
            // Moves with no button held are not sent.
            if (w & (MK_LBUTTON | MK_RBUTTON)) envoie(m, 0, l);
            return 0;
        case WM_COMMAND: case WM_TIMER: envoie(m, w, l); return 0;
        case WM_ERASEBKGND: return 0;
        case base::WM_IMPORTATION_A_INTEGRER:
            if (b_.importe) b_.importe(numero_);
            return 0;
        case WM_CLOSE:
            ferme();
            QApplication::quit();
            return 0;
        default: break;
        }
        return WidgetWindow::handleMessage(m, w, l);
    }

protected:
    void paint(plat::Dc& dc, const plat::PaintStruct&) override {
        if (numero_ == 0) return;
        if (b_.repeint)
            b_.repeint(numero_, &dc);
        else
            b_.repeintEspace(numero_, &dc);
    }

private:
    void envoie(std::uint32_t m, plat::WParam w, plat::LParam l) {
        Message r{static_cast<std::int32_t>(m), static_cast<std::int32_t>(w), static_cast<std::int32_t>(l), 0};
        b_.traite(numero_, &r);
    }

    const Bibliotheque& b_;
    std::int32_t numero_ = 0;
};

template <class F>
void lie(void* lib, const char* nom, F& f) {
    f = reinterpret_cast<F>(dlsym(lib, nom));
    if (!f) std::fprintf(stderr, "hote_figure_vr: %s missing\n", nom);
}

// The entry points of the library whose figures the file holds.
struct Noms {
    const char* chemin;
    const char* cree;
    const char* traite;
    const char* repeint;
    const char* importe;
    const char* detruit;
};
constexpr Noms nomsPlan{VR32_CHEMIN, "creeFigureVRPourFenetreExterne", "traiteMessageVRParNumero",
                        "repeintFigureVRparNumero", "VRimporteMouvement", "VRdetruitFigureMeme"};
constexpr Noms nomsEspace{KORIMBLE_CHEMIN, "creeFigureKRPourFenetreExterne", "traiteMessageKRParNumero",
                          "repeintFigureKRparNumero", "KRimporteMouvement", "KRdetruitFigureMeme"};

bool fichierEspace(std::string_view nom) {
    constexpr std::string_view extension = ".k3w";
    if (nom.size() < extension.size()) return false;
    const std::string_view fin = nom.substr(nom.size() - extension.size());
    for (std::size_t k = 0; k < fin.size(); ++k)
        if ((fin[k] | 0x20) != extension[k]) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: hote_figure_vr figure.v2w | figure.k3w\n");
        return 2;
    }
    const Noms& noms = fichierEspace(argv[1]) ? nomsEspace : nomsPlan;
    void* lib = dlopen(noms.chemin, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "hote_figure_vr: %s\n", dlerror());
        return 1;
    }
    Bibliotheque b;
    lie(lib, noms.cree, b.cree);
    lie(lib, noms.traite, b.traite);
    if (&noms == &nomsEspace)
        lie(lib, noms.repeint, b.repeintEspace);
    else
        lie(lib, noms.repeint, b.repeint);
    lie(lib, noms.importe, b.importe);
    lie(lib, noms.detruit, b.detruit);
    // Without the import a figure only takes no shared values from the others.
    if (!b.cree || !b.traite || (!b.repeint && !b.repeintEspace) || !b.detruit) return 1;

    int code = 0;
    {
        FenetreFigure fenetre(b);
        fenetre.setClientSize(800, 600);
        plat::setWindowText(fenetre.handle(), argv[1]);
        fenetre.ouvre(argv[1]);
        if (fenetre.numero() == 0) {
            std::fprintf(stderr, "hote_figure_vr: no figure opened\n");
            code = 1;
        } else {
            plat::showWindow(fenetre.handle(), plat::SW_SHOW);
            code = application.exec();
        }
        fenetre.ferme();
    }
    dlclose(lib);
    return code;
}
