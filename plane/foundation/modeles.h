#pragma once
// Sentence patterns of plane figure texts: the shared matcher bound to the plane's rules.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/modeles.h"
#include "base/tablepartagee.h"

namespace vr {

constexpr std::uint16_t premierModele = 2000;
constexpr std::uint16_t dernierModele = 2364;
constexpr std::uint16_t premierMotCle = 2365;
constexpr std::uint16_t dernierMotCle = 2456;
constexpr std::uint16_t erreurPhraseIncorrecte = 600;
using base::nombreMaxParametres;
using base::nombreMaxMorceaux;
using base::nombreMaxChamps;

using TphraseModele = base::TphraseModele;
using TphraseAnalysee = base::TphraseAnalysee;

using base::normaliseBlancs;
using base::oteBlancsAutour;
using base::positionDepuis;
using base::parenthesesEquilibrees;
using base::analysePhraseModele;
using base::prepareAnalysePhrase;
using base::compareAuModele;
using base::codePhraseAnalysee;
using base::concateneParametres;
using base::normaliseMotCle;

// The plane's tables.
base::ReconnaissancePhrases& reconnaissancePhrases();

bool compareAuModeleNumero(TphraseAnalysee& a, std::uint16_t numero);
void reconnaitPhrase(TphraseAnalysee& a);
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
std::uint16_t numeroMotCle(std::string_view motCle);
// Cuts the next comma-separated item off the list; its keyword number, or 0.
void extraitMotCle(std::string& liste, std::size_t capacite, std::string& item, std::uint16_t& numero);

// Load: keyword atoms and the French table, checked. Unload frees the tables.
void initialiseModeles();
void libereModeles();

}  // namespace vr
