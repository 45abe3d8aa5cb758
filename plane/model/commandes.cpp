/*
 * Finds the command objects of a figure and runs them. A key, a name or a timer tick leads to
 * executeObjetCommande, which takes the kind from the object's catalogue row and calls the runner
 * that the table at the end holds for it. Runners work on a copy of the command's antecedent
 * bytes, whose layout depends on the kind. Because a command can renumber objects while others
 * wait, the lists being run are registered in listesEnCours. numerosCommandesChanges rewrites them
 * and moves the repetition timers, and must be called once the descriptors are in their new
 * places.
 */
#include "plane/model/commandes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/textefigure.h"
#include "plane/foundation/phrases.h"
#include "plane/model/catalogue.h"
#include "plane/model/genreslibres.h"
#include "plane/model/crochetsdialogues.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/dependants.h"
#include "plane/model/expressionsstockees.h"
#include "plane/model/figures.h"
#include "plane/model/fonctions.h"
#include "plane/model/miseajour.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/primitives.h"
#include "plane/model/redefinition.h"
#include "plane/model/styles.h"
#include "platform/system.h"
#include "platform/timer.h"

namespace vr {

namespace {


constexpr std::uint16_t phraseCommandeTemps = 99;
// A period a figure file may hold, in ms.
constexpr double periodeMinCommande = 20;
// Both bounds are tested before a timer is set, when a repetition starts and when it is
// renumbered.
constexpr double periodeMaxCommande = 60000;
// The last object an iterative creation may make.
constexpr int dernierObjetCopie = 252;
// Longer names are cut to this length, both when a command is looked up by name and when a copy is
// named.
constexpr int longueurNomMax = 10;

// The drawing hooks may be null; the step is then simply left out.
void metAJourMenus(TfigureVarenda& f) {
    if (crochetsRendu.metAJourEtatMenus) crochetsRendu.metAJourEtatMenus(f);
}

// Runners that create, show or hide objects, recall positions, zoom or start a trace do nothing
// while either mode is on. Assignments, the choice of the piloted object and repetitions still
// run.
bool enModeTrace(const TfigureVarenda& f) { return f.modeTrace != 0 || f.modeTraceALaDemande != 0; }

// The command's antecedent bytes as they stand: a list may name an object more than once.
std::vector<std::uint8_t> listeDe(const TfigureVarenda& f, int objet) {
    const TdescripteurObjet& d = objetNumero(f, objet);
    std::vector<std::uint8_t> liste(d.nbAntecedentsObj);
    for (int i = 0; i < d.nbAntecedentsObj; ++i) liste[static_cast<std::size_t>(i)] = octetAntecedentNumero(f, d.premierAntecedent + i);
    return liste;
}

// The lists of command objects being run, kept naming the same objects when numbers change: a
// command of a list may move or delete objects before the next one runs.
struct ListeEnCours {
    // Neither pointer is owned. The figure is kept so that renumbering one figure leaves the lists
    // of another alone.
    const TfigureVarenda* figure;
    std::vector<std::uint8_t>* liste;
};
// Used as a stack: a repetition's tick registers its own number, then its list, and a command of
// that list may register more.
std::vector<ListeEnCours> listesEnCours;

// Registers a list for as long as the object lives. The destructor removes the last entry without
// looking at it, so these objects must end in the reverse order of their creation, as local
// variables do. A copy would remove an entry twice, hence the deleted copies.
class SuiviListe {
public:
    SuiviListe(const TfigureVarenda& f, std::vector<std::uint8_t>& liste) { listesEnCours.push_back({&f, &liste}); }
    ~SuiviListe() { listesEnCours.pop_back(); }
    SuiviListe(const SuiviListe&) = delete;
    SuiviListe& operator=(const SuiviListe&) = delete;
};

// Runs the commands in list order; one deleted meanwhile is passed over.
void executeListe(TfigureVarenda& f, std::vector<std::uint8_t> liste) {
    // The list is taken by value, so the tracked one belongs to this call and the caller's is not
    // rewritten.
    const SuiviListe suivi(f, liste);
    // Each entry is read again at its turn. With the list 12, 15, if running 12 moves object 15 to
    // number 13, the second entry has become 13 by the time it is read; a deleted object has
    // become 0.
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (liste[i] != 0 && liste[i] <= f.nbObjets) executeObjetCommande(f, liste[i]);
}

bool estRepetition(const TfigureVarenda& f, int n) {
    // The range is tested before the descriptor is read, so any number may be asked about.
    return n >= nombreObjetsPredefinis + 1 && n <= f.nbObjets && objetNumero(f, n).codeConstruction == codeRepetitionCommandes;
}

// Stops one running repetition: its timer (and so its waiting tick) gone, its id 0.
void arreteUneRepetition(TfigureVarenda& f, int objet) {
    // For a repetition, premierPoint holds the id of its timer, equal to its object number while
    // it runs and 0 while it is stopped.
    TdescripteurObjet& d = objetNumero(f, objet);
    if (d.premierPoint == 0) return;
    const plat::Hwnd fenetre = fenetreDessinFigure(f);
    if (fenetre) plat::killTimer(fenetre, d.premierPoint);
    d.premierPoint = 0;
}

// The drawing brought up to date after objects were shown or hidden.
void redessineObjets(TfigureVarenda& f, const std::vector<std::uint8_t>& objets) {
    // When the figure is drawn in a window other than its own fenetreDessin, the hook that changes
    // the screen frame does the whole work; otherwise only the listed objects are drawn anew
    // before one redraw.
    if (fenetreDessinFigure(f) != f.fenetreDessin) {
        if (crochetsRendu.changeRepereEcran) crochetsRendu.changeRepereEcran(f);
        return;
    }
    if (crochetsRendu.calculeDessinObjet)
        for (std::uint8_t o : objets) crochetsRendu.calculeDessinObjet(f, o);
    if (crochetsRendu.redessineFigure) crochetsRendu.redessineFigure(f);
}

void montre(TfigureVarenda& f, int objet) {
    TdescripteurObjet& d = objetNumero(f, objet);
    // The style is changed before the recalculation, so that a curve is recomputed as a shown
    // object.
    appliqueStyle(d.styleObjet, commandeStyleMontrer);
    if (d.categorie == categorieCourbe) recalculeObjet(f, objet);
}

// The number tells the hook which runner moved the free objects: 2 for direct assignments, 3 for
// stored positions, 4 for random draws.
void signaleMouvement(TfigureVarenda& f, int genre) {
    if (crochetsRendu.signaleMouvementPilote) crochetsRendu.signaleMouvementPilote(f, genre);
}

}  // namespace

// ---- keys and names ----

bool commandesDeVueSeule(const TfigureVarenda& f, const std::vector<std::uint8_t>& objets) {
    // A number past the last object, or a code without a row, counts as the kind aucune.
    return base::changentLaVueSeule(objets, [&](std::uint8_t o) {
        const TligneCatalogue* l = o <= f.nbObjets ? ligneCatalogue(objetNumero(f, o).codeConstruction) : nullptr;
        return l ? l->commande : TgenreCommande::aucune;
    });
}

std::vector<std::uint8_t> commandesDeTouche(TfigureVarenda& f, std::uint8_t touche) {
    std::vector<std::uint8_t> liste;
    // The scan follows object numbers, so commands bound to the same key run in the order they
    // have in the figure.
    for (int o = nombreObjetsPredefinis + 1; o <= f.nbObjets; ++o) {
        const TdescripteurObjet& d = objetNumero(f, o);
        if (d.categorie == categorieCommande && toucheCommande(d) == touche) liste.push_back(static_cast<std::uint8_t>(o));
    }
    // Every bound command runs; the count is kept within its byte.
    f.nbCommandesTouche = static_cast<std::uint8_t>(std::min<std::size_t>(liste.size(), 255));
    return liste;
}

bool executeCommandesDeTouche(TfigureVarenda& f, std::uint8_t touche) {
    const std::vector<std::uint8_t> liste = commandesDeTouche(f, touche);
    // The hook can put the key off when the list holds a table of values and the figure is not a
    // standalone one. It is asked before anything runs, so the false answer leaves no command half
    // done.
    if (!figureAutonome(f) && crochetsRendu.doitReposterMessage &&
        std::any_of(liste.begin(), liste.end(),
                    [&](std::uint8_t o) { return objetNumero(f, o).codeConstruction == codeTableauValeurs; }) &&
        crochetsRendu.doitReposterMessage(f))
        return false;
    if (liste.empty()) return false;
    // Decided before the run, because the test reads the objects by number and the commands may
    // renumber or delete them.
    if (!commandesDeVueSeule(f, liste)) f.figureModifiee = 1;
    executeListe(f, liste);
    return true;
}

bool executeCommandeNommee(TfigureVarenda& f, std::string_view nom) {
    // A true answer means that a command of that name was found, not that it changed something:
    // its runner may still decline.
    const int o = chercheObjetDeCategorie(f, nom.substr(0, std::min<std::size_t>(nom.size(), longueurNomMax)),
                                          categorieCommande);
    if (o == 0) return false;
    executeObjetCommande(f, o);
    return true;
}

std::string nomLibreSuivant(const TfigureVarenda& f, std::string_view nom, TcategorieObjet categorie,
                            const std::vector<std::string>& dejaChoisis) {
    // "A9" gives A10, then A11 if A10 is taken; "M" starts at M1; "P07" gives P8, since the
    // leading zero is lost in the conversion. The cut to 10 characters comes first, so the digits
    // always fit a long long.
    std::string base(nom.substr(0, std::min<std::size_t>(nom.size(), longueurNomMax)));
    std::size_t debutChiffres = base.size();
    while (debutChiffres > 0 && base[debutChiffres - 1] >= '0' && base[debutChiffres - 1] <= '9') --debutChiffres;
    long long numero = 0;
    if (debutChiffres < base.size()) numero = std::stoll(base.substr(debutChiffres));
    const std::string racine = base.substr(0, debutChiffres);
    const auto pris = [&](const std::string& candidat) {
        // A vector is designated as vec(u), so that is the form looked up to know whether its name
        // is taken. Names chosen for earlier copies are not yet in the figure and are looked up in
        // dejaChoisis.
        const std::string designation = categorie == categorieVecteur ? "vec(" + candidat + ")" : candidat;
        return numeroObjetDesigne(f, designation) != 0 ||
               std::find(dejaChoisis.begin(), dejaChoisis.end(), candidat) != dejaChoisis.end();
    };
    const auto valide = [&](const std::string& candidat) {
        std::uint16_t erreur = 0;
        if (crochetsTexte.verifieNom) crochetsTexte.verifieNom(categorie, candidat, erreur);
        return erreur == 0;
    };
    // Counting goes on only past taken names: the first free one is the copy's name, or none
    // when the name rules refuse it (a longer number would be refused too).
    for (long long n = debutChiffres < base.size() ? numero + 1 : 1;; ++n) {
        const std::string candidat = racine + std::to_string(n);
        // This also ends the loop: the number keeps growing until the name is too long, and an
        // empty string then says that there is none.
        if (candidat.size() > static_cast<std::size_t>(longueurNomMax)) return {};
        if (!pris(candidat)) return valide(candidat) ? candidat : std::string();
    }
}

// ---- repetitions and timers ----

bool testeRepetitionsActives(const TfigureVarenda& f) {
    // The flag gives the quick answer no. It must still be 1 when this is called after a stop,
    // since only the scan can tell whether another repetition is running.
    if (!f.repetitionEnCours) return false;
    for (int o = nombreObjetsPredefinis + 1; o <= f.nbObjets; ++o)
        if (estRepetition(f, o) && objetNumero(f, o).premierPoint != 0) return true;
    return false;
}

// Starts a stopped repetition or stops a running one. Its real 1 is the number of ticks to do,
// real 2 the period in milliseconds and real 3 the ticks done.
void basculeRepetition(TfigureVarenda& f, int objet) {
    const plat::Hwnd fenetre = fenetreDessinFigure(f);
    if (!f.fenetreDessin || !fenetre || !estRepetition(f, objet)) return;
    TdescripteurObjet& d = objetNumero(f, objet);
    if (d.premierPoint == 0) {
        // Only the periods a figure file may hold start a timer.
        const double periode = std::round(reelObjet2(f, objet));
        // Written as a negated range so that a value that is not a number is refused too. The
        // period is already rounded: 19.6 becomes 20 and starts, 19.4 becomes 19 and does not.
        if (!(periode >= periodeMinCommande && periode <= periodeMaxCommande)) return;
        // The object number serves as timer id, which lets a tick find its repetition. The id is
        // stored only once the timer exists, so a failed start leaves the repetition stopped.
        if (!plat::setTimer(fenetre, static_cast<std::uint32_t>(objet), static_cast<std::uint32_t>(periode))) return;
        d.premierPoint = static_cast<std::uint16_t>(objet);
        fixeReelObjet(f, objet, 3, 0);
        if (!f.repetitionEnCours) {
            f.repetitionEnCours = 1;
            metAJourMenus(f);
        }
        return;
    }
    arreteUneRepetition(f, objet);
    // The menus change only with the first repetition started and the last one stopped.
    f.repetitionEnCours = testeRepetitionsActives(f) ? 1 : 0;
    if (!f.repetitionEnCours) metAJourMenus(f);
}

bool avanceRepetition(TfigureVarenda& f, std::uint32_t n) {
    // False tells the caller that the id is not that of a repetition. The unsigned comparison
    // comes before the conversion to int.
    if (n > f.nbObjets || !estRepetition(f, static_cast<int>(n))) return false;
    // The list may move the repetition itself (an iteration reorders the figure): it is followed
    // to its new number, and a stop or a deletion ends the tick.
    std::vector<std::uint8_t> repetition{static_cast<std::uint8_t>(n)};
    const SuiviListe suivi(f, repetition);
    executeListe(f, listeDe(f, static_cast<int>(n)));
    const int objet = repetition.front();
    // After a move, numerosCommandesChanges has set premierPoint to the new number, so the two are
    // equal and the count goes on. After a stop it is 0, and the tick ends without being counted.
    if (objet == 0 || !estRepetition(f, objet) || objetNumero(f, objet).premierPoint != objet) return true;
    fixeReelObjet(f, objet, 3, reelObjet3(f, objet) + 1);
    // With real 1 at 3, the list runs three times and the third tick brings the count to 3 and
    // stops the timer. The count is compared after the run, so even a real 1 of 0 gives one run.
    if (reelObjet3(f, objet) >= reelObjet1(f, objet)) basculeRepetition(f, objet);
    return true;
}

void arreteRepetitions(TfigureVarenda& f) {
    if (!f.repetitionEnCours) return;
    for (int o = nombreObjetsPredefinis + 1; o <= f.nbObjets; ++o)
        if (estRepetition(f, o)) arreteUneRepetition(f, o);
    f.repetitionEnCours = 0;
    // Once for all the repetitions, after the flag is down.
    metAJourMenus(f);
}

void numerosCommandesChanges(TfigureVarenda& f, const TnouveauxNumeros& nouveaux) {
    // The descriptors are in their new places; a running repetition takes its timer with it. Every
    // old timer goes before any new one is set, since a new id may be another's old one.
    if (f.repetitionEnCours) {
        const plat::Hwnd fenetre = fenetreDessinFigure(f);
        // Example: 11 moves to 12 and 12 to 13. Handled one at a time, the new timer 12 would be
        // killed as the old timer of 13. The ids are therefore all cleared in a first pass, and
        // the moved repetitions are remembered for the second.
        std::vector<int> deplacees;
        for (int o = nombreObjetsPredefinis + 1; o <= f.nbObjets; ++o) {
            TdescripteurObjet& d = objetNumero(f, o);
            if (!estRepetition(f, o) || d.premierPoint == 0 || d.premierPoint == o) continue;
            if (fenetre) plat::killTimer(fenetre, d.premierPoint);
            // If no new timer can be set below, the repetition stays stopped rather than keeping
            // an id that is no longer its own.
            d.premierPoint = 0;
            deplacees.push_back(o);
        }
        for (int o : deplacees) {
            const double periode = std::round(reelObjet2(f, o));
            if (fenetre && periode >= periodeMinCommande && periode <= periodeMaxCommande &&
                plat::setTimer(fenetre, static_cast<std::uint32_t>(o), static_cast<std::uint32_t>(periode)))
                objetNumero(f, o).premierPoint = static_cast<std::uint16_t>(o);
        }
        // Restarts may all have failed, in which case the flag has to come down with them.
        if (!testeRepetitionsActives(f)) {
            f.repetitionEnCours = 0;
            metAJourMenus(f);
        }
    }
    // Not tied to the repetitions: a list run by a key or a host has to follow the new numbers as
    // well. A deleted object becomes 0, which executeListe passes over.
    for (const ListeEnCours& l : listesEnCours)
        if (l.figure == &f)
            for (std::uint8_t& o : *l.liste) o = nouveaux[o];
}

// Stops the figure's clock and its repetitions together; unlike arreteRepetitions, it updates the
// menus even when nothing was running.
void arreteMinuteries(TfigureVarenda& f) {
    const plat::Hwnd fenetre = fenetreDessinFigure(f);
    if (f.tempsActif && f.fenetreDessin) {
        if (fenetre) plat::killTimer(fenetre, minuterieTemps);
        f.tempsActif = 0;
        if (f.menuFigure) base::decocheItemMenuPhrase(phraseDeNumero, f.menuFigure, phraseCommandeTemps);
    }
    if (f.repetitionEnCours)
        for (int o = nombreObjetsPredefinis + 1; o <= f.nbObjets; ++o)
            if (estRepetition(f, o)) arreteUneRepetition(f, o);
    f.repetitionEnCours = 0;
    metAJourMenus(f);
}

// ---- the runners ----

namespace {

// Room and function records are settled before the first copy: a run is all or nothing.
bool placePourCopies(const TfigureVarenda& f, const std::vector<std::uint8_t>& liste, int k) {
    // Only the first k entries of the list are copied, so only they are counted. An object listed
    // twice counts twice, since each entry makes its own copy.
    int reels = 0, antecedents = 0, expressions = 0, points = 0, constantes = 0, operandes = 0, fonctions = 0;
    for (int i = 0; i < k; ++i) {
        const TdescripteurObjet& b = objetNumero(f, liste[static_cast<std::size_t>(i)]);
        reels += b.nbReelsObj;
        antecedents += b.nbAntecedentsObj;
        expressions += b.nbExpressionsObj;
        points += b.nbPointsObj;
        if (b.caseFonction != 0) ++fonctions;
        for (int e = 0; e < b.nbExpressionsObj; ++e) {
            const TdescripteurExpression& x = expressionNumero(f, b.premiereExpression + e);
            constantes += x.nbConstantes;
            operandes += x.nbOperandes;
        }
    }
    // With 250 objects, two copies fit and three do not, as 253 passes the limit of 252. Staying
    // below 256 also lets every copy's number fit an antecedent byte.
    if (f.nbReels + reels > capaciteReels || f.nbExpressions + expressions > capaciteExpressions ||
        f.nbOctetsAntecedents + antecedents > capaciteOctetsAntecedents ||
        f.nbPointsCourbe + points > capacitePointsCourbe || f.nbObjets + k > dernierObjetCopie ||
        f.nbConstantes + constantes > capaciteConstantes || f.nbOctetsOperandes + operandes > capaciteOctetsOperandes)
        return false;
    // Function records are counted by free slots rather than by a running total, so gaps left
    // among the records are usable.
    if (fonctions > 0) {
        if (!f.stockFonctions) return false;
        int libres = 0;
        for (const auto& fct : f.stockFonctions->fonctions)
            if (!fct) ++libres;
        if (libres < fonctions) return false;
    }
    return true;
}

// The copies' names, chosen before any copy is made; false when one has no free name left.
bool nomsDesCopies(TfigureVarenda& f, const std::vector<std::uint8_t>& liste, int k, std::vector<std::string>& noms) {
    noms.assign(static_cast<std::size_t>(k), std::string{});
    // Two sources can lead to the same name. With A1 and A2 both copied, A1 gives A3 because A2 is
    // taken; A2 then finds A3 in this list and gives A4.
    std::vector<std::string> choisis;
    for (int i = 0; i < k; ++i) {
        const int b = liste[static_cast<std::size_t>(i)];
        const TdescripteurObjet& d = objetNumero(f, b);
        // An unnamed source keeps an empty entry, and its copy will be unnamed too.
        if (d.longueurNom == 0) continue;
        const std::string nom = nomObjet(f, b);
        std::string libre = nomLibreSuivant(f, nom.substr(0, std::min<std::size_t>(nom.size(), longueurNomMax)),
                                            d.categorie, choisis);
        if (libre.empty()) return false;
        choisis.push_back(libre);
        noms[static_cast<std::size_t>(i)] = std::move(libre);
    }
    return true;
}

// The source objects and the objects already copied, with what each stands for in the copy.
struct ImagesCopie {
    // The set says which entries of the array count. An object outside it stands for itself, so
    // the copies go on sharing whatever the iteration does not replace.
    TensembleObjets s{};
    std::array<std::uint8_t, capaciteObjets + 1> image{};
    std::uint8_t operator()(std::uint8_t o) const { return s.contient(o) ? image[o] : o; }
};

void copieExpressions(TfigureVarenda& f, TdescripteurObjet& d, const TdescripteurObjet& source,
                      const ImagesCopie& imageDe) {
    // Pool positions are counted from 1, so the first free place is the count plus one. Constants,
    // text and operands are appended in turn, each expression starting where the previous one
    // ended.
    d.premiereExpression = static_cast<std::uint16_t>(f.nbExpressions + 1);
    for (int e = 0; e < d.nbExpressionsObj; ++e) {
        const TdescripteurExpression x = expressionNumero(f, source.premiereExpression + e);
        TdescripteurExpression& y = expressionNumero(f, d.premiereExpression + e);
        y = x;
        y.premiereConstante = static_cast<std::uint16_t>(f.nbConstantes + 1);
        for (int c = 0; c < x.nbConstantes; ++c)
            constanteNumero(f, y.premiereConstante + c) = constanteNumero(f, x.premiereConstante + c);
        f.nbConstantes = static_cast<std::uint16_t>(f.nbConstantes + x.nbConstantes);
        if (x.longueurTexte > 0) {
            y.debutTexte = static_cast<std::uint16_t>(f.texteExpressions.size() + 1);
            // The substring is a new string, so appending it to the text it came from reads
            // nothing that moves. The start is counted from 1, hence the subtraction.
            f.texteExpressions += f.texteExpressions.substr(x.debutTexte - 1u, x.longueurTexte);
        }
        y.premierOperande = static_cast<std::uint16_t>(f.nbOctetsOperandes + 1);
        for (int c = 0; c < x.nbOperandes; ++c)
            octetOperandeNumero(f, y.premierOperande + c) = octetOperandeNumero(f, x.premierOperande + c);
        f.nbOctetsOperandes = static_cast<std::uint16_t>(f.nbOctetsOperandes + x.nbOperandes);
        // The second operand byte tells how many references follow from the fourth byte on; only
        // those are moved to the copies. The second condition keeps the walk within the
        // expression: with 5 operand bytes and a count of 3, bytes 4 and 5 are changed and the
        // walk stops.
        if (y.nbOperandes >= 2) {
            const int nb = octetOperandeNumero(f, y.premierOperande + 1);
            for (int j = 0; j < nb && 4 + j <= y.nbOperandes; ++j) {
                std::uint8_t& op = octetOperandeNumero(f, y.premierOperande + 3 + j);
                op = imageDe(op);
            }
        }
    }
    f.nbExpressions = static_cast<std::uint16_t>(f.nbExpressions + d.nbExpressionsObj);
}

// One copy appended as object n, its references moved to the copies made so far.
void copieObjet(TfigureVarenda& f, std::uint8_t b, int n, const std::string& nom, const ImagesCopie& imageDe) {
    const TdescripteurObjet source = objetNumero(f, b);
    TdescripteurObjet& d = objetNumero(f, n);
    // Everything is taken over first, style and sizes included; each pool position is then
    // replaced by a place at the end of its pool, or the copy would write into its source.
    d = source;
    d.uniteObjet = imageDe(d.uniteObjet);
    // Cleared before the test, so that an unnamed copy does not keep pointing at its source's
    // name.
    d.longueurNom = 0;
    d.debutNom = 0;
    if (!nom.empty()) {
        d.debutNom = static_cast<std::uint16_t>(f.texteNoms.size() + 1);
        d.longueurNom = static_cast<std::uint8_t>(nom.size());
        f.texteNoms += nom;
    }
    if (d.nbAntecedentsObj > 0) {
        d.premierAntecedent = static_cast<std::uint16_t>(f.nbOctetsAntecedents + 1);
        for (int a = 0; a < d.nbAntecedentsObj; ++a)
            octetAntecedentNumero(f, d.premierAntecedent + a) =
                imageDe(octetAntecedentNumero(f, source.premierAntecedent + a));
        f.nbOctetsAntecedents = static_cast<std::uint16_t>(f.nbOctetsAntecedents + d.nbAntecedentsObj);
    }
    if (d.nbReelsObj > 0) {
        d.premierReel = static_cast<std::uint16_t>(f.nbReels + 1);
        for (int r = 0; r < d.nbReelsObj; ++r) reelNumero(f, d.premierReel + r) = reelNumero(f, source.premierReel + r);
        f.nbReels = static_cast<std::uint16_t>(f.nbReels + d.nbReelsObj);
    }
    if (d.nbPointsObj > 0) {
        // Room for the curve's points is reserved but the points are not copied; that is left to
        // the recalculation.
        d.premierPoint = static_cast<std::uint16_t>(f.nbPointsCourbe + 1);
        f.nbPointsCourbe = static_cast<std::uint16_t>(f.nbPointsCourbe + d.nbPointsObj);
    }
    if (d.nbExpressionsObj > 0) copieExpressions(f, d, source, imageDe);
    // A copied function gets its own record: two objects never share one.
    if (source.caseFonction != 0) d.caseFonction = nouvelleFonctionObjet(f, d.codeConstruction);
    // Last, since the computation needs the copy's own antecedents, reals, expressions and
    // function record in place.
    recalculeObjet(f, n);
}

void redessineApresCopies(TfigureVarenda& f, int objet) {
    std::uint16_t erreur = 0;
    verifieDependances(f, erreur);
    if (f.objetPilote != 0 && crochetsRendu.choisitObjetPilote) crochetsRendu.choisitObjetPilote(f, f.objetPilote);
    // The copies are appended at the end of the figure, so starting from the command's number
    // takes them in.
    if (crochetsRendu.calculeDessinObjet)
        for (int o = objet; o <= f.nbObjets; ++o) crochetsRendu.calculeDessinObjet(f, o);
    if (crochetsRendu.redessineFigure) crochetsRendu.redessineFigure(f);
}

}  // namespace

void executeCreationIterative(TfigureVarenda& f, int objet) {
    if (enModeTrace(f)) return;
    const std::vector<std::uint8_t> liste = listeDe(f, objet);
    // For this kind, premierPoint holds the number of objects to copy. The list is those k
    // objects, then p objects to replace, then their p replacements: 7 entries with k at 3 give p
    // = 2, so entries 4 and 5 are replaced by entries 6 and 7.
    const int k = objetNumero(f, objet).premierPoint;
    if (k <= 0 || k > static_cast<int>(liste.size())) return;
    const int p = (static_cast<int>(liste.size()) - k) / 2;
    // One missing object refuses the whole run, before any name is chosen or any copy made.
    for (std::uint8_t o : liste)
        if (o == 0 || o > f.nbObjets) return;

    std::vector<std::string> noms;
    if (!placePourCopies(f, liste, k) || !nomsDesCopies(f, liste, k, noms)) return;

    ImagesCopie imageDe;
    // The replacements go into the map before the first copy, so that every copy sees them.
    for (int i = 0; i < p; ++i) {
        const std::uint8_t r = liste[static_cast<std::size_t>(k + i)];
        imageDe.s.ajoute(r);
        imageDe.image[r] = liste[static_cast<std::size_t>(k + p + i)];
    }
    for (int i = 0; i < k; ++i) {
        const std::uint8_t b = liste[static_cast<std::size_t>(i)];
        imageDe.s.ajoute(b);
        const int n = ++f.nbObjets;
        // Each copy enters the map as soon as it has a number, so the next copies refer to it and
        // not to its source. An object must therefore come after the ones it depends on in the
        // list.
        imageDe.image[b] = static_cast<std::uint8_t>(n);
        copieObjet(f, b, n, noms[static_cast<std::size_t>(i)], imageDe);
    }
    // The command's own list moves one step on, ready for the next run. Take M, midpoint of A and
    // B, with the list M, B, M: the first run makes M1, midpoint of A and M, and the list becomes
    // M1, M, M1. The next run makes M2, midpoint of A and M1.
    const TdescripteurObjet& commande = objetNumero(f, objet);
    for (int a = 0; a < commande.nbAntecedentsObj; ++a) {
        std::uint8_t& o = octetAntecedentNumero(f, commande.premierAntecedent + a);
        o = imageDe(o);
    }
    redessineApresCopies(f, objet);
}

void executeDessinEnBloc(TfigureVarenda& f, int objet) {
    if (enModeTrace(f)) return;
    const std::vector<std::uint8_t> liste = listeDe(f, objet);
    // Each object is toggled by itself, not the block as a whole: with A shown and B hidden, A
    // becomes hidden and B shown. An object listed twice is toggled twice and ends as it was.
    for (std::uint8_t o : liste) {
        if (o == 0 || o > f.nbObjets) continue;
        TdescripteurObjet& d = objetNumero(f, o);
        if (objetDessine(d.styleObjet)) appliqueStyle(d.styleObjet, commandeStyleCacher);
        else montre(f, o);
    }
    redessineObjets(f, liste);
}

void executeDessinParEtapes(TfigureVarenda& f, int objet) {
    if (enModeTrace(f)) return;
    const std::vector<std::uint8_t> liste = listeDe(f, objet);
    // Each run shows the first hidden object and stops there. With A, B and C hidden, three runs
    // show them one after another and the fourth, finding nothing hidden, hides all three.
    for (std::uint8_t o : liste) {
        if (o == 0 || o > f.nbObjets || objetDessine(objetNumero(f, o).styleObjet)) continue;
        montre(f, o);
        redessineObjets(f, liste);
        return;
    }
    for (std::uint8_t o : liste)
        if (o != 0 && o <= f.nbObjets) appliqueStyle(objetNumero(f, o).styleObjet, commandeStyleCacher);
    redessineObjets(f, liste);
}

void executeTrace(TfigureVarenda& f, int objet) {
    if (enModeTrace(f)) return;
    // The selection is set before the hook starts the mode, so that the hook finds the objects to
    // trace already in the figure.
    f.selectionTrace = ensembleAntecedents(f, objet);
    if (crochetsRendu.demarreModeTrace) crochetsRendu.demarreModeTrace(f);
    metAJourMenus(f);
}

void executeTraceALaDemande(TfigureVarenda& f, int objet) {
    if (enModeTrace(f)) return;
    // Shares selectionTrace with the other trace mode; the guard above keeps one mode from
    // replacing the selection of the other.
    f.selectionTrace = ensembleAntecedents(f, objet);
    if (crochetsRendu.demarreTraceALaDemande) crochetsRendu.demarreTraceALaDemande(f);
    metAJourMenus(f);
}

void executeSortieModeTrace(TfigureVarenda& f, int) {
    // Outside both modes there is nothing to stop, and the menus are left alone.
    if (!enModeTrace(f)) return;
    if (crochetsRendu.arreteModesTrace) crochetsRendu.arreteModesTrace(f);
    metAJourMenus(f);
}

namespace {

// Whether the free objects of the set, given the values of the list as placeObjetsLibres gives
// them, are written by the figure's text so that its reader reads them back.
bool valeursLibresEcrivibles(TfigureVarenda& f, const TensembleObjets& cibles, const std::vector<double>& valeurs) {
    if (!crochetsTexte.ligneObjetLibre) return true;
    // Position in the values, which follow increasing object numbers; an object with two
    // parameters takes two of them.
    std::size_t lu = 0;
    for (int o = nombreObjetsPredefinis + 1; o <= f.nbObjets; ++o) {
        if (!cibles.contient(static_cast<unsigned>(o))) continue;
        const TdescripteurObjet& d = objetNumero(f, o);
        const int premier = premierParametreLibre(d), n = nombreParametresLibres(d);
        if (lu + static_cast<std::size_t>(n) > valeurs.size()) return true;
        std::vector<double> gardees;
        for (int i = 0; i < n; ++i) {
            gardees.push_back(reelObjet(f, o, premier + i));
            // The value is put in the object only for the time of the trial line. The old ones
            // return before the verdict is looked at, so the figure is unchanged on either answer.
            fixeReelObjet(f, o, premier + i, valeurs[lu + static_cast<std::size_t>(i)]);
        }
        const bool ecrivible = base::ligneEcrivible([&] { return crochetsTexte.ligneObjetLibre(f, o); });
        for (int i = 0; i < n; ++i) fixeReelObjet(f, o, premier + i, gardees[static_cast<std::size_t>(i)]);
        if (!ecrivible) return false;
        lu += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void executeAffectationsDirectes(TfigureVarenda& f, int objet) {
    const std::vector<std::uint8_t> liste = listeDe(f, objet);
    const int nbExpressions = objetNumero(f, objet).nbExpressionsObj;
    // The list holds the c targets, then one source point for each target that is a point; the
    // other targets each have a formula. Entries plus formulas thus make twice c. For a point P
    // and two numbers n and a, the list P, n, a, Q and two formulas give (4 + 2) / 2 = 3.
    const int c = (static_cast<int>(liste.size()) + nbExpressions) / 2;
    if (c <= 0 || c > static_cast<int>(liste.size())) return;
    // Each target with its source: a point for a point, else the number of a formula.
    std::array<int, capaciteObjets + 1> source{};
    std::array<bool, capaciteObjets + 1> parFormule{};
    TensembleObjets cibles{};
    // Source points start right after the targets and formulas at 1; each kind of target advances
    // its own counter, so the two may be mixed in any order.
    int prochainPoint = c;
    int prochaineFormule = 1;
    for (int i = 0; i < c; ++i) {
        const int cible = liste[static_cast<std::size_t>(i)];
        if (cible == 0 || cible > f.nbObjets) return;
        cibles.ajoute(static_cast<unsigned>(cible));
        if (objetNumero(f, cible).categorie == categoriePoint) {
            if (prochainPoint >= static_cast<int>(liste.size())) return;
            source[static_cast<std::size_t>(cible)] = liste[static_cast<std::size_t>(prochainPoint++)];
        } else {
            if (prochaineFormule > nbExpressions) return;
            parFormule[static_cast<std::size_t>(cible)] = true;
            source[static_cast<std::size_t>(cible)] = prochaineFormule++;
        }
    }
    f.dernierLibreBouge = liste[static_cast<std::size_t>(c - 1)];
    // All the values are computed before one is placed, so assigning b to a and a to b exchanges
    // them. They are gathered by increasing object number, the order in which
    // valeursLibresEcrivibles reads them.
    std::vector<double> valeurs;
    for (int o = nombreObjetsPredefinis + 1; o <= f.nbObjets; ++o) {
        if (!cibles.contient(static_cast<unsigned>(o))) continue;
        double x = 0;
        double y = 0;
        if (parFormule[static_cast<std::size_t>(o)]) {
            const int k = source[static_cast<std::size_t>(o)];
            x = valeurExpressionObjet(f, objet, k, k);
            TdescripteurObjet& cible = objetNumero(f, o);
            if (cible.nonValide) {
                cible.nonValide = 0;
                return;
            }
        } else {
            const int p = source[static_cast<std::size_t>(o)];
            x = reelObjet1(f, p);
            y = reelObjet2(f, p);
        }
        if (!crochetsTexte.parametresObjetLibre) return;
        double p1 = 0;
        double p2 = 0;
        std::uint16_t erreur = 0;
        // Turns the wanted value, or the wanted point, into the one or two parameters the target
        // really stores. An error ends the run with no target moved.
        crochetsTexte.parametresObjetLibre(f, o, x, y, p1, p2, erreur);
        if (erreur != 0) return;
        // As many values as the targets need: no fixed list to outgrow.
        valeurs.push_back(p1);
        if (nombreParametresLibres(objetNumero(f, o)) == 2) valeurs.push_back(p2);
    }
    // A value the figure's text could not write back (not finite, or more digits than its line
    // holds) is not assigned, as one out of reach: the command does nothing, on every road that
    // runs it (its name, its key, a repetition's tick).
    if (!valeursLibresEcrivibles(f, cibles, valeurs)) return;
    placeObjetsLibres(f, cibles, valeurs, true);
    signaleMouvement(f, 2);
}

void executePositionsMemorisees(TfigureVarenda& f, int objet) {
    if (enModeTrace(f)) return;
    const std::vector<std::uint8_t> liste = listeDe(f, objet);
    const TdescripteurObjet& commande = objetNumero(f, objet);
    int curseur = 1;
    // The stored reals are consumed in list order and counted from 1; when they run out, 0 is
    // given. With the list Roxy then a free point of the plane, reals 1 to 3 are the view and 4
    // and 5 the point.
    const auto suivant = [&]() { return curseur <= commande.nbReelsObj ? reelObjet(f, objet, curseur++) : 0.0; };
    TensembleObjets ensemble{};
    for (std::uint8_t o : liste) {
        if (o == 0 || o > f.nbObjets) continue;
        ensemble.ajoute(o);
        if (o == objetRoxy) {
            // The three declarations are evaluated from left to right, which matches the stored
            // order. They are read before the view is tested, so a refused view still leaves the
            // cursor on the next object's reals.
            double zoom = suivant(), decalageX = suivant(), decalageY = suivant();
            // A view read from a text beyond what the text of the figure keeps comes within it.
            if (rameneVueRelisible(zoom, decalageX, decalageY)) {
                f.zoom = zoom;
                f.decalageX = decalageX;
                f.decalageY = decalageY;
            }
            continue;
        }
        const TdescripteurObjet& d = objetNumero(f, o);
        const int premier = premierParametreLibre(d);
        for (int k = 0; k < nombreParametresLibres(d); ++k) fixeReelObjet(f, o, premier + k, suivant());
    }
    f.dernierLibreBouge = liste.empty() ? 0 : liste.back();
    // One recalculation for the whole set, once every position is in place, so no dependant is
    // computed from a mixture of old and new positions.
    recalculeEtRedessineDependants(f, ensemble);
    signaleMouvement(f, 3);
}

void executeAffectationsAleatoires(TfigureVarenda& f, int objet) {
    const std::vector<std::uint8_t> liste = listeDe(f, objet);
    // Bounds are checked before anything is drawn, so that a refused run changes nothing.
    for (std::uint8_t o : liste) {
        if (o == 0 || o > f.nbObjets) continue;
        const TobjetLibre& libre = objetLibreDeCode(objetNumero(f, o).codeConstruction);
        // A kind of free object without this function has no bounds to check and does not stop the
        // run.
        if (libre.tirable && !libre.tirable(f, o)) return;
    }
    TensembleObjets ensemble{};
    for (std::uint8_t o : liste) {
        if (o == 0 || o > f.nbObjets) continue;
        ensemble.ajoute(o);
        // Two draws for every object, whatever it uses, so that a seeded run stays the same.
        const double u = plat::randomReal();
        const double u2 = plat::randomReal();
        const TobjetLibre& libre = objetLibreDeCode(objetNumero(f, o).codeConstruction);
        if (libre.tire) libre.tire(f, o, u, u2);
    }
    f.dernierLibreBouge = liste.empty() ? 0 : liste.back();
    recalculeEtRedessineDependants(f, ensemble);
    signaleMouvement(f, 4);
}

// The choice makes the object the piloted one, or refuses it (an invalid object) and changes nothing.
void executeSelectionPilotage(TfigureVarenda& f, int objet) {
    if (crochetsRendu.choisitObjetPilote) crochetsRendu.choisitObjetPilote(f, antecedent1(f, objet));
}

void executeZoomSurPoint(TfigureVarenda& f, int objet) {
    if (enModeTrace(f)) return;
    const double zoom = f.zoom * reelObjet1(f, objet);
    const int point = antecedent1(f, objet);
    // A missing point refuses the zoom before its coordinates are read.
    if (point == 0 || point > f.nbObjets) return;
    // The view is tested before it is stored, so a refusal changes nothing. The offsets cancel the
    // point's scaled coordinates: from a zoom of 1.5 with a factor of 2, the point (4, 1) gives a
    // zoom of 3, decalageX = -12 and decalageY = 3. The second sign differs because screen
    // ordinates run downwards.
    if (!vueRelisible(zoom, -reelObjet1(f, point) * zoom, reelObjet2(f, point) * zoom, margeCommandesVue)) return;
    f.zoom = zoom;
    f.decalageX = -reelObjet1(f, point) * zoom;
    f.decalageY = reelObjet2(f, point) * zoom;
    if (crochetsRendu.changeRepereEcran) crochetsRendu.changeRepereEcran(f);
    // Whatever road ran it (a key, a host, a repetition), a change of the view alone.
    f.figureModifiee.vueChangee();
}

void executeTableauValeurs(TfigureVarenda& f, int objet) {
    // The figure is passed by its number here, not by reference.
    if (crochetsDialogues.afficheTableauDeValeurs) crochetsDialogues.afficheTableauDeValeurs(f.numeroFigure, objet);
}

namespace {

// Each runner set beside the kind it runs by name; the view's kinds of the space stay null.
constexpr std::array<TexecutionCommande, base::nombreGenresCommandes> construitExecutions() {
    // Starts with every entry null, so a kind that is not set below has no runner and its command
    // does nothing.
    std::array<TexecutionCommande, base::nombreGenresCommandes> t{};
    const auto met = [&t](TgenreCommande genre, TexecutionCommande execution) {
        t[static_cast<std::size_t>(genre)] = execution;
    };
    met(TgenreCommande::repetition, basculeRepetition);
    met(TgenreCommande::iteration, executeCreationIterative);
    met(TgenreCommande::dessinEnBloc, executeDessinEnBloc);
    met(TgenreCommande::dessinParEtapes, executeDessinParEtapes);
    met(TgenreCommande::trace, executeTrace);
    met(TgenreCommande::traceALaDemande, executeTraceALaDemande);
    met(TgenreCommande::sortieModeTrace, executeSortieModeTrace);
    met(TgenreCommande::affectationsDirectes, executeAffectationsDirectes);
    met(TgenreCommande::positionsMemorisees, executePositionsMemorisees);
    met(TgenreCommande::affectationsAleatoires, executeAffectationsAleatoires);
    met(TgenreCommande::selectionPilotage, executeSelectionPilotage);
    met(TgenreCommande::tableauValeurs, executeTableauValeurs);
    met(TgenreCommande::zoomSurPoint, executeZoomSurPoint);
    return t;
}
// Built at compile time, so the table is ready whatever the order in which static objects are
// initialised.
constexpr auto executionsCommandes = construitExecutions();

}  // namespace

TexecutionCommande executionCommande(TgenreCommande genre) {
    const auto i = static_cast<std::size_t>(genre);
    // A kind outside the table gives null instead of reading past its end.
    return i < executionsCommandes.size() ? executionsCommandes[i] : nullptr;
}

void executeObjetCommande(TfigureVarenda& f, int objet) {
    // The common door to the runners, which read the descriptor without checking the number
    // themselves. Predefined objects, codes without a row and kinds without a runner all end here
    // silently.
    if (objet <= nombreObjetsPredefinis || objet > f.nbObjets) return;
    const TligneCatalogue* l = ligneCatalogue(objetNumero(f, objet).codeConstruction);
    if (!l) return;
    if (const TexecutionCommande execution = executionCommande(l->commande)) execution(f, objet);
}

}  // namespace vr
