#pragma once
// Sentence patterns of space figure texts: the shared matcher bound to the space library's rules,
// with tables of its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/modeles.h"
#include "base/tablepartagee.h"

namespace kr {

constexpr std::uint16_t premierModele = 2000;
constexpr std::uint16_t dernierModele = 2445;
constexpr std::uint16_t premierMotCle = 2446;
constexpr std::uint16_t dernierMotCle = 2539;
constexpr std::uint16_t premierTest = 2321;
constexpr std::uint16_t dernierTest = 2419;
constexpr std::uint16_t erreurPhraseIncorrecte = 616;

using TphraseModele = base::TphraseModele;
using TphraseAnalysee = base::TphraseAnalysee;

using base::analysePhraseModele;
using base::codePhraseAnalysee;
using base::compareAuModele;
using base::concateneParametres;
using base::normaliseBlancs;
using base::normaliseMotCle;
using base::oteBlancsAutour;
using base::parenthesesEquilibrees;
using base::positionDepuis;
using base::prepareAnalysePhrase;

// The space library's tables.
base::ReconnaissancePhrases& reconnaissancePhrases();

bool compareAuModeleNumero(TphraseAnalysee& a, std::uint16_t numero);
void reconnaitPhrase(TphraseAnalysee& a);
// Whether the arguments of that sentence must have balanced brackets.
bool equilibreRequisPour(std::uint16_t numero);

// Selects the pattern table of the language (English for 2, German for 3, French for any other
// code), building it on first use from the phrases of the current language: the caller makes
// that language current first.
void construitTableModeles(TcodeLangue langue);
const TphraseModele& modele(std::uint16_t numero);
// The order in which the templates of the current table are tried.
const std::vector<std::uint16_t>& ordreReconnaissance();
// Pairs (j, i) where template j, tried before i in the given order, takes i's sentences.
std::vector<std::pair<std::uint16_t, std::uint16_t>> modelesMasques(const std::vector<std::uint16_t>& ordre);
// Reports every such pair of the current table in an information box; changes nothing.
void verifieOrdreTousModeles();

// Keyword atoms of the current language.
void construitAtomesMotsCles();
std::uint16_t numeroMotCle(std::string_view motCle);
// Cuts the next comma-separated item off the list; its keyword number, or 0.
void extraitMotCle(std::string& liste, std::size_t capacite, std::string& item, std::uint16_t& numero);

// Load: keyword atoms and the table of the shared table's current language, checked. Unload
// frees the tables; the atoms stay.
void initialiseModeles();
void libereModeles();

}  // namespace kr
