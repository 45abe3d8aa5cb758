/*
 * Keeps a figure's shared pools and its object numbers consistent while formulas and objects are
 * removed, replaced or moved. A descriptor names its stretch of a pool by a count and a first
 * index from 1, and a removal lowers the first indices above the hole before closing it up.
 * stockeExpression and libereDonneesObjet both free formulas through libereExpression. Reordering
 * works differently: verifieDependances lets base::ordonneDependances ask for moves, deplaceObjet
 * shifts the descriptors while the pool entries stay in place, and renumeroteReferences passes the
 * stored object numbers through one table.
 */
#include "space/model/renumerotation.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "base/ordredependances.h"
#include "space/foundation/objets.h"
#include "space/model/commandes.h"
#include "space/model/descripteurobjet.h"
#include "space/model/nouvellefigure.h"
#include "space/model/solides.h"
#include "space/model/stockage.h"
#include "space/model/stockfonctions.h"

namespace kr {

namespace {

// Far more moves than any order of 255 objects needs: past it the order cannot be reached.
constexpr long deplacementsMax = static_cast<long>(capaciteObjets) * capaciteObjets;
constexpr std::uint16_t erreurAutoDependance = 562;
constexpr std::uint16_t erreurDependanceMutuelle = 536;


// Removes b entries at first index p (from 1) of a pool of n used entries.
template <class T, std::size_t N>
void retireEntrees(std::array<T, N>& pool, std::uint16_t& n, int p, int b) {
    // The stretch must lie within the used entries, and this is tested before anything shifts:
    // with n = 10 and p = 8, b = 3 passes and b = 4 throws.
    if (b <= 0 || p < 1 || p - 1 + b > n) throw base::ErreurIntervalle("pool stretch");
    std::copy(pool.begin() + (p - 1 + b), pool.begin() + n, pool.begin() + (p - 1));
    // The b places left over at the end are reset, so no old value stays behind the new count.
    std::fill(pool.begin() + (n - b), pool.begin() + n, T{});
    n = static_cast<std::uint16_t>(n - b);
}

// Every stretch with entries starting above p moves down by b.
template <class Nombre, class Premier>
void abaisseDebuts(Nombre& nombre, Premier& premier, int p, int b) {
    // The strict test spares the descriptor of the removed stretch itself, which starts at p. With
    // p = 5 and b = 3, a stretch starting at 8 now starts at 5. An empty stretch keeps its first
    // index.
    if (nombre != 0 && premier > p) premier = static_cast<Premier>(premier - b);
}

void renumerote(std::uint8_t& numero, const TnouveauxNumeros& nouveaux) { numero = nouveaux[numero]; }

void renumeroteEnsemble(TensembleObjets& ensemble, const TnouveauxNumeros& nouveaux) {
    if (ensemble.estVide()) return;
    // The new set is built apart: if 14 becomes 15 and 15 becomes 14, a change in place could not
    // tell a renumbered member from one still to be done.
    TensembleObjets nouvel{};
    for (unsigned k = 1; k < 256; ++k)
        if (ensemble.contient(k)) nouvel.ajoute(nouveaux[k]);
    // Members that the table sends to 0 leave the set.
    nouvel.retire(0);
    ensemble = nouvel;
}

void echec(std::uint16_t& erreur, std::uint16_t numero, const std::string& un, const std::string& deux = {}) {
    erreur = numero;
    nomErreur1.affecte(un);
    // Written even when empty, so that a second name from an earlier error does not remain.
    nomErreur2.affecte(deux);
}

}  // namespace

void retireTexteExpression(TfigureKorimble& f, int k) {
    if (k < 1 || k > capaciteExpressions) return;
    TdescripteurExpression& x = expressionNumero(f, k);
    const int b = x.longueurTexte;
    const int p = x.debutTexte;
    // Zeroed before the loop, which then skips this formula; b and p still hold the stretch to
    // erase.
    x.longueurTexte = 0;
    if (b == 0) return;
    if (p < 1 || static_cast<std::size_t>(p - 1 + b) > f.texteExpressions.size())
        throw base::ErreurIntervalle("expression text");
    for (int e = 1; e <= f.nombreExpressions; ++e) {
        TdescripteurExpression& y = expressionNumero(f, e);
        if (y.longueurTexte != 0 && y.debutTexte > p) y.debutTexte = static_cast<std::uint16_t>(y.debutTexte - b);
    }
    f.texteExpressions.erase(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(b));
}

// Each count is zeroed as its stretch is removed, so a second call on the same formula takes
// nothing more. The descriptor keeps its place and nombreExpressions does not change, which lets
// stockeExpression write a new formula at the same number.
void libereExpression(TfigureKorimble& f, int k) {
    if (k < 1 || k > capaciteExpressions) return;
    TdescripteurExpression& x = expressionNumero(f, k);
    if (const int b = x.nbConstantes; b > 0) {
        const int p = x.premiereConstante;
        x.nbConstantes = 0;
        for (int e = 1; e <= f.nombreExpressions; ++e) {
            TdescripteurExpression& y = expressionNumero(f, e);
            abaisseDebuts(y.nbConstantes, y.premiereConstante, p, b);
        }
        retireEntrees(f.constantes, f.nombreConstantes, p, b);
    }
    retireTexteExpression(f, k);
    if (const int b = x.nbOperandes; b > 0) {
        const int p = x.premierOperande;
        x.nbOperandes = 0;
        for (int e = 1; e <= f.nombreExpressions; ++e) {
            TdescripteurExpression& y = expressionNumero(f, e);
            abaisseDebuts(y.nbOperandes, y.premierOperande, p, b);
        }
        retireEntrees(f.operandes, f.nombreOperandes, p, b);
    }
}

void stockeExpression(TfigureKorimble& f, int k, const TanalyseExpression& a, std::uint16_t& erreur) {
    if (k < 1 || k > capaciteExpressions) throw base::ErreurIntervalle("expression number");
    const TdescripteurExpression& ancienne = expressionNumero(f, k);
    // The three sizes are reckoned as if the old formula were already gone: with 100 code bytes in
    // use, 12 of them old and 15 new, operandes is 103.
    const std::size_t texte = f.texteExpressions.size() - ancienne.longueurTexte;
    const int operandes = f.nombreOperandes - ancienne.nbOperandes + a.longueurImage;
    const int constantes = f.nombreConstantes - ancienne.nbConstantes + constantesStockees(a);
    // texte + 1 is the next free text index, counted from 1, so the limit on text applies to a
    // start index.
    if (texte + 1 > debutMaxTexte || operandes > capaciteOperandes || constantes > capaciteConstantes) {
        erreur = messageStructureSaturee;
        return;
    }
    libereExpression(f, k);
    ecritExpression(f, expressionNumero(f, k), &a);
}

// Because the descriptor keeps its counts and first indices, call this once per object and then
// drop or refill the descriptor: a second call would remove the entries that have moved into the
// hole.
void libereDonneesObjet(TfigureKorimble& f, int n) {
    TdescripteurObjet& o = objetNumero(f, n);
    auto pourChaque = [&](auto&& action) {
        for (int k = premierObjetUtilisateur; k <= f.nombreObjets; ++k) action(objetNumero(f, k));
    };

    if (const int b = o.nbReels; b > 0) {
        const int p = o.premierReel;
        pourChaque([&](TdescripteurObjet& d) { abaisseDebuts(d.nbReels, d.premierReel, p, b); });
        retireEntrees(f.reels, f.nombreReels, p, b);
    }
    if (const int b = o.nbExpressions; b > 0) {
        const int p = o.premiereExpression;
        // The formulas are emptied while their descriptors are still in place, since
        // libereExpression finds the constants, text and code bytes through them. Only then can
        // the descriptors themselves be removed.
        for (int e = 0; e < b; ++e) libereExpression(f, p + e);
        pourChaque([&](TdescripteurObjet& d) { abaisseDebuts(d.nbExpressions, d.premiereExpression, p, b); });
        retireEntrees(f.descripteursExpressions, f.nombreExpressions, p, b);
    }
    if (const int b = o.nbAntecedents; b > 0) {
        const int p = o.premierAntecedent;
        pourChaque([&](TdescripteurObjet& d) { abaisseDebuts(d.nbAntecedents, d.premierAntecedent, p, b); });
        retireEntrees(f.antecedents, f.nombreAntecedents, p, b);
    }
    if (const int b = o.longueurNom; b > 0) {
        const int p = o.debutNom;
        if (p < 1 || static_cast<std::size_t>(p - 1 + b) > f.texteNoms.size()) throw base::ErreurIntervalle("name");
        pourChaque([&](TdescripteurObjet& d) { abaisseDebuts(d.longueurNom, d.debutNom, p, b); });
        f.texteNoms.erase(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(b));
    }
    if (const int b = o.nbPointsCourbe; b > 0) {
        const int p = o.premierPointCourbe;
        // The count test in abaisseDebuts matters here: for a codeRepetitionCommandes object,
        // premierPointCourbe is used as a timer number, which must not be lowered.
        pourChaque([&](TdescripteurObjet& d) { abaisseDebuts(d.nbPointsCourbe, d.premierPointCourbe, p, b); });
        // Without a buffer there are no points to shift, so only the count goes down, stopping at
        // 0.
        if (f.pointsCourbes) retireEntrees(*f.pointsCourbes, f.nombrePointsCourbes, p, b);
        else f.nombrePointsCourbes = static_cast<std::uint16_t>(std::max(0, f.nombrePointsCourbes - b));
    }
    // codeConstruction decides which store this slot number belongs to, so it must still be the
    // object's own code when the slot is freed.
    if (o.rangementObjet != 0) {
        if (o.codeConstruction == typePointDansPolygone) libereExtension(f, o.rangementObjet);
        else if (o.codeConstruction == typeMaillageGraphe || o.codeConstruction == typeMaillageLieu)
            libereMaillage(f, o.rangementObjet);
        else supprimeSolide(f, o.rangementObjet);
    }
    libereFonctionObjet(f, n);
}

bool contientAffichage(const TfigureKorimble& f) {
    for (int k = premierObjetUtilisateur; k <= f.nombreObjets; ++k)
        if (objetNumero(f, k).categorie == categorieAffichage) return true;
    return false;
}

TnouveauxNumeros numerosInchanges() {
    TnouveauxNumeros t{};
    std::iota(t.begin(), t.end(), std::uint8_t{0});
    return t;
}

// Applies the table once to each stored number, so it must run once per change: a second pass with
// the same table would renumber again. The descriptors themselves are not reordered here.
void renumeroteReferences(TfigureKorimble& f, const TnouveauxNumeros& nouveaux) {
    renumerote(f.objetPilote, nouveaux);
    renumerote(f.dernierLibreBouge, nouveaux);
    renumerote(f.objetDialogue, nouveaux);
    renumerote(f.uniteParDefaut, nouveaux);
    renumerote(f.repereParDefaut, nouveaux);
    // A first entry of 0 means the array is not in use, and its other entries are left alone.
    if (f.planDeFace[0] != 0)
        for (std::uint8_t& o : f.planDeFace) renumerote(o, nouveaux);
    if (f.planIsole[0] != 0)
        for (std::uint8_t& o : f.planIsole) renumerote(o, nouveaux);
    for (std::uint8_t& o : f.objetsEtapes) renumerote(o, nouveaux);
    renumeroteEnsemble(f.selectionTrace, nouveaux);
    renumeroteEnsemble(f.selectionCommande, nouveaux);
    renumeroteEnsemble(f.ensembleClavier, nouveaux);
    renumeroteEnsemble(f.objetsPlacesAleatoirement, nouveaux);
    renumeroteEnsemble(f.droitesDonneesGraduees, nouveaux);
    renumeroteEnsemble(f.objetsValeursEcrites, nouveaux);
    numerosRepetitionsChanges(f, nouveaux);

    // The drawings of the origin, the axes and the coordinate planes may be limited too.
    for (int k = objetOrigine; k < premierObjetUtilisateur; ++k) renumerote(objetNumero(f, k).boiteLimite, nouveaux);
    for (int k = premierObjetUtilisateur; k <= f.nombreObjets; ++k) {
        TdescripteurObjet& d = objetNumero(f, k);
        renumerote(d.pointColle, nouveaux);
        renumerote(d.boiteLimite, nouveaux);
        renumerote(d.objetUnite, nouveaux);
        for (std::uint8_t& o : d.style.objetsCouleur) renumerote(o, nouveaux);
    }
    for (int i = 1; i <= f.nombreAntecedents; ++i) renumerote(antecedentNumero(f, i), nouveaux);
    for (int e = 1; e <= f.nombreExpressions; ++e) {
        const TdescripteurExpression& x = expressionNumero(f, e);
        // A formula with fewer than two bytes has no operand count to read.
        if (x.nbOperandes < 2) continue;
        // Code image: byte 2 the operand count, the operands from byte 4.
        const int n = operandeNumero(f, x.premierOperande + 1L);
        // The count read from the code is also bounded by the stretch: with nbOperandes = 6 and n
        // = 5, only bytes 4, 5 and 6 are renumbered, never those of the next formula.
        for (int j = 0; j < n && 4 + j <= x.nbOperandes; ++j)
            renumerote(operandeNumero(f, x.premierOperande + 3L + j), nouveaux);
    }
    if (crochetsCommandes().renumeroteObjets) crochetsCommandes().renumeroteObjets(f, nouveaux);
    if (crochetsFigure().numerosObjetsPerdus) crochetsFigure().numerosObjetsPerdus(f);
}

void deplaceObjet(TfigureKorimble& f, int m, int j) {
    if (m < premierObjetUtilisateur || j < premierObjetUtilisateur || m > f.nombreObjets || j > f.nombreObjets)
        throw base::ErreurIntervalle("object to move");
    if (m == j) return;
    TnouveauxNumeros nouveaux = numerosInchanges();
    auto debut = f.descripteurs.begin();
    nouveaux[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(j);
    if (m < j) {
        // Descriptors are placed by object number and carry their pool indices with them. Moving
        // 15 to 18 turns 16, 17 and 18 into 15, 16 and 17.
        std::rotate(debut + m, debut + m + 1, debut + j + 1);
        for (int k = m + 1; k <= j; ++k) nouveaux[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k - 1);
    } else {
        // The other way, moving 18 to 15 turns 15, 16 and 17 into 16, 17 and 18.
        std::rotate(debut + j, debut + m, debut + m + 1);
        for (int k = j; k < m; ++k) nouveaux[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k + 1);
    }
    renumeroteReferences(f, nouveaux);
}

bool verifieDependances(TfigureKorimble& f, std::uint16_t& erreur) {
    if (bloque(erreur)) return true;
    // The antecedents are read from the figure at each call, because every move renumbers them.
    // Moves already made stay even when the order fails, so object numbers held by a caller may be
    // out of date afterwards.
    const base::BilanDependances b = base::ordonneDependances(
        premierObjetUtilisateur, f.nombreObjets, deplacementsMax, [&f](int k) { return ensembleAntecedents(f, k); },
        [&f](int m, int j) { deplaceObjet(f, m, j); });
    if (b.autoDependance) {
        echec(erreur, erreurAutoDependance, designationObjet(f, b.i));
    } else if (b.mutuelle) {
        echec(erreur, erreurDependanceMutuelle, designationObjet(f, b.j), designationObjet(f, b.i));
        return true;
    }
    return bloque(erreur);
}

}  // namespace kr
