// The Styles window.
#include "plane/dialogs/fenetrestyle.h"

#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <string>

#include "base/annexe.h"
#include "base/couleurs.h"
#include "base/gardes.h"
#include "base/messagesprives.h"
#include "fenetres/peinturestyle.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/modeledialogue.h"
#include "plane/dialogs/rappelsutiles.h"
#include "plane/dialogs/suppressiondifferee.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/figures.h"
#include "plane/render/crochetsevenements.h"
#include "plane/render/crochetssouris.h"
#include "plane/render/eligibilite.h"
#include "plane/render/selectionobjet.h"

namespace vr {

namespace {

enum : std::uint16_t {
    phraseStyles = 11295,
    phrasePoint = 11297,
    phraseLigne = 11298,
    phraseRepereStyle = 11300,
    phraseMotif = 11301,
    phraseSelection = 11302,
    phraseCouleurCourante = 11305,
};

constexpr std::uint16_t commandeStyleStyle = 88;
constexpr std::uint8_t styleDessine = 41;
constexpr int derniereCaseCouleur = 35;
constexpr int largeurBoutonStyle = 39, hauteurBoutonStyle = 25;
constexpr std::size_t longueurTitre = 12;
constexpr int largeurCaractere = 8;

constexpr plat::Colorref noirStyle = fen::noirPalette;
constexpr plat::Colorref blancStyle = fen::blancPalette;
constexpr plat::Colorref rougeStyle = fen::rougePalette;
constexpr plat::Colorref marine = fen::marinePalette;
constexpr plat::Colorref grisStyle = fen::grisPalette;
constexpr plat::Colorref grisClair = fen::grisClairPalette;

constexpr std::array<std::uint8_t, 16> couleursDeBase{15, 0, 6, 7, 5, 13, 4, 10, 3, 12, 1, 11, 14, 8, 2, 9};
constexpr std::array<std::uint8_t, 9> codesMotifs{31, 32, 33, 34, 36, 38, 35, 37, 39};
// The hatches of cells 54 to 59, in their order.
constexpr std::array<std::int32_t, 6> hachures{plat::HS_HORIZONTAL, plat::HS_FDIAGONAL, plat::HS_CROSS,
                                               plat::HS_VERTICAL,   plat::HS_BDIAGONAL, plat::HS_DIAGCROSS};
// Colours on which the current colour's caption is black.
bool fondClair(std::uint8_t couleur) {
    return couleur == 2 || couleur == 3 || couleur == 6 || couleur == 14 || couleur == 15;
}

struct Titre {
    std::uint16_t phrase;  // 0: no text, the line only
    std::int32_t y;
};
constexpr std::array<Titre, 7> titres{{{phrasePoint, 114},
                                       {phraseLigne, 169},
                                       {phraseRepereStyle, 205},
                                       {phraseMotif, 246},
                                       {0, 321},
                                       {phraseSelection, 348},
                                       {0, 395}}};

std::int32_t arrondiStyle(double v) { return fen::arrondiPalette(v); }

plat::Rect rect(std::int32_t x, std::int32_t y, std::int32_t l, std::int32_t h) { return {x, y, x + l, y + h}; }

constinit TFenetreStyle* ouverte = nullptr;

}  // namespace

std::array<TcaseStyle, nombreCasesStyle> casesStyle(std::int32_t largeur, std::int32_t b) {
    std::array<TcaseStyle, nombreCasesStyle> c{};
    for (int i = 0; i <= derniereCaseCouleur; ++i)
        c[static_cast<std::size_t>(i)] = {rect((i % 6) * 20 + 2, (i / 6) * 18 + 2, 20, 18),
                                          i < 16 ? couleursDeBase[static_cast<std::size_t>(i)]
                                                 : static_cast<std::uint8_t>(101 + i - 16)};
    for (int k = 0; k < 3; ++k) {
        c[static_cast<std::size_t>(36 + k)] = {rect(k * 31 + 1, 128, 30, 18), static_cast<std::uint8_t>(16 + k)};
        c[static_cast<std::size_t>(39 + k)] = {rect(k * 31 + 1, 147, 30, 18), static_cast<std::uint8_t>(19 + k)};
    }
    c[42] = {{94, 128, 124, 165}, 22};
    for (int k = 0; k < 4; ++k) {
        c[static_cast<std::size_t>(43 + k)] = {{k * 31 + 1, 182, k * 31 + 31, 200}, static_cast<std::uint8_t>(23 + k)};
        c[static_cast<std::size_t>(47 + k)] = {{k * 31 + 1, 218, k * 31 + 31, 241}, static_cast<std::uint8_t>(27 + k)};
    }
    for (int k = 0; k < 9; ++k)
        c[static_cast<std::size_t>(51 + k)] = {rect((k % 3) * 40 + 1, (k / 3) * 19 + 259, 39, 18),
                                               codesMotifs[static_cast<std::size_t>(k)]};
    const std::int32_t m = std::max(0, arrondiStyle((largeur - 120) / 2.0));
    for (int k = 0; k < 2; ++k)
        c[static_cast<std::size_t>(60 + k)] = {{m + k * 60, 320, m + k * 60 + 58, 343}, static_cast<std::uint8_t>(40 + k)};
    c[caseCouleurCourante] = {{2, b - 28, largeur - 5, b - 3}, 0};
    return c;
}

// Its buttons' clicks.
class TFenetreStyle::Liaison final : public QObject {};

template <class F>
void TFenetreStyle::gere(F&& f) {
    SuppressionDifferee<TFenetreStyle>::gere(this, occupe_, abandonne_, f);
}

TFenetreStyle::TFenetreStyle(std::int32_t numero)
    : WidgetWindow(plat::WindowKind::TopLevel),
      numero_(numero),
      figureChoisie_(figureNumero(numero)),
      liaison_(std::make_unique<Liaison>()) {
    setBackground(plat::rgb(212, 208, 200));
    QWidget* c = client();
    if (!c) return;
    const auto bouton = [&](const char* nom, const char* texte, auto faire) {
        auto* b = new QPushButton(QString::fromLatin1(texte), c);
        b->setObjectName(nom);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QPushButton::clicked, liaison_.get(), [this, faire] { gere([&] { faire(); }); });
        return b;
    };
    boutonRappel_ = bouton("BoutonRappel", "R", [this] { BoutonRappelClick(); });
    boutonAide_ = bouton("BoutonAide", "?", [this] { BoutonAideClick(); });
    boutonFermer_ = bouton("BoutonFermer", "", [this] { quitteFenetreStyle(); });
}

TFenetreStyle::~TFenetreStyle() {
    liaison_.reset();
    destroy();
}

TfigureVarenda* TFenetreStyle::figure() const {
    TfigureVarenda* f = figureNumero(numero_);
    return f == figureChoisie_ ? f : nullptr;
}

void TFenetreStyle::prepareFenetreStyle() {
    plat::setWindowText(handle(), phraseDeNumero(phraseStyles));
    plat::setClientSize(handle(), largeurClient, hauteurClient);
    TfigureVarenda* f = figure();
    if (f) f->commandeSelectionEnAttente = commandeStyleStyle;
    b_ = hauteurClient - 30;
    apercu_ = {arrondiStyle((largeurClient - 60) / 2.0) - 2, b_ - 62, arrondiStyle((largeurClient - 60) / 2.0) - 2 + 60, b_ - 37};
    caseCourante_ = caseStyleInitiale;
    couleurCourante_ = f ? f->couleurNouveauxObjets : 0;
    cases_ = casesStyle(largeurClient, b_);
    // Picking and "R" read the figure's chosen style: it is the one shown as current.
    if (f) f->derniereCommandeStyle = codeCourant();
    if (boutonFermer_) {
        boutonFermer_->setText("X");
        boutonRappel_->setGeometry(2, b_, largeurBoutonStyle, hauteurBoutonStyle);
        boutonAide_->setGeometry(43, b_, largeurBoutonStyle, hauteurBoutonStyle);
        boutonFermer_->setGeometry(84, b_, largeurBoutonStyle, hauteurBoutonStyle);
    }
    rattacheFenetreAFigure(numero_, handle());
    plat::setWindowPosition(handle(), 0, 0);
}

void TFenetreStyle::paint(plat::Dc& dc, const plat::PaintStruct&) {
    gere([&] { PeintFenetreDeStyle(dc); });
}

void TFenetreStyle::PeintFenetreDeStyle(plat::Dc& dc) {
    base::ObjetSelectionne police(dc, plat::createFontIndirect(fen::policePalette()));
    base::ModeFond transparent(dc, plat::TRANSPARENT);
    for (int i = 0; i < nombreCasesStyle; ++i) peintCase(dc, i, cases_[static_cast<std::size_t>(i)].rectangle);
    for (const Titre& t : titres) {
        fen::lignePalette(dc, 0, t.y - 2, largeurClient, t.y - 2, marine, 2);
        if (t.phrase == 0) continue;
        const std::string s = phraseDeNumero(t.phrase).substr(0, longueurTitre);
        fen::textePalette(dc, arrondiStyle((largeurClient - largeurCaractere * static_cast<double>(s.size())) / 2), t.y - 2, s, marine);
    }
    peintCase(dc, caseCourante_, apercu_);
}

void TFenetreStyle::peintCase(plat::Dc& dc, int i, const plat::Rect& r) const {
    const std::uint8_t code = cases_[static_cast<std::size_t>(i)].code;
    const std::int32_t milieuY = (r.top + r.bottom) / 2;
    if (i <= derniereCaseCouleur) {
        const base::Couleur c = base::couleurDIndice(code);
        fen::cadrePalette(dc, r, code == 6 ? grisStyle : c, plat::createSolidBrush(c));
    } else if (i <= 41) {
        // Point marks: with the name "A" (none, 2, 4 pixels), then without (1, 2, 4 pixels).
        static constexpr std::array<std::int32_t, 6> tailles{0, 2, 4, 1, 2, 4};
        const std::int32_t x = r.left + 8;
        fen::marquePalette(dc, x, milieuY, tailles[static_cast<std::size_t>(i - 36)]);
        if (i <= 38) fen::textePalette(dc, x + 4, r.top, "A", noirStyle);
    } else if (i == 42) {
        fen::placeNomPalette(dc, r);
    } else if (i <= 46) {
        fen::traitPalette(dc, r, i - 43);
    } else if (i <= 50) {
        // Two axes, then ticks, the figure 5, a grid.
        const std::int32_t ox = r.left + 6, oy = r.bottom - 6;
        if (i == 50)
            for (std::int32_t k = 5; ox + k < r.right; k += 5) fen::lignePalette(dc, ox + k, r.top, ox + k, r.bottom, rougeStyle);
        if (i == 50)
            for (std::int32_t k = 5; oy - k > r.top; k += 5) fen::lignePalette(dc, r.left, oy - k, r.right, oy - k, rougeStyle);
        if (i == 48 || i == 49) {
            for (std::int32_t k = 5; ox + k < r.right; k += 5) fen::lignePalette(dc, ox + k, oy - 2, ox + k, oy + 3, rougeStyle);
            for (std::int32_t k = 5; oy - k > r.top; k += 5) fen::lignePalette(dc, ox - 2, oy - k, ox + 3, oy - k, rougeStyle);
        }
        if (i == 49) fen::textePalette(dc, ox + 8, r.top, "5", rougeStyle);
        fen::lignePalette(dc, r.left, oy, r.right, oy, marine);
        fen::lignePalette(dc, ox, r.top, ox, r.bottom, marine);
    } else if (i <= 59) {
        if (i == 51) {
            fen::cadrePalette(dc, r, noirStyle, plat::createSolidBrush(grisClair));
            fen::texteCentrePalette(dc, r, r.top + 1, "T", noirStyle);
        } else if (i == 52) {
            fen::cadrePalette(dc, r, noirStyle, plat::createSolidBrush(blancStyle));
            fen::texteCentrePalette(dc, r, r.top + 1, "F", noirStyle);
        } else if (i == 53) {
            fen::cadrePalette(dc, r, marine, plat::createSolidBrush(marine));
            fen::texteCentrePalette(dc, r, r.top + 1, "P", blancStyle);
        } else {
            fen::cadrePalette(dc, r, marine, plat::createHatchBrush(hachures[static_cast<std::size_t>(i - 54)], marine));
        }
    } else if (i == 60) {
        fen::cacherPalette(dc, r, "  non  ", "dessin\xE9");
    } else if (i == 61) {
        fen::montrerPalette(dc, r, "dessin\xE9");
    } else {
        fen::couleurCourantePalette(dc, r, base::couleurDIndice(couleurCourante_), phraseDeNumero(phraseCouleurCourante),
                                    fondClair(couleurCourante_));
    }
}

int TFenetreStyle::caseSous(plat::Point p) const {
    const auto dans = [&](const plat::Rect& r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; };
    if (dans(cases_[caseCouleurCourante].rectangle)) return caseCouleurCourante;
    for (int i = 0; i < caseCouleurCourante; ++i)
        if (dans(cases_[static_cast<std::size_t>(i)].rectangle)) return i;
    return -1;
}

void TFenetreStyle::repeint(const plat::Rect& r) { plat::invalidateRect(handle(), &r, false); }

bool TFenetreStyle::chooserAMoi() const {
    const TtableDesVariablesPartagees* t = tablePartagee();
    const TFenRaPour* r = rappelsUtilesOuverts();
    return t && t->rappelsPourDialogue && r && r->proprietaire() == handle();
}

void TFenetreStyle::choisitCaseStyle(int i) {
    TfigureVarenda* f = figure();
    if (i < 0 || i >= nombreCasesStyle || !f) return;
    if (i == caseCouleurCourante) {
        if (caseCourante_ <= derniereCaseCouleur) {
            couleurCourante_ = codeCourant();
            repeint(cases_[caseCouleurCourante].rectangle);
            f->couleurNouveauxObjets = couleurCourante_;
        }
    } else {
        caseCourante_ = i;
        repeint(apercu_);
    }
    const std::uint8_t code = codeCourant();
    f->derniereCommandeStyle = code;
    if (chooserAMoi())
        changeCodeRappelsUtiles(codeEligibiliteDuStyle(code));
    else if (code == styleDessine)
        afficheRappelsUtiles(numero_, handle(), commandeStyleStyle, largeurClient, codeEligibiliteDuStyle(code));
}

void TFenetreStyle::FormMouseDown(plat::Point p) { choisitCaseStyle(caseSous(p)); }

void TFenetreStyle::BoutonRappelClick() {
    const TfigureVarenda* f = figure();
    if (!f) return;
    afficheRappelsUtiles(numero_, handle(), commandeStyleStyle, largeurClient,
                         codeEligibiliteDuStyle(f->derniereCommandeStyle));
}

void TFenetreStyle::BoutonAideClick() { AppelAideVR32(handle(), 1, commandeStyleStyle); }

void TFenetreStyle::objetsChoisis(plat::LParam l) {
    if (l == rappelsDoubleClic) return;
    if (chooserAMoi()) fermeRappelsUtiles();
    activeFenetreHote(numero_);
    plat::showWindow(handle(), plat::SW_SHOW);
}

void TFenetreStyle::quitteFenetreStyle() {
    if (chooserAMoi()) fermeRappelsUtiles();
    // "Repeat the last command" opens the palette again.
    if (TfigureVarenda* f = figure()) f->commandeDialogue = f->commandeCourante = commandeStyleStyle;
    previentHoteModification(numero_, false);
    base::fermeFenetreAnnexeDe(tablePartagee(), handle());
}

void TFenetreStyle::FormCloseQuery() {
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || t->fermetureAnnexeEnCours) {
        plat::showWindow(handle(), plat::SW_HIDE);
        return;
    }
    quitteFenetreStyle();
}

plat::LResult TFenetreStyle::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    case plat::WM_LBUTTONDOWN:
        gere([&] {
            FormMouseDown({static_cast<std::int16_t>(plat::loWord(l)), static_cast<std::int16_t>(plat::hiWord(l))});
        });
        return 0;
    case plat::WM_CLOSE: gere([this] { FormCloseQuery(); }); return 0;
    case base::WM_OBJETS_CHOISIS: gere([&] { objetsChoisis(l); }); return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

// ---- the library's side ----

TFenetreStyle* fenetreStyleOuverte() { return ouverte; }

void afficheFenetreStyle(std::int32_t numero) {
    if (!figureValide(numero)) return;
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || !plat::widgetApplication()) return;
    const TfigureVarenda& f = *figureNumero(numero);
    if (!base::reserveFenetreAnnexe(t, fenetreDessinFigure(f), numero)) return;
    // Another figure's palette was closed by the reservation; one of this figure's would have
    // been shown again.
    if (ouverte) fermeFenetreStyle();
    auto* s = new TFenetreStyle(numero);
    ouverte = s;
    s->prepareFenetreStyle();
    t->typeFenetreAnnexe = typeAnnexeStyles;
    t->fenetreAnnexe = s->handle();
    plat::showWindow(s->handle(), plat::SW_SHOW);
}

void remontreFenetreStyle() {
    if (!ouverte) return;
    if (QWidget* f = ouverte->frame()) f->showNormal();
    plat::showWindow(ouverte->handle(), plat::SW_SHOWNORMAL);
}

void fermeFenetreStyle() {
    TFenetreStyle* s = std::exchange(ouverte, nullptr);
    if (!s) return;
    // Its chooser would outlive it, applying a style from a palette that is gone.
    const TFenRaPour* r = rappelsUtilesOuverts();
    if (r && r->proprietaire() == s->handle()) fermeRappelsUtiles();
    plat::showWindow(s->handle(), plat::SW_HIDE);
    plat::setParent(s->handle(), 0);
    SuppressionDifferee<TFenetreStyle>::libere(s, s->occupe_, s->abandonne_);
}

std::uint8_t styleCourant() { return ouverte ? ouverte->codeCourant() : 0; }

void installeFenetreStyle() {
    enregistreGenreFenetreAnnexe(typeAnnexeStyles, fermeFenetreStyle, remontreFenetreStyle);
    crochetsEvenements.afficheFenetreStyle = afficheFenetreStyle;
    crochetsSouris.styleCourant = styleCourant;
    crochetsSouris.remontreFenetreStyle = remontreFenetreStyle;
}

}  // namespace vr
