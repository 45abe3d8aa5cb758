#pragma once
// Hidden parts. The opaque and hatched solids of a figure hide what lies behind them: for the
// current view the figure keeps the list of hiding solids, each prepared once (its planes in
// integer units), and every point is asked whether one hides it, every segment split into
// pieces in turn visible and hidden, in screen pixels. Points are in integer world units (world
// value times echelleEntiere); one unit is the margin of every test.
#include <array>
#include <cstdint>
#include <span>

#include "space/foundation/figure.h"
#include "space/foundation/objets.h"
#include "space/model/solides.h"
#include "space/solids/dessinecran.h"
#include "space/solids/predessin.h"
#include "space/solids/segmentdecoupe.h"

namespace kr {

constexpr int capaciteMorceauxDecoupage = 100;

// One segment being split: P0 + t D, t in [0, 1], in integer units. Piece k runs from t[k] to
// t[k + 1] and is hidden exactly when (k even) equals premierCache. One per call, reused for
// every segment of it.
struct TdecoupageSegment {
    Tpoint3 p0{};
    Tpoint3 d{};
    std::array<double, capaciteMorceauxDecoupage + 1> t{};
    std::uint8_t n{};  // pieces
    double ta{};       // the interval a solid proposes
    double tb{};
    std::uint8_t premierCache{};
    std::uint8_t dehors{};  // wholly outside the window: no piece
};

// The occluder list of the current view, each solid prepared. Empty in wire-frame mode and
// while a plane is isolated.
void prepareSolidesCachants(TfigureKorimble& f);

// Some hiding solid hides the point.
bool pointCache(const TfigureKorimble& f, const TpointEntier& p);
// The same with the solid at position exclu of the occluder list (1-based; 0 none) left out.
bool pointCacheParAutres(const TfigureKorimble& f, int exclu, const TpointEntier& p);
// The position of the object's solid in the occluder list, 0 when it does not hide.
int positionSolideCachant(const TfigureKorimble& f, int objet);

// The segment a b, cut to the window along its dominant screen axis.
void initialiseDecoupage(const TfigureKorimble& f, TdecoupageSegment& s, const TpointEntier& a,
                         const TpointEntier& b);
// Every hiding solid but the one at position exclu applied to the segment, in list order; stops
// once it is wholly hidden or outside.
void appliqueSolidesCachants(const TfigureKorimble& f, TdecoupageSegment& s, int exclu);
// Marks [ta, tb] hidden, widened by 0.001 at each inner end; at most 100 pieces are kept.
void ajouteIntervalleCache(TdecoupageSegment& s, double ta, double tb);
// The first 15 pieces as screen points.
void morceauxVersEcran(const TfigureKorimble& f, const TdecoupageSegment& s, TsegmentDecoupe& morceaux);
// The segment a b split by every hiding solid.
void separeMorceauxCaches(const TfigureKorimble& f, const TpointEntier& a, const TpointEntier& b,
                          TsegmentDecoupe& morceaux);

// The screen records' hidden pieces, from the object's pre-drawing. Hatchings are allocated here
// and owned by the record.
void morceauxCachesPolyedre(const TfigureKorimble& f, int objet, TdessinPolyedre& d);
void morceauxCachesPatron(const TfigureKorimble& f, int objet, TdessinPolyedre& d);
void morceauxCachesHachures(const TfigureKorimble& f, int objet, TdessinCourbe& d);
void morceauxCachesSphere(const TfigureKorimble& f, int objet, TdessinSphere& d);
void morceauxCachesRevolution(const TfigureKorimble& f, int objet, TdessinCylindre& d);
// The edges of a kept polyhedron position, each against every hiding solid; edges the record
// marks not drawn are skipped.
void morceauxCachesSegments(const TfigureKorimble& f, const TpreDessinAretes& aretes, TdessinPolyedre& d);

// By solid kind; other kinds hide nothing.
void prepareVueSolide(Tsolide& s, const TfigureKorimble& f);
bool pointCacheSolide(const Tsolide& s, const TpointEntier& p);
void intervalleCacheSolide(const Tsolide& s, TdecoupageSegment& d);

void prepareVuePolyedre(TsolidePolyedre& p, const TfigureKorimble& f);
bool pointCachePolyedre(const TsolidePolyedre& p, const TpointEntier& x);
void intervalleCachePolyedre(const TsolidePolyedre& p, TdecoupageSegment& s);

void prepareVueDisque(TsolideDisque& d, const TfigureKorimble& f);
bool pointCacheDisque(const TsolideDisque& d, const TpointEntier& x);
void intervalleCacheDisque(const TsolideDisque& d, TdecoupageSegment& s);

void prepareVueSphere(TsolideSphere& sp, const TfigureKorimble& f);
bool pointCacheSphere(const TsolideSphere& sp, const TpointEntier& x);
void intervalleCacheSphere(const TsolideSphere& sp, TdecoupageSegment& s);
// The point's value for the plane through the centre facing the viewer (integer units): not
// above -1 on the far half.
double valeurPlanVueSphere(const TsolideSphere& sp, const TpointEntier& x);

void prepareVuePatron(TsolidePatron& p, const TfigureKorimble& f);
bool pointCachePatron(const TsolidePatron& p, const TpointEntier& x);
void intervalleCachePatron(const TsolidePatron& p, TdecoupageSegment& s);

// Also called by the screen drawing of the solid itself, which reads its outline.
void prepareVueRevolution(TsolideRevolution& r, const TfigureKorimble& f);
bool pointCacheRevolution(const TsolideRevolution& r, const TpointEntier& x);
void intervalleCacheRevolution(const TsolideRevolution& r, TdecoupageSegment& s);
// The point's value for the plane of the outline (integer units), which morceauxCachesRevolution
// compares with -1 and 1.
double valeurPlanContourRevolution(const TsolideRevolution& r, const TpointEntier& x);

// Shared by polyhedra and closed nets, in world units: the plane through the edge v1 v2 along the
// view direction, the centre on its inner (negative) side; false for an edge seen end-on.
bool planSilhouette(const Tpoint3& v1, const Tpoint3& v2, const Tpoint3& vue, const Tpoint3& centre, Tplan& plan);
// The part [ta, tb] of the segment on the inner side of every plane (integer units): a plane the
// segment crosses at a rate of at least 10 bounds it, one it runs along hides nothing when its
// value is at least seuil. False when no part is.
bool intervalleSousPlans(std::span<const Tplan> plans, const TdecoupageSegment& s, double seuil, double& ta,
                         double& tb);
// The integer point as a screen vertex (1/32 pixel), with its stroke and hidden marks.
void sommetEcranCache(const TfigureKorimble& f, TsommetEcran& v, const TpointEntier& x, bool nouveauTrait, bool cache);

// Shared by the object routines: the segment split by every hiding solid but the one at
// position exclu; the hatch lines of one surface likewise, into a new record the caller owns
// (null without lines).
void decoupeSegment(const TfigureKorimble& f, TdecoupageSegment& s, const TpointEntier& a, const TpointEntier& b,
                    int exclu, TsegmentDecoupe& morceaux);
ThachuresEcran* hachuresDecoupees(const TfigureKorimble& f, TdecoupageSegment& s, const THachures* h, int exclu);

}  // namespace kr
