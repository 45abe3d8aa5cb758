/*
 * Checks calculeArcsVisibles, which reduces a circle, disc, arc or sector to what shows in a view
 * rectangle. The answer is either one of two flags, nothing visible or everything visible, or else
 * a set of arcs, clipped radii and a fill polygon. The earlier tests build a request, run the
 * calculation and compare exact pixels; the last one draws random figures and compares what the
 * pieces would paint with plain geometry at sample points. The pieces are read only after both
 * flags have been found false.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "base/arcsvisibles.h"

using namespace base;
using plat::Point;
using plat::Rect;

namespace {

// Expected arcs end on the sides, at 0 and 100, while polygon vertices on a side are expected one
// pixel further in, at 1 and 99.
const Rect vue{0, 0, 100, 100};

using Paire = std::pair<int, int>;

// estArc is left at its default, which the tests rely on to mean a whole circle.
TdecoupageCercle requete(Rect boite, bool remplir) {
    TdecoupageCercle d;
    d.rectangleVue = vue;
    d.boite = boite;
    d.remplir = remplir;
    return d;
}

// The arc runs counter-clockwise on the screen from depart to arrivee, so swapping the two ends
// asks for the rest of the circle.
TdecoupageCercle requeteArc(Rect boite, bool remplir, Point depart, Point arrivee) {
    TdecoupageCercle d = requete(boite, remplir);
    d.estArc = true;
    d.depart = depart;
    d.arrivee = arrivee;
    return d;
}

// Only the first nbArcs entries of the four parallel arrays belong to the result. Pairs are used
// because they compare and print without further help.
std::vector<std::pair<Paire, Paire>> arcs(const TdecoupageCercle& d) {
    std::vector<std::pair<Paire, Paire>> r;
    for (int i = 0; i < d.nbArcs; ++i)
        r.push_back({{d.debutX[i], d.debutY[i]}, {d.finX[i], d.finY[i]}});
    return r;
}

std::vector<Paire> sommets(const TdecoupageCercle& d) {
    std::vector<Paire> r;
    for (int i = 0; i < d.nbSommets; ++i) r.push_back({d.sommets[i].x, d.sommets[i].y});
    return r;
}

}  // namespace

TEST(ArcsVisibles, WholeOrNothing) {
    struct Cas {
        const char* nom;
        Rect boite;
        bool invisible, toutVisible;
    };
    const Cas cas[] = {
        {"touches the left side from outside", {-50, 20, 0, 70}, true, false},
        {"touches the top side from outside", {20, -50, 70, 0}, true, false},
        {"far away", {300, 300, 400, 400}, true, false},
        {"in the view, touching its sides", {0, 0, 100, 100}, false, true},
        {"well inside", {10, 20, 50, 60}, false, true},
        {"tangent to the bottom from inside", {30, 40, 90, 100}, false, true},
    };
    for (const Cas& c : cas) {
        // Filling must not change the answer in these cases: a box that only touches a side from
        // outside shows nothing, and one that touches it from inside shows whole.
        for (bool remplir : {false, true}) {
            SCOPED_TRACE(c.nom);
            TdecoupageCercle d = requete(c.boite, remplir);
            calculeArcsVisibles(d);
            EXPECT_EQ(d.invisible, c.invisible);
            EXPECT_EQ(d.toutVisible, c.toutVisible);
        }
    }
}

TEST(ArcsVisibles, CircleContainingTheView) {
    // The centre is (0, 0) and the view's farthest corner is about 141 away, far within the radius
    // of 1000. The outline crosses no side, so the fill is the whole view, given as its four inset
    // corners.
    TdecoupageCercle d = requete({-1000, -1000, 1000, 1000}, true);
    calculeArcsVisibles(d);
    EXPECT_FALSE(d.invisible);
    EXPECT_FALSE(d.toutVisible);
    EXPECT_EQ(d.nbArcs, 0);
    EXPECT_EQ(sommets(d), (std::vector<Paire>{{1, 1}, {1, 99}, {99, 99}, {99, 1}}));

    // Without fill only the outline counts, and it passes nowhere near the view, so the same
    // circle becomes invisible.
    d = requete({-1000, -1000, 1000, 1000}, false);
    calculeArcsVisibles(d);
    EXPECT_TRUE(d.invisible);
}

TEST(ArcsVisibles, CircleCrossingOneOrFourSides) {
    // Centre (150, 50), radius 60.75 (0.75 more than half the width): h = 34.504.
    TdecoupageCercle d = requete({90, -10, 210, 110}, true);
    calculeArcsVisibles(d);
    ASSERT_FALSE(d.invisible || d.toutVisible);
    // The side x = 100 lies 50 from the centre, so the crossings are at y = 50 - 34.504 = 15.496
    // and y = 84.504, rounded to 15 and 85. The arc between them goes through the left of the
    // circle.
    EXPECT_EQ(arcs(d), (std::vector<std::pair<Paire, Paire>>{{{100, 15}, {100, 85}}}));
    // Two vertices enclose no area. The chord of the arc already lies along the view's side, so
    // the cap it cuts off is all there is to fill.
    EXPECT_EQ(sommets(d), (std::vector<Paire>{{99, 85}, {99, 15}}));

    // Centred on the view, the four corners outside: an arc at each corner, eight points.
    d = requete({-10, -10, 110, 110}, true);
    calculeArcsVisibles(d);
    ASSERT_FALSE(d.invisible || d.toutVisible);
    // Each side is again 50 from the centre, so the same offset of 34.504 gives 15 and 85 on all
    // four. The view's corners are about 70.7 away, beyond the radius, which leaves one arc per
    // side pair, each running between two sides.
    EXPECT_EQ(arcs(d), (std::vector<std::pair<Paire, Paire>>{{{100, 15}, {85, 0}},
                                                             {{15, 0}, {0, 15}},
                                                             {{0, 85}, {15, 100}},
                                                             {{85, 100}, {100, 85}}}));
    // The polygon joins the ends of consecutive arcs, each moved one pixel in from its side: (85,
    // 0) becomes (85, 1). The caps between these chords and the circle are left to the arcs.
    EXPECT_EQ(sommets(d),
              (std::vector<Paire>{
                  {85, 1}, {15, 1}, {1, 15}, {1, 85}, {15, 99}, {85, 99}, {99, 85}, {99, 15}}));

    // Not filled: the same arcs and no polygon.
    d = requete({-10, -10, 110, 110}, false);
    calculeArcsVisibles(d);
    EXPECT_EQ(d.nbArcs, 4);
    EXPECT_EQ(d.nbSommets, 0);
}

TEST(ArcsVisibles, BoxTopOnTheViewTop) {
    // The top pass runs although the box only reaches the side: the cap above the crossings
    // counts as outside. Centre (100, 50), radius 50.75: crossings at x = 91 and 109.
    TdecoupageCercle d = requete({50, 0, 150, 100}, true);
    calculeArcsVisibles(d);
    ASSERT_FALSE(d.invisible || d.toutVisible);
    EXPECT_EQ(arcs(d), (std::vector<std::pair<Paire, Paire>>{{{91, 0}, {91, 100}}}));
    // The arc fills the cap to the left of x = 91; the polygon takes the remaining strip from
    // there to the right side.
    EXPECT_EQ(sommets(d), (std::vector<Paire>{{91, 1}, {91, 99}, {99, 99}, {99, 1}}));
}

TEST(ArcsVisibles, ArcsOfTheCircleCrossingTheRightSide) {
    // Circle of centre (150, 50); its visible arc runs from (100, 15) to (100, 85) through the
    // left of the circle, angles 334.5 to 44.5 from a start direction pointing left.
    const Rect boite{90, -10, 210, 110};

    // The arc from (90, 40) to (90, 60) lies within the visible arc.
    TdecoupageCercle d = requeteArc(boite, false, {90, 40}, {90, 60});
    // Both ends are in the view and no side cuts the arc between them, so an unfilled arc can be
    // reported as wholly visible.
    calculeArcsVisibles(d);
    EXPECT_TRUE(d.toutVisible);
    EXPECT_FALSE(d.invisible);

    // Filled, with the centre out of the view: one arc and the visible part of the sector.
    d = requeteArc(boite, true, {90, 40}, {90, 60});
    calculeArcsVisibles(d);
    ASSERT_FALSE(d.invisible || d.toutVisible);
    EXPECT_EQ(arcs(d), (std::vector<std::pair<Paire, Paire>>{{{90, 40}, {90, 60}}}));
    ASSERT_TRUE(d.rayon1Visible && d.rayon2Visible);
    // The radius from (150, 50) to (90, 40) falls 10 over a run of 60, so it meets x = 100 at y =
    // 50 - 10 * 50 / 60 = 41.67, rounded to 42. By symmetry the second radius enters at 58.
    EXPECT_EQ((std::vector<int>{d.rayon1.x1, d.rayon1.y1, d.rayon1.x2, d.rayon1.y2}),
              (std::vector<int>{100, 42, 90, 40}));
    EXPECT_EQ((std::vector<int>{d.rayon2.x1, d.rayon2.y1, d.rayon2.x2, d.rayon2.y2}),
              (std::vector<int>{100, 58, 90, 60}));
    // The ends of the radii on the side move in from 100 to 99; the ends of the arc are inside the
    // view and stay as they are.
    EXPECT_EQ(sommets(d), (std::vector<Paire>{{99, 42}, {90, 40}, {90, 60}, {99, 58}}));

    // From the rightmost point a quarter turn up: the visible arc lies beyond it.
    d = requeteArc(boite, false, {211, 50}, {150, -11});
    calculeArcsVisibles(d);
    EXPECT_TRUE(d.invisible);

    // Three quarters of a turn: both ends out of the view, the visible arc within.
    d = requeteArc(boite, false, {211, 50}, {150, 111});
    calculeArcsVisibles(d);
    ASSERT_FALSE(d.invisible || d.toutVisible);
    EXPECT_EQ(arcs(d), (std::vector<std::pair<Paire, Paire>>{{{100, 15}, {100, 85}}}));
}

TEST(ArcsVisibles, ViewWhollyInsideOrOutsideTheSector) {
    const Rect boite{-1000, -1000, 1000, 1000};
    // Going counter-clockwise on the screen from the lowest point to the rightmost one covers the
    // lower right quarter. The view, between 200 and 300 on both axes, lies within it and away
    // from the radii and the circle.
    TdecoupageCercle d = requeteArc(boite, true, {0, 1000}, {1000, 0});
    d.rectangleVue = {200, 200, 300, 300};
    calculeArcsVisibles(d);
    EXPECT_FALSE(d.invisible || d.toutVisible);
    EXPECT_EQ(d.nbArcs, 0);
    EXPECT_FALSE(d.rayon1Visible || d.rayon2Visible);
    EXPECT_EQ(sommets(d), (std::vector<Paire>{{201, 201}, {201, 299}, {299, 299}, {299, 201}}));

    // With the ends swapped the sector is the other three quarters, and the view falls wholly in
    // the gap.
    d = requeteArc(boite, true, {1000, 0}, {0, 1000});
    d.rectangleVue = {200, 200, 300, 300};
    calculeArcsVisibles(d);
    EXPECT_TRUE(d.invisible);
}

TEST(ArcsVisibles, BoxesThatAreNotSquare) {
    // The radius comes from the width alone: the bottom side lies beyond it. No square root of
    // a negative value reaches the results; the side is taken as tangent.
    for (bool remplir : {false, true}) {
        // The width of 20 gives a radius of 10.75 around (50, 0). The top side passes through the
        // centre and is cut at 39.25 and 60.75, rounded to 39 and 61. The bottom side is 100 away,
        // so its half chord would need the root of a negative number; it is taken as touched at
        // (50, 100).
        TdecoupageCercle d = requete({40, -1000, 60, 1000}, remplir);
        calculeArcsVisibles(d);
        ASSERT_FALSE(d.invisible || d.toutVisible);
        EXPECT_EQ(arcs(d), (std::vector<std::pair<Paire, Paire>>{{{50, 100}, {61, 0}},
                                                                 {{39, 0}, {50, 100}}}));
        // An undefined coordinate would show up here as a vertex off the inset view, so the bounds
        // are checked instead of a fixed list.
        for (int i = 0; i < d.nbSommets; ++i) {
            EXPECT_TRUE(d.sommets[i].x >= 1 && d.sommets[i].x <= 99);
            EXPECT_TRUE(d.sommets[i].y >= 1 && d.sommets[i].y <= 99);
        }
    }
}

// Filled arcs whose visible part needs more than the straightforward walk: each case is
// checked against the sample test below, and its polygon is fixed here.
TEST(ArcsVisibles, AwkwardSectors) {
    // The circle is given by centre and radius because its box follows from them. For an invisible
    // case the arcs and sommets lists stay empty and are not compared.
    struct Cas {
        const char* nom;
        Rect vue;
        int cx, cy, r;
        bool remplir;
        Point depart, arrivee;
        bool invisible;
        std::vector<std::pair<Paire, Paire>> arcs;
        std::vector<Paire> sommets;
    };
    // In the first case the eight vertices are two triangles, each ending on its own first point.
    // The step from one to the other and the closing step follow the same line in opposite
    // directions, so together they enclose nothing.
    const Cas cas[] = {
        {"the part left out crosses the view: two pieces, each closed on itself",
         {-70, -129, 327, 137},
         -574,
         -414,
         1723,
         true,
         {980, 329},
         {810, 613},
         false,
         {},
         {{22, -128},
          {326, 17},
          {326, -128},
          {22, -128},
          {-69, 136},
          {169, 136},
          {-69, -40},
          {-69, 136}}},
        {"radius ends on one side: each placed next to its nearest neighbour",
         {102, 120, 435, 189},
         492,
         104,
         1495,
         true,
         {-968, 423},
         {-899, 652},
         false,
         {},
         {{419, 121}, {103, 188}, {276, 188}, {434, 126}, {434, 121}}},
        {"no arc, no radius, the view's centre out of the disc: the polygon decides",
         {-89, 51, 175, 410},
         286,
         76,
         122,
         true,
         {178, 133},
         {408, 78},
         true,
         {},
         {}},
        {"both radii end at one point, nearly the whole disc",
         {-164, -164, 86, 159},
         -146,
         74,
         790,
         true,
         {381, 663},
         {379, 664},
         false,
         {},
         {{-163, -163},
          {-163, 158},
          {-70, 158},
          {-146, 74},
          {-146, 74},
          {-70, 158},
          {85, 158},
          {85, -163}}},
        {"arrivee inside the view, just beyond the rounded crossing",
         {-8, -49, 300, 16},
         -284,
         647,
         779,
         true,
         {364, 215},
         {67, -48},
         false,
         {{{174, 16}, {68, -49}}},
         {{68, -48}, {67, -48}, {35, 15}, {174, 15}}},
        {"an arc ending on depart: no arc from depart to depart",
         {28, -58, 248, 278},
         203,
         -680,
         771,
         false,
         {248, 90},
         {805, -198},
         true,
         {},
         {}},
        {"an arc starting on arrivee: no arc from arrivee to arrivee",
         {171, -81, 359, 182},
         107,
         432,
         539,
         false,
         {309, -68},
         {359, -45},
         false,
         {{{309, -68}, {275, -81}}},
         {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TdecoupageCercle d = requeteArc({c.cx - c.r, c.cy - c.r, c.cx + c.r, c.cy + c.r}, c.remplir,
                                        c.depart, c.arrivee);
        d.rectangleVue = c.vue;
        calculeArcsVisibles(d);
        EXPECT_FALSE(d.toutVisible);
        ASSERT_EQ(d.invisible, c.invisible);
        // The piece lists are compared only when something is visible.
        if (c.invisible) continue;
        EXPECT_EQ(arcs(d), c.arcs);
        // The outline cases carry no expected polygon, so theirs is not looked at.
        if (c.remplir) {
            EXPECT_EQ(sommets(d), c.sommets);
        }
    }
}

// What the drawing code paints, checked against the disc or sector at sample points well away
// from every edge.
namespace {

// (ux, uy) is the unit vector from the centre towards depart, and etendue is the counter-clockwise
// angle from there to arrivee, in radians.
struct Figure {
    double cx, cy, rayon;  // the circle the device draws in the box
    bool estArc;
    double ux, uy, etendue;
};

// The y differences are negated because y grows downward. Each atan2 lies between -pi and pi, so
// one turn at most brings the difference into the range from 0 up to 2 pi. From a direction
// pointing right, a point straight above the centre gives pi / 2.
double angleDepuis(const Figure& f, double px, double py) {
    // Counter-clockwise on the screen, y downward.
    double a = std::atan2(-(py - f.cy), px - f.cx) - std::atan2(-f.uy, f.ux);
    while (a < 0) a += 2 * M_PI;
    while (a >= 2 * M_PI) a -= 2 * M_PI;
    return a;
}

// Even-odd test with a ray to the right: each edge it crosses flips the answer. A horizontal edge
// fails the first comparison, so the division never meets a zero height. An edge walked once each
// way flips twice and cancels, which polygons made of joined pieces need. With no vertices the
// result is false.
bool dansPolygone(const TdecoupageCercle& d, double px, double py) {
    bool dedans = false;
    for (int i = 0, j = d.nbSommets - 1; i < d.nbSommets; j = i++) {
        const double xi = d.sommets[i].x, yi = d.sommets[i].y, xj = d.sommets[j].x,
                     yj = d.sommets[j].y;
        if ((yi > py) != (yj > py) && px < xi + (py - yi) * (xj - xi) / (yj - yi)) dedans = !dedans;
    }
    return dedans;
}

// The distance is to the infinite line through the two points, not to the segment, so samples near
// an edge's extension are skipped as well; that only costs samples. When the points coincide there
// is no line and the distance to the point is used.
double distanceDroite(double px, double py, double ax, double ay, double bx, double by) {
    const double l = std::hypot(bx - ax, by - ay);
    if (l == 0) return std::hypot(px - ax, py - ay);
    return std::abs((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / l;
}

// What the visible parts paint at (px, py), none when the point lies too near one of their
// edges to say.
std::optional<bool> peintParMorceaux(const TdecoupageCercle& d, const Figure& f, double px, double py, double dc,
                                     double marge) {
    // The painted area is the union of the pieces, so the loop stops at the first arc that paints
    // the point.
    bool peint = false;
    for (int i = 0; i < d.nbArcs && !peint; ++i) {
        const double sx = d.debutX[i], sy = d.debutY[i], ex = d.finX[i], ey = d.finY[i];
        if (d.remplir) {
            // The device's chord joins the points where the radials through the
            // two ends meet the circle.
            const double ns = std::hypot(sx - f.cx, sy - f.cy),
                         ne = std::hypot(ex - f.cx, ey - f.cy);
            // Rounded ends lie slightly off the circle, so each is moved along its radial onto it
            // before the chord is drawn.
            const double csx = f.cx + (sx - f.cx) * f.rayon / ns,
                         csy = f.cy + (sy - f.cy) * f.rayon / ns,
                         cex = f.cx + (ex - f.cx) * f.rayon / ne,
                         cey = f.cy + (ey - f.cy) * f.rayon / ne;
            if (distanceDroite(px, py, csx, csy, cex, cey) < marge) return std::nullopt;
            // A filled arc paints the cap between the chord and the circle. The cross product is
            // positive on the arc's side: for a chord from (100, 15) to (100, 85), the point (95,
            // 50) gives -70 * -5 = 350.
            peint =
                dc < f.rayon && (cex - csx) * (py - csy) - (cey - csy) * (px - csx) > 0;
        } else {
            // A copy of the figure whose direction points at the start of this arc, so angles are
            // measured from that start.
            Figure depuisDebut = f;
            const double m = std::hypot(sx - f.cx, sy - f.cy);
            depuisDebut.ux = (sx - f.cx) / m;
            depuisDebut.uy = (sy - f.cy) / m;
            // An arc that ends where it starts is the full circle here, not an empty one, as
            // angleDepuis alone would make it.
            const double fin =
                sx == ex && sy == ey ? 2 * M_PI : angleDepuis(depuisDebut, ex, ey);
            const double a = angleDepuis(depuisDebut, px, py);
            // Angle times radius is a length along the circle, which makes it comparable with the
            // margin in pixels.
            if (std::min(a, std::abs(a - fin)) * f.rayon < marge) return std::nullopt;
            peint = a <= fin;
        }
    }
    // The polygon is consulted only when no cap has painted the point, and fewer than three
    // vertices enclose nothing.
    if (!peint && d.remplir && d.nbSommets > 2) {
        for (int i = 0, j = d.nbSommets - 1; i < d.nbSommets; j = i++)
            if (distanceDroite(px, py, d.sommets[i].x, d.sommets[i].y, d.sommets[j].x,
                               d.sommets[j].y) < marge)
                return std::nullopt;
        peint = dansPolygone(d, px, py);
    }
    return peint;
}

}  // namespace

// Every figure is worked out twice: by the code under test, and by asking of each sample point
// whether its distance and angle put it in the figure. Samples that rounding could tip either way
// are dropped, so a mismatch at any remaining one is a failure.
TEST(ArcsVisibles, RandomCirclesAndArcsPaintTheirVisiblePart) {
    // The fixed seed repeats the same draws, so the trial number in a failure message can be found
    // again with the same library.
    std::mt19937 g(1234);
    // The ranges produce circles smaller than the view, circles that cross it and circles that
    // contain it, along with many that miss it.
    std::uniform_int_distribution<int> coin(-200, 200), taille(20, 400), centre(-700, 700),
        rayon(5, 3000);
    std::uniform_real_distribution<double> tour(0, 2 * M_PI), unite(0, 1);
    int peints = 0;
    for (int essai = 0; essai < 30000; ++essai) {
        TdecoupageCercle d;
        const int l = coin(g), t = coin(g);
        d.rectangleVue = {l, t, l + taille(g), t + taille(g)};
        const int cx = centre(g), cy = centre(g), r = rayon(g);
        d.boite = {cx - r, cy - r, cx + r, cy + r};
        d.remplir = unite(g) < 0.5;
        d.estArc = unite(g) < 0.5;
        const double a1 = tour(g), a2 = tour(g);
        // The ends are rounded to whole pixels and so may lie a little inside or outside the
        // circle.
        d.depart = {int(std::lround(cx + r * std::cos(a1))),
                    int(std::lround(cy + r * std::sin(a1)))};
        d.arrivee = {int(std::lround(cx + r * std::cos(a2))),
                     int(std::lround(cy + r * std::sin(a2)))};
        SCOPED_TRACE(::testing::Message()
                     << "essai " << essai << " vue " << l << "," << t << "," << d.rectangleVue.right
                     << "," << d.rectangleVue.bottom << " centre " << cx << "," << cy << " r " << r
                     << " remplir " << d.remplir << " arc " << d.estArc << " depart " << d.depart.x
                     << "," << d.depart.y << " arrivee " << d.arrivee.x << "," << d.arrivee.y);
        ASSERT_NO_THROW(calculeArcsVisibles(d));
        ASSERT_FALSE(d.invisible && d.toutVisible);
        // The piece counts and vertices are checked only when neither flag settles the figure.
        if (d.invisible || d.toutVisible) {
        } else {
            ASSERT_LE(d.nbArcs, TdecoupageCercle::maxArcs);
            ASSERT_LE(d.nbSommets, TdecoupageCercle::maxSommets);
            const Rect& v = d.rectangleVue;
            for (int i = 0; i < d.nbSommets; ++i) {
                const Point p = d.sommets[i];
                // An end of the arc rounded just outside the view may be one pixel out.
                ASSERT_TRUE(v.left - 1 <= p.x && p.x <= v.right + 1 && v.top - 1 <= p.y &&
                            p.y <= v.bottom + 1);
            }
        }

        Figure f{double(cx), double(cy), double(r), d.estArc, 0, 0, 0};
        // The radius is at least 5, so depart stays away from the centre after rounding and this
        // length is not zero.
        const double n = std::hypot(d.depart.x - f.cx, d.depart.y - f.cy);
        f.ux = (d.depart.x - f.cx) / n;
        f.uy = (d.depart.y - f.cy) / n;
        f.etendue = angleDepuis(f, d.arrivee.x, d.arrivee.y);

        const Rect& v = d.rectangleVue;
        // Three pixels cover the rounding of the ends, the polygon's inset of one pixel and the
        // 0.75 added to the radius.
        const double marge = 3;
        for (int k = 0; k < 60; ++k) {
            double px, py;
            // A filled figure is sampled anywhere in the view. An outline is sampled on the circle
            // itself, as points elsewhere would tell nothing about it.
            if (d.remplir) {
                px = v.left + unite(g) * (v.right - v.left);
                py = v.top + unite(g) * (v.bottom - v.top);
            } else {
                const double a = tour(g);
                px = f.cx + f.rayon * std::cos(a);
                py = f.cy + f.rayon * std::sin(a);
            }
            if (px < v.left + marge || px > v.right - marge || py < v.top + marge ||
                py > v.bottom - marge)
                continue;
            const double dc = std::hypot(px - f.cx, py - f.cy);
            if (d.remplir && std::abs(dc - f.rayon) < marge) continue;
            // An outline sample lies on the circle by construction, so only the arc's extent can
            // still rule it out.
            bool attendu = !d.remplir || dc < f.rayon;
            if (f.estArc) {
                const double a = angleDepuis(f, px, py);
                // Away from the two ends (or radii) of the arc.
                if (d.remplir) {
                    // Near the centre the angle is unreliable, and near the line of either radius
                    // the point could fall on either side of it.
                    if (dc < marge ||
                        distanceDroite(px, py, f.cx, f.cy, d.depart.x, d.depart.y) < marge ||
                        distanceDroite(px, py, f.cx, f.cy, d.arrivee.x, d.arrivee.y) < marge)
                        continue;
                } else if (std::min({a, std::abs(a - f.etendue), 2 * M_PI - a}) * f.rayon < marge) {
                    continue;
                }
                attendu = attendu && a <= f.etendue;
            }
            // What is painted there.
            bool peint = attendu;  // the device draws the whole figure
            // When everything is visible there are no pieces to examine and the sample agrees by
            // definition. When nothing is visible, a sample expected to be painted must fail.
            if (!d.toutVisible) {
                const std::optional<bool> p = d.invisible ? std::optional<bool>(false)
                                                          : peintParMorceaux(d, f, px, py, dc, marge);
                if (!p) continue;
                peint = *p;
            }
            ASSERT_EQ(peint, attendu) << "at " << px << "," << py;
            peints += peint;
        }
    }
    EXPECT_GT(peints, 1000);  // the samples do reach painted parts
}
