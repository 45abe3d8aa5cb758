#pragma once
// The register machine of figure formulas, shared by the libraries. A library's dialect, a
// constant record, says how many registers a point or a vector takes, which codes its vector
// instructions have and what each does to the components, and the rest of its formula language
// (operators, operations by operand types, messages). The runner is a template on the dialect,
// so that its tables are known when it is compiled.
//
// One runner serves every record that holds a program; what differs between them is where a
// call of function k goes, given by the caller:
//     bool appel(unsigned k, unsigned nbArguments, double x1, double x2, double x3, double& v)
// returns true when the function cannot be evaluated there.
// The runner reads one byte per code and operand and allocates nothing. A program that names a
// register past 180, or whose last instruction runs past its end, fails instead of reading or
// writing outside the record.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/noyau.h"
#include "base/operateurs.h"

namespace base {

// Types of values, numbered like the object categories.
enum : std::uint8_t {
    typePoint = 1,
    typeFonction = 9,
    typeReel = 8,
    typeVecteur = 14,
    typeRelation = 18,
    typeSuite = 22,
    typeFonction2 = 23,
    typeFonction3 = 24,
};

constexpr int capaciteRegistres = 181;  // registers 0..180
constexpr int capaciteProgramme = 200;  // code image bytes 1..200

// Registers of the machine.
enum : std::uint8_t {
    registreUnite = 0,  // the unit of length the formula measures with
    registreResultat = 1,  // and the next ones for a vector
    premierRegistreVariable = 4,
    premierRegistreConstante = 13,
    dernierRegistreConstante = 40,
    premierRegistreOperande = 41,
    dernierRegistreOperande = 80,
    premierRegistreIntermediaire = 81,
    dernierRegistre = 180,
};

constexpr std::uint8_t codeAppel = 200;  // 200 + k calls function k, k = 1 to 26

// What a vector instruction does to its operands' components.
enum class OperationVecteur : std::uint8_t {
    aucune,
    norme,             // |a| / unit
    carre,             // a.a / unit²
    produitScalaire,   // a.b / unit²
    egaux,             // 1 when a = b
    differents,        // 1 when a <> b
    distance,          // |b - a| / unit, a and b points
    oppose,            // -a
    reelParVecteur,    // a real times b
    vecteurSurReel,    // a over the real b
    somme,             // a + b
    difference,        // a - b
    deDeuxPoints,      // b - a, a and b points
    produitVectoriel,  // a x b, each component over the unit (three components)
};

struct InstructionVecteur {
    std::uint8_t code;
    std::uint8_t operandes;  // 1 or 2
    OperationVecteur operation;
};

// Operator levels of the grammar, from the weakest: how the operators of a level stand.
enum class FormeNiveau : std::uint8_t {
    virgule,  // a comma at the top of a formula is an error
    infixe,
    prefixe,  // only in front: "non"
    signe,    // infix, or prefix in front: "+" and "-"
};

struct NiveauOperateurs {
    std::string_view operateurs;  // one byte each
    FormeNiveau forme;
};

// An infix operation by the types of its operands: the code and the type of the result.
struct OperationInfixe {
    std::uint8_t operateur, gauche, droite, resultat, code;
    bool unite = false;  // the value depends on the unit of length
};

// Message numbers of the analyser and the compiler.
struct MessagesFormules {
    std::uint16_t operandeNonValide;  // a warning: the analysis goes on
    std::uint16_t dernierNonBloquant;  // errors above stop the work
    std::uint16_t titreErreur;         // caption of the error box
    std::uint16_t structureSaturee;
    std::uint16_t nomInconnu;
    std::uint16_t tropDeVariables;
    std::uint16_t syntaxe;
    std::uint16_t tropDeConstantes;
    std::uint16_t calculImpossible;
    std::uint16_t pasVectorielle;
    std::uint16_t pasNumerique;
    std::uint16_t pasRelation;
    std::uint16_t argumentSansParentheses;
    std::uint16_t termeSuite1;  // the sequence given by its first term
    std::uint16_t termeSuite2;  // by its first two terms
    std::uint16_t vecteurSansVec;
    std::uint16_t typesIncompatibles;
    std::uint16_t ambiguDivisionProduit;
    std::uint16_t ambiguDivisions;
    std::uint16_t ambiguPuissances;
    std::uint16_t relationArgument;
    std::uint16_t muSansRelation;
    std::uint16_t vecteurMalEcrit;
    std::uint16_t virguleManquante2;
    std::uint16_t virguleManquante3;
    std::uint16_t virgule;
    std::uint16_t accesInterdit;
    std::uint16_t nonLineaire;
    std::uint16_t parentheses;
    // x, y, z typed where the dummies of an equation are X, Y, Z; 0 where there is none.
    std::array<std::uint16_t, 3> majuscules;
};

struct DialecteFormules {
    std::uint8_t reelsParVecteur;  // registers of a point or a vector: 2 or 3
    std::span<const InstructionVecteur> instructions;
    std::span<const NiveauOperateurs> niveaux;
    std::span<const OperationInfixe> operations;
    std::uint8_t dernierRegistreLitteral;  // written constants go up to it, folded ones beyond
    std::string_view muettesEquation;  // the dummies of an equation
    std::span<const std::uint16_t> commandesEquation;  // dialog commands that read an equation
    MessagesFormules messages;

    constexpr std::uint8_t code(OperationVecteur o) const {
        for (const InstructionVecteur& i : instructions)
            if (i.operation == o) return i.code;
        return 0;
    }
};

// What one run of a program needs: the same fields in every runner of the register machine.
struct TexecutionProgramme {
    std::uint8_t debutProgramme{};
    std::uint8_t finProgramme{};
    std::array<double, capaciteRegistres> registres{};  // register r at [r]
    std::array<std::uint8_t, capaciteProgramme> programme{};  // byte k at [k - 1]
    std::uint8_t codeCourant{};
    std::uint8_t compteurProgramme{};
    double resultatAppel{};
};

// The header of a stored code image, as loaded into a run record.
struct TenteteProgramme {
    std::uint8_t type{};         // 14 for a vector
    std::uint8_t nbObjets{};     // operand objects
    std::uint8_t nbVariables{};  // dummy-variable bytes
    std::uint8_t longueur{};     // bytes of the image
    // No instruction: a lone operand object, or a lone dummy variable by its number (byte 4).
    bool sansInstruction() const { return longueur < nbObjets + nbVariables + 5; }
};

// The operand count and the vector operation of every code of a dialect, read once.
struct TablesMachine {
    std::array<std::uint8_t, 256> classes{};
    std::array<OperationVecteur, 256> operations{};

    explicit TablesMachine(const DialecteFormules& d) {
        for (unsigned c = 0; c < classes.size(); ++c) classes[c] = classeOperateur(static_cast<std::uint8_t>(c));
        for (const InstructionVecteur& i : d.instructions) {
            classes[i.code] = i.operandes;
            operations[i.code] = i.operation;
        }
    }
};

template <const DialecteFormules& D>
inline const TablesMachine tablesMachine{D};

// Runs x's program from debutProgramme while no instruction fails and the position is below
// finProgramme. True when one failed; registers then hold partial values.
template <const DialecteFormules& D, class Appel>
bool executeProgramme(TexecutionProgramme& x, Appel&& appel) {
    constexpr unsigned n = D.reelsParVecteur;
    static_assert(n >= 2 && n <= 3, "a vector has two or three components");
    const TablesMachine& tables = tablesMachine<D>;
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
            const unsigned k = o[2];
            double arguments[3] = {0, 0, 0};
            std::uint8_t plusHaut = o[1];
            for (unsigned i = 0; i < k; ++i) plusHaut = std::max(plusHaut, o[3 + i]);
            if (plusHaut > dernierRegistre) {
                echec = true;
                break;
            }
            for (unsigned i = 0; i < k; ++i) arguments[i] = r[o[3 + i]];
            double v = 0;
            echec = appel(code - codeAppel, k, arguments[0], arguments[1], arguments[2], v);
            if (!echec) {
                x.resultatAppel = v;
                r[o[1]] = v;
            }
            p += 3 + k;
            continue;
        }
        const unsigned classe = tables.classes[code];
        if (p + 1 + classe > fin) {
            echec = true;
            break;
        }
        const std::uint8_t res = o[1];
        const std::uint8_t a = classe >= 1 ? o[2] : 0;
        const std::uint8_t b = classe >= 2 ? o[3] : 0;
        // Vector instructions also use the registers after each of theirs.
        const unsigned plusHaut = code > 50 ? unsigned{dernierRegistre} - (n - 1) : unsigned{dernierRegistre};
        if (std::max({res, a, b}) > plusHaut) {
            echec = true;
            break;
        }
        const double u = r[registreUnite];
        if (code <= 30) {
            if (classe) appliqueFonctionUnaire(code, r[a], r[res], echec);
        } else if (code <= 50) {
            appliqueOperateurBinaire(code, r[a], r[b], r[res], echec);
        } else {
            auto norme = [](const double* v) {
                if constexpr (n == 2) return normeVecteurPlan(v[0], v[1]);
                else return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            };
            double w[3] = {0, 0, 0};
            switch (tables.operations[code]) {
            case OperationVecteur::norme: r[res] = norme(r + a) / u; break;
            case OperationVecteur::carre: {
                double s = 0;
                for (unsigned i = 0; i < n; ++i) s += r[a + i] * r[a + i];
                r[res] = s / (u * u);
                break;
            }
            case OperationVecteur::produitScalaire: {
                double s = 0;
                for (unsigned i = 0; i < n; ++i) s += r[a + i] * r[b + i];
                r[res] = s / (u * u);
                break;
            }
            case OperationVecteur::egaux:
            case OperationVecteur::differents: {
                bool egaux = true;
                for (unsigned i = 0; i < n; ++i) egaux = egaux && r[a + i] == r[b + i];
                r[res] = egaux == (tables.operations[code] == OperationVecteur::egaux) ? 1 : 0;
                break;
            }
            case OperationVecteur::distance:
                for (unsigned i = 0; i < n; ++i) w[i] = r[b + i] - r[a + i];
                r[res] = norme(w) / u;
                break;
            case OperationVecteur::oppose:
                for (unsigned i = 0; i < n; ++i) r[res + i] = -r[a + i];
                break;
            case OperationVecteur::reelParVecteur: {
                const double k = r[a];
                for (unsigned i = 0; i < n; ++i) r[res + i] = k * r[b + i];
                break;
            }
            case OperationVecteur::vecteurSurReel: {
                const double k = r[b];
                if (std::fabs(k) < 1e-10) {
                    echec = true;
                } else {
                    for (unsigned i = 0; i < n; ++i) r[res + i] = r[a + i] / k;
                }
                break;
            }
            // The operands are read before the result is written: they may share registers.
            case OperationVecteur::somme:
                for (unsigned i = 0; i < n; ++i) w[i] = r[a + i] + r[b + i];
                for (unsigned i = 0; i < n; ++i) r[res + i] = w[i];
                break;
            case OperationVecteur::difference:
                for (unsigned i = 0; i < n; ++i) w[i] = r[a + i] - r[b + i];
                for (unsigned i = 0; i < n; ++i) r[res + i] = w[i];
                break;
            case OperationVecteur::deDeuxPoints:
                for (unsigned i = 0; i < n; ++i) w[i] = r[b + i] - r[a + i];
                for (unsigned i = 0; i < n; ++i) r[res + i] = w[i];
                break;
            case OperationVecteur::produitVectoriel:
                if constexpr (n == 3) {
                    w[0] = (r[a + 1] * r[b + 2] - r[a + 2] * r[b + 1]) / u;
                    w[1] = (r[a + 2] * r[b] - r[a] * r[b + 2]) / u;
                    w[2] = (r[a] * r[b + 1] - r[a + 1] * r[b]) / u;
                    for (unsigned i = 0; i < n; ++i) r[res + i] = w[i];
                }
                break;
            case OperationVecteur::aucune: break;  // not an instruction: skipped with its operands
            }
        }
        p += 2 + classe;
    }
    x.codeCourant = code;
    x.compteurProgramme = static_cast<std::uint8_t>(std::min(p, 255u));
    return echec;
}

}  // namespace base
