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

// The space library's tables; sentences are matched and keywords read through them.
base::ReconnaissancePhrases& reconnaissancePhrases();

// Load: keyword atoms and the table of the shared table's current language, checked. Unload
// frees the tables; the atoms stay.
void initialiseModeles();
void libereModeles();

}  // namespace kr
