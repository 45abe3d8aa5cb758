// Load and unload of the space library's units, in the order they depend on each other: each
// unit loads after the units it uses and unloads before them. A unit takes one line of the
// table. The unload routine runs after the library's static destructors: what it frees or
// touches is plain load-time state (base/etatcharge.h) or never destroyed.
#include <iterator>

#include "base/etat.h"
#include "base/textesbase.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/modeles.h"
#include "space/foundation/phrases.h"
#include "space/model/constructions/fonctions.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/constructions/lieux.h"
#include "space/model/constructions/nombres.h"
#include "space/model/constructions/points.h"
#include "space/model/constructions/lignessurfaces.h"
#include "space/model/formules.h"
#include "space/model/moteur.h"
#include "space/model/nouvellefigure.h"
#include "space/model/prototypes.h"
#include "space/solids/calculssolides.h"
#include "space/solids/dessinecran.h"
#include "space/solids/peinture.h"
#include "space/solids/predessin.h"
#include "space/solids/traces.h"
#include "space/solids/vues.h"
#include "space/text/noms.h"
#include "space/text/parametreslibres.h"

namespace {

// Base's own texts come from the space tables.
void donnePhrasesABase() { base::phraseDeNumeroBase = kr::phraseDeNumero; }

struct UniteEspace {
    void (*charge)();
    void (*decharge)();
};

constexpr UniteEspace unites[] = {
    {base::initialiseUnitesBase, nullptr},
    {donnePhrasesABase, nullptr},
    {kr::initialiseModeles, kr::libereModeles},
    {kr::videTableFigures, nullptr},
    {kr::initialiseFormules, nullptr},
    {kr::videCrochetsFigure, kr::videCrochetsFigure},
    {kr::initialiseMoteur, nullptr},
    // The families of constructions register their computations after the catalogue.
    {nullptr, kr::oublieCalculs},
    {kr::enregistreCalculsMesures, nullptr},
    {kr::enregistreCalculsValeurs, nullptr},
    {kr::enregistreCalculsPoints, nullptr},
    {kr::enregistreCalculsLignesEtSurfaces, nullptr},
    {kr::enregistreCalculsLieux, nullptr},
    {kr::enregistreCalculsSolides, nullptr},
    {kr::enregistreCalculsFonctions, nullptr},
    {kr::enregistrePreDessins, nullptr},
    {kr::enregistreTraces, nullptr},
    {[] { kr::enregistreBlocDessin(), kr::crochetsFigure().reconstruitDessinFigure = kr::reconstruitDessinFigure; }, nullptr},
    {kr::installeCrochetsNoms, nullptr},
    {[] { kr::installePrototypes(), kr::crochetsFigure().evalueCouleurVariable = kr::evalueCouleurVariable; }, nullptr},
    {kr::enregistreVues, nullptr},
    {kr::installeCrochetsParametresLibres, nullptr},
};

__attribute__((constructor)) void chargeKorimble() {
    for (const UniteEspace& u : unites)
        if (u.charge) u.charge();
}

__attribute__((destructor)) void dechargeKorimble() {
    for (auto u = std::rbegin(unites); u != std::rend(unites); ++u)
        if (u->decharge) u->decharge();
}

}  // namespace
