/*
 * Draws one object's shapes on the figure's device context, doing its own clipping. The choisit
 * functions turn a style into a selected pen or brush and record dashes and dot width in the
 * shared state returned by etatPeinture(); the drawing functions then read that state, with its
 * clipping rectangle and scale, so pen and brush must be chosen before drawing. Straight edges go
 * through traceSegmentDecoupe, and partly visible circles and arcs are cut by calculeArcsVisibles.
 * The retire functions put stock objects back and free what the figure does not keep.
 */
#include "plane/render/peinture.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "base/arcsvisibles.h"
#include "base/decoupage.h"
#include "base/noyau.h"
#include "plane/mathtext/polices.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/render/couleursfigure.h"
#include "plane/render/etiquettes.h"

namespace vr {

namespace {

// A dash is 3 long and the next one starts 9 after it started, which leaves a gap of 6.
constexpr double longueurTiret = 3;
constexpr double pasTirets = 9;
constexpr std::int32_t largeurBordDemiPlan = 2;

// Kept out of line so that the inlined dcFigure carries only a test and a call.
[[noreturn, gnu::cold, gnu::noinline]] void sansDc() { throw base::ErreurIntervalle("no device context"); }

// Inline: asked several times for each object drawn.
inline plat::Dc& dcFigure(TfigureVarenda& f) {
    // Choosing or removing a pen or brush goes through this test, so doing it while the figure has
    // no DC throws ErreurIntervalle.
    if (!f.dcTampon) [[unlikely]]
        sansDc();
    return *f.dcTampon;
}

// Selects a pen for the current object: one the figure keeps, or, without a drawing block, one
// made for it, deleted when the next is selected.
void selectionnePlume(TfigureVarenda& f, plat::HPen plume) {
    const plat::HGdiObj ancien = dcFigure(f).selectObject(plume);
    // The pen coming out is deleted only if the flag says the figure had selected it and the
    // drawing block's memory does not hold it. Without the flag test a stock pen would be deleted;
    // without the other, a pen the memory will hand out again.
    if (f.styloSelectionne && !(f.blocDessin && f.blocDessin->memoire && f.blocDessin->memoire->detient(ancien)))
        plat::deleteObject(ancien);
    f.styloSelectionne = 1;
}

// Same ownership rule as for pens, with its own flag: a brush made for one object dies when the
// next is selected, while a kept or stock one survives.
void selectionneBrosse(TfigureVarenda& f, plat::HBrush brosse) {
    const plat::HGdiObj ancien = dcFigure(f).selectObject(brosse);
    if (f.brosseSelectionnee && !(f.blocDessin && f.blocDessin->memoire && f.blocDessin->memoire->detient(ancien)))
        plat::deleteObject(ancien);
    f.brosseSelectionnee = 1;
}

// With a drawing block the pen belongs to the block's memory, which is what selectionnePlume asks
// before deleting. Without one, the caller owns the new pen.
plat::HPen plumeFigure(TfigureVarenda& f, std::int32_t style, std::int32_t largeur, base::Couleur couleur) {
    if (!f.blocDessin) return plat::createPen(style, largeur, couleur);
    return memoireDessin(*f.blocDessin).plume(style, largeur, couleur);
}

// The pattern matters only for BS_HATCHED when the brush is made here; any other kind gives a
// solid brush.
plat::HBrush brosseFigure(TfigureVarenda& f, std::uint32_t genre, std::int32_t motif, base::Couleur couleur) {
    if (!f.blocDessin)
        return genre == plat::BS_HATCHED ? plat::createHatchBrush(motif, couleur) : plat::createSolidBrush(couleur);
    return memoireDessin(*f.blocDessin).brosse(genre, motif, couleur);
}

// Thick-line mode doubles the width: 3 becomes 6.
std::int32_t largeurPlume(const TfigureVarenda& f, std::int32_t largeur) { return f.traitsEpais ? 2 * largeur : largeur; }

// A pen of the stock ones for the time of a drawing, the one selected before put back after.
class PlumePendant {
public:
    // Selects directly on the DC, bypassing selectionnePlume, so the figure's pen is neither
    // deleted nor its flag changed while the stock pen is in place.
    PlumePendant(plat::Dc& dc, plat::HGdiObj plume) : dc_(dc), ancienne_(dc.selectObject(plume)) {}
    ~PlumePendant() { dc_.selectObject(ancienne_); }
    PlumePendant(const PlumePendant&) = delete;
    PlumePendant& operator=(const PlumePendant&) = delete;

private:
    plat::Dc& dc_;
    plat::HGdiObj ancienne_;
};

void ligneSimple(plat::Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    dc.moveToEx(x1, y1);
    dc.lineTo(x2, y2);
}

// The four edges count as inside, unlike in horsZone: with left at 0, a point at x = 0 passes here
// and is outside there.
bool dansDecoupe(const plat::Rect& d, plat::Point p) {
    return p.x >= d.left && p.x <= d.right && p.y >= d.top && p.y <= d.bottom;
}

bool dansDecoupe(plat::Point p) { return dansDecoupe(etatPeinture().decoupe, p); }

// The modulo joins the last vertex to the first: with 3 vertices, i = 2 draws from vertex 2 to
// vertex 0. `ferme` counts only for a half-plane, whose border is left out when it is open.
void dessineContourPolygone(plat::Dc& dc, std::span<const plat::Point> s, bool ferme, bool demiPlan) {
    if (demiPlan && !ferme) return;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const plat::Point& a = s[i];
        const plat::Point& b = s[(i + 1) % s.size()];
        traceSegmentDecoupe(dc, a.x, a.y, b.x, b.y);
    }
}

// A closed half-plane gets its border from the polygon call itself, with a pen that stays selected
// afterwards. The pen goes on the figure's DC, so `dc` must be that same one.
void dessineDemiPlanPlein(TfigureVarenda& f, plat::Dc& dc, std::span<const plat::Point> s, base::Couleur couleur,
                          bool ferme) {
    if (ferme) {
        choisitPlumePleine(f, largeurBordDemiPlan, couleur);
        dc.polygon(s);
    } else {
        const PlumePendant sansPlume(dc, plat::getStockObject(plat::NULL_PEN));
        dc.polygon(s);
    }
}

// Fills the visible part as one chord per visible arc plus the polygon of the cut's vertices. The
// edges where these pieces meet lie inside the shape, and a pen would draw them as lines.
void remplitSansPlume(plat::Dc& dc, const base::TdecoupageCercle& d, const plat::Rect& b) {
    const PlumePendant sansPlume(dc, plat::getStockObject(plat::NULL_PEN));
    for (int i = 0; i < d.nbArcs; ++i)
        dc.chord(b.left, b.top, b.right, b.bottom, d.debutX[i], d.debutY[i], d.finX[i], d.finY[i]);
    if (d.nbSommets > 2) dc.polygon(std::span(d.sommets.data(), d.nbSommets));
}

void dessineArcsVisibles(plat::Dc& dc, const base::TdecoupageCercle& d, const plat::Rect& b) {
    for (int i = 0; i < d.nbArcs; ++i) dc.arc(b.left, b.top, b.right, b.bottom, d.debutX[i], d.debutY[i], d.finX[i], d.finY[i]);
}

}  // namespace

// The pen is solid even for a dotted style: the dashes are made by traceLigne, which reads the
// flag set here. The flag holds until another choice of pen changes it.
void choisitPlume(TfigureVarenda& f, const TstyleObjet& s, base::Couleur couleur) {
    etatPeinture().tirets = traitTirete(s) == plat::PS_DOT;
    selectionnePlume(f, plumeFigure(f, plat::PS_SOLID, largeurPlume(f, epaisseurTrait(s)), couleur));
}

// Here the pen itself carries the dotted style, because curves are drawn whole by the DC and do
// not pass through traceLigne. The dash flag is left as it was.
void choisitPlumeCercle(TfigureVarenda& f, const TstyleObjet& s, base::Couleur couleur) {
    selectionnePlume(f, plumeFigure(f, traitTirete(s), largeurPlume(f, epaisseurTrait(s)), couleur));
}

// A dashed line takes a pen of width 1 whatever the style's thickness or the thick-line mode; a
// continuous one follows both.
void choisitPlumeRepere(TfigureVarenda& f, const TstyleObjet& s, base::Couleur couleur) {
    const bool tirets = traitTirete(s) == plat::PS_DOT;
    etatPeinture().tirets = tirets;
    selectionnePlume(f, plumeFigure(f, plat::PS_SOLID, tirets ? 1 : largeurPlume(f, epaisseurTrait(s)), couleur));
}

// Also records the final width as the dot size, which dessinePoint and dessineSommetIsole read.
// The dash flag is not touched.
void choisitPlumePleine(TfigureVarenda& f, std::int32_t largeur, base::Couleur couleur) {
    const std::int32_t l = largeurPlume(f, largeur);
    etatPeinture().largeurPoint = l;
    selectionnePlume(f, plumeFigure(f, plat::PS_SOLID, l, couleur));
}

void retirePlume(TfigureVarenda& f) {
    // Stock objects are never deleted: their handles stay the same for the program's life.
    static const plat::HGdiObj plumeNoire = plat::getStockObject(plat::BLACK_PEN);
    // Nothing of the figure's selected and the stock pen in place: selecting it would change nothing.
    if (!f.styloSelectionne && dcFigure(f).currentObject(plat::ObjectType::Pen) == plumeNoire) return;
    // Going through selectionnePlume frees the outgoing pen if it was made for one object, but it
    // also raises the flag.
    selectionnePlume(f, plumeNoire);
    // Lowered again because a stock pen is now in place: left raised, the next selection would try
    // to delete it.
    f.styloSelectionne = 0;
}

void choisitBrosse(TfigureVarenda& f, const TstyleObjet& s, base::Couleur couleur) {
    // A style filled with the background colour ignores the colour passed in, for hatching as well
    // as for a solid fill.
    if (rempliCouleurFond(s)) couleur = couleurFondFigure(f);
    selectionneBrosse(f, genreBrosse(s) == plat::BS_HATCHED ? brosseFigure(f, plat::BS_HATCHED, motifHachures(s), couleur)
                                                              : brosseFigure(f, plat::BS_SOLID, 0, couleur));
}

// Works as retirePlume does, down to lowering the flag after the selection. With the null brush in
// place, closed shapes are drawn unfilled.
void retireBrosse(TfigureVarenda& f) {
    static const plat::HGdiObj brosseNulle = plat::getStockObject(plat::NULL_BRUSH);
    if (!f.brosseSelectionnee && dcFigure(f).currentObject(plat::ObjectType::Brush) == brosseNulle) return;
    selectionneBrosse(f, brosseNulle);
    f.brosseSelectionnee = 0;
}

void traceTirets(plat::Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    // Converted to double before subtracting, so that far-apart coordinates cannot overflow a
    // 32-bit integer.
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    const double l = std::hypot(dx, dy);
    // A segment shorter than one dash is drawn whole. This also catches a zero length, which would
    // otherwise divide by zero just below.
    if (l < longueurTiret) {
        ligneSimple(dc, x1, y1, x2, y2);
        return;
    }
    // The offset of a dash is rounded once and reused, so the full dashes of a line have the same
    // shape. For dx = 30, dy = 40, the length is 50 and the exact offset is (1.8, 2.4).
    const std::int32_t vx = base::arrondiEntier(longueurTiret * dx / l), vy = base::arrondiEntier(longueurTiret * dy / l);
    const double pas = pasTirets / l, tiret = longueurTiret / l;
    double t = 0;
    // t runs from 0 to 1 along the segment, and only dashes ending before the end point are drawn
    // here. For a horizontal length of 20, the step is 0.45 and the dash 0.15: dashes run from 0
    // to 3 and 9 to 12, then t = 0.9 stops the loop and the last dash goes from 18 to 20.
    for (; t + tiret < 1; t += pas) {
        const std::int32_t x = base::arrondiEntier(x1 + t * dx), y = base::arrondiEntier(y1 + t * dy);
        ligneSimple(dc, x, y, x + vx, y + vy);
    }
    // The last dash ends on the end point.
    if (t < 1) ligneSimple(dc, base::arrondiEntier(x1 + t * dx), base::arrondiEntier(y1 + t * dy), x2, y2);
}

void traceLigne(plat::Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (etatPeinture().tirets)
        traceTirets(dc, x1, y1, x2, y2);
    else
        ligneSimple(dc, x1, y1, x2, y2);
}

// Takes coordinates already in output pixels and clips them to the painting state's rectangle.
// Callers holding unscaled coordinates use traceSegmentEchelonne or traceSegmentRelatif instead.
void traceSegmentDecoupe(plat::Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (base::decoupeSegment(x1, y1, x2, y2, etatPeinture().decoupe) == base::decoupeRien) return;
    traceLigne(dc, x1, y1, x2, y2);
}

void traceSegmentEchelonne(plat::Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (!etatPeinture().sortieEchelonnee) return traceSegmentDecoupe(dc, x1, y1, x2, y2);
    traceSegmentDecoupe(dc, echelonne(x1), echelonne(y1), echelonne(x2), echelonne(y2));
}

// Only the starting point is scaled. The offset is added as it is, so the segment keeps its size
// in output pixels whatever the scale.
void traceSegmentRelatif(plat::Dc& dc, std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy) {
    const plat::Point p = echelonnePoint(x, y);
    traceSegmentDecoupe(dc, p.x, p.y, p.x + dx, p.y + dy);
}

// The comparisons are strict: a point exactly on an edge of the clipping rectangle counts as
// outside.
bool horsZone(std::int32_t x, std::int32_t y) {
    const plat::Rect& d = etatPeinture().decoupe;
    return !(d.left < x && x < d.right && d.top < y && y < d.bottom);
}

namespace {

// `memoire`: the figure's, which gives the dot's brush; else one is made for the dot.
void dessinePointAvec(plat::Dc& dc, std::int32_t x, std::int32_t y, base::Couleur couleur, TmemoireDessin* memoire) {
    const EtatPeinture& e = etatPeinture();
    const plat::Point p = e.sortieEchelonnee ? echelonnePoint(x, y) : plat::Point{x, y};
    if (!dansDecoupe(e.decoupe, p)) return;
    const std::int32_t l = e.largeurPoint;
    // Up to width 1 a single pixel is enough, and no brush or pen is touched.
    if (l <= 1) {
        dc.setPixel(p.x, p.y, couleur);
        return;
    }
    // A round dot of the pen's width.
    const plat::HBrush brosse = memoire ? memoire->brosse(plat::BS_SOLID, 0, couleur) : plat::createSolidBrush(couleur);
    static const plat::HGdiObj plumeNulle = plat::getStockObject(plat::NULL_PEN);  // never deleted
    const PlumePendant sansPlume(dc, plumeNulle);
    const plat::HGdiObj ancienne = dc.selectObject(brosse);
    // The box is l + 1 wide and placed around the point: for l = 3 and x = 10 it runs from 9 to
    // 13.
    const std::int32_t gauche = p.x - l / 2, haut = p.y - l / 2;
    dc.ellipse(gauche, haut, gauche + l + 1, haut + l + 1);
    // The former brush goes back first, since a GDI object must not be deleted while it is
    // selected in a DC.
    dc.selectObject(ancienne);
    // A brush from the figure's memory stays there for later dots; only the one made above is
    // deleted.
    if (!memoire) plat::deleteObject(brosse);
}

}  // namespace

void dessinePoint(plat::Dc& dc, std::int32_t x, std::int32_t y, base::Couleur couleur) {
    dessinePointAvec(dc, x, y, couleur, nullptr);
}

// The width set here stays in the painting state after the call. A size of 2 gives 4 in thick-line
// mode.
void dessineMarque(TfigureVarenda& f, std::int32_t x, std::int32_t y, base::Couleur couleur, std::uint8_t taille) {
    // The dot is a pixel or a disc drawn without a pen: only the pen's width counts.
    etatPeinture().largeurPoint = largeurPlume(f, taille);
    dessinePointAvec(dcFigure(f), x, y, couleur, f.blocDessin ? &memoireDessin(*f.blocDessin) : nullptr);
}

plat::Point pixelSommetEcran(const TsommetEcran& s) {
    const EtatPeinture& e = etatPeinture();
    if (!e.sortieEchelonnee) return {s.x, s.y};
    // The vertex is multiplied by the scale before rounding, so rounding happens once, at output
    // resolution.
    return {base::arrondiEntier(xSommetEcran(s) * e.echelle), base::arrondiEntier(ySommetEcran(s) * e.echelle)};
}

// Marks a vertex that no segment reaches. The pixel takes `couleur`, but the squares around it use
// the selected pen and brush, so the matching pen must already be in place.
void dessineSommetIsole(plat::Dc& dc, const TsommetEcran& s, base::Couleur couleur) {
    const plat::Point p = pixelSommetEcran(s);
    if (!dansDecoupe(p)) return;
    dc.setPixel(p.x, p.y, couleur);
    dc.rectangle(p.x - 1, p.y - 1, p.x + 1, p.y + 1);
    if (etatPeinture().largeurPoint >= 3) dc.rectangle(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
}

// The brush is passed to fillRect without being selected, so the figure's brush and its flag are
// unaffected.
void remplitRectangle(plat::Dc& dc, const plat::Rect& r, base::Couleur couleur) {
    const plat::HBrush brosse = plat::createSolidBrush(couleur);
    dc.fillRect(r, brosse);
    plat::deleteObject(brosse);
}

namespace {

// The colour over the zone, then the picture at its own size, centred; it may reach past the
// zone.
void peintFondSur(plat::Dc& dc, const plat::Rect& zone, base::Couleur fond, plat::HBitmap image, plat::Size taille,
                  plat::Point coin) {
    remplitRectangle(dc, zone, fond);
    plat::ImageDc source(taille.cx, taille.cy);
    source.selectObject(image);
    dc.bitBlt(coin.x, coin.y, taille.cx, taille.cy, source, 0, 0, plat::SRCCOPY);
    // The source's own bitmap is put back so that the figure's picture is released before the
    // source goes away: GDI allows a bitmap in only one memory DC at a time.
    source.selectObject(source.bitmap());
}

// Rectangles that do not meet give an inverted result, which copieBloc rejects: spans 0 to 10 and
// 20 to 30 give left 20, right 10.
plat::Rect intersectionRects(const plat::Rect& a, const plat::Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool memeRectangle(const plat::Rect& a, const plat::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The same coordinates serve for source and destination, so both must share one origin and scale.
void copieBloc(plat::Dc& dc, const plat::ImageDc& source, const plat::Rect& r) {
    if (r.right > r.left && r.bottom > r.top)
        dc.bitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, source, r.left, r.top, plat::SRCCOPY);
}

}  // namespace

// The figure must have a drawing block, which is dereferenced without a test.
void peintFond(TfigureVarenda& f, plat::Dc& dc) {
    TblocDessin& b = *f.blocDessin;
    const bool reglage = !f.couleurFondDonnee.estVide();
    // Black applies only when the figure was given no background colour of its own; a given colour
    // wins over `fondNoir`.
    const base::Couleur fond = !reglage && etatPeinture().fondNoir ? noirPalette : couleurFondFigure(f);
    dc.setBkMode(plat::OPAQUE);
    const auto taille = f.imageFond ? plat::bitmapSize(f.imageFond) : std::nullopt;
    if (!taille) {
        // A plain colour is filled: copying a kept picture would move twice the bytes.
        remplitRectangle(dc, b.zoneDessin, fond);
        return;
    }
    // Centred in the window, but never starting before 0: a picture 400 wide sits at 50 in a
    // window of 500, and at 0 in one of 300.
    const plat::Point coin{std::max(0, (f.largeurFenetre - taille->cx) / 2), std::max(0, (f.hauteurFenetre - taille->cy) / 2)};
    // A DC other than the back buffer is painted directly and leaves the kept background alone.
    if (&dc != b.tampon.get()) return peintFondSur(dc, b.zoneDessin, fond, f.imageFond, *taille, coin);
    // Into the back buffer: the background made once, on a picture of the buffer's size, and
    // copied at each paint while the colour, the picture and the zone stay.
    TmemoireDessin::Fond& garde = memoireDessin(b).fond;
    const std::int32_t l = b.tampon->width(), h = b.tampon->height();
    // Anything that shaped the kept background is compared here. Something new that affects
    // peintFondSur's result must join this test and the values stored below, or an outdated
    // background would be copied.
    if (!garde.image || garde.image->width() != l || garde.image->height() != h || garde.couleur != fond ||
        garde.imageFond != f.imageFond || !memeRectangle(garde.zone, b.zoneDessin)) {
        garde.image = std::make_unique<plat::ImageDc>(l, h);
        garde.image->setBkMode(plat::OPAQUE);
        peintFondSur(*garde.image, b.zoneDessin, fond, f.imageFond, *taille, coin);
        garde.couleur = fond;
        garde.imageFond = f.imageFond;
        garde.zone = b.zoneDessin;
    }
    const plat::Rect fenetre{0, 0, l, h};
    // Two copies, because the picture may reach past the drawing zone. What lies outside both
    // rectangles was never painted in the kept image and is not copied; where they overlap, the
    // same pixels are written twice.
    copieBloc(dc, *garde.image, intersectionRects(b.zoneDessin, fenetre));
    copieBloc(dc, *garde.image, intersectionRects({coin.x, coin.y, coin.x + taille->cx, coin.y + taille->cy}, fenetre));
}

// The box is scaled first, then calculeArcsVisibles sorts the circle into invisible, wholly
// visible or cut into arcs.
void dessineCercle(plat::Dc& dc, const plat::Rect& boite, bool rempli) {
    const plat::Rect b = echelonneRectangle(boite);
    base::TdecoupageCercle d;
    d.rectangleVue = etatPeinture().decoupe;
    d.boite = b;
    d.remplir = rempli;
    base::calculeArcsVisibles(d);
    if (d.invisible) return;
    if (d.toutVisible) {
        // `rempli` is not consulted here: the ellipse is filled by whatever brush is selected, so
        // an unfilled circle needs the null brush put in place by retireBrosse.
        dc.ellipse(b.left, b.top, b.right, b.bottom);
        return;
    }
    dessineArcsVisibles(dc, d, b);
    if (rempli) remplitSansPlume(dc, d, b);
}

// The two end points are scaled like the box, since the cut and the DC calls take them in the same
// coordinates.
void dessineArc(plat::Dc& dc, const plat::Rect& boite, bool rempli, plat::Point debut, plat::Point fin) {
    const plat::Rect b = echelonneRectangle(boite);
    debut = echelonnePoint(debut.x, debut.y);
    fin = echelonnePoint(fin.x, fin.y);
    base::TdecoupageCercle d;
    d.rectangleVue = etatPeinture().decoupe;
    d.boite = b;
    d.remplir = rempli;
    d.estArc = true;
    d.depart = debut;
    d.arrivee = fin;
    base::calculeArcsVisibles(d);
    if (d.invisible) return;
    if (d.toutVisible) {
        // A filled arc is a sector, with its two radii outlined; an unfilled one is the curve
        // alone.
        if (rempli)
            dc.pie(b.left, b.top, b.right, b.bottom, debut.x, debut.y, fin.x, fin.y);
        else
            dc.arc(b.left, b.top, b.right, b.bottom, debut.x, debut.y, fin.x, fin.y);
        return;
    }
    dessineArcsVisibles(dc, d, b);
    if (!rempli) return;
    // The radii of a cut sector are drawn separately, each only if part of it shows. They come
    // already cut, so traceLigne is called without clipping again.
    if (d.rayon1Visible) traceLigne(dc, d.rayon1.x1, d.rayon1.y1, d.rayon1.x2, d.rayon1.y2);
    if (d.rayon2Visible) traceLigne(dc, d.rayon2.x1, d.rayon2.y1, d.rayon2.x2, d.rayon2.y2);
    remplitSansPlume(dc, d, b);
}

void dessineRectangleObjet(plat::Dc& dc, plat::Point c1, plat::Point c2, bool rempli) {
    c1 = echelonnePoint(c1.x, c1.y);
    c2 = echelonnePoint(c2.x, c2.y);
    // The two corners may come in any order: minimum and maximum give the rectangle its proper
    // sides.
    const plat::Rect r{std::min(c1.x, c2.x), std::min(c1.y, c2.y), std::max(c1.x, c2.x), std::max(c1.y, c2.y)};
    if (rempli) {
        const plat::Rect& d = etatPeinture().decoupe;
        const plat::Rect v{std::max(r.left, d.left), std::max(r.top, d.top), std::min(r.right, d.right),
                           std::min(r.bottom, d.bottom)};
        if (v.left <= v.right && v.top <= v.bottom) {
            const PlumePendant sansPlume(dc, plat::getStockObject(plat::NULL_PEN));
            // One is added because GDI leaves the right and bottom sides of the box out: a visible
            // part from 10 to 20 is passed as 10 to 21.
            dc.rectangle(v.left, v.top, v.right + 1, v.bottom + 1);
        }
    }
    // The sides are clipped one by one from the full rectangle, so a side outside the zone is not
    // drawn along the zone's edge.
    traceSegmentDecoupe(dc, r.left, r.top, r.right, r.top);
    traceSegmentDecoupe(dc, r.right, r.top, r.right, r.bottom);
    traceSegmentDecoupe(dc, r.right, r.bottom, r.left, r.bottom);
    traceSegmentDecoupe(dc, r.left, r.bottom, r.left, r.top);
}

void dessinePolygone(plat::Dc& dc, std::span<const plat::Point> sommets, TfigureVarenda& f, base::Couleur couleur,
                     bool ferme, bool demiPlan, bool rempli) {
    std::vector<plat::Point> s(sommets.begin(), sommets.end());
    // Scaling works on a copy, so the caller's vertices stay as they were.
    for (plat::Point& p : s) p = echelonnePoint(p.x, p.y);
    if (s.size() < 2) return;
    if (!rempli) {
        dessineContourPolygone(dc, s, ferme, demiPlan);
        return;
    }
    std::vector<plat::Point> coupe;
    // Three outcomes: wholly inside, one polygon call draws surface and outline; cut, the two are
    // drawn separately; otherwise nothing is drawn.
    switch (base::decoupePolygone(s, coupe, etatPeinture().decoupe)) {
    case base::decoupeEntier:
        if (demiPlan)
            dessineDemiPlanPlein(f, dc, s, couleur, ferme);
        else
            dc.polygon(s);
        return;
    case base::decoupeCoupe: {
        {
            // The inner block ends before the next pen is chosen, so the figure's own pen is back
            // in place by then. Otherwise selectionnePlume would receive the stock pen as the
            // outgoing one, and the restoration would then displace the new pen.
            const PlumePendant sansPlume(dc, plat::getStockObject(plat::NULL_PEN));
            if (coupe.size() > 2) dc.polygon(coupe);
        }
        choisitPlumePleine(f, demiPlan ? largeurBordDemiPlan : 1, couleur);
        // The outline follows the original vertices, not the cut ones, so the zone's edge is not
        // drawn as a side of the polygon.
        dessineContourPolygone(dc, s, ferme, demiPlan);
        return;
    }
    default: return;
    }
}

void dessineSommetsCourbe(TfigureVarenda& f, plat::Dc& dc, const TstyleObjet& style, std::span<const TsommetEcran> s,
                          base::Couleur couleur) {
    EtatPeinture& e = etatPeinture();
    // Read by dessineSommetIsole, which adds its larger square from 3 upwards, that is from a line
    // thickness of 2.
    e.largeurPoint = epaisseurTrait(style) + 1;
    if (pointsNonLies(style)) {
        choisitPlumePleine(f, epaisseurTrait(style) + 1, couleur);
        for (const TsommetEcran& v : s) {
            const plat::Point p = pixelSommetEcran(v);
            dessinePoint(dc, p.x, p.y, couleur);
        }
        return;
    }
    for (std::size_t i = 1; i < s.size(); ++i) {
        // A vertex that starts a stroke is not joined to the one before. If that one also started
        // a stroke it stands alone and gets a mark, as does a last vertex that starts one. With
        // vertices 0 and 1 both starting and 2 continuing, 0 is marked and 1 is joined to 2.
        if (sommetDebutDeTrait(s[i])) {
            if (sommetDebutDeTrait(s[i - 1])) dessineSommetIsole(dc, s[i - 1], couleur);
            if (i + 1 == s.size()) dessineSommetIsole(dc, s[i], couleur);
            continue;
        }
        const plat::Point a = pixelSommetEcran(s[i - 1]), b = pixelSommetEcran(s[i]);
        traceSegmentDecoupe(dc, a.x, a.y, b.x, b.y);
    }
}


}  // namespace vr
