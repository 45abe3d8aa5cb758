#pragma once
// A number that comes into a figure from outside its reader (a host's entry point, a control's
// member, a command object or its key, a peer figure's shared value), checked alike in both
// libraries at the extremes of what a figure text writes: the figure holds only what its text
// writes so that its reader reads it back. A value it cannot write is refused and leaves the
// figure as it was (its revision, its "modified" mark, a pending redo); one taken in from a peer
// is taken as undefined.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/nombres.h"

namespace vktest {

// How a free real's settings line takes the value: written, or not (not finite, or more digits
// than the line holds), or either, the line's bound lying among these values.
enum class EcritureAttendue { ecrite, refusee, selonLaLigne };

struct ValeurDuDehors {
    const char* nom;
    double valeur;
    EcritureAttendue attendue;
};

// The values, with the bound of a free real's line ("Objet libre x, paramètre: " and the digits)
// among the powers of ten: 10^223 is written in 224 digits, 10^225 in 226.
inline std::vector<ValeurDuDehors> valeursDuDehors() {
    constexpr double infini = std::numeric_limits<double>::infinity();
    using enum EcritureAttendue;
    return {
        {"NaN", std::numeric_limits<double>::quiet_NaN(), refusee},
        {"+inf", infini, refusee},
        {"-inf", -infini, refusee},
        {"1e308", 1e308, refusee},
        {"-1e308", -1e308, refusee},
        {"the largest double", std::numeric_limits<double>::max(), refusee},
        {"1e226, as a peer's x*x with x = 1e113", 1e226, refusee},
        {"1e200", 1e200, ecrite},
        {"-1e200", -1e200, ecrite},
        {"1e220", 1e220, ecrite},
        {"1e223", 1e223, selonLaLigne},
        {"just below 1e224", std::nextafter(1e224, 0.0), selonLaLigne},
        {"1e224", 1e224, selonLaLigne},
        {"-1e224", -1e224, selonLaLigne},
        {"1e225", 1e225, selonLaLigne},
        {"-0.0", -0.0, ecrite},
        {"the smallest subnormal", std::numeric_limits<double>::denorm_min(), ecrite},
        {"-2.5", -2.5, ecrite},
    };
}

// A peer's values taken in one after another, as its drag sends them, by a figure whose text is
// 3 characters short of the whole text's bound with its free real a at 1: each value's line
// fits, and it is taken when the whole text still has room for it (the text then of `taille`
// characters), else as undefined, the text as it was. The first that lengthens the line has the
// text written; those after it go by what is known of it.
struct PasImporte {
    double valeur;
    bool pris;
    std::size_t taille;
};
constexpr std::size_t tailleAvantImportations = 65535 - 3;
inline std::vector<PasImporte> pasImportesTexteComble() {
    return {
        {1.5, true, 65534},      // "1" to "1.5"
        {1.25, true, 65535},     // at the bound
        {1.125, false, 65535},   // one past it
        {2, true, 65532},        // a shorter line
        {1.75, true, 65535},     // back at the bound
        {-1.875, false, 65535},  // two past it
    };
}

// What is seen of the figure: what a refused value must leave as it was.
struct EtatValeur {
    std::uint64_t revision = 0;
    bool modifiee = false;
    bool retablissement = false;
    double valeur = 0;  // the free real x
    bool indefinie = false;
};

// What a library gives the check: its figure with a free real x at 1 (and b = 2*x), marked
// unmodified, with a redo pending; its text (empty when it cannot be written); that text read
// into a figure of its own and written again (empty when the reader refused it); the state above;
// the boxes told since the last clearing; the figure closed.
struct BibliothequeValeurs {
    std::function<std::int32_t()> ouvre;
    std::function<std::string(std::int32_t)> ecrit;
    std::function<std::string(const std::string&)> relit;
    std::function<EtatValeur(std::int32_t)> etat;
    std::function<std::vector<std::string>()> boites;
    std::function<void()> effaceBoites;
    std::function<void(std::int32_t)> ferme;
};

struct RouteValeur {
    const char* nom;
    std::function<void(std::int32_t, double)> donne;
    bool dUnPair = false;  // taken in from a peer: not refused, taken as undefined
    // What the road needs set before the figure is seen (a piloting step), when anything.
    std::function<void(std::int32_t, double)> prepare = {};
};

// Values for x in a figure whose other objects grow with it (c = x*x, free reals in [0,c] and
// [-c,c] at the middle of their intervals, a point (x, c), a circle of radius c): what decides is
// the longest line of a free real built on the square, whose bound lies between 10^222 and 10^226.
inline std::vector<ValeurDuDehors> valeursDependantes() {
    using enum EcritureAttendue;
    return {
        {"1e100, its square 1e200", 1e100, ecrite},
        {"-1e111, its square 1e222", -1e111, ecrite},
        {"1e112, its square 1e224", 1e112, selonLaLigne},
        {"1e113, its square 1e226", 1e113, refusee},
        {"1e150, its square 1e300", 1e150, refusee},
        {"-1e150", -1e150, refusee},
        {"3e112, its square 9e224", 3e112, selonLaLigne},
        {"1e154, its square 1e308", 1e154, ecrite},
        // Its square past the largest double: the intervals built on it undefined, their free
        // reals keep the values written. What decides is x's own line.
        {"1e223, its square past the doubles", 1e223, selonLaLigne},
        {"1e224", 1e224, selonLaLigne},
        {"2.5", 2.5, ecrite},
    };
}

// Every value by every road: after it the figure can be saved, and its text read back gives the
// same text with no box; a value taken is held as written, one that is not leaves the figure as
// it was (a peer's, undefined). Along the line's bound, at least one value is taken and one not.
inline void verifieValeurs(const BibliothequeValeurs& b, const std::vector<RouteValeur>& routes,
                           const std::vector<ValeurDuDehors>& valeurs) {
    for (const RouteValeur& route : routes) {
        bool bornePrise = false, borneRefusee = false;
        for (const ValeurDuDehors& v : valeurs) {
            SCOPED_TRACE(std::string(route.nom) + ", " + v.nom);
            const std::int32_t n = b.ouvre();
            ASSERT_GT(n, 0);
            if (route.prepare) route.prepare(n, v.valeur);
            const std::string texteAvant = b.ecrit(n);
            ASSERT_FALSE(texteAvant.empty());
            const EtatValeur avant = b.etat(n);
            ASSERT_TRUE(avant.retablissement);
            ASSERT_FALSE(avant.modifiee);
            b.effaceBoites();
            route.donne(n, v.valeur);
            const std::vector<std::string> boites = b.boites();
            const EtatValeur apres = b.etat(n);
            const std::string texte = b.ecrit(n);
            ASSERT_FALSE(texte.empty()) << "the figure can no longer be saved";
            b.effaceBoites();
            EXPECT_EQ(b.relit(texte), texte);
            EXPECT_TRUE(b.boites().empty()) << b.boites().front();

            const bool prise = !apres.indefinie && texte != texteAvant;
            if (prise) {
                EXPECT_TRUE(base::ecritsPareil(apres.valeur, v.valeur)) << apres.valeur;
                EXPECT_TRUE(boites.empty()) << boites.front();
            } else if (route.dUnPair) {
                EXPECT_TRUE(apres.indefinie);
                EXPECT_EQ(texte, texteAvant);
                EXPECT_TRUE(boites.empty()) << boites.front();
            } else {
                EXPECT_EQ(texte, texteAvant);
                EXPECT_EQ(apres.revision, avant.revision);
                EXPECT_EQ(apres.modifiee, avant.modifiee);
                EXPECT_TRUE(apres.retablissement);
                EXPECT_EQ(apres.valeur, avant.valeur);
                // Told as every change after which the figure could not be saved, or, where the
                // value is out of reach at its source (a command's assignment), not at all.
                EXPECT_LE(boites.size(), 1u) << boites.front();
            }
            if (v.attendue == EcritureAttendue::ecrite) {
                EXPECT_TRUE(prise);
            }
            if (v.attendue == EcritureAttendue::refusee) {
                EXPECT_FALSE(prise);
            }
            if (v.attendue == EcritureAttendue::selonLaLigne) (prise ? bornePrise : borneRefusee) = true;
            b.ferme(n);
        }
        EXPECT_TRUE(bornePrise && borneRefusee) << route.nom << ": the line's bound lies outside the values tried";
    }
}

// A change that comes to a figure, and whether it changes what the text writes.
struct ChangementEcrit {
    const char* nom;
    std::function<void(std::int32_t)> fait;
    bool ecrit;
};

// The figure takes a revision, and is marked modified, exactly when its text moves: a change
// refused, or one that writes the text there was (a value turned undefined), leaves the text,
// the revision, the "modified" mark and a pending redo as they were.
inline void verifieMarqueSuitLeTexte(const BibliothequeValeurs& b, const std::vector<ChangementEcrit>& changements) {
    for (const ChangementEcrit& c : changements) {
        SCOPED_TRACE(c.nom);
        const std::int32_t n = b.ouvre();
        ASSERT_GT(n, 0);
        const std::string texteAvant = b.ecrit(n);
        const EtatValeur avant = b.etat(n);
        ASSERT_TRUE(avant.retablissement);
        ASSERT_FALSE(avant.modifiee);
        c.fait(n);
        const EtatValeur apres = b.etat(n);
        const std::string texte = b.ecrit(n);
        ASSERT_FALSE(texte.empty());
        EXPECT_EQ(texte != texteAvant, c.ecrit);
        EXPECT_EQ(apres.revision != avant.revision, c.ecrit);
        EXPECT_EQ(apres.modifiee, c.ecrit);
        if (!c.ecrit) {
            EXPECT_TRUE(apres.retablissement);
        }
        b.ferme(n);
    }
}

inline void verifieValeursDuDehors(const BibliothequeValeurs& b, const std::vector<RouteValeur>& routes) {
    verifieValeurs(b, routes, valeursDuDehors());
}

}  // namespace vktest
