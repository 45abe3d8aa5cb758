// The Styles palette.
#include "fenetres/fenetrestyle.h"

#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <utility>

#include "base/annexe.h"
#include "base/couleurs.h"
#include "base/gardes.h"
#include "base/messagesprives.h"
#include "fenetres/peinturestyle.h"
#include "fenetres/rappelsutiles.h"
#include "fenetres/suppressiondifferee.h"
#include "platform/metrics.h"
#include "platform/window.h"

namespace fen {

namespace {

enum : std::uint16_t {
    // Numbers given to the phrase hook, which supplies the wording.
    phraseStyles = 11295,
    phraseCouleurCourante = 11305,
};

constexpr std::int32_t largeurBoutonStyle = 39, hauteurBoutonStyle = 25;
// Titles are centred by counting 8 pixels a character, without measuring the font.
constexpr std::int32_t largeurCaractereTitre = 8;

constexpr plat::Rect rectStyle(std::int32_t x, std::int32_t y, std::int32_t l, std::int32_t h) {
    return {x, y, x + l, y + h};
}

bool contient(const plat::Rect& r, plat::Point p) {
    // The right and bottom edges are outside, so two cells that touch never both hold the same
    // point.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// A cell with such a rectangle is skipped by paint, and contient finds no point in it.
bool vide(const plat::Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

// Places everything from the bottom up. With a client height of 400, haut is 370: the preview runs
// from 308 to 333, the current colour from 342 to 367 and the buttons from 370 to 395.
// decalageApercu shifts the preview sideways only.
ZoneBasStyle zoneBasStyle(std::int32_t hauteurClient, std::int32_t decalageApercu) {
    ZoneBasStyle z;
    z.haut = hauteurClient - 30;
    const std::int32_t gauche = arrondiPalette((largeurPaletteStyle - 60) / 2.0) + decalageApercu;
    z.apercu = {gauche, z.haut - 62, gauche + 60, z.haut - 37};
    z.couleurCourante = {2, z.haut - 28, largeurPaletteStyle - 5, z.haut - 3};
    // Buttons 39 wide, set 41 apart, leave 2 pixels between them: 2 to 41, 43 to 82, 84 to 123.
    z.boutonRappel = rectStyle(2, z.haut, largeurBoutonStyle, hauteurBoutonStyle);
    z.boutonAide = rectStyle(43, z.haut, largeurBoutonStyle, hauteurBoutonStyle);
    z.boutonFermer = rectStyle(84, z.haut, largeurBoutonStyle, hauteurBoutonStyle);
    return z;
}

// Gives the cell's index, the number of cells for the current-colour zone, or -1 outside them all.
// With 20 cells, 20 is the zone. clique and cellule rely on the same convention.
int caseStyleSous(std::span<const TcaseStyle> cases, const ZoneBasStyle& zone, plat::Point p) {
    if (contient(zone.couleurCourante, p)) return static_cast<int>(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (contient(cases[i].rectangle, p)) return static_cast<int>(i);
    return -1;
}

std::int32_t xTitreStyle(std::string_view texte, std::size_t longueur, std::int32_t decalage) {
    // Counts at most longueur characters, the length at which paint cuts the title. Ten characters
    // take 80 pixels, and half of the width left over goes on each side.
    const auto n = static_cast<double>(std::min(texte.size(), longueur));
    return arrondiPalette((largeurPaletteStyle - largeurCaractereTitre * n) / 2) + decalage;
}

bool fondClairStyle(std::uint8_t couleur) {
    return couleur == 2 || couleur == 3 || couleur == 6 || couleur == 14 || couleur == 15;
}

// ---- the choice ----

std::uint8_t EtatPaletteStyle::codeCourant() const {
    // caseChoisie must be the index of a real cell. clique keeps it so by never storing the number
    // of the current-colour zone there.
    return crochets->cases[static_cast<std::size_t>(caseChoisie)].code;
}

// Changes only the palette's own state and reports what follows from it; cliqueEn does the
// repainting and calls the hooks.
EtatPaletteStyle::Effet EtatPaletteStyle::clique(int cellule, bool rappelsServentPalette) {
    Effet e;
    const int zoneCouleur = static_cast<int>(crochets->cases.size());
    // Takes in the -1 of a click between cells: the effect returned still has aucun set, and
    // nothing changes.
    if (cellule < 0 || cellule > zoneCouleur) return e;
    e.aucun = false;
    if (cellule == zoneCouleur) {
        // Only a colour cell gives its colour; any other style stays current.
        if (caseChoisie <= derniereCaseCouleur) {
            // The chosen cell is a colour here, so its code is itself the colour index.
            couleurCourante = codeCourant();
            e.couleurChangee = true;
        }
    } else {
        caseChoisie = cellule;
        e.apercuChange = true;
    }
    // After a click on the current-colour zone this is the style that was already chosen, as that
    // zone has no style of its own.
    e.style = codeCourant();
    // A chooser already serving this palette is refreshed, never opened again. Without one, only
    // styleSansClic opens it; other styles wait for the "R" button.
    if (rappelsServentPalette)
        e.rafraichitRappels = true;
    else if (e.style == crochets->styleSansClic)
        e.ouvreRappels = true;
    return e;
}

// ---- the window ----

template <class F>
void TFenetreStyle::gere(F&& f, bool peinture) {
    // Handlers go through here with the same occupe_ and abandonne_ that fermeStyle gives to
    // libere, so a palette closed from its own handler is not deleted under it.
    SuppressionDifferee<TFenetreStyle>::gere(this, occupe_, abandonne_, f, peinture);
}

// Notes which figure holds the number at the opening, so that aUneFigure can later tell it from
// another one given the same number.
TFenetreStyle::TFenetreStyle(std::int32_t numero, const TcrochetsStyle& crochets)
    : WidgetWindow(plat::WindowKind::TopLevel),
      numero_(numero),
      crochets_(crochets),
      figureChoisie_(crochets.figure ? crochets.figure(numero) : nullptr),
      largeur_(largeurPaletteStyle),
      etat_(crochets),
      zone_(zoneBasStyle(crochets.hauteurClient, crochets.decalageApercu)),
      zoneCouleur_{zone_.couleurCourante, 0},
      liaison_(std::make_unique<QObject>()) {
    setBackground(plat::rgb(212, 208, 200));
    if (figureChoisie_ && crochets_.couleurFigure) etat_.couleurCourante = crochets_.couleurFigure(numero_);
    if (QWidget* c = client()) {
        const auto bouton = [&](const char* nom, const char* texte, const plat::Rect& r, auto faire) {
            auto* b = new QPushButton(QString::fromLatin1(texte), c);
            b->setObjectName(nom);
            b->setAutoDefault(false);
            // A click on a button leaves the keyboard focus where it was.
            b->setFocusPolicy(Qt::NoFocus);
            b->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
            // liaison_ is the receiver of the connection, which ends with it; the call passes
            // through gere because the "X" button closes the palette from within its own click.
            QObject::connect(b, &QPushButton::clicked, liaison_.get(), [this, faire] { gere([&] { faire(); }); });
        };
        bouton("BoutonRappel", "R", zone_.boutonRappel, [this] { boutonRappelClick(); });
        bouton("BoutonAide", "?", zone_.boutonAide, [this] { boutonAideClick(); });
        bouton("BoutonFermer", "X", zone_.boutonFermer, [this] { quitte(); });
    }
    const std::string titre = crochets_.phrase ? crochets_.phrase(phraseStyles) : std::string();
    plat::setWindowText(handle(), titre);
    // The cells keep their places; a window manager's frame cuts a title wider than them.
    largeur_ = std::max(largeurPaletteStyle, plat::captionWidth(titre));
    // largeur_ may exceed the palette's width for a long title; paint then draws the title rules
    // across the whole of it.
    plat::setClientSize(handle(), largeur_, crochets_.hauteurClient);
}

TFenetreStyle::~TFenetreStyle() {
    // Cuts the button connections first, so no click can call into the palette while its window is
    // taken down.
    liaison_.reset();
    destroy();
}

bool TFenetreStyle::aUneFigure() const {
    // False once the figure is closed or its number has passed to another: the palette must not
    // style a figure it was not opened for.
    return figureChoisie_ && crochets_.figure && crochets_.figure(numero_) == figureChoisie_;
}

// The chooser can serve another window, so it is asked for whom it works before it is closed or
// refreshed.
bool TFenetreStyle::rappelsAMoi() const { return crochets_.rappelsServent && crochets_.rappelsServent(handle()); }

const TcaseStyle& TFenetreStyle::cellule(int i) const {
    return i == static_cast<int>(crochets_.cases.size()) ? zoneCouleur_ : crochets_.cases[static_cast<std::size_t>(i)];
}

void TFenetreStyle::paint(plat::Dc& dc, const plat::PaintStruct&) {
    const auto peint = [&] {
        base::ObjetSelectionne police(dc, plat::createFontIndirect(policePalette()));
        base::ModeFond transparent(dc, plat::TRANSPARENT);
        for (std::size_t i = 0; i < crochets_.cases.size(); ++i)
            if (!vide(crochets_.cases[i].rectangle)) peintCase(dc, static_cast<int>(i), crochets_.cases[i].rectangle);
        const std::string legende = crochets_.phrase ? crochets_.phrase(phraseCouleurCourante) : std::string();
        couleurCourantePalette(dc, zone_.couleurCourante, base::couleurDIndice(etat_.couleurCourante), legende,
                               fondClairStyle(etat_.couleurCourante), crochets_.petiteLegende);
        for (const TtitreStyle& t : crochets_.titres) {
            // The rule is drawn even for a title whose phrase is 0, which makes a plain separator.
            lignePalette(dc, 0, t.y - 2, largeur_, t.y - 2, crochets_.couleurTitres, 2);
            if (t.phrase == 0 || !crochets_.phrase) continue;
            const std::string texte = crochets_.phrase(t.phrase).substr(0, crochets_.longueurTitre);
            textePalette(dc, xTitreStyle(texte, crochets_.longueurTitre, crochets_.decalageTitre), t.y - 2, texte,
                         crochets_.couleurTitres);
        }
        // The preview is the chosen cell painted again in another rectangle, so both look alike
        // without code of their own.
        peintCase(dc, etat_.caseChoisie, zone_.apercu);
    };
    gere(peint, true);
}

void TFenetreStyle::peintCase(plat::Dc& dc, int i, const plat::Rect& r) const {
    // The cells up to derniereCaseCouleur are plain colours painted here; those after it are drawn
    // by the library's hook, in a cell or in the preview alike.
    if (i > derniereCaseCouleur) {
        if (crochets_.peintCase) crochets_.peintCase(dc, i, r);
        return;
    }
    const std::uint8_t code = crochets_.cases[static_cast<std::size_t>(i)].code;
    const base::Couleur couleur = base::couleurDIndice(code);
    // White, colour 6, would not show on the palette's grey without a frame.
    cadrePalette(dc, r, code == 6 ? grisPalette : couleur, plat::createSolidBrush(couleur));
}

// Finds the cell, lets clique decide, then carries out the effect: colour first, then style, then
// the chooser, which thus meets a figure already up to date.
void TFenetreStyle::cliqueEn(plat::Point p) {
    if (!aUneFigure()) return;
    const auto e = etat_.clique(caseStyleSous(crochets_.cases, zone_, p), rappelsAMoi());
    if (e.aucun) return;
    if (e.couleurChangee) {
        plat::invalidateRect(handle(), &zone_.couleurCourante, false);
        if (crochets_.fixeCouleurFigure) crochets_.fixeCouleurFigure(numero_, etat_.couleurCourante);
    }
    if (e.apercuChange) plat::invalidateRect(handle(), &zone_.apercu, false);
    if (crochets_.fixeStyleFigure) crochets_.fixeStyleFigure(numero_, e.style);
    // The code belongs to the style and tells the chooser what to offer; it is 0 when the library
    // has no such hook.
    const std::uint16_t code = crochets_.codeEligibilite ? crochets_.codeEligibilite(e.style) : 0;
    if (e.rafraichitRappels) {
        if (crochets_.changeCodeRappels) crochets_.changeCodeRappels(code);
    } else if (e.ouvreRappels) {
        // Works the code out again from codeCourant, which is the style just set.
        boutonRappelClick();
    }
}

void TFenetreStyle::boutonRappelClick() {
    if (!aUneFigure() || !crochets_.afficheRappels) return;
    const std::uint16_t code = crochets_.codeEligibilite ? crochets_.codeEligibilite(codeCourant()) : 0;
    crochets_.afficheRappels(numero_, handle(), crochets_.commande, largeur_, code);
}

void TFenetreStyle::boutonAideClick() {
    if (crochets_.aide) crochets_.aide(handle(), crochets_.commande);
}

void TFenetreStyle::objetsChoisis(plat::LParam l) {
    // A double click in the chooser styled its objects and leaves it open for another pick.
    if (l == rappelsDoubleClic) return;
    // The palette's chooser closes before the host is activated, and the palette is shown last.
    if (rappelsAMoi() && crochets_.fermeRappels) crochets_.fermeRappels();
    if (crochets_.activeHote) crochets_.activeHote(numero_);
    plat::showWindow(handle(), plat::SW_SHOW);
}

// Closes the chooser, tells the library and the host, then asks for the closing. The host is told
// even when the figure is gone; quittee is called only while it is there.
void TFenetreStyle::quitte() {
    if (rappelsAMoi() && crochets_.fermeRappels) crochets_.fermeRappels();
    // The repeat command opens the palette again.
    if (aUneFigure() && crochets_.quittee) crochets_.quittee(numero_, crochets_.commande);
    if (crochets_.previentHote) crochets_.previentHote(numero_);
    // Comes last, as the hooks above still need the palette's number and handle.
    base::fermeFenetreAnnexeDe(crochets_.table ? crochets_.table() : nullptr, handle());
}

// Only the library's closing of its tool window closes it; its close box asks for that.
void TFenetreStyle::fermeture() {
    const TtableDesVariablesPartagees* t = crochets_.table ? crochets_.table() : nullptr;
    // With the library's closing already under way, quitte would ask for it a second time; hiding
    // is enough. The same holds without a table, where there is no tool window to close.
    if (!t || t->fermetureAnnexeEnCours) {
        plat::showWindow(handle(), plat::SW_HIDE);
        return;
    }
    quitte();
}

plat::LResult TFenetreStyle::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    case plat::WM_LBUTTONDOWN:
        // The halves of lParam are signed: 0xFFFF is -1, a point just left of or above the client
        // area, and would otherwise read as 65535.
        gere([&] { cliqueEn({static_cast<std::int16_t>(plat::loWord(l)), static_cast<std::int16_t>(plat::hiWord(l))}); });
        return 0;
    case plat::WM_CLOSE: gere([this] { fermeture(); }); return 0;
    case base::WM_OBJETS_CHOISIS: gere([&] { objetsChoisis(l); }); return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

// ---- the library's side ----

void ouvreStyle(std::int32_t numero, const TcrochetsStyle& c, TFenetreStyle*& ouverte) {
    // Checked before the reservation, which can close another tool window: a number without a
    // figure must not cost the user the one that is open.
    if (!c.figure || !c.figure(numero)) return;
    TtableDesVariablesPartagees* t = c.table ? c.table() : nullptr;
    // Without a widget application no window can show.
    if (!t || !plat::widgetApplication()) return;
    // When the reservation is refused, nothing is opened and the palette held in ouverte is left
    // alone.
    if (!base::reserveFenetreAnnexe(t, c.fenetreDessin ? c.fenetreDessin(numero) : 0, numero)) return;
    // Another figure's palette was closed by the reservation; one of this figure's would have
    // been shown again.
    if (ouverte) fermeStyle(ouverte);
    auto* s = new TFenetreStyle(numero, c);
    // Stored before the hooks below run, so that one which looks for the open palette finds this
    // one.
    ouverte = s;
    if (c.ouverte) c.ouverte(numero, c.commande);
    // Picking and "R" read the figure's chosen style: it is the one shown as current.
    if (c.fixeStyleFigure) c.fixeStyleFigure(numero, s->codeCourant());
    // Kind and handle go into the shared table together, before the palette is attached and shown,
    // so the tool window can be recognised by then.
    t->typeFenetreAnnexe = c.genre;
    t->fenetreAnnexe = s->handle();
    if (c.rattache) c.rattache(numero, s->handle());
    // Set once it has its parent, which sets a window's flags afresh: its close box alone.
    if (QWidget* cadre = s->frame()) {
        Qt::WindowFlags drapeaux = cadre->windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (c.dessusDesAutres) drapeaux |= Qt::WindowStaysOnTopHint;
        // Qt hides a widget whose flags are changed, so placing and showing have to come after
        // this.
        cadre->setWindowFlags(drapeaux);
    }
    plat::setWindowPosition(s->handle(), 0, 0);
    plat::showWindow(s->handle(), plat::SW_SHOW);
}

void fermeStyle(TFenetreStyle*& ouverte) {
    // The caller's pointer is emptied first: if a hook below comes back here, it finds null and
    // the palette is not released twice.
    TFenetreStyle* s = std::exchange(ouverte, nullptr);
    if (!s) return;
    // Its chooser would outlive it, applying a style from a palette that is gone.
    if (s->rappelsAMoi() && s->crochets_.fermeRappels) s->crochets_.fermeRappels();
    // Hidden and detached before the release, which may have to wait for a running handler;
    // meanwhile nothing of the palette stays on screen.
    plat::showWindow(s->handle(), plat::SW_HIDE);
    plat::setParent(s->handle(), 0);
    SuppressionDifferee<TFenetreStyle>::libere(s, s->occupe_, s->abandonne_);
}

void remontreStyle(TFenetreStyle* ouverte) {
    if (!ouverte) return;
    // showNormal also brings back a palette that was minimised.
    if (QWidget* f = ouverte->frame()) f->showNormal();
    plat::showWindow(ouverte->handle(), plat::SW_SHOWNORMAL);
}

}  // namespace fen
