#pragma once
// The register machine of figure formulas. One runner for every record that holds a program;
// what differs between them is where a call of function k goes, given by the caller:
//     bool appel(unsigned k, unsigned nbArguments, double x1, double x2, double x3, double& v)
// returns true when the function cannot be evaluated there.
// The runner reads one byte per code and operand and allocates nothing. A program that names a
// register past 180, or whose last instruction runs past its end, fails instead of reading or
// writing outside the record.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "base/noyau.h"
#include "base/operateurs.h"
#include "plane/model/fonctions.h"

namespace vr {

// Instruction codes beyond the kernel's one- and two-operand codes.
enum : std::uint8_t {
    codeNorme = 51,
    codeCarreVecteur = 52,
    codeProduitScalaire = 71,
    codeVecteursEgaux = 72,
    codeVecteursDifferents = 73,
    codeDistance = 74,
    codeOpposeVecteur = 101,
    codeReelParVecteur = 111,
    codeVecteurSurReel = 112,
    codeSommeVecteurs = 121,
    codeDifferenceVecteurs = 122,
    codeVecteurDeDeuxPoints = 123,
    codeAppel = 200,  // 200 + k calls function k, k = 1 to 26
};

// The operand count of every code, read once from the kernel's classeOperateur: the runner
// looks it up for each instruction.
inline const std::array<std::uint8_t, 256> classesOperateurs = [] {
    std::array<std::uint8_t, 256> t{};
    for (unsigned c = 0; c < t.size(); ++c) t[c] = base::classeOperateur(static_cast<std::uint8_t>(c));
    return t;
}();

// Runs x's program from debutProgramme while no instruction fails and the position is below
// finProgramme. True when one failed; registers then hold partial values.
template <class Appel>
bool executeProgramme(TexecutionProgramme& x, Appel&& appel) {
    double* const r = x.registres.data();
    const std::uint8_t* const octets = x.programme.data();
    const unsigned fin = std::min<unsigned>(x.finProgramme, capaciteProgramme);
    unsigned p = x.debutProgramme;
    bool echec = false;
    std::uint8_t code = 0;
    while (!echec && p < fin && p >= 1) {
        const std::uint8_t* o = octets + (p - 1);  // o[0] the code, o[1] the result register
        code = o[0];
        if (code > codeAppel) {
            // code, result, argument count, then one register per argument
            if (p + 2 > fin || o[2] < 1 || o[2] > 3 || p + 2u + o[2] > fin) {
                echec = true;
                break;
            }
            const unsigned n = o[2];
            double arguments[3] = {0, 0, 0};
            std::uint8_t plusHaut = o[1];
            for (unsigned i = 0; i < n; ++i) plusHaut = std::max(plusHaut, o[3 + i]);
            if (plusHaut > dernierRegistre) {
                echec = true;
                break;
            }
            for (unsigned i = 0; i < n; ++i) arguments[i] = r[o[3 + i]];
            double v = 0;
            echec = appel(code - codeAppel, n, arguments[0], arguments[1], arguments[2], v);
            if (!echec) {
                x.resultatAppel = v;
                r[o[1]] = v;
            }
            p += 3 + n;
            continue;
        }
        const unsigned classe = classesOperateurs[code];
        if (p + 1 + classe > fin) {
            echec = true;
            break;
        }
        const std::uint8_t res = o[1];
        const std::uint8_t a = classe >= 1 ? o[2] : 0;
        const std::uint8_t b = classe >= 2 ? o[3] : 0;
        // Vector instructions also use the register after each of theirs.
        if (std::max({res, a, b}) > (code > 50 ? dernierRegistre - 1 : dernierRegistre)) {
            echec = true;
            break;
        }
        const double u = r[registreUnite];
        if (code <= 30) {
            if (classe) base::appliqueFonctionUnaire(code, r[a], r[res], echec);
        } else if (code <= 50) {
            base::appliqueOperateurBinaire(code, r[a], r[b], r[res], echec);
        } else {
            switch (code) {
            case codeNorme: r[res] = base::normeVecteurPlan(r[a], r[a + 1]) / u; break;
            case codeCarreVecteur:
                r[res] = (r[a] * r[a] + r[a + 1] * r[a + 1]) / (u * u);
                break;
            case codeProduitScalaire:
                r[res] = (r[a] * r[b] + r[a + 1] * r[b + 1]) / (u * u);
                break;
            case codeVecteursEgaux:
                r[res] = (r[a] == r[b] && r[a + 1] == r[b + 1]) ? 1 : 0;
                break;
            case codeVecteursDifferents:
                r[res] = (r[a] != r[b] || r[a + 1] != r[b + 1]) ? 1 : 0;
                break;
            case codeDistance:
                r[res] = base::normeVecteurPlan(r[b] - r[a], r[b + 1] - r[a + 1]) / u;
                break;
            case codeOpposeVecteur:
                r[res] = -r[a];
                r[res + 1] = -r[a + 1];
                break;
            case codeReelParVecteur: {
                const double k = r[a];
                r[res] = k * r[b];
                r[res + 1] = k * r[b + 1];
                break;
            }
            case codeVecteurSurReel: {
                const double k = r[b];
                if (std::fabs(k) < 1e-10) {
                    echec = true;
                } else {
                    r[res] = r[a] / k;
                    r[res + 1] = r[a + 1] / k;
                }
                break;
            }
            case codeSommeVecteurs: {
                const double vx = r[a] + r[b], vy = r[a + 1] + r[b + 1];
                r[res] = vx;
                r[res + 1] = vy;
                break;
            }
            case codeDifferenceVecteurs: {
                const double vx = r[a] - r[b], vy = r[a + 1] - r[b + 1];
                r[res] = vx;
                r[res + 1] = vy;
                break;
            }
            case codeVecteurDeDeuxPoints: {
                const double vx = r[b] - r[a], vy = r[b + 1] - r[a + 1];
                r[res] = vx;
                r[res + 1] = vy;
                break;
            }
            default: break;  // not an instruction: skipped with its operands
            }
        }
        p += 2 + classe;
    }
    x.codeCourant = code;
    x.compteurProgramme = static_cast<std::uint8_t>(std::min(p, 255u));
    return echec;
}

}  // namespace vr
