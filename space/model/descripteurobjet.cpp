/*
 * Builds the descriptor of a new object and moves a creation request into the figure's shared
 * pools. The construction code gives the catalogue counts first; installeObjet later turns those
 * counts into needs, has them all tested by verifiePlacesObjet, and only then appends the data.
 * The figure's counters hold the number of entries in use, so a new stretch starts at counter + 1
 * in the descriptor but at index counter in the array. The test and the writing must reckon the
 * same sizes, or an object could pass and then overrun a pool.
 */
#include "space/model/descripteurobjet.h"

#include <algorithm>
#include <vector>

#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/model/stockage.h"
#include "space/model/stockfonctions.h"
#include "space/model/solides.h"

namespace kr {

namespace {

// Two shifted up by nine is 1024, so bit 10 alone is set.
constexpr std::uint16_t styleMarqueNormale = 2u << 9;

bool ensembleDePoints(TcategorieObjet c) {
    return c == categorieCercle || c == categorieArc || c == categorieCourbe || c == categorieSphere ||
           c == categorieMaillage;
}

// Used both by the check for a free function record and by the installation that takes one, so the
// two agree on which objects need it.
bool categorieFonctionOuSuite(TcategorieObjet c) {
    return c == categorieFonction || c == categorieSuite || c == categorieFonction2 || c == categorieFonction3;
}

// Counts the whole entry: name, separating blank and display text together.
constexpr std::size_t longueurMaxEntreeNoms = 80;

// A solid code is not enough: the category must also have a solid genre, otherwise no solid slot
// is taken. verifiePlacesObjet makes the same test on the needs, and the two must change together.
bool avecSolide(const TdescripteurObjet& o) {
    return codeSolide(o.codeConstruction) && genreSolideDeCategorie(o.categorie) != 0;
}

// The request's analysis of formula k (from 0), or none past the request's slots.
const TanalyseExpression* analyseDemande(const TdemandeCreation& d, int k) {
    return k < capaciteExpressionsDemande ? &d.expressionsDemande[static_cast<std::size_t>(k)] : nullptr;
}

}  // namespace

// The constants a formula stores: none when its value is kept in a real of its object.
std::uint8_t constantesStockees(const TanalyseExpression& a) {
    if (a.estConstante) return 0;
    // Counts the registers from the first constant's to the last one used. Constants start at
    // register 13, so a last register of 15 gives 15 - 12 = 3; a last register below 13 gives zero
    // or less, which the clamp turns into 0.
    const int n = a.derniereConstante - (base::premierRegistreConstante - 1);
    return static_cast<std::uint8_t>(std::clamp(n, 0, base::capaciteConstantesFormule));
}

// Writes one formula at the ends of the text, operand and constant pools; the room has been
// checked.
void ecritExpression(TfigureKorimble& f, TdescripteurExpression& e, const TanalyseExpression* a) {
    // Clearing first gives a formula without an analysis zero lengths and counts. It still
    // receives a text start, one past the current end.
    e = {};
    e.debutTexte = static_cast<std::uint16_t>(f.texteExpressions.size() + 1);
    if (!a) return;
    e.longueurTexte = a->texteCode.longueur;
    f.texteExpressions += a->texteCode.vue();
    e.nbOperandes = a->longueurImage;
    if (e.nbOperandes > 0) {
        // The start counts from 1 while the copy counts from 0. With 7 operands in use and 3 to
        // add, premierOperande is 8, indices 7 to 9 are written and the counter becomes 10. The
        // constants below follow the same scheme.
        e.premierOperande = static_cast<std::uint16_t>(f.nombreOperandes + 1);
        std::copy_n(a->imageCode.begin(), e.nbOperandes, f.operandes.begin() + f.nombreOperandes);
        f.nombreOperandes = static_cast<std::uint16_t>(f.nombreOperandes + e.nbOperandes);
    }
    e.constante = a->estConstante;
    // installeObjet sizes the needs with this same function, so the constants written here are
    // exactly those the check allowed for.
    e.nbConstantes = constantesStockees(*a);
    if (e.nbConstantes > 0) {
        e.premiereConstante = static_cast<std::uint16_t>(f.nombreConstantes + 1);
        std::copy_n(a->constantes.begin(), e.nbConstantes, f.constantes.begin() + f.nombreConstantes);
        f.nombreConstantes = static_cast<std::uint16_t>(f.nombreConstantes + e.nbConstantes);
    }
}

// The caller must have set codeConstruction: it is the key to the catalogue. The fields are
// cleared one by one because resetting the whole descriptor would lose that code.
void initialiseDescripteurObjet(const TfigureKorimble&, int couleur, TdescripteurObjet& d) {
    d.objetUnite = 0;
    d.style.motStyle = 0;
    d.marques = 0;
    std::uint16_t phrase = 0;
    // Supplies the counts that installeObjet reserves by, and the category on which the drawing
    // defaults below depend, so it has to run before them.
    catalogueConstruction(d.codeConstruction, phrase, d.nbAntecedents, d.nbReels, d.nbExpressions, d.categorie);
    d.nbPointsCourbe = 0;
    d.premierPointCourbe = 0;
    d.boiteLimite = 0;
    d.rangementObjet = 0;
    d.raisonInvalidite = 0;
    d.pointColle = 0;
    d.fonctionObjet = 0;
    // Objects that are not drawn keep the zero style word set above.
    if (codeDessinable(d.codeConstruction)) {
        d.style.ensemblePoints = ensembleDePoints(d.categorie);
        if (d.categorie == categoriePoint) d.style.motStyle = styleMarqueNormale;
        // Bit 11 joins the points of a set of points; a locus keeps them apart.
        if (d.style.ensemblePoints && d.codeConstruction != codeLieu) d.style.motStyle |= styleNomCache;
    }
    // Comes after the style word is settled, since the assignment for a point replaces the whole
    // word.
    fixeCouleurParCode(d.style, couleur);
}

// Tests the store slots first, then each pool, and stops at the first that lacks room. A store
// that does not exist counts as full. Being read only, it lets the caller refuse an object with
// nothing to undo.
std::uint16_t verifiePlacesObjet(const TfigureKorimble& f, const TbesoinsObjet& b) {
    constexpr std::uint16_t sature = messageStructureSaturee;
    if (codeSolide(b.code) && genreSolideDeCategorie(b.categorie) != 0 &&
        (!f.solides || premierePlaceLibreSolide(*f.solides) == 0))
        return sature;
    if (b.code == typePointDansPolygone && (!f.extensions || premiereExtensionLibre(*f.extensions) == 0))
        return sature;
    if ((b.code == typeMaillageGraphe || b.code == typeMaillageLieu) &&
        (!f.maillages || premierMaillageLibre(*f.maillages) == 0))
        return sature;
    // Filling a pool exactly is allowed; only going past its capacity is refused.
    if (f.nombreReels + b.nbReels > capaciteReels) return sature;
    if (f.nombreAntecedents + b.nbAntecedents > capaciteAntecedents) return sature;
    // Only the start of the entry must fit in 16 bits, not its end. A text of 65534 characters
    // gives start 65535 and passes; one more character and the object is refused. An object
    // without an entry needs no start and skips the test.
    if (b.longueurNom != 0 && f.texteNoms.size() + 1 > debutMaxTexte) return sature;
    if (categorieFonctionOuSuite(b.categorie) &&
        (!f.stockFonctions || premiereFonctionLibre(*f.stockFonctions) == 0))
        return sature;
    if (f.nombrePointsCourbes + b.nbPointsCourbe > capacitePointsCourbes) return sature;
    if (f.nombreExpressions + b.expressions.size() > capaciteExpressions) return sature;
    // Running totals are needed because each formula is stored behind the one before. With 65530
    // characters in use and a first formula of 10, the first starts at 65531 and fits, but a
    // second would start at 65541 and is refused.
    std::size_t texte = f.texteExpressions.size();
    std::size_t operandes = f.nombreOperandes;
    std::size_t constantes = f.nombreConstantes;
    for (const TbesoinsExpression& e : b.expressions) {
        // Tested before the length is added, as it is this formula's own start that must fit. Even
        // an empty formula is given a start, so it is tested too.
        if (texte + 1 > debutMaxTexte) return sature;
        texte += e.longueurTexte;
        operandes += e.nbOperandes;
        if (operandes > capaciteOperandes) return sature;
        if (!e.constante) constantes += e.nbConstantes;
        if (constantes > capaciteConstantes) return sature;
    }
    // The number is the one the object will have, so the maximum itself is still accepted.
    if (b.numeroObjet > nombreMaxObjets) return sature;
    return 0;
}

std::string entreeNomsDemande(const TdemandeCreation& d) {
    const std::uint8_t code = d.descripteurDemande.codeConstruction;
    // The empty entry gives a name length of 0, so neither the check nor the installation touches
    // the names text for such an object.
    if (codeNommeParDeuxPoints(code)) return {};
    const base::Chaine80& affichage = code == codeAffichageTexte ? d.texteAffiche : d.texteAffichage;
    std::string entree(d.nomDemande.vue());
    if (!affichage.estVide()) {
        entree += ' ';
        entree += affichage.vue();
    }
    // The cut falls on the end of the entry: a name of 10, a blank and a text of 75 make 86
    // characters, and the last 6 are dropped. It also keeps the length within the 8 bits of
    // longueurNom.
    if (entree.size() > longueurMaxEntreeNoms) entree.resize(longueurMaxEntreeNoms);
    return entree;
}

void installeObjet(TfigureKorimble& f, TdemandeCreation& d) {
    TdescripteurObjet& o = d.descripteurDemande;
    const std::string entree = entreeNomsDemande(d);
    // One entry for each formula, even those past the request's analysis slots: they need no text,
    // operands or constants but still take a descriptor. The vector must outlive the check,
    // because besoins only holds a view of it.
    std::vector<TbesoinsExpression> expressions(o.nbExpressions);
    for (int k = 0; k < o.nbExpressions; ++k) {
        const TanalyseExpression* a = analyseDemande(d, k);
        if (!a) continue;
        expressions[static_cast<std::size_t>(k)] = {.longueurTexte = a->texteCode.longueur,
                                                    .nbOperandes = a->longueurImage,
                                                    .nbConstantes = constantesStockees(*a),
                                                    .constante = a->estConstante != 0};
    }
    const TbesoinsObjet besoins{.code = o.codeConstruction,
                                .categorie = o.categorie,
                                .numeroObjet = d.numeroObjet,
                                .nbReels = o.nbReels,
                                .nbAntecedents = o.nbAntecedents,
                                .nbPointsCourbe = o.nbPointsCourbe,
                                .longueurNom = entree.size(),
                                .expressions = expressions};
    // Nothing is taken before everything is known to fit: the line-by-line road has no backup.
    if (verifiePlacesObjet(f, besoins) != 0) {
        d.erreur = messageStructureSaturee;
        return;
    }

    // The branches exclude each other because rangementObjet has room for a single slot number.
    if (avecSolide(o)) o.rangementObjet = ajouteSolide(f, o.categorie);
    else if (o.codeConstruction == typePointDansPolygone) o.rangementObjet = ajouteExtension(f, typePointDansPolygone);
    else if (o.codeConstruction == typeMaillageGraphe || o.codeConstruction == typeMaillageLieu)
        o.rangementObjet = ajouteMaillage(f, o.codeConstruction);
    // A start is written only when the count is not zero. Reals beyond those the request can hold
    // begin at 0, and antecedents beyond its capacity become 0 likewise.
    if (o.nbReels > 0) {
        o.premierReel = static_cast<std::uint16_t>(f.nombreReels + 1);
        for (int k = 0; k < o.nbReels; ++k)
            f.reels[static_cast<std::size_t>(f.nombreReels + k)] =
                k < capaciteReelsDemande ? d.reels[static_cast<std::size_t>(k)] : 0.0;
        f.nombreReels = static_cast<std::uint16_t>(f.nombreReels + o.nbReels);
    }
    if (o.nbAntecedents > 0) {
        o.premierAntecedent = static_cast<std::uint16_t>(f.nombreAntecedents + 1);
        for (int k = 0; k < o.nbAntecedents; ++k)
            f.antecedents[static_cast<std::size_t>(f.nombreAntecedents + k)] =
                k < capaciteAntecedentsDemande ? d.antecedents[static_cast<std::size_t>(k)] : 0;
        f.nombreAntecedents = static_cast<std::uint16_t>(f.nombreAntecedents + o.nbAntecedents);
    }
    o.longueurNom = static_cast<std::uint8_t>(entree.size());
    if (!entree.empty()) {
        o.debutNom = static_cast<std::uint16_t>(f.texteNoms.size() + 1);
        f.texteNoms += entree;
    }
    if (categorieFonctionOuSuite(o.categorie)) {
        o.fonctionObjet = nouvelleFonctionObjet(f, o.codeConstruction);
        // Record numbers count from 1, hence the - 1 to reach the array. The flag can only be set
        // now that nouvelleFonctionObjet has given the object its record.
        if (o.codeConstruction == codeFonctionParValeurs)
            f.stockFonctions->fonctions[o.fonctionObjet - 1u]->interpolee = sansInterpolation(o) ? 0 : 1;
    }
    // The curve points are only reserved here; no coordinates are written.
    if (o.nbPointsCourbe > 0) {
        o.premierPointCourbe = static_cast<std::uint16_t>(f.nombrePointsCourbes + 1);
        f.nombrePointsCourbes = static_cast<std::uint16_t>(f.nombrePointsCourbes + o.nbPointsCourbe);
    }
    if (o.nbExpressions > 0) {
        o.premiereExpression = static_cast<std::uint16_t>(f.nombreExpressions + 1);
        // The expression counter stays still during the loop and advances once after it, while
        // ecritExpression advances the text, operand and constant pools at each turn, so formula k
        // + 1 starts where formula k ends.
        for (int k = 0; k < o.nbExpressions; ++k)
            ecritExpression(f, f.descripteursExpressions[static_cast<std::size_t>(f.nombreExpressions + k)],
                            analyseDemande(d, k));
        f.nombreExpressions = static_cast<std::uint16_t>(f.nombreExpressions + o.nbExpressions);
    }
}

}  // namespace kr
