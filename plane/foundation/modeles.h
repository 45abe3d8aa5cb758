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

// The plane's tables; sentences are matched and keywords read through them.
base::ReconnaissancePhrases& reconnaissancePhrases();

// Load: keyword atoms and the French table, checked. Unload frees the tables.
void initialiseModeles();
void libereModeles();

}  // namespace vr
