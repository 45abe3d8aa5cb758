// The space figure's event dispatcher: sizes, keys, characters, menu commands and timers, the key
// and menu command tables, and the selection commands the recall chooser completes.
#include "space/ui/evenements.h"

#include <numbers>
#include <optional>
#include <string>
#include <string_view>

#include "base/annexe.h"
#include "base/chaines.h"
#include "base/erreurs.h"
#include "base/evenementsfigure.h"
#include "base/fenetres.h"
#include "base/gestesouris.h"
#include "base/messages.h"
#include "base/nombres.h"
#include "base/revision.h"
#include "base/tablepartagee.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/annulation.h"
#include "space/model/commandedialogue.h"
#include "space/model/commandes.h"
#include "space/model/nouvellefigure.h"
#include "space/model/sauvegardefigure.h"
#include "space/model/suppression.h"
#include "space/solids/cache.h"
#include "space/solids/cadrage.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/mouvement.h"
#include "space/solids/options.h"
#include "space/solids/peinture.h"
#include "space/solids/sortieimage.h"
#include "space/solids/tracesecran.h"
#include "space/solids/vues.h"
#include "space/text/actions.h"
#include "space/text/crochetsinterface.h"
#include "space/text/ecriture.h"
#include "space/text/noms.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/pilotage.h"

// Turns the window events of a space figure into actions on it. traiteMessageKRParNumero takes a
// host's record by figure number, and traiteMessage sorts it: key-downs and characters become
// codes for commandeClavier, menu commands go to commandeMenu, timers to minuterie, mouse messages
// to a hook. The two command functions call each other, so a key and a menu entry share one
// implementation. Selection commands take two steps: choisitPourSelection stores the command and
// opens the chooser, and appliqueSelection applies it to the answer. Held modifiers, the Enter and
// Escape marks and the zoom factor are shared by all figures, and installeEvenements resets them.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

static_assert(sizeof(TmessageFigure) == 16, "hosts fill the record as four 32-bit integers");
// The clock is started and stopped here under the first name, while basculeMinuterieTemps receives
// just a window, a flag and a delay. Both sides must therefore agree on the timer's number.
static_assert(minuterieTemps == base::minuterieObjetTemps);

// The static is built on the first call, so load code in another source can fill in hooks whatever
// the order in which statics are initialised.
CrochetsEvenements& crochetsEvenements() {
    static CrochetsEvenements c;
    return c;
}

// One record serves the whole process. traiteMessage refreshes it before dispatching, and
// traiteTouche also sets it, so that key-downs arriving without a message record still count Shift
// and Ctrl.
TtouchesTenues& touchesTenues() {
    static TtouchesTenues t;
    return t;
}

// This unit's code lives in a named namespace, its helpers found before any same-named helper of
// another source of the library's batch; the declared functions forward to it.
namespace evenements_espace {

// Enter's and Escape's key-downs: the character that follows each is theirs, not a command.
base::EntreeEchapVues& etatEntree() {
    // traiteTouche sets the marks and traiteCar asks absorbe() before running anything. Escape
    // already acts on its key-down, so its character could otherwise be dispatched as a second
    // command.
    static base::EntreeEchapVues e;
    return e;
}

// The factor of '<', '>' and commands 86, 87; set when the library loads.
double& facteurZoom() {
    // Enlarging passes this factor and reducing passes its inverse, so one step each way cancels
    // out: 1.05 × (1 / 1.05) = 1.
    static double z = 1.05;
    return z;
}

// Key command codes.
enum : std::uint8_t {
    // The codes up to 84 are the ASCII codes of their characters ('+' is 43, 'N' is 78), so typed
    // characters can share one switch with the key-down codes from 211 upward, which
    // codeToucheVirtuelle produces.
    toucheEchap = 27,
    touchePlus = 43,
    toucheMoins = 45,
    toucheInferieur = 60,
    toucheSuperieur = 62,
    toucheQuestion = 63,
    toucheN = 78,
    toucheR = 82,
    toucheS = 83,
    toucheT = 84,
    toucheCtrlB = 130,
    toucheCtrlM = 141,
    // tourneAuClavier recognises the Shift+arrow codes as the range 211 to 214, so these four must
    // stay adjacent, with Haut first and Droite last.
    toucheMajHaut = 211,
    toucheMajBas = 212,
    toucheMajGauche = 213,
    toucheMajDroite = 214,
    // The function keys need twelve consecutive codes from here, because codeToucheVirtuelle adds
    // the distance from F1: F5 gives 215 + 4 = 219. The numbers not named here are still produced,
    // and go to the figure's own key commands.
    toucheF1 = 215,
    toucheF2 = 216,
    toucheF3 = 217,
    toucheF5 = 219,
    toucheF7 = 221,
    toucheF8 = 222,
    toucheF9 = 223,
    toucheF11 = 225,
    toucheF12 = 226,
    toucheMajPageHaut = 228,
    toucheMajPageBas = 229,
    toucheMajCtrlHaut = 230,
    toucheMajCtrlBas = 231,
    toucheMajCtrlGauche = 232,
    toucheMajCtrlDroite = 233,
    toucheModF1 = 234,
    toucheCtrlPlus = 246,
    toucheCtrlMoins = 247,
};

constexpr std::uint32_t minuterieCouvertureHote = minuterieTemps + 1;  // the host-covering window's own
constexpr std::int32_t decalageClavier = 5;                            // pixels of a Shift+Ctrl+arrow

// Forward: the key map and the menu table call each other.
void commandeClavier(TfigureKorimble& f, std::uint8_t k);
void commandeMenu(TfigureKorimble& f, std::uint16_t c);

TtableDesVariablesPartagees* table() { return VRTableDesVariablesPartagees(); }
bool annexeOuverte() { return base::fenetreAnnexeOuverte(table()); }
bool autorise(const TfigureKorimble& f, unsigned c) { return f.commandesPermises.contient(c); }
bool enModeTrace(const TfigureKorimble& f) { return f.modeTrace || f.modeTraceALaDemande; }
// While repetitions or a trace mode run, the repeat command and the modify-object key are refused.
bool occupee(const TfigureKorimble& f) { return f.repetitionsEnMarche || enModeTrace(f); }
plat::Hwnd fenetre(const TfigureKorimble& f) { return fenetreDessinFigure(f); }
// A null pointer and an empty string both count as no comment.
bool aUnCommentaire(const TfigureKorimble& f) { return f.texteCommentaire && *f.texteCommentaire; }

// Whether the figure is still the open figure of its number (a host may destroy it while it
// handles a message sent to it). A figure outside the table is taken as open.
bool toujoursOuverte(const TfigureKorimble& f, bool enTable) {
    return !enTable || figureDeNumero(f.numeroFigure) == &f;
}

void metAJourMenus(TfigureKorimble& f) {
    base::appelleCrochet<TfigureKorimble&>(crochetsEvenements().metAJourEtatMenus, f);
}
void ouvreDialogue(TfigureKorimble& f, std::uint16_t c) {
    base::appelleCrochet(crochetsEvenements().ouvreDialogueCommande, f.numeroFigure, c);
}
void afficheRappels(TfigureKorimble& f) { base::appelleCrochet(crochetsEvenements().afficheRappels, f.numeroFigure); }
void afficheCommentaire(TfigureKorimble& f) {
    base::appelleCrochet(crochetsEvenements().afficheCommentaire, f.numeroFigure);
}

void aide(TfigureKorimble& f) { base::aideFigure(AppelAideKR32, fenetre(f), f.revueEtapes); }

// The clock started or stopped on the drawing window, its flag toggled in any case.
void basculeHorloge(TfigureKorimble& f) { base::basculeMinuterieTemps(fenetre(f), f.horlogeEnMarche, f.delaiHorloge); }

// Commands 82 and 83: a trace mode entered or left; refused with a message on an empty trace
// selection (false).
bool basculeModeTrace(TfigureKorimble& f, bool aLaDemande) {
    // The switching logic is shared in base, and this table hands it the space functions to call.
    // They are matched by position, so exchanging the two start functions would compile and start
    // the wrong mode.
    const base::ActionsModesTrace<TfigureKorimble> actions{arreteModesTrace, demarreTraceALaDemande, demarreModeTrace,
                                                           metAJourMenus};
    return base::basculeModeTraceFigure(f, aLaDemande, phraseDeNumero, plat::MB_ICONEXCLAMATION | plat::MB_TASKMODAL,
                                        actions);
}

// Escape and the isolated-plane command both leave through here. The flag is cleared first, so
// that none of the three steps that follow runs with it still set. Refreshing the menus is left to
// the caller.
void quittePlanIsole(TfigureKorimble& f) {
    f.planIsoleActif = 0;
    prepareSolidesCachants(f);
    calculeDessinFigure(f);
    redessineFigure(f);
}

// The figure is marked modified by the view alone: a redo that waits still holds.
void vue(TfigureKorimble& f, double vertical, double horizontal, double frontal) {
    fixeVueEtMemorise(f, vertical, horizontal, frontal);
}

void vueInitiale(TfigureKorimble& f) {
    vue(f, f.anglesInitiaux[0], f.anglesInitiaux[1], f.anglesInitiaux[2]);
}

// The keyboard turns: the axis and sign of each as the mouse turns the view.
bool tourneAuClavier(TfigureKorimble& f, std::uint8_t k) {
    // A held front plane refuses the arrow turns but still allows the Page Up and Page Down turns,
    // which go about the third axis.
    const bool fleche = k >= toucheMajHaut && k <= toucheMajDroite;
    if (!f.vueModifiable || f.cadrageInterdit || (fleche && f.planDeFaceMaintenu)) return false;
    // The step is kept in degrees and the turn is made in radians: a step of 5 gives 5 × π / 180,
    // about 0.087. The sign then comes from the key, and the default case below is reached by
    // toucheMajPageBas, the one remaining code that commandeClavier sends here.
    const double s = f.pasRotationClavier * std::numbers::pi / 180;
    switch (k) {
        case toucheMajHaut: return tourneVueEtMemorise(f, 0, 1, 0, -s);
        case toucheMajBas: return tourneVueEtMemorise(f, 0, 1, 0, s);
        case toucheMajGauche: return tourneVueEtMemorise(f, 1, 0, 0, -s);
        case toucheMajDroite: return tourneVueEtMemorise(f, 1, 0, 0, s);
        case toucheMajPageHaut: return tourneVueEtMemorise(f, 0, 0, 1, s);
        default: return tourneVueEtMemorise(f, 0, 0, 1, -s);
    }
}

// The value a piloting step caption shows: the piloted object's last real.
std::string textePasPilotage(const TfigureKorimble& f) {
    // The last real's index is the first one plus the count minus one: a first index of 40 with 3
    // reals gives 42. An object without reals yields an empty text, since that sum would point
    // before its own reals.
    const TdescripteurObjet& d = objetNumero(f, f.objetPilote);
    if (d.nbReels == 0) return {};
    return base::texteReel(reelNumero(f, d.premierReel + d.nbReels - 1));
}

// The lower bound also rejects 0, the value that appliqueSelection stores for no piloted object.
// The upper bound rejects a number past the present object count.
bool objetPiloteValide(const TfigureKorimble& f) {
    return f.objetPilote >= premierObjetUtilisateur && f.objetPilote <= f.nombreObjets;
}

// '+', '-', Ctrl+'+', Ctrl+'-': the first shows the step, each further one while it is shown
// changes it.
void changePas(TfigureKorimble& f, std::uint8_t k) {
    const bool moins = k == toucheMoins || k == toucheCtrlMoins;
    // During a review of the construction steps the same keys walk through the history, and no
    // step size is touched.
    if (f.revueEtapes) {
        base::appelleCrochet<TfigureKorimble&>(
            moins ? crochetsEvenements().etapePrecedenteHistorique : crochetsEvenements().etapeSuivanteHistorique, f);
        return;
    }
    const bool affiche = f.messagePasAffiche != 0;
    // The kind of step is chosen only when the caption appears: Ctrl selects the rotation step,
    // the plain sign the piloting step. While the caption is shown both forms act on that kind, so
    // '+' after Ctrl+'+' still changes the rotation step.
    if (!affiche) f.messagePasRotation = (k == toucheCtrlPlus || k == toucheCtrlMoins) ? 1 : 0;
    const bool rotation = f.messagePasRotation != 0;
    // A rotation step needs only a window, but a piloting step also needs a valid object, because
    // the caption reads that object's last real.
    if (!fenetre(f) || (!rotation && !objetPiloteValide(f))) return;
    // The first press gets past this block and merely shows the present value. Later ones multiply
    // the piloting step by 2 or 0.5, and a refused change returns before the caption is rebuilt.
    if (affiche) {
        if (rotation) changePasRotation(f, moins ? std::uint8_t{toucheCtrlMoins} : commandePasRotationPlus);
        else if (!changePasDePilotage(f, moins ? 0.5 : 2)) return;
    }
    // The degree sign in the figure's own encoding.
    const std::string texte = rotation ? base::texteReel(f.pasRotationClavier) + "\xB0" : textePasPilotage(f);
    // The caption field has a fixed size, so a longer text is cut to 80 characters.
    f.texteMessagePas = base::Chaine80::de(std::string_view(texte).substr(0, 80));
    // The request is raised around this single redraw. Any later redraw finds it down, which is
    // how traiteMessage takes the caption off the screen.
    f.messagePasAAfficher = 1;
    redessineFigure(f);
    f.messagePasAAfficher = 0;
}

// One press leaves one state, in the order of the tests: history review, timers, isolated plane,
// trace mode. With the clock running and a plane isolated, the first Escape stops the timers and
// the second one restores the full view.
void echappe(TfigureKorimble& f) {
    if (f.revueEtapes) {
        base::appelleCrochet<TfigureKorimble&>(crochetsEvenements().basculeHistorique, f);
    } else if (f.repetitionsEnMarche || f.horlogeEnMarche) {
        arreteMinuteries(f);
    } else if (f.planIsoleActif) {
        quittePlanIsole(f);
        metAJourMenus(f);
    } else if (enModeTrace(f)) {
        arreteModesTrace(f);
        metAJourMenus(f);
    }
}

// The recall chooser for a selection command, the command kept until the chooser answers.
void choisitPourSelection(TfigureKorimble& f, std::uint16_t c) {
    const CrochetsEvenements& h = crochetsEvenements();
    // Without the hook the code is 0, which is eligibiliteTous, so the chooser opens with no
    // restriction on the kind of object.
    const std::uint16_t code = h.codeEligibiliteDeCommande ? h.codeEligibiliteDeCommande(c) : 0;
    // Stored before the chooser is called, because appliqueSelection reads it: a chooser that
    // answers within the call would otherwise find the previous value.
    f.commandeSelectionEnAttente = c;
    base::appelleCrochet(h.afficheRappelsUtiles, f.numeroFigure, fenetre(f), c, std::int32_t{0}, code);
}

// commandeMenu asks this after its switch, so a command that returns from inside the switch gets
// no refresh from here.
bool rafraichitMenusApres(std::uint16_t c) {
    switch (c) {
        case commandeNomsDesPoints: case commandeModeTrace: case commandeSepareNoms: case commandeAnnuler:
        case commandeDialogueCreePrototype: case commandeTempsActif: case commandeTraitsEpais:
        case commandeLimiterImage: case commandeAnnulerAnnuler: case commandeRepereRxyz: case commandeFilDeFer:
        case commandeProjectionOblique: case commandePlanIsole: case commandePlanDeFaceMaintenu:
        case commandePointillesCaches: return true;
        default: return false;
    }
}

void tickHorloge(TfigureKorimble& f, std::uint32_t t, bool enTable) {
    // The revision and the written values are both taken before the time is stored. Taken later,
    // the comparison would find no difference even when the tick moved a written object, and a
    // real change would be hidden.
    const base::MarqueModification avant = f.figureModifiee;
    const base::ValeursEcrites libres = valeursLibres(f);
    // The time object's first real receives the seconds of the day, and whatever depends on the
    // object is then recalculated from it. Without a real nothing is stored, but the dependants
    // are still processed.
    const TdescripteurObjet& temps = objetNumero(f, objetTemps);
    if (temps.nbReels > 0) reelNumero(f, temps.premierReel) = base::secondesDuJour();
    recalculeEtRedessineDependants(f, TensembleObjets::de({objetTemps}));
    // A tick that moved nothing written is no change: redo and what a host learnt still hold.
    if (valeursLibres(f) == libres) f.figureModifiee.remetRevision(avant);
    f.dernierLibreBouge = objetTemps;
    // The window is read before the host is told of the move, since the host may destroy the
    // figure in that call. After the check below, the clean-up of waiting ticks needs only this
    // handle and the timer number.
    const plat::Hwnd h = fenetre(f);
    if (!signaleMouvementEtVerifie(f, raisonMouvementTemps) || !toujoursOuverte(f, enTable)) return;
    // Only this timer's waiting ticks: another timer keeps its own.
    if (h) plat::removeMessagesWithParam(h, plat::WM_TIMER, t);
}

void minuterie(TfigureKorimble& f, std::uint32_t t, bool enTable) {
    // The host-covering window's own timer is past the clock's.
    static_assert(minuterieCouvertureHote == minuterieTemps + 1);
    // The base function decides what each timer number does and calls back for the space-specific
    // parts. The lambdas hold references to this call's arguments, so they must not be kept beyond
    // it.
    base::minuterieFigure(
        f, t, table(), fenetre, avanceRepetition, [&] { return toujoursOuverte(f, enTable); },
        [&] { tickHorloge(f, t, enTable); });
}

// The chosen objects from `premier` to the object count get the flag set or cleared.
void marqueChoisis(TfigureKorimble& f, const TensembleObjets& s, std::uint16_t masque, bool actif, int premier) {
    // The loop runs over the figure's object numbers rather than the set's members, so a member
    // past the object count is ignored and no record beyond the last is touched.
    for (int i = premier; i <= f.nombreObjets; ++i)
        if (s.contient(static_cast<unsigned>(i))) fixeMarqueObjet(objetNumero(f, i), masque, actif);
}

// The commands answered in the command dialog, as ranges of command numbers.
struct PlageCommandes {
    // Both ends belong to the range: {95, 95} is a single command.
    std::uint16_t premiere, derniere;
};
// commandeParDialogue scans the whole table, so the order of the ranges does not matter. For
// example 90 lies in {89, 91} and is accepted, while 92 falls in the gap before 95 and is refused.
constexpr PlageCommandes commandesDialogue[] = {
    {1, 76},    {89, 91},   {95, 95},   {100, 105}, {113, 113}, {115, 115}, {124, 127}, {129, 151},
    {153, 170}, {172, 176}, {181, 182}, {184, 192}, {194, 194}, {196, 198}, {201, 206}, {208, 214},
    {216, 219}, {232, 232}, {249, 254}};

// Posts a command to the drawing window, kept as the figure's last message first.
void posteCommande(TfigureKorimble& f, std::uint16_t c) {
    f.dernierMessage = {messageFigureCommande, c, 0, 0};
    // Posting lets the key handler finish before the command runs, when the window takes it from
    // its queue. commandeRepeter, by contrast, calls commandeMenu directly.
    plat::post(fenetre(f), plat::WM_COMMAND, c, 0);
}

// A result of 0 means that the key-down has no command, and traiteTouche then does nothing more
// with it; letters are left in this way to their character message. The modifiers are a parameter,
// so the result depends on the arguments alone.
std::uint8_t codeToucheVirtuelle(std::uint16_t vk, const TtouchesTenues& t) {
    const bool maj = t.shift, ctrl = t.ctrl;
    const auto fleche = [&](std::uint8_t majCtrl, std::uint8_t majSeule, std::uint8_t seule) {
        // Ctrl matters only together with Shift: Ctrl+Up gives the same piloting code as Up alone.
        return maj ? (ctrl ? majCtrl : majSeule) : seule;
    };
    switch (vk) {
        case plat::VK_ESCAPE: return toucheEchap;
        case plat::VK_PRIOR: return maj ? std::uint8_t{toucheMajPageHaut} : std::uint8_t{touchePilotePageHaut};
        case plat::VK_NEXT: return maj ? std::uint8_t{toucheMajPageBas} : std::uint8_t{touchePilotePageBas};
        case plat::VK_UP: return fleche(toucheMajCtrlHaut, toucheMajHaut, touchePiloteHaut);
        case plat::VK_DOWN: return fleche(toucheMajCtrlBas, toucheMajBas, touchePiloteBas);
        case plat::VK_RIGHT: return fleche(toucheMajCtrlDroite, toucheMajDroite, touchePiloteDroite);
        case plat::VK_LEFT: return fleche(toucheMajCtrlGauche, toucheMajGauche, touchePiloteGauche);
        // On a French keyboard the '6' key carries the minus sign, so it is treated like the
        // keypad's minus. Without Ctrl both return 0, and the sign arrives as the character 45
        // instead.
        case '6': case plat::VK_SUBTRACT: return ctrl ? toucheCtrlMoins : 0;
        case plat::VK_ADD: case plat::VK_OEM_PLUS: return ctrl ? toucheCtrlPlus : 0;
        default:
            // Shift, Ctrl or both select the second run of codes: Shift+F12 gives 234 + 11 = 245,
            // just below toucheCtrlPlus at 246, so the two groups do not meet.
            if (vk >= plat::VK_F1 && vk <= plat::VK_F12)
                return static_cast<std::uint8_t>(vk - plat::VK_F1 + (ctrl || maj ? toucheModF1 : toucheF1));
            return 0;
    }
}

std::uint8_t codeCaractere(std::uint16_t caractere) { return base::codeCaractereCommande(caractere); }

bool commandeParDialogue(std::uint16_t c) {
    for (const auto& p : commandesDialogue)
        if (c >= p.premiere && c <= p.derniere) return true;
    return false;
}

// commandeMenu asks this before it tries commandeParDialogue, so a number accepted by both opens
// the chooser and not the dialog.
bool commandeDeSelection(std::uint16_t c) {
    switch (c) {
        case commandePiloterAuClavier: case commandeSelectionTrace: case commandeSupprimer:
        case commandeBouclerPilotage: case commandeDeboucherPilotage: case commandeProteger:
        case commandeCopieRappels: case commandeInterdirePiloter: case commandeAutoriserPiloter:
        case commandeAutoriserAcces: case commandeInterdireAcces: case commandeDeproteger:
        case commandeNePasLimiter: return true;
        default: return false;
    }
}

void traiteTouche(TfigureKorimble& f, std::uint16_t vk) {
    if (annexeOuverte()) return;
    switch (vk) {
        // Enter is given no command code. Its key-down is noted for the character that follows,
        // and in trace-on-demand mode it does its work right here.
        case plat::VK_RETURN:
            etatEntree().entreeVue = true;
            if (f.modeTraceALaDemande) marqueObjetsTraces(f);
            return;
        case plat::VK_SHIFT: touchesTenues().shift = true; return;
        case plat::VK_CONTROL: touchesTenues().ctrl = true; return;
        // Escape leaves the switch instead of returning, because it has a command code as well,
        // which the last line runs.
        case plat::VK_ESCAPE: etatEntree().echapVue = true; break;
        default: break;
    }
    if (const std::uint8_t k = codeToucheVirtuelle(vk, touchesTenues())) commandeClavier(f, k);
}

void traiteCar(TfigureKorimble& f, std::uint16_t caractere) {
    if (annexeOuverte()) return;
    if (etatEntree().absorbe(caractere)) return;
    commandeClavier(f, codeCaractere(caractere));
}

void commandeClavier(TfigureKorimble& f, std::uint8_t k) {
    // A non-null etatGlisser means that a drag is in progress, and keys are then ignored so that
    // no command changes the figure under it. The annex test is repeated because
    // executeCommandeClavier and commandeMenu reach this function without passing through
    // traiteTouche.
    if (f.etatGlisser || annexeOuverte()) return;
    // For N, R, S and T the code alone does not decide. Without Shift their cases break out of the
    // switch, and the code goes on to the commands that the figure binds to that key.
    const bool maj = touchesTenues().shift;
    switch (k) {
        case touchePiloteHaut: case touchePiloteBas: case touchePiloteDroite: case touchePiloteGauche:
        case touchePilotePageHaut: case touchePilotePageBas: piloteAuClavier(f, k); return;
        case toucheEchap: echappe(f); return;
        case touchePlus: case toucheMoins: case toucheCtrlPlus: case toucheCtrlMoins: changePas(f, k); return;
        // The keys of menu commands go through the commands, and so through their check.
        case toucheInferieur:
            if (autorise(f, commandeReduire)) commandeMenu(f, commandeReduire);
            return;
        case toucheSuperieur:
            if (autorise(f, commandeAgrandir)) commandeMenu(f, commandeAgrandir);
            return;
        case toucheQuestion: case toucheF1:
            if (fenetre(f)) aide(f);
            return;
        case toucheN:
            if (!maj) break;
            commandeMenu(f, commandeNomsDesPoints);
            return;
        case toucheR:
            if (!maj) break;
            if (autorise(f, commandeRepereRxyz)) commandeMenu(f, commandeRepereRxyz);
            return;
        case toucheS:
            if (!maj) break;
            commandeMenu(f, commandeSepareNoms);
            return;
        case toucheT:
            if (!maj) break;
            // The key of command 99: refused where the command is, the menus told like it.
            if (autorise(f, commandeTempsActif)) commandeMenu(f, commandeTempsActif);
            return;
        case toucheCtrlB:
            // Repeating the repeat command would repeat for ever.
            if (fenetre(f) && !occupee(f) && f.derniereCommande != 0 && f.derniereCommande != commandeRepeter &&
                autorise(f, commandeRepeter))
                posteCommande(f, f.derniereCommande);
            return;
        case toucheCtrlM:
            if (fenetre(f) && !occupee(f) && autorise(f, commandeModifieObjet)) posteCommande(f, commandeModifieObjet);
            return;
        case toucheMajHaut: case toucheMajBas: case toucheMajGauche: case toucheMajDroite: case toucheMajPageHaut:
        case toucheMajPageBas: tourneAuClavier(f, k); return;
        // The offsets are in pixels with y growing downward, as in window coordinates, so up and
        // left are negative.
        case toucheMajCtrlHaut: decaleCadrage(f, 0, -decalageClavier); return;
        case toucheMajCtrlBas: decaleCadrage(f, 0, decalageClavier); return;
        case toucheMajCtrlGauche: decaleCadrage(f, -decalageClavier, 0); return;
        case toucheMajCtrlDroite: decaleCadrage(f, decalageClavier, 0); return;
        case toucheF2: afficheRappels(f); return;
        case toucheF3:
            if (aUnCommentaire(f) && autorise(f, commandeCommentaire)) afficheCommentaire(f);
            return;
        case toucheF5:
            commandeMenu(f, commandeSepareNoms);
            return;
        case toucheF7:
            if (autorise(f, commandeVueDeDessus)) commandeMenu(f, commandeVueDeDessus);
            return;
        case toucheF8:
            if (autorise(f, commandeVueDeFace)) commandeMenu(f, commandeVueDeFace);
            return;
        case toucheF9:
            if (autorise(f, commandeVueDeCote)) commandeMenu(f, commandeVueDeCote);
            return;
        case toucheF11:
            if (autorise(f, commandeVuePrecedente)) commandeMenu(f, commandeVuePrecedente);
            return;
        case toucheF12:
            if (autorise(f, commandeVueSuivante)) commandeMenu(f, commandeVueSuivante);
            return;
        // Shift+F1 and Ctrl+F1 both arrive as this code, while plain F1 asks for help.
        case toucheModF1:
            if (autorise(f, commandeVueInitiale)) commandeMenu(f, commandeVueInitiale);
            return;
        default: break;
    }
    // 255 is also what a character past 255 becomes: it must not run the commands bound to no key.
    if (k != toucheAucune) executeCommandesDeTouche(f, k);
}

// A case that breaks passes the menu refresh after the switch, and one that returns skips it.
// Numbers without a case are tried in order as a prototype, a selection command and a dialog
// command, and one that fits none of them does nothing.
void commandeMenu(TfigureKorimble& f, std::uint16_t c) {
    const std::int32_t n = f.numeroFigure;
    const CrochetsEvenements& h = crochetsEvenements();
    switch (c) {
        case commandeRappels: afficheRappels(f); break;
        case commandeCommentaire:
            if (aUnCommentaire(f)) afficheCommentaire(f);
            break;
        case commandeNomsDesPoints: basculeNomsDesPoints(f); break;
        case commandeRepeter:
            // The last command run again, never this one (it would repeat for ever).
            if (fenetre(f) && !occupee(f) && f.derniereCommande != commandeRepeter) {
                // The record is rewritten to show the command being repeated, not the repeat
                // itself. The nested call does that command's menu refresh, and the outer one adds
                // none, since commandeRepeter is not in the refresh list.
                f.dernierMessage = {messageFigureCommande, f.derniereCommande, 0, 0};
                commandeMenu(f, f.derniereCommande);
            }
            break;
        case commandeModeTrace: case commandeTraceALaDemande:
            // A refusal has refreshed the menus already.
            if (!basculeModeTrace(f, c == commandeTraceALaDemande)) return;
            break;
        case commandeSepareNoms: separeNomsDesPoints(f); break;
        case commandeAgrandir: zoomeCadrage(f, facteurZoom()); break;
        case commandeReduire: zoomeCadrage(f, 1 / facteurZoom()); break;
        case commandeStyleCrayon: base::appelleCrochet(h.afficheFenetreStyle, n); break;
        case commandeAnnuler: annule(f); break;
        case commandeHistorique: base::appelleCrochet<TfigureKorimble&>(h.basculeHistorique, f); break;
        case commandeTempsActif: basculeHorloge(f); break;
        case commandeImporter:
            base::basculeImportationFigure(
                f, f.echangeActif, [&f] { inscritVariablesPartagees(f); }, [&f] { libereVariablesPartagees(f); });
            break;
        case commandeFiltreMenus: base::appelleCrochet(h.afficheFiltreMenus, n); break;
        case commandeTraitsEpais:
            basculeTraitsEpais(f);
            f.figureModifiee = 1;
            // A standalone figure also leaves its choice in the shared table for the next figure.
            // table() may be null, hence the test before writing.
            if (figureAutonome(f) && table()) table()->traitsEpaisProchaineFigure = f.traitsEpais != 0;
            break;
        case commandeEditeurFigure: base::appelleCrochet(h.afficheEditeurFigure, n); break;
        case commandeEditeurCommentaire: base::appelleCrochet(h.afficheEditeurCommentaire, n); break;
        case commandeLimiterImage:
            // The flag changes even without a window, and just the redraw needs one.
            // figureModifiee is not raised, unlike in the wire-frame and oblique projection cases.
            f.cadreImageAffiche = !f.cadreImageAffiche;
            if (fenetre(f)) redessineFigure(f);
            break;
        case commandeAnnulerAnnuler: annuleAnnulation(f); break;
        case commandeCopierImage: copieImageFigure(f, copieBitmapEcran); break;
        case commandeValeursFonction: base::appelleCrochet(h.afficheFenetreValFon, n); break;
        // The angles are radians in the order vertical, horizontal, frontal. The view from above
        // is 0, 0, 0, and the front and side views differ from it by quarter turns of π/2.
        case commandeVueDeFace: vue(f, 0, std::numbers::pi / 2, std::numbers::pi / 2); break;
        case commandeVueDeDessus: vue(f, 0, 0, 0); break;
        case commandeVueDeCote: vue(f, -std::numbers::pi / 2, 0, 0); break;
        case commandeVuePrecedente: vuePrecedente(f); break;
        case commandeVueSuivante: vueSuivante(f); break;
        case commandeVueInitiale: vueInitiale(f); break;
        case commandeRepereRxyz: basculeRepereAffiche(f); break;
        case commandeFilDeFer:
            f.filDeFer = !f.filDeFer;
            f.figureModifiee = 1;
            reconstruitDessinFigure(f);
            break;
        case commandeProjectionOblique:
            f.projectionOblique = !f.projectionOblique;
            f.figureModifiee = 1;
            // A turn by an angle of 0 leaves the view where it is. It is made for the
            // recalculation and redraw that go with a turn, which the new projection needs.
            tourneVueEtRedessine(f, 1, 0, 0, 0);
            break;
        case commandePlanIsole:
            if (f.planIsoleActif) quittePlanIsole(f);
            else ouvreDialogue(f, commandeDialogueIsolePlan);
            break;
        case commandePlanDeFaceMaintenu:
            // Written with the figure: a change, which a pending redo cannot undo.
            f.planDeFaceMaintenu = !f.planDeFaceMaintenu;
            // No redraw follows, because the switch affects which turns tourneAuClavier accepts,
            // not the view as it stands.
            f.figureModifiee = 1;
            break;
        case commandePointillesCaches:
            f.pointillesCaches = !f.pointillesCaches;
            f.figureModifiee = 1;
            reconstruitDessinFigure(f);
            break;
        case commandeImprimer: ouvreDialogue(f, commandeDialogueReglagesImpression); break;
        case commandeAide: AppelAideKR32(fenetre(f), 3, 0); break;
        case commandeEtapeSuivante: base::appelleCrochet<TfigureKorimble&>(h.etapeSuivanteHistorique, f); break;
        case commandeEtapePrecedente: base::appelleCrochet<TfigureKorimble&>(h.etapePrecedenteHistorique, f); break;
        // Passing through the key code gives the menu entry the same conditions as F1, including
        // the refusal during a drag.
        case commandeToucheAide: commandeClavier(f, toucheF1); break;
        default:
            if (c >= commandePremierPrototype && c <= commandeDernierPrototype) ouvreDialogue(f, c);
            else if (commandeDeSelection(c)) choisitPourSelection(f, c);
            else if (commandeParDialogue(c)) ouvreDialogue(f, c);
            break;
    }
    if (rafraichitMenusApres(c)) metAJourMenus(f);
}

void appliqueSelection(TfigureKorimble& f) {
    const std::uint16_t p = f.commandeSelectionEnAttente;
    // This refers to the figure's own set, not a copy. The trace selection must therefore take its
    // contents before the set is emptied at the end.
    TensembleObjets& s = f.selectionCommande;
    if (!s.estVide()) {
        switch (p) {
            case commandePiloterAuClavier: choisitObjetPilote(f, base::premierElement(s)); break;
            case commandeSelectionTrace: f.selectionTrace = s; break;
            case commandeSupprimer: supprimeEnsemble(f, s); break;
            case commandeProteger: case commandeDeproteger:
                appliqueAttributEnsemble(f, s, p == commandeProteger);
                break;
            case commandeBouclerPilotage: case commandeDeboucherPilotage:
                // The undo state is stacked before the first mark changes; stacked afterwards, it
                // would hold the new marks and undoing would bring nothing back.
                empileAnnulation(f, f);
                marqueChoisis(f, s, marqueAutreSolution, p == commandeBouclerPilotage, premierObjetUtilisateur);
                break;
            case commandeInterdirePiloter: case commandeAutoriserPiloter:
                empileAnnulation(f, f);
                marqueChoisis(f, s, marqueSansPilotage, p == commandeInterdirePiloter, premierObjetUtilisateur);
                // An object just barred from piloting must not stay the piloted one, so the figure
                // is left with none.
                if (p == commandeInterdirePiloter && f.objetPilote != 0 && s.contient(f.objetPilote)) f.objetPilote = 0;
                break;
            case commandeAutoriserAcces: case commandeInterdireAcces:
                empileAnnulation(f, f);
                // Access marks apply from object 1, whereas the piloting and loop marks above
                // spare the numbers below premierObjetUtilisateur.
                marqueChoisis(f, s, marqueAccesInterdit, p == commandeInterdireAcces, 1);
                break;
            case commandeNePasLimiter:
                empileAnnulation(f, f);
                f.figureModifiee = 1;
                for (int i = 1; i <= f.nombreObjets; ++i)
                    if (s.contient(static_cast<unsigned>(i))) objetNumero(f, i).boiteLimite = 0;
                break;
            default: break;
        }
    } else if (p == commandePiloterAuClavier) {
        // Choosing nothing is an answer in its own right here: it ends keyboard piloting, as it
        // empties the trace selection just below. For the other commands an empty choice alters no
        // object.
        f.objetPilote = 0;
    } else if (p == commandeSelectionTrace) {
        f.selectionTrace.vide();
    }
    // Recorded once the chooser has answered, so that commandeRepeter opens it again for the same
    // command. The pending command and the set are then reset, and the next selection starts from
    // nothing.
    f.derniereCommande = p;
    f.commandeSelectionEnAttente = 0;
    f.selectionCommande.vide();
    f.figureModifiee = 1;
}


void traiteMessage(TfigureKorimble& f, const TmessageFigure& m) {
    f.dernierMessage = m;
    // The caption of a step stays up only for the messages that gardeLegendePas keeps. Any other
    // message redraws without it before being handled.
    if (f.messagePasAffiche && !base::gardeLegendePas(m.message, m.wParam)) redessineFigure(f);
    TtouchesTenues& t = touchesTenues();
    // Refreshed for each message, because a Shift or Ctrl released while another window has the
    // focus sends no key-up here.
    t.lis();
    // Two modifiers with E: the figure-text editor, on E's key-down only.
    if (t.nombre() >= 2 && m.message == messageFigureToucheBas && m.wParam == 'E') {
        base::appelleCrochet(crochetsEvenements().afficheEditeurFigure, f.numeroFigure);
        return;
    }
    // Determined before any handler runs. Afterwards, a figure that was never in the table could
    // not be told from one that has been closed and removed from it.
    const bool enTable = figureDeNumero(f.numeroFigure) == &f;
    const plat::Hwnd h = fenetre(f);
    switch (m.message) {
        case messageFigureTaille: redimensionneFigure(f); return;
        case messageFigureToucheBas:
            // Auto-repeat coalesced: the waiting presses of this key only, so that another key
            // (Enter, whose character follows) is not lost.
            if (h) plat::removeMessagesWithParam(h, plat::WM_KEYDOWN, static_cast<plat::WParam>(m.wParam));
            traiteTouche(f, static_cast<std::uint16_t>(m.wParam));
            return;
        case messageFigureToucheHaut:
            if (m.wParam == plat::VK_SHIFT) t.shift = false;
            else if (m.wParam == plat::VK_CONTROL) t.ctrl = false;
            return;
        case messageFigureCaractere:
            traiteCar(f, static_cast<std::uint16_t>(m.wParam));
            // Repeats that queued up while the command ran are dropped, so a held key does not go
            // on acting after its release. The command may have closed the figure, hence the test
            // before touching the window.
            if (h && toujoursOuverte(f, enTable))
                plat::removeMessagesWithParam(h, plat::WM_CHAR, static_cast<plat::WParam>(m.wParam));
            return;
        // For WM_COMMAND the identifier is in the low 16 bits and the high word carries the source
        // of the command: 0x10063 gives 0x63, which is 99, the clock command.
        case messageFigureCommande: commandeMenu(f, static_cast<std::uint16_t>(m.wParam & 0xFFFF)); return;
        case messageFigureMinuterie: minuterie(f, static_cast<std::uint32_t>(m.wParam), enTable); return;
        default:
            // The lookup returns the handler for this message, or null when there is none, and the
            // message is then ignored.
            if (const auto s = crochetsEvenements().souris(m.message)) s(f, m);
            return;
    }
}

}  // namespace evenements_espace

std::uint8_t codeToucheVirtuelleEspace(std::uint16_t touche, const TtouchesTenues& tenues) {
    return evenements_espace::codeToucheVirtuelle(touche, tenues);
}
std::uint8_t codeCaractereEspace(std::uint16_t caractere) { return evenements_espace::codeCaractere(caractere); }
bool commandeParDialogueEspace(std::uint16_t c) { return evenements_espace::commandeParDialogue(c); }
bool commandeDeSelectionEspace(std::uint16_t c) { return evenements_espace::commandeDeSelection(c); }
void traiteMessageFigure(TfigureKorimble& f, const TmessageFigure& m) { evenements_espace::traiteMessage(f, m); }
// This entry does not refresh the held modifiers first, so the key is read with Shift and Ctrl as
// last recorded.
void traiteToucheVirtuelle(TfigureKorimble& f, std::uint16_t touche) {
    evenements_espace::traiteTouche(f, touche);
}
void traiteCaractere(TfigureKorimble& f, std::uint16_t caractere) { evenements_espace::traiteCar(f, caractere); }
void executeCommandeClavier(TfigureKorimble& f, std::uint8_t code) { evenements_espace::commandeClavier(f, code); }
void executeCommandeMenu(TfigureKorimble& f, std::uint16_t commande) {
    evenements_espace::commandeMenu(f, commande);
}
void appliqueCommandeASelection(TfigureKorimble& f) { evenements_espace::appliqueSelection(f); }

void installeEvenements() {
    touchesTenues() = {};
    evenements_espace::etatEntree() = {};
    evenements_espace::facteurZoom() = 1.05;
    // What the figure's sentences ask of its window: posted commands, the clock, the comment.
    CrochetsInterface& i = crochetsInterface();
    // Unlike the dispatcher's own posteCommande, this hook leaves dernierMessage alone. Without a
    // drawing window it does nothing, like the two clock hooks below.
    i.posteCommande = [](TfigureKorimble& f, std::uint16_t c) {
        if (const plat::Hwnd h = fenetreDessinFigure(f)) plat::post(h, plat::WM_COMMAND, c, 0);
    };
    // Only the timer itself is started here; horlogeEnMarche is left to the caller.
    i.demarreMinuterieTemps = [](TfigureKorimble& f) {
        if (const plat::Hwnd h = fenetreDessinFigure(f)) plat::setTimer(h, minuterieTemps, f.delaiHorloge);
    };
    i.arreteMinuterieTemps = [](TfigureKorimble& f) {
        if (const plat::Hwnd h = fenetreDessinFigure(f)) plat::killTimer(h, minuterieTemps);
    };
    // The inner hook is looked up at each call, not at installation, so the interface may supply
    // it after this function has run.
    i.afficheCommentaire = [](std::int32_t numero) {
        if (crochetsEvenements().afficheCommentaire) crochetsEvenements().afficheCommentaire(numero);
    };
}

// What a mouse gesture needs of the space records (base/gestesouris.h).
struct GestesKorimble {
    using Figure = TfigureKorimble;
    static bool enCours(const TfigureKorimble& f) { return f.etatGlisser != nullptr; }
    // ecritTexteFigure reports success as 0, which is turned into true here.
    static bool ecrit(const TfigureKorimble& f, std::string& texte) { return ecritTexteFigure(f, texte) == 0; }
    static TfigureKorimble* figureOuverte(std::int32_t numero) { return figureDeNumero(numero); }
};

}  // namespace kr

// False comes back for an unknown figure number or a null record. True says that the message was
// dispatched, not that it changed the figure or that the change was kept.
bool traiteMessageKRParNumero(std::int32_t numero, kr::TmessageFigure* message) {
    return base::gardeEntree(false, [&] {
        kr::TfigureKorimble* f = kr::figureDeNumero(numero);
        if (!f || !message) return false;
        // The record is copied: a handler may change what the host's pointer shows.
        const kr::TmessageFigure m = *message;
        // Read before the dispatch, so that the end of this function can tell an animation that
        // this message finished from one that was not running.
        const bool animation = f->repetitionsEnMarche != 0;
        // A request is kept only if the figure can still be saved after it, whatever road it
        // took in the handler; a drag is told once when it ends, a piloting key checked by its step.
        // A mouse gesture that wrote nothing new keeps the revision it found.
        std::optional<kr::ChangementDemande> changement;
        if (base::messageDemande(m.message, m.wParam)) changement.emplace(*f);
        // A clock's tick refused stops the clocks, so that the next one does not repeat it.
        const bool tic = m.message == plat::WM_TIMER;
        // Built before the handler runs and ended after it, so that the gesture sees the figure on
        // both sides of the message.
        base::GesteSouris<kr::GestesKorimble> geste(*f, m.message);
        kr::traiteMessageFigure(*f, m);
        if (changement) changement->accepte(tic ? kr::arreteMinuteries : nullptr);
        geste.termine();
        // The handler may have closed the figure.
        if (kr::TfigureKorimble* g = kr::figureDeNumero(numero))
            base::signaleFinDeChangement(*g, static_cast<std::int32_t>(m.message),
                                         animation && !g->repetitionsEnMarche, kr::phraseDeNumero,
                                         kr::texteFigureEcrivible);
        return true;
    });
}
