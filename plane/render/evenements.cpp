// The figure's event controller: sizes, keys, characters, menu commands and timers.
#include "plane/render/evenements.h"

#include <optional>
#include <string>

#include "base/annexe.h"
#include "base/chaines.h"
#include "base/erreurs.h"
#include "base/evenementsfigure.h"
#include "base/fenetres.h"
#include "base/gestesouris.h"
#include "base/messages.h"
#include "base/nombres.h"
#include "base/revision.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/partagefigures.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/annulation.h"
#include "plane/model/arguments.h"
#include "plane/model/catalogue.h"
#include "plane/model/commandes.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/figures.h"
#include "plane/model/genreslibres.h"
#include "plane/model/miseajour.h"
#include "plane/model/objets.h"
#include "plane/model/sauvegardefigure.h"
#include "plane/model/styles.h"
#include "plane/model/suppression.h"
#include "plane/render/affichages.h"
#include "plane/render/blocdessin.h"
#include "plane/render/cadrage.h"
#include "plane/render/crochetsevenements.h"
#include "plane/render/pilotage.h"
#include "plane/render/pipeline.h"
#include "plane/render/imagefigure.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace vr {

static_assert(sizeof(TmessageFigure) == 16, "hosts fill the record as four 32-bit integers");
// tickTemps kills and sets the time object's timer by the first name and the base code names it by
// the second, so the two must stay equal.
static_assert(minuterieTemps == base::minuterieObjetTemps);

// The hooks let this code reach dialogs, history and mouse handling without including them. Where
// one is called directly here, it is tested first, since it may be unset.
CrochetsEvenements crochetsEvenements;
// One keyboard state serves all figures: traiteMessageFigure reads it afresh at each message, and
// the key handlers then set or clear its flags.
EtatClavier etatClavier;

namespace {

// Key codes of the key commands.
constexpr std::uint8_t toucheEchap = 27;
constexpr std::uint8_t touchePlus = 43;
constexpr std::uint8_t toucheMoins = 45;
constexpr std::uint8_t toucheInferieur = 60;
constexpr std::uint8_t toucheSuperieur = 62;
constexpr std::uint8_t toucheQuestion = 63;
constexpr std::uint8_t toucheC = 67;
constexpr std::uint8_t toucheN = 78;
constexpr std::uint8_t toucheR = 82;
constexpr std::uint8_t toucheS = 83;
constexpr std::uint8_t toucheT = 84;
constexpr std::uint8_t toucheCtrlB = 130;
constexpr std::uint8_t toucheCtrlM = 141;
constexpr std::uint8_t toucheMajHaut = 211;
constexpr std::uint8_t toucheMajBas = 212;
constexpr std::uint8_t toucheMajGauche = 213;
constexpr std::uint8_t toucheMajDroite = 214;
// Function keys take consecutive codes from here, which lets codeToucheVirtuelle add an offset: F3
// gives 215 + 2 = 217, and F12 gives 226.
constexpr std::uint8_t toucheF1 = 215;
constexpr std::uint8_t toucheF2 = 216;
constexpr std::uint8_t toucheF3 = 217;

// Command 86 passes this factor and command 87 its inverse, so one of each multiplies to 1 and the
// zoom does not creep.
constexpr double facteurZoom = 1.05;
constexpr std::size_t longueurMaxTextePas = 80;

bool autorise(const TfigureVarenda& f, unsigned c) { return f.commandesDisponibles.contient(c); }
bool enModeTrace(const TfigureVarenda& f) { return f.modeTrace || f.modeTraceALaDemande; }
// While a repetition runs or either trace mode is on, Ctrl+B, Ctrl+M and command 81 are held back.
bool occupee(const TfigureVarenda& f) { return f.repetitionEnCours || enModeTrace(f); }
plat::Hwnd fenetre(const TfigureVarenda& f) { return fenetreDessinFigure(f); }

// Whether the figure is still the open figure of its number (a host may destroy it while it
// handles a message sent to it). A figure outside the table (number 0) is taken as open.
bool toujoursOuverte(const TfigureVarenda& f, bool enTable) {
    return !enTable || figureNumero(f.numeroFigure) == &f;
}

void metAJourMenus(TfigureVarenda& f) {
    // The event hook has priority and the rendering hook stands in only when it is unset; the two
    // are not both called, and with neither the menus stay as they are.
    if (crochetsEvenements.metAJourEtatMenus) crochetsEvenements.metAJourEtatMenus(f);
    else if (crochetsRendu.metAJourEtatMenus) crochetsRendu.metAJourEtatMenus(f);
}

void ouvreDialogue(TfigureVarenda& f, std::uint16_t c) {
    base::appelleCrochet(crochetsEvenements.ouvreDialogueCommande, f.numeroFigure, c);
}

void arreteTraces(TfigureVarenda& f) { base::appelleCrochet<TfigureVarenda&>(crochetsRendu.arreteModesTrace, f); }

void aide(TfigureVarenda& f) { base::aideFigure(AppelAideVR32, fenetre(f), f.revueEtapes); }

// The time object's timer started or stopped, as command 99 and Shift+T do.
void basculeTemps(TfigureVarenda& f) { base::basculeMinuterieTemps(fenetre(f), f.tempsActif, f.periodeTemps); }

// Commands 82 and 83: a trace mode entered or left, refused with a message on an empty trace
// selection. True when the mode changed.
bool basculeModeTrace(TfigureVarenda& f, bool aLaDemande) {
    // The hooks as they are now: the trace unit lands after this one.
    const base::ActionsModesTrace<TfigureVarenda> actions{crochetsRendu.arreteModesTrace,
                                                          crochetsRendu.demarreTraceALaDemande,
                                                          crochetsRendu.demarreModeTrace, metAJourMenus};
    return base::basculeModeTraceFigure(f, aLaDemande, phraseDeNumero, plat::MB_ICONEXCLAMATION, actions);
}

// '+' and '-': the first shows the step of the piloted object, the next ones while it is shown
// double or halve it.
bool changePas(TfigureVarenda& f, std::uint8_t k) {
    // During the step review the two keys walk through the history instead, and the piloting step
    // is left alone.
    if (f.revueEtapes) {
        base::appelleCrochet<TfigureVarenda&>(k == touchePlus ? crochetsEvenements.etapeSuivanteHistorique
                                                 : crochetsEvenements.etapePrecedenteHistorique,
                                 f);
        return true;
    }
    const int p = f.objetPilote;
    // Object numbers start at 1 and 0 means that nothing is piloted, so both ends are checked
    // before the object is read.
    if (fenetre(f) == 0 || p < 1 || p > f.nbObjets) return false;
    // With the caption hidden the test stops before the change, so the first press alters nothing.
    // Once it is shown, a step of 0.1 becomes 0.2 with '+' or 0.05 with '-'; a refused change
    // returns before the caption is rebuilt.
    if (f.pasPilotageAffiche && !changePasDePilotage(f, k == touchePlus ? 2 : 0.5)) return false;
    // The step is the object's last real, read after the change so that the caption shows the new
    // value. An object without reals gives an empty text.
    const int dernier = objetNumero(f, p).nbReelsObj;
    const std::string texte = dernier > 0 ? base::texteReel(reelObjet(f, p, dernier)) : std::string();
    f.textePasPilotage = base::Chaine80::de(std::string_view(texte).substr(0, longueurMaxTextePas));
    // The flag is up for this one redraw only, so the redraw has to stay between the two
    // assignments.
    f.modeChangementPas = 1;
    redessineFigure(f);
    f.modeChangementPas = 0;
    return true;
}

// One press ends one thing, in this order: the step review, the repetition, the trace modes. With
// a repetition running inside a trace mode, the first Escape stops the timers and leaves the trace
// for a later one. Leaving the review returns false, like an Escape that found nothing to end.
bool echappe(TfigureVarenda& f) {
    if (f.revueEtapes) {
        base::appelleCrochet<TfigureVarenda&>(crochetsEvenements.basculeHistorique, f);
        return false;
    }
    if (f.repetitionEnCours) {
        arreteMinuteries(f);
        return true;
    }
    if (enModeTrace(f)) {
        arreteTraces(f);
        metAJourMenus(f);
        return true;
    }
    return false;
}

void afficheRappels(TfigureVarenda& f) { base::appelleCrochet(crochetsEvenements.afficheRappels, f.numeroFigure); }

// The recall chooser for a selection command.
void choisitPourSelection(TfigureVarenda& f, std::uint16_t c) {
    // Without the hook the code is 0, eligibiliteTous, which leaves out only the objects with
    // forbidden access.
    const std::uint16_t code =
        crochetsEvenements.codeEligibiliteDeCommande ? crochetsEvenements.codeEligibiliteDeCommande(c) : 0;
    base::appelleCrochet(crochetsEvenements.afficheRappelsUtiles, f.numeroFigure, fenetre(f), c, std::int32_t{0}, code);
}

// These commands work in two steps: executeCommandeMenu only opens the chooser, and the effect on
// the chosen objects comes later from appliqueCommandeASelection.
bool commandeSelection(std::uint16_t c) {
    return c == 77 || c == 84 || c == 92 || c == 96 || c == 97 || c == 98 || (c >= 106 && c <= 111) || c == 116;
}

// A new command that changes what the menus show must be listed here, otherwise
// executeCommandeMenu does not refresh them after it.
bool rafraichitMenusApres(std::uint16_t c) {
    switch (c) {
    case 80: case 82: case 83: case commandeAnnuler: case 99: case 112: case 117: case 121:
    case commandeAnnulerAnnuler: case 178:
        return true;
    default: return false;
    }
}

void tickTemps(TfigureVarenda& f, std::uint32_t t, bool enTable) {
    // A new period is taken up at the next tick, by killing the timer and setting it again. The
    // flag is cleared even when there is no running timer or window to restart.
    if (f.periodeTempsModifiee) {
        f.periodeTempsModifiee = 0;
        if (f.tempsActif && fenetre(f)) {
            plat::killTimer(fenetre(f), minuterieTemps);
            plat::setTimer(fenetre(f), minuterieTemps, f.periodeTemps);
        }
    }
    // Both are taken before the time moves: the mark is the revision to go back to, and the
    // written values tell whether the tick changed anything that is saved.
    const base::MarqueModification avant = f.figureModifiee;
    const base::ValeursEcrites libres = valeursLibres(f);
    // The time is read from the clock at each tick, not added up from the period, so late or
    // dropped ticks do not make it drift.
    fixeReelObjet(f, objetTemps, 1, base::secondesDuJour());
    recalculeEtRedessineDependants(f, TensembleObjets::de({objetTemps}));
    f.figureModifiee = 1;
    // A tick that moved nothing written is no change: redo and what a host learnt still hold.
    if (valeursLibres(f) == libres) f.figureModifiee.remetRevision(avant);
    // Set before the move is signalled, so that whoever answers the signal already finds the time
    // object as the last one moved.
    f.dernierLibreBouge = objetTemps;
    // The window is read before the signal, because a host may close the figure in answer to it.
    const plat::Hwnd h = fenetre(f);
    if (!signaleMouvementPilote(f, raisonTemps) || !toujoursOuverte(f, enTable)) return;
    // Only this timer's waiting ticks: another timer of the same period keeps its own.
    if (h) plat::removeMessagesWithParam(h, plat::WM_TIMER, t);
}

void minuterie(TfigureVarenda& f, std::uint32_t t, bool enTable) {
    // The shared routine gets from here what depends on the plane figure: how to advance a
    // repetition, whether the figure outlived a step, and what a tick of the time object does.
    base::minuterieFigure(
        f, t, tablePartagee(), fenetre, avanceRepetition, [&] { return toujoursOuverte(f, enTable); },
        [&] { tickTemps(f, t, enTable); });
}

// The user objects of the set (9 to the count) get the flag set or cleared.
void marqueEnsemble(TfigureVarenda& f, const TensembleObjets& s, std::uint16_t masque, bool actif, int premier) {
    // The start keeps the predefined objects out: from 9, a set holding 3 and 12 changes object 12
    // only, while a caller passing 1 reaches both. The table is indexed by the object number
    // itself.
    for (int i = premier; i <= f.nbObjets; ++i)
        if (s.contient(static_cast<unsigned>(i))) fixeMarqueObjet(f.objets[static_cast<std::size_t>(i)], masque, actif);
}

}  // namespace

// What a mouse gesture needs of the plane's records (base/gestesouris.h).
struct GestesVarenda {
    using Figure = TfigureVarenda;
    // A gesture lasts as long as the left button's capture or the right button's drag;
    // executeCommandeClavier refuses keys on the same two flags.
    static bool enCours(const TfigureVarenda& f) { return f.saisieBoutonGauche || f.glissementBoutonDroit; }
    static bool ecrit(const TfigureVarenda& f, std::string& texte) {
        // The hook answers 0 on success. An unset hook counts as a failure, so the text must not
        // be used then.
        return crochetsTexte.ecritTexteFigure && crochetsTexte.ecritTexteFigure(f, texte) == 0;
    }
    static TfigureVarenda* figureOuverte(std::int32_t numero) { return figureNumero(numero); }
};

// Gives keys that have no character a code in the same range as the characters, so that one switch
// serves both. Shift changes the arrows only: plain ones steer the piloted object, shifted ones
// move the view. F5 gives 215 + 4 = 219, and a key without a code gives 0.
std::uint8_t codeToucheVirtuelle(std::uint16_t vk, bool maj) {
    switch (vk) {
    case plat::VK_ESCAPE: return toucheEchap;
    case plat::VK_LEFT: return maj ? toucheMajGauche : std::uint8_t(flecheGauche);
    case plat::VK_UP: return maj ? toucheMajHaut : std::uint8_t(flecheHaut);
    case plat::VK_RIGHT: return maj ? toucheMajDroite : std::uint8_t(flecheDroite);
    case plat::VK_DOWN: return maj ? toucheMajBas : std::uint8_t(flecheBas);
    default:
        if (vk >= plat::VK_F1 && vk <= plat::VK_F12) return static_cast<std::uint8_t>(toucheF1 + (vk - plat::VK_F1));
        return 0;
    }
}

std::uint8_t codeCaractere(std::uint16_t caractere) { return base::codeCaractereCommande(caractere); }

bool traiteToucheVirtuelle(TfigureVarenda& f, std::uint16_t vk) {
    switch (vk) {
    case plat::VK_RETURN:
        // An Enter press is followed by its own character message; the flag lets the keyboard
        // state know it, and traiteCaractere drops what absorbe claims. Enter counts as handled
        // even outside the on-demand trace.
        etatClavier.entreeVue = true;
        if (f.modeTraceALaDemande) base::appelleCrochet<TfigureVarenda&>(crochetsEvenements.marqueObjetsTraces, f);
        return true;
    // Modifiers only note that they are down. The flags are read by the next key, for the arrow
    // codes and for the shifted letters.
    case plat::VK_SHIFT: etatClavier.shift = true; return false;
    case plat::VK_CONTROL: etatClavier.ctrl = true; return false;
    // Escape leaves the switch instead of returning, since its command still has to run below. The
    // flag is for the character that follows the same press, which could otherwise end a second
    // thing.
    case plat::VK_ESCAPE: etatClavier.echapVue = true; break;
    default: break;
    }
    const std::uint8_t k = codeToucheVirtuelle(vk, etatClavier.shift);
    // Code 0 stops here, so keys that type something are left to their character message.
    return k != 0 && executeCommandeClavier(f, k);
}

bool traiteCaractere(TfigureVarenda& f, std::uint16_t caractere) {
    if (etatClavier.absorbe(caractere)) return false;
    return executeCommandeClavier(f, codeCaractere(caractere));
}

bool executeCommandeClavier(TfigureVarenda& f, std::uint8_t k) {
    // No key command runs while an object is held by the mouse, since it could change the figure
    // in the middle of the drag.
    if (f.saisieBoutonGauche || f.glissementBoutonDroit) return false;
    const bool maj = etatClavier.shift;
    switch (k) {
    case flecheHaut: case flecheBas: case flecheDroite: case flecheGauche: return piloteAuClavier(f, k);
    case toucheEchap: return echappe(f);
    case touchePlus: case toucheMoins: return changePas(f, k);
    case toucheInferieur: return autorise(f, 87) && executeCommandeMenu(f, 87);
    case toucheSuperieur: return autorise(f, 86) && executeCommandeMenu(f, 86);
    case toucheQuestion: case toucheF1:
        if (!fenetre(f)) return false;
        aide(f);
        return true;
    case toucheC:
        // Without Shift the letter leaves the switch and is tried by executeCommandesDeTouche at
        // the end; with Shift it ends here, even when the command is not available. N, R, S and T
        // follow the same pattern.
        if (!maj) break;
        if (autorise(f, 78)) afficheRappels(f);
        return false;
    // The keys of menu commands go through the commands, and so through their check.
    case toucheN:
        if (!maj) break;
        return executeCommandeMenu(f, 80);
    case toucheR:
        if (!maj) break;
        if (!autorise(f, commandeRepereAffiche)) return false;
        executeCommandeMenu(f, commandeRepereAffiche);
        return true;
    case toucheS:
        if (!maj) break;
        executeCommandeMenu(f, 85);
        return true;
    case toucheT:
        if (!maj) break;
        // The key of command 99: refused where the command is, the menus told like it.
        return autorise(f, 99) && executeCommandeMenu(f, 99);
    case toucheCtrlB:
        // The permission asked is that of command 81, which also repeats the current command, and
        // not that of the command about to be repeated.
        if (!fenetre(f) || occupee(f) || !autorise(f, 81)) return false;
        executeCommandeMenu(f, f.commandeCourante);
        return true;
    case toucheCtrlM:
        if (!fenetre(f) || occupee(f) || !autorise(f, 91)) return false;
        ouvreDialogue(f, 91);
        return true;
    case toucheMajHaut: return decaleCadrage(f, 0, -5);
    case toucheMajBas: return decaleCadrage(f, 0, 5);
    case toucheMajGauche: return decaleCadrage(f, -5, 0);
    case toucheMajDroite: return decaleCadrage(f, 5, 0);
    case toucheF2:
        if (autorise(f, 78)) afficheRappels(f);
        return false;
    case toucheF3:
        // A null comment and an empty one are treated alike: nothing opens.
        if (f.commentaire && *f.commentaire && autorise(f, 79))
            base::appelleCrochet(crochetsEvenements.afficheCommentaire, f.numeroFigure);
        return false;
    default: break;
    }
    return executeCommandesDeTouche(f, k);
}

// executeCommandeMenu asks this before commandeSelection, so a number accepted by both would open
// the dialog and not the chooser.
bool commandeParDialogue(std::uint16_t c) {
    // Beside the constructions, the commands of the dialog's particular rows.
    return usageCode(c, usageDialogue) || (c >= 68 && c <= 70) || c == 89 || c == 90 || c == 91 || c == 95 ||
           c == 100 || c == codePasPilotage || c == 124;
}

bool executeCommandeMenu(TfigureVarenda& f, std::uint16_t c) {
    // Starts true, so commands that only open a window count as done; those whose helper can
    // refuse overwrite it. The value is both the result and the condition for refreshing the
    // menus.
    bool agi = true;
    const std::int32_t n = f.numeroFigure;
    switch (c) {
    case 78: afficheRappels(f); break;
    case 79:
        if (f.commentaire && *f.commentaire) base::appelleCrochet(crochetsEvenements.afficheCommentaire, n);
        break;
    case 80: agi = basculeNomsDesPoints(f); break;
    case 81:
        // The last test prevents endless recursion, as 81 could be its own current command. The
        // repeated command's result is not passed on: agi stays true.
        if (fenetre(f) && !occupee(f) && f.commandeCourante != 81) executeCommandeMenu(f, f.commandeCourante);
        break;
    case 82: case 83:
        // A refusal has already shown its message and no mode has changed, so this returns at once
        // and skips the menu refresh below.
        if (!basculeModeTrace(f, c == 83)) return true;
        break;
    case 85:
        agi = separeNomsDesPoints(f);
        if (agi) redessineFigure(f);
        break;
    case 86: agi = zoomeCadrage(f, facteurZoom); break;
    case 87: agi = zoomeCadrage(f, 1 / facteurZoom); break;
    case 88: base::appelleCrochet(crochetsEvenements.afficheFenetreStyle, n); break;
    case commandeAnnuler: agi = annule(f); break;
    case 94: base::appelleCrochet<TfigureVarenda&>(crochetsEvenements.basculeHistorique, f); break;
    case 99: basculeTemps(f); break;
    case 112:
        // The lambdas keep a copy of the number and not the figure, as the shared variables are
        // entered and released by number.
        base::basculeImportationFigure(
            f, f.importationActive, [n] { inscritVariablesPartagees(n); }, [n] { libereVariablesPartagees(n); });
        break;
    case 114: base::appelleCrochet(crochetsEvenements.afficheFiltreMenus, n); break;
    case 117:
        basculeTraitsEpais(f);
        // An autonomous figure also hands its choice on to the next figure through the shared
        // table. It is read after the toggle, so the new value is the one passed on.
        if (figureAutonome(f)) tablePartagee()->traitsEpaisProchaineFigure = f.traitsEpais != 0;
        f.figureModifiee = 1;
        break;
    case 118: base::appelleCrochet(crochetsEvenements.afficheEditeurFigure, n); break;
    case 120: base::appelleCrochet(crochetsEvenements.afficheEditeurCommentaire, n); break;
    case 121: basculeCadreImage(f); break;
    case commandeAnnulerAnnuler: agi = annuleAnnulation(f); break;
    case 123: copieImageFigure(f, copieBitmapEcran); break;
    case 128: base::appelleCrochet(crochetsEvenements.afficheFenetreValFon, n); break;
    case 178: agi = basculeRepereAffiche(f); break;
    case 179:
        // Refused in a trace mode. The test comes before the undo copy, so a refusal leaves no
        // empty undo step, and the copy comes before the view moves, so that undoing brings the
        // old view back.
        agi = !enModeTrace(f);
        if (agi) {
            empileAnnulation(f, f);
            revientAuCadrageInitial(f);
        }
        break;
    case 301: ouvreDialogue(f, 301); break;
    case 302: AppelAideVR32(fenetre(f), 3, 0); break;
    case 303: base::appelleCrochet<TfigureVarenda&>(crochetsEvenements.etapeSuivanteHistorique, f); break;
    case 304: base::appelleCrochet<TfigureVarenda&>(crochetsEvenements.etapePrecedenteHistorique, f); break;
    // Goes through the F1 key to share its conditions: no help during a drag or without a window.
    case 305: executeCommandeClavier(f, toucheF1); break;
    default:
        // A number that passes none of these three tests does nothing, yet the result is true
        // because agi keeps its first value.
        if (c >= 1001 && c <= 1050) ouvreDialogue(f, c);
        else if (commandeParDialogue(c)) ouvreDialogue(f, c);
        else if (commandeSelection(c)) choisitPourSelection(f, c);
        break;
    }
    if (c < 256 && agi && rafraichitMenusApres(c)) metAJourMenus(f);
    return agi;
}

void appliqueCommandeASelection(TfigureVarenda& f) {
    const std::uint16_t p = f.commandeSelectionEnAttente;
    // A reference to the figure's own set: emptying it below empties the figure's selection.
    TensembleObjets& s = f.selection;
    const int premierUtilisateur = nombreObjetsPredefinis + 1;
    if (!s.estVide()) {
        switch (p) {
        // Only one object can be piloted, so just the first of the set is used.
        case 77: choisitObjetPilote(f, base::premierElement(s)); break;
        case 84: f.selectionTrace = s; break;
        case 92: supprimeEnsemble(f, s); break;
        case 96: case 97:
            // The undo copy must be taken before the marks change. Of each pair of commands one
            // sets the mark and the other clears it: here 96 sets and 97 clears.
            empileAnnulation(f, f);
            marqueEnsemble(f, s, marqueSecondeSolution, p == 96, premierUtilisateur);
            break;
        case 98: case 111: appliqueAttributEnsemble(f, s, p == 98); break;
        case 107: case 108:
            empileAnnulation(f, f);
            marqueEnsemble(f, s, marqueBloque, p == 107, premierUtilisateur);
            // A piloted object that gets locked is let go, so that the arrow keys no longer have
            // it as their target. Unlocking with 108 does not take it up again.
            if (p == 107 && s.contient(f.objetPilote)) f.objetPilote = 0;
            break;
        case 109: case 110:
            empileAnnulation(f, f);
            // Starts at 1 because access can be forbidden to the predefined objects as well; 110
            // forbids and 109 gives it back.
            marqueEnsemble(f, s, marqueAccesInterdit, p == 110, 1);
            break;
        case 116:
            empileAnnulation(f, f);
            f.figureModifiee = 1;
            for (int i = 1; i <= f.nbObjets; ++i)
                if (s.contient(static_cast<unsigned>(i))) f.objets[static_cast<std::size_t>(i)].cadreLimitant = 0;
            break;
        default: break;
        }
        // Emptied once the command has used it, or the next selection command would start with
        // these objects.
        s = {};
    } else if (p == 77) {
        // For two commands an empty selection is an answer in itself: 77 then leaves nothing
        // piloted and 84 clears the trace selection. For the others it changes no object.
        f.objetPilote = 0;
    } else if (p == 84) {
        f.selectionTrace = {};
    }
    // The command becomes the current one even after an empty selection, so Ctrl+B or command 81
    // can open its chooser again.
    f.commandeCourante = p;
    f.commandeSelectionEnAttente = 0;
    f.figureModifiee = 1;
}

bool traiteMessageFigure(TfigureVarenda& f, const TmessageFigure& m) {
    // Comes before anything else, since the modifier count and the shifted commands depend on this
    // reading.
    etatClavier.lis();
    const int modificateurs = etatClavier.nombre();
    // Two modifiers held: the shortcut to the figure-text editor, nothing else; a button's
    // release still goes through, so that no drag outlives its button.
    if (modificateurs >= 2 && m.message != messageGaucheHaut && m.message != messageDroitHaut) {
        // With Ctrl and Shift held, E opens the editor while T is taken without running command
        // 99. Sizes and timer ticks arriving meanwhile are taken in the same way, with no effect.
        if (m.message == messageToucheBas && m.wParam == 'E')
            base::appelleCrochet(crochetsEvenements.afficheEditeurFigure, f.numeroFigure);
        return true;
    }
    // The step caption is removed before the message is handled, unless the message is one that
    // keeps it; changePas needs it still standing at the next '+' or '-'.
    if (f.pasPilotageAffiche && !base::gardeLegendePas(m.message, m.wParam)) redessineFigure(f);
    // Read before the handlers run: afterwards, a figure that never was in the table could not be
    // told from one just closed. The window is taken now for the same use after them.
    const bool enTable = figureNumero(f.numeroFigure) == &f;
    const plat::Hwnd h = fenetre(f);
    switch (m.message) {
    case messageTaille: redimensionneFigure(f); return true;
    case messageToucheBas:
        // Auto-repeat coalesced: the waiting presses of this key only, so that another key
        // (Enter, whose character follows) is not lost.
        if (h) plat::removeMessagesWithParam(h, plat::WM_KEYDOWN, static_cast<plat::WParam>(m.wParam));
        return traiteToucheVirtuelle(f, static_cast<std::uint16_t>(m.wParam));
    case messageToucheHaut:
        if (m.wParam == plat::VK_SHIFT) etatClavier.shift = false;
        else if (m.wParam == plat::VK_CONTROL) etatClavier.ctrl = false;
        return true;
    case messageCaractere: {
        // Here the waiting repeats are removed after the handling, so those that piled up during a
        // slow redraw go too; hence the check that the figure is still open.
        const bool r = traiteCaractere(f, static_cast<std::uint16_t>(m.wParam));
        if (h && toujoursOuverte(f, enTable))
            plat::removeMessagesWithParam(h, plat::WM_CHAR, static_cast<plat::WParam>(m.wParam));
        return r;
    }
    // Only the low word is the command number: 0x00010057 runs command 87, whatever the high word
    // says about its source.
    case messageCommande: return executeCommandeMenu(f, static_cast<std::uint16_t>(m.wParam & 0xFFFF));
    case messageMinuterie: minuterie(f, static_cast<std::uint32_t>(m.wParam), enTable); return true;
    default:
        // Mouse messages have their handlers looked up by message. One without a handler is
        // ignored, and the answer is true in both cases.
        if (const auto s = crochetsEvenements.souris(m.message)) s(f, m);
        return true;
    }
}

}  // namespace vr

bool traiteMessageVRParNumero(std::int32_t numero, vr::TmessageFigure* message) {
    return base::gardeEntree(false, [&] {
        vr::TfigureVarenda* f = vr::figureNumero(numero);
        // An unknown number or a null record is answered with true and nothing is done.
        if (!f || !message) return true;
        // The record is copied: a handler may change what the host's pointer shows.
        const vr::TmessageFigure m = *message;
        // Kept from before the handling: together with the state afterwards it tells whether this
        // message ended the repetition.
        const bool animation = f->repetitionEnCours != 0;
        // A request is kept only if the figure can still be saved after it, whatever road it
        // took in the handler; a drag is told once when it ends, a piloting key checked by its step.
        // A mouse gesture that wrote nothing new keeps the revision it found.
        std::optional<vr::ChangementDemande> changement;
        // Stays empty for messages that ask for no change, and the acceptance after the handler is
        // then skipped.
        if (base::messageDemande(m.message, m.wParam)) changement.emplace(*f);
        // A clock's tick refused stops the clocks, so that the next one does not repeat it.
        const bool tic = m.message == plat::WM_TIMER;
        // Built before the handler runs, because it has to see the figure as it was before the
        // gesture's message.
        base::GesteSouris<vr::GestesVarenda> geste(*f, m.message);
        const bool r = vr::traiteMessageFigure(*f, m);
        if (changement) changement->accepte(tic ? vr::arreteMinuteries : nullptr);
        geste.termine();
        // The handler may have closed the figure.
        if (vr::TfigureVarenda* g = vr::figureNumero(numero))
            base::signaleFinDeChangement(*g, static_cast<std::int32_t>(m.message), animation && !g->repetitionEnCours,
                                         vr::phraseDeNumero, vr::texteFigureEcrivible);
        return r;
    });
}
