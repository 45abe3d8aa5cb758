/*
 * Paints a space figure from its screen records into the device context held in contexteDessin.
 * dessineFigure lays the background, then the displays, the traces, the other objects and last the
 * points; dessineObjet picks pen, colour and clip rectangle for each and hands its record to the
 * painter of that kind. The painters share one EtatPeintureEspace, and guard objects put back what
 * a paint changed. For the window, redessineFigure paints into a bitmap that copieImageFigureSurDC
 * later copies. Records are not renewed by painting: reconstruitDessinFigure and
 * redimensionneFigure do that first.
 */
#include "space/solids/peinture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "base/arrondis.h"
#include "base/chainefixe.h"
#include "base/erreurs.h"
#include "base/formules.h"
#include "base/noyau.h"
#include "base/sablier.h"
#include "base/tablepartagee.h"
#include "base/decoupage.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "platform/printer.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/styles.h"
#include "space/model/crochets.h"
#include "space/model/formules.h"
#include "space/solids/boite.h"
#include "space/solids/cache.h"
#include "space/solids/cadrage.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/predessin.h"
#include "space/solids/tracesecran.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

// The print is mapped at three device units per logical unit, exactly.
constexpr std::int32_t etendueFenetreImpression = 1000;
// Only the ratio 3000 to 1000 counts, since both are multiplied by the same extents.
// preparePageImpression divides its scale factor by 3 to make up for it.
constexpr std::int32_t etendueVueImpression = 3000;
// Share of the page left free at the left and at the top: a page 4000 units wide is shifted by
// 200.
constexpr double margeImpression = 0.05;

// The three marks are bits of TsommetEcran::marques and can be combined. This one says that no
// line comes from the vertex before.
constexpr std::uint8_t sommetNouveauTrait = 1;
constexpr std::uint8_t sommetCache = 2;
// Tested for meshes, where a vertex without this bit has no usable place and breaks the line.
constexpr std::uint8_t sommetDefini = 128;
constexpr std::int32_t margeCadreLegende = 8;
constexpr std::int32_t retraitLegende = 4;
constexpr std::int32_t styleGras = 2;
constexpr std::int32_t margeMessagePas = 10;

base::ChaineCourte chaine(std::string_view s) { return base::ChaineCourte::de(s); }

// The shared table may be absent: reading then answers false, and fixeOctetFondNoir writes
// nothing.
bool octetFondNoir() {
    const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    return t && t->figuresSurFondNoir;
}
void fixeOctetFondNoir(bool valeur) {
    if (TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees()) t->figuresSurFondNoir = valeur;
}

bool traitsEpais(const TfigureKorimble& f) { return f.traitsEpais != 0; }
bool aEchelle() { return imageDessin().dessinAEchelle != 0; }
// The paint goes to a print or a metafile, not to the window.
bool horsEcran(const TfigureKorimble& f) { return f.impressionEnCours || imageDessin().dessinMetafichier; }
// Wire frame wins over the count: solids may be ready to hide and still hide nothing.
bool solidesCachent(const TfigureKorimble& f) { return f.nombreSolidesCachants != 0 && !f.filDeFer; }
// Hidden pieces are drawn dotted: dotted mode with some solid hiding, outside wire frame.
bool cachesEnPointilles(const TfigureKorimble& f) { return f.pointillesCaches && solidesCachent(f); }
// Lone hidden vertices and marks are left out.
bool cachesOmis(const TfigureKorimble& f) { return solidesCachent(f) && !f.pointillesCaches; }

// Steps count from 1 while objetsEtapes is indexed from 0, so step 3 reads entry 2. An entry of 0
// stands for no object and turns the review off.
bool revueActive(const TfigureKorimble& f) {
    return f.revueEtapes && f.etapeRevue >= 1 && f.etapeRevue <= capaciteEtapes &&
           f.objetsEtapes[static_cast<std::size_t>(f.etapeRevue - 1)] != 0;
}
// Makes no check of its own: call it once revueActive has answered true, or the index may fall
// outside the array.
int objetEtape(const TfigureKorimble& f) { return f.objetsEtapes[static_cast<std::size_t>(f.etapeRevue - 1)]; }

// A segment of n pieces uses n + 1 points, and the last piece reads the point at index
// nombreMorceaux. The count must therefore stay strictly below the number of points.
void verifieMorceaux(const TsegmentDecoupe& s) {
    if (s.nombreMorceaux >= capacitePointsSegmentDecoupe) throw base::ErreurIntervalle("pieces of a cut segment");
}

void ligneHorizontale(plat::Dc& dc, std::int32_t x1, std::int32_t x2, std::int32_t y) {
    dc.moveToEx(x1, y);
    dc.lineTo(x2, y);
}

// What a paint changes for its own time, put back however it ends.
class RemisePeinture {
public:
    // Reads the values as they are now, so it must be built before the paint changes the first of
    // them.
    explicit RemisePeinture(TfigureKorimble& f)
        : f_(f),
          octetNoir_(octetFondNoir()),
          couleurFond_(f.couleurFond),
          hauteurZone_(f.hauteurZoneAffichages),
          rapportErreur_(langageFormules().rapportErreurActif) {}
    ~RemisePeinture() {
        // Needs contexteDessin still set, to take the created pen out of the context before
        // deleting it. The ContexteDessin of dessineFigureDansBitmap outlives this object for that
        // reason.
        restaurePlume(f_);
        fixeOctetFondNoir(octetNoir_);
        f_.couleurFond = couleurFond_;
        f_.hauteurZoneAffichages = hauteurZone_;
        langageFormules().rapportErreurActif = rapportErreur_;
        EtatPeintureEspace& e = etatPeintureEspace();
        // These go back to fixed resting values, not to what they held before the paint.
        e.fondNoir = e.grandePolice = false;
        e.largeurTraitCourante = 1;
        ::SetFontTailleEtType(0, 0);
    }
    RemisePeinture(const RemisePeinture&) = delete;
    RemisePeinture& operator=(const RemisePeinture&) = delete;

private:
    TfigureKorimble& f_;
    bool octetNoir_;
    std::int32_t couleurFond_;
    std::int32_t hauteurZone_;
    bool rapportErreur_;
};

// A display zone lower than this is left out of a print altogether.
constexpr std::int32_t hauteurMinZoneImprimee = 5;

// A print's state ends with its paint, however it ends: the zones are the screen's again.
class FinImpression {
public:
    explicit FinImpression(TfigureKorimble& f) : f_(f) {}
    ~FinImpression() {
        // A paint for the window has nothing to end here.
        if (!f_.impressionEnCours) return;
        TimageDessin& image = imageDessin();
        // The print flags are cleared before the zones are computed, because the computation must
        // find the screen's state and not the print's.
        image.monochrome = 0;
        image.dessinAEchelle = 0;
        f_.impressionEnCours = 0;
        // An exception leaving a destructor would end the program, so a failure of the computation
        // is reported and stops here.
        try {
            calculeZonesDeDessin(f_);
        } catch (...) {
            base::signaleSiFaute();
        }
    }
    FinImpression(const FinImpression&) = delete;
    FinImpression& operator=(const FinImpression&) = delete;

private:
    TfigureKorimble& f_;
};

// The DC of the paint and SaveDC forbidden around mathematical text while it lasts.
class ContexteDessin {
public:
    ContexteDessin(TfigureKorimble& f, plat::Dc& dc) : f_(f) {
        ::setSaveDCautorise(false);
        // The context is borrowed, not owned: it must live longer than this object. The destructor
        // sets the pointer to null and does not bring back an earlier one, so these objects are
        // not to be nested on one figure.
        f.contexteDessin = &dc;
    }
    ~ContexteDessin() {
        f_.contexteDessin = nullptr;
        ::setSaveDCautorise(true);
    }
    ContexteDessin(const ContexteDessin&) = delete;
    ContexteDessin& operator=(const ContexteDessin&) = delete;

private:
    TfigureKorimble& f_;
};

void selectionnePlume(TfigureKorimble& f, std::int32_t style, std::int32_t largeur, std::int32_t couleur) {
    plat::Dc* dc = contextePeinture(f);
    if (!dc) return;
    const plat::HPen plume = plat::createPen(style, largeur, static_cast<plat::Colorref>(couleur));
    // The new pen goes in first, because a pen still selected in a context must not be deleted.
    const plat::HGdiObj ancienne = dc->selectObject(plume);
    // penCree tells whether the pen just replaced was made here. The first one replaced belongs to
    // the context and is left alone; later ones are deleted, so a series of choices keeps a single
    // created pen alive.
    if (f.penCree) plat::deleteObject(ancienne);
    f.penCree = 1;
}

// ---------------------------------------------------------------------------------------------
// Painters by record kind

void dessineSegmentDecoupe(TfigureKorimble& f, plat::Dc& dc, const TsegmentDecoupe& s, std::int32_t k) {
    // Visible pieces use the pen the caller chose, so they come before the dotted pen takes its
    // place. That dotted pen is still selected on return.
    dessineMorceauxVisibles(dc, s);
    if (!f.pointillesCaches) return;
    choisitPlumePointillee(f, k);
    dessineMorceauxCaches(dc, s);
}

void dessineSommetIsole(plat::Dc& dc, const TsommetEcran& v, std::int32_t k) {
    const plat::Point p = sommetEnPixels(v);
    if (horsDecoupage(p.x, p.y)) return;
    dc.setPixel(p.x, p.y, static_cast<plat::Colorref>(k));
    // A hidden vertex stays a mere dot, while a visible one gets a small box around it, so the two
    // can be told apart in dotted mode.
    if (v.marques & sommetCache) {
        dc.moveToEx(p.x, p.y);
        dc.lineTo(p.x, p.y);
        return;
    }
    dc.rectangle(p.x - 1, p.y - 1, p.x + 1, p.y + 1);
    // Wide lines get a second, larger box. For a vertex at (10, 20) the first call takes 9, 19,
    // 11, 21 and this one 8, 18, 12, 22.
    if (etatPeintureEspace().largeurTraitCourante >= 3) dc.rectangle(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
}

// Vertices joined stroke by stroke; a vertex starting a stroke that ends at once stands alone.
template <std::size_t N>
void dessineSommetsLies(const TfigureKorimble& f, plat::Dc& dc, const std::array<TsommetEcran, N>& sommets,
                        int nombre, std::int32_t k) {
    // The count is checked against the array's own size before a vertex is read.
    if (nombre < 0 || nombre > static_cast<int>(N)) throw base::ErreurIntervalle("screen vertices");
    const bool omisCaches = cachesOmis(f);
    auto seul = [&](const TsommetEcran& v) {
        if (omisCaches && (v.marques & sommetCache)) return;
        dessineSommetIsole(dc, v, k);
    };
    // Each turn looks at a pair. With A, B and C where A and B both start a stroke and C does not,
    // the first turn draws A alone and the second joins B to C.
    for (int i = 1; i < nombre; ++i) {
        const TsommetEcran& a = sommets[static_cast<std::size_t>(i - 1)];
        const TsommetEcran& b = sommets[static_cast<std::size_t>(i)];
        if (b.marques & sommetNouveauTrait) {
            if (a.marques & sommetNouveauTrait) seul(a);
            // The last vertex never becomes the first of a pair, so it has to be drawn here when
            // it starts a stroke.
            if (i == nombre - 1) seul(b);
        } else {
            traceArete(dc, a, b);
        }
    }
}

template <std::size_t N>
void dessinePointsSepares(TfigureKorimble& f, plat::Dc& dc, const std::array<TsommetEcran, N>& sommets,
                          int nombre, const TstyleObjet& style, std::int32_t k, bool definisSeulement) {
    if (nombre < 0 || nombre > static_cast<int>(N)) throw base::ErreurIntervalle("screen vertices");
    // Each point is a line of length zero, so the pen's width gives its size: one more than the
    // style's thickness, doubled when thick lines are on.
    choisitPlumePleine(f, epaisseurTrait(style) + 1, k);
    const bool omisCaches = cachesOmis(f);
    for (int i = 0; i < nombre; ++i) {
        const TsommetEcran& v = sommets[static_cast<std::size_t>(i)];
        if (definisSeulement && !(v.marques & sommetDefini)) continue;
        if (omisCaches && (v.marques & sommetCache)) continue;
        // Vertices are stored in thirty-seconds of a pixel: 330 gives 10.3125, rounded to 10. The
        // scale is applied afterwards by dessinePointIsole, so it must not be applied here.
        dessinePointIsole(dc, base::arrondiCoordonnee(v.x / 32.0), base::arrondiCoordonnee(v.y / 32.0));
    }
}

// A null record means no hatching. The pen is the caller's: visible and hidden pieces are asked
// for in separate calls, so the pen changes once for the whole object and not at every line.
void dessineHachures(plat::Dc& dc, const ThachuresEcran* h, bool caches) {
    if (!h) return;
    if (h->nombre > capaciteSegmentsHachuresEcran) throw base::ErreurIntervalle("hatch lines");
    for (int i = 0; i < h->nombre; ++i) {
        const TsegmentDecoupe& s = h->segments[static_cast<std::size_t>(i)];
        if (caches)
            dessineMorceauxCaches(dc, s);
        else
            dessineMorceauxVisibles(dc, s);
    }
}

void dessinePoint(TfigureKorimble& f, plat::Dc& dc, const TdessinPoint& d, std::int32_t k) {
    if (marqueDessinee(d.style)) {
        // The mark is a line of length zero drawn with a pen as wide as the mark, which leaves a
        // dot.
        choisitPlumePleine(f, tailleMarque(d.style), k);
        const std::int32_t x = metAEchelle(d.x), y = metAEchelle(d.y);
        dc.moveToEx(x, y);
        dc.lineTo(x, y);
        restaurePlume(f);
    }
    if (nomDessine(d.style) && f.nomsPointsAffiches) {
        restaurePlume(f);
        ::SetTexteCoul(&dc, k);
        const bool math = d.nomMathematique != 0;
        const bool grand = taillePoliceNom(f, d.style, math) == taillePoliceGrande;
        // The two ways also clip differently: in a print or metafile the point's place decides
        // whether the name is written, in the window the name's own place does.
        if (horsEcran(f))
            dessineNomPointDecale(dc, {d.x, d.y}, {d.xNom, d.yNom}, math, grand, d.nom.vue());
        else
            dessineNomPointA(dc, d.xNom, d.yNom, math, grand, d.nom.vue());
    }
}

void dessineCourbe(TfigureKorimble& f, plat::Dc& dc, const TdessinCourbe& d, std::int32_t k) {
    // dessineSommetIsole reads this width to size a lone vertex. It replaces the value set by
    // dessineObjet and leaves out the doubling for thick lines: a thickness of 2 gives 3, enough
    // for the larger box.
    etatPeintureEspace().largeurTraitCourante = epaisseurTrait(d.style) + 1;
    if (pointsNonLies(d.style))
        dessinePointsSepares(f, dc, d.sommets, d.nombreSommets, d.style, k, false);
    else
        dessineSommetsLies(f, dc, d.sommets, d.nombreSommets, k);
    if (!d.hachures) return;
    // Visible hatches are drawn with the curve's pen, before the dotted pen is chosen for the
    // hidden ones.
    dessineHachures(dc, d.hachures, false);
    if (!cachesEnPointilles(f)) return;
    choisitPlumePointillee(f, k);
    dessineHachures(dc, d.hachures, true);
}

void dessineSphere(TfigureKorimble& f, plat::Dc& dc, const TdessinSphere& d, std::int32_t k) {
    etatPeintureEspace().largeurTraitCourante = epaisseurTrait(d.style) + 1;
    dessineSommetsLies(f, dc, d.sommets, d.nombreSommets, k);
    // The inner network is a second vertex list that may be absent; wire frame shows the outline
    // alone.
    if (f.filDeFer || !d.reseau) return;
    dessineSommetsLies(f, dc, d.reseau->sommets, d.reseau->nombre, k);
}

void dessineCylindre(TfigureKorimble& f, plat::Dc& dc, const TdessinCylindre& d, std::int32_t k) {
    etatPeintureEspace().largeurTraitCourante = epaisseurTrait(d.style) + 1;
    dessineSommetsLies(f, dc, d.sommets1, d.nombreSommets1, k);
    dessineSommetsLies(f, dc, d.sommets2, d.nombreSommets2, k);
    // Both rims, the visible parts of the two side lines and the visible hatches share the
    // object's pen. The hidden parts follow in the same order under the dotted pen, so one change
    // of pen is enough.
    for (std::size_t i = 0; i < 2; ++i)
        if (!d.generatriceNonDessinee[i]) dessineMorceauxVisibles(dc, d.generatrices[i]);
    for (const ThachuresEcran* h : d.hachures) dessineHachures(dc, h, false);
    if (!cachesEnPointilles(f)) return;
    choisitPlumePointillee(f, k);
    for (std::size_t i = 0; i < 2; ++i)
        if (!d.generatriceNonDessinee[i]) dessineMorceauxCaches(dc, d.generatrices[i]);
    for (const ThachuresEcran* h : d.hachures) dessineHachures(dc, h, true);
}

void dessinePolyedre(TfigureKorimble& f, plat::Dc& dc, const TdessinPolyedre& d, std::int32_t k) {
    // Both counts are checked before the first edge is drawn, so a bad record leaves no half-drawn
    // solid.
    if (d.nombreAretes > capaciteAretesEcran || d.nombreFaces > capaciteFacesEcran)
        throw base::ErreurIntervalle("edges or faces of a screen polyhedron");
    // One walk serves both passes: edges marked as not drawn are skipped each time, and the flag
    // chooses between visible and hidden pieces of the edges and of the face hatches.
    auto passe = [&](bool caches) {
        for (std::size_t i = 0; i < d.nombreAretes; ++i) {
            if (d.areteNonDessinee[i]) continue;
            if (caches)
                dessineMorceauxCaches(dc, d.aretes[i]);
            else
                dessineMorceauxVisibles(dc, d.aretes[i]);
        }
        for (std::size_t i = 0; i < d.nombreFaces; ++i) dessineHachures(dc, d.faces[i], caches);
    };
    passe(false);
    if (!cachesEnPointilles(f)) return;
    choisitPlumePointillee(f, k);
    passe(true);
}

void dessineAxe(TfigureKorimble& f, plat::Dc& dc, const TdessinAxe& d, std::int32_t k) {
    dessineSegmentDecoupe(f, dc, d.segment, k);
    // The letter needs a visible axis end, or dotted mode, and a place that is not inside the
    // display zone at the top. Another character in lettre writes nothing.
    if ((d.lettre == 'x' || d.lettre == 'y' || d.lettre == 'z') && (d.finVisible || f.pointillesCaches) &&
        d.yLettre >= f.hauteurZoneAffichages) {
        ::SetTexteCoul(&dc, k);
        const base::ChaineCourte lettre = chaine(std::string_view(&d.lettre, 1));
        ::EmessG(&dc, &lettre, metAEchelle(d.xLettre), metAEchelle(d.yLettre));
    }
    if (!repereGradue(d.style) || d.nombreGraduations == 0) return;
    if (d.nombreGraduations > capaciteGraduationsEcran) throw base::ErreurIntervalle("marks of an axis");
    // A solid pen is chosen anew because the segment above may have left the dotted one. Marks are
    // dots one unit wider than separate points of the same style.
    choisitPlumePleine(f, epaisseurTrait(d.style) + 2, k);
    const bool omisCaches = cachesOmis(f);
    for (std::size_t i = 0; i < d.nombreGraduations; ++i) {
        // Without dotted mode hidden marks disappear; with it they are drawn just like the visible
        // ones.
        if (omisCaches && d.graduationCachee[i]) continue;
        const std::int32_t x = metAEchelle(d.graduations[i].x), y = metAEchelle(d.graduations[i].y);
        dc.moveToEx(x, y);
        dc.lineTo(x, y);
    }
}

void dessineAffichage(TfigureKorimble& f, plat::Dc& dc, const TdessinAffichage& d, std::int32_t k) {
    ::SetTexteCoul(&dc, k);
    restaurePlume(f);
    // A display is written whole or not at all. With y 30, haut 20 and hauteur 25 its bottom is at
    // 35: a zone 35 high keeps it, one 34 high drops it.
    if (d.y - d.haut + d.hauteur > f.hauteurZoneAffichages) return;
    // The display zone keeps its pixel height: only x is scaled.
    const std::int32_t x = metAEchelle(d.x), y = d.y - d.haut;
    if (horsDecoupage(x, y)) return;
    dessineNomPoint(dc, x, y, true, true, d.texte.vue());
}

void dessineMaillage(TfigureKorimble& f, plat::Dc& dc, const TdessinMaillage& d, std::int32_t k) {
    etatPeintureEspace().largeurTraitCourante = epaisseurTrait(d.style) + 1;
    // The product is taken as long long, since two large sizes could overflow an int and slip
    // under the limit. Once it has passed, the int product below holds the same value.
    if (d.nU < 0 || d.nV < 0 || static_cast<long long>(d.nU) * d.nV > capaciteSommetsMaillageEcran)
        throw base::ErreurIntervalle("mesh size");
    const int total = d.nU * d.nV;
    // Separate points replace both families of lines, and undefined vertices are left out.
    if (pointsNonLies(d.style)) {
        dessinePointsSepares(f, dc, d.sommets, total, d.style, k, true);
        return;
    }
    // Each flag suppresses the other family: a removes the lines that follow the first index, b
    // those that follow the second. With neither set, both families are drawn.
    bool a = lignesNiveauPremierParametre(d.style), b = lignesNiveauSecondParametre(d.style);
    if (d.parametresPermutes) std::swap(a, b);
    auto sommet = [&](int i, int j) -> const TsommetEcran& {
        // Indices start at 1 and rows hold nV vertices: with nV equal to 5, sommet(2, 3) is entry
        // 7.
        return d.sommets[static_cast<std::size_t>((i - 1) * d.nV + (j - 1))];
    };
    // With a complete mesh and nothing hiding, neighbours are joined without looking at their
    // marks. Otherwise the walk below tests each vertex.
    if (d.maillageComplet && (f.filDeFer || f.nombreSolidesCachants == 0)) {
        if (!b)
            for (int i = 1; i <= d.nU; ++i)
                for (int j = 2; j <= d.nV; ++j) traceArete(dc, sommet(i, j - 1), sommet(i, j));
        if (!a)
            for (int j = 1; j <= d.nV; ++j)
                for (int i = 2; i <= d.nU; ++i) traceArete(dc, sommet(i - 1, j), sommet(i, j));
        return;
    }
    // One walk: an undefined point breaks the line, a hidden one too and stands alone in dotted
    // mode, drawn once when both families are walked.
    auto marche = [&](bool seconde, bool seulsCaches) {
        // p picks the line and q runs along it. The second family swaps the two roles, so sommet
        // receives its indices the other way round.
        const int n1 = seconde ? d.nV : d.nU, n2 = seconde ? d.nU : d.nV;
        for (int p = 1; p <= n1; ++p) {
            const TsommetEcran* precedent = nullptr;
            for (int q = 1; q <= n2; ++q) {
                const TsommetEcran& v = seconde ? sommet(q, p) : sommet(p, q);
                if (!(v.marques & sommetDefini)) {
                    precedent = nullptr;
                } else if (v.marques & sommetCache) {
                    if (f.pointillesCaches && seulsCaches) dessineSommetIsole(dc, v, k);
                    precedent = nullptr;
                } else {
                    // Two neighbours are joined when both are defined and visible; a vertex after
                    // a break just starts a new line.
                    if (precedent) traceArete(dc, *precedent, v);
                    precedent = &v;
                }
            }
        }
    };
    if (!b) marche(false, true);
    // The last argument is true exactly when the walk above was skipped, so hidden vertices are
    // drawn by one walk whichever families are shown.
    if (!a) marche(true, b);
}

void dessineCadreImage(TfigureKorimble& f, plat::Dc& dc) {
    const double w = f.largeurFenetre, h = f.hauteurFenetre;
    const auto& c = f.cadreImage;
    // The frame is kept as fractions of the window, left, top, right, bottom, and follows its
    // size: 0.25 in a window 800 wide gives 200.
    const std::int32_t g = base::arrondiCoordonnee(w * c[0]), t = base::arrondiCoordonnee(h * c[1]);
    const std::int32_t d = base::arrondiCoordonnee(w * c[2]), b = base::arrondiCoordonnee(h * c[3]);
    auto rectangle = [&](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
        traceSegmentClippe(dc, x1, y1, x2, y1);
        traceSegmentClippe(dc, x2, y1, x2, y2);
        traceSegmentClippe(dc, x2, y2, x1, y2);
        traceSegmentClippe(dc, x1, y2, x1, y1);
    };
    rectangle(g, t, d, b);
    rectangle(g + 2, t + 2, d - 2, b - 2);
}

// The definition of the step's object in a light yellow box along the window's bottom.
void dessineLegendeEtape(TfigureKorimble& f, plat::Dc& dc) {
    // Relies on dessineFigure having checked blocDessin, and on revueActive for the step's index.
    TblocDessin& b = *f.blocDessin;
    const int objet = objetEtape(f);
    // The hook may not be installed: the caption is then empty and the box is still drawn.
    b.legendeEtape = crochetsCreation.definitionMathObjet ? crochetsCreation.definitionMathObjet(f, objet) : std::string();
    const std::int32_t taille = traitsEpais(f) ? taillePoliceEpaisse : taillePoliceNormale;
    ::SetFontTailleEtType(taille, traitsEpais(f) ? styleGras : 0);
    const base::ChaineCourte texte = chaine(b.legendeEtape);
    std::int32_t dessus = 0, dessous = 0, largeur = 0;
    std::uint8_t analysable = 0;
    ::EncombrementExpG(&texte, &dessus, &dessous, &analysable, &largeur);
    b.largeurLegende = largeur;
    b.hautLegende = dessus;
    b.basLegende = dessous;
    b.legendeAnalysable = analysable;
    // With dessus -12 and dessous 6 the box is 18 + 8 = 26 high. In a window 400 high it starts at
    // 374 and ends at 400, so it touches the bottom whatever the text's height.
    b.hauteurCadreLegende = dessous - dessus + margeCadreLegende;
    b.hautCadreLegende = f.hauteurFenetre - (dessous - dessus) - margeCadreLegende;
    b.basCadreLegende = b.hautCadreLegende + b.hauteurCadreLegende;
    b.ligneLegende = b.hautCadreLegende;
    const plat::HBrush brosse = plat::createSolidBrush(static_cast<plat::Colorref>(couleurJauneClair));
    dc.fillRect({0, b.hautCadreLegende, f.largeurFenetre + 1, b.basCadreLegende}, brosse);
    // The brush was passed to fillRect and never selected, so it can be deleted at once.
    plat::deleteObject(brosse);
    const bool noir = etatPeintureEspace().fondNoir;
    dc.selectObject(plat::getStockObject(noir ? plat::WHITE_PEN : plat::BLACK_PEN));
    ligneHorizontale(dc, 0, f.largeurFenetre, b.ligneLegende);
    dc.selectObject(plat::getStockObject(plat::BLACK_PEN));
    std::int32_t couleur = couleurBleue, styleExpression = styleGras, styleTexte = 0;
    const double colonne = double(retraitLegende) / ::larg();
    // Place is given in character widths and line heights, hence the divisions. Taking dessus away
    // puts the text's top 4 pixels under the box's top: 374 + 4 + 12 = 390 for the base line, 378
    // for the top.
    const double ligne = double(b.hautCadreLegende + retraitLegende - dessus) / ::haut();
    ::ExpFormColExpColTxtTypExpTypTxtTaille(&dc, &texte, &couleur, colonne, ligne, &couleur, &styleExpression,
                                            &styleTexte, taille);
    ::SetFontTailleEtType(0, 0);
}

// The step of a rotation or of piloting in a box at the top left, for one paint.
void dessineMessagePas(TfigureKorimble& f, plat::Dc& dc) {
    // Cleared first, so that it is set after the paint only if this very paint showed the message.
    f.messagePasAffiche = 0;
    if (f.messagePasAAfficher && !horsEcran(f)) {
        ::SetFontTaille(0);
        const base::ChaineCourte texte = chaine(f.texteMessagePas.vue());
        const bool rotation = f.messagePasRotation != 0;
        ::EmessStylePave(&dc, &texte, rotation ? couleurBleue : couleurJaune, 0, 0,
                         double(texte.longueur) * ::larg() + margeMessagePas, double(::haut()) + margeMessagePas,
                         rotation ? couleurJaune : couleurNoire, styleGras);
        ::SetFontTailleEtType(0, 0);
        f.messagePasAffiche = 1;
    }
    // The request is used up by one paint, even by a print or metafile, which shows no message.
    f.messagePasAAfficher = 0;
}

// Whether some display among 7..count is drawn.
bool affichageDessine(const TfigureKorimble& f) {
    for (int n = premierObjetDessine; n <= f.nombreObjets; ++n) {
        const TdescripteurObjet& d = objetNumero(f, n);
        if (d.categorie == categorieAffichage && objetDessine(d.style)) return true;
    }
    return false;
}

// haut is the first row filled, in unscaled pixels, and what lies above it is kept. dessineFigure
// uses this to clear everything below the display zone.
void peintFond(TfigureKorimble& f, plat::Dc& dc, std::int32_t couleur, std::int32_t haut) {
    const plat::HBrush brosse = plat::createSolidBrush(static_cast<plat::Colorref>(couleur));
    // Without a pen the fill leaves no outline. The black stock pen is in place on return.
    const plat::HGdiObj anciennePlume = dc.selectObject(plat::getStockObject(plat::NULL_PEN));
    const std::int32_t ancienMode = dc.setBkMode(plat::OPAQUE);
    // To scale the background still covers the whole picture.
    dc.fillRect({0, haut, metAEchelle(f.largeurFenetre + 1), metAEchelle(f.hauteurFenetre + 1)}, brosse);
    dc.selectObject(anciennePlume);
    dc.selectObject(plat::getStockObject(plat::BLACK_PEN));
    dc.setBkMode(ancienMode);
    plat::deleteObject(brosse);
}

void copieImageFond(const TfigureKorimble& f, plat::Dc& dc) {
    if (f.imageHote == 0) return;
    // Without a host picture, or when its size cannot be read or it cannot be selected, the plain
    // background stays. The picture is copied at its own size from the top left corner, never
    // stretched.
    const std::optional<plat::Size> taille = plat::bitmapSize(f.imageHote);
    if (!taille) return;
    plat::ImageDc source(1, 1);
    if (!source.selectObject(f.imageHote)) return;
    dc.bitBlt(0, 0, taille->cx, taille->cy, source, 0, 0, plat::SRCCOPY);
}

bool modeTraceBloque(const TfigureKorimble& f) { return f.modeTrace && !f.modeTraceALaDemande; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// State, pens and geometry

EtatPeintureEspace& etatPeintureEspace() {
    // A single state serves all figures, so one paint must end before another begins.
    static EtatPeintureEspace e;
    return e;
}

// Null outside a paint, so the callers that may run then test the answer.
plat::Dc* contextePeinture(const TfigureKorimble& f) { return static_cast<plat::Dc*>(f.contexteDessin); }

std::int32_t couleurSurFond(std::int32_t couleur) {
    // On a black background black and white change places; other colours pass unchanged.
    if (!etatPeintureEspace().fondNoir) return couleur;
    if (couleur == couleurNoire) return couleurBlanche;
    if (couleur == couleurBlanche) return couleurNoire;
    return couleur;
}

void choisitPlumeStyle(TfigureKorimble& f, const TstyleObjet& style, std::int32_t couleur) {
    const bool tirete = traitTirete(style);
    // Printers draw dashes only with pens of width 0.
    const int largeur = tirete && f.impressionEnCours ? 0 : epaisseurTrait(style) * (traitsEpais(f) ? 2 : 1);
    // With thick lines a thickness of 2 gives a pen of 4, while a printed dashed line keeps 0
    // whatever its style.
    selectionnePlume(f, tirete ? plat::PS_DASH : plat::PS_SOLID, largeur, couleur);
}

void choisitPlumeDescripteur(TfigureKorimble& f, const TstyleObjet& style, std::int32_t couleur) {
    choisitPlumeStyle(f, style, couleur);
}

void choisitPlumePleine(TfigureKorimble& f, std::int32_t largeur, std::int32_t couleur) {
    // Callers give the width for normal lines and must not double it themselves.
    selectionnePlume(f, plat::PS_SOLID, largeur * (traitsEpais(f) ? 2 : 1), couleur);
}

void choisitPlumePointillee(TfigureKorimble& f, std::int32_t couleur) {
    // To scale, hidden pieces are dashes drawn by hand with the pen in place.
    if (aEchelle()) return;
    selectionnePlume(f, plat::PS_DOT, f.impressionEnCours ? 0 : 1, couleur);
}

void restaurePlume(TfigureKorimble& f) {
    if (!f.penCree) return;
    // Cleared before the context is looked up, so a second call does nothing and the flag does not
    // outlive the context.
    f.penCree = 0;
    plat::Dc* dc = contextePeinture(f);
    if (!dc) return;
    // selectObject hands back the pen it replaces, here the created one, which can be deleted now
    // that a stock pen has its place.
    plat::deleteObject(dc->selectObject(plat::getStockObject(plat::BLACK_PEN)));
}

void traceLigneDC(plat::Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    dc.moveToEx(x1, y1);
    dc.lineTo(x2, y2);
}

bool horsDecoupage(std::int32_t x, std::int32_t y) {
    const plat::Rect& r = etatPeintureEspace().rectangleDecoupage;
    // The four borders count as inside: a point with x equal to right is still drawn.
    return x < r.left || x > r.right || y < r.top || y > r.bottom;
}

void traceSegmentClippe(plat::Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // Takes final coordinates and applies no scale. traceSegment is the entry for unscaled pixels,
    // traceArete the one for vertices.
    if (base::decoupeSegment(x1, y1, x2, y2, etatPeintureEspace().rectangleDecoupage) == base::decoupeRien) return;
    traceLigneDC(dc, x1, y1, x2, y2);
}

std::int32_t metAEchelle(std::int32_t n) {
    // With a factor of 2.5, 10 becomes 25. The result must not be passed through here again, or it
    // would be scaled twice.
    return aEchelle() ? base::arrondiCoordonnee(n * imageDessin().facteurEchelle) : n;
}

void traceSegment(plat::Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    traceSegmentClippe(dc, metAEchelle(x1), metAEchelle(y1), metAEchelle(x2), metAEchelle(y2));
}

plat::Point sommetEnPixels(const TsommetEcran& v) {
    // The scale comes before the rounding, to keep the fraction of a pixel: 72 is 2.25 pixels and
    // gives 9 at factor 4, where rounding first would give 8.
    const double k = aEchelle() ? imageDessin().facteurEchelle : 1.0;
    return {base::arrondiCoordonnee(v.x / 32.0 * k), base::arrondiCoordonnee(v.y / 32.0 * k)};
}

void traitPointilleManuel(plat::Dc& dc, plat::Point a, plat::Point b) {
    // The ends come unscaled and are scaled before the dashes are counted, so dashes keep about
    // the same length at any scale.
    a = {metAEchelle(a.x), metAEchelle(a.y)};
    b = {metAEchelle(b.x), metAEchelle(b.y)};
    if (base::decoupeSegment(a.x, a.y, b.x, b.y, etatPeintureEspace().rectangleDecoupage) == base::decoupeRien) return;
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    // One step is about 4 units, with at least 3 steps. The number is made odd so that dashes and
    // gaps alternate evenly and both ends stay clear.
    long n = std::max(3L, std::lround(std::hypot(dx, dy) / 4));
    if (n % 2 == 0) --n;
    const double px = dx / double(n), py = dy / double(n);
    // A length of 40 gives 10 steps, reduced to 9 of about 4.44. Dashes fall on steps 1, 3, 5 and
    // 7, and each covers 0.7 of its step: the first runs from about 4.9 to 8.
    for (long k = 1; k <= n - 2; k += 2) {
        const double x = a.x + double(k) * px, y = a.y + double(k) * py;
        traceLigneDC(dc, base::arrondiCoordonnee(x + 0.1 * px), base::arrondiCoordonnee(y + 0.1 * py),
                     base::arrondiCoordonnee(x + 0.8 * px), base::arrondiCoordonnee(y + 0.8 * py));
    }
}

void traceArete(plat::Dc& dc, const TsommetEcran& a, const TsommetEcran& b) {
    // Looks at no mark: the callers decide beforehand whether the two vertices are to be joined.
    const plat::Point p = sommetEnPixels(a), q = sommetEnPixels(b);
    traceSegmentClippe(dc, p.x, p.y, q.x, q.y);
}

void dessinePointIsole(plat::Dc& dc, std::int32_t x, std::int32_t y) {
    // Expects unscaled pixels. The size of the dot comes from the pen in place.
    x = metAEchelle(x);
    y = metAEchelle(y);
    if (horsDecoupage(x, y)) return;
    dc.moveToEx(x, y);
    dc.lineTo(x, y);
}

void dessineMorceauxVisibles(plat::Dc& dc, const TsegmentDecoupe& s) {
    verifieMorceaux(s);
    // Pieces are visible and hidden by turns, and premierCache says how the first one is. With
    // three pieces and a visible first, pieces 0 and 2 are drawn here and piece 1 by
    // dessineMorceauxCaches.
    for (std::size_t i = s.premierCache ? 1 : 0; i < s.nombreMorceaux; i += 2)
        traceSegment(dc, s.x[i], s.y[i], s.x[i + 1], s.y[i + 1]);
}

void dessineMorceauxCaches(plat::Dc& dc, const TsegmentDecoupe& s) {
    verifieMorceaux(s);
    // To scale, choisitPlumePointillee leaves the solid pen in place, so the dashes have to be
    // made by hand or hidden pieces would look visible.
    const bool aLaMain = aEchelle();
    for (std::size_t i = s.premierCache ? 0 : 1; i < s.nombreMorceaux; i += 2) {
        if (aLaMain)
            traitPointilleManuel(dc, {s.x[i], s.y[i]}, {s.x[i + 1], s.y[i + 1]});
        else
            traceSegment(dc, s.x[i], s.y[i], s.x[i + 1], s.y[i + 1]);
    }
}

void dessineNomPoint(plat::Dc& dc, std::int32_t x, std::int32_t y, bool mathematique, bool grand,
                     std::string_view texte) {
    // Longer texts are cut to what a Chaine80 holds.
    texte = texte.substr(0, base::Chaine80::capacite);
    if (mathematique) {
        std::int32_t taille = 0, style = 0;
        // grandePolice is set by dessineObjet for one object at a time. Without it, size and style
        // stay 0 and grand has no effect.
        if (etatPeintureEspace().grandePolice) {
            taille = grand ? taillePoliceGrande : taillePoliceEpaisse;
            style = styleGras;
        }
        const base::ChaineCourte t = chaine(texte);
        ::KRexpformTailleTypCol(&dc, &t, taille, double(x) / ::larg(), double(y) / ::haut(), style, ::CouleurTexte());
        return;
    }
    // A quote sign after the first letter stays with it: A'1 is written as A' with index 1, and A1
    // as A with index 1. The index goes one character to the right and half a line lower.
    const std::size_t k = texte.size() >= 2 && (texte[1] == '"' || texte[1] == '\'') ? 2 : 1;
    const base::ChaineCourte debut = chaine(texte.substr(0, k));
    ::EmessG(&dc, &debut, x, y);
    if (texte.size() <= k) return;
    const base::ChaineCourte indice = chaine(texte.substr(k));
    ::EmessG(&dc, &indice, x + ::larg(), y + ::haut() / 2.0);
}

void dessineNomPointA(plat::Dc& dc, std::int32_t x, std::int32_t y, bool mathematique, bool grand,
                      std::string_view texte) {
    // Position and clipping both concern the name itself. dessineNomPoint receives final
    // coordinates and scales nothing.
    x = metAEchelle(x);
    y = metAEchelle(y);
    if (horsDecoupage(x, y)) return;
    dessineNomPoint(dc, x, y, mathematique, grand, texte);
}

void dessineNomPointDecale(plat::Dc& dc, plat::Point point, plat::Point nom, bool mathematique, bool grand,
                           std::string_view texte) {
    // The point is scaled, the offset is not: a point at 100 with its name at 108 gives 300 and
    // 308 at factor 3. A point outside the clip rectangle loses its name.
    const std::int32_t x = metAEchelle(point.x), y = metAEchelle(point.y);
    if (horsDecoupage(x, y)) return;
    // The label keeps its distance in pixels from its point, whatever the scale.
    dessineNomPoint(dc, base::arrondiCoordonnee(double(x) + nom.x - point.x),
                    base::arrondiCoordonnee(double(y) + nom.y - point.y), mathematique, grand, texte);
}

// ---------------------------------------------------------------------------------------------
// Painting

void dessineObjet(TfigureKorimble& f, int n) {
    plat::Dc* pdc = contextePeinture(f);
    const TdessinObjet* pd = dessinObjet(f, n);
    // An object without a screen record is skipped silently, and so is any call made outside a
    // paint.
    if (!pdc || !pd) return;
    plat::Dc& dc = *pdc;
    const TdessinObjet& d = *pd;
    EtatPeintureEspace& e = etatPeintureEspace();
    dc.setBkMode(plat::TRANSPARENT);
    // In monochrome all objects become black, whatever their style.
    const std::int32_t couleur = imageDessin().monochrome ? couleurNoire : couleurRVB(d.style);
    ::SetTexteCoul(&dc, e.fondNoir && couleur == couleurNoire ? couleurBlanche : couleur);
    const std::int32_t k = couleurSurFond(couleur);
    // Displays and drawing have separate zones, so neither spills into the other. The rectangle
    // stays changed afterwards, which is why dessineFigure sets it again before its own lines.
    e.rectangleDecoupage = d.genre == genreDessinAffichage ? f.blocDessin->zoneAffichage : f.blocDessin->zoneDessin;
    choisitPlumeStyle(f, d.style, k);
    e.largeurTraitCourante = epaisseurTrait(d.style) * (traitsEpais(f) ? 2 : 1) + 1;
    // The larger bold font is for thick lines alone, and for the three kinds of record that write
    // text.
    e.grandePolice = traitsEpais(f) && (d.genre == genreDessinPoint || d.genre == genreDessinAffichage ||
                                        d.genre == genreDessinAxe);
    if (e.grandePolice) {
        std::int32_t taille = taillePoliceLettreAxe(f);
        if (d.genre == genreDessinAffichage) taille = taillePoliceAffichage(f);
        if (d.genre == genreDessinPoint) {
            const auto& p = commeDessin<TdessinPoint>(d);
            taille = taillePoliceNom(f, p.style, p.nomMathematique != 0);
        }
        ::SetFontTailleEtType(taille, styleGras);
    }
    // genre must agree with the record's real type, as each cast relies on it. A kind not listed
    // draws nothing.
    switch (d.genre) {
    case genreDessinPoint: dessinePoint(f, dc, commeDessin<TdessinPoint>(d), k); break;
    case genreDessinLigne: dessineSegmentDecoupe(f, dc, commeDessin<TdessinLigne>(d).segment, k); break;
    case genreDessinCourbe: dessineCourbe(f, dc, commeDessin<TdessinCourbe>(d), k); break;
    case genreDessinAffichage: dessineAffichage(f, dc, commeDessin<TdessinAffichage>(d), k); break;
    case genreDessinAxe: dessineAxe(f, dc, commeDessin<TdessinAxe>(d), k); break;
    case genreDessinPolyedre: dessinePolyedre(f, dc, commeDessin<TdessinPolyedre>(d), k); break;
    case genreDessinSphere: dessineSphere(f, dc, commeDessin<TdessinSphere>(d), k); break;
    case genreDessinCylindre: dessineCylindre(f, dc, commeDessin<TdessinCylindre>(d), k); break;
    case genreDessinMaillage: dessineMaillage(f, dc, commeDessin<TdessinMaillage>(d), k); break;
    default: break;
    }
    if (e.grandePolice) {
        ::SetFontTailleEtType(0, 0);
        // Cleared with the font, so that the next object does not inherit the large text.
        e.grandePolice = false;
    }
    restaurePlume(f);
}

// These entries reach the painters directly. Pen, clip rectangle and background mode, which
// dessineObjet would have set, are left to the caller.
void peintCourbe(TfigureKorimble& f, plat::Dc& dc, const TdessinCourbe& d, std::int32_t k) { dessineCourbe(f, dc, d, k); }
void peintPolyedre(TfigureKorimble& f, plat::Dc& dc, const TdessinPolyedre& d, std::int32_t k) {
    dessinePolyedre(f, dc, d, k);
}
void peintMaillage(TfigureKorimble& f, plat::Dc& dc, const TdessinMaillage& d, std::int32_t k) {
    dessineMaillage(f, dc, d, k);
}

bool preparePageImpression(TfigureKorimble& f) {
    plat::Dc* dc = contextePeinture(f);
    const std::optional<plat::PrinterPage> page = plat::printerPage();
    // Each refusal comes before the scale factor is stored and the context is mapped, so false
    // leaves both as they were.
    if (!dc || !page || page->pageWidth <= 0 || page->pageHeight <= 0 || page->horzSize <= 0) return false;
    calculeRectangleDessin(f);
    TimageDessin& image = imageDessin();
    if (image.largeur < 1 || image.hauteur < 1) return false;
    // Device units per millimetre: 4800 units over 200 mm give 24. For a picture 400 pixels wide
    // wanted at 100 mm, the factor is 24 * (100 / 400) / 3 = 2, and 400 * 2 * 3 = 2400 units are
    // indeed 100 mm.
    const double p = double(page->pageWidth) / page->horzSize;
    double facteur = 0;
    if (f.referenceLargeurImage)
        facteur = p * (f.millimetresReference / double(image.largeur)) / 3;
    else if (f.pixelsParUnite > 0)
        facteur = f.millimetresReference / f.pixelsParUnite * p / 3;
    // Written as a negation so that a NaN is refused too. The factor is still 0 here when no
    // reference size applies.
    if (!(facteur > 0) || !std::isfinite(facteur)) return false;
    const plat::Size e = dc->windowExt();
    const auto origineX = base::arrondi32(image.gauche * facteur), origineY = base::arrondi32(image.haut * facteur);
    const auto largeur = base::arrondi32(image.largeur * facteur * 3), hauteur = base::arrondi32(image.hauteur * facteur * 3);
    const auto margeX = base::arrondi32(page->pageWidth * margeImpression);
    const auto margeY = base::arrondi32(page->pageHeight * margeImpression);
    // Each rounding to 32 bits may yield no value, so all six are checked before any is used.
    if (!origineX || !origineY || !largeur || !hauteur || !margeX || !margeY) return false;
    image.facteurEchelle = facteur;
    // Exactly three device units a logical one: rounding f and 3f apart would not keep it.
    dc->setMapMode(plat::MM_ANISOTROPIC);
    dc->setWindowExtEx(e.cx * etendueFenetreImpression, e.cy * etendueFenetreImpression);
    dc->setViewportExtEx(e.cx * etendueVueImpression, e.cy * etendueVueImpression);
    // The picture's corner becomes the origin, and the margins then move it into the page.
    dc->setWindowOrgEx(*origineX, *origineY);
    dc->offsetViewportOrgEx(*margeX, *margeY);
    const plat::Point o = dc->viewportOrg();
    // Clipping is given in device units, so it starts from the viewport origin and uses sizes
    // already multiplied by 3.
    const plat::Rect decoupe{o.x, o.y, o.x + *largeur, o.y + *hauteur};
    dc->selectClipRect(&decoupe);
    return true;
}

void dessineFigure(TfigureKorimble& f) {
    plat::Dc* pdc = contextePeinture(f);
    if (!pdc || !f.blocDessin) return;
    plat::Dc& dc = *pdc;
    // Built before the first change and destroyed last, after finImpression, so the display zone's
    // height is put back once the zones have been computed again.
    const RemisePeinture remise(f);
    EtatPeintureEspace& e = etatPeintureEspace();
    e.rectangleDecoupage = f.rectangleImage;

    if (f.fondPropre) f.couleurFond = f.couleurFondPropre;
    // Black is used for a figure standing alone, without a background colour of its own, and
    // painted for the window. A print or metafile keeps the ordinary background.
    e.fondNoir = octetFondNoir() && figureAutonome(f) && !f.fondPropre && !horsEcran(f);
    // The shared flag carries this paint's own decision until RemisePeinture puts the former value
    // back.
    fixeOctetFondNoir(e.fondNoir);
    const std::int32_t fond = e.fondNoir ? couleurNoire : f.couleurFond;

    // A print is mapped onto its page before anything is painted, so that the background and
    // the displays land on the picture, inside its clip.
    const FinImpression finImpression(f);
    if (f.impressionEnCours) {
        // Without a display to show, or with a zone too low, the print gives no room to the zone.
        // This must be settled before the zones are computed below.
        if (f.hauteurZoneAffichages < hauteurMinZoneImprimee || !affichageDessine(f)) f.hauteurZoneAffichages = 0;
        imageDessin().dessinAEchelle = 1;
        // A page that cannot be measured prints nothing.
        if (!preparePageImpression(f)) return;
        calculeZonesDeDessin(f);
        imageDessin().monochrome = imageDessin().impressionNoirEtBlanc;
    }

    peintFond(f, dc, fond, 0);
    copieImageFond(f, dc);
    dc.setBkMode(plat::TRANSPARENT);
    // During a review the objects created after the step's one are not painted.
    const int dernier = revueActive(f) ? std::min<int>(objetEtape(f), f.nombreObjets) : f.nombreObjets;
    if (!affichageDessine(f)) f.hauteurZoneAffichages = 0;

    if (f.hauteurZoneAffichages > 0) {
        e.rectangleDecoupage = f.rectangleImage;
        for (int n = nombreObjetsPredefinis + 1; n <= dernier; ++n)
            if (objetNumero(f, n).categorie == categorieAffichage) dessineObjet(f, n);
        restaurePlume(f);
        // Displays are painted first, then the background is laid again from the zone's lower
        // edge, which wipes out whatever hung below it. The drawing must therefore come
        // afterwards.
        peintFond(f, dc, fond, f.hauteurZoneAffichages - 1);
    }
    ::SetFontTailleEtType(0, 0);
    // Traces go under the objects, on the background just laid again.
    if (f.traces) dessineTraces(f);

    for (int n = premierObjetDessine; n <= dernier; ++n) {
        const TcategorieObjet c = objetNumero(f, n).categorie;
        if (c != categoriePoint && c != categorieAffichage) dessineObjet(f, n);
    }
    // Points get a walk of their own after the rest, so that no line or hatch covers a mark or a
    // name.
    for (int n = premierObjetDessine; n <= dernier; ++n)
        if (objetNumero(f, n).categorie == categoriePoint) dessineObjet(f, n);
    restaurePlume(f);

    if (f.hauteurZoneAffichages > 0) {
        e.rectangleDecoupage = f.rectangleImage;
        dc.selectObject(plat::getStockObject(e.fondNoir ? plat::WHITE_PEN : plat::BLACK_PEN));
        const std::int32_t droite = metAEchelle(f.largeurFenetre);
        // A double line closes the zone. The right end is scaled but the height is not, as the
        // zone keeps its height in pixels.
        ligneHorizontale(dc, 0, droite, f.hauteurZoneAffichages - 1);
        ligneHorizontale(dc, 0, droite, f.hauteurZoneAffichages + 1);
        dc.selectObject(plat::getStockObject(plat::BLACK_PEN));
    }
    // The frames and the step message belong to the window, not to a print.
    const bool ecran = !horsEcran(f);
    if (ecran && f.cadreImageAffiche) {
        dc.selectObject(plat::getStockObject(plat::NULL_BRUSH));
        dc.selectObject(plat::getStockObject(e.fondNoir ? plat::WHITE_PEN : plat::BLACK_PEN));
        dessineCadreImage(f, dc);
        dc.selectObject(plat::getStockObject(plat::BLACK_PEN));
        dc.selectObject(plat::getStockObject(plat::WHITE_BRUSH));
    }
    dessineMessagePas(f, dc);
    if (ecran && !figureAutonome(f) && f.fenetreFigure != 0 && f.fenetreFigure == f.fenetreDessinHote)
        ::DessineRectangle(&dc, 1, couleurBleue, 0, 0, f.largeurFenetre - 1, f.hauteurFenetre - 1);
    if (revueActive(f)) dessineLegendeEtape(f, dc);
    // dessineObjet narrowed the rectangle to a zone; it is the whole picture again for what
    // follows.
    e.rectangleDecoupage = f.rectangleImage;
    if (f.impressionEnCours) {
        const plat::Rect& r = f.rectangleImage;
        ::DessineRectangle(&dc, 1, couleurNoire, r.left, r.top, r.right, r.bottom);
    }
}

void dessineFigureDansBitmap(TfigureKorimble& f) {
    if (!f.blocDessin) creeBlocDessin(f.blocDessin);
    TblocDessin& b = *f.blocDessin;
    // A window may be reduced to nothing, but the bitmap is at least 1 by 1.
    const std::int32_t l = std::max(1, f.largeurFenetre), h = std::max(1, f.hauteurFenetre);
    // The bitmap is kept between paints and replaced when the size changes.
    if (!b.tampon || b.tampon->width() != l || b.tampon->height() != h) b.tampon = std::make_unique<plat::ImageDc>(l, h);
    const plat::ImageDc::Run suite(*b.tampon);
    const ContexteDessin contexte(f, *b.tampon);
    dessineFigure(f);
}

void redessineFigure(TfigureKorimble& f) {
    dessineFigureDansBitmap(f);
    // A figure without a window still gets its bitmap, ready to be copied.
    if (f.fenetreFigure == 0) return;
    // The old content is not erased first, which avoids a flicker, and updateWindow has the
    // repaint done at once.
    plat::invalidateRect(f.fenetreFigure, nullptr, false);
    plat::updateWindow(f.fenetreFigure);
}

void copieImageFigureSurDC(TfigureKorimble& f, plat::Dc& dc) {
    // Paints only when there is no bitmap yet. After a change to the figure redessineFigure must
    // run first, or the former picture is copied.
    if (!f.blocDessin || !f.blocDessin->tampon) dessineFigureDansBitmap(f);
    dc.bitBlt(0, 0, f.largeurFenetre, f.hauteurFenetre, *f.blocDessin->tampon, 0, 0, plat::SRCCOPY);
    if (figureAutonome(f)) return;
    // A hosted picture is framed: blue while it draws in its own window.
    const bool propre = fenetreDessinFigure(f) == f.fenetreFigure;
    const plat::HPen plume = plat::createPen(plat::PS_SOLID, 1, static_cast<plat::Colorref>(propre ? couleurBleue : couleurCyan));
    dc.selectObject(plume);
    const plat::HGdiObj brosse = dc.selectObject(plat::getStockObject(plat::NULL_BRUSH));
    dc.rectangle(0, 0, f.largeurFenetre - 1, f.hauteurFenetre - 1);
    dc.rectangle(0, 0, f.largeurFenetre, f.hauteurFenetre);
    dc.selectObject(brosse);
    dc.selectObject(plat::getStockObject(plat::BLACK_PEN));
    // The black stock pen was selected just before, so this pen is no longer in use.
    plat::deleteObject(plume);
}

// ---------------------------------------------------------------------------------------------
// Rebuilding

void prepareDessinComplet(TfigureKorimble& f) {
    // The order counts: solids can hide once the objects are pre-drawn, the isolated plane then
    // restricts the result, and the screen records come last because they carry the hidden marks
    // and pieces.
    preDessineTout(f);
    prepareSolidesCachants(f);
    restreintDessinsAuPlanIsole(f);
    calculeDessinFigure(f);
}

void reconstruitDessinFigure(TfigureKorimble& f) {
    for (int n = premierObjetDessine; n <= f.nombreObjets; ++n) liberePreDessinObjet(f, n);
    // Goes up to the capacity and not just to the present count, so records left by objects that
    // no longer exist disappear too.
    for (int n = premierObjetDessine; n <= capaciteObjets; ++n) retireDessinObjet(f, n);
    prepareDessinComplet(f);
    redessineFigure(f);
}

void redimensionneFigure(TfigureKorimble& f) {
    ajusteTailleFenetre(f);
    // In trace mode, unless traces are on demand, the existing pre-drawings are kept and only the
    // screen records follow the new size.
    if (!modeTraceBloque(f)) {
        preDessineTout(f);
        prepareSolidesCachants(f);
    }
    calculeDessinFigure(f);
    redessineFigure(f);
}

// ---------------------------------------------------------------------------------------------
// Hourglass

void afficheSablier(plat::Hwnd fenetre) { base::afficheSablier(fenetre); }
void retireSablier(plat::Hwnd fenetre) { base::retireSablier(fenetre); }

}  // namespace kr

VK_EXPORT void KRmetAjourFenetre(std::int32_t numero) {
    base::gardeEntree([&] {
        // A number that matches no figure does nothing.
        if (kr::TfigureKorimble* f = kr::figureDeNumero(numero)) kr::redessineFigure(*f);
    });
}

VK_EXPORT void repeintFigureKRparNumero(std::int32_t numero, plat::Dc* dc) {
    base::gardeEntree([&] {
        kr::TfigureKorimble* f = kr::figureDeNumero(numero);
        // Copies the stored bitmap and does not recompute the figure; an unknown number or a null
        // context is ignored.
        if (f && dc) kr::copieImageFigureSurDC(*f, *dc);
    });
}
