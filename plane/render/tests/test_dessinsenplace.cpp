// An object's screen record is remade where it lies, its storage kept from one step to the
// next: what it holds then is what a record made afresh holds, whatever changed (place, style,
// name, visibility), and the figure paints its layers in their order from the records it has.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "base/noyau.h"
#include "plane/model/catalogue.h"
#include "plane/model/figures.h"
#include "plane/model/miseajour.h"
#include "plane/model/renommage.h"
#include "plane/model/stockage.h"
#include "plane/model/styles.h"
#include "plane/render/dessinsobjets.h"
#include "plane/render/pipeline.h"
#include "plane/render/tests/rendu.h"

using namespace vr;
using namespace vr::test;

namespace {

bool memeRectEnPlace(const plat::Rect& a, const plat::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// What a record tells the paint, field by field, for the kinds made here.
bool memeDonnees(const TdessinObjet& a, const TdessinObjet& b) {
    if (!(a.style == b.style) || a.cadre != b.cadre || a.typeDessin != b.typeDessin ||
        a.donnees.index() != b.donnees.index())
        return false;
    if (const auto* p = std::get_if<TdessinPointEcran>(&a.donnees)) {
        const auto& q = std::get<TdessinPointEcran>(b.donnees);
        return p->point == q.point && p->etiquette == q.etiquette && p->texte == q.texte && p->texteMath == q.texteMath;
    }
    if (const auto* s = std::get_if<TdessinDeuxPoints>(&a.donnees)) {
        const auto& t = std::get<TdessinDeuxPoints>(b.donnees);
        return s->p1 == t.p1 && s->p2 == t.p2;
    }
    if (const auto* c = std::get_if<TdessinCercleEcran>(&a.donnees))
        return memeRectEnPlace(c->boite, std::get<TdessinCercleEcran>(b.donnees).boite);
    if (const auto* r = std::get_if<TdessinArcEcran>(&a.donnees)) {
        const auto& t = std::get<TdessinArcEcran>(b.donnees);
        return memeRectEnPlace(r->boite, t.boite) && r->debut == t.debut && r->fin == t.fin;
    }
    if (const auto* p = std::get_if<TdessinPolygoneEcran>(&a.donnees))
        return p->sommets == std::get<TdessinPolygoneEcran>(b.donnees).sommets;
    if (const auto* c = std::get_if<TdessinCourbeEcran>(&a.donnees)) {
        const auto& t = std::get<TdessinCourbeEcran>(b.donnees).sommets;
        if (c->sommets.size() != t.size()) return false;
        for (std::size_t k = 0; k < t.size(); ++k)
            if (c->sommets[k].x != t[k].x || c->sommets[k].y != t[k].y || c->sommets[k].marques != t[k].marques)
                return false;
        return true;
    }
    return true;  // frames and displays: the pictures compare them
}

std::vector<plat::Colorref> pixelsEnPlace(const plat::ImageDc& dc) {
    std::vector<plat::Colorref> p;
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x) p.push_back(dc.getPixel(x, y));
    return p;
}

class DessinsEnPlace : public Rendu {
protected:
    std::int32_t n = 0;
    TfigureVarenda* f = nullptr;

    void ouvreTousDessins() {
        n = ouvre(vktest::figureDonnees("tous-dessins.v2w"));
        ASSERT_GT(n, 0);
        f = &figure(n);
        ASSERT_NE(f->blocDessin, nullptr);
        f->nomsPointsAffiches = 1;
        rafraichitFigure(*f);
    }
    int numero(const char* nom) const {
        for (int k = nombreObjetsPredefinis + 1; k <= f->nbObjets; ++k)
            if (nomObjet(*f, k) == nom) return k;
        ADD_FAILURE() << nom;
        return 0;
    }
    std::vector<const TdessinObjet*> adresses() const {
        std::vector<const TdessinObjet*> a;
        for (int k = 0; k <= capaciteObjets; ++k) a.push_back(dessinObjet(*f, k));
        return a;
    }
    // The records now against those made with nothing before them, and the pictures of both.
    void commeAFresh(const std::string& quoi) {
        std::vector<std::unique_ptr<TdessinObjet>> gardes;
        for (auto& r : f->blocDessin->dessins) gardes.push_back(std::move(r));
        f->blocDessin->dessinDeReserve.reset();
        calculeDessinFigure(*f);
        for (int k = 0; k <= capaciteObjets; ++k) {
            const TdessinObjet* frais = dessinObjet(*f, k);
            const TdessinObjet* garde = gardes[static_cast<std::size_t>(k)].get();
            EXPECT_EQ(frais != nullptr, garde != nullptr) << quoi << ": object " << k;
            if (frais && garde) {
                EXPECT_TRUE(memeDonnees(*frais, *garde)) << quoi << ": object " << k;
            }
        }
        redessineFigure(*f);
        const std::vector<plat::Colorref> afresh = pixelsEnPlace(*f->blocDessin->tampon);
        for (std::size_t k = 0; k < gardes.size(); ++k) f->blocDessin->dessins[k] = std::move(gardes[k]);
        redessineFigure(*f);
        EXPECT_TRUE(pixelsEnPlace(*f->blocDessin->tampon) == afresh) << quoi;
    }
};

// Each change remade through the road that follows it (the object's own record, or its
// dependants'), then checked against records and a picture made afresh; a record that stays
// drawn stays where it was.
TEST_F(DessinsEnPlace, RecordsRemadeInPlaceHoldWhatRecordsMadeAfreshHold) {
    ouvreTousDessins();
    const int p0 = numero("P0"), m0 = numero("M0"), q1 = numero("Q1"), s0 = numero("s0");
    auto style = [&](int k) -> TstyleObjet& { return objetNumero(*f, k).styleObjet; };
    auto refait = [&](int k) { calculeDessinObjet(*f, k); };
    auto toutRefait = [&] {
        for (int k = objetRoxy; k <= f->nbObjets; ++k) refait(k);
    };
    auto deplace = [&](int k, double x, double y) {
        fixeReelObjet(*f, k, 1, x);
        fixeReelObjet(*f, k, 2, y);
        TensembleObjets s{};
        s.ajoute(static_cast<unsigned>(k));
        recalculeEtRedessineDependants(*f, s);
    };
    struct Cas {
        const char* quoi;
        std::function<void()> change;
        bool memesPlaces;  // every record drawn before and after stays in its place
    };
    const std::vector<Cas> cas = {
        {"a free point moved", [&] { deplace(p0, 7.3, 0.4); }, true},
        {"its name put above", [&] { style(m0).motStyle |= styleNomAuDessus; refait(m0); }, true},
        {"its name put on the left", [&] { style(m0).motStyle = std::uint16_t((style(m0).motStyle & ~styleNomAuDessus) | styleNomAGauche); refait(m0); }, true},
        {"its name hidden", [&] { style(m0).motStyle |= styleNomCache; refait(m0); }, true},
        {"its name shown", [&] { style(m0).motStyle &= std::uint16_t(~styleNomCache); refait(m0); }, true},
        {"its colour", [&] { style(m0).rouge = 200; style(m0).vert = 10; refait(m0); }, true},
        {"a segment's style", [&] { style(s0).motStyle |= styleTirete | styleEpais; style(s0).bleu = 90; refait(s0); }, true},
        {"a text shown", [&] { ASSERT_TRUE(remplaceEntreeNoms(*f, m0, "M0 vaut deux")); refait(m0); }, true},
        {"its text changed", [&] { ASSERT_TRUE(remplaceEntreeNoms(*f, m0, "M0 vaut 3")); refait(m0); }, true},
        {"thick lines", [&] { f->traitsEpais = 1; toutRefait(); }, true},
        {"a text shown with thick lines", [&] { ASSERT_TRUE(remplaceEntreeNoms(*f, m0, "M0 vaut x^2")); refait(m0); }, true},
        {"its style filled: the large size", [&] { style(m0).motStyle |= styleRempli; refait(m0); }, true},
        {"and not", [&] { style(m0).motStyle &= std::uint16_t(~styleRempli); refait(m0); }, true},
        {"thin lines again", [&] { f->traitsEpais = 0; toutRefait(); }, true},
        {"its name again", [&] { ASSERT_TRUE(remplaceEntreeNoms(*f, m0, "M0")); refait(m0); }, true},
        {"renamed", [&] { EXPECT_EQ(renommeObjets(*f, 4, "M0 Q1;Z K'"), 0); refait(m0); refait(q1); }, true},
        {"hidden", [&] { appliqueStyle(style(m0), commandeStyleCacher); refait(m0); }, false},
        {"shown again", [&] { appliqueStyle(style(m0), commandeStyleMontrer); refait(m0); }, false},
        {"moved out of the window", [&] { deplace(p0, 40, 0); }, false},
        {"moved back", [&] { deplace(p0, 6.5, -0.2); }, false},
        {"the names of the points hidden", [&] { f->nomsPointsAffiches = 0; toutRefait(); }, true},
        {"and shown", [&] { f->nomsPointsAffiches = 1; toutRefait(); }, true},
    };
    for (const Cas& c : cas) {
        const std::vector<const TdessinObjet*> avant = adresses();
        c.change();
        const std::vector<const TdessinObjet*> apres = adresses();
        if (c.memesPlaces)
            EXPECT_TRUE(avant == apres) << c.quoi;
        else
            for (std::size_t k = 0; k < avant.size(); ++k)
                if (avant[k] && apres[k]) {
                    EXPECT_EQ(avant[k], apres[k]) << c.quoi << ": object " << k;
                }
        commeAFresh(c.quoi);
    }
    EXPECT_EQ(nomObjet(*f, q1), "K'");
    EXPECT_EQ(std::get<TdessinPointEcran>(dessinObjet(*f, q1)->donnees).texte.vue(), "K'");
}

// The pixels the records are made of are those the figure's own conversion gives, rounding
// included: halves to even, the bounds, NaN and the infinities.
TEST(PixelsEnPlace, ConversionsGiveTheFiguresPixels) {
    const auto figure = std::make_unique<TfigureVarenda>();
    TfigureVarenda& f = *figure;
    f.pixelsParUnite = 37.8;
    f.origineEcranX = 500.5;
    f.origineEcranY = 349.25;
    const double cas[] = {0.0, -0.0, 0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 0.49999999999999994, 1e-300,
                          2000000000.0, 2000000000.4, 2000000000.6, -2000000000.6, 2147483647.5, 1e300, -1e300,
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
    for (const double v : cas) EXPECT_EQ(pixelArrondi(v), base::arrondiEntier(v)) << v;
    std::mt19937_64 alea(54);
    std::uniform_real_distribution<double> loin(-1e8, 1e8), pres(-40, 40);
    for (int i = 0; i < 20000; ++i) {
        const double v = i % 2 ? loin(alea) : std::round(pres(alea) * 2) / 2;  // halves too
        ASSERT_EQ(pixelArrondi(v), base::arrondiEntier(v)) << v;
        ASSERT_EQ(xPixel(f, v), xEcranPoint(f, v)) << v;
        ASSERT_EQ(yPixel(f, v), yEcranPoint(f, v)) << v;
        // Coordinates that land on a half pixel.
        const double demi = (std::round(pres(alea)) + 0.5 - f.origineEcranX) / f.pixelsParUnite;
        ASSERT_EQ(xPixel(f, demi), xEcranPoint(f, demi)) << demi;
    }
}

// Whatever a kept record held is written over: its data scribbled on, every record remade in
// place holds what a record made afresh holds (no vertex, name or place left from before).
TEST_F(DessinsEnPlace, NothingARecordHeldBeforeSurvivesItsRemaking) {
    ouvreTousDessins();
    std::size_t griffonnes = 0;
    for (int k = objetRoxy; k <= f->nbObjets; ++k) {
        TdessinObjet* r = dessinObjet(*f, k);
        if (!r) continue;
        ++griffonnes;
        r->style.rouge ^= 0x55;
        r->cadre = 200;
        if (auto* p = std::get_if<TdessinPointEcran>(&r->donnees)) {
            p->texte.affecte("griffonnage");
            p->entree.affecte("griffonnage");  // else the label is rightly kept from its entry
            p->etiquette = {999, -999};
            p->texteMath = p->texteMath ? 0 : 1;
            p->point = {-5, -5};
        } else if (auto* s = std::get_if<TdessinDeuxPoints>(&r->donnees)) {
            *s = {{-7, 7}, {7, -7}};
        } else if (auto* c = std::get_if<TdessinCercleEcran>(&r->donnees)) {
            c->boite = {1, 2, 3, 4};
        } else if (auto* a = std::get_if<TdessinArcEcran>(&r->donnees)) {
            a->debut = a->fin = {3, 3};
        } else if (auto* q = std::get_if<TdessinPolygoneEcran>(&r->donnees)) {
            q->sommets.insert(q->sommets.end(), 3, plat::Point{-1, -1});
        } else if (auto* c = std::get_if<TdessinCourbeEcran>(&r->donnees)) {
            c->sommets.resize(c->sommets.size() + 5);
        }
    }
    ASSERT_GT(griffonnes, 20u);
    for (int k = objetRoxy; k <= f->nbObjets; ++k) calculeDessinObjet(*f, k);
    commeAFresh("scribbled");
}

// What a rebuild reads of an object's code, category and style is kept from one rebuild to the
// next; each change to one of them is followed: the record is the one a rebuild with nothing
// kept makes.
TEST_F(DessinsEnPlace, WhatARebuildKeptOfAnObjectFollowsItsCodeCategoryAndStyle) {
    ouvreTousDessins();
    const int s0 = numero("s0"), m0 = numero("M0");
    TblocDessin& b = *f->blocDessin;
    auto objet = [&](int k) -> TdescripteurObjet& { return objetNumero(*f, k); };
    const std::uint16_t codeSegment = objet(s0).codeConstruction;
    struct Cas {
        const char* quoi;
        int k;
        std::function<void()> change;
        bool dessine;
    };
    const std::vector<Cas> cas = {
        {"a segment", s0, [] {}, true},
        {"hidden", s0, [&] { objet(s0).styleObjet.motStyle |= styleNonDessine; }, false},
        {"shown", s0, [&] { objet(s0).styleObjet.motStyle &= std::uint16_t(~styleNonDessine); }, true},
        {"read as a line", s0, [&] { objet(s0).categorie = categorieDroite; }, true},
        {"as a half-line", s0, [&] { objet(s0).categorie = categorieDemiDroite; }, true},
        {"a segment again", s0, [&] { objet(s0).categorie = categorieSegment; }, true},
        {"of a code not drawn", s0, [&] { objet(s0).codeConstruction = codeVariableReelleLibre; }, true},
        {"its own code", s0, [&] { objet(s0).codeConstruction = codeSegment; }, true},
        {"a point without its mark", m0, [&] { objet(m0).styleObjet.motStyle &= std::uint16_t(~(3u << 9)); f->nomsPointsAffiches = 0; }, false},
        {"with it", m0, [&] { objet(m0).styleObjet.motStyle |= std::uint16_t(1u << 9); }, true},
        {"its colour marked undefined", m0, [&] { objet(m0).styleObjet.motStyle |= styleCouleurIndefinie; }, true},
    };
    for (const Cas& c : cas) {
        c.change();
        calculeDessinObjet(*f, c.k);
        const TdessinObjet* garde = dessinObjet(*f, c.k);
        ASSERT_EQ(garde != nullptr, c.dessine) << c.quoi;
        const std::optional<TdessinObjet> avecFiche = garde ? std::optional<TdessinObjet>(*garde) : std::nullopt;
        const TstyleObjet style = objet(c.k).styleObjet;
        b.fichesDessin = {};
        calculeDessinObjet(*f, c.k);
        const TdessinObjet* frais = dessinObjet(*f, c.k);
        ASSERT_EQ(frais != nullptr, c.dessine) << c.quoi;
        if (frais) {
            EXPECT_TRUE(memeDonnees(*avecFiche, *frais)) << c.quoi;
        }
        EXPECT_TRUE(objet(c.k).styleObjet == style) << c.quoi;
    }
    EXPECT_FALSE(couleurIndefinie(objet(m0).styleObjet));
}

// A record let go by an object that disappears is the one the next object to appear takes:
// a drag in and out of the window allocates nothing after its first step.
TEST_F(DessinsEnPlace, ARecordLetGoIsTakenByTheNextObjectToAppear) {
    ouvreTousDessins();
    const int p0 = numero("P0");
    const TdessinObjet* r = dessinObjet(*f, p0);
    ASSERT_NE(r, nullptr);
    f->blocDessin->dessinDeReserve.reset();
    fixeReelObjet(*f, p0, 1, 40);
    calculeDessinObjet(*f, p0);
    EXPECT_EQ(dessinObjet(*f, p0), nullptr);
    EXPECT_EQ(f->blocDessin->dessinDeReserve.get(), r);
    fixeReelObjet(*f, p0, 1, 7);
    calculeDessinObjet(*f, p0);
    EXPECT_EQ(dessinObjet(*f, p0), r);
    EXPECT_EQ(f->blocDessin->dessinDeReserve, nullptr);
}

// Points are painted over the lines and shapes, the lines over the displays' band, whatever
// their order in the figure: the segment made after its ends is drawn before their dots.
TEST_F(DessinsEnPlace, LayersArePaintedInTheirOrderWhateverTheFiguresOrder) {
    const std::int32_t m = ouvre(ecritFichier("s.v2w", lignes({"Figure Varenda", "A point libre",
                                                                 "Objet libre A, param\xE8tres: 0, 0", "B point libre",
                                                                 "Objet libre B, param\xE8tres: 4, 2", "Segment [AB]",
                                                                 "C point libre", "Objet libre C, param\xE8tres: -3, 1",
                                                                 "Segment [BC]", "Fin de la figure"})));
    ASSERT_GT(m, 0);
    TfigureVarenda& g = figure(m);
    ASSERT_EQ(g.hauteurZoneAffichages, 0);  // no band, no separation lines after the points
    plat::RecorderDc dc;
    dessineFigureSurDC(g, dc);
    std::size_t derniereLigne = 0, premierPoint = dc.calls().size(), lignes = 0, points = 0;
    for (std::size_t i = 0; i < dc.calls().size(); ++i) {
        const plat::DrawKind k = dc.calls()[i].call.kind;
        if (k == plat::DrawKind::Line) {
            derniereLigne = i;
            ++lignes;
        } else if (k == plat::DrawKind::Ellipse || k == plat::DrawKind::SetPixel) {
            premierPoint = std::min(premierPoint, i);
            ++points;
        }
    }
    EXPECT_GE(lignes, 2u);
    EXPECT_GE(points, 3u);
    EXPECT_LT(derniereLigne, premierPoint);
}

// With a band of displays: the displays are painted first, whatever their place in the figure,
// then the band's fill under them, the lines, the points, and the band's two lines last.
TEST_F(DessinsEnPlace, DisplaysArePaintedFirstAndTheBandsLinesLast) {
    const std::int32_t m = ouvre(ecritFichier(
        "b.v2w", lignes({"Figure Varenda", "Hauteur de la zone des affichages: 40", "T affichage du texte: vaut trois",
                         "A point libre", "Objet libre A, param\xE8tres: 0, 0", "B point libre",
                         "Objet libre B, param\xE8tres: 4, -2", "Segment [AB]", "U affichage du texte: ensuite",
                         "Fin de la figure"})));
    ASSERT_GT(m, 0);
    TfigureVarenda& g = figure(m);
    ASSERT_EQ(g.hauteurZoneAffichages, 40);
    plat::RecorderDc dc;
    dessineFigureSurDC(g, dc);
    const auto& appels = dc.calls();
    std::size_t bande = appels.size();
    std::vector<std::size_t> affichages, lignesTracees, points;
    for (std::size_t i = 0; i < appels.size(); ++i) {
        const plat::DrawCall& c = appels[i].call;
        if (c.kind == plat::DrawKind::FillRect && c.points[0] == plat::Point{0, 39}) bande = i;
        // The displays' characters are written in the band, the points' names below it.
        if (c.kind == plat::DrawKind::Text && c.points[0].y < 39) affichages.push_back(i);
        if (c.kind == plat::DrawKind::Line) lignesTracees.push_back(i);
        if (c.kind == plat::DrawKind::Ellipse || c.kind == plat::DrawKind::SetPixel) points.push_back(i);
    }
    ASSERT_LT(bande, appels.size());
    ASSERT_GE(affichages.size(), 17u);  // "vaut trois", "ensuite"
    ASSERT_GE(lignesTracees.size(), 3u);
    ASSERT_GE(points.size(), 2u);
    EXPECT_LT(affichages.back(), bande);
    EXPECT_LT(bande, lignesTracees.front());
    // The segment before the points, the band's two lines after them.
    const std::size_t n = lignesTracees.size();
    EXPECT_LT(lignesTracees[n - 3], points.front());
    EXPECT_GT(lignesTracees[n - 2], points.back());
    for (const std::size_t i : {lignesTracees[n - 2], lignesTracees[n - 1]}) {
        const std::vector<plat::Point>& l = appels[i].call.points;
        EXPECT_EQ(l[0].y, l[1].y);
        EXPECT_TRUE(l[0].y == 39 || l[0].y == 41) << l[0].y;
    }
}

}  // namespace
