#pragma once
// Objects made as the creation road makes them, for the model tests of both libraries, since
// figures cannot be read from text there: the formulas of a request analysed against the figure,
// the request installed and its descriptor stored as the next object. Each library gives its
// records and codes through a record L:
//     using Figure, Demande;
//     codes codeFonctionUneVariable … codeSuiteRecurrenteOrdreDeux, categories categorieFonction,
//     categorieFonction2, categorieFonction3, categorieSuite, categorieVecteur, categorieReel;
//     categorie(code), dernierCodeNonBloquant, codeSuiteEnDefinition(), nomSuiteEnDefinition(),
//     analyse(figure, analysis, erreur), installe(figure, request): the number of the object
//     stored, 0 when refused.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/formules.h"
#include "base/machine.h"

namespace vktest {

// A fixture that cannot do what it was asked throws: the test fails with the message.
inline void echecFixture(const std::string& message) { throw std::logic_error(message); }

// One formula of an object. The dummy variables are letters, and 251 and 252 for u(n-1) and
// u(n-2) as the sequence reader hands them over; left empty, the formula of a function or
// sequence object takes those of its code (x; x, y; x, y, z; n; n and u(n-1); n, u(n-1) and
// u(n-2)). Type 0: a vector for a vector object's first formula, a real otherwise.
struct FormuleObjet {
    std::string texte;
    std::string variables;
    std::uint8_t type = 0;

    FormuleObjet(const char* t) : texte(t) {}
    FormuleObjet(std::string t, std::string v = {}, std::uint8_t ty = 0)
        : texte(std::move(t)), variables(std::move(v)), type(ty) {}
};

// The dummy variables of the formula of a function or sequence object of the code.
template <class L>
std::string variablesDuCode(std::uint16_t code) {
    constexpr char terme1 = static_cast<char>(base::caractereTerme1);
    constexpr char terme2 = static_cast<char>(base::caractereTerme2);
    switch (code) {
        case L::codeFonctionUneVariable: return "x";
        case L::codeFonctionDeuxVariables: return "xy";
        case L::codeFonctionTroisVariables: return "xyz";
        case L::codeSuite: return "n";
        case L::codeSuiteRecurrenteOrdreUn: return {'n', terme1};
        case L::codeSuiteRecurrenteOrdreDeux: return {'n', terme1, terme2};
        default: return {};
    }
}

// Which formula of a function or sequence object is its own (the second for a sequence, whose
// first is its first index); 0 for other objects.
template <class L>
int rangFormuleDuCode(std::uint16_t code) {
    const auto c = L::categorie(code);
    if (c == L::categorieFonction || c == L::categorieFonction2 || c == L::categorieFonction3) return 1;
    return c == L::categorieSuite ? 2 : 0;
}

// The request's formulas analysed against the figure (origin 1: no access checks), as the
// argument reader leaves them. An analysis error past the non-blocking ones fails the test.
template <class L>
void analyseFormules(const typename L::Figure& f, typename L::Demande& d, std::uint16_t code,
                     std::string_view nom, const std::vector<FormuleObjet>& formules) {
    if (formules.size() > d.expressionsDemande.size()) echecFixture("too many formulas for a request");
    const int rang = rangFormuleDuCode<L>(code);
    for (std::size_t k = 0; k < formules.size(); ++k) {
        const FormuleObjet& formule = formules[k];
        auto& a = d.expressionsDemande[k];
        const bool formuleDuCode = static_cast<int>(k + 1) == rang;
        std::string variables = formule.variables;
        if (variables.empty() && formuleDuCode) variables = variablesDuCode<L>(code);
        if (variables.size() > a.lettresVariables.size()) echecFixture("more than 3 dummy variables");
        a.nbVariables = static_cast<std::uint8_t>(variables.size());
        for (std::size_t v = 0; v < variables.size(); ++v) {
            a.lettresVariables[v] = variables[v];
            a.categoriesVariables[v] = L::categorieReel;
        }
        a.typeResultat = base::typeReel;
        if (formule.type) a.typeResultat = formule.type;
        else if (k == 0 && L::categorie(code) == L::categorieVecteur) a.typeResultat = base::typeVecteur;
        a.modeAcces = 1;
        a.texteCode.affecte(formule.texte);
        const bool recurrente =
            formuleDuCode && (code == L::codeSuiteRecurrenteOrdreUn || code == L::codeSuiteRecurrenteOrdreDeux);
        if (recurrente) {
            L::codeSuiteEnDefinition() = code;
            L::nomSuiteEnDefinition().affecte(nom);
        }
        std::uint16_t erreur = 0;
        L::analyse(f, a, erreur);
        if (recurrente) {
            L::codeSuiteEnDefinition() = 0;
            L::nomSuiteEnDefinition().vide();
        }
        if (erreur > L::dernierCodeNonBloquant)
            echecFixture("formula " + formule.texte + " refused with " + std::to_string(erreur));
    }
}

// The request installed as the next object; its number, or 0 with the figure unchanged when the
// request carries an error or the library refuses it.
template <class L>
std::uint8_t installeDemandeObjet(typename L::Figure& f, typename L::Demande& d) {
    if (d.erreur > L::dernierCodeNonBloquant) return 0;
    return L::installe(f, d);
}

// The request installed, the test failed when it cannot be.
template <class L>
std::uint8_t installeOuEchoue(typename L::Figure& f, typename L::Demande& d, std::uint16_t code,
                              std::string_view nom) {
    const std::uint8_t n = installeDemandeObjet<L>(f, d);
    if (n == 0)
        echecFixture("object " + std::string(nom) + " of code " + std::to_string(code) + " refused with " +
                     std::to_string(d.erreur));
    return n;
}

}  // namespace vktest
