#pragma once
// Redo after an undo and a change, checked alike in both libraries: whatever road made the
// change of the figure's objects, redo has nothing to bring back and the change stays; with only
// reads, or a change of the view alone, between the undo and the redo, the state undone comes
// back whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vktest {

struct RouteApresAnnulation {
    const char* nom;
    std::function<void(std::int32_t)> change;
    bool vueSeule = false;  // it moves the view alone: redo brings the undone state back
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
        const std::string avecB = b.ecrit(n);
        ASSERT_NE(avecB, sansB);
        b.annule(n);
        ASSERT_EQ(b.ecrit(n), sansB);
        r.change(n);
        const std::string change = b.ecrit(n);
        EXPECT_NE(change, sansB) << "nothing changed";
        b.retablit(n);
        if (r.vueSeule) {
            EXPECT_EQ(b.ecrit(n), avecB);
        } else {
            EXPECT_EQ(b.ecrit(n), change);
            EXPECT_EQ(b.ecrit(n).find("B point"), std::string::npos);
        }
        b.ferme(n);
    }
}

}  // namespace vktest
