#pragma once
// The kinds of free object, one row each: the reals that place it, its step, what the arrow keys
// mean for it, how a mouse position is projected onto its support, how a wanted value places it,
// how an arrow advances it and how it draws a random value. The drag, the keys, the piloting, the
// random assignments and the settings text all read these rows; a new kind is one new row.
#include <array>
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/figure.h"

namespace vr {

// Arrow codes, the entries of touchesPilotage in this order.
enum : std::uint8_t { flecheHaut = 2, flecheBas = 3, flecheDroite = 4, flecheGauche = 5 };

// How a grabbed free point is held on its support, read from the support at the grab.
struct TsupportLibre {
    std::uint16_t code{};
    // On a line: the parameter read from x (else from y), from its origin and divisor.
    bool parX{};
    double origine{};
    double diviseur{};
    // The frame's origin and axes; the centre of a circle or arc; the corner of a box.
    double ox{}, oy{};
    double ux{}, uy{}, vx{}, vy{};
    // On an arc: start angle, sweep and middle of the gap, in radians.
    double alpha{}, sigma{}, gamma{};
    // In a box.
    double largeur{}, hauteur{};
};

// What the piloting step is counted in: no choice, the window unless told otherwise, or the
// support (segment, circle, arc) unless told otherwise.
enum class TreferencePas : std::uint8_t { aucune, fenetre, support };

struct TobjetLibre {
    std::uint8_t premierReel = 0;  // the first of the reals that place it
    std::uint8_t nbReels = 0;      // 1 or 2
    // With one real: the one the settings text gives (a number in an interval gives its value,
    // not its position in the interval).
    std::uint8_t reelEcrit = 3;
    bool pasEntier = false;   // its piloting step is a whole number
    bool aleatoire = false;   // random assignments move it
    bool pilote = false;      // it may drive a locus
    bool intervalle = false;  // a number in an interval, placed by its position t (real 4)
    bool memorisable = true;  // its place is among the memorised positions
    const char* pasParDefaut = "1";  // the step a new object gets, as the settings text writes it
    TreferencePas reference = TreferencePas::aucune;

    // The direction each arrow gives (up, down, right, left).
    void (*fleches)(const TfigureVarenda& f, int p, std::array<std::uint8_t, 4>& touches) = nullptr;
    // The keyboard step in its own parameter, from its stored step; `largeur` is the visible width.
    double (*pas)(const TfigureVarenda& f, int p, bool reference, double largeur) = nullptr;
    // One step in that direction; false when nothing moved.
    bool (*avance)(TfigureVarenda& f, int p, std::uint8_t fleche, double pas) = nullptr;
    // The support read at the grab, and the parameters for the figure point (X, Y): p1 and p2
    // come in as the last ones and stay where the support gives no answer.
    void (*prepareSupport)(const TfigureVarenda& f, int p, TsupportLibre& support) = nullptr;
    void (*projette)(const TsupportLibre& support, double X, double Y, double& p1, double& p2) = nullptr;
    // The parameters for the wanted point (x, y) or value x; false when it cannot be reached
    // (off the support: refused, never projected). p1 and p2 change only on success.
    bool (*place)(const TfigureVarenda& f, int n, double x, double y, double& p1, double& p2) = nullptr;
    // Parameters given by the settings text: false when refused; a parameter within the
    // tolerance of its bounds is brought onto them.
    bool (*admet)(double& v1, double& v2) = nullptr;
    // A random draw from u and u2 on 0..1; false from `tirable` refuses the whole assignment.
    bool (*tirable)(const TfigureVarenda& f, int o) = nullptr;
    void (*tire)(TfigureVarenda& f, int o, double u, double u2) = nullptr;
};

// The reals its settings line writes, in order (i from 0 to nbReels - 1): the two that place it,
// or the one it gives alone.
inline int reelEcritLibre(const TobjetLibre& libre, int i) {
    return libre.nbReels == 2 ? libre.premierReel + i : libre.reelEcrit;
}

const TobjetLibre& objetLibreDeGenre(TgenreLibre genre);
const TobjetLibre& objetLibreDeCode(std::uint16_t code);

}  // namespace vr
