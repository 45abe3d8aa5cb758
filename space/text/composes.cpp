/*
 * Turns the compound items of a creation request's argument text into antecedents, expressions,
 * reals and descriptor counts, and rewrites some dialog fields into stored text. The request
 * readers follow one path: take an item off the text, split it into groups or words, resolve names
 * and formulas one after the other, then move the dialog's field counter. analyseIntervalle
 * differs: it receives its item already cut and leaves the counter alone. State passes through the
 * request itself, its error number and the shared nomErreur1, so items must be read in sentence
 * order and a blocking error stops later steps. The rewriting functions at the end touch no
 * request; they build a new text and replace the old one only on success.
 */
#include "space/text/composes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "base/chaines.h"
#include "base/erreurs.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/creation.h"
#include "space/model/fonctionsobjets.h"
#include "space/model/formules.h"
#include "space/text/listes.h"
#include "space/text/noms.h"

namespace kr {

namespace {

constexpr int premiereDecimaleTableau = 4;  // expressions 1 to 3: start, step and lines of a table
// Highest number of decimals a table column may ask for.
constexpr int decimalesMax = 6;
constexpr int reelsAvantCoefficients = 3;  // the coefficient of expression e goes to real e + 3
constexpr int expressionDefinitionSuite = 2;
constexpr int reelDefinitionSuite = 2;
// A sequence is named by a single letter, so with the prefix below its definition opens with
// exactly 5 characters, as in "u(n)=".
constexpr std::size_t longueurNomSuite = 1;
constexpr std::string_view prefixeSuite = "(n)=";
// Limit on the figure's object count once the new objects are added, not on one request alone.
constexpr int creationsMax = 250;


// Overwrites an earlier error without looking at it, so callers first make sure that no blocking
// error stands.
void refuse(std::uint16_t& erreur, std::uint16_t numero, std::string_view nom1) {
    erreur = numero;
    nomErreur1.affecte(nom1);
}


std::string sansBlancsExtremes(std::string s) {
    base::oteBlancsExtremes(s);
    return s;
}

// An index out of range is a programming error, not a user's mistake: it throws instead of storing
// a message number.
void verifieIndice(int i, int premier, int dernier, const char* quoi) {
    if (i < premier || i > dernier) throw base::ErreurIntervalle(quoi);
}

TanalyseExpression& expression(TdemandeCreation& d, int e) {
    verifieIndice(e, 1, capaciteExpressionsDemande, "request expression");
    return d.expressionsDemande[static_cast<std::size_t>(e - 1)];
}

double& reel(TdemandeCreation& d, int r) {
    verifieIndice(r, 1, capaciteReelsDemande, "request real");
    return d.reels[static_cast<std::size_t>(r - 1)];
}

// Appends an antecedent to the request; 535 when its list is full.
bool ajouteAntecedent(TdemandeCreation& d, std::uint8_t n) {
    // The count is also the index of the next free place, so it is tested before the write.
    if (d.nombreAntecedents >= capaciteAntecedentsDemande) {
        d.erreur = erreurStructureSaturee;
        return false;
    }
    d.antecedents[d.nombreAntecedents++] = n;
    return true;
}

// The next group "(first,second)" of a field; false at the end or on a refusal (563, 539).
bool groupeSuivant(std::string& champ, base::TgroupeArgument& g, std::uint16_t& erreur) {
    // Each call shortens champ by the group it read. The end of the field and a refusal both give
    // false, so the caller must look at the error to tell them apart.
    switch (base::lisGroupe(champ, g, base::sansLimite)) {
        case base::LectureGroupe::lu: return true;
        case base::LectureGroupe::fin: return false;
        case base::LectureGroupe::syntaxe: erreur = erreurSyntaxe; return false;
        case base::LectureGroupe::vide: erreur = erreurDonneeManquante; return false;
    }
    return false;
}

// The next expression of the request, 635 past the tenth; 0 on that refusal.
int expressionSuivante(TdemandeCreation& d, int& compte) {
    // compte is the last number used, not the next one. A table starts it at 3, so its seventh
    // column gets expression 10 and an eighth is refused. Since numbering starts at 1, 0 can serve
    // as the failure result.
    if (compte >= capaciteExpressionsDemande) {
        d.erreur = erreurTropDExpressions;
        return 0;
    }
    return ++compte;
}

std::string nomStocke(const TfigureKorimble& f, std::uint8_t n) {
    const std::string nom = nomObjet(f, n);
    return "\\" + nom + ";s:" + nom + "\\";
}

// The items of a dialog field, each rewritten by the given step; 539 for an empty field.
template <class Reecrit>
void reecritItems(std::string& texte, std::size_t capacite, std::uint16_t& erreur, Reecrit reecrit) {
    // The items are copies and the result grows in a separate string, so a refusal halfway leaves
    // the caller's text as it was. Each rewritten item is preceded by a blank, the first one
    // included.
    if (bloque(erreur)) return;
    const std::vector<std::string> items = base::motsHorsParentheses(texte);
    if (items.empty()) {
        erreur = erreurDonneeManquante;
        return;
    }
    std::string sortie;
    for (std::string item : items) {
        reecrit(item, erreur);
        if (bloque(erreur)) return;
        sortie += ' ';
        sortie += item;
    }
    base::coupe(sortie, capacite);
    texte = std::move(sortie);
}

}  // namespace

// The rest is written back to the request, so successive calls return successive items. Characters
// 255 are turned back only after the cut; done earlier, a ";" belonging to the item would split
// it.
std::string prendItem(TdemandeCreation& d) {
    std::string reste(d.texteArguments.vue());
    std::string item;
    base::extraitChamp(reste, item);
    d.texteArguments.affecte(reste);
    base::code255EnPointVirgule(item);
    nomErreur1.affecte(item);
    return item;
}

void compteChampDialogue(const TfigureKorimble& f, std::uint16_t erreur) {
    TmodeleDialogue* m = f.modeleDialogue;
    if (!m) return;
    // The counter stays put on a refusal, so it designates the field that failed. Only blocking
    // errors count as refusals here: a reason such as 434 for coincident points still moves the
    // counter on.
    if (bloque(erreur)) m->argumentEnErreur = m->compteurArguments;
    else m->compteurArguments = static_cast<std::uint8_t>(m->compteurArguments + 1);
}

void lisExpressionNumerique(const TfigureKorimble& f, TdemandeCreation& d, int e, std::string_view texte, int r) {
    TanalyseExpression& x = expression(d, e);
    // Both indexes are checked before the error test, so a wrong index throws even when the
    // request is already refused.
    if (r != 0) verifieIndice(r, 1, capaciteReelsDemande, "request real");
    if (bloque(d.erreur)) return;
    // Starting from a fresh analysis keeps variables, constants or flags of an earlier reading out
    // of this one.
    x = TanalyseExpression{};
    x.typeResultat = typeReel;
    x.categoriesVariables.fill(categorieReel);
    x.modeAcces = d.origine;
    x.texteCode.affecte(texte);
    analyseExpression(f, x, false, d.erreur);
    // The flag is only ever raised here, so one formula that needs a unit marks the whole request,
    // whatever the next formulas say.
    if (x.uniteNecessaire) d.uniteRequise = 1;
    // A formula that is not constant leaves real r untouched; callers test estConstante before
    // they use the real.
    if (!bloque(d.erreur) && x.estConstante && r != 0) reel(d, r) = x.constantes[0];
}

// Example: "(A,2) (B,-2)" puts A and B into the antecedents and the coefficients into expressions
// 1 and 2 and reals 4 and 5. The descriptor then counts 2 expressions, 5 reals and 2 antecedents,
// and the sum 2 - 2 = 0 gives 544.
void analysePointsPonderes(const TfigureKorimble& f, TdemandeCreation& d) {
    if (bloque(d.erreur)) return;
    std::string champ = prendItem(d);
    d.nombreAntecedents = 0;
    int expressions = 0;
    bool constantes = true;
    base::TgroupeArgument g;
    while (!bloque(d.erreur) && groupeSuivant(champ, g, d.erreur)) {
        std::uint8_t point = 0;
        objetDeNom(f, sansBlancsExtremes(g.premier), d.origine, point, d.erreur);
        if (bloque(d.erreur) || !ajouteAntecedent(d, point)) break;
        const int e = expressionSuivante(d, expressions);
        if (e == 0) break;
        lisExpressionNumerique(f, d, e, g.second, e + reelsAvantCoefficients);
        constantes = constantes && expression(d, e).estConstante != 0;
    }
    if (!bloque(d.erreur) && d.nombreAntecedents == 0) d.erreur = erreurDonneeManquante;
    TdescripteurObjet& o = d.descripteurDemande;
    o.nbExpressions = static_cast<std::uint8_t>(expressions);
    o.nbReels = static_cast<std::uint8_t>(expressions + reelsAvantCoefficients);
    o.nbAntecedents = d.nombreAntecedents;
    // The sum is meaningful only when every coefficient is constant, since the others have stored
    // no real. Any error, even a non-blocking one, also skips this test.
    if (d.erreur == 0 && constantes) {
        double somme = 0;
        for (int e = 1; e <= expressions; ++e) somme += reel(d, e + reelsAvantCoefficients);
        if (somme == 0) d.erreur = erreurSommeCoefficientsNulle;
    }
    compteChampDialogue(f, d.erreur);
}

void analyseColonnesTableau(const TfigureKorimble& f, TdemandeCreation& d) {
    if (bloque(d.erreur)) return;
    std::string champ = prendItem(d);
    d.nombreAntecedents = 0;
    // Numbering resumes after expressions 1 to 3, so the first column takes number 4, for its
    // expression and its real alike. With "(x,2) (y,1)", reals 4 and 5 become 2 and 1, and both
    // counts end at 2 + 3 = 5.
    int expressions = premiereDecimaleTableau - 1;
    base::TgroupeArgument g;
    while (!bloque(d.erreur) && groupeSuivant(champ, g, d.erreur)) {
        const std::string nom = sansBlancsExtremes(g.premier);
        std::uint8_t variable = 0;
        objetExistant(f, categorieReel, nom, d.origine, variable, d.erreur);
        if (bloque(d.erreur)) break;
        // The antecedent count is still 0 only for the first column, so this must run before the
        // variable is appended. Later columns may hold bound reals.
        if (d.nombreAntecedents == 0 && !objetLibre(objet(f, variable))) {
            refuse(d.erreur, erreurPremiereVariableLiee, nom);
            break;
        }
        if (!ajouteAntecedent(d, variable)) break;
        const int e = expressionSuivante(d, expressions);
        if (e == 0) break;
        lisExpressionNumerique(f, d, e, g.second, e);
        const TanalyseExpression& x = expression(d, e);
        // Decimals given by a variable formula have no value to check yet. After a blocking error,
        // continue leads back to the loop condition, which ends the loop.
        if (bloque(d.erreur) || !x.estConstante) continue;
        const double decimales = reel(d, e);
        // Comparing with the rounded value rejects fractions: 0 and 6 pass, while 2.5, 7 and -1
        // are refused.
        if (decimales < 0 || decimales > decimalesMax || decimales != std::round(decimales))
            refuse(d.erreur, erreurValeurIncorrecte, sansBlancsExtremes(g.second));
    }
    if (!bloque(d.erreur) && d.nombreAntecedents < 2) d.erreur = erreurDonneeManquante;
    TdescripteurObjet& o = d.descripteurDemande;
    o.nbAntecedents = d.nombreAntecedents;
    o.nbExpressions = o.nbReels = static_cast<std::uint8_t>(d.nombreAntecedents + premiereDecimaleTableau - 1);
    compteChampDialogue(f, d.erreur);
}

void analyseValeursAffectees(const TfigureKorimble& f, TdemandeCreation& d) {
    if (bloque(d.erreur)) return;
    const std::vector<std::string> valeurs = base::motsHorsParentheses(prendItem(d));
    if (valeurs.empty()) d.erreur = erreurDonneeManquante;
    // The number of targets is fixed before the loop because point values are appended to the same
    // antecedent list; testing the live count would treat those points as targets. Example: for
    // targets x, P, y and values "3 A 5", x takes expression 1, A becomes antecedent 4 and y takes
    // expression 2.
    const int objets = d.nombreAntecedents;
    int expressions = 0;
    for (int i = 0; i < objets && !bloque(d.erreur); ++i) {
        if (static_cast<std::size_t>(i) >= valeurs.size()) {
            d.erreur = erreurDonneeManquante;
            break;
        }
        const std::string& valeur = valeurs[static_cast<std::size_t>(i)];
        // The target's category, not the look of the value, decides how the value is read. Points
        // use no expression number, so expression numbers do not match target positions.
        if (objet(f, d.antecedents[static_cast<std::size_t>(i)]).categorie == categoriePoint) {
            std::uint8_t point = 0;
            objetDeNom(f, valeur, d.origine, point, d.erreur);
            if (!bloque(d.erreur)) ajouteAntecedent(d, point);
            continue;
        }
        const int e = expressionSuivante(d, expressions);
        if (e == 0) break;
        lisExpressionNumerique(f, d, e, valeur, e);
    }
    TdescripteurObjet& o = d.descripteurDemande;
    o.nbExpressions = o.nbReels = static_cast<std::uint8_t>(expressions);
    compteChampDialogue(f, d.erreur);
}

void analyseIntervalle(const TfigureKorimble& f, TdemandeCreation& d, std::string_view item, int e, int r) {
    // The upper limits are one lower than usual because the high bound uses e + 1 and r + 1. Here
    // r must be at least 1; 0 is not accepted as "no real".
    verifieIndice(e, 1, capaciteExpressionsDemande - 1, "request expression");
    verifieIndice(r, 1, capaciteReelsDemande - 1, "request real");
    if (bloque(d.erreur)) return;
    const std::vector<std::string> bornes = base::motsHorsParentheses(item);
    if (bornes.empty()) {
        d.erreur = erreurDonneeManquante;
        return;
    }
    // Exactly two bounds are read; words after the second are ignored.
    for (int i = 0; i < 2; ++i) {
        if (static_cast<std::size_t>(i) >= bornes.size()) {
            d.erreur = erreurBorneManquante;
            return;
        }
        lisExpressionNumerique(f, d, e + i, bornes[static_cast<std::size_t>(i)], r + i);
        if (bloque(d.erreur)) return;
    }
    TanalyseExpression& basse = expression(d, e);
    TanalyseExpression& haute = expression(d, e + 1);
    // The order can be judged only when both values are known. With "5 2", expressions and reals
    // are swapped together, giving 2 then 5, so that each expression stays paired with its real.
    if (basse.estConstante && haute.estConstante && reel(d, r) > reel(d, r + 1)) {
        std::swap(basse, haute);
        std::swap(reel(d, r), reel(d, r + 1));
    }
}

// The name is needed before the definition can be checked, so both are first read from a copy of
// the text. Only the definition is then really taken; the name stays in the request for a later
// reading.
void analyseDefinitionSuite(const TfigureKorimble& f, TdemandeCreation& d) {
    if (bloque(d.erreur)) return;
    // The name is the item after the definition: the last one, or the one before a unit of
    // length, which the sentence with a unit adds at its end.
    std::string reste(d.texteArguments.vue());
    std::string definition, nom;
    base::extraitChamp(reste, definition);
    base::extraitChamp(reste, nom);
    base::oteBlancsExtremes(nom);
    // A missing or longer name becomes the null character, which fails the letter test below. The
    // letter n is kept for the rank.
    const char L = nom.size() == longueurNomSuite ? nom[0] : '\0';
    const bool lettre = (L >= 'A' && L <= 'Z') || (L >= 'a' && L <= 'z');
    if (!lettre || L == 'n') d.erreur = erreurNomSuite;

    // Blanks are removed first, so "u (n) = 2*n" is recognised like "u(n)=2*n".
    definition = base::supprimeBlancs(prendItem(d));
    if (!bloque(d.erreur) && d.depuisPhrase) {
        // The length test comes first so that the prefix comparison has enough characters. From
        // "u(n)=2*n+1", the first 5 characters are then erased and "2*n+1" remains; outside a
        // sentence the definition is used as typed.
        if (definition.size() < 1 + prefixeSuite.size() || definition[0] != L ||
            std::string_view(definition).substr(1, prefixeSuite.size()) != prefixeSuite)
            refuse(d.erreur, erreurDefinitionSuite, std::string(1, L));
        else
            definition.erase(0, 1 + prefixeSuite.size());
    }
    TanalyseExpression& x = expression(d, expressionDefinitionSuite);
    if (!bloque(d.erreur)) {
        x = TanalyseExpression{};
        x.typeResultat = typeReel;
        x.categoriesVariables.fill(categorieReel);
        x.modeAcces = d.origine;
        // The order of declaration fixes the order of the variables: n, then the previous term,
        // then the one before it.
        x.lettresVariables[x.nbVariables++] = 'n';
        const bool recurrente = d.code == codeSuiteRecurrenteOrdreUn || d.code == codeSuiteRecurrenteOrdreDeux;
        if (recurrente) {
            x.lettresVariables[x.nbVariables++] = static_cast<char>(base::caractereTerme1);
            // The whole call becomes one variable character, so in "2*u(n-1)+3" the analysis meets
            // a plain variable between "2*" and "+3". This must precede the copy into texteCode.
            base::remplaceToutLong(definition, std::string(1, L) + "(n-1)",
                                   std::string(1, static_cast<char>(base::caractereTerme1)));
        }
        if (d.code == codeSuiteRecurrenteOrdreDeux) {
            x.lettresVariables[x.nbVariables++] = static_cast<char>(base::caractereTerme2);
            base::remplaceToutLong(definition, std::string(1, L) + "(n-2)",
                                   std::string(1, static_cast<char>(base::caractereTerme2)));
        }
        x.texteCode.affecte(definition);
        // These shared values describe the sequence to the analysis while it runs. They must be
        // set before the call and cleared right after it, on success or refusal, so that they do
        // not affect other formulas.
        if (recurrente) {
            codeSuiteEnDefinition = d.code;
            nomSuiteEnDefinition.affecte(std::string(1, L));
        }
        analyseExpression(f, x, false, d.erreur);
        codeSuiteEnDefinition = 0;
        nomSuiteEnDefinition.vide();
        if (x.uniteNecessaire) d.uniteRequise = 1;
    }
    if (!bloque(d.erreur)) {
        // The analysis puts the variables' letters in front of the stored text.
        std::string texte(x.texteCode.vue());
        // Exactly one character per declared variable is removed: 1 for a sequence in n alone, 2
        // for order one, 3 for order two. The minimum keeps the erasure within the text.
        texte.erase(0, std::min<std::size_t>(x.nbVariables, texte.size()));
        x.texteCode.affecte(texte);
        if (x.estConstante) reel(d, reelDefinitionSuite) = x.constantes[0];
    }
    compteChampDialogue(f, d.erreur);
}

bool codeMembreEnveloppe(std::uint16_t code, bool polyedre) {
    const TcategorieObjet c = categorieConstruction(code);
    if (c == categoriePoint) return code != codePointDonne;
    return c == categoriePolygone || (polyedre && c == categoriePolyedre);
}

void analyseMembresEnveloppe(const TfigureKorimble& f, TdemandeCreation& d) {
    if (bloque(d.erreur)) return;
    const std::string item = prendItem(d);
    d.nombreAntecedents = 0;
    // Searches only the used part of the list; places beyond the count may hold old numbers.
    const auto present = [&d](std::uint8_t n) {
        const auto debut = d.antecedents.begin();
        return std::find(debut, debut + d.nombreAntecedents, n) != debut + d.nombreAntecedents;
    };
    const auto ajoute = [&](std::uint8_t n) {
        if (present(n)) {
            refuse(d.erreur, erreurObjetEnDouble, nomObjetAvecDelimiteurs(f, n));
            return false;
        }
        return ajouteAntecedent(d, n);
    };
    for (const std::string& membre : base::motsDeListe(item)) {
        // Each member is first tried as one object's name, so an object named AB wins over the
        // points A and B. The error held before the trial is kept, to be restored for the second
        // trial.
        const std::uint16_t avant = d.erreur;
        std::uint8_t n = 0;
        chercheObjetParNom(f, membre, d.origine, n, d.erreur);
        if (!bloque(d.erreur)) {
            if (!ajoute(n)) break;
            continue;
        }
        // Not an object's name: points written together, the first refusal standing.
        const std::uint16_t premierRefus = d.erreur;
        const base::ChaineCourte premierNom = nomErreur1;
        d.erreur = avant;
        std::array<std::uint8_t, nombreMaxPointsDonnes> points{};
        std::uint8_t nombre = 0;
        analyseListeObjetsDonnes(f, membre, d.origine, nombre, points, d.erreur);
        if (bloque(d.erreur)) {
            d.erreur = premierRefus;
            nomErreur1 = premierNom;
            break;
        }
        for (int i = 0; i < nombre; ++i)
            if (!ajoute(points[static_cast<std::size_t>(i)])) break;
        // The break above leaves only the loop over the points; this one stops the members after a
        // duplicate or a full list.
        if (bloque(d.erreur)) break;
    }
    const bool polyedre = d.code == codePolyedreEnveloppe;
    // Kinds are checked once all members are read. The reasons stored here are not blocking
    // errors, so the item still counts as read in the dialog.
    if (d.erreur == 0) {
        for (int i = 0; i < d.nombreAntecedents; ++i) {
            const std::uint8_t n = d.antecedents[static_cast<std::size_t>(i)];
            if (codeMembreEnveloppe(objet(f, n).codeConstruction, polyedre)) continue;
            refuse(d.erreur, polyedre ? raisonNiPointNiPolygoneNiPolyedre : raisonNiPointNiPolygone,
                   nomObjetAvecDelimiteurs(f, n));
            break;
        }
    }
    compteChampDialogue(f, d.erreur);
}

void analysePaires(const TfigureKorimble& f, TdemandeCreation& d) {
    if (bloque(d.erreur)) return;
    const std::string item = prendItem(d);
    std::array<std::uint8_t, nombreMaxPointsDonnes> points{};
    std::uint8_t nombre = 0;
    analyseListeObjetsDonnes(f, item, d.origine, nombre, points, d.erreur);
    if (!bloque(d.erreur) && nombre % 2 != 0) d.erreur = erreurNombreImpairDePoints;
    if (bloque(d.erreur)) {
        compteChampDialogue(f, d.erreur);
        return;
    }
    const int paires = nombre / 2;
    const std::uint8_t code = static_cast<std::uint8_t>(d.code);
    // The antecedent count is the number of pairs, not of points. For "(AB)(CD)" it is 2, while
    // the list holds 2, A, B, C, D; code that walks the points must allow for the leading number
    // and go up to twice the count.
    d.nombreAntecedents = static_cast<std::uint8_t>(paires);
    d.antecedents[0] = static_cast<std::uint8_t>(paires);
    std::copy(points.begin(), points.begin() + nombre, d.antecedents.begin() + 1);
    // Pair k, from 0, is made of points 2k and 2k + 1 of the list as read.
    const auto a = [&points](int k) { return points[static_cast<std::size_t>(2 * k)]; };
    const auto b = [&points](int k) { return points[static_cast<std::size_t>(2 * k + 1)]; };

    for (int k = 0; k < paires && !bloque(d.erreur); ++k) {
        for (int n = 1; n <= f.nombreObjets; ++n) {
            if (objet(f, n).codeConstruction != code) continue;
            const std::uint8_t p = antecedent1(f, n), q = antecedent2(f, n);
            // Segment or line AB is the same object as BA, so both orders match. A half-line
            // depends on its first point, so only the same order counts.
            const bool meme = (p == a(k) && q == b(k)) || (code != codeDemiDroiteDeuxPoints && p == b(k) && q == a(k));
            if (meme) {
                refuse(d.erreur, erreurCreeDeuxFois, nomObjetAvecDelimiteurs(f, n));
                break;
            }
        }
    }
    // Reaching 250 exactly is accepted: 248 objects and 2 pairs pass, 249 and 2 do not.
    if (!bloque(d.erreur) && paires + f.nombreObjets > creationsMax) d.erreur = erreurTropDeCreations;
    for (int k = 0; k < paires && !bloque(d.erreur); ++k)
        if (a(k) == b(k)) d.erreur = erreurPointsIdentiques;
    // A segment may have coincident ends, but two coincident points fix no line or half-line.
    // Positions are compared only when both points are valid.
    if (code != codeSegmentDeuxPoints) {
        // The reason 434 does not block, so the loop tests for 0 in order to stop at the first
        // coincident pair.
        for (int k = 0; k < paires && d.erreur == 0; ++k) {
            const bool valides = objet(f, a(k)).objetInvalide == 0 && objet(f, b(k)).objetInvalide == 0;
            if (valides && pointsConfondus(f, a(k), b(k))) d.erreur = raisonPointsConfondus;
        }
    }
    compteChampDialogue(f, d.erreur);
}

void analyseListePointsPonderes(const TfigureKorimble& f, std::string& texte, std::size_t capacite,
                                std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    // Groups are consumed from a copy, because the caller's text must survive a refusal.
    std::string champ = texte;
    std::string sortie;
    base::TgroupeArgument g;
    bool groupe = false;
    while (groupeSuivant(champ, g, erreur)) {
        groupe = true;
        std::uint8_t point = 0;
        objetDeNom(f, sansBlancsExtremes(g.premier), origineDialogue, point, erreur);
        if (bloque(erreur)) return;
        std::string coefficient = g.second;
        normaliseExpression(f, coefficient, base::ChaineCourte::capacite, erreur);
        if (bloque(erreur)) return;
        sortie += " (" + nomStocke(f, point) + "," + coefficient + ")";
    }
    // The loop ends both on a refusal and at the end of the field; only the second may go on to
    // the test for an empty field.
    if (bloque(erreur)) return;
    if (!groupe) {
        erreur = erreurDonneeManquante;
        return;
    }
    base::coupe(sortie, capacite);
    texte = std::move(sortie);
}

void analyseListeObjetsOuExpressions(const TfigureKorimble& f, std::string& texte, std::size_t capacite,
                                     std::uint16_t& erreur) {
    reecritItems(texte, capacite, erreur, [&f](std::string& item, std::uint16_t& e) {
        // The name is tried with its own error variable, so failing to find a point does not
        // refuse the field: the item is then read as a formula, whose error does count. In "A
        // 2*x", A becomes a stored name and 2*x a stored formula.
        std::uint16_t essai = 0;
        std::uint8_t point = 0;
        objetDeNom(f, item, origineDialogue, point, essai);
        if (essai == 0) item = nomStocke(f, point);
        else normaliseExpression(f, item, base::ChaineCourte::capacite, e);
    });
}

void analyseListeExpressions(const TfigureKorimble& f, std::string& texte, std::size_t capacite,
                             std::uint16_t& erreur) {
    reecritItems(texte, capacite, erreur, [&f](std::string& item, std::uint16_t& e) {
        normaliseExpression(f, item, base::ChaineCourte::capacite, e);
    });
}

}  // namespace kr
