// The Styles palette's cells, titles and choices.
#include "space/ui/fenetrestyle.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/annexe.h"
#include "base/couleurs.h"
#include "base/erreurs.h"
#include "base/gardes.h"
#include "base/messagesprives.h"
#include "fenetres/peinturestyle.h"
#include "fenetres/rappelsutiles.h"
#include "space/foundation/figures.h"
#include "space/foundation/phrases.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/crochetssouris.h"
#include "space/ui/eligibilite.h"
#include "space/ui/evenements.h"
#include "space/ui/fenetremere.h"
#include "space/ui/selectionobjet.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

constexpr plat::Rect rectStyle(std::int32_t x, std::int32_t y, std::int32_t l, std::int32_t h) {
    return {x, y, x + l, y + h};
}

constexpr std::array<std::uint8_t, 16> couleursDeBaseStyle{15, 0, 6, 7, 5, 13, 4, 10, 3, 12, 1, 11, 14, 8, 2, 9};
constexpr std::array<std::uint8_t, 6> codesMotifsStyle{39, 40, 43, 41, 42, 44};

std::array<TcaseStyleEspace, nombreCasesStyle> construitCasesStyle() {
    std::array<TcaseStyleEspace, nombreCasesStyle> c{};
    auto met = [&c](int i, plat::Rect r, int code, ImageCaseStyle image) {
        c[static_cast<std::size_t>(i)] = {r, static_cast<std::uint8_t>(code), image};
    };
    for (int i = 0; i <= derniereCaseCouleur; ++i)
        met(i, rectStyle(20 * (i % 6) + 2, 18 * (i / 6) + 2, 20, 18),
            i < 16 ? couleursDeBaseStyle[static_cast<std::size_t>(i)] : i + 85, ImageCaseStyle::couleur);
    for (int k = 0; k < 6; ++k)
        met(36 + k, rectStyle(31 * (k % 3) + 1, k < 3 ? 128 : 147, 30, 18), 16 + k, ImageCaseStyle::marquePoint);
    met(42, {94, 128, 124, 165}, 22, ImageCaseStyle::placeNom);
    for (int k = 0; k < 4; ++k) met(43 + k, rectStyle(31 * k + 1, 182, 30, 18), 23 + k, ImageCaseStyle::trait);
    for (int k = 0; k < 8; ++k)
        met(47 + k, rectStyle(31 * (k % 4) + 1, k < 4 ? 218 : 237, 30, 18), 27 + k, ImageCaseStyle::maillage);
    met(55, rectStyle(0, 272, 58, 23), 35, ImageCaseStyle::repere);
    met(56, rectStyle(59, 272, 58, 23), 36, ImageCaseStyle::repere);
    met(57, {}, 37, ImageCaseStyle::aucune);
    met(58, {}, 38, ImageCaseStyle::aucune);
    for (int k = 0; k < 6; ++k)
        met(59 + k, rectStyle(40 * (k % 3) + 1, k < 3 ? 313 : 332, 39, 18), codesMotifsStyle[static_cast<std::size_t>(k)],
            ImageCaseStyle::motif);
    met(65, rectStyle(4, 355, 58, 23), 45, ImageCaseStyle::cacher);
    met(66, rectStyle(64, 355, 58, 23), styleMontrer, ImageCaseStyle::montrer);
    return c;
}

bool contientStyle(const plat::Rect& r, plat::Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

const std::array<TcaseStyleEspace, nombreCasesStyle>& casesStyleEspace() {
    static const auto cases = construitCasesStyle();
    return cases;
}

const std::array<TitreStyleEspace, nombreTitresStyle>& titresStyleEspace() {
    static constexpr std::array<TitreStyleEspace, nombreTitresStyle> titres{
        {{11297, 114}, {11298, 169}, {11299, 205}, {11300, 259}, {11301, 300}, {0, 356}, {11302, 383}, {0, 430}}};
    return titres;
}

std::int32_t xTitreStyle(std::string_view texte) {
    const auto n = static_cast<std::int32_t>(std::min(texte.size(), longueurTitreStyle));
    return static_cast<std::int32_t>(std::nearbyint((largeurPaletteStyle - 8 * n) / 2.0)) + 1;
}

ZoneBasStyle zoneBasStyle(std::int32_t hauteurClient) {
    ZoneBasStyle z;
    z.haut = hauteurClient - 30;
    const auto gauche = static_cast<std::int32_t>(std::nearbyint((largeurPaletteStyle - 60) / 2.0));
    z.apercu = {gauche, z.haut - 62, gauche + 60, z.haut - 37};
    z.couleurCourante = {2, z.haut - 28, largeurPaletteStyle - 5, z.haut - 3};
    z.boutonRappel = rectStyle(2, z.haut, 39, 25);
    z.boutonAide = rectStyle(43, z.haut, 39, 25);
    z.boutonFermer = rectStyle(84, z.haut, 39, 25);
    return z;
}

int caseStyleSous(const ZoneBasStyle& zone, plat::Point p) {
    if (contientStyle(zone.couleurCourante, p)) return caseCouleurCourante;
    const auto& cases = casesStyleEspace();
    for (int i = 0; i < nombreCasesStyle; ++i)
        if (contientStyle(cases[static_cast<std::size_t>(i)].rectangle, p)) return i;
    return -1;
}

std::uint8_t EtatPaletteStyle::codeCourant() const {
    return casesStyleEspace()[static_cast<std::size_t>(caseChoisie)].code;
}

EtatPaletteStyle::Effet EtatPaletteStyle::clique(int cellule, bool rappelsServentPalette) {
    Effet e;
    if (cellule < 0 || cellule > caseCouleurCourante) return e;
    e.aucun = false;
    if (cellule == caseCouleurCourante) {
        // Only a colour cell gives its colour; any other style stays current.
        if (caseChoisie <= derniereCaseCouleur) {
            couleurCourante = codeCourant();
            e.couleurChangee = true;
        }
    } else {
        caseChoisie = cellule;
        e.apercuChange = true;
    }
    e.style = codeCourant();
    if (rappelsServentPalette)
        e.rafraichitRappels = true;
    else if (e.style == styleMontrer)
        e.ouvreRappels = true;
    return e;
}

// ---- the window ----

namespace {

constexpr std::uint16_t phraseCouleurCouranteStyle = 11305;
constexpr std::uint16_t phraseNonStyle = 11303, phraseDessineStyle = 11304;
// The hatches of cells 61 to 64: diagonal, horizontal, vertical, back-diagonal.
constexpr std::array<std::int32_t, 4> hachuresStyle{plat::HS_FDIAGONAL, plat::HS_HORIZONTAL, plat::HS_VERTICAL,
                                                    plat::HS_BDIAGONAL};
constexpr std::int32_t ecartMaillageStyle = 6;

constinit TFenetreStyleKR* paletteOuverte = nullptr;

// Colours on which the current colour's caption is black.
bool fondClairStyle(std::uint8_t couleur) {
    return couleur == 2 || couleur == 3 || couleur == 6 || couleur == 14 || couleur == 15;
}

TtableDesVariablesPartagees* tablePalette() { return VRTableDesVariablesPartagees(); }

// Mesh kinds: grid, points, horizontal lines, vertical lines; thin (the points 2 wide), then thick.
void peintMaillageStyle(plat::Dc& dc, int k, const plat::Rect& r) {
    const bool epais = k >= 4;
    const std::int32_t trait = epais ? 3 : 1;
    const std::int32_t g = r.left + 4, d = r.right - 4, h = r.top + 4, b = r.bottom - 4;
    const auto verticales = [&] {
        for (std::int32_t x = g; x <= d; x += ecartMaillageStyle) fen::lignePalette(dc, x, h, x, b, fen::marinePalette, trait);
    };
    const auto horizontales = [&] {
        for (std::int32_t y = h; y <= b; y += ecartMaillageStyle) fen::lignePalette(dc, g, y, d, y, fen::marinePalette, trait);
    };
    switch (k % 4) {
    case 0:
        verticales();
        horizontales();
        break;
    case 1:
        for (std::int32_t x = g; x <= d; x += ecartMaillageStyle)
            for (std::int32_t y = h; y <= b; y += ecartMaillageStyle) fen::marquePalette(dc, x, y, epais ? 3 : 2);
        break;
    case 2: horizontales(); break;
    default: verticales(); break;
    }
}

}  // namespace

CrochetsPaletteStyle& crochetsPaletteStyle() {
    static CrochetsPaletteStyle c;
    return c;
}

TFenetreStyleKR::TFenetreStyleKR(std::int32_t numero)
    : WidgetWindow(plat::WindowKind::TopLevel), numero_(numero), figureChoisie_(figureDeNumero(numero)) {
    setBackground(plat::rgb(212, 208, 200));
    if (const TfigureKorimble* f = figureChoisie_) etat_.couleurCourante = f->couleurCourante;
    if (QWidget* c = client()) {
        const auto bouton = [&](const char* nom, const char* texte, const plat::Rect& r, auto faire) {
            auto* b = new QPushButton(QString::fromLatin1(texte), c);
            b->setObjectName(nom);
            b->setAutoDefault(false);
            b->setFocusPolicy(Qt::NoFocus);
            b->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
            QObject::connect(b, &QPushButton::clicked, c, [faire] { base::gardeEntree(faire); });
        };
        bouton("BoutonRappel", "R", zone_.boutonRappel, [this] { boutonRappelClick(); });
        bouton("BoutonAide", "?", zone_.boutonAide,
               [this] { AppelAideKR32(handle(), 1, commandeStyleCrayon); });
        bouton("BoutonFermer", "X", zone_.boutonFermer, [this] { quitte(); });
    }
    plat::setWindowText(handle(), phraseDeNumero(phrasePaletteStyles));
    plat::setClientSize(handle(), largeurPaletteStyle, hauteurClientPaletteStyle);
}

TFenetreStyleKR::~TFenetreStyleKR() { destroy(); }

TfigureKorimble* TFenetreStyleKR::figure() const {
    TfigureKorimble* f = figureDeNumero(numero_);
    return f == figureChoisie_ ? f : nullptr;
}

bool TFenetreStyleKR::rappelsAMoi() const {
    return crochetsPaletteStyle().rappelsServent && crochetsPaletteStyle().rappelsServent(handle());
}

void TFenetreStyleKR::paint(plat::Dc& dc, const plat::PaintStruct&) {
    base::gardeEntree([&] {
        base::ObjetSelectionne police(dc, plat::createFontIndirect(fen::policePalette()));
        base::ModeFond transparent(dc, plat::TRANSPARENT);
        const auto& cases = casesStyleEspace();
        for (int i = 0; i < nombreCasesStyle; ++i) peintCase(dc, i, cases[static_cast<std::size_t>(i)].rectangle);
        for (const TitreStyleEspace& t : titresStyleEspace()) {
            fen::lignePalette(dc, 0, t.y - 2, largeurPaletteStyle, t.y - 2, fen::bordeauxPalette, 2);
            if (t.phrase == 0) continue;
            const std::string texte = phraseDeNumero(t.phrase).substr(0, longueurTitreStyle);
            fen::textePalette(dc, xTitreStyle(texte), t.y - 2, texte, fen::bordeauxPalette);
        }
        fen::couleurCourantePalette(dc, zone_.couleurCourante, base::couleurDIndice(etat_.couleurCourante),
                                    phraseDeNumero(phraseCouleurCouranteStyle), fondClairStyle(etat_.couleurCourante), true);
        peintCase(dc, etat_.caseChoisie, zone_.apercu);
    });
}

void TFenetreStyleKR::peintCase(plat::Dc& dc, int i, const plat::Rect& r) const {
    const TcaseStyleEspace& c = casesStyleEspace()[static_cast<std::size_t>(i)];
    if (c.image == ImageCaseStyle::aucune) return;
    if (c.image == ImageCaseStyle::couleur) {
        const base::Couleur couleur = base::couleurDIndice(c.code);
        fen::cadrePalette(dc, r, c.code == 6 ? fen::grisPalette : couleur, plat::createSolidBrush(couleur));
        return;
    }
    fen::cadrePalette(dc, r, fen::noirPalette, plat::createSolidBrush(fen::blancPalette));
    const std::int32_t milieuY = (r.top + r.bottom) / 2;
    switch (c.image) {
    case ImageCaseStyle::marquePoint: {
        // With the name "A" (no mark, 2, 4 pixels), then without (1, 2, 4 pixels).
        static constexpr std::array<std::int32_t, 6> tailles{0, 2, 4, 1, 2, 4};
        const int k = i - 36;
        fen::marquePalette(dc, r.left + 8, milieuY, tailles[static_cast<std::size_t>(k)]);
        if (k < 3) fen::textePalette(dc, r.left + 12, r.top, "A", fen::marinePalette);
        break;
    }
    case ImageCaseStyle::placeNom: fen::placeNomPalette(dc, r, fen::marinePalette, fen::bordeauxPalette); break;
    case ImageCaseStyle::trait: fen::traitPalette(dc, r, i - 43); break;
    case ImageCaseStyle::maillage: peintMaillageStyle(dc, i - 47, r); break;
    case ImageCaseStyle::repere: {
        // An axis, with ticks every 5 pixels for the graduated one.
        const std::int32_t y = milieuY + 4;
        if (i == 56)
            for (std::int32_t x = r.left + 5; x < r.right - 2; x += 5)
                fen::lignePalette(dc, x, y - 3, x, y + 4, fen::rougePalette);
        fen::lignePalette(dc, r.left + 2, y, r.right - 2, y, fen::marinePalette);
        break;
    }
    case ImageCaseStyle::motif: {
        const int k = i - 59;
        if (k == 0) {
            fen::cadrePalette(dc, r, fen::noirPalette, plat::createSolidBrush(fen::grisClairPalette));
            fen::texteCentrePalette(dc, r, r.top + 1, "NO", fen::rougePalette);
        } else if (k == 1) {
            fen::texteCentrePalette(dc, r, r.top + 1, "O", fen::rougePalette);
        } else {
            fen::cadrePalette(dc, r, fen::marinePalette,
                              plat::createHatchBrush(hachuresStyle[static_cast<std::size_t>(k - 2)], fen::marinePalette));
        }
        break;
    }
    case ImageCaseStyle::cacher:
        fen::cacherPalette(dc, r, phraseDeNumero(phraseNonStyle), phraseDeNumero(phraseDessineStyle));
        break;
    case ImageCaseStyle::montrer: fen::montrerPalette(dc, r, phraseDeNumero(phraseDessineStyle)); break;
    default: break;
    }
}

void TFenetreStyleKR::cliqueEn(plat::Point p) {
    TfigureKorimble* f = figure();
    if (!f) return;
    const auto e = etat_.clique(caseStyleSous(zone_, p), rappelsAMoi());
    if (e.aucun) return;
    if (e.couleurChangee) f->couleurCourante = etat_.couleurCourante;
    f->octetPalette = e.style;
    plat::invalidateRect(handle(), nullptr, false);
    if (e.rafraichitRappels && crochetsPaletteStyle().changeCodeRappels)
        crochetsPaletteStyle().changeCodeRappels(codeEligibiliteDuStyle(e.style));
    else if (e.ouvreRappels)
        boutonRappelClick();
}

void TFenetreStyleKR::boutonRappelClick() {
    if (!figure()) return;
    if (const auto ouvre = crochetsEvenements().afficheRappelsUtiles)
        ouvre(numero_, handle(), commandeStyleCrayon, largeurPaletteStyle, codeEligibiliteDuStyle(etat_.codeCourant()));
}

void TFenetreStyleKR::quitte() {
    // The repeat command opens the palette again.
    if (TfigureKorimble* f = figure()) f->derniereCommande = commandeStyleCrayon;
    previentHoteModification(numero_, false);
    base::fermeFenetreAnnexeDe(tablePalette(), handle());
}

plat::LResult TFenetreStyleKR::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    case plat::WM_LBUTTONDOWN:
        base::gardeEntree([&] {
            cliqueEn({static_cast<std::int16_t>(plat::loWord(l)), static_cast<std::int16_t>(plat::hiWord(l))});
        });
        return 0;
    case base::WM_OBJETS_CHOISIS:
        // A double click in the chooser styled its objects and leaves it open; its Ok or its
        // cancel closes it and brings the palette back.
        if (l != fen::rappelsDoubleClic)
            base::gardeEntree([this] {
                const auto& c = crochetsPaletteStyle();
                if (rappelsAMoi() && c.fermeRappels) c.fermeRappels();
                plat::showWindow(handle(), plat::SW_SHOW);
            });
        return 0;
    case plat::WM_CLOSE: {
        const TtableDesVariablesPartagees* t = tablePalette();
        if (!t || t->fermetureAnnexeEnCours) plat::showWindow(handle(), plat::SW_HIDE);
        else base::gardeEntree([this] { quitte(); });
        return 0;
    }
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

TFenetreStyleKR* fenetreStyleOuverteKR() { return paletteOuverte; }

void afficheFenetreStyle(std::int32_t numero) {
    if (!figureValide(numero)) return;
    TtableDesVariablesPartagees* t = tablePalette();
    if (!t || !plat::widgetApplication()) return;
    if (!base::reserveFenetreAnnexe(t, fenetreDessinFigure(*figureDeNumero(numero)), numero)) return;
    if (paletteOuverte) fermeFenetreStyle();
    auto* s = new TFenetreStyleKR(numero);
    paletteOuverte = s;
    if (TfigureKorimble* f = figureDeNumero(numero)) {
        f->commandeSelectionEnAttente = commandeStyleCrayon;
        f->octetPalette = s->etat().codeCourant();
    }
    t->typeFenetreAnnexe = genreAnnexeStyles;
    t->fenetreAnnexe = s->handle();
    rattacheFenetreAFigure(numero, s->handle());
    // Set once it has its parent, which sets a window's flags afresh: on top, its close box alone.
    if (QWidget* cadre = s->frame())
        cadre->setWindowFlags(cadre->windowType() | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    plat::setWindowPosition(s->handle(), 0, 0);
    plat::showWindow(s->handle(), plat::SW_SHOW);
}

void remontreFenetreStyle() {
    if (paletteOuverte) plat::showWindow(paletteOuverte->handle(), plat::SW_SHOWNORMAL);
}

void fermeFenetreStyle() {
    TFenetreStyleKR* s = std::exchange(paletteOuverte, nullptr);
    if (!s) return;
    // Its chooser would outlive it, applying a style from a palette that is gone.
    const auto& c = crochetsPaletteStyle();
    if (c.rappelsServent && c.fermeRappels && c.rappelsServent(s->handle())) c.fermeRappels();
    plat::showWindow(s->handle(), plat::SW_HIDE);
    plat::setParent(s->handle(), 0);
    // It may be closing from its own button: it goes once that handler has returned.
    QTimer::singleShot(0, QCoreApplication::instance(), [s] { delete s; });
}

void installeFenetreStyle() {
    enregistreGenreFenetreAnnexe(genreAnnexeStyles, fermeFenetreStyle, remontreFenetreStyle);
    crochetsEvenements().afficheFenetreStyle = afficheFenetreStyle;
    crochetsPointage().styleCourant = [](const TfigureKorimble& f) -> std::uint8_t {
        return paletteOuverte && figureDeNumero(paletteOuverte->numero()) == &f ? paletteOuverte->etat().codeCourant()
                                                                                : f.octetPalette;
    };
    crochetsSouris().fenetreStyleOuverte = [](const TfigureKorimble& f) {
        return paletteOuverte && figureDeNumero(paletteOuverte->numero()) == &f;
    };
}

}  // namespace kr
