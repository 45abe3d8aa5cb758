/*
 * Keeps the variable-length data of objects (reals, antecedents, names, curve points, formulas) in
 * pools shared by the whole figure, where a descriptor holds a 1-based start and a count. Adding
 * appends at the end of a pool; removing lowers the starts that lie further on, then closes the
 * gap, so that no holes remain. Formulas form a second level: an object points to a run of formula
 * descriptors, which point in turn into the operand, constant and text pools. Room is checked
 * before the first write, so a request that does not fit is refused with the pools unchanged.
 */
#include "plane/model/stockage.h"

#include <algorithm>
#include <string>

#include "base/erreurs.h"
#include "plane/model/catalogue.h"
#include "plane/model/fonctions.h"
#include "plane/model/formules.h"
#include "plane/model/styles.h"

namespace vr {

namespace {

// Starts in the names text and the expressions text are 16-bit.
constexpr std::size_t debutTexteMax = 65535;
// A longer entry is cut when an object is installed but refused when an entry is replaced. The
// limit also lets the length fit the byte that longueurNom is given.
constexpr std::size_t longueurMaxEntreeNoms = 80;

// Objects of these categories also own a slot of the function store, taken in installeObjet and
// given back in libereDonneesObjet.
bool estObjetFonction(TcategorieObjet c) {
    return c == categorieFonction || c == categorieSuite || c == categorieFonction2 ||
           c == categorieFonction3;
}

// Removes entries premier .. premier + nombre - 1 of a pool filled up to compteur: the entries
// after them move down and the freed tail is cleared.
template <class T, std::size_t N>
void retireEntrees(std::array<T, N>& pool, std::uint16_t& compteur, int premier, int nombre, const char* nom) {
    // With 10 entries, premier 4 and nombre 3, entries 7 to 10 move to places 4 to 7, places 8 to
    // 10 are cleared and the counter becomes 7. Starts held in descriptors are not touched here,
    // so the callers lower them with abaisseObjets or abaisseExpressions.
    if (nombre <= 0) return;
    if (premier < 1 || premier + nombre - 1 > compteur || compteur > static_cast<int>(N))
        throw base::ErreurIntervalle(nom);
    const auto debut = pool.begin() + (premier - 1);
    std::move(debut + nombre, pool.begin() + compteur, debut);
    std::fill(pool.begin() + (compteur - nombre), pool.begin() + compteur, T{});
    compteur = static_cast<std::uint16_t>(compteur - nombre);
}

// Lowers by `nombre` the first index of every user object other than `objet` that has entries
// in the pool after `premier`. Objects without entries keep what their field holds: a
// repetition keeps its timer there.
template <class Nombre, class Premier>
void abaisseObjets(TfigureVarenda& f, int objet, Nombre TdescripteurObjet::*nb, Premier TdescripteurObjet::*debut,
                   int premier, int nombre) {
    for (int o = nombreObjetsPredefinis + 1; o <= f.nbObjets; ++o) {
        TdescripteurObjet& d = f.objets[static_cast<std::size_t>(o)];
        // Removing 3 entries from place 4 turns a start of 7 into 4 and leaves a start of 2 alone.
        // The object being emptied keeps its own start, which the caller still needs for the
        // removal itself.
        if (o == objet || d.*nb == 0 || d.*debut <= premier) continue;
        d.*debut = static_cast<Premier>(d.*debut - nombre);
    }
}

// The same over the stored formulas.
template <class Nombre>
void abaisseExpressions(TfigureVarenda& f, int expression, Nombre TdescripteurExpression::*nb,
                        std::uint16_t TdescripteurExpression::*debut, int premier, int nombre) {
    for (int e = 1; e <= std::min<int>(f.nbExpressions, capaciteExpressions); ++e) {
        TdescripteurExpression& x = f.descripteursExpressions[static_cast<std::size_t>(e - 1)];
        // A formula already emptied has a count of 0 and is passed over, so the old start left in
        // its descriptor is never lowered.
        if (e == expression || x.*nb == 0 || x.*debut <= premier) continue;
        x.*debut = static_cast<std::uint16_t>(x.*debut - nombre);
    }
}

void retireTexte(std::string& texte, int debut, int longueur, const char* nom) {
    if (longueur <= 0) return;
    // The start is 1-based like those of the pools, so a piece that ends exactly at the last
    // character is accepted.
    if (debut < 1 || static_cast<std::size_t>(debut - 1 + longueur) > texte.size())
        throw base::ErreurIntervalle(nom);
    texte.erase(static_cast<std::size_t>(debut - 1), static_cast<std::size_t>(longueur));
}

// The constants a formula slot stores: none when its value is kept in a real of its object.
int nombreConstantes(const TanalyseExpression& a) {
    if (a.estConstante) return 0;
    // Constants occupy consecutive registers from premierRegistreConstante, so the last one used
    // gives the count: a last register 2 above the first means 3 constants. A last register below
    // the first gives 0 through the clamp.
    return std::clamp(a.derniereConstante - (premierRegistreConstante - 1), 0, capaciteConstantesFormule);
}

// What the formula slots of a request add to the pools.
struct Besoins {
    int octets = 0;
    int constantes = 0;
    std::size_t texte = 0;
    bool debutsValides = true;  // every non-empty text would start within 16 bits
};

Besoins besoinsExpressions(const TanalyseExpression* slots, int nombre, std::size_t longueurTexte) {
    Besoins b;
    for (int k = 0; k < nombre; ++k) {
        const TanalyseExpression& a = slots[k];
        b.octets += a.longueurImage;
        b.constantes += nombreConstantes(a);
        // Only the start of a text has to fit 16 bits, not its end. With 65530 characters stored,
        // a first text of 5 starts at 65531 and is accepted; a second would start at 65536 and
        // makes the whole request fail. Empty texts need no start and are not tested.
        if (a.texteCode.longueur > 0 && longueurTexte + b.texte + 1 > debutTexteMax) b.debutsValides = false;
        b.texte += a.texteCode.longueur;
    }
    return b;
}

// Writes one formula slot at the ends of the operand, constant and text pools; the room has
// been checked.
void ecritExpression(TfigureVarenda& f, TdescripteurExpression& e, const TanalyseExpression& a) {
    // Clearing first leaves a start of 0 for each part the formula does not have, and drops
    // whatever an earlier formula left in the slot.
    e = {};
    e.longueurTexte = a.texteCode.longueur;
    if (e.longueurTexte > 0) {
        // The start is taken before the text is appended, since it derives from the present
        // length.
        e.debutTexte = static_cast<std::uint16_t>(f.texteExpressions.size() + 1);
        f.texteExpressions += a.texteCode.vue();
    }
    e.nbOperandes = a.longueurImage;
    if (e.nbOperandes > 0) {
        e.premierOperande = static_cast<std::uint16_t>(f.nbOctetsOperandes + 1);
        std::copy_n(a.imageCode.begin(), e.nbOperandes, f.octetsOperandes.begin() + f.nbOctetsOperandes);
        f.nbOctetsOperandes = static_cast<std::uint16_t>(f.nbOctetsOperandes + e.nbOperandes);
    }
    e.marqueConstante = a.estConstante;
    // This must be the same count that besoinsExpressions added up, or the room checked would not
    // be the room used.
    e.nbConstantes = static_cast<std::uint8_t>(nombreConstantes(a));
    if (e.nbConstantes > 0) {
        e.premiereConstante = static_cast<std::uint16_t>(f.nbConstantes + 1);
        std::copy_n(a.constantes.begin(), e.nbConstantes, f.constantes.begin() + f.nbConstantes);
        f.nbConstantes = static_cast<std::uint16_t>(f.nbConstantes + e.nbConstantes);
    }
}

// The object's entry in the names text: its name, and for a point or a display the text it
// shows after one blank.
std::string entreeNomsDemande(const TdemandeCreation& d) {
    const std::uint16_t code = d.descripteurDemande.codeConstruction;
    // Objects named by two points store no text at all, so their longueurNom becomes 0.
    if (codeNommeParDeuxPoints(code)) return {};
    const base::Chaine80& suite = code == codeAffichageTexte ? d.texteAffiche : d.entreeNoms;
    std::string entree(d.nomDemande.vue());
    if (!suite.estVide()) {
        entree += ' ';
        entree += suite.vue();
    }
    // The cut applies to name, blank and text together, so a long name leaves less of the text: a
    // name of 10 characters leaves room for 69.
    if (entree.size() > longueurMaxEntreeNoms) entree.resize(longueurMaxEntreeNoms);
    return entree;
}

}  // namespace

// Appends the request's data to the pools and writes the resulting starts into the request's own
// descriptor. The object table and nbObjets are not changed here, so the descriptor still has to
// be put in its place. On refusal only d.erreur is set.
void installeObjet(TfigureVarenda& f, TdemandeCreation& d) {
    TdescripteurObjet& o = d.descripteurDemande;
    const int nbExpressionsObjet = o.nbExpressionsObj;
    // The request holds a limited number of analysed formulas. An object may claim more: the extra
    // ones are counted in the room check and receive empty descriptors below.
    const int slots = std::min(nbExpressionsObjet, capaciteExpressionsDemande);
    const std::string entree = entreeNomsDemande(d);
    const bool avecFonction = estObjetFonction(o.categorie);
    const Besoins besoins = besoinsExpressions(d.expressionsDemande.data(), slots, f.texteExpressions.size());

    // Everything is checked before anything is written, so that a refused object leaves the
    // figure as it was.
    const bool place =
        f.nbReels + o.nbReelsObj <= capaciteReels &&
        f.nbOctetsAntecedents + o.nbAntecedentsObj <= capaciteOctetsAntecedents &&
        (entree.empty() || f.texteNoms.size() + 1 <= debutTexteMax) &&
        (!avecFonction || (f.stockFonctions && emplacementFonctionLibre(*f.stockFonctions) != 0)) &&
        f.nbPointsCourbe + o.nbPointsObj <= capacitePointsCourbe &&
        f.nbExpressions + nbExpressionsObjet <= capaciteExpressions &&
        f.nbOctetsOperandes + besoins.octets <= capaciteOctetsOperandes &&
        f.nbConstantes + besoins.constantes <= capaciteConstantes && besoins.debutsValides;
    if (!place) {
        d.erreur = erreurStructureSaturee;
        return;
    }

    // With 120 reals stored and 3 to add, the start is 121, the values go to indices 120 to 122
    // and the counter becomes 123. Reals beyond those the request can carry start at 0.0.
    if (o.nbReelsObj > 0) {
        o.premierReel = static_cast<std::uint16_t>(f.nbReels + 1);
        for (int k = 0; k < o.nbReelsObj; ++k)
            f.reels[static_cast<std::size_t>(f.nbReels + k)] = k < capaciteReelsDemande ? d.reels[k] : 0.0;
        f.nbReels = static_cast<std::uint16_t>(f.nbReels + o.nbReelsObj);
    }
    // Same scheme as the reals; places beyond the request's list are filled with 0.
    if (o.nbAntecedentsObj > 0) {
        o.premierAntecedent = static_cast<std::uint16_t>(f.nbOctetsAntecedents + 1);
        for (int k = 0; k < o.nbAntecedentsObj; ++k)
            f.octetsAntecedents[static_cast<std::size_t>(f.nbOctetsAntecedents + k)] =
                k < capaciteListeDemande ? d.liste[k] : 0;
        f.nbOctetsAntecedents = static_cast<std::uint16_t>(f.nbOctetsAntecedents + o.nbAntecedentsObj);
    }
    o.longueurNom = static_cast<std::uint8_t>(entree.size());
    if (!entree.empty()) {
        o.debutNom = static_cast<std::uint16_t>(f.texteNoms.size() + 1);
        f.texteNoms += entree;
    }
    // The free slot was checked above, before any pool was written. caseFonction is 1-based, hence
    // the - 1 when the store is indexed.
    if (avecFonction) {
        o.caseFonction = nouvelleFonctionObjet(f, o.codeConstruction);
        if (o.codeConstruction == codeFonctionParValeurs)
            f.stockFonctions->fonctions[o.caseFonction - 1u]->interpolee = sansInterpolation(o) ? 0 : 1;
    }
    // Curve points are only reserved here: their values are not written. With no points,
    // premierPoint keeps what the request put there.
    if (o.nbPointsObj > 0) {
        o.premierPoint = static_cast<std::uint16_t>(f.nbPointsCourbe + 1);
        f.nbPointsCourbe = static_cast<std::uint16_t>(f.nbPointsCourbe + o.nbPointsObj);
    }
    if (nbExpressionsObjet > 0) {
        o.premiereExpression = static_cast<std::uint16_t>(f.nbExpressions + 1);
        // f.nbExpressions stays at its old value during the loop, because each descriptor's place
        // is computed from it; it is raised once afterwards.
        for (int k = 0; k < nbExpressionsObjet; ++k) {
            TdescripteurExpression& e = f.descripteursExpressions[static_cast<std::size_t>(f.nbExpressions + k)];
            if (k < slots) ecritExpression(f, e, d.expressionsDemande[static_cast<std::size_t>(k)]);
            else e = {};
        }
        f.nbExpressions = static_cast<std::uint16_t>(f.nbExpressions + nbExpressionsObjet);
    }
}

// Empties one formula but keeps its descriptor in place, so the numbers of the other formulas and
// the runs held by objects stay valid. For each pool the later starts are lowered by the length
// removed, then the data goes.
void libereExpression(TfigureVarenda& f, int numero) {
    TdescripteurExpression& e = expressionNumero(f, numero);
    if (e.nbConstantes > 0) {
        abaisseExpressions(f, numero, &TdescripteurExpression::nbConstantes,
                           &TdescripteurExpression::premiereConstante, e.premiereConstante, e.nbConstantes);
        retireEntrees(f.constantes, f.nbConstantes, e.premiereConstante, e.nbConstantes, "constants of a formula");
    }
    if (e.longueurTexte > 0) {
        abaisseExpressions(f, numero, &TdescripteurExpression::longueurTexte, &TdescripteurExpression::debutTexte,
                           e.debutTexte, e.longueurTexte);
        retireTexte(f.texteExpressions, e.debutTexte, e.longueurTexte, "text of a formula");
    }
    if (e.nbOperandes > 0) {
        abaisseExpressions(f, numero, &TdescripteurExpression::nbOperandes,
                           &TdescripteurExpression::premierOperande, e.premierOperande, e.nbOperandes);
        retireEntrees(f.octetsOperandes, f.nbOctetsOperandes, e.premierOperande, e.nbOperandes,
                      "code image of a formula");
    }
    // The counts are cleared only now because the steps above read them. With zero counts the old
    // starts no longer matter, and later passes skip this formula.
    e.nbConstantes = 0;
    e.longueurTexte = 0;
    e.nbOperandes = 0;
}

// Gives back everything the object holds in the pools, before its descriptor is dropped or
// overwritten. The descriptor's own counts and starts are left as they were, so a second call
// would take out entries that now belong to other objects.
void libereDonneesObjet(TfigureVarenda& f, int objet) {
    TdescripteurObjet& d = objetNumero(f, objet);
    if (d.nbReelsObj > 0) {
        abaisseObjets(f, objet, &TdescripteurObjet::nbReelsObj, &TdescripteurObjet::premierReel, d.premierReel,
                      d.nbReelsObj);
        retireEntrees(f.reels, f.nbReels, d.premierReel, d.nbReelsObj, "reals of an object");
    }
    if (d.nbExpressionsObj > 0) {
        const int premiere = d.premiereExpression;
        const int nombre = d.nbExpressionsObj;
        if (premiere < 1 || premiere + nombre - 1 > f.nbExpressions)
            throw base::ErreurIntervalle("formulas of an object");
        // The formulas are emptied while their descriptors still stand, so e keeps naming the
        // right one throughout the loop. Removing the descriptors first would lose the starts and
        // lengths needed to free their data.
        for (int e = premiere; e < premiere + nombre; ++e) libereExpression(f, e);
        abaisseObjets(f, objet, &TdescripteurObjet::nbExpressionsObj, &TdescripteurObjet::premiereExpression,
                      premiere, nombre);
        retireEntrees(f.descripteursExpressions, f.nbExpressions, premiere, nombre, "formulas of an object");
    }
    if (d.nbAntecedentsObj > 0) {
        abaisseObjets(f, objet, &TdescripteurObjet::nbAntecedentsObj, &TdescripteurObjet::premierAntecedent,
                      d.premierAntecedent, d.nbAntecedentsObj);
        retireEntrees(f.octetsAntecedents, f.nbOctetsAntecedents, d.premierAntecedent, d.nbAntecedentsObj,
                      "antecedents of an object");
    }
    if (d.longueurNom > 0) {
        // Names of predefined objects are not lowered by this pass, which begins after them: it
        // relies on their entries lying before those of user objects.
        abaisseObjets(f, objet, &TdescripteurObjet::longueurNom, &TdescripteurObjet::debutNom, d.debutNom,
                      d.longueurNom);
        retireTexte(f.texteNoms, d.debutNom, d.longueurNom, "name of an object");
    }
    if (d.nbPointsObj > 0) {
        abaisseObjets(f, objet, &TdescripteurObjet::nbPointsObj, &TdescripteurObjet::premierPoint, d.premierPoint,
                      d.nbPointsObj);
        // The curve buffer may be absent while its places are still counted. Then there is nothing
        // to move, and only the range check and the counter remain to be done.
        if (f.pointsCourbe) {
            retireEntrees(*f.pointsCourbe, f.nbPointsCourbe, d.premierPoint, d.nbPointsObj, "curve points of an object");
        } else {
            if (d.premierPoint < 1 || d.premierPoint + d.nbPointsObj - 1 > f.nbPointsCourbe)
                throw base::ErreurIntervalle("curve points of an object");
            f.nbPointsCourbe = static_cast<std::uint16_t>(f.nbPointsCourbe - d.nbPointsObj);
        }
    }
    // The category decides here, as it did when the slot was taken in installeObjet, so the two
    // tests must stay the same.
    if (estObjetFonction(d.categorie)) libereFonctionObjet(f, static_cast<std::uint8_t>(objet));
}

// Replaces the entry by removing the old one and appending the new one at the end, so the order of
// the names text does not follow the object numbers. The view must not point into f.texteNoms,
// which is shifted before the new entry is appended. False means too long or no valid start, with
// nothing changed.
bool remplaceEntreeNoms(TfigureVarenda& f, int objet, std::string_view entree) {
    TdescripteurObjet& d = objetNumero(f, objet);
    // The old entry's room counts as free: with 65540 characters and an old entry of 10, 65530
    // remain and the new start, 65531, still fits.
    const std::size_t reste = f.texteNoms.size() - std::min<std::size_t>(d.longueurNom, f.texteNoms.size());
    if (entree.size() > longueurMaxEntreeNoms || (!entree.empty() && reste + 1 > debutTexteMax)) return false;
    if (d.longueurNom > 0) {
        abaisseObjets(f, objet, &TdescripteurObjet::longueurNom, &TdescripteurObjet::debutNom, d.debutNom,
                      d.longueurNom);
        retireTexte(f.texteNoms, d.debutNom, d.longueurNom, "name of an object");
    }
    d.longueurNom = static_cast<std::uint8_t>(entree.size());
    // An empty entry is allowed and gets start 0 with length 0.
    d.debutNom = entree.empty() ? 0 : static_cast<std::uint16_t>(f.texteNoms.size() + 1);
    f.texteNoms += entree;
    return true;
}

// Replaces formula `numero` by the first formula of the request, under the same number, so the
// object that owns it needs no change.
void stockeExpression(TfigureVarenda& f, int numero, TdemandeCreation& d) {
    const TdescripteurExpression& ancienne = expressionNumero(f, numero);
    const TanalyseExpression& a = d.expressionsDemande[0];
    // The room the old formula leaves counts: checked before it is removed, so that a refused
    // formula keeps the old one.
    const std::size_t texteRestant = f.texteExpressions.size() - ancienne.longueurTexte;
    const Besoins besoins = besoinsExpressions(&a, 1, texteRestant);
    // With 3 constants in the old formula and 5 in the new one, the pool needs room for 2 more
    // only.
    if (f.nbOctetsOperandes - ancienne.nbOperandes + besoins.octets > capaciteOctetsOperandes ||
        f.nbConstantes - ancienne.nbConstantes + besoins.constantes > capaciteConstantes || !besoins.debutsValides) {
        d.erreur = erreurStructureSaturee;
        return;
    }
    // The old data must go first: ecritExpression clears the descriptor, and with it the starts
    // and counts that say what to remove. The new data then goes to the pool ends, as the closed
    // gaps leave them.
    libereExpression(f, numero);
    ecritExpression(f, expressionNumero(f, numero), a);
}

}  // namespace vr
