#pragma once
// The undo store for the model's tests: the figures' release hook drops their snapshots, and
// every snapshot can be told by a mark, a number the test sets on the figure before pushing
// (in a field no test reads: the reference width of a picture). A test holds one
// InstantanesParCopie for its length; the store is emptied and the hook taken back when it ends.
#include <cstdint>
#include <vector>

#include "space/foundation/figure.h"
#include "space/model/annulation.h"
#include "space/model/nouvellefigure.h"

namespace kr::essai {

class InstantanesParCopie {
public:
    InstantanesParCopie() { crochetsFigure().libereAnnulations = oublieAnnulations; }
    ~InstantanesParCopie() {
        videPileAnnulations();
        faitEchouerAllocationsAnnulation(0);
        crochetsFigure().libereAnnulations = nullptr;
    }
    InstantanesParCopie(const InstantanesParCopie&) = delete;
    InstantanesParCopie& operator=(const InstantanesParCopie&) = delete;

    // The figure marked with the next number, which its next snapshot will hold.
    static int marque(TfigureKorimble& f) {
        f.millimetresReference = suivant()++;
        return f.millimetresReference;
    }
    // The mark a snapshot holds.
    static int numero(const TinstantaneFigure& s) { return s.copie->millimetresReference; }
    // The marks of the store's entries, oldest first.
    static std::vector<int> numerosDansPile() {
        std::vector<int> numeros;
        for (int i = 1; i <= pileAnnulations.nombre; ++i) numeros.push_back(numero(*instantaneAnnulation(i)));
        return numeros;
    }
    // The number the next mark will be.
    static int prochainNumero() { return suivant(); }

private:
    static std::int32_t& suivant() {
        static std::int32_t n = 1;
        return n;
    }
};

}  // namespace kr::essai
