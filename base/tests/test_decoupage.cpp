/*
 * Checks the clipping of segments and polygons to a rectangle, first on tables of worked cases and
 * then on random input. The real segment version answers true or false, while the integer version
 * and the polygon version answer 0 for nothing visible, 1 for input that needs no change and 2 for
 * a clipped result. Segments are clipped in place, polygons into a separate vector that is filled
 * only for 2. The random tests rebuild the expected answer with independent helpers: a parameter
 * range for segments and a reference clip with its area for polygons. The seeds are fixed so that
 * a failing trial can be run again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "base/decoupage.h"

using namespace base;
using plat::Point;
using plat::Rect;

namespace {

// Unlike in `pointDansRect`, all four sides belong to the visible part here: the point (0, 100)
// counts as inside.
const Rect vueDecoupage{0, 0, 100, 100};

std::vector<Point> polygone(std::initializer_list<Point> p) { return p; }

// Points compared as pairs, so that failures print.
std::pair<int, int> paire(Point p) { return {p.x, p.y}; }
std::vector<std::pair<int, int>> paires(const std::vector<Point>& v) {
    std::vector<std::pair<int, int>> r;
    for (Point p : v) r.push_back(paire(p));
    return r;
}

}  // namespace

// The bounds go in as xmin, xmax, ymin, ymax, and the ends are replaced in place. The ends may
// come back swapped: (20, 150) to (80, -50) meets y = 100 at x = 35 first, yet the answer starts
// with (65, 0), the crossing with ymin. A segment that only touches a corner gives false.
TEST(DecoupeSegmentReel, Cases) {
    struct Cas {
        const char* nom;
        double x1, y1, x2, y2;
        bool resultat;
        double rx1, ry1, rx2, ry2;  // checked only when the result is true
    };
    const Cas cas[] = {
        {"point inside", 50, 50, 50, 50, true, 50, 50, 50, 50},
        {"point on a side", 0, 30, 0, 30, true, 0, 30, 0, 30},
        {"point outside", 150, 50, 150, 50, false, 0, 0, 0, 0},
        {"both inside", 10, 20, 90, 80, true, 10, 20, 90, 80},
        {"corner only", -10, 10, 10, -10, false, 0, 0, 0, 0},
        {"crossing ymax then ymin: order of the sides", 20, 150, 80, -50, true, 65, 0, 35, 100},
        {"vertical along xmin", 0, -10, 0, 110, true, 0, 0, 0, 100},
        {"vertical left of the box", -1, -10, -1, 110, false, 0, 0, 0, 0},
        {"vertical beyond one side", 50, -10, 50, -5, false, 0, 0, 0, 0},
        {"horizontal across", -10, 50, 110, 50, true, 0, 50, 100, 50},
        {"horizontal beyond one side", -10, 50, -5, 50, false, 0, 0, 0, 0},
        {"leaves through the right side", 50, 50, 150, 100, true, 50, 50, 100, 75},
        {"enters through the right side", 150, 100, 50, 50, true, 100, 75, 50, 50},
        {"leaves through the top beyond the corner", 50, 50, 150, -150, true, 50, 50, 75, 0},
        {"leaves through the bottom", 50, 50, 70, 150, true, 50, 50, 60, 100},
        {"inside end on xmax, other end right", 100, 50, 110, 80, false, 0, 0, 0, 0},
        // Kept as it stands: an inside end on ymin gives true and a single point.
        {"inside end on ymin, other end above", 50, 0, 60, -100, true, 50, 0, 50, 0},
        {"both outside, missing", -10, 5, 5, -10, false, 0, 0, 0, 0},
        {"both outside, same side", 120, 10, 130, 90, false, 0, 0, 0, 0},
        {"both outside, through left and right", -10, 10, 110, 30, true, 0, 10 + 10.0 / 6, 100,
         10 + 110.0 / 6},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The function writes to its arguments, so each case works on copies.
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        ASSERT_EQ(decoupeSegmentReel(0, 100, 0, 100, x1, y1, x2, y2), c.resultat);
        // After false the contents of the ends are not checked, so callers should not rely on
        // them.
        if (!c.resultat) continue;
        EXPECT_DOUBLE_EQ(x1, c.rx1);
        EXPECT_DOUBLE_EQ(y1, c.ry1);
        EXPECT_DOUBLE_EQ(x2, c.rx2);
        EXPECT_DOUBLE_EQ(y2, c.ry2);
    }
}

// Here the first end stays first, whichever side it enters by. Crossings are rounded to the
// nearest integer and halves to the even one: x = 50.5 becomes 50 and 51.5 becomes 52. A segment
// lying along x = Left with an end outside gives 0 although part of it touches the rectangle. In
// the case of the far ends the difference in x is 4000000000, more than 32 bits with sign can
// hold, so the computation needs a wider type.
TEST(DecoupeSegment, Cases) {
    struct Cas {
        const char* nom;
        Point p1, p2;
        int resultat;
        Point r1, r2;  // checked only for 2
    };
    const Cas cas[] = {
        {"horizontal across, right to left", {150, 50}, {-50, 50}, 2, {100, 50}, {0, 50}},
        {"point inside", {0, 100}, {0, 100}, 1, {}, {}},
        {"point outside", {0, 101}, {0, 101}, 0, {}, {}},
        {"both inside", {0, 0}, {100, 100}, 1, {}, {}},
        {"corner only", {-10, 10}, {10, -10}, 0, {}, {}},
        {"from the left side outwards", {0, 50}, {-10, 60}, 0, {}, {}},
        {"along x = Left to above Top", {0, 50}, {0, -10}, 0, {}, {}},
        {"both ends on x = Left, outside", {0, -10}, {0, 110}, 0, {}, {}},
        {"vertical across, upwards", {50, 110}, {50, -10}, 2, {50, 100}, {50, 0}},
        {"exits left (above, left)", {50, 50}, {-50, -10}, 2, {50, 50}, {0, 20}},
        {"enters from the left: first end stays first", {-50, -10}, {50, 50}, 2, {0, 20}, {50, 50}},
        {"exits right (above, right)", {50, 50}, {150, -10}, 2, {50, 50}, {100, 20}},
        {"exits top (above, right)", {50, 50}, {90, -50}, 2, {50, 50}, {70, 0}},
        {"exits left (below, left)", {50, 50}, {-50, 110}, 2, {50, 50}, {0, 80}},
        {"exits bottom (below, left)", {50, 50}, {10, 150}, 2, {50, 50}, {30, 100}},
        {"exits right (below, right)", {50, 50}, {150, 110}, 2, {50, 50}, {100, 80}},
        {"half rounds to even, down", {50, 50}, {51, -50}, 2, {50, 50}, {50, 0}},
        {"half rounds to even, up", {51, 50}, {52, -50}, 2, {51, 50}, {52, 0}},
        {"up and right through left and top", {-10, 50}, {50, -10}, 2, {0, 40}, {40, 0}},
        {"up and left through right and top", {110, 50}, {50, -10}, 2, {100, 40}, {60, 0}},
        {"down and left through top and left", {50, -10}, {-10, 50}, 2, {40, 0}, {0, 40}},
        {"down and right through left and bottom", {-10, 50}, {50, 110}, 2, {0, 60}, {40, 100}},
        {"misses the corner", {-10, 5}, {5, -10}, 0, {}, {}},
        {"misses the far corner", {90, 130}, {130, 90}, 0, {}, {}},
        {"far ends", {-2000000000, 40}, {2000000000, 60}, 2, {0, 50}, {100, 50}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::int32_t x1 = c.p1.x, y1 = c.p1.y, x2 = c.p2.x, y2 = c.p2.y;
        ASSERT_EQ(decoupeSegment(x1, y1, x2, y2, vueDecoupage), c.resultat);
        if (c.resultat == 2) {
            EXPECT_EQ(paire({x1, y1}), paire(c.r1));
            EXPECT_EQ(paire({x2, y2}), paire(c.r2));
        } else {
            EXPECT_EQ(paire({x1, y1}), paire(c.p1));  // left as passed
            EXPECT_EQ(paire({x2, y2}), paire(c.p2));
        }
    }
}

// For 1 the output is empty and the caller goes on with its own points; for 0 it is empty as well,
// so only the result tells the two apart. An empty polygon counts as wholly inside.
TEST(DecoupePolygone, WholeSurroundingOrBeside) {
    // Starts with a stray point to show that old contents are thrown away even when nothing is
    // written.
    std::vector<Point> sortie{{7, 7}};
    EXPECT_EQ(decoupePolygone({}, sortie, vueDecoupage), 1);
    EXPECT_TRUE(sortie.empty());

    const auto dedans = polygone({{10, 10}, {90, 10}, {100, 100}, {0, 50}});
    EXPECT_EQ(decoupePolygone(dedans, sortie, vueDecoupage), 1);
    EXPECT_TRUE(sortie.empty());

    // No vertex is inside and no edge crosses a side, so the answer can only be the four corners.
    // They come out in the opposite turning to this input.
    const auto autour = polygone({{-10, -10}, {110, -10}, {110, 110}, {-10, 110}});
    ASSERT_EQ(decoupePolygone(autour, sortie, vueDecoupage), 2);
    EXPECT_EQ(paires(sortie), paires(polygone({{0, 0}, {0, 100}, {100, 100}, {100, 0}})));

    // All three points lie beyond the right side.
    const auto aCote = polygone({{110, -10}, {200, 50}, {120, 120}});
    EXPECT_EQ(decoupePolygone(aCote, sortie, vueDecoupage), 0);
    EXPECT_TRUE(sortie.empty());

    // Beside the rectangle, reaching above and below it.
    const auto enL = polygone({{-50, -50}, {-20, -50}, {-20, 200}, {-50, 200}});
    EXPECT_EQ(decoupePolygone(enL, sortie, vueDecoupage), 0);
}

// Between leaving and coming back, the corners that the outside path goes round have to be added,
// or the result would cut across the rectangle. Leaving at (0, 50) and returning at (50, 100) by
// the lower left adds (0, 100). Leaving and returning through the left side adds no corner if the
// path merely turns back, but all four if it went once round, in the direction it went.
TEST(DecoupePolygone, CornersFollowTheTurning) {
    struct Cas {
        const char* nom;
        std::vector<Point> entree, attendu;
    };
    const Cas cas[] = {
        {"out through the left side, back through the bottom",
         {{50, 50}, {-50, 50}, {-50, 150}, {50, 150}},
         {{50, 50}, {0, 50}, {0, 100}, {50, 100}}},
        {"out through the left side, back through the top",
         {{50, 50}, {-50, 50}, {-50, -50}, {50, -50}},
         {{50, 50}, {0, 50}, {0, 0}, {50, 0}}},
        {"once round, back through the same side",
         {{50, 50}, {-50, 50}, {-50, 150}, {150, 150}, {150, -50}, {-20, -50}, {-20, 40}, {50, 40}},
         {{50, 50}, {0, 50}, {0, 100}, {100, 100}, {100, 0}, {0, 0}, {0, 40}, {50, 40}}},
        {"once round the other way",
         {{50, 40}, {-20, 40}, {-20, -50}, {150, -50}, {150, 150}, {-50, 150}, {-50, 50}, {50, 50}},
         {{50, 40}, {0, 40}, {0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 50}, {50, 50}}},
        {"out and back through the same side without turning",
         {{50, 50}, {-50, 40}, {-50, 60}},
         {{50, 50}, {0, 45}, {0, 55}}},
        {"an edge crossing the whole rectangle",
         {{-50, 50}, {150, 50}, {150, 150}, {-50, 150}},
         {{0, 50}, {100, 50}, {100, 100}, {0, 100}}},
        {"points on the boundary only, along the sides",
         {{0, 0}, {0, 100}, {100, 100}, {200, 50}},
         {{0, 0}, {0, 100}, {100, 100}, {100, 25}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<Point> sortie;
        ASSERT_EQ(decoupePolygone(c.entree, sortie, vueDecoupage), 2);
        // The comparison is exact, so the starting point and the order of the points matter as
        // well as the shape.
        EXPECT_EQ(paires(sortie), paires(c.attendu));
    }
}

// Reference geometry for the property tests.
namespace {

// The parameter range [t0, t1] of p + t (q - p), t in [0, 1], inside the closed box.
bool intervalleVisible(double px, double py, double qx, double qy, double xmin, double xmax,
                       double ymin, double ymax, double& t0, double& t1) {
    // Each side narrows the range in turn. For (-10, 10) to (110, 30) in a box from 0 to 100, the
    // left side gives 10/120 and the right side 110/120, while top and bottom give -0.5 and 4.5
    // and change nothing, leaving [1/12, 11/12].
    t0 = 0;
    t1 = 1;
    const double dx = qx - px, dy = qy - py;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {px - xmin, xmax - px, py - ymin, ymax - py};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side: it is either wholly beyond it or not limited by
        // it, and the division below would be by zero.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative value means the segment moves inwards across this side and so limits the
        // start; a positive one means it moves outwards and limits the end.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    // Equality is a single touching point, such as a corner, and counts as touching. After a false
    // result `t0` and `t1` describe no visible piece.
    return t0 <= t1;
}

// Distance of m from the segment pq.
double distanceAuSegment(double mx, double my, double px, double py, double qx, double qy) {
    const double dx = qx - px, dy = qy - py, l2 = dx * dx + dy * dy;
    // A segment of length zero is treated as its one point, which avoids dividing by zero.
    double t = l2 == 0 ? 0 : ((mx - px) * dx + (my - py) * dy) / l2;
    // Without the clamp this would measure the distance to the endless line, and a point beyond
    // either end would pass as lying on the segment.
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(mx - (px + t * dx), my - (py + t * dy));
}

// The area carries the sign of the turning direction, so callers take its absolute value. The
// triangle (0, 0), (2, 0), (2, 1) sums to 2 and gives 1.
double aire(const std::vector<std::pair<double, double>>& p) {
    double s = 0;
    // `j` trails `i` by one and starts at the last point, which brings in the closing edge. With
    // no points it wraps round, but the loop body never runs.
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        s += p[j].first * p[i].second - p[i].first * p[j].second;
    return s / 2;
}

// Sutherland-Hodgman, right for the simple polygons the test builds.
std::vector<std::pair<double, double>> clipReference(const std::vector<Point>& entree,
                                                     const Rect& r) {
    std::vector<std::pair<double, double>> p;
    for (Point q : entree) p.push_back({double(q.x), double(q.y)});
    // One pass cuts against one side. An edge a to b contributes a if a is inside, and the
    // crossing if exactly one of its ends is inside; b is handled as the start of the next edge.
    auto coupe = [&](auto dedans, auto intersection) {
        std::vector<std::pair<double, double>> s;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const auto a = p[i], b = p[(i + 1) % p.size()];
            if (dedans(a)) s.push_back(a);
            if (dedans(a) != dedans(b)) s.push_back(intersection(a, b));
        }
        // The pass reads neighbours from `p` as it goes, so the new points are gathered apart and
        // put in place only at the end.
        p = s;
    };
    // The division cannot be by zero: a crossing is asked for only when the two ends lie on
    // different sides of the line, so their x differ. `surY` relies on the same for y.
    auto surX = [](double x) {
        return [x](auto a, auto b) {
            return std::pair{
                x, a.second + (b.second - a.second) * (x - a.first) / (b.first - a.first)};
        };
    };
    auto surY = [](double y) {
        return [y](auto a, auto b) {
            return std::pair{a.first + (b.first - a.first) * (y - a.second) / (b.second - a.second),
                             y};
        };
    };
    coupe([&](auto a) { return a.first >= r.left; }, surX(r.left));
    if (!p.empty()) coupe([&](auto a) { return a.first <= r.right; }, surX(r.right));
    if (!p.empty()) coupe([&](auto a) { return a.second >= r.top; }, surY(r.top));
    if (!p.empty()) coupe([&](auto a) { return a.second <= r.bottom; }, surY(r.bottom));
    return p;
}

// Sizes from 0 to 600 keep left <= right and top <= bottom, and let rectangles shrink to a line or
// a point. Braced values are evaluated from left to right, so the width is always drawn before the
// height.
Rect rectangleAuHasard(std::mt19937& g) {
    std::uniform_int_distribution<int> coin(-300, 300), taille(0, 600);
    const int l = coin(g), t = coin(g);
    return {l, t, l + taille(g), t + taille(g)};
}

}  // namespace

TEST(Decoupage, RandomSegmentsStayInsideAndOnTheirInput) {
    std::mt19937 g(20240611);
    std::uniform_int_distribution<int> coord(-1000, 1000), petit(0, 3);
    for (int essai = 0; essai < 40000; ++essai) {
        const Rect r = rectangleAuHasard(g);
        // Ends on the rectangle's lines now and then, where the special cases lie.
        auto valeur = [&](int bas, int haut) {
            // `petit` gives 0 to 3, so about a quarter of the coordinates fall on the lower side,
            // a quarter on the upper side and the rest are free.
            switch (petit(g)) {
                case 0:
                    return bas;
                case 1:
                    return haut;
                default:
                    return coord(g);
            }
        };
        const Point p{valeur(r.left, r.right), valeur(r.top, r.bottom)};
        const Point q{valeur(r.left, r.right), valeur(r.top, r.bottom)};
        SCOPED_TRACE(::testing::Message()
                     << "rect " << r.left << "," << r.top << "," << r.right << "," << r.bottom
                     << " segment " << p.x << "," << p.y << " " << q.x << "," << q.y);

        double t0, t1;
        const bool touche =
            intervalleVisible(p.x, p.y, q.x, q.y, r.left, r.right, r.top, r.bottom, t0, t1);
        const double longueur = std::hypot(double(q.x) - p.x, double(q.y) - p.y);
        // The length of the visible piece, which is 0 when the segment only touches a corner.
        const double visible = touche ? (t1 - t0) * longueur : 0;

        std::int32_t x1 = p.x, y1 = p.y, x2 = q.x, y2 = q.y;
        const int res = decoupeSegment(x1, y1, x2, y2, r);
        if (res == 1) {
            // A result of 1 promises both that the whole segment is visible and that its ends were
            // left alone.
            ASSERT_TRUE(touche && t0 == 0 && t1 == 1);
            ASSERT_TRUE(x1 == p.x && y1 == p.y && x2 == q.x && y2 == q.y);
        } else if (res == 2) {
            for (Point m : {Point{x1, y1}, Point{x2, y2}}) {
                ASSERT_TRUE(r.left <= m.x && m.x <= r.right && r.top <= m.y && m.y <= r.bottom);
                // A crossing has one coordinate exactly on a side and the other rounded, so it
                // moves by at most half a unit away from the segment.
                ASSERT_LE(distanceAuSegment(m.x, m.y, p.x, p.y, q.x, q.y), 0.5);
            }
            // The visible piece, in the input's direction.
            ASSERT_LE(std::hypot(x1 - (p.x + t0 * (double(q.x) - p.x)),
                                 y1 - (p.y + t0 * (double(q.y) - p.y))),
                      1.0);
            ASSERT_LE(std::hypot(x2 - (p.x + t1 * (double(q.x) - p.x)),
                                 y2 - (p.y + t1 * (double(q.y) - p.y))),
                      1.0);
        } else {
            ASSERT_EQ(res, 0);
            // Nothing visible but a point, or a piece lying along a side.
            const bool surUnCote = (p.x == q.x && (p.x == r.left || p.x == r.right)) ||
                                   (p.y == q.y && (p.y == r.top || p.y == r.bottom));
            // The second condition lets through pieces that have a length but lie on a side: in
            // the table, (0, 50) to (0, -10) gives 0 although 50 units of it touch the rectangle.
            ASSERT_TRUE(visible < 1e-9 || surUnCote) << visible;
        }

        double a = p.x, b = p.y, c = q.x, d = q.y;
        const bool vu = decoupeSegmentReel(r.left, r.right, r.top, r.bottom, a, b, c, d);
        if (vu) {
            // That is 4e-6, room for rounding errors in doubles at coordinates of this size.
            const double tol = 1e-9 * 4000;
            for (auto [mx, my] : {std::pair{a, b}, std::pair{c, d}}) {
                ASSERT_TRUE(r.left - tol <= mx && mx <= r.right + tol && r.top - tol <= my &&
                            my <= r.bottom + tol);
                ASSERT_LE(distanceAuSegment(mx, my, p.x, p.y, q.x, q.y), tol);
            }
            // The same piece, whichever order the ends come in.
            const double ax = p.x + t0 * (double(q.x) - p.x), ay = p.y + t0 * (double(q.y) - p.y);
            const double bx = p.x + t1 * (double(q.x) - p.x), by = p.y + t1 * (double(q.y) - p.y);
            // The real version may return the ends swapped, so both pairings are measured and the
            // better one counts.
            const double direct = std::max(std::hypot(a - ax, b - ay), std::hypot(c - bx, d - by));
            const double inverse = std::max(std::hypot(a - bx, b - by), std::hypot(c - ax, d - ay));
            // The single point of an inside end on a horizontal side lies in the piece too.
            const bool pointSeul = a == c && b == d;
            ASSERT_TRUE(touche);
            ASSERT_TRUE(std::min(direct, inverse) <= tol || pointSeul);
        } else {
            // No exception for pieces along a side is needed here, unlike for the integer version:
            // the real one reports them, as x = 0 from -10 to 110 in the table gives 0 to 100.
            ASSERT_TRUE(!touche || visible < 1e-9);
        }
    }
}

// Compares areas instead of points, since rounding and the choice of starting point make the
// vertices differ from the reference. One or two points are drawn too; they enclose nothing and
// have an expected area of 0.
TEST(Decoupage, RandomPolygonsFillTheirVisiblePart) {
    std::mt19937 g(77);
    std::uniform_int_distribution<int> nombre(1, 60), coord(-600, 600), rayon(5, 700);
    std::uniform_real_distribution<double> angle(0, 2 * M_PI);
    for (int essai = 0; essai < 5000; ++essai) {
        const Rect r = rectangleAuHasard(g);
        // A star-shaped polygon is simple, so a reference clip gives its visible area.
        const int n = nombre(g);
        const double cx = coord(g), cy = coord(g);
        std::vector<double> angles(n);
        for (double& a : angles) a = angle(g);
        // Taking the points in order of their angle round the centre is what makes the polygon
        // star-shaped; in the order drawn, the edges could cross.
        std::sort(angles.begin(), angles.end());
        std::vector<Point> p;
        for (double a : angles) {
            const double d = rayon(g);
            p.push_back(
                {int(std::lround(cx + d * std::cos(a))), int(std::lround(cy + d * std::sin(a)))});
        }
        SCOPED_TRACE(::testing::Message() << "essai " << essai << " n " << n);

        std::vector<Point> sortie;
        const int res = decoupePolygone(p, sortie, r);
        const auto reference = clipReference(p, r);
        // Fewer than three points enclose nothing, and `aire` is not called for them.
        const double attendue = reference.size() < 3 ? 0 : std::abs(aire(reference));
        for (Point m : sortie)
            ASSERT_TRUE(r.left <= m.x && m.x <= r.right && r.top <= m.y && m.y <= r.bottom);
        if (res == 1) {
            ASSERT_TRUE(sortie.empty());
            for (Point m : p)
                ASSERT_TRUE(r.left <= m.x && m.x <= r.right && r.top <= m.y && m.y <= r.bottom);
            continue;
        }
        if (res == 0) {
            ASSERT_TRUE(sortie.empty());
            // Dropping the polygon altogether is accepted only when the reference shows at most
            // one square unit.
            ASSERT_LE(attendue, 1.0);
            continue;
        }
        ASSERT_EQ(res, 2);
        // Each rounded crossing moves the area by at most a quarter of its neighbours' span.
        std::vector<std::pair<double, double>> s;
        for (Point m : sortie) s.push_back({double(m.x), double(m.y)});
        double tolerance = 1;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const auto a = s[(i + s.size() - 1) % s.size()], b = s[(i + 1) % s.size()];
            // The triangle a point forms with its neighbours has their distance as base. Moving
            // the point by up to 0.5 changes the area by at most half of base times 0.5, hence the
            // factor 0.25. Adding the size before subtracting 1 keeps the unsigned index from
            // wrapping below zero.
            tolerance += 0.25 * std::hypot(b.first - a.first, b.second - a.second);
        }
        // A sliver less than a pixel wide may vanish in the rounding.
        double perimetre = 0;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            const auto a = reference[i], b = reference[(i + 1) % reference.size()];
            perimetre += std::hypot(b.first - a.first, b.second - a.second);
        }
        // A strip of length L and small width w has area w * L and a perimeter near 2 * L, so the
        // test amounts to w < 1. For 100 by 0.5 the area 50 is below 201 / 2, the tolerance
        // becomes at least 51, and a result of 0 passes.
        if (attendue < perimetre / 2) tolerance = std::max(tolerance, attendue + 1);
        const double obtenue = s.size() < 3 ? 0 : std::abs(aire(s));
        ASSERT_NEAR(obtenue, attendue, tolerance);
    }
}

// When edges cross, the signed area of overlapping parts can cancel out, so no area is compared.
// What remains is checked on every trial: the result is 0, 1 or 2, the output is empty unless it
// is 2, and no output point lies outside the rectangle.
TEST(Decoupage, RandomSelfCrossingPolygonsStayInside) {
    std::mt19937 g(5);
    std::uniform_int_distribution<int> nombre(0, 90), coord(-2000, 2000);
    for (int essai = 0; essai < 3000; ++essai) {
        const Rect r = rectangleAuHasard(g);
        // The count may be 0, which also puts the empty polygon through random rectangles.
        std::vector<Point> p(nombre(g));
        for (Point& m : p) m = {coord(g), coord(g)};
        std::vector<Point> sortie;
        const int res = decoupePolygone(p, sortie, r);
        ASSERT_TRUE(res >= 0 && res <= 2);
        if (res != 2) {
            ASSERT_TRUE(sortie.empty());
        }
        for (Point m : sortie)
            ASSERT_TRUE(r.left <= m.x && m.x <= r.right && r.top <= m.y && m.y <= r.bottom);
    }
}
