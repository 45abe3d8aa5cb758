#pragma once
// Free objects take new parameters and what is built from them follows: the closure of a set of
// objects over their dependants, and the parameters of free objects packed into one list of
// reals, to read them, keep them and put them back.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "plane/model/figure.h"

namespace vr {

// Calls visite(k) for every member k of the set from premier to dernier, in increasing number,
// skipping the empty words of the set: the passes of a drag visit a few of 255 numbers.
template <class Visite>
void parcourtMembres(const TensembleObjets& ensemble, int premier, int dernier, Visite&& visite) {
    for (int mot = 0; mot < 4; ++mot) {
        // Element e is bit e mod 8 of byte e div 8: bit e mod 64 of the word read in little-endian
        // order.
        std::uint64_t bits = 0;
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(&bits, ensemble.octets.data() + 8 * mot, sizeof bits);
        else
            for (int i = 7; i >= 0; --i) bits = bits << 8 | ensemble.octets[static_cast<std::size_t>(8 * mot + i)];
        for (; bits != 0; bits &= bits - 1) {
            const int k = 64 * mot + std::countr_zero(bits);
            if (k > dernier) return;
            if (k >= premier) visite(k);
        }
    }
}

// Adds every user object that depends, directly or through others, on a member. One pass in
// increasing number suffices: every object comes after the objects it is built from.
void ajouteDependants(const TfigureVarenda& figure, TensembleObjets& ensemble);

// The first of the reals that fix the place of a free object of that descriptor, and how many
// they are (0 for any other object).
int premierParametreLibre(const TdescripteurObjet& objet);
int nombreParametresLibres(const TdescripteurObjet& objet);

// The parameters of the free objects of the set, in increasing number from 9: the list holds
// as many values as the set needs.
std::vector<double> litValeursObjetsLibres(const TfigureVarenda& figure, const TensembleObjets& ensemble);

// Gives the free objects of the set their parameters from the list, in the same order; an
// object whose values the list lacks keeps its own. Then the set is closed over its dependants
// and every member from 9 up recomputed; asked to redraw, recalculeEtRedessineDependants does it
// and redraws what changed.
void placeObjetsLibres(TfigureVarenda& figure, const TensembleObjets& ensemble, std::span<const double> valeurs,
                       bool redessine);

}  // namespace vr
