/*
 * Fills a TfigureKorimble by hand, without running any construction. The constructor writes the
 * names, descriptors and reals of the predefined objects from fixed tables, and ajoute carries on
 * from the counters it leaves, so an appended object takes the next descriptor and the next free
 * stretch of names, reals and antecedents. Positions kept in a descriptor count from 1, so real
 * number k sits at reels[k - 1].
 */
#pragma once
// A space figure with its 13 predefined objects, and user objects appended one by one, for the
// tests of the foundation (the model's reset is not at this level).
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"

namespace kr::essai {

struct FigureEssai {
    std::unique_ptr<TfigureKorimble> f = std::make_unique<TfigureKorimble>();

    FigureEssai() {
        // Names may overlap: the point o at position 16 is also the first letter of the axis ox,
        // which takes positions 16 and 17.
        f->texteNoms = "RxyzUxyztimeijkoxoyozoxyoyzozx";
        struct P {
            std::uint8_t code, categorie, debut, longueur, nbReels, premier;
        };
        // Objects may share reals too: the unit length reads real 4, which is also the first
        // coordinate of the vector i. The order of the rows gives the object numbers.
        constexpr P predefinis[] = {
            {55, categorieRepere, 1, 4, 12, 1},  {56, categorieUniteLongueur, 5, 4, 1, 4},
            {74, categorieReel, 9, 4, 1, 13},    {57, categorieVecteur, 13, 1, 3, 4},
            {57, categorieVecteur, 14, 1, 3, 7}, {57, categorieVecteur, 15, 1, 3, 10},
            {133, categoriePoint, 16, 1, 3, 1},  {71, categorieDroite, 16, 2, 12, 14},
            {71, categorieDroite, 18, 2, 12, 26}, {71, categorieDroite, 20, 2, 12, 38},
            {166, categoriePlan, 22, 3, 13, 50}, {166, categoriePlan, 25, 3, 13, 63},
            {166, categoriePlan, 28, 3, 13, 76}};
        int n = 0;
        for (const P& p : predefinis) {
            TdescripteurObjet& d = f->descripteurs[static_cast<std::size_t>(++n)];
            d.codeConstruction = p.code;
            d.categorie = p.categorie;
            d.debutNom = p.debut;
            d.longueurNom = p.longueur;
            d.nbReels = p.nbReels;
            d.premierReel = p.premier;
        }
        f->nombreObjets = 13;
        f->nombreReels = 88;
        // Rxyz and time, the axes, then the planes: reals 1..88.
        const double reels[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                                0, 0, 0, 1, 0, 0, 1, 0, 0, 1, -7, 7,
                                0, 0, 0, 0, 1, 0, 0, 1, 0, 1, -7, 7,
                                0, 0, 0, 0, 0, 1, 0, 0, 1, 1, -7, 7,
                                0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0,
                                1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0};
        static_assert(std::size(reels) == 88);
        for (std::size_t i = 0; i < std::size(reels); ++i) f->reels[i] = reels[i];
    }

    // Appends an object; gives its number.
    int ajoute(std::uint8_t code, const std::string& nom, std::initializer_list<double> reels = {},
               std::initializer_list<std::uint8_t> antecedents = {}) {
        // Numbers start at 1 and descriptor 0 is left unfilled; the first appended object is
        // number 14.
        const int n = ++f->nombreObjets;
        TdescripteurObjet& d = f->descripteurs[static_cast<std::size_t>(n)];
        d.codeConstruction = code;
        d.categorie = categorieConstruction(code);
        // Taken before the name is appended, so the first user name starts at 31, after the 30
        // predefined characters.
        d.debutNom = static_cast<std::uint16_t>(f->texteNoms.size() + 1);
        d.longueurNom = static_cast<std::uint8_t>(nom.size());
        f->texteNoms += nom;
        // Also set when the object has no reals; it then names the next free place, and nbReels is
        // 0.
        d.premierReel = static_cast<std::uint16_t>(f->nombreReels + 1);
        d.nbReels = static_cast<std::uint8_t>(reels.size());
        for (double r : reels) f->reels[f->nombreReels++] = r;
        d.premierAntecedent = static_cast<std::uint16_t>(f->nombreAntecedents + 1);
        d.nbAntecedents = static_cast<std::uint8_t>(antecedents.size());
        for (auto a : antecedents) f->antecedents[f->nombreAntecedents++] = a;
        return n;
    }
};

}  // namespace kr::essai
