#include "plane/model/annulation.h"

#include <algorithm>
#include <new>
#include <utility>

#include "base/annulations.h"
#include "plane/model/catalogue.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/figures.h"
#include "plane/model/fonctions.h"
#include "plane/model/moteur.h"
#include "plane/model/prototypes.h"
#include "plane/model/sauvegardefigure.h"
#include "platform/timer.h"

namespace vr {

TpileAnnulations pileAnnulations;

namespace {

// The period a figure text writes no line for.
constexpr std::uint16_t periodeTempsParDefaut = 100;

// What reading the snapshot's text would have set, taken from the snapshot itself: the pools,
// the objects, the view and the settings the text writes. The rest stays as the reset left it.
void remetContenu(TfigureVarenda& f, TinstantaneFigure& s) {
    TenregistrementFigure& e = *s.enregistrement;
    f.nbObjets = e.nbObjets;
    f.nbReels = e.nbReels;
    f.nbPointsCourbe = e.nbPointsCourbe;
    f.nbOctetsAntecedents = e.nbOctetsAntecedents;
    f.nbExpressions = e.nbExpressions;
    f.nbConstantes = e.nbConstantes;
    f.nbOctetsOperandes = e.nbOctetsOperandes;
    f.texteNoms = std::move(e.texteNoms);
    f.reels = e.reels;
    f.constantes = e.constantes;
    f.octetsAntecedents = e.octetsAntecedents;
    f.octetsOperandes = e.octetsOperandes;
    f.texteExpressions = std::move(e.texteExpressions);
    f.descripteursExpressions = e.descripteursExpressions;
    f.objets = e.objets;
    // No repetition runs after a reset: none may claim a timer.
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
        TdescripteurObjet& d = f.objets[static_cast<std::size_t>(k)];
        if (d.codeConstruction == codeRepetitionCommandes) d.premierPoint = 0;
    }
    if (f.pointsCourbe)
        std::copy_n(s.pointsCourbe.begin(), std::min(s.pointsCourbe.size(), f.pointsCourbe->size()),
                    f.pointsCourbe->begin());
    if (s.stockFonctions) f.stockFonctions = std::move(s.stockFonctions);
    f.commentaire = std::move(s.commentaire);
    f.texteDemarrage = std::move(s.texteDemarrage);
    f.demarrageEnAttente = f.texteDemarrage && *f.texteDemarrage ? 1 : 0;

    // The view as the text's framing sets it: the framing read is the initial one.
    f.zoom = f.zoomInitial = e.zoom;
    f.decalageX = f.decalageXInitial = e.decalageX;
    f.decalageY = f.decalageYInitial = e.decalageY;
    f.cadreLu = e.cadreLu;
    calculeRepereEcran(f);
    // Objects drawn across the window were computed for the window of the snapshot.
    if (e.largeurFenetre != f.largeurFenetre || e.hauteurFenetre != f.hauteurFenetre) recalculeCourbes(f);

    f.versionFigure = e.versionFigure;
    f.nomsPointsAffiches = e.nomsPointsAffiches;
    f.nbCommandesTouche = e.nbCommandesTouche;
    f.selectionTrace = e.selectionTrace;
    f.objetPilote = e.objetPilote;
    f.uniteParDefaut = e.uniteParDefaut;
    f.repereParDefaut = e.repereParDefaut;
    f.anglesEnDegres = e.anglesEnDegres;
    f.doubleCadreImage = e.doubleCadreImage;
    f.mmUniteReference = e.mmUniteReference;
    f.referenceLargeurImage = e.referenceLargeurImage;
    f.cadreLimitantImage = e.cadreLimitantImage;
    f.typeCopie = e.typeCopie;
    f.hauteurZoneAffichages = e.hauteurZoneAffichages;
    f.objetsNonValidesPermis = e.objetsNonValidesPermis;
    f.reglageNonValidesEcrit = e.reglageNonValidesEcrit;
    f.periodeTemps = e.periodeTemps;
    f.periodeTempsModifiee = e.periodeTemps != periodeTempsParDefaut ? 1 : 0;
    f.cadrageInterdit = e.cadrageInterdit;
    f.exportationPermise = e.exportationPermise;
    f.codeCouleurFond = e.codeCouleurFond;
    f.couleurFondDonnee = e.couleurFondDonnee;
    f.grosCaracteres = e.grosCaracteres;
    f.prototypeHorsMenu = e.prototypeHorsMenu;
    f.droitesDonneesMunies = e.droitesDonneesMunies;
    f.parametresLibresDonnes = e.parametresLibresDonnes;
    f.importationActive = e.importationActive;
    reinscritVariablesPartagees(f);
    f.commandesDisponibles = e.commandesDisponibles;
    if (crochetsRendu.metAJourEtatMenus) {
        TensembleObjets toutes{};
        toutes.octets.fill(0xFF);
        if (!(f.commandesDisponibles == toutes)) crochetsRendu.metAJourEtatMenus(f);
    }
}

// The figure emptied and given the snapshot's state, keeping its thick lines and its running
// time; the time's timer follows the snapshot's period. The snapshot is used up.
void restaure(TfigureVarenda& f, TinstantaneFigure& s) {
    const std::uint8_t traitsEpais = f.traitsEpais;
    const std::uint8_t tempsActif = f.tempsActif;
    const std::uint16_t periode = f.periodeTemps;
    f.commentaire.libere();
    f.texteDemarrage.libere();
    liberePrototypes(f);
    reinitialiseFigure(f);
    // Read before the objects, as the text puts them: objects made by a prototype name its slot.
    if (!s.prototypes.empty() && crochetsTexte.litPrototypesAnnulation)
        crochetsTexte.litPrototypesAnnulation(f, s.prototypes.c_str());
    remetContenu(f, s);
    f.tempsActif = tempsActif;
    if (tempsActif && f.periodeTemps != periode) {
        const plat::Hwnd fenetre = fenetreDessinFigure(f);
        if (fenetre != 0) plat::setTimer(fenetre, minuterieTemps, f.periodeTemps);
    }
    f.traitsEpais = traitsEpais;
    if (crochetsRendu.redimensionneFigure) crochetsRendu.redimensionneFigure(f);
}

// The figure's caches, set aside while its record is copied: a snapshot does not keep them.
class CachesDeCote {
public:
    explicit CachesDeCote(const TfigureVarenda& f) : f_(f), caches_(std::move(f.caches)) { f.caches = {}; }
    ~CachesDeCote() { f_.caches = std::move(caches_); }
    CachesDeCote(const CachesDeCote&) = delete;
    CachesDeCote& operator=(const CachesDeCote&) = delete;

private:
    const TfigureVarenda& f_;
    TcachesFigure caches_;
};

// A copy of the figure; throws bad_alloc when memory cannot be had.
std::unique_ptr<TinstantaneFigure> prendInstantane(const TfigureVarenda& f) {
    auto s = std::make_unique<TinstantaneFigure>();
    {
        const CachesDeCote sansCaches(f);
        s->enregistrement = std::make_unique<TenregistrementFigure>(f);
    }
    if (f.pointsCourbe) {
        const std::size_t n = std::min<std::size_t>(f.nbPointsCourbe, f.pointsCourbe->size());
        s->pointsCourbe.assign(f.pointsCourbe->begin(), f.pointsCourbe->begin() + static_cast<std::ptrdiff_t>(n));
    }
    if (f.stockFonctions) {
        TstockFonctions* stock = nullptr;
        copieStockFonctions(f.stockFonctions.get(), stock);
        s->stockFonctions.reset(stock);
    }
    s->commentaire = f.commentaire;
    s->texteDemarrage = f.texteDemarrage;
    if (f.listePrototypes && crochetsTexte.ecritPrototypesAnnulation)
        crochetsTexte.ecritPrototypesAnnulation(f, s->prototypes);
    return s;
}

struct BibliothequeVarenda {
    using Figure = TfigureVarenda;
    using Instantane = TinstantaneFigure;
    static TpileAnnulations& pile() { return pileAnnulations; }
    static std::unique_ptr<TinstantaneFigure> prendInstantane(const TfigureVarenda& f) { return vr::prendInstantane(f); }
    static void restaure(TfigureVarenda& f, TinstantaneFigure& s) { vr::restaure(f, s); }
    static const auto& figuresOuvertes() { return tableFiguresOuvertes; }
    static void previentHote(TfigureVarenda& f) { previentHoteModification(f.numeroFigure, true); }
};
using Magasin = base::Annulations<BibliothequeVarenda>;

}  // namespace

std::unique_ptr<TinstantaneFigure> alloueInstantane(const TfigureVarenda& f) { return Magasin::alloue(f); }

void faitEchouerAllocationsAnnulation(int n) { Magasin::faitEchouerAllocations(n); }

const TinstantaneFigure* instantaneAnnulation(int index) { return Magasin::instantane(index); }

int nbAnnulations(const TfigureVarenda& f) { return Magasin::nombre(&f); }

int derniereAnnulation(const TfigureVarenda& f) { return Magasin::derniere(&f); }

void libereAnnulation(int index) { Magasin::libere(index); }

TreleveAnnulations releveAnnulations(const TfigureVarenda& f) { return Magasin::releve(f); }

bool annulationsCommeReleve(const TfigureVarenda& f, const TreleveAnnulations& releve) {
    return Magasin::commeReleve(f, releve);
}

void gardeAnnulations(const TreleveAnnulations& releve) { Magasin::garde(releve); }

void revientAuxAnnulations(TfigureVarenda& f, const TreleveAnnulations& releve) { Magasin::revient(f, releve); }

void oublieAnnulations(const TfigureVarenda& f) { Magasin::oublie(f); }

void oublieAnnulationAncienne(TfigureVarenda& f) { Magasin::oublieAncienne(f); }

void faitPlaceAnnulation(TfigureVarenda& f) { Magasin::faitPlace(f); }

bool empileAnnulation(TfigureVarenda& proprietaire, const TfigureVarenda& aEcrire) {
    return Magasin::empileAnnulation(proprietaire, aEcrire);
}

bool empileRetablissement(TfigureVarenda& f) { return Magasin::empileRetablissement(f); }

// Undo and redo stay possible whatever state they bring back: the check around them tells once
// that the figure is too large, as after a drag.
bool annule(TfigureVarenda& f) {
    ChangementDemande::marqueContinu(f);
    return Magasin::annule(f);
}

bool annuleAnnulation(TfigureVarenda& f) {
    ChangementDemande::marqueContinu(f);
    return Magasin::annuleAnnulation(f);
}

}  // namespace vr
