#pragma once
// The sentences that make a living figure act, and the queries a host asks. Start-up sentences
// (traces, command objects, time, the comment window) wait in the start-up text while a whole
// text defers them; actions (access and protection, renaming, assignments, traces, time,
// showing and hiding, menu options, shared values, views, deletion, particulars) act at once,
// a few only while nothing is deferred; queries answer only in query mode.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "space/foundation/figure.h"

namespace kr {

// Set while a whole text is read: start-up sentences are kept for the figure's window. The
// reader owns it.
extern bool demarrageDiffere;

enum : std::uint16_t {
    phraseDemarreTrace = 2267,
    phraseDemarreTraceALaDemande = 2268,
    phraseDemarreCommandesTouche = 2269,
    phraseDemarreCommandes = 2270,
    phraseDemarreTemps = 2271,
    phraseDemarreCommentaire = 2272,
    phraseSupprimeImages = 2276,
    phraseAutoriseAcces = 2277,
    phraseDeproteger = 2278,
    phraseRenommer = 2279,
    phraseAffecteVariable = 2280,
    phraseAffectePoint = 2281,
    phraseAffecteCoordonnees = 2282,
    phraseHistorique = 2283,
    phraseAutorisePiloter = 2284,
    phraseSortirTrace = 2285,
    phraseModeTrace = 2286,
    phraseModeTraceALaDemande = 2287,
    phraseTempsActif = 2288,
    phraseTempsInactif = 2289,
    phraseCadrageAutorise = 2290,
    phraseNomsPointsAffiches = 2291,
    phraseDessiner = 2292,
    phraseGommer = 2293,
    phraseDebloquer = 2294,
    phraseAutoriseOptions = 2295,
    phraseImportationInactive = 2298,
    phraseExecuteCommandesTouche = 2300,
    phraseExecuteCommandes = 2301,
    phrasePlanNonIsole = 2303,
    phraseProjectionOrthogonale = 2304,
    phraseModeOpaque = 2305,
    phraseRepereNonAffiche = 2306,
    phrasePlanDeFaceNonMaintenu = 2307,
    phraseModePointilles = 2308,
    phraseVueAutorisee = 2309,
    phraseSupprimer = 2314,
    phraseChangerDessin = 2315,
    phraseTexteFigure = 2316,
    phraseCreationDe = 2317,
    phrasesCreationAuDela = 2318,
    phraseDernierLibreBouge = 2319,
    phraseNomObjetPilote = 2320,
};

constexpr std::uint16_t commandeHistorique = 94;  // the step review the history sentence opens
constexpr int repetitionsMax = 32000;             // runs of the command sentences

// Capacity of the answer block a host hands over (terminating zero included).
constexpr std::size_t capaciteReponseRequete = 65536;

// Writes the text, zero-terminated, into the figure's answer block, after what it holds when
// ajoute is set: false, the block unchanged, when it does not fit (or there is no block).
bool ecritReponseRequete(TfigureKorimble& figure, std::string_view texte, bool ajoute);

}  // namespace kr
