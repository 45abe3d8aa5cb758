#include "space/model/annulation.h"

#include <cstdint>
#include <string>

#include "platform/timer.h"
#include "space/foundation/figures.h"
#include "space/model/commandes.h"
#include "space/model/crochets.h"
#include "space/model/nouvellefigure.h"
#include "space/model/sauvegardefigure.h"

namespace kr {

TpileAnnulations pileAnnulations;

void LibereCopieFigure::operator()(TfigureKorimble* copie) const noexcept { libereCopieDeSauvegarde(copie); }

namespace {

void appelle(void (*crochet)(TfigureKorimble&), TfigureKorimble& f) {
    if (crochet) crochet(f);
}

// A copy of the figure; throws bad_alloc when memory cannot be had.
std::unique_ptr<TinstantaneFigure> prendInstantane(const TfigureKorimble& source) {
    auto s = std::make_unique<TinstantaneFigure>();
    TfigureKorimble* copie = nullptr;
    copieDeSauvegarde(source, copie);
    s->copie.reset(copie);
    // The list the source holds: a command's backup holds the list of before the command.
    if (source.listePrototypes && crochetsTexte.ecritPrototypesAnnulation)
        s->prototypes = crochetsTexte.ecritPrototypesAnnulation(*source.listePrototypes);
    s->copie->listePrototypes = nullptr;
    return s;
}

// The figure reset and given the snapshot's state, which is used up. It keeps what is not the
// figure's content: its image frame, thick lines and running clock (whose timer follows the
// period the snapshot gives), its name and file, and its last command.
void restaure(TfigureKorimble& f, TinstantaneFigure& s) {
    // A repetition's timer would tick on an object the snapshot may not hold.
    arreteRepetitions(f);
    appelle(crochetsFigure().detruitMenuFigure, f);
    const std::uint8_t cadreImageAffiche = f.cadreImageAffiche;
    const std::uint8_t traitsEpais = f.traitsEpais;
    const std::uint8_t horlogeEnMarche = f.horlogeEnMarche;
    const std::uint16_t delaiHorloge = f.delaiHorloge;
    const base::Chaine80 titre = f.titreFigure, nom = f.nomFigure;
    const base::ChaineCourte fichier = f.nomFichier;
    const std::uint16_t derniereCommande = f.derniereCommande;
    libereTexte(f.texteCommentaire);
    libereTexte(f.texteDemarrage);
    reinitialiseFigure(f);
    // Read before the record comes back, as the text puts them first; the figure keeps the list.
    if (!s.prototypes.empty() && crochetsTexte.litPrototypesAnnulation)
        crochetsTexte.litPrototypesAnnulation(f, s.prototypes);
    TfigureKorimble* copie = s.copie.release();
    restaureDepuisCopie(f, copie);
    f.titreFigure = titre;
    f.nomFigure = nom;
    f.nomFichier = fichier;
    f.derniereCommande = derniereCommande;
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
    appelle(crochetsFigure().reconstruitDessinFigure, f);
}

struct BibliothequeKorimble {
    using Figure = TfigureKorimble;
    using Instantane = TinstantaneFigure;
    static TpileAnnulations& pile() { return pileAnnulations; }
    static std::unique_ptr<TinstantaneFigure> prendInstantane(const TfigureKorimble& f) { return kr::prendInstantane(f); }
    static void restaure(TfigureKorimble& f, TinstantaneFigure& s) { kr::restaure(f, s); }
    static const auto& figuresOuvertes() { return tableFiguresOuvertes; }
    static void previentHote(TfigureKorimble& f) { previentHoteModification(f.numeroFigure, true); }
};
using Magasin = base::Annulations<BibliothequeKorimble>;

}  // namespace

std::unique_ptr<TinstantaneFigure> alloueInstantane(const TfigureKorimble& f) { return Magasin::alloue(f); }

void faitEchouerAllocationsAnnulation(int n) { Magasin::faitEchouerAllocations(n); }

const TinstantaneFigure* instantaneAnnulation(int index) { return Magasin::instantane(index); }

void videPileAnnulations() { Magasin::vide(); }

int nbAnnulations(const TfigureKorimble* f) { return Magasin::nombre(f); }

int derniereAnnulation(const TfigureKorimble* f) { return Magasin::derniere(f); }

void libereAnnulation(int i) { Magasin::libere(i); }

TreleveAnnulations releveAnnulations(const TfigureKorimble& f) { return Magasin::releve(f); }

bool annulationsCommeReleve(const TfigureKorimble& f, const TreleveAnnulations& releve) {
    return Magasin::commeReleve(f, releve);
}

void gardeAnnulations(const TreleveAnnulations& releve) { Magasin::garde(releve); }

void revientAuxAnnulations(TfigureKorimble& f, const TreleveAnnulations& releve) { Magasin::revient(f, releve); }

void oublieAnnulations(TfigureKorimble& f) {
    Magasin::oublie(f);
    f.annulationPossible = f.retablissementPossible = 0;
}

void oublieAnnulationAncienne(TfigureKorimble& f) { Magasin::oublieAncienne(f); }

void faitPlaceAnnulation(TfigureKorimble& f) { Magasin::faitPlace(f); }

bool empileAnnulation(TfigureKorimble& f, const TfigureKorimble& source) { return Magasin::empileAnnulation(f, source); }

bool empileRetablissement(TfigureKorimble& f) { return Magasin::empileRetablissement(f); }

// Undo and redo stay possible whatever state they bring back: the check around them tells once
// that the figure is too large, as after a drag.
bool annule(TfigureKorimble& f) {
    ChangementDemande::marqueContinu(f);
    return Magasin::annule(f);
}

bool annuleAnnulation(TfigureKorimble& f) {
    ChangementDemande::marqueContinu(f);
    return Magasin::annuleAnnulation(f);
}

}  // namespace kr
