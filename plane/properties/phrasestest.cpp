/*
 * Answers a property sentence about a figure with a result code. testeParTexte recognises the text
 * among the sentence templates, finds the row for its number in tablePhrasesTest and calls that
 * row's handler with the joined parameters. The handlers look up objects and refuse words through
 * shared helpers, so a missing object and an unreadable parameter get the same codes from one
 * sentence to the next. The table is filled once, during static initialisation, from the rows set
 * here and those of lignesPhrasesRelations.
 */
#include "plane/properties/phrasestest.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "base/chaines.h"
#include "base/erreurs.h"
#include "base/messages.h"
#include "plane/foundation/phrases.h"
#include "plane/mathtext/ensembles.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/properties/phrasesrelations.h"
#include "plane/text/lecture.h"
#include "plane/text/listes.h"
#include "plane/text/noms.h"

namespace vr {

namespace {

constexpr std::string_view titrePhraseNonReconnue = "Phrase de test non reconnue";
// Names are looked for as the user would reach them: forbidden objects are not found.
constexpr std::uint8_t origineNoms = 2;
// The construction sentences met before their test forms.
constexpr std::uint16_t phraseExistenceDeNature = 2006;
constexpr std::uint16_t phraseTesteExistenceDeNature = 2007;
constexpr std::uint16_t phraseExistenceObjetNature = 2282;
constexpr std::uint16_t phraseTesteExistenceObjetNature = 2310;
// Kind names are sentences numbered by base plus construction code: code 7 has its name at 5007
// and its other name at 5507. Other names are read up to code 175, that is up to sentence 5675.
constexpr std::uint16_t premierNomGenreConstruction = 5000;
constexpr std::uint16_t premierAutreNomGenreConstruction = 5500;
constexpr std::uint16_t dernierCodeAvecAutreNom = 175;
constexpr std::uint8_t origineAnalyseExpression = 1;  // an undefined operand is no error
// Analysis errors up to 515 still let testeExpression accept the text; 516 and above reject it.
constexpr std::uint16_t derniereErreurExpressionAdmise = 515;

// The genre keywords and their categories.
struct MotCleGenre {
    std::uint16_t motCle;
    TcategorieObjet categorie;
};
// The numbers 2445 and 2446 have no row, so a text recognised as one of them is refused like an
// unknown word.
constexpr MotCleGenre motsClesGenres[] = {
    {2430, categoriePoint},      {2431, categorieDemiDroite}, {2432, categorieDroite},
    {2433, categorieSegment},    {2434, categorieCourbe},     {2435, categorieCercle},
    {2436, categorieArc},        {2437, categorieRepere},     {2438, categorieReel},
    {2439, categorieVecteur},    {2440, categorieFonction},   {2441, categorieTransformation},
    {2442, categorieDemiPlan},   {2443, categoriePolygone},   {2444, categorieAffichage},
    {2447, categorieSuite},      {2448, categorieUniteLongueur}, {2449, categorieRectangle},
    {2450, categorieCadre},      {2451, categorieCommande},   {2452, categorieFonction2},
    {2453, categorieFonction3},
};

std::uint8_t testeExistenceObjet(TfigureVarenda& f, const TphraseAnalysee& a, std::uint8_t) {
    return objetNommeTest(f, a.parametre(1)) ? resultatVrai : resultatSansObjet;
}

// The genre word is checked before the object: an unknown word is refused with a message even when
// the object does not exist either.
std::uint8_t testeObjetDeGenre(TfigureVarenda& f, const TphraseAnalysee& a, std::uint8_t) {
    std::string liste = a.parametre(2), item;
    std::uint16_t motCle = 0;
    // Works on the local copy in liste, so the parameter held by the sentence stays as it was
    // read. item receives the word that a refusal will quote.
    reconnaissancePhrases().extraitMotCle(liste, 255, item, motCle);
    const MotCleGenre* genre = nullptr;
    for (const MotCleGenre& m : motsClesGenres)
        if (m.motCle == motCle) genre = &m;
    if (!genre) return refuseParametre(item);
    const std::uint8_t o = objetNommeTest(f, a.parametre(1));
    if (!o) return resultatSansObjet;
    return f.objets[o].categorie == genre->categorie ? resultatVrai : resultatPasDuGenre;
}

// The construction code whose kind name (or other name) is the text; 0 when none is.
std::uint16_t codeDeNomDeGenre(std::string_view nom) {
    // The text of number 0 is what phraseDeNumero gives for a number without a sentence. Comparing
    // with it keeps a missing name from matching the user's text.
    const std::string absent = phraseDeNumero(0);
    auto egal = [&](std::uint16_t numero) {
        std::string p = phraseDeNumero(numero);
        if (p == absent) return false;
        normaliseBlancs(p);
        return p == nom;
    };
    // The lowest matching code wins, and for one code the main name is tried before the other
    // name. The counter is wider than a byte because an 8-bit one could never pass 255 and end the
    // loop.
    for (std::uint16_t c = 1; c <= 255; ++c) {
        if (egal(static_cast<std::uint16_t>(premierNomGenreConstruction + c))) return c;
        if (c <= dernierCodeAvecAutreNom && egal(static_cast<std::uint16_t>(premierAutreNomGenreConstruction + c)))
            return c;
    }
    return 0;
}

std::uint8_t testeObjetDeNature(TfigureVarenda& f, const TphraseAnalysee& a, std::uint8_t) {
    const std::uint8_t o = objetNommeTest(f, a.parametre(1));
    if (!o) return resultatSansObjet;
    // Unlike testeObjetDeGenre, the object is looked up first here, so a missing object hides a
    // bad kind name and no message appears.
    const std::uint16_t code = codeDeNomDeGenre(a.parametre(2));
    if (code == 0) return refuseParametre(a.parametre(2));
    return f.objets[o].codeConstruction == code ? resultatVrai : resultatPasDuGenre;
}

std::uint8_t testeObjetAyantAntecedent(TfigureVarenda& f, const TphraseAnalysee& a, std::uint8_t) {
    const std::uint8_t o = objetNommeTest(f, a.parametre(1));
    if (!o) return resultatSansObjet;
    // #2 may list several objects: each must name one.
    TensembleObjets cites{};
    std::uint16_t erreur = 0;
    analyseEnsembleObjets(f, a.parametre(2), origineNoms, cites, erreur);
    // An unknown name in the list answers as a missing object, without a message. Other blocking
    // errors, and a list that yields no object, refuse the whole parameter.
    if (erreur == erreurNomInconnu) return resultatSansObjet;
    if (erreur > dernierCodeNonBloquant || cites.estVide()) return refuseParametre(a.parametre(2));
    const TensembleObjets antecedents = ensembleAntecedents(f, o);
    // One cited object outside the antecedents is enough to fail; antecedents that were not cited
    // do not matter.
    for (unsigned k = 0; k < 256; ++k)
        if (cites.contient(k) && !antecedents.contient(k)) return resultatPasAntecedent;
    return resultatVrai;
}

// The whole sets are compared, so two objects that both have no antecedent answer true.
std::uint8_t testeMemesAntecedents(TfigureVarenda& f, const TphraseAnalysee& a, std::uint8_t) {
    const std::uint8_t o1 = objetNommeTest(f, a.parametre(1));
    const std::uint8_t o2 = objetNommeTest(f, a.parametre(2));
    if (!o1 || !o2) return resultatSansObjet;
    return ensembleAntecedents(f, o1) == ensembleAntecedents(f, o2) ? resultatVrai : resultatFaux;
}

std::uint8_t testeEnsemblesEgaux(TfigureVarenda&, const TphraseAnalysee& a, std::uint8_t) {
    return testeEgaliteEnsembles(a.parametre(1), a.parametre(2), 0);
}

std::uint8_t testeEnsemblesEgauxTol(TfigureVarenda& f, const TphraseAnalysee& a, std::uint8_t) {
    std::uint8_t tolerance = 0;
    if (!lisToleranceTest(f, a.parametre(3), tolerance)) return refuseParametre(a.parametre(3));
    return testeEgaliteEnsembles(a.parametre(1), a.parametre(2), tolerance);
}

std::uint8_t testePartieDeR(TfigureVarenda&, const TphraseAnalysee& a, std::uint8_t) {
    return verifieTexteEnsemble(a.parametre(1));
}

// 2328 and 2329: the parameter is the kind of expression the row names.
std::uint8_t testeExpression(TfigureVarenda& f, const TphraseAnalysee& a, std::uint8_t type) {
    // Blanks are removed before the analysis, and type sets the kind of result asked for: typeReel
    // for 2328, typeVecteur for 2329.
    auto analyse = std::make_unique<TanalyseExpression>();
    analyse->nbVariables = 0;
    analyse->modeAcces = origineAnalyseExpression;
    analyse->typeResultat = type;
    analyse->texteCode.affecte(base::supprimeBlancs(a.parametre(1)));
    std::uint16_t erreur = 0;
    analyseExpression(f, *analyse, false, erreur);
    return erreur > derniereErreurExpressionAdmise ? resultatPasDuGenre : resultatVrai;
}

// Rows are indexed by number minus 2280, so sentence 2312 is at index 32. Every number first gets
// a row with a null handler, which testeParTexte treats as not recognised.
std::array<TphraseTest, dernierePhraseTest - premierePhraseTest + 1> tablePhrasesTest = [] {
    std::array<TphraseTest, dernierePhraseTest - premierePhraseTest + 1> t{};
    for (std::uint16_t n = premierePhraseTest; n <= dernierePhraseTest; ++n) t[n - premierePhraseTest] = {n, nullptr, 0};
    auto ligne = [&t](std::uint16_t n, TgestionnaireTest g, std::uint8_t p = 0) { t[n - premierePhraseTest] = {n, g, p}; };
    ligne(2280, testeObjetDeGenre);
    ligne(2281, testeObjetAyantAntecedent);
    ligne(2282, testeObjetDeNature);
    ligne(2283, testeExistenceObjet);
    ligne(2308, testeObjetDeGenre);
    ligne(2309, testeObjetAyantAntecedent);
    ligne(2310, testeObjetDeNature);
    ligne(2311, testeExistenceObjet);
    ligne(2312, testeMemesAntecedents);
    ligne(2321, testeEnsemblesEgauxTol);
    ligne(2322, testeEnsemblesEgaux);
    ligne(2327, testePartieDeR);
    ligne(2328, testeExpression, typeReel);
    ligne(2329, testeExpression, typeVecteur);
    // These rows come last and replace a row of the same number set above. ligne does not check
    // the index, so their numbers must stay within 2280 to 2345, and they must be available during
    // static initialisation.
    for (const TphraseTest& l : lignesPhrasesRelations()) ligne(l.numero, l.gestionnaire, l.parametre);
    return t;
}();

TcodeResultatTest phraseNonReconnue(const std::string& phrase) {
    base::afficheMessage(phrase, titrePhraseNonReconnue);
    return resultatNonReconnu;
}

}  // namespace

TphraseTest* phraseTestDeNumero(std::uint16_t numero) {
    if (numero < premierePhraseTest || numero > dernierePhraseTest) return nullptr;
    return &tablePhrasesTest[numero - premierePhraseTest];
}

// Codes up to dernierCodeNonBloquant are not failures: the number found is still returned with
// them. Callers rely on 0 meaning no object.
std::uint8_t objetNommeTest(const TfigureVarenda& f, std::string_view nom) {
    std::uint8_t numero = 0;
    std::uint16_t erreur = 0;
    chercheObjetParNom(f, nom, origineNoms, numero, erreur);
    return erreur > dernierCodeNonBloquant ? 0 : numero;
}

// Stricter than objetNommeTest: any error code at all, even a non-blocking one, refuses the
// tolerance.
bool lisToleranceTest(const TfigureVarenda& f, std::string_view texte, std::uint8_t& tolerance) {
    std::uint16_t erreur = 0;
    double v = 0;
    valeurExpression(f, texte, origineAnalyseExpression, erreur, v);
    return erreur == 0 && base::toleranceTestAdmise(v, tolerance);
}

// nomErreur1 is shared by the error messages and must be set before afficheErreur, which shows it.
// The returned code lets a handler refuse and answer in one statement.
std::uint8_t refuseParametre(std::string_view texte) {
    nomErreur1.affecte(texte);
    afficheErreur(erreurMotNonReconnu);
    return resultatNonReconnu;
}

TcodeResultatTest testeParTexte(std::int32_t numero, const char* texte) {
    // A container checking an exercise on a figure that is not open must not read "holds".
    if (!figureValide(numero)) return resultatSansObjet;
    if (!texte) return resultatNonReconnu;
    TfigureVarenda& f = *figureNumero(numero);
    auto a = std::make_unique<TphraseAnalysee>();
    a->phraseLue = texte;
    // The sentence is cut to 255 characters before recognition, and the message for an
    // unrecognised sentence shows the cut text.
    base::coupe(a->phraseLue, 255);
    prepareAnalysePhrase(*a);
    reconnaissancePhrases().reconnaitPhrase(*a);
    // The construction sentences 2006 and 2007 can match first, and their numbers lie below the
    // table. They become 2282 and 2310, both answered by testeObjetDeNature; without this they
    // would be reported as not recognised.
    if (a->numeroPhrase == phraseExistenceDeNature) a->numeroPhrase = phraseExistenceObjetNature;
    if (a->numeroPhrase == phraseTesteExistenceDeNature) a->numeroPhrase = phraseTesteExistenceObjetNature;
    const TphraseTest* ligne = phraseTestDeNumero(a->numeroPhrase);
    if (a->erreur != 0 || !ligne || !ligne->gestionnaire) return phraseNonReconnue(a->phraseLue);
    // Must come before the handler, which reads its arguments through parametre(n).
    concateneParametres(*a);
    return ligne->gestionnaire(f, *a, ligne->parametre);
}

void remplitCrochetsProprietes() {
    // The lambda captures nothing and only widens the result code to the 16 bits of the hook's
    // return type.
    crochetsProprietes.testParTexte = [](std::int32_t figure, const char* phrase) -> std::uint16_t {
        return testeParTexte(figure, phrase);
    };
}

}  // namespace vr

std::int16_t VRTestParTexte(std::int16_t numero, const char* texte) {
    return base::gardeEntree<std::int16_t>(vr::resultatNonReconnu,
                                           [&] { return static_cast<std::int16_t>(vr::testeParTexte(numero, texte)); });
}
