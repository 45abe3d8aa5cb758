#pragma once
// The language of the figures' texts switched in turn (French, English, German, Spanish, French)
// on a figure near a bound of its text, checked alike in both libraries: a switch after which
// the figure could still be saved is kept, and the figure saves and reads back as it is, with no
// box; one after which it could not is refused with "Structure saturÃ©e" and leaves everything as
// it was (the language, the text, its revision, its "modified" mark, a pending redo).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace vktest {

// A free real `nom` at `valeur`, written with all its digits (the settings line's bound lies
// among these values: 10^223 in 224 digits).
inline std::string chiffresDe(double valeur) {
    char tampon[400];
    std::snprintf(tampon, sizeof tampon, "%.0f", valeur);
    return tampon;
}

// A figure in French: its lines, the length its text is brought to by a comment (0: none), and
// whether some language of the turn must refuse it and some must keep it.
struct FigureLangues {
    const char* nom;
    std::vector<std::string> lignes;
    std::size_t tailleFrancaise;
    bool refusDAttendu;
    bool accordAttendu;
};

// What is seen of the figure and of the program.
struct EtatLangue {
    std::uint8_t langue = 0;
    std::uint64_t revision = 0;
    bool modifiee = false;
    bool retablissement = false;
};

// What a library gives the check: the figure above opened in French, marked
// unmodified, with a redo pending (0 when it could not be); its text (empty when it cannot be
// written); that text read into a figure of its own and written again (empty when refused);
// the state above; the boxes told since the last clearing; "Structure saturée" told as every
// refused change tells it; the figure closed; the French put back whatever happened.
struct BibliothequeLangues {
    std::function<std::int32_t(const FigureLangues&)> ouvre;
    std::function<std::string(std::int32_t)> ecrit;
    std::function<std::string(const std::string&)> relit;
    std::function<EtatLangue(std::int32_t)> etat;
    std::function<std::vector<std::string>()> boites;
    std::function<void()> effaceBoites;
    std::function<void()> ditSaturee;
    std::function<void(std::int32_t)> ferme;
    std::function<void()> remetFrancais;
};

struct RouteLangue {
    const char* nom;
    std::function<void(std::uint8_t)> change;
};

inline void verifieLanguesDesFigures(const BibliothequeLangues& b, const std::vector<FigureLangues>& figures,
                                     const std::vector<RouteLangue>& routes) {
    for (const FigureLangues& fig : figures)
        for (const RouteLangue& route : routes) {
            SCOPED_TRACE(std::string(fig.nom) + ", " + route.nom);
            const std::int32_t n = b.ouvre(fig);
            ASSERT_GT(n, 0);
            bool refus = false, accord = false;
            for (const std::uint8_t l : {2, 3, 4, 1}) {
                SCOPED_TRACE(static_cast<int>(l));
                const EtatLangue avant = b.etat(n);
                const std::string texteAvant = b.ecrit(n);
                ASSERT_FALSE(texteAvant.empty());
                b.effaceBoites();
                route.change(l);
                const std::vector<std::string> boites = b.boites();
                const EtatLangue apres = b.etat(n);
                const std::string texte = b.ecrit(n);
                if (apres.langue == l) {
                    accord = true;
                    ASSERT_FALSE(texte.empty()) << "the figure can no longer be saved";
                    EXPECT_TRUE(boites.empty()) << boites.front();
                    b.effaceBoites();
                    EXPECT_EQ(b.relit(texte), texte);
                    EXPECT_TRUE(b.boites().empty()) << b.boites().front();
                } else {
                    refus = true;
                    EXPECT_EQ(apres.langue, avant.langue);
                    EXPECT_EQ(texte, texteAvant);
                    EXPECT_EQ(apres.revision, avant.revision);
                    EXPECT_EQ(apres.modifiee, avant.modifiee);
                    EXPECT_EQ(apres.retablissement, avant.retablissement);
                    b.effaceBoites();
                    b.ditSaturee();
                    EXPECT_EQ(boites, b.boites());
                }
            }
            EXPECT_EQ(refus, fig.refusDAttendu);
            EXPECT_EQ(accord, fig.accordAttendu);
            b.ferme(n);
            b.remetFrancais();
        }
}

}  // namespace vktest
