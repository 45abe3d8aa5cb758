// The parameters that bring a free object to a wanted position or value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "platform/window.h"
#include "space/model/crochets.h"
#include "space/model/formules.h"
#include "space/foundation/vecteurs.h"
#include "space/model/solides.h"
#include "space/model/constructions/polygones.h"
#include "space/model/moteur.h"
#include "space/solids/calculssolides.h"
#include "space/model/tests/objetessai.h"
#include "space/text/noms.h"
#include "space/text/parametreslibres.h"

namespace kr {
namespace {

// A figure holding the supports; each free object is added by the case that tries it.
struct FigureLibres {
    // Members are initialised in the order they are declared, so figure has to stay above f, which
    // is a reference to the figure it holds.
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    std::uint8_t A = 0, B = 0, plan = 0;
    int noms = 0;

    // The supports take L1 and L2 from nom(), so further objects start at L3. The four numbers of
    // the plane are its equation, z - 2 = 0. The error name is shared by the whole program:
    // clearing it last means that a name found there after a call was written by that call, not
    // left by an earlier case.
    FigureLibres() {
        A = pointLibre(0, 0, 0);
        B = pointLibre(1, 0, 0);
        plan = essai::creeObjet(f, codePlanNomme, "Pl", {}, {0, 0, 1, -2});
        nomErreur1.vide();
    }
    std::string nom() { return "L" + std::to_string(++noms); }
    std::uint8_t pointLibre(double x, double y, double z) {
        return essai::creeObjet(f, codePointLibreEspace, nom(), {}, {x, y, z, 0}, {"0"});
    }
    // A is (0, 0, 0) and B is (1, 0, 0), so the parameter expected along the support is simply the
    // x of the target: x = 0.25 gives 0.25.
    std::uint8_t surSupport(std::uint8_t code) { return essai::creeObjet(f, code, nom(), {A, B}, {0, 0, 0, 0, 0}, {"0"}); }
    // The numbers start with b1, followed by the two bounds, b1 again and b2, and the formulas
    // repeat them in the same order. The bounds may be given in decreasing order.
    std::uint8_t intervalle(std::uint8_t code, double b1, double b2, bool boucle) {
        const std::uint8_t n = essai::creeObjet(f, code, nom(), {}, {b1, b1, b2, 0, 0},
                                                {std::to_string(b1), std::to_string(b1), std::to_string(b2)});
        // This mark is what makes the interval loop: a target outside the bounds then comes back
        // in at the other end instead of being refused.
        if (boucle) fixeMarqueObjet(objetNumero(f, n), marqueAutreSolution, true);
        return n;
    }
    // The circle of centre (0, 0, 0), radius 2 in the plane z = 0, its first point (2, 0, 0), and a
    // point on it.
    std::uint8_t surCercle() {
        const std::uint8_t c =
            essai::creeObjet(f, codeCercleCentreRayon, nom(), {}, {0, 0, 0, 0, 0, 1, 2, 2, 0, 0, 2});
        // The engine is not run by this helper, so the circle's solid is calculated here, before
        // the point that rests on it is created.
        calculeSolideCercle(f, c);
        return essai::creeObjet(f, codePointSurCercle, nom(), {c}, {2, 0, 0, 0, 0}, {"0"});
    }
    // The half circle of centre (0, 0, 0), radius 2, normal (0, 0, 1) from (2, 0, 0), and a point
    // on it.
    std::uint8_t surArc() {
        // The last number, pi, is the opening of the arc. A point on an arc is placed by its
        // fraction of that opening, while a point on a circle is placed by an angle in radians: a
        // quarter round is (pi / 2) / pi = 0.5 here.
        const std::uint8_t a =
            essai::creeObjet(f, codeArcAxe, nom(), {}, {0, 0, 0, 0, 0, 1, 2, 2, 0, 0, std::numbers::pi});
        return essai::creeObjet(f, codePointSurArc, nom(), {a}, {2, 0, 0, 0, 0}, {"0"});
    }
    // The sphere of centre (1, 1, 1) and radius 3, and a point on it.
    std::uint8_t surSphere() {
        const std::uint8_t s = essai::creeObjet(f, codeSphere, nom(), {}, {1, 1, 1, 3, 3});
        calculeSolideSphere(f, s);
        // A point on a sphere is placed by a longitude and a latitude in degrees. Its position (1,
        // 1, 4) is the north pole, 3 above the centre, hence longitude 0 and latitude 90.
        return essai::creeObjet(f, codePointLibreSphere, nom(), {s}, {1, 1, 4, 0, 90, 0}, {"0"});
    }
};

// One row of the table: how to build the object, the target, and either the refusal code or the
// parameters expected. For a number rather than a point, the wanted value travels in x, with y and
// z at 0.
struct CasLibre {
    const char* nom;
    // A plain function pointer is enough because the lambdas capture nothing; whatever they need
    // comes through the figure passed to them.
    std::uint8_t (*construit)(FigureLibres&);
    double x, y, z;
    std::uint16_t erreur;   // 0: placed
    // When both p2 and p3 are left at 0 they are not checked. As soon as one of them differs from
    // 0, both are, so a row giving p1 and p2 also requires p3 to come back as 0.
    double p1, p2 = 0, p3 = 0;
};

constexpr double pi = std::numbers::pi;

TEST(ParametresObjetLibre, TargetsOfEachKind) {
    // A tiny overshoot is brought back to the end: 1e-7 past a segment gives 1, while 0.01 past it
    // is refused. Interval parameters are fractions of the length: 3 in [2;4] gives (3 - 2) / 2 =
    // 0.5. Real intervals loop by their length, so -0.25 in [0;1] becomes 0.75. Integer ones loop
    // by the count of their integers, 11 in [0;10]: 12 becomes 1, hence 1 / 10 = 0.1, and -1
    // becomes 10, hence 1. An interval of zero length accepts its single value with parameter 0
    // and refuses others even when looping.
    const std::vector<CasLibre> cas = {
        {"segment, 1e-7 past its end", [](FigureLibres& k) { return k.surSupport(codePointSurSegment); }, 1 + 1e-7, 0,
         0, 0, 1},
        {"segment, inside", [](FigureLibres& k) { return k.surSupport(codePointSurSegment); }, 0.25, 0, 0, 0, 0.25},
        {"segment, 0.01 past its end", [](FigureLibres& k) { return k.surSupport(codePointSurSegment); }, 1.01, 0, 0,
         605, 0},
        {"segment, off its line", [](FigureLibres& k) { return k.surSupport(codePointSurSegment); }, 0.5, 0.1, 0, 605,
         0},
        {"half-line, 1e-7 behind", [](FigureLibres& k) { return k.surSupport(codePointSurDemiDroite); }, -1e-7, 0, 0,
         0, 0},
        {"half-line, 1e-5 behind", [](FigureLibres& k) { return k.surSupport(codePointSurDemiDroite); }, -1e-5, 0, 0,
         605, 0},
        {"line, far behind", [](FigureLibres& k) { return k.surSupport(codePointSurDroite); }, -7.5, 0, 0, 0, -7.5},
        {"graduated line, rounded", [](FigureLibres& k) { return k.surSupport(codePointDroiteGraduee); }, 2.5, 0, 0, 0,
         2},
        {"integer [0;10] to 12, not looping", [](FigureLibres& k) { return k.intervalle(codeEntierDansIntervalle, 0, 10, false); },
         12, 0, 0, 605, 0},
        {"integer [0;10] to 12, looping", [](FigureLibres& k) { return k.intervalle(codeEntierDansIntervalle, 0, 10, true); },
         12, 0, 0, 0, 0.1},
        {"integer [0;10] to -1, looping", [](FigureLibres& k) { return k.intervalle(codeEntierDansIntervalle, 0, 10, true); },
         -1, 0, 0, 0, 1},
        {"integer [3;3] to 3", [](FigureLibres& k) { return k.intervalle(codeEntierDansIntervalle, 3, 3, false); }, 3,
         0, 0, 0, 0},
        {"integer [3;3] to 4", [](FigureLibres& k) { return k.intervalle(codeEntierDansIntervalle, 3, 3, true); }, 4,
         0, 0, 605, 0},
        {"integer beyond 1e10", [](FigureLibres& k) { return k.intervalle(codeEntierDansIntervalle, 0, 10, true); },
         2e10, 0, 0, 605, 0},
        {"real [0;1] looping to -0.25", [](FigureLibres& k) { return k.intervalle(codeReelDansIntervalle, 0, 1, true); },
         -0.25, 0, 0, 0, 0.75},
        {"real [0;1] looping to 1.5", [](FigureLibres& k) { return k.intervalle(codeReelDansIntervalle, 0, 1, true); },
         1.5, 0, 0, 0, 0.5},
        {"real [0;1] to 1.5, not looping", [](FigureLibres& k) { return k.intervalle(codeReelDansIntervalle, 0, 1, false); },
         1.5, 0, 0, 605, 0},
        {"real [2;4] to 3", [](FigureLibres& k) { return k.intervalle(codeReelDansIntervalle, 2, 4, false); }, 3, 0, 0,
         0, 0.5},
        {"free integer to 2.4",
         [](FigureLibres& k) { return essai::creeObjet(k.f, codeVariableEntiereLibre, k.nom(), {}, {0, 0}, {"0"}); },
         2.4, 0, 0, 0, 2},
        {"free integer to 3e9",
         [](FigureLibres& k) { return essai::creeObjet(k.f, codeVariableEntiereLibre, k.nom(), {}, {0, 0}, {"0"}); },
         3e9, 0, 0, 605, 0},
        {"free real", [](FigureLibres& k) { return essai::creeObjet(k.f, codeVariableReelleLibre, k.nom(), {}, {0, 0}, {"0"}); },
         -3.5, 0, 0, 0, -3.5},
        {"free point of space", [](FigureLibres& k) { return k.pointLibre(0, 0, 0); }, 1, 2, 3, 0, 1, 2, 3},
        {"circle, opposite its first point", [](FigureLibres& k) { return k.surCercle(); }, -2, 0, 0, 0, pi},
        {"circle, below its first point", [](FigureLibres& k) { return k.surCercle(); }, 0, -2, 0, 0, -pi / 2},
        {"circle, off its plane", [](FigureLibres& k) { return k.surCercle(); }, 2, 0, 0.01, 605, 0},
        {"circle, inside it", [](FigureLibres& k) { return k.surCercle(); }, 1, 0, 0, 605, 0},
        {"sphere, north pole", [](FigureLibres& k) { return k.surSphere(); }, 1, 1, 4, 0, 0, 90},
        {"sphere, on the equator west", [](FigureLibres& k) { return k.surSphere(); }, 1, -2, 1, 0, -90, 0},
        {"sphere, off it", [](FigureLibres& k) { return k.surSphere(); }, 1, 1, 5, 605, 0},
        {"arc, a quarter round", [](FigureLibres& k) { return k.surArc(); }, 0, 2, 0, 0, 0.5},
        {"arc, its far end", [](FigureLibres& k) { return k.surArc(); }, -2, 0, 0, 0, 1},
        {"arc, on its circle past its end", [](FigureLibres& k) { return k.surArc(); }, 0, -2, 0, 605, 0},
        {"arc, off its plane", [](FigureLibres& k) { return k.surArc(); }, 0, 2, 0.1, 605, 0},
        {"integer coordinates, rounded in the frame",
         [](FigureLibres& k) {
             // The frame has origin (1, 1, 1) and vectors of lengths 2, 3 and 4 along the axes.
             // The target (4.9, 7.2, -3) has coordinates 3.9 / 2 = 1.95, 6.2 / 3 = 2.07 and -4 / 4
             // = -1 in it, which round to 2, 2 and -1. Rounding before changing frame would give
             // other results.
             const std::uint8_t r = essai::creeObjet(k.f, codeRepere, k.nom(), {0},
                                                     {1, 1, 1, 2, 0, 0, 0, 3, 0, 0, 0, 4}, {"0", "0", "0"});
             return essai::creeObjet(k.f, codePointCoordonneesEntieres, k.nom(), {r}, {1, 1, 1, 0, 0, 0, 0}, {"0"});
         },
         4.9, 7.2, -3, 0, 2, 2, -1},
        {"plane through three points",
         [](FigureLibres& k) {
             // The three points act as a frame with origin A and vectors (1, 0, 0) and (0, 2, 0),
             // not unit ones: (3, 4, 0) is 3 times the first plus 2 times the second.
             const std::uint8_t c = k.pointLibre(0, 2, 0);
             return essai::creeObjet(k.f, codePointLibrePlan, k.nom(), {k.A, k.B, c}, {0, 0, 0, 0, 0, 0}, {"0"});
         },
         3, 4, 0, 0, 3, 2},
        {"plane through three points, off it",
         [](FigureLibres& k) {
             // Same frame as above, with a target only 0.001 out of the plane: that distance is
             // already too much to be brought back.
             const std::uint8_t c = k.pointLibre(0, 2, 0);
             return essai::creeObjet(k.f, codePointLibrePlan, k.nom(), {k.A, k.B, c}, {0, 0, 0, 0, 0, 0}, {"0"});
         },
         3, 4, 1e-3, 605, 0},
        {"plane given by an object", [](FigureLibres& k) {
             // A plane given by one object fills the first place and leaves the other two at 0.
             // The plane is z = 2, so the target at z = 3 lies 1 above it.
             return essai::creeObjet(k.f, codePointLibrePlan, k.nom(), {k.plan, 0, 0}, {0, 0, 2, 0, 0, 0}, {"0"}); },
         0, 0, 3, 605, 0},
    };
    for (const CasLibre& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case gets a new figure, which also clears the shared error name, so no row depends
        // on those before it.
        FigureLibres k;
        const std::uint8_t n = c.construit(k);
        // No row expects -99, so a parameter still holding it was not written.
        double p1 = -99, p2 = -99, p3 = -99;
        std::uint16_t erreur = 0;
        parametresObjetLibre(k.f, n, p1, c.x, c.y, c.z, p2, p3, erreur);
        EXPECT_EQ(erreur, c.erreur);
        // The name of the object is recorded whether the target is accepted or refused, so it is
        // checked before the refusals leave the loop.
        EXPECT_EQ(nomErreur1.str(), nomObjet(k.f, n));
        if (c.erreur != 0) {
            EXPECT_EQ(p1, -99);  // nothing written on a refusal
            continue;
        }
        EXPECT_NEAR(p1, c.p1, 1e-9);
        if (c.p2 != 0 || c.p3 != 0) {
            EXPECT_NEAR(p2, c.p2, 1e-9);
            EXPECT_NEAR(p3, c.p3, 1e-9);
        }
    }
}

// The expected parameters depend on which unit vectors the plane chooses, so no fixed numbers are
// compared. The test rebuilds the position from the parameters and requires the target back.
TEST(ParametresObjetLibre, PointOfAPlaneComesBackToItsPosition) {
    FigureLibres k;
    const std::uint8_t n =
        essai::creeObjet(k.f, codePointLibrePlan, k.nom(), {k.plan, 0, 0}, {0, 0, 2, 0, 0, 0}, {"0"});
    double p1 = 0, p2 = 0, p3 = 0;
    std::uint16_t erreur = 0;
    parametresObjetLibre(k.f, n, p1, 3, -4, 2, p2, p3, erreur);
    // A refusal would leave the parameters at 0 and make the comparison below meaningless, so the
    // test stops here.
    ASSERT_EQ(erreur, 0);
    // The plane's own frame: its point and two unit vectors.
    double o[3], e1[3], e2[3];
    // The frame must be made from the same coefficients as the plane object, 0, 0, 1, -2: another
    // equation of the same plane could give other vectors and a false mismatch.
    repereDuPlan(o[0], o[1], o[2], 0, 0, 1, -2, e1[0], e1[1], e1[2], e2[0], e2[1], e2[2]);
    const double cible[3] = {3, -4, 2};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(o[i] + p1 * e1[i] + p2 * e2[i], cible[i], 1e-9);
}

TEST(ParametresObjetLibre, RefusesWhatIsNotFreeOrInvalid) {
    FigureLibres k;
    const std::uint8_t milieu = essai::creeObjet(k.f, codeMilieu, "M", {k.A, k.B}, {0.5, 0, 0});
    const std::uint8_t invalide = k.pointLibre(0, 0, 0);
    // The point is free by its kind and is marked invalid by hand, so its refusal can come only
    // from the mark. It gets a different code from the midpoint, which is not free at all.
    objetNumero(k.f, invalide).objetInvalide = 1;
    // The last row enters with an error already pending. The midpoint would be refused by itself,
    // yet 537 has to come out unchanged: the first error wins.
    struct {
        std::uint8_t objet;
        std::uint16_t avant, apres;
    } cas[] = {{milieu, 0, erreurObjetNonLibre}, {invalide, 0, erreurAffectationImpossible}, {milieu, 537, 537}};
    for (const auto& c : cas) {
        double p1 = 7, p2 = 7, p3 = 7;
        std::uint16_t erreur = c.avant;
        parametresObjetLibre(k.f, c.objet, p1, 1, 1, 1, p2, p3, erreur);
        EXPECT_EQ(erreur, c.apres);
        EXPECT_EQ(p1, 7);
    }
}

// The function returns true for a refusal and corrects its argument in place. The tolerance is
// 1e-6 at both ends: -1e-6 becomes exactly 0, while -1.1e-6 is refused and keeps its value. The
// comparisons are exact because an accepted value is either untouched or set to the bound itself.
TEST(ParametresObjetLibre, BringsIntoZeroOne) {
    struct {
        double p;
        bool refuse;
        double resultat;
    } cas[] = {{-1e-6, false, 0}, {-1.1e-6, true, -1.1e-6}, {0.3, false, 0.3}, {1.000001, false, 1},
               {1.0000011, true, 1.0000011}};
    for (auto c : cas) {
        double p = c.p;
        EXPECT_EQ(rameneEntreZeroEtUn(p), c.refuse) << c.p;
        EXPECT_EQ(p, c.resultat) << c.p;
    }
    // NaN makes every ordered comparison false, so a check that looks only for values below or
    // above the bounds would let it through.
    double rien = std::nan("");
    EXPECT_TRUE(rameneEntreZeroEtUn(rien));
}

// The looping intervals matter most here: they accept finite values outside their bounds, so the
// range alone cannot refuse NaN. The free real has no bounds to exceed, yet infinity has to be
// refused too. On the sphere only z is undefined, which shows that one bad coordinate is enough.
TEST(ParametresObjetLibre, UndefinedTargetIsRefused) {
    const double nan = std::nan("");
    struct {
        const char* nom;
        std::uint8_t (*construit)(FigureLibres&);
        double x, y, z;
    } cas[] = {
        {"looping real", [](FigureLibres& k) { return k.intervalle(codeReelDansIntervalle, 0, 1, true); }, nan, 0, 0},
        {"looping integer", [](FigureLibres& k) { return k.intervalle(codeEntierDansIntervalle, 0, 10, true); }, nan,
         0, 0},
        {"circle", [](FigureLibres& k) { return k.surCercle(); }, nan, 0, 0},
        {"sphere", [](FigureLibres& k) { return k.surSphere(); }, 1, 1, nan},
        {"free real", [](FigureLibres& k) { return essai::creeObjet(k.f, codeVariableReelleLibre, k.nom(), {}, {0, 0}, {"0"}); },
         INFINITY, 0, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        FigureLibres k;
        const std::uint8_t n = c.construit(k);
        double p1 = 7, p2 = 7, p3 = 7;
        std::uint16_t erreur = 0;
        parametresObjetLibre(k.f, n, p1, c.x, c.y, c.z, p2, p3, erreur);
        EXPECT_EQ(erreur, erreurAffectationImpossible);
        EXPECT_EQ(p1, 7);
    }
}

TEST(ParametresObjetLibre, HooksAndWaitingMessages) {
    // The hooks are emptied first, so that the pointers checked below can come only from the
    // installation.
    crochetsTexte = {};
    installeCrochetsParametresLibres();
    EXPECT_EQ(crochetsTexte.parametresObjetLibre, &parametresObjetLibre);
    EXPECT_EQ(crochetsTexte.retireMessagesEnAttente, &retireMessagesEnAttente);
    // The hooks are shared by the whole program; emptying them again keeps them from acting in the
    // tests that run afterwards.
    crochetsTexte = {};

    std::vector<std::uint32_t> recus;
    // The window's function keeps a reference to recus, which is declared first so that it is
    // destroyed after the window.
    plat::FunctionWindow fenetre([&](plat::Hwnd, std::uint32_t m, plat::WParam, plat::LParam) {
        recus.push_back(m);
        return plat::LResult{0};
    });
    FigureLibres k;
    retireMessagesEnAttente(k.f, plat::WM_TIMER);  // no window: nothing
    k.f.fenetreFigure = fenetre.handle();
    // The unrelated message sits between two timer messages: both timers have to go, not just the
    // first, and the one in the middle has to stay.
    plat::post(fenetre.handle(), plat::WM_TIMER);
    plat::post(fenetre.handle(), plat::WM_USER);
    plat::post(fenetre.handle(), plat::WM_TIMER);
    retireMessagesEnAttente(k.f, plat::WM_TIMER);
    // Posted messages wait in the queue until they are pumped, so the removal has to come before
    // this call. What the window then receives is exactly what was left.
    plat::pumpUntilIdle();
    // The figure is destroyed before the window, and by then it no longer holds the window's
    // handle.
    k.f.fenetreFigure = 0;
    EXPECT_EQ(recus, std::vector<std::uint32_t>{plat::WM_USER});
}

// The first integer is the lower bound rounded up, and the count runs from it to the upper bound
// rounded down: [-2.7;-0.2] holds -2 and -1. Bounds in decreasing order count the same, as with 10
// and 0. An interval without integers gives 0 but still a first value: 0.2 rounds up to 1, and 0 -
// 1 + 1 = 0.
TEST(ParametresObjetLibre, CountsTheIntegersOfAnInterval) {
    struct {
        double b1, b2;
        std::int32_t nombre, premier;
    } cas[] = {{0, 10, 11, 0}, {10, 0, 11, 0}, {0.5, 3.5, 3, 1}, {0.2, 0.8, 0, 1}, {-2.7, -0.2, 2, -2},
               {3, 3, 1, 3}};
    for (auto c : cas) {
        FigureLibres k;
        const std::uint8_t n = k.intervalle(codeEntierDansIntervalle, c.b1, c.b2, false);
        // The value 99 is not expected by any row, so it shows that the first integer is written
        // even when the count is 0.
        std::int32_t premier = 99;
        EXPECT_EQ(nombreEntiersIntervalle(k.f, n, premier), c.nombre) << c.b1 << " " << c.b2;
        EXPECT_EQ(premier, c.premier) << c.b1 << " " << c.b2;
    }
}

// A free point in the square (0,0,0) (1,0,0) (1,1,0) (0,1,0), computed by the engine so that the
// square has its solid and the point its frame (first vertex, towards the second and the last).
class LibreDansPolygone : public ::testing::Test {
protected:
    FigureLibres k;
    std::uint8_t point = 0;

    // Order matters: the calculations are registered before the engine is asked to use them, and
    // the square is computed before the point that depends on it. The vertices are given going
    // round the square, since consecutive ones make its sides.
    void SetUp() override {
        enregistreCalculsSolides();
        enregistreCalculs(calculsPolygones());
        const std::uint8_t c = k.pointLibre(1, 1, 0), d = k.pointLibre(0, 1, 0);
        const std::uint8_t carre = essai::creeObjet(k.f, codePolygoneSommets, k.nom(), {k.A, k.B, c, d});
        recalculeObjet(k.f, carre);
        point = essai::creeObjet(k.f, codePointLibrePolygone, k.nom(), {carre}, {0, 0, 0, 0.5, 0.5, 0}, {"0"});
        recalculeObjet(k.f, point);
        // A fatal failure here makes the framework skip the test body, so the cases never run on a
        // point without its frame. TearDown still runs.
        ASSERT_EQ(objetNumero(k.f, point).objetInvalide, 0);
    }
    // The registered calculations outlive the fixture unless they are dropped, and other tests
    // here work without them.
    void TearDown() override { oublieCalculs(); }
};

TEST_F(LibreDansPolygone, InsideGivesItsPlaneCoordinatesOutsideIsRefused) {
    // The side vectors are (1, 0, 0) and (0, 1, 0) from the origin, so the parameters equal x and
    // y. The border belongs to the polygon. The two refusals differ: (1.5, 0.5, 0) is in the plane
    // but outside the outline, and (0.5, 0.5, 0.5) is over the inside but out of the plane.
    struct {
        double x, y, z;
        std::uint16_t erreur;
        double s, t;
    } cas[] = {
        {0.25, 0.5, 0, 0, 0.25, 0.5},
        {1, 1, 0, 0, 1, 1},   // a vertex
        {0, 0.75, 0, 0, 0, 0.75},  // on a side
        {1.5, 0.5, 0, erreurAffectationImpossible, 0, 0},
        {0.5, 0.5, 0.5, erreurAffectationImpossible, 0, 0},  // above it
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
        double p1 = -99, p2 = -99, p3 = -99;
        std::uint16_t erreur = 0;
        parametresObjetLibre(k.f, point, p1, c.x, c.y, c.z, p2, p3, erreur);
        EXPECT_EQ(erreur, c.erreur);
        if (c.erreur != 0) {
            EXPECT_EQ(p1, -99);
            EXPECT_EQ(p2, -99);
            continue;
        }
        EXPECT_NEAR(p1, c.s, 1e-9);
        EXPECT_NEAR(p2, c.t, 1e-9);
    }
}

// A plane with its own frame (code 166) places a point in that frame, not in the plane's unit
// frame: O (1, 1, 2), e1 (2, 0, 0), e2 (0, 3, 0) in the plane z = 2.
TEST(ParametresObjetLibre, PointOfAFramedPlaneUsesTheFrame) {
    FigureLibres k;
    // The numbers are the equation z - 2 = 0, then e1, e2 and the origin. The parent A stands at
    // (0, 0, 0), not at the stored origin (1, 1, 2), so the results below also show that the
    // origin is read from these numbers.
    const std::uint8_t plan = essai::creeObjet(k.f, codePlanMuniRepere, k.nom(), {k.A},
                                               {0, 0, 1, -2, 2, 0, 0, 0, 3, 0, 1, 1, 2}, {"0", "0"});
    const std::uint8_t n = essai::creeObjet(k.f, codePointLibrePlan, k.nom(), {plan, 0, 0}, {0, 0, 2, 0, 0, 0}, {"0"});
    // The target (3, 4, 2) is (2, 3, 0) from the origin, giving 2 / 2 = 1 and 3 / 3 = 1, where
    // unit vectors would give 2 and 3. In the same way (0, -2, 2) gives -1 / 2 = -0.5 and -3 / 3 =
    // -1.
    struct {
        double x, y, z;
        std::uint16_t erreur;
        double p1, p2;
    } cas[] = {
        {3, 4, 2, 0, 1, 1},
        {1, 1, 2, 0, 0, 0},
        {0, -2, 2, 0, -0.5, -1},
        {3, 4, 2.5, erreurAffectationImpossible, 0, 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
        double p1 = -99, p2 = -99, p3 = -99;
        std::uint16_t erreur = 0;
        parametresObjetLibre(k.f, n, p1, c.x, c.y, c.z, p2, p3, erreur);
        EXPECT_EQ(erreur, c.erreur);
        if (c.erreur != 0) {
            EXPECT_EQ(p1, -99);
            continue;
        }
        EXPECT_NEAR(p1, c.p1, 1e-9);
        EXPECT_NEAR(p2, c.p2, 1e-9);
    }
}

}  // namespace
}  // namespace kr

// ---- Texts of stored expressions ------------------------------------------------------------

#include "space/text/textesformules.h"

namespace kr {
namespace {

// The display form's separator, ";" once the text is cut into argument items.
std::string separateursLisiblesStockes(std::string t) {
    // The separator is the byte 255. The cast is needed because char may be signed: the byte then
    // reads as -1 and would never equal the integer 255.
    for (char& c : t)
        if (c == static_cast<char>(255)) c = ';';
    return t;
}

TEST(TexteExpressionStockee, DisplayAndTextForms) {
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    // The objects named in the formulas are created first, so that the names can be resolved: PQ
    // is read as a distance because P and Q are points of this figure.
    const std::uint8_t P = essai::creeObjet(f, codePointLibreEspace, "P", {}, {0, 0, 0, 0}, {"0"});
    const std::uint8_t Q = essai::creeObjet(f, codePointLibreEspace, "Q", {}, {3, 4, 0, 0}, {"0"});
    const std::uint8_t a = essai::creeObjet(f, codeVariableReelleLibre, "a", {}, {2, 0}, {"2"});
    const std::uint8_t g = essai::creeObjet(f, codeFonctionUneVariable, "g", {}, {}, {"x+1"});
    const std::uint8_t u = essai::creeObjet(f, codeSuite, "u", {}, {0, 0}, {"0", "n"});
    // The display form is enclosed in backslashes. After the expression come the names of the
    // values it uses, under s:, then those of the functions, under f:, and a list with no names is
    // left out. Points are not listed, so PQ+1 has no list, while g(a)+u(2) lists a and u, then g.
    // A term of the sequence is written u_(2), and the superscript two, byte B2, becomes ^2 in
    // this form alone.
    struct {
        const char* formule;
        const char* texte;
        const char* affichage;
    } cas[] = {
        {"PQ+1", "PQ+1", "\\dist(P,Q)+1\\"},
        {"PQ*a", "PQ*a", "\\dist(P,Q)*a;s:a\\"},
        {"g(a)+u(2)", "g(a)+u(2)", "\\g(a)+u_(2);s:a,u;f:g\\"},
        {"a\xB2", "a\xB2", "\\a^2;s:a\\"},
        {"7", "7", "\\7\\"},
    };
    (void)P, (void)Q, (void)a, (void)g, (void)u;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.formule);
        const std::uint8_t n = essai::creeObjet(f, codeCalculAlgebrique, "", {}, {0}, {c.formule});
        // Both forms are produced from the same stored expression, found through the calculation
        // just created, so they differ only by the flag: false gives back the formula as typed,
        // true the display form.
        const int e = expressionObjet1(f, n);
        EXPECT_EQ(texteExpressionStockee(f, e, false), c.texte);
        EXPECT_EQ(separateursLisiblesStockes(texteExpressionStockee(f, e, true)), c.affichage);
    }
}

}  // namespace
}  // namespace kr
