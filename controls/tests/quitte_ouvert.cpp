// A Qt host as README.md shows one, run as a program of its own by the widget's tests, that
// quits while a window of its control is open:
//   quitte_ouvert VR0|KR0 <bag.ini> page|editeur|boite|question quit|ferme|exit|fenetre|filtre|refus [image.png]
// page: the control's property page; editeur: the figure's text editor, as the figure's menu
// opens it; boite: a box of the figure's (a line that does not read), its modal loop running;
// question: a box of the layer asking yes or no, whose answer is printed ("reponse 7": No).
// Once that window shows (and the screen is pictured in the image named), the host quits by
// QApplication::quit (a Quit item), by closing its last window (the user's close box; with a box
// standing, which blocks that box, the host's own close()) or by QCoreApplication::exit; with "fenetre" the user first closes the control's window by its close
// box, and the host quits once it has gone ("cachee"). On X a close box is the window manager's:
// asked of it as a taskbar asks. With "filtre" the host holds its first quit back by a filter on
// the application installed before the control is loaded, with "refus" by its window refusing
// its first close, as a host asking about its own document does ("quit retenu", "fermeture
// refusee"); once that quit is over the window of the control must stand as it stood
// ("toujours montree"), and a second quit ends the host. It prints "exec fini" once exec() has
// returned and ends with exec()'s code; the bag must hold the figure.
#include <dlfcn.h>

#include <xcb/xcb.h>

#include <QApplication>
#include <QCloseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/qt/widgetcontrole.h"
#include "platform/dialogs.h"
#include "testing/attente.h"

using controls::qt::WidgetControle;

namespace {

// A window of the control's own on the screen, beside the host's: its title, or any but the host's.
QWidget* fenetreMontree(const QWidget* hote, const QString& titre = {}) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != hote && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed() &&
            (titre.isEmpty() || w->windowTitle() == titre))
            return w;
    return nullptr;
}

// The window closed as by its close box: on X the window manager is asked, and sends the window
// the request its close box sends; elsewhere Qt's close is that request.
void fermeCommeLUtilisateur(QWidget* w) {
    auto* x = QGuiApplication::platformName() == "xcb" ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                                         : nullptr;
    xcb_connection_t* c = x ? x->connection() : nullptr;
    if (!c) {
        w->windowHandle()->close();
        return;
    }
    const char nom[] = "_NET_CLOSE_WINDOW";
    xcb_intern_atom_reply_t* atome =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof nom - 1, nom), nullptr);
    if (!atome) return;
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = xcb_window_t(w->winId());
    m.type = atome->atom;
    m.data.data32[0] = XCB_CURRENT_TIME;
    m.data.data32[1] = 2;  // from a pager or taskbar: the user's own request
    std::free(atome);
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, racine, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
}

// The host's window, which refuses as many closes as it is told to.
class FenetreHote final : public QWidget {
public:
    int refus = 0;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (refus == 0) return;
        --refus;
        std::printf("fermeture refusee\n");
        std::fflush(stdout);
        e->ignore();
    }
};

// A host's filter on the application that holds as many quits back as it is told to.
class RetientLeQuit final : public QObject {
public:
    int retenus = 0;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() != QEvent::Quit || objet != QCoreApplication::instance() || retenus == 0) return false;
        --retenus;
        std::printf("quit retenu\n");
        std::fflush(stdout);
        return true;
    }
};

void quitte(const std::string& sortie, QWidget& hote) {
    if (sortie == "quit" || sortie == "filtre" || sortie == "refus") QApplication::quit();
    else if (sortie == "exit") QCoreApplication::exit(0);
    // A modal box blocks the host's window, whose close box then does nothing: the host closes
    // it by its own action.
    else if (QApplication::activeModalWidget()) hote.close();
    else fermeCommeLUtilisateur(&hote);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 5) return 2;
    const std::string controle = argv[1], fenetreOuverte = argv[3], sortie = argv[4];
    const bool plan = controle == "VR0";
    FenetreHote fenetre;
    RetientLeQuit retient;
    if (sortie == "filtre") {
        retient.retenus = 1;
        app.installEventFilter(&retient);
    }
    if (sortie == "refus") fenetre.refus = 1;
    auto* figure = new WidgetControle(&fenetre);
    auto* disposition = new QVBoxLayout(&fenetre);
    disposition->addWidget(figure);
    fenetre.resize(400, 300);
    fenetre.show();
    QString echec;
    if (!figure->charge(plan ? VR0_CHEMIN : KR0_CHEMIN, QString::fromLocal8Bit(argv[2]), &echec)) {
        std::fprintf(stderr, "%s\n", qPrintable(echec));
        return 1;
    }
    figure->appelle("ExecuteLigne", {plan ? "a r\u00E9el libre\r\nObjet libre a, param\u00E8tre: 2.5\r\nb = 2*a"
                                          : "A point libre dans l'espace\r\nObjet libre A, param\u00E8tres: 1, 2, 3"});

    // What opens the window, from the running application as a user's action would.
    QTimer::singleShot(0, &app, [&] {
        if (fenetreOuverte == "page") {
            if (!figure->ouvrePage()) std::fprintf(stderr, "no page\n");
        } else if (fenetreOuverte == "editeur") {
            void* lib = dlopen(plan ? "libVR32.so" : "libKR32.so", RTLD_NOW | RTLD_NOLOAD);
            const auto affiche = lib ? reinterpret_cast<void (*)(std::int16_t)>(
                                           dlsym(lib, plan ? "VRAfficheEditeurFigure" : "KRAfficheEditeurFigure"))
                                     : nullptr;
            if (affiche) affiche(std::int16_t(figure->lit("NumeroFigure").toInt()));
            else std::fprintf(stderr, "no editor\n");
            if (lib) dlclose(lib);
        } else if (fenetreOuverte == "question") {
            const int reponse = plat::messageBox(0, "Enregistrer la figure ?", "Question",
                                                 plat::MB_YESNO | plat::MB_ICONQUESTION);
            std::printf("reponse %d\n", reponse);
        } else {
            // Returns once the box is gone; the quit comes meanwhile, from inside its loop.
            figure->appelle("ExecuteLigne", {"cette ligne ne se lit pas"});
            std::printf("boite finie\n");
        }
    });
    const std::string image = argc > 5 ? argv[5] : "";
    vktest::quandPret([&] { return fenetreMontree(&fenetre) != nullptr; },
                      [&](bool montree) {
                          QWidget* w = fenetreMontree(&fenetre);
                          if (!montree) std::fprintf(stderr, "the control's window never showed\n");
                          std::printf("montree: %s\n", w ? qPrintable(w->windowTitle()) : "");
                          std::fflush(stdout);
                          if (!image.empty()) {
                              vktest::calme();
                              QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(image.c_str()));
                          }
                          if ((sortie == "filtre" || sortie == "refus") && w) {
                              // The quit held back leaves the window as it stood, shown and
                              // answering; the page asked again is that same window.
                              QPointer<QWidget> controle = w;
                              quitte(sortie, fenetre);
                              vktest::quandPret(
                                  [controle] { return controle && controle->isVisible() && controle->windowHandle() &&
                                                      controle->windowHandle()->isExposed(); },
                                  [&, controle](bool montree) {
                                      const bool memePage = fenetreOuverte != "page" ||
                                                            (figure->ouvrePage() && fenetreMontree(&fenetre) == controle);
                                      if (montree && memePage && controle->isEnabled())
                                          std::printf("toujours montree: %s\n", qPrintable(controle->windowTitle()));
                                      std::fflush(stdout);
                                      QApplication::quit();
                                  });
                              return;
                          }
                          if (sortie != "fenetre" || !w) {
                              quitte(sortie, fenetre);
                              return;
                          }
                          // Closed by the user, the window goes and the host runs on.
                          QPointer<QWidget> controle = w;
                          fermeCommeLUtilisateur(w);
                          vktest::quandPret([controle] { return !controle || !controle->isVisible(); },
                                            [&](bool partie) {
                                                if (partie) std::printf("cachee\n");
                                                std::fflush(stdout);
                                                QApplication::quit();
                                            });
                      });
    const int code = app.exec();
    std::printf("exec fini\n");
    std::fflush(stdout);
    return code;
}
