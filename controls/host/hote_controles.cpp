// A host that embeds one figure control in a window of the layer, as a document editor would:
//
//   hote_controles VR0|KR0|Quillmark [bag.ini] [--capture image.png] [--page] [--widget [--fenetre-jamais-detruite]]
//                  [Member[|argument...]]... [--apres ms Member[|argument...]...]
//
// The control's properties are read from the bag file when it exists (a new control otherwise);
// after Show the members named are called in order (Name=value sets a property) and their
// results and the control's events printed, the calls read and the texts printed in UTF-8 (the
// control's are Windows-1252); when the window closes (or once the capture is taken) the bag is
// saved. The bag is the widget's INI file either way, read and written by the same code: a file
// that is not INI text is refused (the host ends with 1), a read-only one is never replaced and
// a save rewrites only the control's lines; a bag that could not be written is told with its
// reason, and the host ends with 4. --page opens the control's property page beside it;
// --widget embeds the control through the widget for Qt programs;
// --fenetre-jamais-detruite then makes the window with new and never deletes it, as many Qt
// programs do. With --capture no one answers a box: one that shows is captured beside the
// capture, closed and named on the output, and the host ends with 3. The members after --apres
// are called from a timer that many milliseconds after the capture is armed (or after Show), as a
// user's later action; the host then quits once they have returned (a window of the layer only).
// Arguments that read as integers or reals go as such, others as text.
#include <dlfcn.h>

#include <QApplication>
#include <QBuffer>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "controls/abi.h"
#include "controls/qt/sacini.h"
#include "controls/qt/widgetcontrole.h"
#include "platform/cp1252.h"
#include "platform/filenames.h"
#include "platform/files.h"
#include "platform/widgetwindow.h"
#include "testing/attente.h"
#include "testing/gardeboites.h"

namespace {

// Where a file name's extension begins (its dot), npos when it has none.
std::size_t debutExtension(const std::string& nom) {
    const std::size_t point = nom.rfind('.');
    return point == std::string::npos || nom.find('/', point) != std::string::npos ? std::string::npos : point;
}

// The whole screen written under the name as the system gave it, in the format its extension
// names.
void ecritEcran(const std::string& capture) {
    const QPixmap image = QGuiApplication::primaryScreen()->grabWindow(0);
    QByteArray octets;
    QBuffer tampon(&octets);
    const std::size_t point = debutExtension(capture);
    const std::string format = point == std::string::npos ? std::string("PNG") : capture.substr(point + 1);
    if (!tampon.open(QIODevice::WriteOnly) || !image.save(&tampon, format.c_str()) ||
        plat::replaceFile(plat::SystemName{capture}, std::string_view(octets.constData(), std::size_t(octets.size()))) != 0)
        std::fprintf(stderr, "hote_controles: capture failed\n");
}

// Set once a box showed in a run with no one to answer it (a capture): the run then fails.
bool boiteSansReponse = false;

// What the watch does with a box in a capture run: the screen with it beside the capture, and its
// name on the output.
std::function<void(QWidget*)> photoDeBoite;
std::function<void(const std::string&)> nommeBoite;

// `fin` from the event loop once the box has gone.
void apresFermeture(QWidget* boite, std::function<void()> fin) {
    class Suit final : public QObject {
    public:
        explicit Suit(std::function<void()> f) : fin_(std::move(f)) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Hide) termine();
            return false;
        }
        void termine() {
            if (!fin_) return;
            QTimer::singleShot(0, QCoreApplication::instance(), std::move(fin_));
            fin_ = nullptr;
            deleteLater();
        }

    private:
        std::function<void()> fin_;
    };
    auto* suit = new Suit(std::move(fin));
    if (!boite->isVisible()) {
        suit->termine();
        return;
    }
    boite->installEventFilter(suit);
    QObject::connect(boite, &QObject::destroyed, suit, &Suit::termine);
}

// The screen captured once every window shown is on it and what the controls had to draw is
// drawn, then `fin`. Waiting for that and not for a time, the capture shows the same on a loaded
// machine; the bound only keeps a window that never shows from holding the host. A box standing
// then is one no one answers: closed and named as the watch does it, before the host quits.
void captureUneFoisAffiche(const std::string& capture, std::function<void()> fin) {
    vktest::quandPret(
        [] {
            bool affichees = true;
            for (QWindow* w : QGuiApplication::topLevelWindows()) affichees = affichees && (!w->isVisible() || w->isExposed());
            return affichees;
        },
        [capture, fin](bool affichees) {
            if (!affichees) std::fprintf(stderr, "hote_controles: a window never showed on the screen\n");
            vktest::calme();
            ecritEcran(capture);
            if (QWidget* boite = vktest::modalMontre(); boite && nommeBoite) {
                // The watch may have it already (this runs inside its picture): it names it, and
                // the host quits once it has closed it.
                if (vktest::BoitesAttendues::attendue(boite)) {
                    apresFermeture(boite, fin);
                    return;
                }
                vktest::fermeEtNommeBoite(boite, "a box no step expected: ", photoDeBoite, nommeBoite);
            }
            fin();
        });
}

// With a capture, no one answers a box: one that shows is captured beside the capture ("-boite"
// before its extension), closed, and named on the output, and the host's exit says so.
void gardeBoitesDeLaCapture(const std::string& capture) {
    const std::size_t point = debutExtension(capture);
    const std::string image = point == std::string::npos ? capture + "-boite"
                                                         : capture.substr(0, point) + "-boite" + capture.substr(point);
    photoDeBoite = [image](QWidget*) {
        vktest::calme();
        ecritEcran(image);
    };
    nommeBoite = [](const std::string& boite) {
        boiteSansReponse = true;
        std::printf("hote_controles: %s\n", boite.c_str());
        std::fflush(stdout);
    };
    vktest::gardeBoites(photoDeBoite, nommeBoite);
}

// Set once the bag could not be written: the run then fails, the work of the run lost.
bool sacNonEcrit = false;

// The bag that could not be written, told with its reason.
void ditSacNonEcrit(const QString& raison) {
    sacNonEcrit = true;
    std::fprintf(stderr, "hote_controles: bag not written: %s\n", raison.toUtf8().constData());
}

// The exit of a run: 4 when the bag could not be written, 3 when a box showed in a capture.
int codeDeSortie() { return sacNonEcrit ? 4 : boiteSansReponse ? 3 : 0; }

struct InterfaceControle {
    decltype(&VKControleCree) cree;
    decltype(&VKControleNouveau) nouveau;
    decltype(&VKControleLitProprietes) lit;
    decltype(&VKControleEcritProprietes) ecrit;
    decltype(&VKControleMontre) montre;
    decltype(&VKControleDetruit) detruit;
    decltype(&VKControleAbonne) abonne;
    decltype(&VKControleNombreMembres) nombre;
    decltype(&VKControleMembre) membre;
    decltype(&VKControleAppelle) appelle;
    decltype(&VKControleFenetre) fenetre;
};

std::string enTexte(const VKvariant& v) {
    switch (v.genre) {
        case VK_VIDE: return "(vide)";
        case VK_TEXTE: return v.texte;
        case VK_REEL: {
            std::ostringstream o;
            o.precision(15);
            o << v.reel;
            return o.str();
        }
        default: return std::to_string(v.entier);
    }
}

// A line of the control's texts (Windows-1252) on the terminal (UTF-8).
void imprime(const std::string& ligne) {
    std::printf("%s\n", plat::cp1252ToUtf8(ligne).c_str());
    std::fflush(stdout);
}

void evenement(void*, int32_t id, const VKvariant* arguments, int32_t nombre) {
    std::string ligne = "evenement " + std::to_string(id);
    for (int32_t i = 0; i < nombre; ++i) ligne += " " + enTexte(arguments[i]);
    imprime(ligne);
}

// An argument of the command line as the member gets it.
VKvariant argument(const std::string& a) {
    char* fin = nullptr;
    const long l = std::strtol(a.c_str(), &fin, 10);
    if (!a.empty() && *fin == '\0') {
        if (l >= -32768 && l <= 32767) return {VK_ENTIER16, int32_t(l), 0, nullptr};
        return {VK_ENTIER32, int32_t(l), 0, nullptr};
    }
    const double d = std::strtod(a.c_str(), &fin);
    if (!a.empty() && *fin == '\0') return {VK_REEL, 0, d, nullptr};
    return {VK_TEXTE, 0, 0, a.c_str()};
}

int32_t idDuMembre(const InterfaceControle& c, const std::string& nom, int32_t genre) {
    for (int32_t i = 0; i < c.nombre(); ++i) {
        const VKmembre* m = c.membre(i);
        if (nom == m->nom && (genre < 0 || m->genre == genre)) return i;
    }
    return -1;
}

// `ligne`: the call as typed, in UTF-8; the control reads Windows-1252.
void appelle(const InterfaceControle& c, VKcontrole* controle, const std::string& ligne) {
    const std::string appel = plat::utf8ToCp1252(ligne);
    std::vector<std::string> morceaux;
    std::string nom = appel;
    int32_t genre = -1;
    if (const auto egal = appel.find('='); egal != std::string::npos && appel.find('|') == std::string::npos) {
        nom = appel.substr(0, egal);
        morceaux.push_back(appel.substr(egal + 1));
        genre = VK_ECRIT;
    } else {
        std::stringstream s(appel);
        std::getline(s, nom, '|');
        for (std::string m; std::getline(s, m, '|');) morceaux.push_back(m);
    }
    const int32_t id = idDuMembre(c, nom, genre < 0 ? (morceaux.empty() ? -1 : VK_METHODE) : genre);
    const int32_t idTrouve = id >= 0 ? id : idDuMembre(c, nom, -1);
    if (idTrouve < 0) {
        imprime(nom + ": membre inconnu");
        return;
    }
    std::vector<VKvariant> args;
    for (const std::string& m : morceaux) args.push_back(argument(m));
    VKvariant resultat{};
    const char* description = nullptr;
    if (c.appelle(controle, idTrouve, args.data(), int32_t(args.size()), &resultat, &description) != 0)
        imprime(nom + ": \xE9" "chec : " + (description ? description : ""));
    else
        imprime(nom + " = " + enTexte(resultat));
}

template <class F>
bool lie(void* lib, const char* nom, F& f) {
    f = reinterpret_cast<F>(dlsym(lib, nom));
    if (!f) std::fprintf(stderr, "hote_controles: %s missing\n", nom);
    return f != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2 || (std::string(argv[1]) != "VR0" && std::string(argv[1]) != "KR0" &&
                     std::string(argv[1]) != "Quillmark")) {
        std::fprintf(stderr, "usage: hote_controles VR0|KR0|Quillmark [bag.ini] [--capture image.png] [--page] "
                             "[Member[|arg...]]...\n");
        return 2;
    }
    const std::string nomControle = argv[1];
    // The bag by the system's name given, whatever the code page holds.
    plat::SystemName cheminSac;
    std::string capture;
    std::vector<std::string> appels;
    std::vector<std::string> appelsApres;
    int delaiApres = -1;
    bool ouvrePage = false;
    bool parWidget = false;
    bool jamaisDetruite = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--page")
            ouvrePage = true;
        else if (a == "--widget")
            parWidget = true;
        else if (a == "--fenetre-jamais-detruite")
            jamaisDetruite = true;
        else if (a == "--capture" && i + 1 < argc)
            capture = argv[++i];
        else if (a == "--apres" && i + 1 < argc && delaiApres < 0)
            delaiApres = std::max(0, std::atoi(argv[++i]));
        else if (delaiApres >= 0)
            appelsApres.push_back(a);
        else if (cheminSac.empty() && appels.empty() && a.size() > 4 && a.substr(a.size() - 4) == ".ini")
            cheminSac = plat::SystemName{a};
        else
            appels.push_back(a);
    }

    if (!capture.empty()) gardeBoitesDeLaCapture(capture);

    if (parWidget) {
        // Through the widget for Qt programs: the bag an INI file, written as the application
        // quits. The window owns the control, as in any Qt program: it goes with it at the end,
        // or never when the host leaves it to the system.
        auto* fenetre = new QWidget;
        std::unique_ptr<QWidget> detruite(jamaisDetruite ? nullptr : fenetre);
        fenetre->setWindowTitle(QString::fromStdString("hote_controles (widget) " + nomControle));
        fenetre->resize(520, 380);
        auto* w = new controls::qt::WidgetControle(fenetre);
        w->resize(520, 380);
        QObject::connect(w, &controls::qt::WidgetControle::evenement,
                         [](int id, const QVariantList&) { std::printf("evenement %d\n", id); });
        QObject::connect(w, &controls::qt::WidgetControle::sacNonEnregistre, ditSacNonEcrit);
        fenetre->show();
        QString echec;
        if (!w->charge(QString::fromStdString(std::string(VK_DOSSIER_CONTROLES) + "/lib" + nomControle + ".so"),
                       plat::qtName(cheminSac), &echec)) {
            std::fprintf(stderr, "hote_controles: %s\n", echec.toLocal8Bit().constData());
            return 1;
        }
        // The members through the widget: Name=value sets a property.
        for (const std::string& a : appels) {
            QStringList morceaux = QString::fromStdString(a).split('|');
            const QString nom = morceaux.takeFirst();
            QVariantList arguments;
            for (const QString& m : morceaux) {
                bool entier = false, reel = false;
                const int i = m.toInt(&entier);
                const double d = m.toDouble(&reel);
                arguments << (entier ? QVariant(i) : reel ? QVariant(d) : QVariant(m));
            }
            QString e;
            if (const auto egal = nom.indexOf('='); egal > 0 && morceaux.isEmpty())
                w->ecrit(nom.left(egal), nom.mid(egal + 1), &e);
            else
                w->appelle(nom, arguments, &e);
            if (!e.isEmpty()) std::printf("%s: %s\n", qPrintable(nom), qPrintable(e));
        }
        std::fflush(stdout);
        if (ouvrePage) w->ouvrePage();
        if (!capture.empty()) captureUneFoisAffiche(capture, [] { QApplication::quit(); });
        // The bag is written as the application quits, and again as the window goes.
        application.exec();
        detruite.reset();
        return codeDeSortie();
    }

    // The bag first, by the widget's rules: a file that is there and is not INI text, or cannot be
    // read, is refused before anything is made, and never written.
    controls::qt::SacLu lu;
    if (QString refus; !controls::qt::litSac(cheminSac, lu, &refus)) {
        std::fprintf(stderr, "hote_controles: %s\n", refus.toUtf8().constData());
        return 1;
    }

    const std::string fichier = "lib" + nomControle + ".so";
    // The build's folder is the system's name, which may hold letters of no code page.
    void* lib = plat::openLibrary(plat::SystemName{std::string(VK_DOSSIER_CONTROLES) + "/" + fichier}, RTLD_NOW | RTLD_LOCAL);
    if (!lib) lib = plat::openLibrary(fichier, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::fprintf(stderr, "hote_controles: %s\n", dlerror());
        return 1;
    }
    InterfaceControle c{};
    if (!lie(lib, "VKControleCree", c.cree) || !lie(lib, "VKControleNouveau", c.nouveau) ||
        !lie(lib, "VKControleLitProprietes", c.lit) || !lie(lib, "VKControleEcritProprietes", c.ecrit) ||
        !lie(lib, "VKControleMontre", c.montre) || !lie(lib, "VKControleDetruit", c.detruit) ||
        !lie(lib, "VKControleAbonne", c.abonne) || !lie(lib, "VKControleNombreMembres", c.nombre) ||
        !lie(lib, "VKControleMembre", c.membre) || !lie(lib, "VKControleAppelle", c.appelle) ||
        !lie(lib, "VKControleFenetre", c.fenetre))
        return 1;
    // The lines of the control's keys are its own in the bag; every other line stays as it is.
    const std::optional<std::set<std::string>> cles = controls::qt::clesDuControle(lib);
    if (!cles) {
        std::fprintf(stderr, "hote_controles: VKControleCle missing\n");
        return 1;
    }

    {
        // The host's window closing ends the run.
        class FenetreHote final : public plat::WidgetWindow {
        public:
            plat::LResult handleMessage(std::uint32_t m, plat::WParam w, plat::LParam l) override {
                if (m == plat::WM_CLOSE) {
                    QApplication::quit();
                    return 0;
                }
                // The control fills the window, as a container sizes its controls.
                if (m == plat::WM_SIZE && controle)
                    plat::setClientSize(controle, std::int32_t(l & 0xFFFF), std::int32_t((l >> 16) & 0xFFFF));
                return plat::WidgetWindow::handleMessage(m, w, l);
            }
            plat::Hwnd controle = 0;
        } hote;
        hote.setClientSize(520, 380);
        plat::setWindowText(hote.handle(), "hote_controles " + nomControle);
        plat::showWindow(hote.handle(), plat::SW_SHOW);

        VKcontrole* controle = c.cree(hote.handle());
        if (!controle) return 1;
        // The mathematical-text control keeps the size it gives itself.
        if (nomControle != "Quillmark") hote.controle = c.fenetre(controle);
        c.abonne(controle, evenement, nullptr);
        controls::qt::donneSac(lib, controle, lu);
        c.montre(controle);
        for (const std::string& a : appels) appelle(c, controle, a);

        // The control's property page, in a window of its own as a host's property dialog.
        plat::WidgetWindow dialogue;
        VKpage* page = nullptr;
        const auto detruitPage = reinterpret_cast<decltype(&VKPageDetruit)>(dlsym(lib, "VKPageDetruit"));
        if (ouvrePage) {
            const auto creePage = reinterpret_cast<decltype(&VKPageCree)>(dlsym(lib, "VKPageCree"));
            dialogue.setClientSize(580, 380);
            plat::setWindowText(dialogue.handle(), "Propri\xE9t\xE9s");
            plat::setWindowPosition(dialogue.handle(), 560, 40);
            VKcontrole* selection[] = {controle};
            page = creePage ? creePage(dialogue.handle(), selection, 1) : nullptr;
            if (!page) std::fprintf(stderr, "hote_controles: %s has no property page\n", nomControle.c_str());
            plat::showWindow(dialogue.handle(), plat::SW_SHOW);
        }

        // The host quits once the capture is taken and the later members have returned.
        int attentesAvantQuit = (capture.empty() ? 0 : 1) + (delaiApres >= 0 ? 1 : 0);
        const auto uneDeMoins = [&attentesAvantQuit] {
            if (--attentesAvantQuit == 0) QApplication::quit();
        };
        if (!capture.empty()) captureUneFoisAffiche(capture, uneDeMoins);
        if (delaiApres >= 0)
            QTimer::singleShot(delaiApres, &application, [&] {
                for (const std::string& a : appelsApres) appelle(c, controle, a);
                if (!capture.empty()) uneDeMoins();
            });
        application.exec();
        if (page) detruitPage(page);
        QString raison;
        if (lu.ecrivable && !controls::qt::ecritSac(lib, controle, cheminSac, *cles, &raison)) ditSacNonEcrit(raison);
        c.detruit(controle);
    }
    dlclose(lib);
    return codeDeSortie();
}
