/*
 * Answers a test sentence about a space figure with a result code. testeParTexte checks the figure
 * and the text, has the sentence recognised, and uses its number to pick a row of tableLignesTest;
 * the row's handler then receives the figure, the joined parameters and the row itself. One
 * handler can serve several sentences, because the row carries the relation, kind or mode that
 * tells them apart. Existence, kind, construction, antecedents, expressions and variability are
 * handled here, and the table also routes to the comparing families declared in the header. The
 * exported entry and the installed hook both lead to testeParTexte.
 */
#include "space/properties/phrasestest.h"

#include <array>
#include <memory>
#include <string>

#include "base/chaines.h"
#include "base/erreurs.h"
#include "base/messages.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/formules.h"
#include "space/properties/executiontest.h"
#include "space/text/crochetsproprietes.h"
#include "space/text/listes.h"
#include "space/text/noms.h"
#include "space/text/reglagesfigure.h"

namespace kr {

namespace {

constexpr std::string_view titreTestNonReconnu = "Phrase de test non reconnue";
// Test sentences reach every object, forbidden ones included.
constexpr std::uint8_t accesTousObjets = 1;
constexpr std::size_t longueurNomTest = 10;
constexpr std::uint16_t premiereDescription = 5000;
constexpr std::uint16_t premiereAutreDescription = 5500;
// Up to it, the expression is of the kind, though an operand may be undefined.
constexpr std::uint16_t derniereErreurExpressionAdmise = 531;

// The category keywords of the figure text.
struct TmotCleCategorie {
    std::uint16_t motCle;
    TcategorieObjet categorie;
};
// Numbers 2518, 2522, 2523 and 2528 have no row, so categorieDeMotCle gives 0 for them and
// testeGenreObjet refuses the word as unknown.
constexpr TmotCleCategorie motsClesCategories[] = {
    {2504, categoriePoint},      {2505, categorieDemiDroite},   {2506, categorieDroite},
    {2507, categorieSegment},    {2508, categorieCourbe},       {2509, categorieCercle},
    {2510, categorieArc},        {2511, categorieRepere},       {2512, categorieReel},
    {2513, categorieVecteur},    {2514, categorieFonction},     {2515, categorieTransformation},
    {2516, categoriePlan},       {2517, categoriePolygone},     {2519, categorieAffichage},
    {2520, categorieSphere},     {2521, categorieCone},         {2524, categorieTroncCone},
    {2525, categorieCylindre},   {2526, categoriePolyedre},     {2527, categorieSuite},
    {2529, categorieUniteLongueur}, {2530, categorieCommande},  {2531, categorieFonction2},
    {2532, categorieFonction3},  {2533, categoriePatron},
};

// Only the name lookup decides: whether the object is currently defined is not looked at here.
std::uint8_t testeExistenceObjet(TfigureKorimble& f, const TphraseAnalysee& a, const TligneTest&) {
    return objetNommeTest(f, a.parametre(1)) ? resultatVrai : resultatSansObjet;
}

// The keyword is judged before the name, so a sentence with both wrong gets the unknown word
// message and resultatNonReconnu, not resultatSansObjet.
std::uint8_t testeGenreObjet(TfigureKorimble& f, const TphraseAnalysee& a, const TligneTest&) {
    std::string liste = a.parametre(2), item;
    std::uint16_t motCle = 0;
    reconnaissancePhrases().extraitMotCle(liste, 255, item, motCle);
    const TcategorieObjet categorie = categorieDeMotCle(motCle);
    if (categorie == 0) return refuseMotTest(item);
    const std::uint8_t o = objetNommeTest(f, a.parametre(1));
    if (!o) return resultatSansObjet;
    return objet(f, o).categorie == categorie ? resultatVrai : resultatPasDuGenre;
}

// The name comes first here, unlike in testeGenreObjet: a missing object is answered without a
// message, and the description is searched only afterwards.
std::uint8_t testeConstructionObjet(TfigureKorimble& f, const TphraseAnalysee& a, const TligneTest&) {
    const std::uint8_t o = objetNommeTest(f, a.parametre(1));
    if (!o) return resultatSansObjet;
    const std::uint16_t code = codeDeDescription(a.parametre(2));
    if (code == 0) return refuseMotTest(a.parametre(2));
    return objet(f, o).codeConstruction == code ? resultatVrai : resultatPasDuGenre;
}

// The second argument is read twice: as an object name, which must designate something, then as a
// set of objects whose members must be antecedents of the first object.
std::uint8_t testeAntecedentObjet(TfigureKorimble& f, const TphraseAnalysee& a, const TligneTest&) {
    const std::uint8_t o = objetNommeTest(f, a.parametre(1));
    if (!o || !objetNommeTest(f, a.parametre(2))) return resultatSansObjet;
    TensembleObjets cites{};
    std::uint16_t erreur = 0;
    analyseEnsembleObjets(f, a.parametre(2), accesTousObjets, cites, erreur);
    if (bloque(erreur)) return refuseMotTest(a.parametre(2));
    const TensembleObjets antecedents = ensembleAntecedents(f, o);
    // One cited object missing from the antecedents is enough to refuse. The converse is not
    // asked, so o may depend on other objects as well. The bound 256 covers every value a
    // std::uint8_t object number can take.
    for (unsigned k = 0; k < 256; ++k)
        if (cites.contient(k) && !antecedents.contient(k)) return resultatPasAntecedent;
    return resultatVrai;
}

// The two sets are compared whole: one extra antecedent on either side gives resultatFaux.
std::uint8_t testeMemesAntecedents(TfigureKorimble& f, const TphraseAnalysee& a, const TligneTest&) {
    const std::uint8_t o1 = objetNommeTest(f, a.parametre(1));
    const std::uint8_t o2 = objetNommeTest(f, a.parametre(2));
    if (!o1 || !o2) return resultatSansObjet;
    return ensembleAntecedents(f, o1) == ensembleAntecedents(f, o2) ? resultatVrai : resultatFaux;
}

// 2404, 2405: the row names the kind the expression must have.
std::uint8_t testeExpression(TfigureKorimble& f, const TphraseAnalysee& a, const TligneTest& ligne) {
    auto analyse = std::make_unique<TanalyseExpression>();
    analyse->nbVariables = 0;
    analyse->modeAcces = accesTousObjets;
    analyse->typeResultat = ligne.parametre;
    const std::string texte = base::supprimeBlancs(a.parametre(1));
    // The length is checked once the blanks are gone, so spacing does not count. A text too long
    // for the buffer is answered as not of the kind and is never analysed.
    if (texte.size() > analyse->texteCode.capacite) return resultatPasDuGenre;
    analyse->texteCode.affecte(texte);
    std::uint16_t erreur = 0;
    analyseExpression(f, *analyse, false, erreur);
    // The limit itself is accepted: codes 0 and 531 give resultatVrai, 532 gives
    // resultatPasDuGenre.
    return erreur > derniereErreurExpressionAdmise ? resultatPasDuGenre : resultatVrai;
}

// The lookup only settles that the object exists. testeVariabilite is given the name, not the
// number, and any outcome other than issueTestVraie becomes resultatPasVariable.
std::uint8_t testeVariabiliteObjet(TfigureKorimble& f, const TphraseAnalysee& a, const TligneTest& ligne) {
    if (!objetNommeTest(f, a.parametre(1))) return resultatSansObjet;
    return testeVariabilite(f, a.parametre(1), ligne.parametre) == issueTestVraie ? resultatVrai
                                                                                 : resultatPasVariable;
}

// Both ends are included, hence the + 1: 2321 to 2419 makes 99 rows.
constexpr std::size_t nombreLignesTest = dernierTest - premierTest + 1;

// Sentence n sits at index n - premierTest, so 2404 is at 83. A slot that no call below fills
// would keep a null gestionnaire, which ligneTestDeNumero reports as no row.
const std::array<TligneTest, nombreLignesTest> tableLignesTest = [] {
    std::array<TligneTest, nombreLignesTest> t{};
    auto ligne = [&t](std::uint16_t n, TgestionnaireTest g, bool valeurs = false, bool tolerance = false,
                      std::uint8_t parametre = 0, TcategorieObjet c1 = 0, TcategorieObjet c2 = 0) {
        // The index is not checked, so a row added below must have its number between premierTest
        // and dernierTest; a number given twice keeps the last row.
        t[n - premierTest] = {n, g, valeurs, tolerance, parametre, c1, c2};
    };
    // The four forms of a family from n: values with tolerance, values, general with tolerance,
    // general.
    auto quatre = [&ligne](std::uint16_t n, TgestionnaireTest g, std::uint8_t parametre = 0,
                           TcategorieObjet c1 = 0, TcategorieObjet c2 = 0) {
        ligne(n, g, true, true, parametre, c1, c2);
        ligne(n + 1, g, true, false, parametre, c1, c2);
        ligne(n + 2, g, false, true, parametre, c1, c2);
        ligne(n + 3, g, false, false, parametre, c1, c2);
    };
    // The two numbers of such a pair get rows that differ only by numero, so both sentences are
    // answered alike.
    for (std::uint16_t n : {2321, 2349}) ligne(n, testeGenreObjet);
    for (std::uint16_t n : {2322, 2350}) ligne(n, testeAntecedentObjet);
    for (std::uint16_t n : {2323, 2351}) ligne(n, testeConstructionObjet);
    for (std::uint16_t n : {2324, 2352}) ligne(n, testeExistenceObjet);
    // Each start number takes four slots in a row: 2325 fills 2325 to 2328, and the next family
    // can begin at 2329 at the earliest.
    for (std::uint16_t n : {2325, 2362}) quatre(n, testeEgalite);
    for (std::uint16_t n : {2329, 2368}) quatre(n, testePointSur);
    for (std::uint16_t n : {2333, 2372})
        quatre(n, testeRelationDeuxObjets, relationDroitesParalleles, categorieDroite, categorieDroite);
    for (std::uint16_t n : {2337, 2376})
        quatre(n, testeRelationDeuxObjets, relationDroitesOrthogonales, categorieDroite, categorieDroite);
    for (std::uint16_t n : {2341, 2380})
        quatre(n, testeRelationDeuxObjets, relationDroitesCoplanaires, categorieDroite, categorieDroite);
    // Same order of forms as quatre, written out because the values forms and the general forms
    // have different handlers.
    ligne(2345, chercheObjetDeValeurEgale, true, true);
    ligne(2346, chercheObjetDeValeurEgale, true, false);
    ligne(2347, chercheObjetEgal, false, true);
    ligne(2348, chercheObjetEgal, false, false);
    ligne(2353, testeMemesAntecedents);
    for (std::uint16_t n : {2354, 2358}) quatre(n, testeEgaliteFonctions);
    // This family has two forms only, values then general, and neither takes a tolerance argument.
    ligne(2366, testeOrdre, true);
    ligne(2367, testeOrdre, false);
    quatre(2384, testeRelationDeuxObjets, relationDroitesSecantes, categorieDroite, categorieDroite);
    quatre(2388, testeRelationDeuxObjets, relationDroiteDansPlan, categorieDroite, categoriePlan);
    quatre(2392, testeRelationDeuxObjets, relationDroiteParallelePlan, categorieDroite, categoriePlan);
    quatre(2396, testeRelationDeuxObjets, relationDroitePerpendiculairePlan, categorieDroite, categoriePlan);
    quatre(2400, testeRelationDeuxObjets, relationPlansParalleles, categoriePlan, categoriePlan);
    // Here parametre is a category, which testeExpression hands to the analyser as the wanted
    // result type.
    ligne(2404, testeExpression, false, false, categorieReel);
    ligne(2405, testeExpression, false, false, categorieVecteur);
    ligne(2406, testeVariabiliteObjet, false, false, variabiliteAntecedents);
    ligne(2407, testeVariabiliteObjet, false, false, variabiliteValeur);
    quatre(2408, testeRelationDeuxObjets, relationCercleDansPlan, categorieCercle, categoriePlan);
    quatre(2412, testeRelationDeuxObjets, relationCercleSurSphere, categorieCercle, categorieSphere);
    quatre(2416, testeRelationDeuxObjets, relationPolygoneInclus, categoriePolygone, categoriePolygone);
    return t;
}();

TcodeResultatTest phraseTestNonReconnue(const std::string& phrase) {
    base::afficheMessage(phrase, titreTestNonReconnu);
    return resultatNonReconnu;
}

}  // namespace

const TligneTest* ligneTestDeNumero(std::uint16_t numero) {
    // The range test must come before the subtraction: a number below premierTest would index
    // outside the array.
    if (numero < premierTest || numero > dernierTest) return nullptr;
    const TligneTest& l = tableLignesTest[numero - premierTest];
    return l.gestionnaire ? &l : nullptr;
}

std::uint8_t objetNommeTest(const TfigureKorimble& f, std::string_view nom) {
    std::uint8_t numero = 0;
    std::uint16_t erreur = 0;
    // The lookup reports nothing: its refusal is the test's answer.
    const base::ChaineCourte nom1 = nomErreur1;
    chercheObjetParNom(f, nom.substr(0, std::min(nom.size(), longueurNomTest)), accesTousObjets, numero, erreur);
    // Puts back whatever the lookup may have written, so a name that fails here does not replace
    // the text kept for an earlier error.
    nomErreur1 = nom1;
    // Object numbers start at 1, which leaves 0 free to mean that no object was found.
    return bloque(erreur) ? 0 : numero;
}

bool lisToleranceTest(const TfigureKorimble& f, std::string_view texte, std::uint8_t& tolerance) {
    std::uint16_t erreur = 0;
    double v = 0;
    valeurExpression(f, texte, accesTousObjets, erreur, v);
    // Any error code refuses, not only a blocking one, and v is judged only when there was none.
    // The caller may rely on tolerance only when the answer is true.
    return erreur == 0 && base::toleranceTestAdmise(v, tolerance);
}

std::uint8_t refuseMotTest(std::string_view texte) {
    // The text must be in nomErreur1 before the message is shown, because the message names it.
    nomErreur1.affecte(texte);
    afficheErreur(erreurMotCleInconnu);
    return resultatNonReconnu;
}

TcategorieObjet categorieDeMotCle(std::uint16_t motCle) {
    for (const TmotCleCategorie& m : motsClesCategories)
        if (m.motCle == motCle) return m.categorie;
    return 0;
}

std::uint16_t codeDeDescription(std::string_view description) {
    // Sample of what phraseDeNumero gives for a number without a phrase. Without the comparison to
    // it, a description equal to that text would match the first code that has no phrase.
    const std::string absent = phraseDeNumero(0);
    auto egale = [&](std::uint16_t numero) {
        const std::string p = phraseDeNumero(numero);
        return p != absent && p == description;
    };
    // Codes with a row, in increasing order; the phrase table holds the descriptions of those
    // that have one.
    for (const TligneCatalogue& l : lignesCatalogue()) {
        // For code 12, phrase 5012 is compared, then 5512. If two codes share a description, the
        // first row of the catalogue wins.
        if (egale(static_cast<std::uint16_t>(premiereDescription + l.code))) return l.code;
        if (egale(static_cast<std::uint16_t>(premiereAutreDescription + l.code))) return l.code;
    }
    return 0;
}

std::vector<std::uint8_t> listeObjetsDeCategorie(const TfigureKorimble& f, int exclu, TcategorieObjet categorie) {
    std::vector<std::uint8_t> liste;
    // An exclu of 0 leaves nothing out, since the numbering starts at 1.
    for (int k = 1; k <= f.nombreObjets; ++k)
        if (k != exclu && objet(f, k).categorie == categorie) liste.push_back(static_cast<std::uint8_t>(k));
    return liste;
}

TcodeResultatTest testeParTexte(std::int32_t numero, const char* phrase) {
    // A host checking an exercise on a figure that is not open must not read "holds".
    if (!figureValide(numero)) return resultatSansObjet;
    // Tested after the figure, so a null text on a closed figure gives resultatSansObjet.
    if (!phrase) return resultatNonReconnu;
    TfigureKorimble& f = *figureDeNumero(numero);
    auto a = std::make_unique<TphraseAnalysee>();
    a->phraseLue = phrase;
    // A longer text is cut without a message, and the recogniser and the refusal box both work on
    // the cut text.
    if (a->phraseLue.size() > 255) a->phraseLue.resize(255);
    prepareAnalysePhrase(*a);
    reconnaissancePhrases().reconnaitPhrase(*a);
    // A sentence that is recognised but has a number outside the test range ends like a text that
    // is not recognised at all.
    const TligneTest* ligne = a->erreur == 0 ? ligneTestDeNumero(a->numeroPhrase) : nullptr;
    if (!ligne) return phraseTestNonReconnue(a->phraseLue);
    // The handlers read their arguments through parametre(n), so the parameters are joined before
    // the call, and only for an accepted sentence.
    concateneParametres(*a);
    return ligne->gestionnaire(f, *a, *ligne);
}

void installeVerification() {
    crochetsProprietes.testParTexte = [](std::int32_t figure, const char* phrase) -> std::uint16_t {
        return testeParTexte(figure, phrase);
    };
}

}  // namespace kr

// Any 16-bit number may be passed: testeParTexte filters it with figureValide before it reaches
// the figure.
std::int16_t KRTestParTexte(std::int16_t numero, const char* phrase) {
    return base::gardeEntree<std::int16_t>(kr::resultatNonReconnu,
                                           [&] { return static_cast<std::int16_t>(kr::testeParTexte(numero, phrase)); });
}
