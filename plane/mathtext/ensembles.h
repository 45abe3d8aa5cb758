#pragma once
// Sets of reals written as texts ("]-inf,2]U{5}", "[0,1[-{1/2}", "vide"): reading, the set
// operations, the normal writing, conditions on a variable and comparison.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vr {

constexpr int nombreMaxBornes = 15;

struct TbornePartieDeR {
    std::string texte;  // as written, at most 15 characters accepted
    double valeur = 0;
    bool incluse = false;
    bool suivantIncluse = false;
};

struct TpartieDeR {
    std::uint8_t nombreBornes = 0;
    bool depuisMoinsInfini = false;
    std::array<TbornePartieDeR, nombreMaxBornes> bornes{};  // 0-based here
};

// Reasons a set text is invalid, beyond the reader's own.
enum : std::int32_t {
    erreurTropDeBornes = 24,  // the result would need more bounds than a set holds
};

// Module state.
extern double toleranceEnsembles;
extern std::int32_t codeErreurEnsemble;
extern bool bornesFusionnees;

void prepareTexteEnsemble(std::string& texte, std::size_t capacite = 255);
void analyseTexteEnsemble(std::string_view texte, TpartieDeR& partie);

void reunionPartiesDeR(const TpartieDeR& a, const TpartieDeR& b, TpartieDeR& c);
void intersectionPartiesDeR(const TpartieDeR& a, const TpartieDeR& b, TpartieDeR& c);
void differencePartiesDeR(const TpartieDeR& a, const TpartieDeR& b, TpartieDeR& c);
void differenceSymetriquePartiesDeR(const TpartieDeR& a, const TpartieDeR& b, TpartieDeR& c);
void complementairePartieDeR(TpartieDeR& p);
void simplifiePartieDeR(TpartieDeR& p);
bool estIncluse(const TpartieDeR& a, const TpartieDeR& b);
bool partiesIdentiques(const TpartieDeR& a, const TpartieDeR& b);
bool partiesDeMemeForme(const TpartieDeR& a, const TpartieDeR& b);

std::string partieDeREnTexte(const TpartieDeR& p);
std::string normaliseTexteEnsemble(std::string_view texte);
std::string traduitEnsembleEnCondition(std::string_view variable, std::string_view texte);
std::uint8_t testeEgaliteEnsembles(std::string_view a, std::string_view b, std::uint8_t tolerance);
std::uint8_t verifieTexteEnsemble(std::string_view texte);

// Set notations of mathematical text rewritten for display.
std::string remplaceEnsemblesDansTexteMath(std::string_view texte, bool& valide);
std::string partieEnTexteMathematique(std::string_view e, bool& valide, std::size_t capacite = 255);
// The text as an expression part, between its backslashes, cut to the capacity.
std::string entreBarres(std::string_view e, std::size_t capacite = std::string::npos);
std::string ensembleEnTexteMathematique(std::string_view e, bool& valide, std::size_t capacite = 255);

}  // namespace vr
