#pragma once
// Putting a figure's objects after those they are built from, by moving objects later: the same
// walk in both libraries, over their own figures through two callbacks.
#include <algorithm>
#include <bit>
#include <cstddef>

#include "base/ensemble.h"

namespace base {

// The smallest member of the set above n, 0 when there is none.
inline int premierMembreApres(const Ensemble256& s, int n) {
    for (int e = n + 1; e < 256;) {
        const unsigned octet = s.octets[static_cast<std::size_t>(e / 8)] >> (e % 8);
        if (octet != 0) return e + std::countr_zero(octet);
        e = (e / 8 + 1) * 8;
    }
    return 0;
}

// Where the walk stopped: every object in order (neither flag), object i built from itself, or
// object i built from the later j where no move could put j first.
struct BilanDependances {
    bool autoDependance{};
    bool mutuelle{};
    int i{};
    int j{};
};

// Objects premier to nombre: antecedents(k) is the set object k is built from; deplace(m, j)
// moves object m to place j (the ones between come down one). Each time object i is found built
// from a later j, the nearest object m before j that no object from m to j is built from goes
// after j, and the search goes on from the lower of i and m (the objects below both are as they
// were). Past deplacementsMax moves the order is taken as not to be had.
template <class Antecedents, class Deplace>
BilanDependances ordonneDependances(int premier, int nombre, long deplacementsMax, Antecedents&& antecedents,
                                    Deplace&& deplace) {
    const auto peutDeplacer = [&](int m, int j) {
        for (int k = m; k <= j; ++k)
            if (antecedents(k).contient(static_cast<unsigned>(m))) return false;
        return true;
    };
    int debut = premier;
    for (long deplacements = 0;; ++deplacements) {
        int i = debut, j = 0;
        for (; i <= nombre; ++i) {
            const Ensemble256 a = antecedents(i);
            if (a.contient(static_cast<unsigned>(i))) return {true, false, i, 0};
            j = premierMembreApres(a, i);
            if (j != 0 && j <= nombre) break;
        }
        if (i > nombre) return {};
        int m = 0;
        if (deplacements < deplacementsMax) {
            for (int candidat = j - 1; candidat >= premier; --candidat) {
                if (!peutDeplacer(candidat, j)) continue;
                deplace(candidat, j);
                m = candidat;
                break;
            }
        }
        if (m == 0) return {false, true, i, j};
        debut = std::min(i, m);
    }
}

}  // namespace base
