#include "base/decoupage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/noyau.h"

namespace base {

namespace {

using plat::Point;
using plat::Rect;

bool dansRectangle(Point p, const Rect& r) {
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

// A line through a reference point (xa, ya) with direction (dx, dy), all taken as reals so that
// differences between far points cannot overflow.
struct Droite {
    double xa, ya, dx, dy;

    static Droite de(Point a, Point b) {
        const double xa = a.x, ya = a.y;
        return {xa, ya, double(b.x) - xa, double(b.y) - ya};
    }
    // Which side of the line the corner (kx, ky) lies on.
    double croix(double kx, double ky) const { return (kx - xa) * dy - (ky - ya) * dx; }
};

enum class Cote { gauche, haut, droit, bas };

Point croisement(const Droite& d, Cote cote, const Rect& r) {
    switch (cote) {
        case Cote::haut:
            return {arrondiEntier(d.xa + (d.dx / d.dy) * (r.top - d.ya)), r.top};
        case Cote::bas:
            return {arrondiEntier(d.xa + (d.dx / d.dy) * (r.bottom - d.ya)), r.bottom};
        case Cote::gauche:
            return {r.left, arrondiEntier(d.ya + (d.dy / d.dx) * (r.left - d.xa))};
        case Cote::droit:
            break;
    }
    return {r.right, arrondiEntier(d.ya + (d.dy / d.dx) * (r.right - d.xa))};
}

// From an inside point i towards an outside point o: o becomes the exit point. Fails when only
// i itself is visible.
bool sortieDepuis(Point i, Point& o, const Rect& r) {
    if ((i.x == r.left && o.x <= r.left) || (i.x == r.right && o.x >= r.right) ||
        (i.y == r.top && o.y <= r.top) || (i.y == r.bottom && o.y >= r.bottom))
        return false;
    const Droite d = Droite::de(i, o);
    Cote cote;
    if (o.y < r.top) {
        if (o.x < r.left)
            cote = d.croix(r.left, r.top) < 0 ? Cote::gauche : Cote::haut;
        else if (o.x > r.right)
            cote = d.croix(r.right, r.top) < 0 ? Cote::haut : Cote::droit;
        else
            cote = Cote::haut;
    } else if (o.y > r.bottom) {
        if (o.x < r.left)
            cote = d.croix(r.left, r.bottom) < 0 ? Cote::bas : Cote::gauche;
        else if (o.x > r.right)
            cote = d.croix(r.right, r.bottom) < 0 ? Cote::droit : Cote::bas;
        else
            cote = Cote::bas;
    } else {
        cote = o.x < r.left ? Cote::gauche : Cote::droit;
    }
    o = croisement(d, cote, r);
    return true;
}

// Both ends outside: they become the entry and exit points, in the segment's direction.
bool traversee(Point& p1, Point& p2, const Rect& r) {
    if ((p1.x <= r.left && p2.x <= r.left) || (p1.x >= r.right && p2.x >= r.right) ||
        (p1.y <= r.top && p2.y <= r.top) || (p1.y >= r.bottom && p2.y >= r.bottom))
        return false;
    const Droite d = Droite::de(p1, p2);
    if (p1.y == p2.y) {
        p1.x = d.dx > 0 ? r.left : r.right;
        p2.x = d.dx > 0 ? r.right : r.left;
        return true;
    }
    if (p1.x == p2.x) {
        p1.y = d.dy > 0 ? r.top : r.bottom;
        p2.y = d.dy > 0 ? r.bottom : r.top;
        return true;
    }
    // By direction: the two corners that show a miss, then the corners that choose the entry
    // and the exit side (the first side when the cross value is <= 0).
    struct Cas {
        Point manque1, manque2, coinEntree;
        Cote entreeSi, entreeSinon;
        Point coinSortie;
        Cote sortieSi, sortieSinon;
    };
    const Point hg{r.left, r.top}, bg{r.left, r.bottom}, bd{r.right, r.bottom}, hd{r.right, r.top};
    Cas c;
    if (d.dx > 0 && d.dy < 0)
        c = {hg, bd, bg, Cote::gauche, Cote::bas, hd, Cote::haut, Cote::droit};
    else if (d.dx < 0 && d.dy < 0)
        c = {bg, hd, bd, Cote::bas, Cote::droit, hg, Cote::gauche, Cote::haut};
    else if (d.dx < 0)
        c = {bd, hg, hd, Cote::droit, Cote::haut, bg, Cote::bas, Cote::gauche};
    else
        c = {hd, bg, hg, Cote::haut, Cote::gauche, bd, Cote::droit, Cote::bas};
    if (d.croix(c.manque1.x, c.manque1.y) <= 0 || d.croix(c.manque2.x, c.manque2.y) >= 0)
        return false;
    const Cote entree = d.croix(c.coinEntree.x, c.coinEntree.y) <= 0 ? c.entreeSi : c.entreeSinon;
    const Cote sortie = d.croix(c.coinSortie.x, c.coinSortie.y) <= 0 ? c.sortieSi : c.sortieSinon;
    p1 = croisement(d, entree, r);
    p2 = croisement(d, sortie, r);
    return true;
}

// Position on the boundary, counter-clockwise on the screen from the left side: 0 strictly
// inside, 1..8 on the boundary (even codes are the corners), 9 outside.
int codeRegion(Point p, const Rect& r) {
    if (p.x < r.left || p.x > r.right || p.y < r.top || p.y > r.bottom) return 9;
    if (p.x == r.left) return p.y == r.top ? 8 : p.y == r.bottom ? 2 : 1;
    if (p.x == r.right) return p.y == r.top ? 6 : p.y == r.bottom ? 4 : 5;
    if (p.y == r.top) return 7;
    if (p.y == r.bottom) return 3;
    return 0;
}

bool strictementDedans(std::int64_t x, std::int64_t y, const Rect& r) {
    return r.left < x && x < r.right && r.top < y && y < r.bottom;
}

// Even-odd rule. A point on an edge follows the half-open convention of the crossing count.
bool dansPolygonePairImpair(double px, double py, std::span<const Point> points) {
    bool dedans = false;
    const std::size_t n = points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = points[i].x, yi = points[i].y, xj = points[j].x, yj = points[j].y;
        if ((yi > py) != (yj > py)) {
            const double x = xi + (py - yi) * (xj - xi) / (yj - yi);
            if (px < x) dedans = !dedans;
        }
    }
    return dedans;
}

struct Entree {
    Point p;
    int code;
};

// The polygon's points with their regions; true when every point is inside or on the boundary.
bool marqueSommets(std::span<const Point> points, const Rect& r, std::vector<Entree>& liste) {
    liste.reserve(3 * points.size() + 1);
    bool toutDedans = true;
    for (const Point& p : points) {
        const int code = codeRegion(p, r);
        liste.push_back({p, code});
        toutDedans = toutDedans && code < 9;
    }
    return toutDedans;
}

struct Croisements {
    bool traverse = false;   // some edge crosses the boundary
    bool interieur = false;  // some edge runs strictly inside
};

// The points where the edges (of the closed list) cross the boundary are put in between their
// ends, last edge first, so that insertions never move the edges still to come.
Croisements ajouteCroisements(std::vector<Entree>& liste, std::size_t nbAretes, const Rect& r) {
    Croisements c;
    auto insere = [&](std::size_t position, Point p) {
        liste.insert(liste.begin() + std::ptrdiff_t(position), Entree{p, codeRegion(p, r)});
        c.traverse = true;
    };
    for (std::size_t k = nbAretes; k-- > 0;) {
        const Entree a = liste[k], b = liste[k + 1];
        const bool inA = a.code < 9, inB = b.code < 9;
        if (inA && inB) {
            const std::int64_t mx = (std::int64_t(a.p.x) + b.p.x) / 2;
            const std::int64_t my = (std::int64_t(a.p.y) + b.p.y) / 2;
            if (strictementDedans(mx, my, r)) c.interieur = true;
        } else if (inA || inB) {
            Point o = inA ? b.p : a.p;
            if (sortieDepuis(inA ? a.p : b.p, o, r)) insere(k + 1, o);
        } else {
            Point p1 = a.p, p2 = b.p;
            if (traversee(p1, p2, r)) {
                insere(k + 1, p2);
                insere(k + 1, p1);
            }
        }
    }
    return c;
}

// Walks the boundary; the angle swept about the centre while outside tells which way the
// polygon went round, hence which corners belong to the fill.
class ParcoursBord {
public:
    ParcoursBord(const Rect& r, std::vector<Point>& sortie)
        : r_(r), sortie_(sortie), cx_((std::int64_t(r.left) + r.right) / 2),
          cy_((std::int64_t(r.top) + r.bottom) / 2) {}

    // The list starts on a point inside and ends with it again.
    void parcours(const std::vector<Entree>& liste) {
        bool dedans = true;
        int codeSortie = 0;
        for (std::size_t k = 0; k < liste.size(); ++k) {
            const Entree& en = liste[k];
            const bool derniere = k + 1 == liste.size();
            if (en.code < 9) {
                if (!dedans) {
                    avance(en.p);
                    ajouteCoins(codeSortie, en.code);
                    dedans = true;
                }
                if (!derniere) sortie_.push_back(en.p);
            } else {
                if (dedans) {
                    dedans = false;
                    const Entree& prec = liste[k - 1];
                    codeSortie = prec.code;
                    vx_ = double(prec.p.x) - double(cx_);
                    vy_ = double(prec.p.y) - double(cy_);
                    angle_ = 0;
                }
                avance(en.p);
            }
        }
    }

private:
    void avance(Point p) {
        const double wx = double(p.x) - double(cx_), wy = double(p.y) - double(cy_);
        const double nv = normeVecteurPlan(vx_, vy_), nw = normeVecteurPlan(wx, wy);
        if (nv > 0 && nw > 0) {
            const double theta = arcCosinus((vx_ * wx + vy_ * wy) / (nv * nw));
            if (vx_ * wy - vy_ * wx >= 0)
                angle_ -= theta;
            else
                angle_ += theta;
        }
        vx_ = wx;
        vy_ = wy;
    }

    // The corners passed between the exit at code e and the re-entry, in the way the polygon
    // went round; none for a return where it left without a turn about the rectangle.
    void ajouteCoins(int e, int rentree) {
        if (e == rentree && std::abs(angle_) < std::numbers::pi) return;
        if (angle_ > 0) {
            if (rentree <= e) rentree += 8;
            for (int k = e + 1; k <= rentree - 1; ++k) coin(k);
        } else {
            if (rentree >= e) e += 8;
            for (int k = e - 1; k >= rentree + 1; --k) coin(k);
        }
    }

    void coin(int k) {
        switch (k > 8 ? k - 8 : k) {
            case 2:
                sortie_.push_back({r_.left, r_.bottom});
                break;
            case 4:
                sortie_.push_back({r_.right, r_.bottom});
                break;
            case 6:
                sortie_.push_back({r_.right, r_.top});
                break;
            case 8:
                sortie_.push_back({r_.left, r_.top});
                break;
            default:
                break;
        }
    }

    const Rect& r_;
    std::vector<Point>& sortie_;
    const std::int64_t cx_, cy_;
    double angle_ = 0, vx_ = 0, vy_ = 0;
};

}  // namespace

bool decoupeSegmentReel(double xmin, double xmax, double ymin, double ymax, double& x1, double& y1,
                        double& x2, double& y2) {
    auto dedans = [&](double x, double y) {
        return xmin <= x && x <= xmax && ymin <= y && y <= ymax;
    };
    const bool in1 = dedans(x1, y1);
    if (x1 == x2 && y1 == y2) return in1;
    const bool in2 = dedans(x2, y2);
    if (in1 && in2) return true;

    if (x1 == x2) {
        if (x1 < xmin || x1 > xmax) return false;
        y1 = std::clamp(y1, ymin, ymax);
        y2 = std::clamp(y2, ymin, ymax);
        return y1 != y2;
    }
    if (y1 == y2) {
        if (y1 < ymin || y1 > ymax) return false;
        x1 = std::clamp(x1, xmin, xmax);
        x2 = std::clamp(x2, xmin, xmax);
        return x1 != x2;
    }

    // The line through the current P1 and P2, neither horizontal nor vertical here; worked out
    // in extended precision, kept as a double.
    using Etendu = long double;
    auto xAtY = [&](double v) {
        const Etendu dx = Etendu(x2) - x1, dy = Etendu(y2) - y1;
        return double(x1 + (dx / dy) * (v - Etendu(y1)));
    };
    auto yAtX = [&](double v) {
        const Etendu dx = Etendu(x2) - x1, dy = Etendu(y2) - y1;
        return double(y1 + (dy / dx) * (v - Etendu(x1)));
    };

    if (!in1 && !in2) {
        if ((y1 < ymin && y2 < ymin) || (y1 > ymax && y2 > ymax) || (x1 < xmin && x2 < xmin) ||
            (x1 > xmax && x2 > xmax))
            return false;
        double px[2], py[2];
        int n = 0;
        auto garde = [&](double x, double y) {
            px[n] = x;
            py[n] = y;
            ++n;
        };
        const double xa = xAtY(ymin);
        if (xmin <= xa && xa <= xmax) garde(xa, ymin);
        const double xb = xAtY(ymax);
        if (xmin <= xb && xb <= xmax) garde(xb, ymax);
        if (n < 2) {
            // Strict, so that a line through a corner is not counted twice.
            const double yc = yAtX(xmin);
            if (ymin < yc && yc < ymax) garde(xmin, yc);
        }
        if (n == 1) {
            const double yd = yAtX(xmax);
            if (ymin < yd && yd < ymax) garde(xmax, yd);
        }
        if (n < 2) return false;
        x1 = px[0];
        y1 = py[0];
        x2 = px[1];
        y2 = py[1];
        return true;
    }

    // One end inside: work from P1 inside towards P2 outside.
    const bool echange = in2;
    if (echange) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    double nx, ny;
    if (xmin <= x2 && x2 <= xmax) {
        ny = y2 <= ymax ? ymin : ymax;
        nx = xAtY(ny);
    } else {
        const double cote = x2 > xmax ? xmax : xmin;
        if (x1 == cote) return false;
        const double v = yAtX(cote);
        if (v < ymin) {
            nx = xAtY(ymin);
            ny = ymin;
        } else if (v <= ymax) {
            nx = cote;
            ny = v;
        } else {
            nx = xAtY(ymax);
            ny = ymax;
        }
    }
    // An inside end on y = ymin or ymax with the other end beyond that side comes back as a
    // single point, and the result stays true: callers draw that point.
    x2 = nx;
    y2 = ny;
    if (echange) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    return true;
}

int decoupeSegment(std::int32_t& x1, std::int32_t& y1, std::int32_t& x2, std::int32_t& y2,
                   const plat::Rect& rectangle) {
    Point p1{x1, y1}, p2{x2, y2};
    const bool in1 = dansRectangle(p1, rectangle);
    if (x1 == x2 && y1 == y2) return in1 ? decoupeEntier : decoupeRien;
    const bool in2 = dansRectangle(p2, rectangle);
    if (in1 && in2) return decoupeEntier;
    bool ok;
    if (in1)
        ok = sortieDepuis(p1, p2, rectangle);
    else if (in2)
        ok = sortieDepuis(p2, p1, rectangle);
    else
        ok = traversee(p1, p2, rectangle);
    if (!ok) return decoupeRien;
    x1 = p1.x;
    y1 = p1.y;
    x2 = p2.x;
    y2 = p2.y;
    return decoupeCoupe;
}

int decoupePolygone(std::span<const plat::Point> points, std::vector<plat::Point>& sortie,
                    const plat::Rect& rectangle) {
    const Rect& r = rectangle;
    sortie.clear();
    std::vector<Entree> liste;
    if (marqueSommets(points, r, liste)) return decoupeEntier;

    liste.push_back(liste.front());
    const Croisements c = ajouteCroisements(liste, points.size(), r);
    if (!c.traverse && !c.interieur) {
        // The polygon surrounds the rectangle or misses it.
        const std::int64_t cx = (std::int64_t(r.left) + r.right) / 2;
        const std::int64_t cy = (std::int64_t(r.top) + r.bottom) / 2;
        if (!dansPolygonePairImpair(double(cx), double(cy), points)) return decoupeRien;
        sortie = {{r.left, r.top}, {r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}};
        return decoupeCoupe;
    }

    // The walk starts on a point inside and comes back to it.
    liste.pop_back();
    const auto premier =
        std::find_if(liste.begin(), liste.end(), [](const Entree& e) { return e.code < 9; });
    std::rotate(liste.begin(), premier, liste.end());
    liste.push_back(liste.front());
    ParcoursBord(r, sortie).parcours(liste);
    return decoupeCoupe;
}

}  // namespace base
