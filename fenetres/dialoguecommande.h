/*
 * Runs a command dialog from opening to closing, as a window template that reaches the figure and
 * its model through T. ouvre reserves the tool-window place, then prepareFenetreDialogue has the
 * model built, copies it into modele_, computes dispo_ and places the controls from it; paint and
 * the mouse handler read the same dispo_. litChampsDialogue writes the answers back and has to run
 * before T::execute or T::verifieChamp, which are given the figure and not the window. Handlers
 * run inside gere, so that a call to ferme during one of them puts off the deletion of the window.
 */
#pragma once
// The command dialog window of either library, over the library's own figure and dialog model.
// It lays itself out from the model of the figure's pending command (ten edits, two drop-down
// lists, the side and bottom buttons, the template palette), draws prompts and hint as math
// text, takes typed answers and the names of objects clicked in the figure, previews an
// expression field, and on Ok hands the answers to the library's command execution.
//
// The library gives a traits type T with static members (see the plane's and the space's
// fenetredialogue.h): its records (Figure, Modele, Champ), its tool-window kind and the
// modification command, the model's fields that differ between the two records, the model
// operations, the math-text drawing, the phrases, help, and the windows it owns (expression
// window, information popup, recall chooser). Each library instantiates the window once.
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "base/messages.h"
#include "base/messagesprives.h"
#include "base/tablepartagee.h"
#include "fenetres/annexes.h"
#include "fenetres/fenetredialogue.h"
#include "platform/dc.h"
#include "platform/dialogs.h"
#include "platform/metrics.h"
#include "platform/qtext.h"
#include "platform/types.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"

namespace fen {

// Fields are numbered from 1, so the arrays indexed by field have one entry more than this and
// leave entry 0 unused. In the model, slot 0 is the first drop-down list and the slot after the
// last field is the final one: with ten fields, slot 11.
constexpr int nombreEditsDialogue = 10;
// The palette has room for the larger of the two libraries' template lists.
constexpr int capaciteExemplesDialogue = 9;

// lParam of message 2025: clicked in the figure or confirmed in the chooser, chooser cancelled,
// chooser double click.
constexpr plat::LParam objetsChoisis = 1002;
constexpr plat::LParam choixAnnule = 1003;
constexpr plat::LParam choixDoubleClic = 1007;

// The layout, in client pixels, kept between laying out and painting.
struct DispositionDialogue {
    std::int32_t largeur = 0, hauteur = 0;  // W and H
    // bandeConseil, like hauteurBandeListes below, is a height that stays 0 when the band is
    // absent, so offsets further down are plain sums that need no test.
    std::int32_t bandeConseil = 0, largeurConseil = 0, xConseil = 0;
    std::int32_t largeurBandeListes = 0, hauteurBandeListes = 0;
    // The RepUA band is set against the right edge. The UL band starts at the left edge when the
    // two share a line, and goes to the right edge too when it has a line of its own.
    std::int32_t gaucheBandeRepUA = 0, largeurBandeRepUA = 0;
    std::int32_t gaucheBandeUL = 0, largeurBandeUL = 0;
    std::string inviteRepUA, inviteUL;
    std::array<std::string, nombreEditsDialogue + 1> invites{};
    std::array<std::int32_t, nombreEditsDialogue + 1> yInvite{}, gaucheEdit{}, hautEdit{}, largeurEdit{};
    std::int32_t colonne = 0;  // C, the fields column width
    std::int32_t xInvite = 0;
    std::int32_t hautGroupe = 0, hauteurGroupe = 0;
    bool rangeeExemples = false;
    std::int32_t hautExemples = 0, basExemples = 0;
    // Filled for the first T::exemples.size() entries. That size must not exceed
    // capaciteExemplesDialogue, since the loops that place, paint and hit-test the palette index
    // these arrays by template number without a check.
    std::array<std::int32_t, capaciteExemplesDialogue> gaucheExemple{}, droiteExemple{};
};

// Phrases both libraries' dialogs show.
enum : std::uint16_t {
    phraseOkDialogue = 11250,
    phraseBoutonAideDialogue = 11251,
    phraseAnnulerDialogue = 11252,
    phraseFermerDialogue = 11296,
    phraseSaisieIncompleteFenetre = 11307,
    phraseAttentionFenetre = 11308,
    phraseAideNonEcriteDialogue = 9933,
    phraseAidePrototypeDialogue = 11415,
    phraseAideGeneraleDialogue = 11416,
};
// The help context of the prototypes.
constexpr std::uint16_t contexteAidePrototypeDialogue = 119;

// Helpers of the window, the same whatever the library.
namespace dialogue_commun {

// Sizes of the form, in pixels.
constexpr int largeurBouton = 60, hauteurBouton = 22;
constexpr int largeurBoutonLateral = 18;
constexpr int largeurCase = 30, hauteurRangee = 22;
constexpr int hauteurBandeConseil = 31, hauteurLigneListe = 30, ecartLignesListes = 27;
constexpr int hauteurDeroulement = 72;
constexpr int hauteurPoliceEdits = 14;

// Colours of the math text (black is 1) and of the widgets.
constexpr std::int32_t noir = 1;
// Red is the low byte, as in a Windows COLORREF: 0x0000FF is red and 0xFF0000 blue.
constexpr std::int32_t rouge = 0x0000FF;
constexpr std::int32_t bleuTexte = 0xFF0000;
constexpr std::int32_t marineTexte = 0x800000;
constexpr plat::Colorref marron = plat::rgb(128, 0, 0);
constexpr plat::Colorref gris = plat::rgb(128, 128, 128);
constexpr plat::Colorref noirPixel = plat::rgb(0, 0, 0);
constexpr plat::Colorref blancPixel = plat::rgb(255, 255, 255);
constexpr plat::Colorref bleuMarinePixel = plat::rgb(0, 0, 128);
constexpr std::int32_t styleNormal = 0, styleGras = 2;

// lrint follows the current rounding mode, by default to the nearest integer with ties to the even
// one: 57.5 gives 58, but 32.5 gives 32.
inline std::int32_t arrondi(double v) { return static_cast<std::int32_t>(std::lrint(v)); }

// The ";"-separated items of a list answer, empty ones skipped.
inline std::vector<std::string> itemsDialogue(std::string_view liste) {
    // Cuts the view at each ';' and copies the pieces, so the result outlives the text it came
    // from. "a;;b;" gives "a" and "b": the second piece is empty and skipped, and the last ';'
    // leaves an empty view that ends the loop. Without any ';' the whole text is one item.
    std::vector<std::string> r;
    while (!liste.empty()) {
        const std::size_t i = liste.find(';');
        const std::string_view item = liste.substr(0, i);
        if (!item.empty()) r.emplace_back(item);
        if (i == std::string_view::npos) break;
        liste.remove_prefix(i + 1);
    }
    return r;
}

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// replaced again. With "##" and "\r", "a##b" becomes "a\rb" and "###" becomes "\r#". The pattern
// must not be empty, for an empty one is found at every position and the loop would not end.
inline void remplaceTout(std::string& texte, std::string_view motif, std::string_view par) {
    for (std::size_t i = texte.find(motif); i != std::string::npos; i = texte.find(motif, i + par.size()))
        texte.replace(i, motif.size(), par);
}

inline QFont policeChamps() {
    QFont p(QString::fromStdString(plat::mappedFamily("MS Sans Serif")));
    p.setPixelSize(hauteurPoliceEdits);
    p.setBold(true);
    return p;
}

// Both roles are set because an edit draws its text with Text and a non-editable drop-down list
// usually with ButtonText. A null widget is accepted, so callers can pass the result of edit(k)
// directly.
inline void colore(QWidget* w, plat::Colorref c) {
    if (!w) return;
    QPalette p = w->palette();
    const QColor q(plat::redOf(c), plat::greenOf(c), plat::blueOf(c));
    p.setColor(QPalette::Text, q);
    p.setColor(QPalette::ButtonText, q);
    w->setPalette(p);
}

// An edit whose text is never selected whole when the focus comes by the keyboard.
class EditDialogue final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* e) override {
        // Qt selects the whole text when Tab brings the focus, and that moves the cursor; the
        // position is therefore read first. Setting it back drops the selection, without which the
        // next insertion from the palette or from a clicked object would replace the whole answer.
        const int curseur = cursorPosition();
        QLineEdit::focusInEvent(e);
        if (hasSelectedText()) setCursorPosition(curseur);
    }
};

// A dialog closed while one of its handlers ran: deleted once Qt's events under way are over.
class AbandonDialogue final : public QObject {
public:
    explicit AbandonDialogue(plat::WidgetWindow* d) : dialogue_(d) {}
    ~AbandonDialogue() override { delete dialogue_; }

private:
    plat::WidgetWindow* dialogue_;
};

// The values index existe, gauche and largeur in placeEdits, so their order must stay that of
// those tables. The first three have the prompt at the left of the edit and differ by maximum
// length: up to 4, 5 to 15, and 16 or more. The last has its prompt above.
enum Classe { court, moyen, longue, dessus };

// The fields sorted by column class, with the widest prompt and field of each class.
struct ChampsParClasse {
    // Lengths here are counted in characters; disposeModele turns them into the pixel widths of
    // ColonneEdits. A class no field uses keeps a length of 0 and so takes no part in the maxima.
    std::array<Classe, nombreEditsDialogue + 1> classes{};
    std::size_t invitesLongues = 0, invitesCourtes = 0, invitesDessus = 0;
    int longueurMoyenne = 0, longueurDessus = 0;
    bool existe[4] = {false, false, false, false};
};

// disposeModele fills this by position and placeEdits unpacks it by position: the order of the
// members, of the braces there and of the names in the structured binding must change together.
// The e members are edit widths, the p members prompt widths.
struct ColonneEdits {
    std::int32_t C, eCourt, eMoyen, eLong, eDessus, pLongues, pCourtes, pDessus;
};

// Each edit at the right of the column, and the prompts left of the widest ones.
inline void placeEdits(DispositionDialogue& d, const ChampsParClasse& r, int n, const ColonneEdits& colonne) {
    const auto [C, eCourt, eMoyen, eLong, eDessus, pLongues, pCourtes, pDessus] = colonne;
    const auto& existe = r.existe;
    // Subtracting the width from C + 2 lines up the right edges of the four classes. With C = 200,
    // a short edit 58 wide starts at 144 and ends at 202, and one 120 wide starts at 82 and ends
    // at 202 as well.
    const std::int32_t gauche[4] = {C - eCourt + 2, C - eMoyen + 2, C - eLong + 2, C - eDessus + 2};
    const std::int32_t largeur[4] = {eCourt, eMoyen, eLong, eDessus};
    for (int k = 1; k <= n; ++k) {
        const Classe cl = r.classes[static_cast<std::size_t>(k)];
        d.gaucheEdit[static_cast<std::size_t>(k)] = gauche[cl];
        d.largeurEdit[static_cast<std::size_t>(k)] = largeur[cl];
    }
    const bool seulementDessus = existe[dessus] && !existe[court] && !existe[moyen] && !existe[longue];
    if (seulementDessus) {
        d.xInvite = gauche[dessus];
    } else {
        // An absent class has width 0 and so never gives a smaller value than a class that is
        // present, which lets the minimum run over the three without a test. In the next branch
        // the medium class is enough: its edits are at least (5 + 1) * 11.5 = 69 pixels wide
        // against 58 for the short ones, so they start further left.
        if (existe[longue])
            d.xInvite = std::min(
                {gauche[longue] - pLongues - 3, gauche[moyen] - pCourtes - 3, gauche[court] - pCourtes - 3});
        else if (existe[moyen])
            d.xInvite = gauche[moyen] - pCourtes - 3;
        else
            d.xInvite = gauche[court] - pCourtes - 3;
        // The prompts above their edit are painted from the same x as the others, so x moves left
        // until the widest of them ends no further than the edits' right edge at C + 2.
        if (existe[dessus]) d.xInvite = std::min(d.xInvite, C + 2 - pDessus);
    }
}

// The pens and brushes the dialog paints with, each put back as soon as it has drawn.
struct PeintreDialogue {
    plat::Dc& dc;
    std::int32_t largeur;

    void trait(plat::Colorref c, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
        const plat::HPen p = plat::createPen(plat::PS_SOLID, 1, c);
        const plat::HGdiObj avant = dc.selectObject(p);
        dc.moveToEx(x1, y1);
        dc.lineTo(x2, y2);
        // The former pen is selected again before the deletion: a GDI object must not be deleted
        // while it is selected in a device context.
        dc.selectObject(avant);
        plat::deleteObject(p);
    }
    void cadre(plat::Colorref c, std::int32_t g, std::int32_t h, std::int32_t dr, std::int32_t b) const {
        const plat::HPen p = plat::createPen(plat::PS_SOLID, 1, c);
        const plat::HGdiObj avantPlume = dc.selectObject(p);
        // With the null brush the rectangle is drawn as an outline and its inside stays untouched.
        // It is a stock object, so unlike the pen it is not deleted here.
        const plat::HGdiObj avantBrosse = dc.selectObject(plat::getStockObject(plat::NULL_BRUSH));
        dc.rectangle(g, h, dr, b);
        dc.selectObject(avantBrosse);
        dc.selectObject(avantPlume);
        plat::deleteObject(p);
    }
    void remplit(plat::Colorref c, const plat::Rect& r) const {
        const plat::HBrush b = plat::createSolidBrush(c);
        dc.fillRect(r, b);
        plat::deleteObject(b);
    }
    // A white line above and a black one below, with a row left between them, look engraved. The 3
    // extra pixels match those placeControles adds to the client width, so the groove reaches the
    // right edge.
    void ligneGravee(std::int32_t y) const {
        trait(blancPixel, 0, y - 1, largeur + 3, y - 1);
        trait(noirPixel, 0, y + 1, largeur + 3, y + 1);
    }
};

}  // namespace dialogue_commun

// ouvre creates the window and ferme disposes of it, at once or through gere when a handler is
// still running. modele_ is a working copy of the figure's model: litChampsDialogue writes it back
// whole, and valideDialogue takes a fresh copy after a refused execution, so a change made in just
// one of the two can be lost at the next copy.
template <class T>
class TFenDialogCommune final : public plat::WidgetWindow {
public:
    using Figure = typename T::Figure;
    using Modele = typename T::Modele;
    using Champ = typename T::Champ;

    TFenDialogCommune();
    ~TFenDialogCommune() override;

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;

    std::int32_t numeroFigure() const { return numeroFigure_; }
    const Modele& modele() const { return modele_; }
    const DispositionDialogue& disposition() const { return dispo_; }
    std::uint8_t champCourant() const { return champCourant_; }
    bool attendCommandeObjet() const { return attendCommandeObjet_; }
    bool listeFinaleMontree() const { return listeFinaleMontree_; }

    // Lays the window out for the figure's pending command and shows it, field 1 focused.
    void prepareFenetreDialogue();
    // The Ok road; true when the dialog is finished.
    bool valideDialogue();
    void insereDansChampCourant(std::string_view texte);
    void litChampsDialogue();
    // Field k (1..the field count) focused and current.
    void activeChampCourant(int k);
    void quitteDialogue();

    // The library's side: the one open dialog, null when none is.
    static TFenDialogCommune* ouvert() { return ouvert_; }
    // Opens the dialog of a command for figure n, or lays the open one out again for the object
    // a redefinition designated; a refused command or a figure that is not there opens nothing.
    static void ouvre(std::int32_t numero, std::uint16_t commande);
    // Shows the open dialog again, its current field focused.
    static void remontre();
    // Hides and frees the dialog: the library closes it, no question asked.
    static void ferme();
    // The eligibility code of the open dialog's current field for picking in that figure.
    static std::uint16_t codeEligibiliteChampCourant(const Figure& figure);

private:
    class Liaison;
    friend class Liaison;

    template <class F>
    void gere(F&& f);
    Figure* figure() const;
    QLineEdit* edit(int k) const;
    // k is not checked. 0 is the first drop-down list, 1 to nombreChamps() the edits and
    // nombreChamps() + 1 the final list; callers compare that last slot with champs.size() before
    // using it.
    Champ& champ(int k) { return modele_.champs[static_cast<std::size_t>(k)]; }
    int nombreChamps() const { return std::min<int>(modele_.nombreChamps, nombreEditsDialogue); }

    void disposeModele();
    void placeControles();
    void EditEnter(int tag);
    void changeChamp(int nouveau);
    void EditKeyDown(int touche, int tag);
    void FormMouseDown(std::int32_t x, std::int32_t y);
    void recoitObjetsCliques(plat::LParam origine);
    void BoutonExpressionClick();
    void BoutonRappelsClick();
    void BoutonAideClick();
    void BoutonAnnulerClick();
    void Entree();
    void asteriqueEnfonce(std::int32_t x, std::int32_t y);
    void asteriqueRelache();
    void FormCloseQuery();
    void peintConseil(const dialogue_commun::PeintreDialogue& p, plat::Colorref face);
    void peintBandeListes(const dialogue_commun::PeintreDialogue& p);
    std::int32_t peintGroupe(const dialogue_commun::PeintreDialogue& p);
    void peintExemples(const dialogue_commun::PeintreDialogue& p, std::int32_t bas);
    void ecrit(plat::Dc& dc, std::string_view texte, std::int32_t couleur, double x, double y) const;

protected:
    // PeintBoiteDeDialogue.
    void paint(plat::Dc& dc, const plat::PaintStruct& ps) override;

private:
    // There is one such pointer per instantiation, so each library has its own open dialog.
    static inline TFenDialogCommune* ouvert_ = nullptr;

    std::int32_t numeroFigure_ = 0;
    // The address of the record ouvre found. It is compared and not dereferenced, so it may
    // outlive the figure.
    Figure* figureServie_ = nullptr;
    Modele modele_{};
    std::uint8_t champCourant_ = 1;
    std::uint8_t champPrecedent_ = 1;
    // quitteDialogue reads this to decide whether the model is freed and which command is
    // remembered, so each way out sets it just before calling quitteDialogue.
    bool dialogueAnnule_ = false;
    // Set when the first step of a redefinition has found its object, and cleared once the window
    // is laid out for that object's command. Meanwhile ouvre reuses this window, and
    // placeControles may offer the object's unit.
    bool attendCommandeObjet_ = false;
    bool listeFinaleMontree_ = false;
    bool avecExpression_ = false;
    // Command 91 chose a function given by values: its window opens when the dialog closes.
    bool ouvreFonctionParValeurs_ = false;
    std::string texteNote_;
    DispositionDialogue dispo_;
    // The cell width of the math-text font at size 0, in which prompts and hint are laid out.
    std::int32_t celluleLarg_ = 8;
    // Those of size 0 in bold, in which they are painted.
    std::int32_t peintureLarg_ = 8, peintureHaut_ = 15;

    std::array<QPointer<QLineEdit>, nombreEditsDialogue + 1> edits_{};
    QPointer<QComboBox> comboRepUA_, comboUL_;
    QPointer<QPushButton> boutonOk_, boutonAnnuler_, boutonAide_, boutonExpression_, boutonRappels_, boutonAsterisque_;
    std::unique_ptr<Liaison> liaison_;

    // Handlers under way; the dialog closed meanwhile is deleted once the last one is over.
    int occupe_ = 0;
    bool abandonne_ = false;
};

// The dialog's side of Qt: the connections die with it, and it watches keys, focus and the
// note button on the controls.
template <class T>
class TFenDialogCommune<T>::Liaison final : public QObject {
public:
    explicit Liaison(TFenDialogCommune& d) : d_(d) {}

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(objet);
        // The tag tells the controls apart: 1 to 10 are the edits, 11 to 17 the lists and the
        // other buttons. The client area, the note button and an object that is no widget give 0,
        // which the handlers take as "in no edit".
        const int tag = w ? w->property("tag").toInt() : 0;
        switch (e->type()) {
            case QEvent::KeyPress: {
                const int touche = static_cast<QKeyEvent*>(e)->key();
                switch (touche) {
                    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape: case Qt::Key_F4:
                    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_F1:
                        // Returning true keeps these keys from the control itself: the arrows do
                        // not change the choice in a drop-down list, and Enter on a button does
                        // not press it. If the handler closes the dialog, gere leaves its deletion
                        // to the event loop, so this filter still exists when it returns.
                        d_.gere([&] { d_.EditKeyDown(touche, tag); });
                        return true;
                    default: return false;
                }
            }
            case QEvent::FocusIn:
                // Only the edits change the current field. A button or list that takes the focus
                // leaves it as it was, which is how the side buttons know the field they work on.
                // The event goes on to the edit, which needs it to show its cursor.
                if (tag >= 1 && tag <= nombreEditsDialogue) d_.gere([&] { d_.EditEnter(tag); });
                return false;
            case QEvent::MouseButtonPress:
                // The note shows for as long as the button is held, so press and release are
                // watched here instead of a click; the constructor accordingly connects no click
                // handler to this button.
                if (objet == d_.boutonAsterisque_.data()) {
                    const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
                    d_.gere([&] { d_.asteriqueEnfonce(p.x(), p.y()); });
                }
                return false;
            case QEvent::MouseButtonRelease:
                if (objet == d_.boutonAsterisque_.data()) d_.gere([&] { d_.asteriqueRelache(); });
                return false;
            default: return false;
        }
    }

private:
    TFenDialogCommune& d_;
};

template <class T>
template <class F>
void TFenDialogCommune<T>::gere(F&& f) {
    // Calls nest: an arrow key handler moves the focus, whose FocusIn event comes back through
    // here, and occupe_ goes 1, 2, 1, 0. The deletion waits for 0 because the outer handlers still
    // use the members, and then goes through deleteLater because Qt may still be delivering the
    // event to a control of this window.
    ++occupe_;
    gereAnnexe(f);
    if (--occupe_ == 0 && abandonne_) (new dialogue_commun::AbandonDialogue(this))->deleteLater();
}

template <class T>
TFenDialogCommune<T>::TFenDialogCommune()
    : WidgetWindow(plat::WindowKind::TopLevel), liaison_(std::make_unique<Liaison>(*this)) {
    plat::setWindowText(handle(), "Dialogue");
    QWidget* c = client();
    // Without a client area no control is created and the QPointers stay null.
    // prepareFenetreDialogue makes the same test, so the layout code behind it can use the
    // controls directly.
    if (!c) return;
    const auto bouton = [&](const char* nom, const char* texte, int tag, void (TFenDialogCommune::*clic)()) {
        auto* b = new QPushButton(QString::fromLatin1(texte), c);
        b->setObjectName(nom);
        b->setProperty("tag", tag);
        b->installEventFilter(liaison_.get());
        // liaison_ is the context of the connection, so destroying it cuts the click handlers
        // before the buttons themselves go. The handler runs through gere because a click on Ok or
        // Annuler can close this very window.
        if (clic)
            QObject::connect(b, &QPushButton::clicked, liaison_.get(),
                             [this, clic] { gere([&] { (this->*clic)(); }); });
        b->hide();
        return b;
    };
    for (int k = 1; k <= nombreEditsDialogue; ++k) {
        auto* e = new dialogue_commun::EditDialogue(c);
        e->setObjectName(QStringLiteral("Edit%1").arg(k));
        e->setProperty("tag", k);
        e->installEventFilter(liaison_.get());
        e->hide();
        edits_[static_cast<std::size_t>(k)] = e;
    }
    const auto combo = [&](const char* nom, int tag) {
        auto* b = new QComboBox(c);
        b->setObjectName(nom);
        b->setProperty("tag", tag);
        b->setEditable(false);
        b->installEventFilter(liaison_.get());
        b->hide();
        return b;
    };
    comboRepUA_ = combo("ComboRepUA", 16);
    comboUL_ = combo("ComboUL", 17);
    boutonOk_ = bouton("BoutonOk", "Ok", 15, &TFenDialogCommune::Entree);
    boutonAnnuler_ = bouton("BoutonAnnuler", "Annuler", 14, &TFenDialogCommune::BoutonAnnulerClick);
    boutonAide_ = bouton("BoutonAide", "Aide", 13, &TFenDialogCommune::BoutonAideClick);
    boutonExpression_ = bouton("BoutonExpression", "&E", 11, &TFenDialogCommune::BoutonExpressionClick);
    boutonRappels_ = bouton("BoutonRappels", "&R", 12, &TFenDialogCommune::BoutonRappelsClick);
    boutonAsterisque_ = bouton("BoutonAsterisque", "* *", 0, nullptr);
    c->installEventFilter(liaison_.get());
    setBorderIcons(true);
}

template <class T>
TFenDialogCommune<T>::~TFenDialogCommune() {
    // The filter and the connections go first. Destroying the controls can move the focus and send
    // events, which would otherwise reach handlers of an object already being taken apart.
    liaison_.reset();
    destroy();
}

template <class T>
typename T::Figure* TFenDialogCommune<T>::figure() const {
    // The figure may have gone while the dialog stayed open.
    Figure* f = T::figure(numeroFigure_);
    // The number alone is not enough, since another figure may have taken it meanwhile; the record
    // must also be the one ouvre stored. Callers must expect null at every call, including after a
    // library call that may have removed the figure.
    return f == figureServie_ ? f : nullptr;
}

template <class T>
QLineEdit* TFenDialogCommune<T>::edit(int k) const {
    return k >= 1 && k <= nombreEditsDialogue ? edits_[static_cast<std::size_t>(k)].data() : nullptr;
}

template <class T>
plat::LResult TFenDialogCommune<T>::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
        case base::WM_OBJETS_CHOISIS:
            // The origin travels in lParam; a sender that puts it in wParam is understood too.
            gere([&] { recoitObjetsCliques(l != 0 ? l : static_cast<plat::LParam>(w)); });
            return 0;
        case plat::WM_CLOSE: gere([this] { FormCloseQuery(); }); return 0;
        case plat::WM_LBUTTONDOWN:
            gere([&] {
                // The casts to 16 bits keep the sign: a coordinate left of or above the client
                // area arrives as 0xFFFF for -1 and must not become 65535.
                FormMouseDown(static_cast<std::int16_t>(plat::loWord(l)), static_cast<std::int16_t>(plat::hiWord(l)));
            });
            return 0;
        case plat::WM_KEYDOWN: {
            // Keys of the form itself, when no control has the focus.
            int touche = 0;
            // Windows virtual-key codes are turned into the Qt keys EditKeyDown expects. It is
            // called with tag 0, so Enter does nothing there, while Escape and F4 cancel and F1
            // opens the help.
            switch (w) {
                case 0x0D: touche = Qt::Key_Return; break;
                case 0x1B: touche = Qt::Key_Escape; break;
                case 0x73: touche = Qt::Key_F4; break;
                case 0x70: touche = Qt::Key_F1; break;
                default: break;
            }
            if (touche) gere([&] { EditKeyDown(touche, 0); });
            return 0;
        }
        default: return WidgetWindow::handleMessage(message, w, l);
    }
}

// ---- layout ----

template <class T>
void TFenDialogCommune<T>::prepareFenetreDialogue() {
    Figure* f = figure();
    if (!f || !client()) return;
    if (boutonAnnuler_) boutonAnnuler_->setText(plat::toQString(T::phrase(phraseAnnulerDialogue)));
    if (boutonAide_) boutonAide_->setText(plat::toQString(T::phrase(phraseBoutonAideDialogue)));
    dialogueAnnule_ = false;
    plat::setWindowPosition(handle(), 0, 1);
    // The same window may be laid out twice, for a redefinition and then for the object's command.
    // disposeModele fills just the parts the new model has, and only ever sets avecExpression_ to
    // true, so the prompts and bands of the previous command are cleared here.
    dispo_ = {};
    avecExpression_ = false;

    // The figure's timers stop and the model is built.
    T::construitModele(*f);
    Modele* m = T::modele(*f);
    if (!m) return;
    // The figure's model is marked before it is copied, because litChampsDialogue later writes the
    // whole copy back over it.
    T::marqueConstruit(*m);
    modele_ = *m;
    champCourant_ = modele_.champCourant >= 1 && modele_.champCourant <= nombreEditsDialogue ? modele_.champCourant : 1;
    listeFinaleMontree_ = T::listeFinaleActive(modele_) != 0;
    disposeModele();
    placeControles();

    // Cleared after placeControles, which still needs it to decide whether to show the object's
    // unit.
    attendCommandeObjet_ = false;
    T::rattache(numeroFigure_, handle());
    plat::showWindow(handle(), plat::SW_SHOW);
    champPrecedent_ = champCourant_;
    // With no field current, the focus event for field 1 is taken as a change by EditEnter. For a
    // command without fields changeChamp refuses 1 and the value stays 0: edit(0) is null, so
    // insertions do nothing.
    champCourant_ = 0;
    activeChampCourant(1);
    champPrecedent_ = 1;
}

template <class T>
void TFenDialogCommune<T>::disposeModele() {
    using namespace dialogue_commun;
    // Computes positions without touching the controls, which placeControles moves afterwards. The
    // bands are stacked, so W takes the largest of their widths and H the sum of their heights.
    // What depends on the final width, such as the centred hint and the lists set at the right, is
    // computed at the end.
    DispositionDialogue& d = dispo_;
    {
        // Prompts and hint are laid out in the cells of size 0, whatever size is in force.
        const std::int32_t taille = T::taillePolice();
        T::fixeTaillePolice(0);
        celluleLarg_ = T::larg();
        T::fixeTaillePolice(taille);
    }
    const std::int32_t cw = celluleLarg_;
    const int thumb = plat::getSystemMetrics(plat::SM_CYVTHUMB);
    Modele& m = modele_;
    const int n = nombreChamps();

    const std::string titre = T::titre(m);
    plat::setWindowText(handle(), titre);
    // Wide enough for the whole title in the desktop's caption font, which is wider than the
    // 6.4 pixels a character counted here.
    std::int32_t W = std::max(arrondi((static_cast<double>(titre.size()) + 12) * 8 * 0.8), plat::captionWidth(titre));
    std::int32_t H = plat::getSystemMetrics(plat::SM_CYCAPTION);

    // The hint band: its text, with the model's own text in place of the '#', and its width.
    if (m.phraseConseil != 0) {
        std::string conseil = T::phrase(m.phraseConseil);
        // The '#' goes together with the character after it, or alone when it ends the phrase:
        // with the model's text "AB", "x #1y" becomes "x AB y".
        if (!m.texteConseil.estVide()) {
            if (const std::size_t i = conseil.find('#'); i != std::string::npos)
                conseil.replace(i, std::min<std::size_t>(2, conseil.size() - i), m.texteConseil.str() + " ");
        }
        // The finished sentence replaces the model's text in the working copy, where peintConseil
        // finds it. disposeModele must therefore start from a freshly copied model; on a second
        // pass over the same copy the sentence would be inserted into itself.
        m.texteConseil.affecte(conseil);
        d.bandeConseil = hauteurBandeConseil;
        d.largeurConseil = cw * static_cast<std::int32_t>(m.texteConseil.vue().size()) + 10;
        W = std::max(W, d.largeurConseil);
        H += hauteurBandeConseil;
    }

    // The band of the two choice lists, each on its line or side by side.
    {
        // The prompt with one cell after it, then the list box. The box width has to stay the one
        // placeControles gives the control. With cells of 8, a prompt of 6 characters, a list of 9
        // and an arrow of 17 pixels: 56 + 75 + 17 = 148.
        const auto bande = [&](std::size_t longueurInvite, std::uint8_t plusLarge) {
            return cw * static_cast<std::int32_t>(longueurInvite + 1) + arrondi((plusLarge + 1) * 7.5) + thumb;
        };
        const auto longueurListe = [](const Champ& c) {
            // Capped before the narrowing to eight bits, where 256 would turn into 0 and the list
            // would come out one character wide.
            return static_cast<std::uint8_t>(std::min<std::uint32_t>(T::largeurCombo(c.texteChamp.vue()), 255));
        };
        const int slotFinal = n + 1;
        Champ& zero = champ(0);
        // A '-' mark means the command has no first list. When there is one, its computed width is
        // kept in longueurMax of slot 0, where placeControles reads it back to size the control.
        if (m.marqueGroupe != '-' && zero.phraseInvite != 0) {
            d.inviteRepUA = T::phrase(zero.phraseInvite);
            zero.longueurMax = longueurListe(zero);
            d.largeurBandeRepUA = bande(d.inviteRepUA.size(), zero.longueurMax) + 10;
            d.largeurBandeListes = d.largeurBandeRepUA;
            d.hauteurBandeListes = hauteurLigneListe;
        }
        const bool avecUL = m.avecListeFinale && slotFinal < static_cast<int>(m.champs.size()) &&
                            champ(slotFinal).phraseInvite != 0;
        if (avecUL) {
            Champ& fin = champ(slotFinal);
            d.inviteUL = T::phrase(fin.phraseInvite);
            fin.longueurMax = longueurListe(fin);
            // On its own line the final list adds 30 pixels of height and the wider of the two
            // bands decides the width. Side by side the widths add up and the height stays 30,
            // even when the first list is absent.
            if (m.listeFinaleSurSaLigne) {
                d.largeurBandeUL = bande(d.inviteUL.size(), fin.longueurMax) + 10;
                d.largeurBandeListes = std::max(d.largeurBandeListes, d.largeurBandeUL);
                d.hauteurBandeListes += hauteurLigneListe;
            } else {
                d.largeurBandeUL = bande(d.inviteUL.size(), fin.longueurMax) + 5;
                d.largeurBandeListes += d.largeurBandeUL;
                d.hauteurBandeListes = std::max(d.hauteurBandeListes, hauteurLigneListe);
            }
        }
    }
    W = std::max(W, d.largeurBandeListes);
    H += d.hauteurBandeListes;
    // y is the top of the first edit, 3 pixels inside the group box that starts at hautGroupe.
    // hauteurGroupe starts with those 3 pixels and then grows by the same amount as y for each
    // field.
    std::int32_t y = d.bandeConseil + d.hauteurBandeListes + 8;
    d.hautGroupe = d.bandeConseil + d.hauteurBandeListes + 5;
    d.hauteurGroupe = 3;

    // Stacks the fields from height y down; the group box grows with them.
    ChampsParClasse r;
    for (int k = 1; k <= n; ++k) {
        const Champ& c = champ(k);
        if (c.estExpression) avecExpression_ = true;
        // A prototype carries its prompts as text in the model, and so does a field whose phrase
        // number is 1. Phrase number 0 means no prompt, and peintGroupe then paints nothing for
        // the field.
        std::string invite = m.estPrototype || c.phraseInvite == 1 ? c.texteInvite.str()
                             : c.phraseInvite != 0                ? T::phrase(c.phraseInvite)
                                                                  : std::string();
        if (invite.size() > longueurMaxNomsCliques) invite.resize(longueurMaxNomsCliques);
        d.invites[static_cast<std::size_t>(k)] = invite;
        if (c.longueurMax == 0) continue;
        Classe& cl = r.classes[static_cast<std::size_t>(k)];
        // A row with its prompt at the left takes 28 pixels, the prompt 3 lower than the edit to
        // line up with its text. With the prompt above, the edit goes 16 lower and the row takes
        // 44, the same 28 below that point. Two rows of the first kind and one of the second give
        // a box of 3 + 28 + 28 + 44 = 103.
        if (T::inviteAGauche(c)) {
            d.yInvite[static_cast<std::size_t>(k)] = y + 3;
            d.hautEdit[static_cast<std::size_t>(k)] = y;
            y += 28;
            d.hauteurGroupe += 28;
            if (c.longueurMax <= 4) {
                cl = court;
                r.invitesCourtes = std::max(r.invitesCourtes, invite.size());
            } else if (c.longueurMax <= 15) {
                cl = moyen;
                r.longueurMoyenne = std::max<int>(r.longueurMoyenne, c.longueurMax);
                r.invitesCourtes = std::max(r.invitesCourtes, invite.size());
            } else {
                cl = longue;
                r.invitesLongues = std::max(r.invitesLongues, invite.size());
            }
        } else {
            cl = dessus;
            d.yInvite[static_cast<std::size_t>(k)] = y;
            d.hautEdit[static_cast<std::size_t>(k)] = y + 16;
            y += 44;
            d.hauteurGroupe += 44;
            r.invitesDessus = std::max(r.invitesDessus, invite.size());
            r.longueurDessus = std::min(30, std::max<int>(r.longueurDessus, c.longueurMax));
        }
        r.existe[cl] = true;
    }
    H += d.hauteurGroupe + 10;
    const std::int32_t pLongues = cw * static_cast<std::int32_t>(r.invitesLongues);
    const std::int32_t pCourtes = cw * static_cast<std::int32_t>(r.invitesCourtes);
    const std::int32_t pDessus = cw * static_cast<std::int32_t>(r.invitesDessus);
    // 11.5 pixels per character and one character to spare. Short edits share the width for 4
    // characters, 58 pixels, and medium ones that of the longest among them. Long ones start from
    // the width for 15, 184 pixels, whatever their maximum, since an edit scrolls its text.
    const auto largeurEdit = [](int longueur) { return arrondi((longueur + 1) * 11.5); };
    std::int32_t eCourt = r.existe[court] ? largeurEdit(4) : 0;
    std::int32_t eMoyen = r.existe[moyen] ? largeurEdit(r.longueurMoyenne) : 0;
    std::int32_t eLong = r.existe[longue] ? largeurEdit(15) : 0;
    std::int32_t eDessus = r.existe[dessus] ? r.longueurDessus * 8 + 8 : 0;
    std::int32_t C = std::max({pLongues + eLong + 3, pCourtes + eMoyen + 3, pCourtes + eCourt + 3, pDessus, eDessus});
    // Edits under their prompt fill the column as it is before the 6 pixels of margin. With
    // placeEdits' formula they then start at (C + 6) - C + 2 = 8, whatever the column width.
    eDessus = C;
    C += 6;

    const int colonnes = avecExpression_ ? 2 : 1;
    // One column of side buttons takes 18 pixels, two take 41: 2 * 18 plus one gap of 5. The width
    // is kept for two as soon as any field is an expression, even if the expression button is
    // hidden for the current one.
    const std::int32_t blocLateral = colonnes * largeurBoutonLateral + colonnes * 5 - 5;
    W = std::max(W, C + blocLateral + 5);
    const int nombreBoutons = 2 + (m.codeCommande != 0 ? 1 : 0) + (T::phraseNote(m) != 0 ? 1 : 0);
    W = std::max(W, nombreBoutons * largeurBouton + nombreBoutons * 5 - 5);
    H += hauteurBouton;
    d.rangeeExemples = avecExpression_;
    if (d.rangeeExemples) {
        const auto exemples = static_cast<std::int32_t>(T::exemples.size());
        W = std::max(W, (largeurCase + 3) * exemples - 3);
        H += hauteurRangee + 10;
    }
    // When something else made the window wider, expression dialogs give the spare width to the
    // column so that there is more room to type. With W = 400, side buttons of 41 and long prompts
    // of 80: C = 354, long edits of 265 and edits under their prompt of 348. Both formulas put the
    // left end of the contents at 8.
    if (avecExpression_ && C + blocLateral + 5 < W) {
        C = W - blocLateral - 5;
        eLong = C - pLongues - 9;
        eDessus = C - 6;
    }
    W += 10;
    H += 10;
    // W now includes the margins of 5 on each side, which is why these positions are computed
    // after it was enlarged.
    d.gaucheBandeRepUA = W - 5 - d.largeurBandeRepUA;
    d.gaucheBandeUL = m.listeFinaleSurSaLigne ? W - 5 - d.largeurBandeUL : 5;
    d.xConseil = arrondi((W - d.largeurConseil) / 2.0);

    placeEdits(d, r, n, {C, eCourt, eMoyen, eLong, eDessus, pLongues, pCourtes, pDessus});
    d.colonne = C;
    d.largeur = W;
    d.hauteur = H;
}

template <class T>
void TFenDialogCommune<T>::placeControles() {
    using namespace dialogue_commun;
    DispositionDialogue& d = dispo_;
    Modele& m = modele_;
    Figure* f = figure();
    const int thumb = plat::getSystemMetrics(plat::SM_CYVTHUMB);
    const int n = nombreChamps();
    // The 3 extra pixels leave room for the grooves and frames drawn up to the layout's edge.
    plat::setClientSize(handle(), d.largeur + 3, d.hauteur + 3);

    QFont police = policeChamps();
    const auto remplitListe = [&](QComboBox* b, const Champ& c, std::int32_t gaucheBande, const std::string& invite,
                                  std::int32_t y) {
        b->setFont(police);
        colore(b, bleuMarinePixel);
        b->clear();
        for (const std::string& i : itemsDialogue(c.texteChamp.vue())) b->addItem(plat::toQString(i));
        b->setCurrentIndex(b->count() > 0 ? 0 : -1);
        // The list starts one cell after its prompt, the space disposeModele counted in the band.
        // The cell is the one of the layout and not that of the bold painting font.
        b->setGeometry(gaucheBande + static_cast<std::int32_t>(invite.size() + 1) * celluleLarg_, y - 3,
                       arrondi((c.longueurMax + 1) * 7.5) + thumb, b->sizeHint().height());
        // The dropped list is about 72 pixels high.
        b->setMaxVisibleItems(std::max(1, hauteurDeroulement / std::max(1, b->fontMetrics().height())));
    };
    comboRepUA_->hide();
    comboUL_->hide();
    if (d.hauteurBandeListes > 0) {
        std::int32_t y = d.bandeConseil + 6;
        if (m.marqueGroupe != '-' && !d.inviteRepUA.empty()) {
            remplitListe(comboRepUA_, champ(0), d.gaucheBandeRepUA, d.inviteRepUA, y);
            comboRepUA_->show();
        }
        const int slotFinal = n + 1;
        if (!d.inviteUL.empty() && slotFinal < static_cast<int>(m.champs.size())) {
            if (m.listeFinaleSurSaLigne) y += ecartLignesListes;
            remplitListe(comboUL_, champ(slotFinal), d.gaucheBandeUL, d.inviteUL, y);
            // In the second step of a redefinition the object's own unit is offered, and then
            // passed like any shown final list.
            if (!listeFinaleMontree_ && attendCommandeObjet_ && f && T::objetDialogueAUnite(*f)) {
                // Both the working copy and the figure's model are marked, so that neither loses
                // the final list when one is copied over the other.
                listeFinaleMontree_ = true;
                T::listeFinaleActive(m) = 1;
                if (Modele* mf = T::modele(*f)) T::listeFinaleActive(*mf) = 1;
            }
            // The list is filled even when it stays hidden, so valideDialogue has no more to do
            // than show it if the execution asks for it later.
            if (listeFinaleMontree_) comboUL_->show();
        }
    }

    for (int k = 1; k <= nombreEditsDialogue; ++k) {
        QLineEdit* e = edit(k);
        if (k > n) {
            e->hide();
            continue;
        }
        Champ& c = champ(k);
        if (c.longueurMax == 0) c.longueurMax = 2;
        // The limit is set before the text: the edits are reused from one command to the next, and
        // one still limited for a shorter field would cut the new text.
        e->setMaxLength(c.longueurMax + 1);
        e->setText(plat::toQString(c.texteChamp.vue()));
        e->setFont(police);
        colore(e, bleuMarinePixel);
        e->setGeometry(d.gaucheEdit[static_cast<std::size_t>(k)], d.hautEdit[static_cast<std::size_t>(k)],
                       d.largeurEdit[static_cast<std::size_t>(k)], e->sizeHint().height());
        e->show();
    }

    // Side buttons.
    std::int32_t x = d.colonne + 10;
    // The side buttons are at most 60 pixels high and centred on the group box. With one field at
    // the left of its prompt's row the box is 31 high, so they are 25 high and start 3 below its
    // top.
    const std::int32_t h = std::min(60, d.hauteurGroupe - 6);
    const std::int32_t yLateral = d.hautGroupe + (d.hauteurGroupe - h) / 2;
    boutonExpression_->hide();
    if (avecExpression_) {
        boutonExpression_->setGeometry(x, yLateral, largeurBoutonLateral, h);
        x += largeurBoutonLateral + 5;
        // Field 1 decides because it is the one focused on opening; changeChamp updates the button
        // when the current field changes.
        boutonExpression_->setVisible(n >= 1 && champ(1).estExpression);
    }
    boutonRappels_->setGeometry(x, yLateral, largeurBoutonLateral, h);
    boutonRappels_->show();

    // Bottom buttons, evenly spaced.
    const bool avecAide = m.codeCommande != 0;
    const int nombre = 2 + (avecAide ? 1 : 0) + (T::phraseNote(m) != 0 ? 1 : 0);
    // The space left over is shared between the gaps before, between and after the buttons. With a
    // width of 310 and three buttons, (310 - 180) / 4 = 32.5 gives 32, and the buttons start at
    // 32, 124 and 216. The order of the calls to place below is their order from left to right.
    const std::int32_t ecart = arrondi((d.largeur - nombre * largeurBouton) / static_cast<double>(nombre + 1));
    const std::int32_t yBas = d.hautGroupe + d.hauteurGroupe + 10;
    std::int32_t xb = ecart;
    const auto place = [&](QPushButton* b) {
        b->setGeometry(xb, yBas, largeurBouton, hauteurBouton);
        b->show();
        xb += ecart + largeurBouton;
    };
    boutonAsterisque_->hide();
    texteNote_.clear();
    if (T::phraseNote(m) != 0) {
        texteNote_ = T::phrase(T::phraseNote(m));
        remplaceTout(texteNote_, "##", "\r");
        place(boutonAsterisque_);
    }
    boutonAide_->hide();
    if (avecAide) {
        boutonAide_->setText(plat::toQString(T::phrase(phraseBoutonAideDialogue)));
        place(boutonAide_);
    }
    boutonAnnuler_->setText(plat::toQString(T::phrase(phraseAnnulerDialogue)));
    place(boutonAnnuler_);
    boutonOk_->setText(plat::toQString(T::phrase(phraseOkDialogue)));
    place(boutonOk_);

    if (d.rangeeExemples) {
        // Below the group box the buttons take the rows from 10 to 32, paint draws a groove around
        // 37 and the palette runs from 42 to 64; moving one of them means adjusting the others.
        // Boxes are 30 wide with gaps of 3, so the third goes from 71 to 101.
        d.hautExemples = d.hautGroupe + d.hauteurGroupe + 20 + hauteurRangee;
        d.basExemples = d.hautExemples + hauteurRangee;
        for (std::size_t i = 0; i < T::exemples.size(); ++i) {
            d.gaucheExemple[i] = static_cast<std::int32_t>(i) * (largeurCase + 3) + 5;
            d.droiteExemple[i] = d.gaucheExemple[i] + largeurCase;
        }
    }
    plat::invalidateRect(handle(), nullptr, true);
}

// ---- painting ----

template <class T>
void TFenDialogCommune<T>::ecrit(plat::Dc& dc, std::string_view texte, std::int32_t couleur, double x, double y) const {
    // T::ecrit takes positions in character cells, so the pixels are divided by the cell of the
    // font in force: x = 40 with cells 8 wide is 5.0. paint measures that cell first, which makes
    // this usable only while it is painting.
    T::ecrit(dc, texte, couleur, x / peintureLarg_, y / peintureHaut_, dialogue_commun::styleGras, 0);
}

template <class T>
void TFenDialogCommune<T>::peintConseil(const dialogue_commun::PeintreDialogue& p, plat::Colorref face) {
    using namespace dialogue_commun;
    const DispositionDialogue& d = dispo_;
    // The grey panel and its edges come first, then a patch in the window's colour as wide as the
    // text really measures, then the text on top. The left edge comes from the layout, which
    // counted in cells, so the patch need not be exactly centred.
    p.remplit(gris, {3, 3, d.largeur - 6, 25});
    p.trait(blancPixel, 3, 25, d.largeur - 6, 25);
    p.trait(blancPixel, d.largeur - 6, 3, d.largeur - 6, 26);
    p.trait(noirPixel, 3, 3, d.largeur - 6, 3);
    p.trait(noirPixel, 3, 3, 3, 25);
    std::int32_t largeur = 0, haut = 0;
    T::encombrement(modele_.texteConseil.vue(), largeur, haut);
    p.remplit(face, {d.xConseil, 5, d.xConseil + largeur, 22});
    ecrit(p.dc, modele_.texteConseil.vue(), noir, d.xConseil, 3 + 1 - haut);
}

template <class T>
void TFenDialogCommune<T>::peintBandeListes(const dialogue_commun::PeintreDialogue& p) {
    using namespace dialogue_commun;
    const DispositionDialogue& d = dispo_;
    p.ligneGravee(d.bandeConseil + d.hauteurBandeListes);
    if (modele_.marqueGroupe != '-' && !d.inviteRepUA.empty())
        ecrit(p.dc, d.inviteRepUA, bleuTexte, d.gaucheBandeRepUA, d.bandeConseil + 6);
    if (listeFinaleMontree_ && !d.inviteUL.empty())
        ecrit(p.dc, d.inviteUL, bleuTexte, d.gaucheBandeUL,
              d.bandeConseil + 6 + (modele_.listeFinaleSurSaLigne ? ecartLignesListes : 0));
}

// The group box and its prompts, the current one red; returns the box's bottom.
template <class T>
std::int32_t TFenDialogCommune<T>::peintGroupe(const dialogue_commun::PeintreDialogue& p) {
    using namespace dialogue_commun;
    const DispositionDialogue& d = dispo_;
    const std::int32_t bas = d.hautGroupe + d.hauteurGroupe;
    // Black along the top and left and white along the bottom and right make the box look sunken.
    p.trait(noirPixel, d.colonne + 5, d.hautGroupe, 5, d.hautGroupe);
    p.trait(noirPixel, 5, d.hautGroupe, 5, bas);
    p.trait(blancPixel, 5, bas, d.colonne + 5, bas);
    p.trait(blancPixel, d.colonne + 5, bas, d.colonne + 5, d.hautGroupe);
    const int n = nombreChamps();
    for (int k = 1; k <= n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (d.invites[i].empty()) continue;
        ecrit(p.dc, d.invites[i], k == champCourant_ ? rouge : bleuTexte, d.xInvite + 1, d.yInvite[i] + 1);
    }
    p.ligneGravee(bas + 5);
    return bas;
}

// The palette of templates, each in its box, in the small font.
template <class T>
void TFenDialogCommune<T>::peintExemples(const dialogue_commun::PeintreDialogue& p, std::int32_t bas) {
    using namespace dialogue_commun;
    const DispositionDialogue& d = dispo_;
    plat::Dc& dc = p.dc;
    p.ligneGravee(bas + hauteurRangee + 15);
    const plat::HPen plume = plat::createPen(plat::PS_SOLID, 1, plat::rgb(0, 0, 255));
    const plat::HBrush b = plat::createSolidBrush(blancPixel);
    const plat::HGdiObj avantPlume = dc.selectObject(plume);
    const plat::HGdiObj avantBrosse = dc.selectObject(b);
    for (std::size_t j = 0; j < T::exemples.size(); ++j)
        dc.rectangle(d.gaucheExemple[j], d.hautExemples, d.droiteExemple[j], d.basExemples);
    dc.selectObject(avantBrosse);
    dc.selectObject(avantPlume);
    plat::deleteObject(plume);
    plat::deleteObject(b);
    // The cell is read after the change of size because it depends on it, and positions for
    // T::ecrit must be divided by the cell of the font that is drawn. The small font stays in
    // force on return; paint puts the former size back.
    T::fixeTailleEtType(1, styleNormal);
    const std::int32_t larg1 = std::max<std::int32_t>(1, T::larg()), haut1 = std::max<std::int32_t>(1, T::haut());
    for (std::size_t j = 0; j < T::exemples.size(); ++j) {
        const std::string texte = "\\" + std::string(T::exemples[j]) + "\\";
        std::int32_t largeur = 0, dessus = 0;
        T::encombrement(texte, largeur, dessus);
        // Centres the template in its box: one 18 pixels wide starts 6 pixels in. One wider than
        // 30 gets a negative offset and sticks out on both sides.
        const std::int32_t x = d.gaucheExemple[j] + (largeurCase - largeur) / 2;
        const std::int32_t y = d.hautExemples + haut1 / 2 + 2;
        T::ecrit(dc, texte, marineTexte, static_cast<double>(x) / larg1, static_cast<double>(y) / haut1, styleNormal,
                 1);
    }
}

template <class T>
void TFenDialogCommune<T>::paint(plat::Dc& dc, const plat::PaintStruct&) {
    using namespace dialogue_commun;
    const DispositionDialogue& d = dispo_;
    const int n = nombreChamps();
    // The font size belongs to the library and its other drawing relies on it, so it is noted here
    // and put back at the end. The cell sizes below are kept at 1 or more because ecrit divides by
    // them.
    const std::int32_t tailleAvant = T::taillePolice();
    T::fixeTailleEtType(0, styleGras);
    peintureLarg_ = std::max<std::int32_t>(1, T::larg());
    peintureHaut_ = std::max<std::int32_t>(1, T::haut());
    const PeintreDialogue p{dc, d.largeur};
    const std::int32_t modeAvant = dc.setBkMode(plat::TRANSPARENT);
    const plat::Colorref face = plat::getSysColor(plat::COLOR_BTNFACE);

    // The frames of the edits: the current one maroon.
    for (int k = 1; k <= n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const QLineEdit* e = edit(k);
        const std::int32_t hauteurEdit = e ? e->height() : 0;
        // The frame runs one pixel outside the edit, which would otherwise cover it. Drawing the
        // other frames in the window's own colour wipes out the maroon of the field left, since
        // changeChamp asks for a repaint without erasing.
        p.cadre(k == champCourant_ ? marron : face, d.gaucheEdit[i] - 1, d.hautEdit[i] - 1,
                d.gaucheEdit[i] + d.largeurEdit[i] + 1, d.hautEdit[i] + hauteurEdit + 1);
    }
    if (modele_.phraseConseil != 0) peintConseil(p, face);
    if (d.hauteurBandeListes > 0) peintBandeListes(p);
    const std::int32_t bas = peintGroupe(p);
    if (d.rangeeExemples) peintExemples(p, bas);
    T::fixeTailleEtType(0, styleNormal);
    dc.setBkMode(modeAvant);
    T::fixeTaillePolice(tailleAvant);
}

// ---- focus and the current field ----

template <class T>
void TFenDialogCommune<T>::changeChamp(int k) {
    // A number outside the fields is ignored and the current field stays. Otherwise the number is
    // kept in the window, in the working copy and in the figure's model, so that they agree before
    // litChampsDialogue runs. The colours, the expression button, the recall chooser and the
    // painted frames then follow the new field.
    if (k < 1 || k > nombreChamps()) return;
    if (k != champCourant_) {
        champPrecedent_ = champCourant_;
        champCourant_ = static_cast<std::uint8_t>(k);
    }
    for (int i = 1; i <= nombreEditsDialogue; ++i)
        dialogue_commun::colore(edit(i), i == k ? dialogue_commun::marron : dialogue_commun::bleuMarinePixel);
    modele_.champCourant = champCourant_;
    if (Figure* f = figure())
        if (Modele* m = T::modele(*f)) m->champCourant = champCourant_;
    if (boutonExpression_ && avecExpression_) boutonExpression_->setVisible(champ(k).estExpression != 0);
    const TtableDesVariablesPartagees* t = T::table();
    if (t && t->rappelsPourDialogue) T::changeCodeRappels(T::genre(champ(k)));
    plat::invalidateRect(handle(), nullptr, false);
}

template <class T>
void TFenDialogCommune<T>::EditEnter(int tag) {
    if (tag != champCourant_) changeChamp(tag);
}

template <class T>
void TFenDialogCommune<T>::activeChampCourant(int k) {
    // isVisibleTo looks at the edit itself, so it holds even while the window is hidden.
    // changeChamp is called again after the focus, because Qt sends no FocusIn when the edit
    // already has the focus or the window is not active.
    if (QLineEdit* e = edit(k); e && e->isVisibleTo(client())) e->setFocus(Qt::OtherFocusReason);
    changeChamp(k);
}

// ---- keys and mouse ----

template <class T>
void TFenDialogCommune<T>::EditKeyDown(int touche, int tag) {
    const int avant = champCourant_;
    champPrecedent_ = champCourant_;
    const int n = nombreChamps();
    const bool dansEdit = tag >= 1 && tag <= nombreEditsDialogue;
    int nouveau = champCourant_;
    bool fini = false;
    switch (touche) {
        case Qt::Key_Return: case Qt::Key_Enter:
            // The validation makes the faulty or empty field current: that field keeps the keys.
            if (dansEdit) {
                fini = valideDialogue();
                nouveau = champCourant_;
            }
            break;
        case Qt::Key_Escape: case Qt::Key_F4:
            dialogueAnnule_ = true;
            quitteDialogue();
            // quitteDialogue may already have closed the window, so nothing more is done with the
            // fields.
            return;
        case Qt::Key_Up:
            // The arrows go round: with three fields, Up from field 1 goes to 3 and Down from 3
            // goes to 1.
            if (dansEdit && n > 0) nouveau = champCourant_ > 1 ? champCourant_ - 1 : n;
            break;
        case Qt::Key_Down:
            if (dansEdit && n > 0) nouveau = champCourant_ < n ? champCourant_ + 1 : 1;
            break;
        case Qt::Key_F1: BoutonAideClick(); break;
        default: break;
    }
    if (!fini && nouveau != avant) activeChampCourant(nouveau);
    if (fini) {
        dialogueAnnule_ = false;
        quitteDialogue();
    }
}

template <class T>
void TFenDialogCommune<T>::FormMouseDown(std::int32_t x, std::int32_t y) {
    const DispositionDialogue& d = dispo_;
    // The palette is painted and not made of controls, so clicks are matched with its rectangles
    // here. They count only while the current field takes an expression, and a click in the gap
    // between two boxes finds no template.
    if (!d.rangeeExemples || y < d.hautExemples || y > d.basExemples) return;
    if (!champ(champCourant_).estExpression) return;
    for (std::size_t j = 0; j < T::exemples.size(); ++j) {
        if (x > d.gaucheExemple[j] && x < d.droiteExemple[j]) {
            insereDansChampCourant(T::exemples[j]);
            return;
        }
    }
}

// ---- objects clicked in the figure or chosen in the chooser ----

template <class T>
void TFenDialogCommune<T>::recoitObjetsCliques(plat::LParam origine) {
    Figure* f = figure();
    if (!f) return;
    const Champ& c = champ(champCourant_);
    const bool liste = champListe(c.longueurMax, T::genre(c));
    // After a double click the chooser stays open and the dialog is not brought forward, so
    // several names can be taken in a row. The other two origins close the chooser and show the
    // dialog again, a cancelled choice then ending without any insertion.
    if (origine != choixDoubleClic) {
        T::fermeRappels();
        T::activeHote(*f, numeroFigure_);
        plat::showWindow(handle(), plat::SW_SHOW);
    }
    if (origine == choixAnnule) return;
    const std::vector<NomClique> cliques = T::nomsCliques(*f, liste);
    if (cliques.empty()) return;
    QLineEdit* e = edit(champCourant_);
    if (!e) return;
    const InsertionCliques insertion =
        insertionCliques(cliques, c.longueurMax, T::genre(c), plat::fromQString(e->text()));
    if (insertion.texte.empty()) return;
    // When the names replace the answer, the field is taken as complete and the next one becomes
    // current, except after the last. Otherwise the field stays current so that more names can be
    // added. The flag is copied first because it is needed after the insertion.
    const bool remplace = insertion.videLeChamp;
    if (remplace) e->clear();
    insereDansChampCourant(insertion.texte);
    if (remplace && champCourant_ < nombreChamps()) activeChampCourant(champCourant_ + 1);
}

template <class T>
void TFenDialogCommune<T>::insereDansChampCourant(std::string_view texte) {
    QLineEdit* e = edit(champCourant_);
    if (!e) return;
    const QString t = plat::toQString(texte.substr(0, longueurMaxNomsCliques));
    // The selection counts as free space since insert replaces it. Text that does not fit is
    // refused whole; QLineEdit would cut it and leave a broken name or expression. With a limit of
    // 16, 12 characters of which 3 selected and 8 to insert, 12 + 8 - 3 = 17 is refused.
    if (e->text().size() + t.size() - e->selectedText().size() > e->maxLength()) return;
    e->insert(t);
}

// ---- buttons ----

template <class T>
void TFenDialogCommune<T>::BoutonExpressionClick() {
    Figure* f = figure();
    if (!f || !T::modele(*f)) return;
    // The typed text must reach the figure's model before T::verifieChamp, which is given the
    // figure. The model is fetched again after the check, and the window shows its texteTravail
    // and not the text of the edit.
    litChampsDialogue();
    bool accepte = false;
    T::verifieChamp(*f, accepte);
    const Modele* m = T::modele(*f);
    if (!accepte || !m) return;
    // At the dialog's top right corner, in the parent window they share.
    plat::Rect r{};
    plat::getWindowRect(handle(), r);
    plat::Point coin{r.right, r.top};
    if (const plat::Hwnd parent = plat::getParent(handle())) plat::screenToClient(parent, coin);
    T::montreExpression(handle(), m->texteTravail.vue(), coin.x, coin.y);
}

template <class T>
void TFenDialogCommune<T>::BoutonRappelsClick() {
    Figure* f = figure();
    if (!f) return;
    plat::Rect r{};
    plat::getWindowRect(handle(), r);
    T::afficheRappels(numeroFigure_, handle(), T::commandeDialogue(*f), r.right - r.left,
                      T::genre(champ(champCourant_)));
}

template <class T>
void TFenDialogCommune<T>::BoutonAideClick() {
    // An ordinary command opens its own help page. A prototype shows its own text, or a standard
    // phrase when it has none, with two buttons whose captions go in one comma-separated string; 2
    // is the second, which opens the general help on prototypes.
    if (!modele_.estPrototype) {
        T::aide(handle(), modele_.codeCommande);
        return;
    }
    std::string aide = T::textePrototype(modele_);
    if (aide.empty()) aide = T::phrase(phraseAideNonEcriteDialogue);
    const std::string boutons = T::phrase(phraseFermerDialogue) + "," + T::phrase(phraseAideGeneraleDialogue);
    if (T::alerte(aide, T::phrase(phraseAidePrototypeDialogue), boutons) == 2)
        T::aide(handle(), contexteAidePrototypeDialogue);
}

template <class T>
void TFenDialogCommune<T>::asteriqueEnfonce(std::int32_t x, std::int32_t y) {
    if (texteNote_.empty() || !boutonAsterisque_) return;
    // The press position is relative to the button, while the popup is placed in screen
    // coordinates.
    const QPoint p = boutonAsterisque_->mapToGlobal(QPoint(x, y));
    T::afficheInfo(p.x(), p.y(), texteNote_);
}

template <class T>
void TFenDialogCommune<T>::asteriqueRelache() {
    T::fermeInfo();
}

template <class T>
void TFenDialogCommune<T>::BoutonAnnulerClick() {
    dialogueAnnule_ = true;
    quitteDialogue();
}

template <class T>
void TFenDialogCommune<T>::Entree() {
    if (valideDialogue()) {
        dialogueAnnule_ = false;
        quitteDialogue();
    }
}

// ---- validation and the end ----

template <class T>
void TFenDialogCommune<T>::litChampsDialogue() {
    const int n = nombreChamps();
    // isHidden tells whether the list itself was hidden, so a choice is still read when the whole
    // window is not on screen. For a hidden list the slot keeps its text, the ";"-separated items;
    // for a shown one the chosen item replaces them.
    if (comboRepUA_ && !comboRepUA_->isHidden())
        champ(0).texteChamp.affecte(plat::fromQString(comboRepUA_->currentText()));
    if (comboUL_ && !comboUL_->isHidden() && n + 1 < static_cast<int>(modele_.champs.size()))
        champ(n + 1).texteChamp.affecte(plat::fromQString(comboUL_->currentText()));
    // Each answer whole, up to the field's own maximum length: the edits hold no more.
    for (int k = 1; k <= n; ++k)
        if (const QLineEdit* e = edit(k)) champ(k).texteChamp.affecte(plat::fromQString(e->text()));
    modele_.champCourant = champCourant_;
    if (Figure* f = figure())
        if (Modele* m = T::modele(*f)) *m = modele_;
}

template <class T>
bool TFenDialogCommune<T>::valideDialogue() {
    // True means that the caller must close the dialog, false that it stays open: a field is
    // empty, the command was refused, or the window now serves the second step of a redefinition.
    // On an empty or refused field that field becomes current first, which EditKeyDown relies on.
    litChampsDialogue();
    const int n = nombreChamps();
    for (int k = 1; k <= n; ++k) {
        if (champ(k).texteChamp.estVide()) {
            base::afficheMessageAvecStyle(T::phrase(phraseSaisieIncompleteFenetre), T::phrase(phraseAttentionFenetre),
                                          plat::MB_ICONEXCLAMATION);
            activeChampCourant(k);
            return false;
        }
    }
    Figure* f = figure();
    // Without the figure or its model there is nothing left to execute, so the dialog counts as
    // finished.
    if (!f || !T::modele(*f)) return true;
    if (!T::execute(*f)) {
        // The execution may have removed the figure or freed its model, so both are looked up
        // again before the model is read. It is then copied back because the library puts there
        // the field it refused, and whether it now wants the final list.
        if (figure() != f || !T::modele(*f)) return false;
        modele_ = *T::modele(*f);
        if (modele_.champCourant != champCourant_) activeChampCourant(modele_.champCourant);
        if (!listeFinaleMontree_ && T::listeFinaleActive(modele_) && comboUL_ && !dispo_.inviteUL.empty()) {
            comboUL_->show();
            listeFinaleMontree_ = true;
            plat::invalidateRect(handle(), nullptr, true);
        }
        return false;
    }
    const std::uint16_t commande = T::commandeDialogue(*f);
    // quitteDialogue tests this value: an ordinary command has its model freed there, while after
    // a redefinition's first step the model is kept or has already been freed.
    T::commandeOuverture(*f) = commande;
    T::apresSucces(*f, numeroFigure_, commande);
    if (commande != T::commandeModifier) {
        T::termine(*f, numeroFigure_, commande, handle());
        return true;
    }
    // The first step of a redefinition found the object: the same window serves its command.
    attendCommandeObjet_ = true;
    T::activeHote(*f, numeroFigure_);
    // Hidden while it changes from one command to the other; prepareFenetreDialogue shows it again
    // once the new layout is in place.
    plat::showWindow(handle(), plat::SW_HIDE);
    if (T::fonctionParValeursDesignee(*f)) {
        // Freed here because quitteDialogue, finding the modification command in
        // commandeOuverture, will not do it. The window for the values is opened by ferme, once
        // this dialog is out of the way.
        T::libereModele(*f);
        ouvreFonctionParValeurs_ = true;
        return true;
    }
    T::remplitDepuisObjet(*f);
    // attendCommandeObjet_ is set, so this comes back to the same window and lays it out again
    // instead of creating one. Returning false then keeps the callers from closing it.
    ouvre(numeroFigure_, T::commandeDialogue(*f));
    return false;
}

template <class T>
void TFenDialogCommune<T>::quitteDialogue() {
    if (Figure* f = figure()) {
        // A cancelled dialog frees the model whatever the command. After a success it is freed
        // here unless the command was a modification, whose model valideDialogue has already dealt
        // with.
        if (dialogueAnnule_ || T::commandeOuverture(*f) != T::commandeModifier) T::libereModele(*f);
        // A redefinition whose object was never chosen leaves the last command as it was.
        if (!(dialogueAnnule_ && T::commandeDialogue(*f) == T::commandeModifier))
            T::commandeOuverture(*f) = T::commandeDialogue(*f);
    }
    const TtableDesVariablesPartagees* t = T::table();
    if (t && t->rappelsPourDialogue) T::fermeRappels();
    base::fermeFenetreAnnexeDe(T::table(), handle());
}

template <class T>
void TFenDialogCommune<T>::FormCloseQuery() {
    const TtableDesVariablesPartagees* t = T::table();
    // When the closing of the tool window is already under way, hiding is enough: quitteDialogue
    // would start the same closing a second time from inside it.
    if (!t || t->fermetureAnnexeEnCours) {
        plat::showWindow(handle(), plat::SW_HIDE);
        return;
    }
    dialogueAnnule_ = true;
    quitteDialogue();
}

// ---- the library's side ----

template <class T>
void TFenDialogCommune<T>::ouvre(std::int32_t numero, std::uint16_t commande) {
    Figure* f = T::figure(numero);
    if (!f) return;
    TtableDesVariablesPartagees* t = T::table();
    // Without a widget application no window can show.
    if (!t || !plat::widgetApplication()) return;
    // Second step of a redefinition: the tool-window place already belongs to this window, so it
    // is neither refused nor reserved again. The figure is compared too, so that a dialog waiting
    // on one figure does not serve another.
    if (ouvert_ && ouvert_->attendCommandeObjet_ && ouvert_->figure() == f) {
        T::commandeDialogue(*f) = commande;
        ouvert_->prepareFenetreDialogue();
        return;
    }
    if (T::refuse(*f, commande)) return;
    if (!base::reserveFenetreAnnexe(t, T::fenetreDessin(*f), numero)) return;
    auto* d = new TFenDialogCommune;
    ouvert_ = d;
    d->numeroFigure_ = numero;
    // These must be set before prepareFenetreDialogue: until figureServie_ matches, figure()
    // returns null and the preparation would stop at once, and the model is built for the command
    // stored in the figure.
    d->figureServie_ = f;
    T::commandeDialogue(*f) = commande;
    t->typeFenetreAnnexe = T::genreAnnexe;
    t->fenetreAnnexe = d->handle();
    d->prepareFenetreDialogue();
}

template <class T>
void TFenDialogCommune<T>::remontre() {
    if (!ouvert_) return;
    plat::showWindow(ouvert_->handle(), plat::SW_SHOW);
    ouvert_->activeChampCourant(ouvert_->champCourant_);
}

template <class T>
void TFenDialogCommune<T>::ferme() {
    const TtableDesVariablesPartagees* t = T::table();
    if (t && t->expressionOuverte) T::fermeExpression();
    if (t && t->rappelsPourDialogue) T::fermeRappels();
    // ouvert_ is emptied before the rest, so that whatever runs from here on finds no open dialog
    // and a second call to ferme ends at the next line.
    TFenDialogCommune* d = std::exchange(ouvert_, nullptr);
    if (!d) return;
    plat::showWindow(d->handle(), plat::SW_HIDE);
    // Detached from its parent, so that a window whose deletion is put off is not destroyed along
    // with the figure's window in the meantime.
    plat::setParent(d->handle(), 0);
    if (d->ouvreFonctionParValeurs_)
        if (Figure* f = d->figure()) T::editeFonctionParValeurs(*f);
    // A handler of this window is still on the stack and will use its members when control returns
    // to it; gere then schedules the deletion.
    if (d->occupe_ > 0)
        d->abandonne_ = true;
    else
        delete d;
}

template <class T>
std::uint16_t TFenDialogCommune<T>::codeEligibiliteChampCourant(const Figure& figure) {
    // The open dialog answers from its working copy when it serves this very figure. For another
    // figure the field comes from that figure's own model, its number checked against the table,
    // and 0 is returned when there is no model or no such field.
    if (ouvert_ && ouvert_->figureServie_ == &figure) return T::genre(ouvert_->champ(ouvert_->champCourant_));
    const Modele* m = T::modele(figure);
    if (m && m->champCourant < m->champs.size()) return T::genre(m->champs[m->champCourant]);
    return 0;
}

}  // namespace fen
