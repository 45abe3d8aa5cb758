#include "space/ui/executiontexte.h"

#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "base/annulations.h"
#include "base/fichiers.h"
#include "base/gardes.h"
#include "base/lignesexecution.h"
#include "base/messages.h"
#include "base/messagesprives.h"
#include "base/tablepartagee.h"
#include "platform/dc.h"
#include "platform/dialogs.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/langues.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/annulation.h"
#include "space/model/crochets.h"
#include "space/model/formules.h"
#include "space/model/listeprototypes.h"
#include "space/model/moteur.h"
#include "space/model/nouvellefigure.h"
#include "space/model/sauvegardefigure.h"
#include "space/solids/peinture.h"
#include "space/text/crochetsinterface.h"
#include "space/text/ecriture.h"
#include "space/text/execution.h"
#include "space/ui/arbremenus.h"
#include "space/ui/evenements.h"
#include "space/ui/menusfigure.h"
#include "space/ui/pilotage.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

// Lines a host runs are read as the user's own texts are.
constexpr std::uint8_t modeLignesHote = 1;
constexpr std::uint16_t phraseChargementImpossibleEspace = 11112;
constexpr std::uint16_t phraseErreurEspace = 11114;
constexpr std::uint16_t phraseTexteExecutableEspace = 11157;
constexpr std::uint16_t phraseTexteNonApplique = 11158;
constexpr std::uint16_t phraseAttentionEspace = 11308;
constexpr plat::WParam toucheAffecterTexte = 1028;
// A query's answer is written into a block this large, then handed over in one of its size.
constexpr std::size_t tailleBlocRequete = 65536;

bool finLigneExecutionEspace(char c) { return c == '\r' || c == '\n'; }
bool sautAvantLigneEspace(char c) { return c == ' ' || c == '\t' || finLigneExecutionEspace(c); }

// The figure's lines-on-an-existing-figure flag, cleared however the run ends.
struct LignesSurFigure {
    TfigureKorimble& f;
    explicit LignesSurFigure(TfigureKorimble& figure) : f(figure) { f.lignesSurFigureExistante = 1; }
    ~LignesSurFigure() { f.lignesSurFigureExistante = 0; }
    LignesSurFigure(const LignesSurFigure&) = delete;
    LignesSurFigure& operator=(const LignesSurFigure&) = delete;
};

// One line run inside a backup of the figure, kept or refused by itself even among the lines of
// one request: refused (a request above 532), stopped by an error, or after it the figure could
// no longer be saved, it leaves the figure and its undo steps as before it.
// A line refused so has been told ("Structure saturée"): refusee is set, and nothing more is said.
std::uint16_t executeLigneSauvegardee(TfigureKorimble& f, const std::string& ligne, bool& refusee) {
    ChangementDemande changement(f, ChangementDemande::propre);
    std::uint16_t r = 0;
    try {
        r = executePhrase(f, ligne, false, modeLignesHote);
    } catch (...) {
        changement.renonce();
        throw;
    }
    if (bloque(r)) changement.renonce();
    else if (!changement.accepte()) {
        r = erreurStructureSaturee;
        refusee = true;
    }
    return r;
}

void redessineFigureEspace(TfigureKorimble& f) {
    if (crochetsFigure().reconstruitDessinFigure) crochetsFigure().reconstruitDessinFigure(f);
}

void envoieAffecterTexte(const TfigureKorimble& f) {
    if (!figureAutonome(f)) plat::send(f.fenetreHote, plat::WM_KEYUP, toucheAffecterTexte, 0);
}

// The pseudo-line the text holds carried out on figure n; false when it holds none.
bool executePseudoLigneEspace(TfigureKorimble& f, std::int32_t n, std::string_view t) {
    base::ActionsPseudoLignes actions;
    actions.activeFigure = [&] {
        if (!figureAutonome(f) && crochetsExecutionTexte().activeLaFigure) crochetsExecutionTexte().activeLaFigure(n);
    };
    actions.imageFond = [&](const std::string& nom) {
        if (nom.empty()) return;
        const plat::HBitmap image = base::chargeImageFond(nom, phraseDeNumero(phraseChargementImpossibleEspace),
                                                          phraseDeNumero(phraseErreurEspace));
        if (image == 0) return;
        if (f.imageHote != 0) plat::deleteObject(f.imageHote);
        f.imageHote = image;
        redessineFigureEspace(f);
    };
    actions.affecteTexte = [&] { envoieAffecterTexte(f); };
    actions.affecteTousTextes = [] {
        for (std::int32_t k = 1; k <= nombreFiguresOuvertes; ++k)
            if (const TfigureKorimble* g = figureDeNumero(k)) envoieAffecterTexte(*g);
    };
    actions.langue = [](std::uint8_t code) {
        const TtableDesVariablesPartagees* table = VRTableDesVariablesPartagees();
        if (table && table->langue != code) KRappliqueLangue(code);
    };
    actions.dialogue = [&](const std::string& position) {
        const std::uint16_t commande = commandeDeCodeMenu(position);
        if (commande == 0) return;
        ChangementDemande changement(f);
        executeCommandeMenu(f, commande);
        changement.accepte();
    };
    return base::executePseudoLigne(t, actions);
}

// The user confirms that the text that read replaces the figure; No is the default.
bool confirmeRemplacementEspace() {
    const base::FocusRendu focus;
    const base::BoiteOuverte boite;
    return plat::messageBox(0, phraseAvecSautsDeLigne(phraseTexteExecutableEspace), phraseDeNumero(phraseAttentionEspace),
                            plat::MB_YESNO | plat::MB_ICONWARNING | plat::MB_DEFBUTTON2 | plat::MB_TASKMODAL) != plat::IDNO;
}

}  // namespace

CrochetsExecutionTexte& crochetsExecutionTexte() {
    static CrochetsExecutionTexte c;
    return c;
}

bool ligneSuivanteAExecuter(CurseurTexte& c, std::string& ligne) {
    const std::string_view t = c.texte;
    for (;;) {
        while (c.position < t.size() && sautAvantLigneEspace(t[c.position])) {
            if (t[c.position] == '\n') ++c.numeroLigne;
            ++c.position;
        }
        if (c.position >= t.size()) {
            ligne.clear();
            return false;
        }
        const std::size_t debut = c.position;
        while (c.position < t.size() && !finLigneExecutionEspace(t[c.position])) ++c.position;
        std::size_t fin = c.position;
        while (fin > debut && t[fin - 1] == ' ') --fin;
        if (base::retientLigneAExecuter(t.substr(debut, fin - debut), ligne)) return true;
    }
}

void executeLignesFigure(std::int32_t numero, const char* texte, bool redessine) {
    TfigureKorimble* f = figureDeNumero(numero);
    if (!f || !texte) return;
    // The text is read from a copy: a line may change the host's.
    const std::string lignes(texte);
    std::string ligne;
    std::string ligneIncorrecte;
    bool echec = false, refusee = false;
    int executees = 0;
    {
        const LignesSurFigure enLignes(*f);
        // Lines a host runs one by one act at once, the start-up sentences among them: only a
        // whole-text read defers those.
        const base::ValeurPendant<bool> immediat(demarrageDiffere, false);
        CurseurTexte curseur{lignes};
        while (ligneSuivanteAExecuter(curseur, ligne)) {
            if (ligne.empty()) continue;
            if (bloque(executeLigneSauvegardee(*f, ligne, refusee))) {
                ligneIncorrecte = ligne;
                echec = true;
                break;
            }
            ++executees;
        }
    }
    // The lines before a faulty one stay: the run ends for them as a good run ends.
    if (!f->ensembleDialogue.estVide()) {
        TensembleObjets e = f->ensembleDialogue;
        ajouteDependants(*f, e);
        for (int k = premierObjetUtilisateur; k <= f->nombreObjets; ++k)
            if (e.contient(static_cast<unsigned>(k))) recalculeObjet(*f, k);
    }
    f->ensembleDialogue.vide();
    if (f->echangeActif) inscritVariablesPartagees(*f);
    if (!echec || executees > 0) {
        if (redessine) redessineFigureEspace(*f);
        previentHoteModification(numero, true);
    }
    if (echec && !refusee) montrePhraseIncorrecte(ligneIncorrecte);
}

bool appliqueTexteFigure(TfigureKorimble& f, const char* texte, bool demande, std::int32_t& ligneFautive) {
    ligneFautive = 0;
    if (!texte) return false;
    const std::string t(texte);
    // What no figure file could hold could never be saved: the figure and its undo store stay.
    if (base::refuseTexteTropLong(phraseDeNumero, t, demande)) return false;
    detruitMenuFigure(f.numeroFigure);
    // The figure's prototypes are set aside while the text is read (the reset would free them):
    // they come back with the figure when the text does not replace it.
    struct Copie {
        TfigureKorimble& f;
        const bool proprietaire = f.figureProprietaire == &f;
        TlistePrototypes* prototypes = f.listePrototypes;
        TfigureKorimble* copie = nullptr;
        // The figure as it was, without the prototypes the text made.
        void restaure() {
            if (proprietaire && f.listePrototypes && f.listePrototypes != prototypes) liberePrototypes(f.listePrototypes);
            restaureDepuisCopie(f, copie);
            f.listePrototypes = prototypes;
        }
        ~Copie() {
            // Stopped by an error.
            if (copie) restaure();
        }
    } sauvegarde{f};
    copieDeSauvegarde(f, sauvegarde.copie);
    f.listePrototypes = nullptr;
    // The title names the figure's windows, not its content: it stays, as through undo.
    const base::Chaine80 titre = f.titreFigure;
    reinitialiseFigure(f);
    f.titreFigure = titre;
    {
        const base::ValeurPendant<bool> differe(demarrageDiffere, true);
        ligneFautive = litTexteFigure(f, t, modeLignesHote);
    }
    // A text that reads into a figure whose own text would not fit is refused as too long a one.
    const bool tropGrand = ligneFautive == 0 && !texteFigureEcrivible(f);
    if (tropGrand) base::signaleTexteTropGrand(phraseDeNumero, demande);
    const bool applique =
        ligneFautive == 0 && !tropGrand && (!demande || fenetreDessinFigure(f) == 0 || confirmeRemplacementEspace());
    if (!applique) {
        detruitMenuFigure(f.numeroFigure);
        sauvegarde.restaure();
        if (!demande && !tropGrand) base::afficheMessage(phraseDeNumero(phraseTexteNonApplique), f.titreFigure.vue());
        exporteValeursPartagees(f);
        return false;
    }
    f.anglesInitiaux = {f.angleVertical, f.angleHorizontal, f.angleFrontal};
    TfigureKorimble* ancienne = std::exchange(sauvegarde.copie, nullptr);
    base::reprendDrapeauxAnnulation(f, *ancienne);
    // The figure's own text given again changes nothing: no undo step, no revision.
    const std::optional<base::MarqueModification> inchangee =
        base::empileSiTexteChange<ChangementsKorimble>(f, *ancienne, [&] { empileAnnulation(f, *ancienne); });
    // A running clock takes the period the text gave.
    if (f.horlogeEnMarche && f.delaiHorloge != ancienne->delaiHorloge && fenetreDessinFigure(f) != 0 &&
        crochetsInterface().demarreMinuterieTemps)
        crochetsInterface().demarreMinuterieTemps(f);
    if (sauvegarde.proprietaire && sauvegarde.prototypes != f.listePrototypes) liberePrototypes(sauvegarde.prototypes);
    ancienne->listePrototypes = nullptr;
    libereCopieDeSauvegarde(ancienne);
    if (f.echangeActif) inscritVariablesPartagees(f);
    redimensionneFigure(f);
    redessineFigureEspace(f);
    if (f.texteDemarrage) {
        if (const TtableDesVariablesPartagees* table = VRTableDesVariablesPartagees(); table && table->fenetreMereKR)
            plat::post(table->fenetreMereKR, base::WM_EXECUTE_DEMARRAGE, 0,
                       static_cast<plat::LParam>(static_cast<std::uint32_t>(f.numeroFigure) * 65536u + 1u));
    }
    metAJourEtatMenus(f);
    f.figureModifiee = 1;
    if (inchangee) f.figureModifiee.remetRevision(*inchangee);
    // Saveable now (the text was refused otherwise): the next time it grows too large is told.
    signaleTailleFigure(f);
    previentHoteModification(f.numeroFigure, true);
    exporteValeursPartagees(f);
    return true;
}

void boiteExecutionDirecte(std::int32_t numero) {
    if (!figureValide(numero)) return;
    const std::string ligne = base::demandeLigneAExecuter();
    KRExecuteLigneFigEtRedessine(static_cast<std::int16_t>(numero), ligne.c_str());
}

}  // namespace kr

VK_EXPORT void KRExecuterTexte(std::int16_t numero, const char* texte) {
    base::gardeEntree([&] {
        kr::TfigureKorimble* f = kr::figureDeNumero(numero);
        if (!f || !texte) return;
        std::int32_t ligne = 0;
        kr::appliqueTexteFigure(*f, texte, false, ligne);
    });
}

VK_EXPORT void KRExecuteLigneFig(std::int16_t numero, const char* texte) {
    base::gardeEntree([&] { kr::executeLignesFigure(numero, texte, false); });
}

VK_EXPORT void KRExecuteLigneFigEtRedessine(std::int16_t numero, const char* texte) {
    base::gardeEntree([&] {
        kr::TfigureKorimble* f = kr::figureDeNumero(numero);
        if (!f || !texte) return;
        const std::string t(texte);
        if (kr::langueDuTexteFigure(t.c_str()) != 0) {
            std::int32_t ligne = 0;
            kr::appliqueTexteFigure(*f, t.c_str(), false, ligne);
            return;
        }
        if (!kr::executePseudoLigneEspace(*f, numero, t)) kr::executeLignesFigure(numero, t.c_str(), true);
    });
}

VK_EXPORT plat::HGlobal KRfournitHandleSurTexte(std::int16_t numero, const char* phrase) {
    return base::gardeEntree(plat::HGlobal{0}, [&]() -> plat::HGlobal {
        kr::TfigureKorimble* f = kr::figureDeNumero(numero);
        if (!f || !phrase) return 0;
        struct BlocDetenu {
            plat::HGlobal bloc;
            ~BlocDetenu() {
                if (bloc) plat::globalFree(bloc);
            }
        } tampon{plat::globalAlloc(plat::GMEM_FIXED | plat::GMEM_ZEROINIT, kr::tailleBlocRequete)};
        if (tampon.bloc == 0) return 0;
        struct ModeRequete {
            kr::TfigureKorimble& f;
            ModeRequete(kr::TfigureKorimble& figure, plat::HGlobal b) : f(figure) {
                f.reponseRequete = b;
                f.modeRequete = 1;
            }
            ~ModeRequete() {
                f.modeRequete = 0;
                f.reponseRequete = 0;
            }
            ModeRequete(const ModeRequete&) = delete;
            ModeRequete& operator=(const ModeRequete&) = delete;
        };
        {
            const ModeRequete mode(*f, tampon.bloc);
            const std::string_view texte(phrase, strnlen(phrase, kr::longueurMaxPhrase));
            if (kr::executePhraseAvecMessage(*f, texte, kr::modeLignesHote) != 0) return 0;
        }
        // The answer goes to the host in a block of its own size.
        const auto* reponse = static_cast<const char*>(plat::globalLock(tampon.bloc));
        if (!reponse) return 0;
        const std::size_t longueur = strnlen(reponse, kr::tailleBlocRequete);
        BlocDetenu rendu{longueur < kr::tailleBlocRequete ? plat::globalAlloc(plat::GMEM_FIXED, longueur + 1) : 0};
        if (rendu.bloc != 0) {
            if (auto* d = static_cast<char*>(plat::globalLock(rendu.bloc))) {
                std::memcpy(d, reponse, longueur);
                d[longueur] = '\0';
                plat::globalUnlock(rendu.bloc);
            } else {
                plat::globalFree(std::exchange(rendu.bloc, 0));
            }
        }
        plat::globalUnlock(tampon.bloc);
        return std::exchange(rendu.bloc, 0);
    });
}
