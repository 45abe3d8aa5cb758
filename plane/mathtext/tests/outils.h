/*
 * Parses a math text and writes the resulting tree back as one string, so that a test can compare
 * a whole tree at once. Analyse hands the text to a tree it owns and runs the parser in its
 * constructor. Its arbre() then starts ecrit at the root, which recurses through the children and
 * takes operator names from nomCode.
 */
#pragma once
// Helpers of the math-text tests: an analysed expression written back as a compact tree.
#include <memory>
#include <string>

#include "plane/mathtext/expressions.h"

namespace vrtest {

// A code with no case of its own is written as its own character, so '+' comes out as "+".
inline std::string nomCode(std::uint8_t c) {
    switch (c) {
    case 242: return ">=";
    case 243: return "<=";
    case 244: return "et";
    case 245: return "ou";
    case 247: return "<>";
    case 149: return "&";
    case 251: return "x";
    default: return std::string(1, static_cast<char>(c));
    }
}

// A missing child is written "nil", so a malformed tree shows up in the comparison instead of
// crashing the test.
inline std::string ecrit(const vr::TarbreAnalyse& a, const vr::TnoeudAnalyse* n) {
    if (!n) return "nil";
    auto f = [&](const vr::TnoeudAnalyse* x) { return ecrit(a, x); };
    switch (n->genre) {
    case 0: return nomCode(n->code) + "(" + f(n->fils1) + "," + f(n->fils2) + ")";
    case 1: return "f" + std::to_string(n->code) + "(" + f(n->fils1) + ")";
    case 2: {
        // Code 254 marks an argument left empty: "sigma(k,,n)" gives f21(k,_,n).
        if (n->code == 254) return "_";
        const std::string nom = vr::nomSymbole(a, n->code);
        return nom == "~p" ? "pi" : nom;
    }
    case 3: return n->texte;
    // The "u" prefix keeps a unary sign apart from the binary one: "-a+b" gives +(u-(a),b).
    case 4: return n->code == 246 ? "non(" + f(n->fils1) + ")" : "u" + nomCode(n->code) + "(" + f(n->fils1) + ")";
    case 5: return "(" + f(n->fils1) + ")";
    case 6: return "f" + std::to_string(n->code) + "(" + f(n->fils1) + "," + f(n->fils2) + ")";
    case 7:
        return "f" + std::to_string(n->code) + "(" + f(n->fils1) + "," + f(n->fils2) + "," + f(n->fils3) + ")";
    case 8:
        return "f" + std::to_string(n->code) + "(" + f(n->fils1) + "," + f(n->fils2) + "," + f(n->fils3) + "," +
               f(n->fils4) + ")";
    case 9: return "dist[" + n->texte + "]";
    case -1: return "v" + nomCode(n->code) + "(" + f(n->fils1) + ")";
    case -2: return "v" + nomCode(n->code) + "(" + f(n->fils1) + "," + f(n->fils2) + ")";
    case -3: return "vec[" + n->texte + "]";
    case -4: return "nv(" + f(n->fils1) + "," + f(n->fils2) + ")";
    case -5: return "V(" + f(n->fils1) + ")";
    case -6: return "vn(" + f(n->fils1) + "," + f(n->fils2) + ")";
    default: return "?";
    }
}

struct Analyse {
    std::unique_ptr<vr::TarbreAnalyse> a = std::make_unique<vr::TarbreAnalyse>();
    explicit Analyse(const std::string& texte) {
        a->texteSource = texte;
        vr::analyseArbre(*a);
    }
    std::int16_t erreur() const { return a->codeErreur; }
    std::string arbre() const { return ecrit(*a, a->racine); }
};

}  // namespace vrtest
