/*
 * Shows a modal box with a mathematical-text message over a row of buttons and answers the number
 * of the button pressed. The button list is first split into texts, widths and placement flags.
 * The measured message then fixes the client size and every position, and the dialog is built from
 * that finished layout. The steps hand one layout structure along and must run in this order,
 * because each reads what the one before left in it. A file-wide flag is raised around the modal
 * call so that other code can ask whether a box is up.
 */
#include "plane/mathtext/boitemessage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "base/erreurs.h"
#include "base/gardes.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "platform/modal.h"
#include "platform/painterdc.h"
#include "platform/qtext.h"

namespace vr {

namespace {

bool enCours = false;

// Rounds by the current floating-point mode, which by default sends halves to the even neighbour:
// 2.5 gives 2 and 3.5 gives 4.
int arrondi(double v) { return static_cast<int>(std::nearbyint(v)); }

// Cuts out the first occurrence only. The flag is raised on a match and otherwise left as it was,
// so the caller must start it at false.
void retirePremier(std::string& liste, std::string_view mot, bool& drapeau) {
    const std::size_t p = liste.find(mot);
    if (p == std::string::npos) return;
    liste.erase(p, mot.size());
    drapeau = true;
}

class TNotreMsgBox final : public QDialog {
public:
    TNotreMsgBox(const DispositionAlerte& d, std::string message, std::string_view titre)
        : disposition_(d), message_(std::move(message)) {
        setWindowTitle(plat::toQString(titre));
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::WindowStaysOnTopHint);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        QFont police("Liberation Sans");
        police.setPixelSize(11);
        setFont(police);
        for (int i = 0; i < d.nombreBoutons; ++i) {
            auto* b = new QPushButton(plat::toQString(d.textes[static_cast<std::size_t>(i)]), this);
            const plat::Rect& r = d.boutons[static_cast<std::size_t>(i)];
            b->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
            // An auto-default button becomes the default while it has the focus, so Enter presses
            // the focused button and no fixed one.
            b->setAutoDefault(true);
            b->setDefault(false);
            // The name is what the lookup of "Bouton1" below relies on to give the first button
            // the focus.
            b->setObjectName(QString("Bouton%1").arg(i + 1));
            connect(b, &QPushButton::clicked, this, [this, i] { done(i + 1); });
        }
        setFixedSize(d.largeurClient, d.hauteurClient);
        if (auto* premier = findChild<QPushButton*>("Bouton1")) premier->setFocus();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        base::gardeEntree([&] {
            QPainter painter(this);
            plat::PainterDc dc(painter);
            SetTexteCoul(dc, 1);
            selectionnePolice(dc, 0, 0);
            expformTexteColExpColTxtTypExpTypTxtTaille(dc, message_.c_str(), 1, disposition_.texteX, disposition_.texteY, 1, 2,
                                                       0, 0);
        });
    }
    // Escape does nothing; the close box answers 2.
    void keyPressEvent(QKeyEvent* e) override {
        // Passed on to QDialog, Escape would call reject() and so answer 2.
        if (e->key() == Qt::Key_Escape) return;
        QDialog::keyPressEvent(e);
    }
    // QDialog sends the close box here. The inherited version would answer 0, which is no button's
    // number.
    void reject() override { done(2); }

private:
    DispositionAlerte disposition_;
    std::string message_;
};

plat::Rect rectangleEcran() {
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        // Right and bottom are exclusive, unlike QRect::right() and QRect::bottom(), which are one
        // less.
        return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    }
    return {0, 0, 1024, 768};
}

}  // namespace

bool analyseBoutonsAlerte(std::string liste, int largCellule, DispositionAlerte& d) {
    // The placement words go first, comma included, or they would become buttons: "Oui,Non,en
    // haut" leaves "Oui,Non" and sets enHaut.
    retirePremier(liste, ",en haut", d.enHaut);
    retirePremier(liste, ",en bas", d.enBas);
    retirePremier(liste, ",\xE0 gauche", d.aGauche);
    retirePremier(liste, ",\xE0 droite", d.aDroite);
    d.nombreBoutons = 0;
    // The body runs at least once, so an empty list gives one button with an empty text. A
    // trailing comma adds none: "OK," gives one button.
    do {
        std::string texte;
        const std::size_t virgule = liste.find(',');
        if (virgule != std::string::npos) {
            texte = liste.substr(0, virgule);
            liste.erase(0, virgule + 1);
        } else {
            texte = std::move(liste);
            liste.clear();
        }
        // The count is tested before it indexes the five-element arrays. On failure it stays at 6,
        // so the layout must not be used.
        if (++d.nombreBoutons > nombreMaxBoutonsAlerte) return false;
        const int largeur = largCellule * (static_cast<int>(texte.size()) + 2);
        auto& r = d.boutons[static_cast<std::size_t>(d.nombreBoutons - 1)];
        // With left at 0, right is the width, and disposeAlerte reads it that way. "Oui" with
        // cells of 8 pixels gives (3 + 2) * 8 = 40.
        r = {0, 0, largeur, hauteurBoutonAlerte};
        d.textes[static_cast<std::size_t>(d.nombreBoutons - 1)] = std::move(texte);
    } while (!liste.empty());
    return true;
}

// Must run once after analyseBoutonsAlerte, since it replaces the widths by final positions. Two
// buttons of 40 give total = 92. With a message 60 wide and a 5-character title, w is 68, so the
// buttons start at 4 and 48, the text at 12, and the client width is 96.
void disposeAlerte(DispositionAlerte& d, int haut, int bas, int largeur, std::size_t longueurTitre, int largCellule0,
                   int hautCellule0) {
    int total = 4;
    for (int i = 0; i < d.nombreBoutons; ++i) total += d.boutons[static_cast<std::size_t>(i)].right + 4;
    int w = largeur;
    const int minimum = arrondi(6.4 * static_cast<double>(longueurTitre));
    if (w < minimum) w = minimum;
    w += 8;
    int x, gaucheTexte;
    if (total > w) {
        x = 4;
        gaucheTexte = arrondi((total - w) / 2.0);
        d.largeurClient = total + 4;
    } else {
        x = arrondi((w - total) / 2.0);
        gaucheTexte = 4;
        d.largeurClient = w;
    }
    const int y = bas - haut + 8;
    for (int i = 0; i < d.nombreBoutons; ++i) {
        auto& r = d.boutons[static_cast<std::size_t>(i)];
        const int l = r.right - r.left;
        r = {x, y, x + l, y + hauteurBoutonAlerte};
        x += l + 4;
    }
    d.hauteurClient = y + hauteurBoutonAlerte;
    d.texteX = static_cast<double>(gaucheTexte) / largCellule0;
    d.texteY = static_cast<double>(-haut) / hautCellule0;
}

// Centres by default, and the words move the centre to one fifth or four fifths of the screen. On
// 1920 x 1080, a box of 300 x 120 goes to (810, 480), or to y = 156 with enHaut. When opposite
// words are both set, the later test wins: bottom over top, right over left.
plat::Point placeAlerte(const DispositionAlerte& d, const plat::Rect& e, int largeur, int hauteur) {
    plat::Point p{arrondi((e.left + e.right - largeur) / 2.0), arrondi((e.top + e.bottom - hauteur) / 2.0)};
    if (d.enHaut) {
        p.y = arrondi((1.6 * e.top + 0.4 * e.bottom - hauteur) / 2);
        if (p.y < 40) p.y = 40;
    }
    if (d.enBas) {
        p.y = arrondi((0.4 * e.top + 1.6 * e.bottom - hauteur) / 2);
        if (e.bottom - hauteur - 20 < p.y) p.y = e.bottom - hauteur - 20;
    }
    if (d.aGauche) {
        p.x = arrondi((1.6 * e.left + 0.4 * e.right - largeur) / 2);
        if (p.x < 20) p.x = 20;
    }
    if (d.aDroite) {
        p.x = arrondi((0.4 * e.left + 1.6 * e.right - largeur) / 2);
        if (e.right - largeur - 20 < p.x) p.x = e.right - largeur - 20;
    }
    return p;
}

bool alerteEnCours() { return enCours; }

int alerte(std::string_view message, std::string_view titre, std::string_view boutons) {
    DispositionAlerte d;
    // Parsing comes before the application test, so too many buttons answer -1 even without a
    // display.
    if (!analyseBoutonsAlerte(std::string(boutons), larg(), d)) return -1;
    // Without a graphical application there is no screen to show the box on.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 1;

    // paintEvent draws with size 0 too, so the measures taken here match what is painted.
    SetFontTailleEtType(0, 0);
    // The whole message is kept, however long.
    const std::string texte(message);
    const Encombrement e = encombrementTexte(texte.c_str(), grilleCourante());
    disposeAlerte(d, e.dessus, e.dessous, e.largeur, titre.size(), larg(), vr::haut());

    TNotreMsgBox boite(d, texte, titre);
    const QRect cadre = boite.frameGeometry();
    const int bordX = cadre.width() - boite.width(), bordY = cadre.height() - boite.height();
    const plat::Point coin = placeAlerte(d, rectangleEcran(), d.largeurClient + bordX, d.hauteurClient + bordY);
    boite.move(coin.x, coin.y);

    base::BoiteOuverte ouverte;
    // Lives until the answer of execModal has been computed, which keeps the flag up for the whole
    // modal loop.
    base::ValeurPendant<bool> affichee(enCours, true);
    return plat::execModal(boite);
}

}  // namespace vr

// Null pointers count as empty strings. The 2 handed to gardeEntree equals the answer of the close
// box.
VK_EXPORT std::int16_t VRalerte(const char* message, const base::ChaineCourte* titre, const base::ChaineCourte* boutons) {
    return base::gardeEntree<std::int16_t>(2, [&] {
        return static_cast<std::int16_t>(vr::alerte(message ? message : "", titre ? titre->vue() : "",
                                                    boutons ? boutons->vue() : ""));
    });
}

VK_EXPORT std::int16_t Alerte(const char* message, const char* titre, const char* boutons) {
    const auto t = base::ChaineCourte::de(titre ? titre : "");
    const auto b = base::ChaineCourte::de(boutons ? boutons : "");
    return VRalerte(message, &t, &b);
}

VK_EXPORT bool VRalerteEnCours() { return vr::alerteEnCours(); }
