#pragma once
// The rendering's hooks recorded: which drawing records were rebuilt, in order, and how many
// times the zones were computed, the figure repainted, the whole drawing rebuilt or the view
// changed. One recorder at a time; it empties the hooks again when it goes.
#include <vector>

#include "plane/model/figures.h"

namespace vr::test {

struct DessinsNotes {
    std::vector<int> objets;  // calculeDessinObjet
    int zones = 0;
    int repeints = 0;
    int reconstructions = 0;  // reconstruitDessinFigure
    int changementsRepere = 0;
    int redimensionnements = 0;

    DessinsNotes() {
        courant() = this;
        CrochetsRendu& r = crochetsRendu;
        r.calculeZonesDeDessin = [](TfigureVarenda&) { ++courant()->zones; };
        r.calculeDessinObjet = [](TfigureVarenda&, int k) { courant()->objets.push_back(k); };
        r.redessineFigure = [](TfigureVarenda&) { ++courant()->repeints; };
        r.reconstruitDessinFigure = [](TfigureVarenda&) { ++courant()->reconstructions; };
        r.changeRepereEcran = [](TfigureVarenda&) { ++courant()->changementsRepere; };
        r.redimensionneFigure = [](TfigureVarenda&) { ++courant()->redimensionnements; };
    }
    ~DessinsNotes() {
        CrochetsRendu& r = crochetsRendu;
        r.calculeZonesDeDessin = nullptr;
        r.calculeDessinObjet = nullptr;
        r.redessineFigure = nullptr;
        r.reconstruitDessinFigure = nullptr;
        r.changeRepereEcran = nullptr;
        r.redimensionneFigure = nullptr;
        courant() = nullptr;
    }
    DessinsNotes(const DessinsNotes&) = delete;
    DessinsNotes& operator=(const DessinsNotes&) = delete;

    void oublie() {
        objets.clear();
        zones = repeints = reconstructions = changementsRepere = redimensionnements = 0;
    }

private:
    static DessinsNotes*& courant() {
        static DessinsNotes* d = nullptr;
        return d;
    }
};

}  // namespace vr::test
