#pragma once
// Redo after an undo and a change, checked alike in both libraries: whatever road made the
// change, redo has nothing to bring back and the change stays; with only reads between the undo
// and the redo, the state undone comes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vktest {

struct RouteApresAnnulation {
    const char* nom;
    std::function<void(std::int32_t)> change;
};

// What a library gives the check: a figure opened (with a point A, piloted by the keys, and the
// repetition R), a change that pushes an undo step (a whole text that adds B), undo, redo, a
// read of every kind a host makes, the figure's text and its closing.
struct BibliothequeRetablissement {
    std::function<std::int32_t()> ouvre;
    std::function<void(std::int32_t)> ajouteB, annule, retablit, lit;
    std::function<std::string(std::int32_t)> ecrit;
    std::function<void(std::int32_t)> ferme;
};

inline void verifieRetablissementApresChangement(const BibliothequeRetablissement& b,
                                                 const std::vector<RouteApresAnnulation>& routes) {
    {
        SCOPED_TRACE("reads only");
        const std::int32_t n = b.ouvre();
        ASSERT_GT(n, 0);
        b.ajouteB(n);
        const std::string avecB = b.ecrit(n);
        b.annule(n);
        ASSERT_NE(b.ecrit(n), avecB);
        b.lit(n);
        b.retablit(n);
        EXPECT_EQ(b.ecrit(n), avecB);
        b.ferme(n);
    }
    for (const RouteApresAnnulation& r : routes) {
        SCOPED_TRACE(r.nom);
        const std::int32_t n = b.ouvre();
        ASSERT_GT(n, 0);
        const std::string sansB = b.ecrit(n);
        b.ajouteB(n);
        ASSERT_NE(b.ecrit(n), sansB);
        b.annule(n);
        ASSERT_EQ(b.ecrit(n), sansB);
        r.change(n);
        const std::string change = b.ecrit(n);
        b.retablit(n);
        EXPECT_EQ(b.ecrit(n), change);
        EXPECT_EQ(b.ecrit(n).find("B point"), std::string::npos);
        b.ferme(n);
    }
}

}  // namespace vktest
