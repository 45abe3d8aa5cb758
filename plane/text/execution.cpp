#include "plane/text/execution.h"

#include <array>
#include <cstdint>
#include <cmath>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/erreurs.h"
#include "base/fichiers.h"
#include "base/gardes.h"
#include "base/textefigure.h"
#include "base/lignesexecution.h"
#include "base/messages.h"
#include "base/messagesprives.h"
#include "plane/foundation/fenetremere.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/modeles.h"
#include "plane/foundation/partagefigures.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/dependants.h"
#include "plane/model/demande.h"
#include "plane/model/figures.h"
#include "plane/model/genreslibres.h"
#include "plane/model/miseajour.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/sauvegardefigure.h"
#include "plane/model/styles.h"
#include "plane/text/application.h"
#include "plane/text/ecriture.h"
#include "plane/text/lecture.h"
#include "plane/text/phrasesfigure.h"
#include "platform/dialogs.h"
#include "platform/pictures.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace vr {

namespace {

constexpr std::size_t capaciteTexteFichier = 65536;  // characters of a template file, terminator apart
constexpr std::uint32_t toucheTexteDeLaFigure = 1028;  // the host hands the figure its text property
constexpr std::uint16_t phraseChargementImpossible = 11112;
constexpr std::uint16_t phraseErreur = 11114;

void montreLigneIncorrecteExecution(std::string_view ligne) {
    base::afficheMessage(ligne, phraseDeNumero(erreurPhraseIncorrecte));
}

// Lines run one by one: the start and action sentences act.
struct LignesALigne : base::ValeurPendant<bool> {
    LignesALigne() : ValeurPendant(executionLigneALigne, true) {}
};

// The countdown of each figure's start-up text, in ticks of its own timer on the hidden parent
// window (identifier: figure number x 65536 + 1); plain state.
std::array<std::int32_t, nombreFiguresOuvertes> comptesDemarrage{};
GestionnaireFenetreMere minuteriePrecedente = nullptr;

constexpr std::uint32_t genreDemarrage = 1;

plat::LResult surDemarrage(plat::WParam, plat::LParam l) {
    const auto valeur = static_cast<std::uint32_t>(l);
    const std::uint32_t n = valeur >> 16;
    if ((valeur & 0xFFFF) != genreDemarrage || !figureNumero(static_cast<std::int32_t>(n))) return 0;
    comptesDemarrage[n - 1] = ticksAvantDemarrage;
    demarreMinuterieMere(valeur, periodeMinuterieDemarrage);
    return 0;
}

plat::LResult surMinuterie(plat::WParam w, plat::LParam l) {
    const auto identifiant = static_cast<std::uint32_t>(w);
    const std::uint32_t n = identifiant >> 16;
    if ((identifiant & 0xFFFF) != genreDemarrage || n < 1 || n > nombreFiguresOuvertes)
        return minuteriePrecedente ? minuteriePrecedente(w, l) : 0;
    const TfigureVarenda* f = figureNumero(static_cast<std::int32_t>(n));
    // A figure destroyed during its countdown gives its slot of the timer table back.
    if (!f) {
        arreteMinuterieMere(identifiant);
        return 0;
    }
    std::int32_t& compte = comptesDemarrage[n - 1];
    // An embedded figure waits at the last tick until its host has painted it once.
    if (compte == 1 && crochetsRendu.attendPeintureHote && crochetsRendu.attendPeintureHote(*f)) compte = 2;
    --compte;
    if (compte < 1) arreteMinuterieMere(identifiant);
    if (compte == 0) executeTexteDemarrage(static_cast<std::int32_t>(n));
    return 0;
}

// The pseudo-line decides what a host's text does; false when the text holds none.
bool executePseudoLigne(TfigureVarenda& f, std::int32_t n, const std::string& t) {
    base::ActionsPseudoLignes actions;
    actions.activeFigure = [&] {
        if (!figureAutonome(f) && crochetsRendu.activeLaFigure) crochetsRendu.activeLaFigure(n);
    };
    actions.imageFond = [&](const std::string& nom) {
        f.fichierImageFond.affecte(nom);
        if (nom.empty()) return;
        const plat::HBitmap image = base::chargeImageFond(nom, phraseDeNumero(phraseChargementImpossible),
                                                          phraseDeNumero(phraseErreur));
        if (image == 0) {
            f.fichierImageFond.vide();
            return;
        }
        f.imageFond = image;
        if (crochetsRendu.reconstruitDessinFigure) crochetsRendu.reconstruitDessinFigure(f);
    };
    actions.affecteTexte = [&] {
        if (!figureAutonome(f)) plat::send(f.fenetreHote, plat::WM_KEYUP, toucheTexteDeLaFigure, 0);
    };
    actions.affecteTousTextes = [] {
        for (int k = 1; k <= nombreFiguresOuvertes; ++k)
            if (const TfigureVarenda* g = figureNumero(k); g && !figureAutonome(*g))
                plat::send(g->fenetreHote, plat::WM_KEYUP, toucheTexteDeLaFigure, 0);
    };
    actions.langue = [](std::uint8_t code) {
        const TtableDesVariablesPartagees* table = tablePartagee();
        if (table && table->langue != code) VRappliqueLangue(code);
    };
    actions.dialogue = [&](const std::string& position) {
        const std::uint16_t commande = crochetsRendu.commandeDeCodeMenu ? crochetsRendu.commandeDeCodeMenu(position) : 0;
        if (commande == 0 || !crochetsRendu.executeCommandeMenu) return;
        ChangementDemande changement(f);
        crochetsRendu.executeCommandeMenu(f, commande);
        changement.accepte();
    };
    return base::executePseudoLigne(t, actions);
}

}  // namespace

bool ligneSuivanteAExecuter(CurseurTexte& c, std::string& ligne) {
    for (;;) {
        std::string_view lue;
        if (!ligneSuivanteTexteFigure(c, lue)) {
            ligne.clear();
            return false;
        }
        if (!base::retientLigneAExecuter(lue, ligne)) continue;
        return true;
    }
}

void executeTexteDemarrage(std::int32_t numero) {
    TfigureVarenda* f = figureNumero(numero);
    if (!f || !f->texteDemarrage) return;
    // The text is read from a copy: a line may change the figure's own.
    const std::string demarrage(f->texteDemarrage);
    const LignesALigne enLignes;
    CurseurTexte curseur{demarrage};
    std::string ligne;
    while (ligneSuivanteDemarrage(curseur, ligne)) {
        if (ligne.empty()) continue;
        if (executePhrase(*f, ligne, false, origineTexte) != 0) {
            montreLigneIncorrecteExecution(ligne);
            break;
        }
    }
    if ((f = figureNumero(numero))) f->demarrageEnAttente = 0;
}

namespace {

// Figures whose lines ran without a redraw: their screen records may be stale anywhere, and
// their next redraw by lines rebuilds them all.
std::array<bool, nombreFiguresOuvertes + 1> dessinsPerimes{};

bool dessinPerime(std::int32_t numero) {
    return numero < 1 || numero > nombreFiguresOuvertes || dessinsPerimes[static_cast<std::size_t>(numero)];
}

void marqueDessin(std::int32_t numero, bool perime) {
    if (numero >= 1 && numero <= nombreFiguresOuvertes) dessinsPerimes[static_cast<std::size_t>(numero)] = perime;
}

// The free objects' places before a run of lines, and whether every line only placed free
// objects.
class PlacementsDeLignes {
public:
    PlacementsDeLignes(const TfigureVarenda& f, std::int32_t numero, bool actif)
        : actif_(actif && !f.modeTrace && !f.modeTraceALaDemande && !dessinPerime(numero)) {
        if (!actif_) return;
        nbObjets_ = f.nbObjets;
        for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k)
            if (objetLibre(f.objets[static_cast<std::size_t>(k)])) libres_.ajoute(static_cast<unsigned>(k));
        valeurs_ = litValeursObjetsLibres(f, libres_);
    }
    void note(std::uint16_t phrase) {
        if (phrase != phraseObjetLibreParametre && phrase != phraseObjetLibreDeuxParametres) actif_ = false;
    }
    void ajoute(const TensembleObjets& e) { autres_ |= e; }
    // Redraws what the lines moved, when they only placed free objects; false when the whole
    // drawing must be rebuilt.
    bool redessine(TfigureVarenda& f) const {
        if (!actif_ || f.nbObjets != nbObjets_ || !f.blocDessin) return false;
        const std::vector<double> apres = litValeursObjetsLibres(f, libres_);
        if (apres.size() != valeurs_.size()) return false;
        TensembleObjets bouges = autres_;
        std::size_t i = 0;
        for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
            if (!libres_.contient(static_cast<unsigned>(k))) continue;
            const int n = nombreParametresLibres(f.objets[static_cast<std::size_t>(k)]);
            for (int j = 0; j < n; ++j, ++i)
                if (!(apres[i] == valeurs_[i]) && !(std::isnan(apres[i]) && std::isnan(valeurs_[i])))
                    bouges.ajoute(static_cast<unsigned>(k));
        }
        if (bouges.estVide()) return true;
        ajouteDependants(f, bouges);
        // The host learns of the change by its own message, as after a full rebuild.
        const std::uint8_t modifiee = f.figureModifiee;
        redessineApresMouvement(f, bouges);
        f.figureModifiee = modifiee;
        return true;
    }

private:
    bool actif_;
    int nbObjets_ = 0;
    TensembleObjets libres_{};
    TensembleObjets autres_{};
    std::vector<double> valeurs_;
};

// Placement lines (a host driving a drag) change only the free objects' values, whose written
// forms are short while each stays under 1e15: written once, the figure is known to have room
// for any such placement, its whole text and each free object's line, without a copy and a
// text at every step. What is known holds while the figure keeps the revision it was learnt at
// (base/revision.h), which the placement lines themselves carry forward and any other change,
// whatever its road, ends; reads between two lines leave it standing. A value out of that
// range, a figure near full, a line run inside another entry or anything else takes the check
// of every line.
class PlaceConnue {
public:
    // True when the figure can take the placement lines just run without the check, and could
    // before them: it stays saveable.
    bool placementsSurs(const TfigureVarenda& f) const {
        if (figure_ != &f || revision_ != base::revision(f) || base::profondeurEntrees != 1) return false;
        for (const std::uint8_t k : libres_)
            for (int i = 1; i <= objetNumero(f, k).nbReelsObj; ++i)
                if (!court(reelObjet(f, k, i))) return false;
        return true;
    }
    // Learnt from the figure before the lines, when it is saveable with room for any short
    // placement; forgotten otherwise.
    void apprend(const TfigureVarenda& f) {
        figure_ = nullptr;
        if (base::profondeurEntrees != 1) return;
        std::string texte;
        if (!crochetsTexte.ecritTexteFigure || crochetsTexte.ecritTexteFigure(f, texte) != 0) return;
        std::size_t valeurs = 0;
        libres_.clear();
        for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
            const TdescripteurObjet& o = objetNumero(f, k);
            if (!objetLibre(o)) continue;
            for (int i = 1; i <= o.nbReelsObj; ++i)
                if (!court(reelObjet(f, k, i))) return;
            const auto n = static_cast<std::size_t>(nombreParametresLibres(o));
            if (valeursObjetLibre(f, k).size() + n * largeurValeurCourte > base::longueurMaxLigneFigure) return;
            valeurs += n;
            libres_.push_back(static_cast<std::uint8_t>(k));
        }
        if (texte.size() + valeurs * largeurValeurCourte >= base::longueurMaxTexteFigure) return;
        figure_ = &f;
        revision_ = base::revision(f);
    }
    // The placement line just trusted is a change of the figure, and what is known holds after
    // it: the figure is taken at its new revision.
    void suit(TfigureVarenda& f) {
        if (figure_ != &f) return;
        base::avanceRevision(f);
        revision_ = base::revision(f);
    }
    // The lines changed nothing written and the figure was put back at the revision it had
    // before them: what is known holds at it.
    void reprend(const TfigureVarenda& f) {
        if (figure_ == &f) revision_ = base::revision(f);
    }
    void oublie() { figure_ = nullptr; }
    // The free values before a line the figure was trusted with, and put back (their dependants
    // recomputed) when that line gave one out of range after which the figure cannot be saved.
    void retient(const TfigureVarenda& f) {
        avant_.clear();
        for (const std::uint8_t k : libres_)
            for (int i = 1; i <= objetNumero(f, k).nbReelsObj; ++i) avant_.push_back(reelObjet(f, k, i));
    }
    // Whether the line just trusted left every free object's line written as retient found it:
    // a value put at what its text shows, with fewer digits than a drag gave it, changed nothing.
    bool inchangee(const TfigureVarenda& f) const {
        std::size_t j = 0;
        for (const std::uint8_t k : libres_) {
            const TdescripteurObjet& o = objetNumero(f, k);
            const std::size_t n = static_cast<std::size_t>(o.nbReelsObj);
            if (j + n > avant_.size()) return false;
            const TobjetLibre& libre = objetLibreDeCode(o.codeConstruction);
            for (int i = 0; i < libre.nbReels; ++i) {
                const int r = reelEcritLibre(libre, i);
                if (r < 1 || static_cast<std::size_t>(r) > n ||
                    !base::ecritsPareil(avant_[j + static_cast<std::size_t>(r) - 1], reelObjet(f, k, r)))
                    return false;
            }
            j += n;
        }
        return j == avant_.size();
    }
    void remet(TfigureVarenda& f) const {
        std::size_t j = 0;
        TensembleObjets e{};
        for (const std::uint8_t k : libres_) {
            for (int i = 1; i <= objetNumero(f, k).nbReelsObj && j < avant_.size(); ++i) fixeReelObjet(f, k, i, avant_[j++]);
            e.ajoute(k);
        }
        ajouteDependants(f, e);
        for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k)
            if (e.contient(static_cast<unsigned>(k))) recalculeObjet(f, k);
    }

private:
    // A value under 1e15 is written in at most 1 + 15 + 1 + 11 characters (sign, digits, point,
    // decimals).
    static constexpr std::size_t largeurValeurCourte = 28;
    static bool court(double x) { return std::isfinite(x) && std::fabs(x) < 1e15; }

    const TfigureVarenda* figure_ = nullptr;
    std::uint64_t revision_ = 0;
    std::vector<std::uint8_t> libres_;
    std::vector<double> avant_;
};
PlaceConnue placeConnue;

}  // namespace

void executeLignesFigure(std::int32_t numero, const char* texte, bool redessine) {
    TfigureVarenda* f = figureNumero(numero);
    if (!f || !texte) return;
    const std::string lignes(texte);
    const LignesALigne enLignes;
    f->executionEnLignes = 1;
    CurseurTexte curseur{lignes};
    std::string ligne;
    std::string ligneIncorrecte;
    bool echec = false, refusee = false;
    int executees = 0;
    // Lines that only place free objects (a host driving a drag) are redrawn as the mouse
    // redraws: only what moved.
    PlacementsDeLignes placements(*f, numero, redessine);
    // Placement lines that put every free object back where it was change nothing written: the
    // figure keeps the revision it had (lines that take the check are told by it).
    const base::MarqueModification marqueAvant = f->figureModifiee;
    bool placementsSansEffet = true;
    while (ligneSuivanteAExecuter(curseur, ligne)) {
        if (ligne.empty()) continue;
        std::uint16_t phrase = 0;
        // Each line, a setting as much as a construction, is kept or refused by itself, even
        // among the lines of one request: it is kept only if the figure can still be saved after
        // it. A line that only places free objects on a figure known to have room for it (a host
        // driving a drag) is spared the copy and the text (PlaceConnue).
        std::optional<ChangementDemande> changement;
        bool placement = false;
        const auto avantAction = [&](std::uint16_t n) {
            placement = n == phraseObjetLibreParametre || n == phraseObjetLibreDeuxParametres;
            if (changement) return;
            if (placement) {
                bool sur = placeConnue.placementsSurs(*f);
                if (!sur) {
                    placeConnue.apprend(*f);
                    sur = placeConnue.placementsSurs(*f);
                }
                if (sur) {
                    placeConnue.retient(*f);
                    return;
                }
            }
            placeConnue.oublie();
            changement.emplace(*f, ChangementDemande::propre);
        };
        const base::MarqueModification marqueLigne = f->figureModifiee;
        std::uint16_t r = executePhrase(*f, ligne, false, origineTexte, phrase, avantAction);
        const bool sansEffet = placement && !changement && placeConnue.inchangee(*f);
        if (!sansEffet) placementsSansEffet = false;
        // A trusted placement refused (an unknown name, an object that is not free, a value out
        // of its range) with every free object's line as it was changed nothing written: the
        // figure keeps the revision it had before the line.
        if (sansEffet && r > dernierCodeNonBloquant) f->figureModifiee.remetRevision(marqueLigne);
        else if (placement && !changement) placeConnue.suit(*f);
        if (r <= dernierCodeNonBloquant && changement && !changement->accepte()) {
            r = erreurStructureSaturee;
            refusee = true;
        }
        if (placement && !changement && r <= dernierCodeNonBloquant && !placeConnue.placementsSurs(*f)) {
            // A value out of range: the figure, saveable before the line, is checked after it.
            placeConnue.oublie();
            if (!ChangementsVarenda::ecrivible(*f)) {
                placeConnue.remet(*f);
                // Nothing written changed: the mark, its revision and a pending redo as they were.
                f->figureModifiee.remetRevision(marqueLigne);
                ChangementsVarenda::montre(*f);
                ChangementsVarenda::refuse();
                r = erreurStructureSaturee;
                refusee = true;
            }
        }
        // Saveable at the end of the line: the next time it grows too large is told.
        if (placement && !changement && !refusee) ChangementsVarenda::signale(*f, true, false);
        placements.note(phrase);
        if (r > dernierCodeNonBloquant) {
            ligneIncorrecte = ligne;
            echec = true;
            break;
        }
        ++executees;
    }
    f->executionEnLignes = 0;
    // The lines before a faulty one stay applied: the run ends as a good one does for them, and
    // the faulty line is shown after.
    if (!f->objetsAMettreAJour.estVide()) {
        TensembleObjets e = f->objetsAMettreAJour;
        ajouteDependants(*f, e);
        for (int k = nombreObjetsPredefinis + 1; k <= f->nbObjets; ++k)
            if (e.contient(static_cast<unsigned>(k))) recalculeObjet(*f, k);
        placements.ajoute(e);
    }
    f->objetsAMettreAJour.vide();
    // The figure's shared variables are subscribed again however the run ended: a failed
    // creation restored from its backup left them unsubscribed.
    if (f->importationActive) inscritVariablesPartagees(numero);
    if (!echec || executees > 0) {
        if (redessine && !placements.redessine(*f) && crochetsRendu.reconstruitDessinFigure)
            crochetsRendu.reconstruitDessinFigure(*f);
        marqueDessin(numero, !redessine);
        // The updates and the drawing finish the lines' own change; a host that answers the
        // notice with a change of its own ends what is known.
        if (placementsSansEffet && !refusee) {
            f->figureModifiee.remetRevision(marqueAvant);
            placeConnue.reprend(*f);
        } else {
            placeConnue.suit(*f);
        }
        previentHoteModification(numero, true);
    }
    // A line refused for the figure's size has been told so: nothing more is said.
    if (echec && !refusee) montreLigneIncorrecteExecution(ligneIncorrecte);
}

void demandeEtExecuteLigne(std::int32_t numero) {
    if (!figureValide(numero)) return;
    const std::string ligne = base::demandeLigneAExecuter();
    VRExecuteLigneFigEtRedessine(static_cast<std::int16_t>(numero), ligne.c_str());
}

void annonceDemarrage(const TfigureVarenda& f) {
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (!f.texteDemarrage || !t || t->fenetreMereVR == 0) return;
    plat::post(t->fenetreMereVR, base::WM_EXECUTE_DEMARRAGE, 0,
               static_cast<plat::LParam>(identifiantDemarrage(static_cast<std::uint32_t>(f.numeroFigure))));
}

void installeDemarrageDiffere() {
    comptesDemarrage.fill(0);
    installeGestionnaireFenetreMere(base::WM_EXECUTE_DEMARRAGE, surDemarrage);
    const GestionnaireFenetreMere ancien = installeGestionnaireFenetreMere(plat::WM_TIMER, surMinuterie);
    if (ancien != surMinuterie) minuteriePrecedente = ancien;
}

void desinstalleDemarrageDiffere() {
    installeGestionnaireFenetreMere(base::WM_EXECUTE_DEMARRAGE, nullptr);
    installeGestionnaireFenetreMere(plat::WM_TIMER, minuteriePrecedente);
    minuteriePrecedente = nullptr;
    for (std::uint32_t n = 1; n <= nombreFiguresOuvertes; ++n) arreteMinuterieMere(identifiantDemarrage(n));
    comptesDemarrage.fill(0);
}

}  // namespace vr

VK_EXPORT void VRExecuteLigneFigEtRedessine(std::int16_t numero, const char* texte) {
    base::gardeEntree([&] {
        vr::TfigureVarenda* f = vr::figureNumero(numero);
        if (!f || !texte) return;
        const std::string t(texte);
        if (vr::langueDuTexteFigure(t.c_str()) != 0) {
            std::int32_t ligne = 0;
            vr::appliqueTexteFigure(*f, t.c_str(), false, ligne);
            return;
        }
        if (!vr::executePseudoLigne(*f, numero, t)) vr::executeLignesFigure(numero, t.c_str(), true);
    });
}

VK_EXPORT void VRExecuteLigneFig(std::int16_t numero, const char* texte) {
    base::gardeEntree([&] {
        if (!texte) return;
        const std::string t(texte);
        vr::executeLignesFigure(numero, t.c_str(), false);
    });
}

VK_EXPORT void VRExecuterTexte(std::int16_t numero, const char* texte) {
    base::gardeEntree([&] {
        vr::TfigureVarenda* f = vr::figureNumero(numero);
        if (!f || !texte) return;
        std::int32_t ligne = 0;
        vr::appliqueTexteFigure(*f, texte, false, ligne);
    });
}

VK_EXPORT bool VRInstalleTexteFigureNouvelle(const base::ChaineCourte* nom) {
    return base::gardeEntree(false, [&] {
        TtableDesVariablesPartagees* t = vr::tablePartagee();
        if (!nom || !t) return false;
        auto tampon = std::make_unique<char[]>(vr::capaciteTexteFichier + 1);
        // A file of 65,536 characters or more is no figure text.
        if (base::litFichierTexte(nom->str(), tampon.get(), vr::capaciteTexteFichier) != 0) return false;
        if (vr::testeTexteFigureNouvelle(tampon.get()) != 0) return false;
        char* ancien = t->texteFigureNouvelleVR;
        t->texteFigureNouvelleVR = vr::nouveauTexte(tampon.get());
        delete[] ancien;
        return true;
    });
}

VK_EXPORT void VRInstalleTexteFigureNouvelleEspace(const char* texte) {
    base::gardeEntree([&] {
        TtableDesVariablesPartagees* t = vr::tablePartagee();
        if (!texte || !t) return;
        char* ancien = t->texteFigureNouvelleKR;
        t->texteFigureNouvelleKR = vr::nouveauTexte(texte);
        delete[] ancien;
    });
}
