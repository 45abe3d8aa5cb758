#include "base/arcsvisibles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/decoupage.h"
#include "base/erreurs.h"
#include "base/noyau.h"

namespace base {

namespace {

using plat::Point;
using plat::Rect;

bool memePoint(Point a, Point b) { return a.x == b.x && a.y == b.y; }

class Calcul {
public:
    explicit Calcul(TdecoupageCercle& d) : d_(d), v_(d.rectangleVue) {}
    void execute();

private:
    TdecoupageCercle& d_;
    const Rect v_;
    double cx_ = 0, cy_ = 0, r2_ = 0, r_ = 0;
    bool wrap_ = false;
    bool hd_ = false, hg_ = false, bg_ = false, bd_ = false;  // corners inside the circle
    bool tousDedans_ = false;
    double ux_ = 1, uy_ = 0, etendue_ = 0;
    Point centre_{};
    bool centreDansVue_ = false;

    Point debut(int i) const { return {d_.debutX[i], d_.debutY[i]}; }
    Point fin(int i) const { return {d_.finX[i], d_.finY[i]}; }
    void fixeDebut(int i, Point p) {
        d_.debutX[i] = p.x;
        d_.debutY[i] = p.y;
    }
    void fixeFin(int i, Point p) {
        d_.finX[i] = p.x;
        d_.finY[i] = p.y;
    }

    bool dansCercle(double x, double y) const { return normeVecteurPlan(x - cx_, y - cy_) <= r_; }

    // Arc and polygon tables, with their capacity checked.
    void ouvreArc(int i);
    void supprimeArc(int i);
    void ajouteSommet(Point p);
    void insereSommet(int position, Point p);
    void supprimeSommet(int position);
    int chercheSommet(Point k) const;
    void insereAvant(Point p, Point k);
    void insereApres(Point p, Point k);
    void insereExtremiteRayon(Point q, bool premier);

    void termineArc(Point p, const Point (&coins)[3], const bool (&dedans)[3]);
    void commenceArc(Point p);
    void passes();
    void oteArcsMinuscules();
    void rentrePolygone();

    double angleDe(Point p) const;
    bool pointGarde(Point p) const;
    bool coteDuBord(Point p, Point q) const;
    void separeMorceaux();

    // The arc's steps: the sector's direction and extent, the split of a filled arc at half a
    // turn, the arcs cut to the sector, its radii, and the polygon kept inside it.
    void etapesArc();
    void orienteSecteur();
    void coupeAuDemiTour();
    bool restreintArcs();
    void rayon(TsegmentEntier& s, bool& visible, Point bout) const;
    void jugeSansBord();
    void placeRayons();
};

void Calcul::ouvreArc(int i) {
    if (d_.nbArcs >= TdecoupageCercle::maxArcs)
        throw ErreurDebordement("calculeArcsVisibles: too many arcs");
    for (int j = d_.nbArcs; j > i; --j) {
        fixeDebut(j, debut(j - 1));
        fixeFin(j, fin(j - 1));
    }
    ++d_.nbArcs;
}

void Calcul::supprimeArc(int i) {
    for (int j = i; j + 1 < d_.nbArcs; ++j) {
        fixeDebut(j, debut(j + 1));
        fixeFin(j, fin(j + 1));
    }
    --d_.nbArcs;
}

void Calcul::ajouteSommet(Point p) { insereSommet(d_.nbSommets, p); }

void Calcul::insereSommet(int position, Point p) {
    if (d_.nbSommets >= TdecoupageCercle::maxSommets)
        throw ErreurDebordement("calculeArcsVisibles: too many polygon points");
    for (int j = d_.nbSommets; j > position; --j) d_.sommets[j] = d_.sommets[j - 1];
    d_.sommets[position] = p;
    ++d_.nbSommets;
}

void Calcul::supprimeSommet(int position) {
    for (int j = position; j + 1 < d_.nbSommets; ++j) d_.sommets[j] = d_.sommets[j + 1];
    --d_.nbSommets;
}

int Calcul::chercheSommet(Point k) const {
    for (int i = 0; i < d_.nbSommets; ++i)
        if (memePoint(d_.sommets[i], k)) return i;
    return -1;
}

void Calcul::insereAvant(Point p, Point k) {
    const int i = chercheSommet(k);
    if (i >= 0 && !memePoint(p, k)) insereSommet(i, p);
}

void Calcul::insereApres(Point p, Point k) {
    const int i = chercheSommet(k);
    if (i >= 0 && !memePoint(p, k)) insereSommet(i + 1, p);
}

// Places the outer end q of a radius among the polygon points lying on the same side of the
// view: just before the nearest one after it counter-clockwise (first radius), or just after
// the nearest one before it (second radius). Taking the first such point in polygon order
// instead can pick a corner that is dropped later and leave the polygon crossing itself.
void Calcul::insereExtremiteRayon(Point q, bool premier) {
    if (chercheSommet(q) >= 0) return;
    int choisi = -1;
    double meilleur = 0;
    for (int i = 0; i < d_.nbSommets; ++i) {
        const Point p = d_.sommets[i];
        double ecart;  // how far p lies from q along their side, in the required direction
        if (p.y == v_.top && q.y == v_.top)
            ecart = premier ? double(q.x) - p.x : double(p.x) - q.x;
        else if (p.x == v_.left && q.x == v_.left)
            ecart = premier ? double(p.y) - q.y : double(q.y) - p.y;
        else if (p.y == v_.bottom && q.y == v_.bottom)
            ecart = premier ? double(p.x) - q.x : double(q.x) - p.x;
        else if (p.x == v_.right && q.x == v_.right)
            ecart = premier ? double(q.y) - p.y : double(p.y) - q.y;
        else
            continue;
        if (ecart <= 0) continue;
        // Among equal points, the first for the first radius and the last for the second.
        if (choisi < 0 || ecart < meilleur || (!premier && ecart == meilleur)) {
            choisi = i;
            meilleur = ecart;
        }
    }
    if (choisi < 0 && v_.left < q.x && q.x < v_.right && v_.top < q.y && q.y < v_.bottom) {
        // An end point of the arc inside the view, just beyond the nearest crossing of the
        // circle once both are rounded: it goes beside the polygon point nearest to it.
        for (int i = 0; i < d_.nbSommets; ++i) {
            const double ecart =
                normeVecteurPlan(double(d_.sommets[i].x) - q.x, double(d_.sommets[i].y) - q.y);
            if (choisi < 0 || ecart < meilleur) {
                choisi = i;
                meilleur = ecart;
            }
        }
    }
    if (choisi >= 0) insereSommet(premier ? choisi : choisi + 1, q);
}

// The circle leaves the view at p; with a fill, p and the corners of the view that lie inside
// the circle, met next counter-clockwise, join the polygon.
void Calcul::termineArc(Point p, const Point (&coins)[3], const bool (&dedans)[3]) {
    if (d_.nbArcs == 0) {
        d_.nbArcs = 1;
        wrap_ = true;  // this arc began before the first pass
    }
    fixeFin(d_.nbArcs - 1, p);
    if (!d_.remplir) return;
    ajouteSommet(p);
    for (int i = 0; i < 3 && dedans[i]; ++i) ajouteSommet(coins[i]);
}

void Calcul::commenceArc(Point p) {
    ouvreArc(d_.nbArcs);
    fixeDebut(d_.nbArcs - 1, p);
    if (d_.remplir) ajouteSommet(p);
}

void Calcul::passes() {
    const Rect& b = d_.boite;
    const Point hg{v_.left, v_.top}, bg{v_.left, v_.bottom}, bd{v_.right, v_.bottom},
        hd{v_.right, v_.top};
    // Half-chord on the line at distance ecart from the centre. A box that is not square can
    // give a radius that does not reach the line: the line is then taken as tangent.
    auto demiCorde = [&](double ecart) {
        const long double e = ecart, reste = r2_ - e * e;
        return double(std::sqrt(std::max(0.0L, reste)));
    };

    // Top side, right to left.
    if (!(hd_ && hg_) && !(b.top > v_.top) && !(!hg_ && v_.left > cx_) &&
        !(!hd_ && v_.right < cx_)) {
        const double h = demiCorde(v_.top - cy_);
        const std::int32_t pp = arrondiEntier(cx_ + h), pm = arrondiEntier(cx_ - h);
        if (!hd_) termineArc({pp, v_.top}, {hg, bg, bd}, {hg_, bg_, bd_});
        if (!hg_) commenceArc({pm, v_.top});
    }
    // Left side, top to bottom.
    if (!(hg_ && bg_) && !(b.left > v_.left) && !(!hg_ && v_.top > cy_) &&
        !(!bg_ && v_.bottom < cy_)) {
        const double h = demiCorde(v_.left - cx_);
        const std::int32_t pp = arrondiEntier(cy_ + h), pm = arrondiEntier(cy_ - h);
        if (!hg_) termineArc({v_.left, pm}, {bg, bd, hd}, {bg_, bd_, hd_});
        if (!bg_) commenceArc({v_.left, pp});
    }
    // Bottom side, left to right.
    if (!(bg_ && bd_) && !(b.bottom < v_.bottom) && !(!bg_ && v_.left > cx_) &&
        !(!bd_ && v_.right < cx_)) {
        const double h = demiCorde(v_.bottom - cy_);
        const std::int32_t pp = arrondiEntier(cx_ + h), pm = arrondiEntier(cx_ - h);
        if (!bg_) termineArc({pm, v_.bottom}, {bd, hd, hg}, {bd_, hd_, hg_});
        if (!bd_) commenceArc({pp, v_.bottom});
    }
    // Right side, bottom to top.
    if (!(bd_ && hd_) && !(b.right < v_.right) && !(!hd_ && v_.top > cy_) &&
        !(!bd_ && v_.bottom < cy_)) {
        const double h = demiCorde(v_.right - cx_);
        const std::int32_t pp = arrondiEntier(cy_ + h), pm = arrondiEntier(cy_ - h);
        if (!bd_) termineArc({v_.right, pp}, {hd, hg, bg}, {hd_, hg_, bg_});
        if (!hd_) commenceArc({v_.right, pm});
    }
}

// Arcs whose ends are that close are dropped (tiny, or almost the whole circle).
void Calcul::oteArcsMinuscules() {
    for (int i = d_.nbArcs - 1; i >= 0; --i) {
        const Point a = debut(i), b = fin(i);
        if (std::abs(double(a.x) - b.x) < 2 && std::abs(double(a.y) - b.y) < 2) supprimeArc(i);
    }
}

// The fill stays one pixel inside the view, off its border.
void Calcul::rentrePolygone() {
    for (int i = 0; i < d_.nbSommets; ++i) {
        Point& p = d_.sommets[i];
        if (p.x == v_.left)
            p.x = v_.left + 1;
        else if (p.x == v_.right)
            p.x = v_.right - 1;
        if (p.y == v_.top)
            p.y = v_.top + 1;
        else if (p.y == v_.bottom)
            p.y = v_.bottom - 1;
    }
}

// Degrees from the start direction, counter-clockwise on the screen. The centre itself is the
// apex of the sector: angle 0.
double Calcul::angleDe(Point p) const {
    double vx = p.x - cx_, vy = p.y - cy_;
    const double n = normeVecteurPlan(vx, vy);
    if (n == 0) return 0;
    vx /= n;
    vy /= n;
    return angleDegres(ux_ * vx + uy_ * vy, uy_ * vx - ux_ * vy);
}

bool Calcul::pointGarde(Point p) const {
    const TsegmentEntier& r1 = d_.rayon1;
    const TsegmentEntier& r2 = d_.rayon2;
    if (d_.rayon1Visible && (memePoint(p, {r1.x1, r1.y1}) || memePoint(p, {r1.x2, r1.y2})))
        return true;
    if (d_.rayon2Visible && (memePoint(p, {r2.x1, r2.y1}) || memePoint(p, {r2.x2, r2.y2})))
        return true;
    return angleDe(p) <= etendue_;
}

// Whether the polygon edge p -> q follows the boundary of the visible part: a side of the view,
// a radius, or the chord of a visible arc.
bool Calcul::coteDuBord(Point p, Point q) const {
    if (memePoint(p, q)) return true;
    if ((p.x == q.x && (p.x == v_.left || p.x == v_.right)) ||
        (p.y == q.y && (p.y == v_.top || p.y == v_.bottom)))
        return true;
    auto memesBouts = [&](Point a, Point b) {
        return (memePoint(p, a) && memePoint(q, b)) || (memePoint(p, b) && memePoint(q, a));
    };
    const TsegmentEntier& r1 = d_.rayon1;
    const TsegmentEntier& r2 = d_.rayon2;
    if (d_.rayon1Visible && memesBouts({r1.x1, r1.y1}, {r1.x2, r1.y2})) return true;
    if (d_.rayon2Visible && memesBouts({r2.x1, r2.y1}, {r2.x2, r2.y2})) return true;
    for (int i = 0; i < d_.nbArcs; ++i)
        if (memesBouts(debut(i), fin(i))) return true;
    return false;
}

// A sector wider than half a turn whose centre lies outside the view can leave two separate
// pieces in it. The single polygon then joins them by two edges across the part left out; each
// piece is closed on its own first point instead, so that the two joining edges coincide and
// the alternate fill leaves them out.
void Calcul::separeMorceaux() {
    const int n = d_.nbSommets;
    if (centreDansVue_ || n < 4) return;
    int ponts[2], nbPonts = 0;
    for (int i = 0; i < n; ++i) {
        if (coteDuBord(d_.sommets[i], d_.sommets[(i + 1) % n])) continue;
        if (nbPonts == 2) return;  // not two pieces: leave the polygon as it is
        ponts[nbPonts++] = i;
    }
    if (nbPonts != 2 || n + 2 > TdecoupageCercle::maxSommets) return;
    std::array<Point, TdecoupageCercle::maxSommets> nouveaux;
    int k = 0;
    auto morceau = [&](int de, int a) {  // points de..a, wrapping, then de again
        for (int i = de;; i = (i + 1) % n) {
            nouveaux[k++] = d_.sommets[i];
            if (i == a) break;
        }
        nouveaux[k++] = d_.sommets[de];
    };
    morceau((ponts[0] + 1) % n, ponts[1]);
    morceau((ponts[1] + 1) % n, ponts[0]);
    d_.sommets = nouveaux;
    d_.nbSommets = static_cast<std::uint8_t>(k);
}

void Calcul::execute() {
    const Rect& b = d_.boite;
    d_.invisible =
        !(v_.left < b.right && b.left < v_.right && v_.top < b.bottom && b.top < v_.bottom);
    d_.toutVisible = false;
    if (d_.invisible) return;
    d_.toutVisible =
        v_.left <= b.left && b.right <= v_.right && v_.top <= b.top && b.bottom <= v_.bottom;
    if (d_.toutVisible) return;

    cx_ = (double(b.left) + b.right) / 2;
    cy_ = (double(b.top) + b.bottom) / 2;
    const double demiLargeur = (double(b.right) - b.left + 1.5) / 2;
    r2_ = demiLargeur * demiLargeur;
    r_ = std::sqrt(r2_);
    hd_ = dansCercle(v_.right, v_.top);
    hg_ = dansCercle(v_.left, v_.top);
    bg_ = dansCercle(v_.left, v_.bottom);
    bd_ = dansCercle(v_.right, v_.bottom);
    tousDedans_ = hd_ && hg_ && bg_ && bd_;
    d_.invisible = tousDedans_ && !d_.remplir;  // the outline lies wholly outside the view
    if (d_.invisible) return;

    d_.nbArcs = 0;
    wrap_ = false;
    d_.nbSommets = 0;
    if (tousDedans_) {
        ajouteSommet({v_.left, v_.top});
        ajouteSommet({v_.left, v_.bottom});
        ajouteSommet({v_.right, v_.bottom});
        ajouteSommet({v_.right, v_.top});
    } else {
        passes();
        if (wrap_) {
            fixeDebut(0, debut(d_.nbArcs - 1));
            --d_.nbArcs;
        }
    }
    oteArcsMinuscules();
    if (!d_.estArc) {
        if (d_.remplir) rentrePolygone();
        return;
    }
    etapesArc();
}

void Calcul::etapesArc() {
    orienteSecteur();
    if (d_.remplir) coupeAuDemiTour();
    if (!restreintArcs()) return;  // the whole of the arc is visible

    d_.invisible = !d_.remplir && d_.nbArcs == 0;
    if (d_.invisible || !d_.remplir) return;

    rayon(d_.rayon1, d_.rayon1Visible, d_.depart);
    rayon(d_.rayon2, d_.rayon2Visible, d_.arrivee);
    if (d_.nbArcs == 0 && !d_.rayon1Visible && !d_.rayon2Visible) {
        jugeSansBord();
        rentrePolygone();
        return;
    }
    placeRayons();
    for (int i = d_.nbSommets - 1; i >= 0; --i)
        if (!pointGarde(d_.sommets[i])) supprimeSommet(i);
    separeMorceaux();
    oteArcsMinuscules();
    rentrePolygone();
}

// The start direction, the extent of the arc from it, and where the centre lies.
void Calcul::orienteSecteur() {
    const double dx = d_.depart.x - cx_, dy = d_.depart.y - cy_;
    const double n = normeVecteurPlan(dx, dy);
    if (n > 0) {  // the start point is never the centre; keep a direction if it were
        ux_ = dx / n;
        uy_ = dy / n;
    }
    etendue_ = angleDe(d_.arrivee);
    centre_ = {arrondiEntier(cx_), arrondiEntier(cy_)};
    centreDansVue_ = v_.left <= centre_.x && centre_.x < v_.right && v_.top <= centre_.y &&
                     centre_.y < v_.bottom;

    if (d_.nbSommets == 2) std::swap(d_.sommets[0], d_.sommets[1]);
}

// A filled arc of more than half a turn is split at the point opposite its start, so that
// each chord stays on the right side of its arc.
void Calcul::coupeAuDemiTour() {
    for (int i = 0; i < d_.nbArcs; ++i) {
        const Point s = debut(i), e = fin(i);
        if ((s.x - cx_) * (e.y - cy_) - (e.x - cx_) * (s.y - cy_) > 0) {
            ouvreArc(i + 1);
            const Point oppose{arrondiEntier(2 * cx_ - s.x), arrondiEntier(2 * cy_ - s.y)};
            fixeFin(i, oppose);
            fixeDebut(i + 1, oppose);
            fixeFin(i + 1, e);
            insereAvant(oppose, e);
            break;
        }
    }
}

// Restricts the visible arcs of the circle to [0, E]. False when one visible arc holds the
// whole of [0, E] and nothing is to be cut: the arc is then wholly visible.
bool Calcul::restreintArcs() {
    const double E = etendue_;
    for (int i = 0; i < d_.nbArcs;) {
        const double a1 = angleDe(debut(i));
        double a2 = angleDe(fin(i));
        // An arc ending exactly on the start direction ends a whole turn on: read as passing
        // it, the arc would be cut down to one from depart to depart, which the device draws
        // as the whole circle.
        if (a2 == 0 && a1 > 0) a2 = 360;
        if (a1 < a2) {
            if (a1 >= E) {
                supprimeArc(i);
                continue;
            }
            if (a2 > E) {
                insereAvant(d_.arrivee, fin(i));
                fixeFin(i, d_.arrivee);
            }
            ++i;
        } else if (a2 > E) {
            // The visible arc holds the whole of [0, E].
            if (!d_.remplir || centreDansVue_) {
                d_.toutVisible = true;
                return false;
            }
            insereAvant(d_.arrivee, fin(i));
            insereAvant(d_.depart, d_.arrivee);
            d_.nbArcs = 1;
            fixeDebut(0, d_.depart);
            fixeFin(0, d_.arrivee);
            break;
        } else if (a1 >= E) {
            // (At a1 = E, cutting would leave a first piece from arrivee to arrivee, which the
            // device draws as the whole circle.)
            insereAvant(d_.depart, fin(i));
            fixeDebut(i, d_.depart);
            ++i;
        } else {
            const Point ancienneFin = fin(i);
            insereAvant(d_.depart, ancienneFin);
            insereAvant(d_.arrivee, d_.depart);
            ouvreArc(i + 1);
            fixeFin(i, d_.arrivee);
            fixeDebut(i + 1, d_.depart);
            fixeFin(i + 1, ancienneFin);
            i += 2;
        }
    }
    return true;
}

// A radius of the sector, cut to the view, centre end first.
void Calcul::rayon(TsegmentEntier& s, bool& visible, Point bout) const {
    s = {centre_.x, centre_.y, bout.x, bout.y};
    visible = decoupeSegment(s.x1, s.y1, s.x2, s.y2, v_) > 0;
    if (visible &&
        (double(s.x2) - s.x1) * (bout.x - cx_) + (double(s.y2) - s.y1) * (bout.y - cy_) < 0) {
        std::swap(s.x1, s.x2);
        std::swap(s.y1, s.y2);
    }
}

// No arc and no radius crosses the view: what the polygon covers lies wholly inside or wholly
// outside the sector, and one point of it tells which. That is the view's centre when the
// polygon is the whole view; when the circle crosses the view, the view's centre may lie
// outside the disc, so the mean of the polygon's points (inside it, the polygon being convex)
// is taken.
void Calcul::jugeSansBord() {
    Point temoin{static_cast<std::int32_t>((std::int64_t(v_.left) + v_.right) / 2),
                 static_cast<std::int32_t>((std::int64_t(v_.top) + v_.bottom) / 2)};
    if (!tousDedans_ && d_.nbSommets > 0) {
        double sx = 0, sy = 0;
        for (int i = 0; i < d_.nbSommets; ++i) {
            sx += d_.sommets[i].x;
            sy += d_.sommets[i].y;
        }
        temoin = {arrondiEntier(sx / d_.nbSommets), arrondiEntier(sy / d_.nbSommets)};
    }
    d_.invisible = (!tousDedans_ && d_.nbSommets == 0) || !pointGarde(temoin);
}

// The visible radii join the polygon, each beside the boundary point it reaches.
void Calcul::placeRayons() {
    if (d_.rayon1Visible) {
        const TsegmentEntier& s = d_.rayon1;
        insereExtremiteRayon({s.x2, s.y2}, true);
        insereAvant({s.x1, s.y1}, {s.x2, s.y2});
    }
    if (d_.rayon2Visible) {
        const TsegmentEntier& s = d_.rayon2;
        const TsegmentEntier& s1 = d_.rayon1;
        if (d_.rayon1Visible && s.x2 == s1.x2 && s.y2 == s1.y2 && etendue_ > 180) {
            // Both radii end at the same point of the boundary and the sector is nearly the
            // whole disc: the second radius comes just before the first one, counter-clockwise.
            insereAvant({s.x2, s.y2}, {s1.x1, s1.y1});
            insereApres({s.x1, s.y1}, {s.x2, s.y2});
        } else {
            insereExtremiteRayon({s.x2, s.y2}, false);
            insereApres({s.x1, s.y1}, {s.x2, s.y2});
        }
    }
}

}  // namespace

void calculeArcsVisibles(TdecoupageCercle& d) { Calcul(d).execute(); }

}  // namespace base
