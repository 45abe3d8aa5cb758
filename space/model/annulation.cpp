#include "space/model/annulation.h"

#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "platform/memory.h"
#include "platform/timer.h"
#include "space/foundation/figures.h"
#include "space/model/commandes.h"
#include "space/model/crochets.h"
#include "space/model/nouvellefigure.h"

namespace kr {

TpileAnnulations pileAnnulations;

namespace {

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

// Flags that would promise what the figure no longer owns are cleared.
void ajusteDrapeaux(TfigureKorimble& f) {
    const int n = nbAnnulations(&f);
    if (n == 0) f.retablissementPossible = 0;
    if (n <= (f.retablissementPossible ? 1 : 0)) f.annulationPossible = 0;
}

bool figureOuverte(const TfigureKorimble* f) {
    for (const TfigureKorimble* g : tableFiguresOuvertes)
        if (g && g == f) return true;
    return false;
}

// The figure's whole text in the snapshot mode, or nothing when it cannot be had or would not
// fit whole in a block: a cut text would undo into a figure missing its last objects.
std::optional<std::string> texteInstantane(const TfigureKorimble& source) {
    try {
        std::string texte;
        if (crochetsTexte.ecritTexteAnnulation) texte = crochetsTexte.ecritTexteAnnulation(source);
        if (texte.size() + 1 > tailleBlocAnnulation) return std::nullopt;
        return texte;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// A block for the figure: room is made first when the store is full, and again each time no
// block can be had. 0 when the store is empty and still no block can be had.
plat::HGlobal prendBloc(TfigureKorimble& f) {
    TpileAnnulations& p = pileAnnulations;
    if (p.nombre >= capacitePileAnnulations) faitPlaceAnnulation(f);
    plat::HGlobal bloc = 0;
    while ((bloc = alloueBlocAnnulation()) == 0) {
        if (p.nombre == 0) return 0;
        faitPlaceAnnulation(f);
    }
    return bloc;
}

// Appends the text, already written, as the figure's newest entry.
bool empileTexte(TfigureKorimble& f, const std::string& texte) {
    const plat::HGlobal bloc = prendBloc(f);
    if (bloc == 0) return false;
    auto* octets = static_cast<char*>(plat::globalLock(bloc));
    if (!octets) {
        plat::globalFree(bloc);
        return false;
    }
    std::memcpy(octets, texte.data(), texte.size());
    octets[texte.size()] = '\0';
    plat::globalUnlock(bloc);
    TpileAnnulations& p = pileAnnulations;
    ++p.nombre;
    entree(p.nombre) = {bloc, &f};
    return true;
}

void libereRetablissement(TfigureKorimble& f) {
    if (!f.retablissementPossible) return;
    libereAnnulation(derniereAnnulation(&f));
    f.retablissementPossible = 0;
}

// The figure reset and given the text of the block, which is freed; it keeps its image frame,
// thick lines and running clock, whose timer follows the period the text gives.
void relit(TfigureKorimble& f, plat::HGlobal bloc) {
    // A repetition's timer would tick on an object the text may no longer hold.
    arreteRepetitions(f);
    const std::uint8_t cadreImageAffiche = f.cadreImageAffiche;
    const std::uint8_t traitsEpais = f.traitsEpais;
    const std::uint8_t horlogeEnMarche = f.horlogeEnMarche;
    const std::uint16_t delaiHorloge = f.delaiHorloge;
    libereTexte(f.texteCommentaire);
    libereTexte(f.texteDemarrage);
    reinitialiseFigure(f);
    if (const auto* texte = static_cast<const char*>(plat::globalLock(bloc))) {
        const std::string_view t(texte, strnlen(texte, tailleBlocAnnulation));
        if (crochetsTexte.litTexteAnnulation) crochetsTexte.litTexteAnnulation(f, t);
        plat::globalUnlock(bloc);
    }
    plat::globalFree(bloc);
    f.cadreImageAffiche = cadreImageAffiche;
    f.horlogeEnMarche = horlogeEnMarche;
    if (f.horlogeEnMarche && f.delaiHorloge != delaiHorloge) {
        const plat::Hwnd fenetre = fenetreDessinFigure(f);
        if (fenetre != 0) {
            plat::killTimer(fenetre, minuterieTemps);
            plat::setTimer(fenetre, minuterieTemps, f.delaiHorloge);
        }
    }
    f.traitsEpais = traitsEpais;
}

void appelle(void (*crochet)(TfigureKorimble&), TfigureKorimble& f) {
    if (crochet) crochet(f);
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

std::string texteAnnulation(int index) {
    if (index < 1 || index > pileAnnulations.nombre) return {};
    const plat::HGlobal bloc = entree(index).bloc;
    const auto* texte = static_cast<const char*>(plat::globalLock(bloc));
    if (!texte) return {};
    std::string copie(texte, strnlen(texte, tailleBlocAnnulation));
    plat::globalUnlock(bloc);
    return copie;
}

void videPileAnnulations() {
    while (pileAnnulations.nombre > 0) libereAnnulation(pileAnnulations.nombre);
}

int nbAnnulations(const TfigureKorimble* f) {
    if (!f) return 0;
    int n = 0;
    for (int i = 1; i <= pileAnnulations.nombre; ++i) n += entree(i).figure == f;
    return n;
}

int derniereAnnulation(const TfigureKorimble* f) {
    if (!f) return 0;
    for (int i = pileAnnulations.nombre; i >= 1; --i)
        if (entree(i).figure == f) return i;
    return 0;
}

void libereAnnulation(int i) {
    if (i < 1 || i > pileAnnulations.nombre) return;
    plat::globalFree(retireEntree(i));
}

void oublieAnnulations(TfigureKorimble& f) {
    for (int i = derniereAnnulation(&f); i != 0; i = derniereAnnulation(&f)) libereAnnulation(i);
    f.annulationPossible = f.retablissementPossible = 0;
}

void oublieAnnulationAncienne(TfigureKorimble& f) {
    for (int i = 1; i <= pileAnnulations.nombre; ++i)
        if (entree(i).figure == &f) {
            libereAnnulation(i);
            break;
        }
    ajusteDrapeaux(f);
}

void faitPlaceAnnulation(TfigureKorimble& f) {
    TfigureKorimble* candidat = nullptr;
    int m = 0;
    for (TfigureKorimble* g : tableFiguresOuvertes) {
        if (!g || g == &f) continue;
        const int n = nbAnnulations(g);
        if (n > m) {
            m = n;
            candidat = g;
        }
    }
    TfigureKorimble& cede = base::figureDemandeuseCede(m, nbAnnulations(&f)) ? f : *candidat;
    const int avant = pileAnnulations.nombre;
    oublieAnnulationAncienne(cede);
    if (pileAnnulations.nombre != avant || avant == 0) return;
    // Neither owns one (the entries belong to figures outside the table): the oldest entry goes.
    TfigureKorimble* proprietaire = entree(1).figure;
    libereAnnulation(1);
    if (proprietaire == &f || figureOuverte(proprietaire)) ajusteDrapeaux(*proprietaire);
}

bool empileAnnulation(TfigureKorimble& f, const TfigureKorimble& source) {
    // Written before anything is dropped: a text refused costs no entry.
    const std::optional<std::string> texte = texteInstantane(source);
    if (!texte) return false;
    libereRetablissement(f);
    if (!empileTexte(f, *texte)) {
        ajusteDrapeaux(f);
        return false;
    }
    f.annulationPossible = 1;
    return true;
}

bool empileRetablissement(TfigureKorimble& f) {
    const std::optional<std::string> texte = texteInstantane(f);
    return texte && empileTexte(f, *texte);
}

bool annule(TfigureKorimble& f) {
    // Without a reader the reset would leave the figure empty.
    if (!f.annulationPossible || !crochetsTexte.litTexteAnnulation) return false;
    libereRetablissement(f);
    const int i = derniereAnnulation(&f);
    if (i == 0) {
        f.annulationPossible = 0;
        return false;
    }
    appelle(crochetsFigure().detruitMenuFigure, f);
    // Out of the store before the present state goes in: making room can never free it, nor
    // move another entry to its index.
    const plat::HGlobal bloc = retireEntree(i);
    const bool retablissement = empileRetablissement(f);
    relit(f, bloc);
    appelle(crochetsFigure().reconstruitDessinFigure, f);
    // The redo snapshot just pushed is no undo step.
    f.retablissementPossible = retablissement ? 1 : 0;
    f.annulationPossible = nbAnnulations(&f) > (retablissement ? 1 : 0) ? 1 : 0;
    f.figureModifiee = 1;
    previentHoteModification(f.numeroFigure, true);
    return true;
}

bool annuleAnnulation(TfigureKorimble& f) {
    if (!f.retablissementPossible || !crochetsTexte.litTexteAnnulation) return false;
    f.retablissementPossible = 0;
    const int i = derniereAnnulation(&f);
    if (i == 0) {
        ajusteDrapeaux(f);
        return false;
    }
    appelle(crochetsFigure().detruitMenuFigure, f);
    const plat::HGlobal bloc = retireEntree(i);
    empileRetablissement(f);
    relit(f, bloc);
    appelle(crochetsFigure().reconstruitDessinFigure, f);
    f.annulationPossible = nbAnnulations(&f) > 0 ? 1 : 0;
    f.figureModifiee = 1;
    previentHoteModification(f.numeroFigure, true);
    return true;
}

}  // namespace kr
