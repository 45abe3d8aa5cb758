#pragma once
// Sentence patterns of figure texts and their matcher: a template such as
// "#2 milieu du segment #1" is parsed into literal pieces and placeholders, and a line of
// figure text is recognised against the templates of its language, cut into its parameters,
// or read and written in the language-neutral coded form.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/tablepartagee.h"

namespace vr {

constexpr std::uint16_t premierModele = 2000;
constexpr std::uint16_t dernierModele = 2364;
constexpr std::uint16_t premierMotCle = 2365;
constexpr std::uint16_t dernierMotCle = 2456;
constexpr std::uint16_t erreurPhraseIncorrecte = 600;
constexpr std::size_t nombreMaxParametres = 9;
constexpr std::size_t nombreMaxMorceaux = 10;
constexpr std::size_t nombreMaxChamps = 12;

// One parsed template. Positions are 1-based, as in the text they describe.
struct TphraseModele {
    std::uint8_t nombreParametres = 0;
    std::uint8_t nombreMorceaux = 0;
    // Normalised, upper-cased, each placeholder a single '\' with its blanks removed.
    std::string texteModele;
    std::array<std::uint8_t, nombreMaxParametres> numerosParametres{};  // [k - 1]
    std::array<std::uint8_t, nombreMaxMorceaux> debutsMorceaux{};
    std::array<std::uint8_t, nombreMaxMorceaux> longueursMorceaux{};
    std::uint8_t morceauLePlusLong = 1;

    std::string_view morceau(int k) const;
};

// One sentence being recognised.
struct TphraseAnalysee {
    std::string phraseLue;
    std::string phraseNormalisee;
    std::string parametresJoints;
    std::string phraseMajuscules;
    std::array<std::string, nombreMaxChamps> parametres;  // [n - 1]: parameter number n
    std::array<std::string, nombreMaxChamps> morceaux;
    std::uint8_t nombreParametres = 0;
    std::uint16_t numeroPhrase = 0;
    std::uint16_t erreur = 0;
    std::string nomPremierParametre;
    std::uint16_t codeConstruction = 0;
    std::uint8_t niveauAcces = 0;
    bool redessiner = false;
    bool equilibreRequis = false;

    const std::string& parametre(int n) const { return parametres[static_cast<std::size_t>(n - 1)]; }
};

void normaliseBlancs(std::string& texte, std::size_t capacite = 255);
void oteBlancsAutour(char c, std::string& texte);
// 1-based position of the piece in the text at or after debut; 0 when none.
std::size_t positionDepuis(std::size_t debut, std::string_view morceau, std::string_view texte);
bool parenthesesEquilibrees(std::string_view texte);

void analysePhraseModele(TphraseModele& m);
void prepareAnalysePhrase(TphraseAnalysee& a);
bool compareAuModele(TphraseAnalysee& a, const TphraseModele& m);
bool compareAuModeleNumero(TphraseAnalysee& a, std::uint16_t numero);
void reconnaitPhrase(TphraseAnalysee& a);
std::string codePhraseAnalysee(TphraseAnalysee& a);
void concateneParametres(TphraseAnalysee& a);
// Whether the parameters of that sentence must have balanced brackets.
bool equilibreRequisPour(std::uint16_t numero);

// Selects the pattern table of the language, building it from the phrases of the current
// language on first use; the caller makes that language current first.
void construitTableModeles(TcodeLangue langue);
const TphraseModele& modele(std::uint16_t numero);
// The order in which the templates of the current table are tried.
const std::vector<std::uint16_t>& ordreReconnaissance();
// Pairs (j, i) where template j, tried before i in the given order, takes i's sentences.
std::vector<std::pair<std::uint16_t, std::uint16_t>> modelesMasques(const std::vector<std::uint16_t>& ordre);
// Reports every such pair of the current table in an information box; changes nothing.
void verifieOrdreTousModeles();

void construitAtomesMotsCles();
void normaliseMotCle(std::string& texte);
std::uint16_t numeroMotCle(std::string_view motCle);
// Cuts the next comma-separated item off the list; its keyword number, or 0.
void extraitMotCle(std::string& liste, std::size_t capacite, std::string& item, std::uint16_t& numero);

// Load: keyword atoms and the French table, checked. Unload frees the tables.
void initialiseModeles();
void libereModeles();

}  // namespace vr
