#pragma once
// The watch on the modal windows of a program driven on a screen with no one to answer them: a
// modal window no step expects, in whatever loop runs (a box's own, a menu's, a wait's), is
// pictured, closed and reported with its title and text, every wait of the run ending at once; a
// box nothing answers would otherwise hold the run inside the call that opened it until an outer
// limit. A step that waits for a box names it by its kind (a message box, a file dialog, an input
// box, a dialog of a named class) and what it says, so that neither a box of another kind nor a
// stray one of the same kind is taken for it. One a step took and left open is closed and
// reported the same way once it has stood for the wait's bound. testing/boites.h makes a report a
// test's failure.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "testing/attente.h"

namespace vktest {

// The modal window a step waits for: its kind, and what it says (a fragment of its title or of
// its text: a box's text, a dialog's labels), so that neither a box of another kind nor a stray
// one of the same kind is taken for it. A message box is always named by what it says: boxes of
// that kind come unbidden (a timer's, a second start's, a refusal's).
class Boite {
public:
    static Boite message(QString dit) { return Boite("QMessageBox", std::move(dit)); }
    static Boite fichier(QString dit = {}) { return Boite("QFileDialog", std::move(dit)); }
    static Boite saisie(QString dit = {}) { return Boite("QInputDialog", std::move(dit)); }
    // A dialog of that class or one derived from it ("QPrintDialog").
    static Boite classe(const char* nom, QString dit = {}) { return Boite(nom, std::move(dit)); }

    bool prend(const QWidget* m) const { return m && m->inherits(classe_) && (dit_.isEmpty() || ceQueDit(m).contains(dit_)); }
    std::string nom() const { return std::string(classe_) + (dit_.isEmpty() ? "" : " \"" + dit_.toStdString() + "\""); }

    // A modal window's title and text as one, a line each.
    static QString ceQueDit(const QWidget* m) {
        QString t = m->windowTitle();
        if (auto* b = qobject_cast<const QMessageBox*>(m)) {
            t += "\n" + b->text();
            if (!b->informativeText().isEmpty()) t += "\n" + b->informativeText();
        } else {
            for (const QLabel* l : m->findChildren<QLabel*>())
                if (l->isVisible() && !l->text().isEmpty()) t += "\n" + l->text();
        }
        return t;
    }

private:
    Boite(const char* classe, QString dit) : classe_(classe), dit_(std::move(dit)) {}
    const char* classe_;
    QString dit_;
};

// The modal windows the steps expect now: while one of these lives, a modal window it takes is
// left to the step.
class BoitesAttendues {
public:
    using Laquelle = std::function<bool(QWidget*)>;
    explicit BoitesAttendues(const Boite& genre) : BoitesAttendues([genre](QWidget* m) { return genre.prend(m); }) {}
    explicit BoitesAttendues(Laquelle laquelle) : laquelle_(std::move(laquelle)) { toutes().push_back(this); }
    ~BoitesAttendues() { std::erase(toutes(), this); }
    BoitesAttendues(const BoitesAttendues&) = delete;
    BoitesAttendues& operator=(const BoitesAttendues&) = delete;

    static bool attendue(QWidget* m) {
        return std::any_of(toutes().begin(), toutes().end(), [m](const BoitesAttendues* a) { return a->laquelle_(m); });
    }

private:
    static std::vector<const BoitesAttendues*>& toutes() {
        static std::vector<const BoitesAttendues*> v;
        return v;
    }
    Laquelle laquelle_;
};

// Modal windows `laquelle` takes, expected as long as `vie` lives (a window, a timer that
// answers them).
inline void attendBoitesTantQue(QObject* vie, BoitesAttendues::Laquelle laquelle) {
    struct Tenue : QObject {
        Tenue(QObject* parent, BoitesAttendues::Laquelle l) : QObject(parent), attendues(std::move(l)) {}
        BoitesAttendues attendues;
    };
    new Tenue(vie, std::move(laquelle));
}

// The modal window in front, once shown.
inline QWidget* modalMontre() {
    QWidget* m = QApplication::activeModalWidget();
    return m && m->isVisible() ? m : nullptr;
}

// A text as a failure shows it: its line ends and other control characters written out ("\r\n"),
// so that the report keeps one line per failure.
inline std::string texteVisible(const QString& s) {
    std::string r;
    for (const char c : s.toStdString()) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r')
            r += "\\r";
        else if (c == '\n')
            r += "\\n";
        else if (c == '\t')
            r += "\\t";
        else if (c == '\\')
            r += "\\\\";
        else if (u < 0x20 || u == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", unsigned(u));
            r += code;
        } else
            r += c;
    }
    return r;
}

// A modal window's title and text, as a failure names it: a box's text, or a dialog's labels.
inline std::string titreEtTexte(QWidget* m) {
    QString texte;
    if (auto* b = qobject_cast<QMessageBox*>(m)) {
        texte = b->text();
        if (!b->informativeText().isEmpty()) texte += "\n" + b->informativeText();
    } else {
        for (QLabel* l : m->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty()) texte += (texte.isEmpty() ? "" : " | ") + l->text();
    }
    return "\"" + texteVisible(m->windowTitle()) + "\": \"" + texteVisible(texte) + "\"";
}

// A modal window no step expects closed as the watch closes one: pictured by `photo` first, and
// named to `signale` with `pourquoi` before its title and text.
inline void fermeEtNommeBoite(QWidget* m, const std::string& pourquoi, const std::function<void(QWidget*)>& photo,
                              const std::function<void(const std::string&)>& signale) {
    // Once only, even if closing it runs the watch's loop again.
    const BoitesAttendues enCours([m](QWidget* x) { return x == m; });
    interromptAttentes();
    const std::string nom = std::string(m->metaObject()->className()) + " " + titreEtTexte(m);
    if (photo) photo(m);
    auto* b = qobject_cast<QMessageBox*>(m);
    if (b && b->escapeButton())
        b->escapeButton()->click();
    else if (auto* d = qobject_cast<QDialog*>(m))
        d->reject();
    else
        m->close();
    signale(pourquoi + nom);
}

// Every modal window shown while the watch runs that no step expected when it showed, until a
// step expects it or the watch names it. One the program closes between two turns of the watch
// (a box shown as it quits), or that still stands when the watch ends, is named then: no box
// shown goes unnamed.
class BoitesMontrees final : public QObject {
public:
    BoitesMontrees(QObject* parent, std::function<void(const std::string&)> signale)
        : QObject(parent), signale_(std::move(signale)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~BoitesMontrees() override {
        for (const Montree& v : montrees_)
            if (!v.boite || !BoitesAttendues::attendue(v.boite))
                signale_("a box no step expected, left unnamed when the watch ended: " + v.nom);
    }
    BoitesMontrees(const BoitesMontrees&) = delete;
    BoitesMontrees& operator=(const BoitesMontrees&) = delete;

    // The watch has named it, or a step expects it now.
    void vue(const QWidget* m) {
        std::erase_if(montrees_, [m](const Montree& v) { return v.boite == m; });
    }
    void oublieLesAttendues() {
        std::erase_if(montrees_, [](const Montree& v) { return v.boite && BoitesAttendues::attendue(v.boite); });
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show && e->type() != QEvent::Hide) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow()) return false;
        const auto v = std::find_if(montrees_.begin(), montrees_.end(), [w](const Montree& x) { return x.boite == w; });
        if (e->type() == QEvent::Show) {
            if (w->isModal() && v == montrees_.end() && !BoitesAttendues::attendue(w))
                montrees_.push_back({w, std::string(w->metaObject()->className()) + " " + titreEtTexte(w)});
        } else if (v != montrees_.end()) {
            const std::string nom = v->nom;
            montrees_.erase(v);
            if (!BoitesAttendues::attendue(w)) {
                interromptAttentes();
                signale_("a box no step expected, closed before the watch saw it: " + nom);
            }
        }
        return false;
    }

private:
    struct Montree {
        QPointer<QWidget> boite;
        std::string nom;  // as it showed: it may be gone when it is named
    };
    std::vector<Montree> montrees_;
    std::function<void(const std::string&)> signale_;
};

// The watch: from its start to the program's end (or the timer's), in whatever loop runs, a modal
// window no step expects is pictured by `photo`, closed, and given to `signale` by a line that
// names it; so is one a step expected and left standing for the wait's bound.
inline constexpr int toursAvantFermetureNonMontree = 200;  // ten seconds of the watch

inline QTimer* gardeBoites(std::function<void(QWidget*)> photo, std::function<void(const std::string&)> signale) {
    auto* garde = new QTimer(QCoreApplication::instance());
    auto* montrees = new BoitesMontrees(garde, signale);
    struct Vue {
        QPointer<QWidget> boite;
        QElapsedTimer depuis;
    };
    QObject::connect(garde, &QTimer::timeout, [photo, signale, montrees, tours = 0, vues = std::vector<Vue>()]() mutable {
        montrees->oublieLesAttendues();
        std::erase_if(vues, [](const Vue& v) { return v.boite.isNull() || !v.boite->isVisible(); });
        QWidget* m = modalMontre();
        if (!m) {
            tours = 0;
            return;
        }
        auto vue = std::find_if(vues.begin(), vues.end(), [m](const Vue& v) { return v.boite == m; });
        if (vue == vues.end()) {
            vues.push_back({m, {}});
            vues.back().depuis.start();
            vue = vues.end() - 1;
        }
        const bool laissee = vue->depuis.hasExpired(limiteAttenteMs);
        if (BoitesAttendues::attendue(m) && !laissee) {
            tours = 0;
            return;
        }
        // Pictured once the window system shows it; one never shown is closed all the same, the
        // bound against a hang only.
        const QWindow* w = m->windowHandle();
        if (w && !w->isExposed() && ++tours < toursAvantFermetureNonMontree) return;
        tours = 0;
        vues.erase(vue);
        montrees->vue(m);
        fermeEtNommeBoite(m, laissee ? "a box its step left open: " : "a box no step expected: ", photo, signale);
    });
    garde->start(50);
    return garde;
}

}  // namespace vktest
