#include "plane/model/annulation.h"

#include <cstring>
#include <string>

#include "plane/model/crochetstexte.h"
#include "plane/model/figures.h"
#include "plane/model/prototypes.h"
#include "platform/memory.h"
#include "platform/timer.h"

namespace vr {

TpileAnnulations pileAnnulations;

namespace {

// A figure keeps its last entries while others hold fewer than this many.
constexpr int seuilAutreFigure = 7;
// A figure holding more than this many recycles its own.
constexpr int seuilPropreFigure = 8;

int echecsAllocationAVenir = 0;

TentreeAnnulation& entree(int i) { return pileAnnulations.entrees[static_cast<std::size_t>(i - 1)]; }

// Takes entry i out of the store without freeing its block; the later entries move down.
plat::HGlobal retireEntree(int i) {
    TpileAnnulations& p = pileAnnulations;
    const plat::HGlobal bloc = entree(i).bloc;
    for (int k = i; k < p.nombre; ++k) entree(k) = entree(k + 1);
    entree(p.nombre) = {};
    --p.nombre;
    return bloc;
}

// Flags that would promise what the figure no longer owns are cleared; a reset figure keeps
// them cleared.
void ajusteDrapeaux(TfigureVarenda& f) {
    const int n = nbAnnulations(f);
    if (n == 0) f.retablissementPossible = 0;
    if (n <= (f.retablissementPossible ? 1 : 0)) f.annulationPossible = 0;
}

// Writes the figure's snapshot text and appends it as the owner's newest entry; makes room first
// when the store is full, and again each time no block can be had.
bool empileTexte(TfigureVarenda& proprietaire, const TfigureVarenda& aEcrire) {
    if (!crochetsTexte.ecritTexteAnnulation) return false;
    std::string texte;
    // Written before anything is freed: a text that cannot be had costs no entry.
    if (crochetsTexte.ecritTexteAnnulation(aEcrire, texte) != 0 || texte.size() >= tailleBlocAnnulation)
        return false;
    TpileAnnulations& p = pileAnnulations;
    if (p.nombre >= capacitePileAnnulations) faitPlaceAnnulation(proprietaire);
    plat::HGlobal bloc;
    while ((bloc = alloueBlocAnnulation()) == 0) {
        if (p.nombre == 0) return false;
        faitPlaceAnnulation(proprietaire);
    }
    auto* octets = static_cast<char*>(plat::globalLock(bloc));
    std::memcpy(octets, texte.c_str(), texte.size() + 1);
    plat::globalUnlock(bloc);
    ++p.nombre;
    entree(p.nombre) = {bloc, &proprietaire};
    return true;
}

// The figure emptied and read back from the snapshot, keeping its thick lines and its running
// time; the time's timer follows a period read from the text.
void restaure(TfigureVarenda& f, plat::HGlobal bloc) {
    const std::uint8_t traitsEpais = f.traitsEpais;
    const std::uint8_t tempsActif = f.tempsActif;
    const std::uint16_t periode = f.periodeTemps;
    f.commentaire.libere();
    f.texteDemarrage.libere();
    liberePrototypes(f);
    reinitialiseFigure(f);
    if (crochetsTexte.litTexteAnnulation)
        crochetsTexte.litTexteAnnulation(f, static_cast<const char*>(plat::globalLock(bloc)));
    plat::globalUnlock(bloc);
    f.tempsActif = tempsActif;
    if (tempsActif && f.periodeTemps != periode) {
        const plat::Hwnd fenetre = fenetreDessinFigure(f);
        if (fenetre != 0) plat::setTimer(fenetre, minuterieTemps, f.periodeTemps);
    }
    f.traitsEpais = traitsEpais;
    if (crochetsRendu.redimensionneFigure) crochetsRendu.redimensionneFigure(f);
}

void libereRetablissement(TfigureVarenda& f) {
    if (!f.retablissementPossible) return;
    libereAnnulation(derniereAnnulation(f));
    f.retablissementPossible = 0;
}

}  // namespace

plat::HGlobal alloueBlocAnnulation() {
    if (echecsAllocationAVenir > 0) {
        --echecsAllocationAVenir;
        return 0;
    }
    return plat::globalAlloc(plat::GMEM_MOVEABLE, tailleBlocAnnulation);
}

void faitEchouerAllocationsAnnulation(int n) { echecsAllocationAVenir = n > 0 ? n : 0; }

int nbAnnulations(const TfigureVarenda& f) {
    int n = 0;
    for (int i = 1; i <= pileAnnulations.nombre; ++i) n += entree(i).figure == &f;
    return n;
}

int derniereAnnulation(const TfigureVarenda& f) {
    for (int i = pileAnnulations.nombre; i >= 1; --i)
        if (entree(i).figure == &f) return i;
    return 0;
}

void libereAnnulation(int index) {
    if (index < 1 || index > pileAnnulations.nombre) return;
    plat::globalFree(retireEntree(index));
}

void oublieAnnulations(const TfigureVarenda& f) {
    for (int i = derniereAnnulation(f); i != 0; i = derniereAnnulation(f)) libereAnnulation(i);
}

void oublieAnnulationAncienne(TfigureVarenda& f) {
    for (int i = 1; i <= pileAnnulations.nombre; ++i)
        if (entree(i).figure == &f) {
            libereAnnulation(i);
            break;
        }
    ajusteDrapeaux(f);
}

void faitPlaceAnnulation(TfigureVarenda& f) {
    TfigureVarenda* autre = nullptr;
    int plusGrand = 0;
    for (TfigureVarenda* g : tableFiguresOuvertes) {
        if (!g || g == &f) continue;
        const int n = nbAnnulations(*g);
        if (n > plusGrand) {
            plusGrand = n;
            autre = g;
        }
    }
    TfigureVarenda& cede =
        plusGrand >= seuilAutreFigure || (nbAnnulations(f) <= seuilPropreFigure && plusGrand > 0) ? *autre : f;
    const int avant = pileAnnulations.nombre;
    oublieAnnulationAncienne(cede);
    // Entries of a figure outside the table of open figures: the oldest entry goes.
    if (pileAnnulations.nombre == avant) libereAnnulation(1);
}

bool empileAnnulation(TfigureVarenda& proprietaire, const TfigureVarenda& aEcrire) {
    libereRetablissement(proprietaire);
    if (!empileTexte(proprietaire, aEcrire)) {
        ajusteDrapeaux(proprietaire);
        return false;
    }
    proprietaire.annulationPossible = 1;
    return true;
}

bool empileRetablissement(TfigureVarenda& f) { return empileTexte(f, f); }

bool annule(TfigureVarenda& f) {
    if (!f.annulationPossible) return false;
    libereRetablissement(f);
    const int i = derniereAnnulation(f);
    if (i == 0) {
        f.annulationPossible = 0;
        return false;
    }
    // Out of the store before the present state goes in: making room can never free it.
    const plat::HGlobal instantane = retireEntree(i);
    const bool retablissement = empileRetablissement(f);
    restaure(f, instantane);
    plat::globalFree(instantane);
    f.retablissementPossible = retablissement ? 1 : 0;
    f.annulationPossible = nbAnnulations(f) > (retablissement ? 1 : 0) ? 1 : 0;
    f.figureModifiee = 1;
    previentHoteModification(f.numeroFigure, true);
    return true;
}

bool annuleAnnulation(TfigureVarenda& f) {
    if (!f.retablissementPossible) return false;
    f.retablissementPossible = 0;
    const int i = derniereAnnulation(f);
    if (i == 0) return false;
    const plat::HGlobal instantane = retireEntree(i);
    empileRetablissement(f);
    restaure(f, instantane);
    plat::globalFree(instantane);
    f.annulationPossible = nbAnnulations(f) > 0 ? 1 : 0;
    f.figureModifiee = 1;
    previentHoteModification(f.numeroFigure, true);
    return true;
}

}  // namespace vr
