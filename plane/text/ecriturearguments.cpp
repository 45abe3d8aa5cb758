/*
 * Rebuilds, from an object held in the figure, the arguments its creation sentence or command
 * dialog would take. argumentsPhraseObjet is the way in: it answers for the predefined objects
 * from a fixed table and hands the others to a short-lived Redacteur. That writer takes one of
 * three routes: the argument order of a prototype, the two points of a line, or the row of the
 * argument table for the construction code, whose items are written one by one and joined by ";".
 * Mathematical text follows the same routes with names wrapped as symbols. One result leaves by a
 * global, decalagePhrase.
 */
#include "plane/text/ecriturearguments.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/chaines.h"
#include "plane/foundation/phrases.h"
#include "plane/model/catalogue.h"
#include "plane/model/fonctions.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/model/relations.h"
#include "plane/model/styles.h"
#include "plane/text/argumentscommande.h"
#include "plane/text/tablearguments.h"
#include "plane/text/textesformules.h"

namespace vr {

// Set by Redacteur::texte and not cleared anywhere in this file. The mathematical form sets it as
// well as the sentence form, so whoever asks for the arguments must use it up or reset it before
// building another sentence.
std::uint8_t decalagePhrase = 0;

namespace {

// Takes the place of a ";" inside an item. A real ";" there would be read as the end of the item
// and shift all the arguments after it.
constexpr char separateurMath = static_cast<char>(255);
constexpr std::size_t longueurMaxListeMath = 150;
constexpr std::size_t longueurMaxNomsIntersection = 10;
// The formulas of a table of values start at this slot: column 1 reads slot 4, column 2 slot 5,
// and so on.
constexpr int premierSlotDecimales = 4;

// The fixed descriptions of the predefined objects: phrase and its two parameters.
struct DescriptionFixe {
    std::uint16_t phrase;
    const char* parametres;
};
// Indexed by object number minus 1, so the rows must stay in the order of the predefined objects.
constexpr DescriptionFixe descriptionsFixes[nombreObjetsPredefinis] = {
    {2460, "o;Roxy"},      {2461, "ox;Roxy"},      {2462, "oy;Roxy"},  {2463, "Roxy"},
    {2464, "vec(i);Roxy"}, {2465, "vec(j);Roxy"}, {2174, "Uoxy;Roxy"}, {2466, "time"},
};

// These three constructions are written by their two points and brackets instead of a name of
// their own. Redacteur tests this both for the object being written and for objects that appear as
// its arguments.
bool nommeParDeuxPointsArguments(std::uint16_t code) {
    return code == codeDroiteDeuxPoints || code == codeDemiDroiteDeuxPoints || code == codeSegmentDeuxPoints;
}

// Writes the arguments of one object in one form. It keeps references to the figure and to the
// object's descriptor, so it must not outlive the figure nor be kept while the table of objects
// changes. The object number is not checked here; argumentsPhraseObjet does that before building
// one.
class Redacteur {
public:
    Redacteur(const TfigureVarenda& f, int objet, TformeArguments forme)
        : f_(f), n_(objet), o_(f.objets[static_cast<std::size_t>(objet)]), forme_(forme) {}

    std::string texte();

private:
    bool math() const { return forme_ == TformeArguments::math; }
    bool dialogue() const { return forme_ == TformeArguments::dialogue; }
    // k counts from 1. A position outside the object's antecedents gives 0, which lineaire relies
    // on to tell a single object from a pair of points.
    std::uint8_t antecedent(int k) const {
        return k >= 1 && k <= o_.nbAntecedentsObj ? octetAntecedentNumero(f_, o_.premierAntecedent + k - 1) : 0;
    }
    int expression(int k) const { return expressionObjet(f_, n_, k); }

    std::string nomMath(std::string_view nom) const {
        return "\\" + std::string(nom) + separateurMath + "s:" + std::string(nom) + "\\";
    }
    // An object argument; in mathematical text a name is also declared a symbol, but not the
    // designation of a vector nor the axes.
    std::string objet(int a) const {
        if (!math()) return designationObjet(f_, a);
        if (a == objetAxeX || a == objetAxeY || f_.objets[static_cast<std::size_t>(a)].categorie == categorieVecteur)
            return "\\" + designationObjet(f_, a) + "\\";
        // In mathematical text such a line is spelled out by its points, each its own symbol,
        // between brackets.
        if (nommeParDeuxPointsArguments(f_.objets[static_cast<std::size_t>(a)].codeConstruction)) return objetDeListe(a);
        return nomMath(nomObjet(f_, a));
    }
    std::string nom(int a) const { return math() ? nomMath(nomObjet(f_, a)) : nomObjet(f_, a); }
    // A line, half-line or segment: the object itself, or two points between its brackets.
    std::string lineaire(int p1, int p2, char ouvrant, char fermant) const {
        // The text depends on how many antecedents are filled. With A and B and the brackets "["
        // and ")" it gives [AB); when the second position holds nothing, the first is itself the
        // line and is written as an object.
        const std::uint8_t a = antecedent(p1);
        const std::uint8_t b = antecedent(p2);
        if (b == 0) return objet(a);
        // "droite (#1)" brackets the points itself.
        if (dialogue() || o_.codeConstruction == codeDroiteNommee) return nom(a) + nom(b);
        return ouvrant + nom(a) + nom(b) + fermant;
    }
    // An item of a list: a line, half-line or segment named by its points with its brackets.
    std::string objetDeListe(int a) const {
        const TdescripteurObjet& d = f_.objets[static_cast<std::size_t>(a)];
        if (!math() || !nommeParDeuxPointsArguments(d.codeConstruction)) return math() ? objet(a) : nomObjetAvecDelimiteurs(f_, a);
        // The brackets tell the three apart: (AB) for the line, [AB) for the half-line, [AB] for
        // the segment.
        const char ouvrant = d.codeConstruction == codeDroiteDeuxPoints ? '(' : '[';
        const char fermant = d.codeConstruction == codeSegmentDeuxPoints ? ']' : ')';
        // The points are the antecedents of object a, not those of the object this writer was made
        // for.
        return ouvrant + nom(antecedent1(f_, a)) + nom(antecedent2(f_, a)) + fermant;
    }
    std::string liste(int premier, int dernier) const;
    std::string formule(int k) const { return texteExpressionStockee(f_, expression(k), math()); }
    std::string motCle(bool oui, std::uint16_t phraseOui, std::uint16_t phraseNon) const {
        return phraseDeNumero(oui ? phraseOui : phraseNon);
    }
    std::string lettre(int slot, int rang) const;
    std::string item(const TitemArgument& i, int rangListe);
    // A prototype-made object: given object k, and all its items.
    std::string donne(const Tprototype& p, int k);
    std::string parPrototype(const Tprototype& p);
    std::string groupes(int premierSlot) const;
    std::string valeursAffectees() const;
    int nombreObjetsAffectes() const;

    const TfigureVarenda& f_;
    int n_;
    const TdescripteurObjet& o_;
    TformeArguments forme_;
};

// Writes antecedents premier to dernier, both included, separated by ", ". A range whose end comes
// before its start gives an empty text.
std::string Redacteur::liste(int premier, int dernier) const {
    auto ecrit = [&](bool enMath) {
        std::string t;
        for (int k = premier; k <= dernier; ++k) {
            if (k > premier) t += ", ";
            const std::uint8_t a = antecedent(k);
            t += enMath ? objetDeListe(a) : nomObjetAvecDelimiteurs(f_, a);
        }
        return t;
    };
    if (!math()) return ecrit(false);
    // Long lists stay readable in sentence form.
    std::string t = ecrit(true);
    // The length is that of the marked-up text, not of what is displayed. A one-letter point takes
    // 7 characters, so 17 of them with their separators make 17 x 7 + 16 x 2 = 151 and the list
    // falls back to plain names, while 16 still fit with 142.
    return t.size() > longueurMaxListeMath ? ecrit(false) : t;
}

std::string Redacteur::lettre(int slot, int rang) const {
    const std::string_view stocke = texteStocke(f_, expression(slot));
    // rang counts from 1 and is checked against the stored length before indexing. A missing
    // letter gives an empty text, or the two backslashes with nothing between them in mathematical
    // text.
    const std::string l = static_cast<std::size_t>(rang) <= stocke.size() ? std::string(1, stocke[rang - 1u]) : "";
    return math() ? "\\" + l + "\\" : l;
}

// Weighted points and the columns of a table: (object,formula) for each antecedent, the formulas
// from the slot given, separated by one blank.
std::string Redacteur::groupes(int premierSlot) const {
    // Antecedent k is paired with slot premierSlot + k - 1, so objects and formulas must be stored
    // in the same order. Points A and B from slot 1 give "(A,formula 1) (B,formula 2)".
    std::string t;
    for (int k = 1; k <= o_.nbAntecedentsObj; ++k) {
        if (k > 1) t += ' ';
        t += "(" + nom(antecedent(k)) + "," + formule(premierSlot + k - 1) + ")";
    }
    return t;
}

// The objects a direct assignment gives values to come first in its antecedents, then the source
// point of each point among them.
int Redacteur::nombreObjetsAffectes() const {
    // The number of assigned objects is not stored but found by walking until the objects seen
    // plus one source for each point among them use up the antecedents. With point A, real x and
    // source B there are 3: after A the sum is 1 + 1 = 2, after x it is 2 + 1 = 3, so 2 objects
    // are assigned.
    int points = 0;
    for (int k = 1; k <= o_.nbAntecedentsObj; ++k) {
        if (f_.objets[antecedent(k)].categorie == categoriePoint) ++points;
        if (k + points >= o_.nbAntecedentsObj) return k;
    }
    return o_.nbAntecedentsObj;
}

std::string Redacteur::valeursAffectees() const {
    // Two cursors advance separately: a point takes the next source antecedent, any other object
    // the next formula slot. For A, x with source B, this writes B, then the formula of slot 1.
    // The order has to match the list of objects written by liste.
    const int objets = nombreObjetsAffectes();
    int source = objets;
    int slot = 0;
    std::string t;
    for (int k = 1; k <= objets; ++k) {
        if (k > 1) t += ", ";
        if (f_.objets[antecedent(k)].categorie == categoriePoint) t += nom(antecedent(++source));
        else t += formule(++slot);
    }
    return t;
}

// Turns one entry of the argument table into text. Depending on the kind, p1 is a position among
// the antecedents or a formula slot. rangListe matters just for lists, where it tells which list
// of the sentence is being written.
std::string Redacteur::item(const TitemArgument& i, int rangListe) {
    const TgenreArgument g = i.genre;
    switch (g) {
        case genrePoint: case genreCercle: case genreArc: case genreRepere: case genreFonction:
        case genreTransformation: case genreCadre: case genreReel: case genreSuite: case genreFonction2:
        case genreFonction3: case genrePilote: case genreObjetLibre:
            return objet(antecedent(i.p1));
        case genreDeuxPoints: return nom(antecedent(i.p1)) + nom(antecedent(i.p2));
        case genreAngle:
        case genreTriangle: return nom(antecedent(i.p1)) + nom(antecedent(i.p2)) + nom(antecedent(i.p3));
        case genreDroite:
        case genreDroiteGraduee: return lineaire(i.p1, i.p2, '(', ')');
        case genreDemiDroite: return lineaire(i.p1, i.p2, '[', ')');
        case genreSegment:
        case genreSegmentDistinct: return lineaire(i.p1, i.p2, '[', ']');
        case genreExpression:
        case genreExpressionVectorielle:
        case genreDistance: return formule(i.p1);
        case genreExpressionUneVariable:
            return texteExpressionFonction(f_, expression(i.p1), math(), 1, o_.codeConstruction == codeCourbePolaire);
        case genreExpressionDeuxVariables: return texteExpressionFonction(f_, expression(i.p1), math(), 2, false);
        case genreExpressionTroisVariables: return texteExpressionFonction(f_, expression(i.p1), math(), 3, false);
        // The two bounds lie in consecutive slots. The dialog form parts them with two blanks, the
        // other forms with a comma.
        case genreIntervalle: {
            const std::string a = formule(i.p1);
            const std::string b = formule(i.p1 + 1);
            return a + (dialogue() ? "  " : ",") + b;
        }
        // The unit is held in the object's own field, not among its antecedents.
        case genreUniteLongueur: return objet(o_.uniteObjet);
        case genreUniteAngle: return motCle(angleEnDegres(o_), phraseDegre, phraseRadian);
        case genreBordDemiPlan: return motCle(demiPlanFerme(o_), phraseFerme, phraseOuvert);
        case genreInterpolation: {
            // The function's own record decides when there is one; the flag on the object is read
            // only in its absence.
            const Tfonction* fonction = fonctionObjet(f_, static_cast<std::uint8_t>(n_));
            return motCle(fonction ? fonction->interpolee != 0 : !sansInterpolation(o_), phraseAvec, phraseSans);
        }
        case genreTouche: {
            const std::string touche(texteToucheCommande(o_).vue());
            return math() ? "\\" + touche + "\\" : touche;
        }
        case genreLettre: return lettre(i.p1, 1);
        case genreDeuxiemeLettre: return lettre(i.p1, 2);
        case genreTroisiemeLettre: return lettre(i.p1, 3);
        case genreListe: case genreListeAjoutee: case genreListeLibres: case genreListeTracables:
        case genreListeDessinables: case genreListeCommandes: {
            // An iterative creation keeps three lists: the first's length, then two of equal
            // length; direct assignments keep their sources after their objects.
            int premier = 1;
            // For an iterative creation with 8 antecedents and premierPoint 2, n1 is 2 and m is 3:
            // list 1 covers 1 to 2, list 2 covers 3 to 5 and list 3 covers 6 to 8. The min keeps
            // the first list within the antecedents.
            int dernier = o_.nbAntecedentsObj;
            if (o_.codeConstruction == codeCreationIterative) {
                const int n1 = std::min<int>(o_.premierPoint, o_.nbAntecedentsObj);
                const int m = (o_.nbAntecedentsObj - n1) / 2;
                premier = rangListe == 1 ? 1 : n1 + 1 + (rangListe - 2) * m;
                dernier = rangListe == 1 ? n1 : premier + m - 1;
            } else if (o_.codeConstruction == codeAffectationsDirectes) {
                dernier = nombreObjetsAffectes();
            }
            return liste(premier, dernier);
        }
        case genreTexte: {
            std::string t = texteAffichageObjet(f_, n_);
            if (math()) normaliseValAffichage(f_, t, base::ChaineCourte::capacite);
            // Display text may hold ";" of its own. It is replaced here, after the mathematical
            // rewriting, so that one added by that step is caught too.
            base::pointVirguleEnCode255(t);
            return t;
        }
        // The object carrying the second-solution flag gets "1". nomsSeparesPointsIntersection
        // keeps the same order by naming that object first.
        case itemSolution: return secondeSolution(o_) ? "1" : "2";
        case itemPointsPonderes: return groupes(1);
        case itemTableauValeurs: return groupes(premierSlotDecimales);
        case itemValeursAffectees: return valeursAffectees();
        case itemDefinitionSuite: return texteDefinitionSuite(f_, n_, math(), dialogue());
        case itemRelation: return texteRelationXY(f_, expression(1), math());
        case itemSommets: {
            std::string t;
            for (int k = 1; k <= o_.nbAntecedentsObj; ++k) t += nom(antecedent(k));
            return t;
        }
        default: return {};
    }
}

// Builds a temporary table entry for given object k, so that prototype arguments go through the
// same code as ordinary ones. The stored position is read as an antecedent for points and lines,
// but as a formula slot for reals and vectors, since genreExpression leads to formule. p2 matters
// only for the kinds of line, which may be given by two points.
std::string Redacteur::donne(const Tprototype& p, int k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    const int position = p.positionsDonnes[i];
    TitemArgument item{};
    item.p1 = static_cast<std::uint8_t>(position);
    item.p2 = static_cast<std::uint8_t>(position + 1);
    switch (p.categories[i]) {
        case categoriePoint: item.genre = genrePoint; break;
        case categorieSegment: item.genre = genreSegment; break;
        case categorieDroite: item.genre = genreDroite; break;
        case categorieDemiDroite: item.genre = genreDemiDroite; break;
        case categorieReel:
        case categorieVecteur: item.genre = genreExpression; break;
        case categorieUniteLongueur: item.genre = genreUniteLongueur; break;
        default: item.genre = genreCercle; break;  // one object argument
    }
    return this->item(item, 0);
}

// The sentence forms follow the layout of the model sentence they fill: given objects first and
// the name last would put the given objects where the model names the made object. The dialog
// form follows its fields: each given object in turn, then the name.
std::string Redacteur::parPrototype(const Tprototype& p) {
    std::string t;
    if (dialogue()) {
        for (int k = 1; k <= p.nbDonnes; ++k) t += donne(p, k) + ";";
        return t + objet(n_);
    }
    // Each character stands alone: digit k places given object k, the digit after the last given
    // places the made object, and ";" is copied. With two given objects, "3;1;2" writes the made
    // object, then both given ones. Any other character is dropped.
    for (const char c : p.ordreArguments.vue()) {
        const int k = c - '0';
        if (c == ';') t += ';';
        else if (k == p.nbDonnes + 1) t += objet(n_);
        else if (k >= 1 && k <= p.nbDonnes) t += donne(p, k);
    }
    return t;
}

std::string Redacteur::texte() {
    if (o_.numeroPrototype != 0) {
        // A figure that has an owner finds its prototypes in the owner's list, not in its own. An
        // unknown number gives an empty text.
        const TfigureVarenda& proprietaire = f_.figureProprietaire ? *f_.figureProprietaire : f_;
        const Tprototype* p = prototypeNumero(proprietaire.listePrototypes, o_.numeroPrototype);
        return p ? parPrototype(*p) : std::string();
    }
    // A construction code without a row in the argument table gives an empty text.
    const std::optional<TargumentsCode> ligne = argumentsCode(o_.codeConstruction);
    if (!ligne) return {};
    const std::uint16_t code = o_.codeConstruction;
    if (nommeParDeuxPointsArguments(code)) {
        // The dialog wants the bare points, AB, because the command already says which kind of
        // line it makes.
        if (dialogue()) return nom(antecedent(1)) + nom(antecedent(2));
        return objetDeListe(n_);
    }
    // The graph of a function defined by values is written without its count, in the sentence
    // two further on; the dialog keeps the count.
    const bool grapheParValeurs = code == codeGrapheFonction && !dialogue() &&
                                  f_.objets[antecedent(2)].codeConstruction == codeFonctionParValeurs;
    if (grapheParValeurs) decalagePhrase = 2;

    std::vector<std::string> items;
    int listes = 0;
    const int n = nombreItems(*ligne);
    for (int k = 0; k < n; ++k) {
        const TitemArgument& i = ligne->items[static_cast<std::size_t>(k)];
        // Skipped items add nothing to the list, not even an empty one, so no stray ";" shifts
        // those that follow.
        if (i.genre == itemPas || (i.genre == itemSolution && dialogue())) continue;
        // The count is the last item of the row, hence the test on n - 1.
        if (grapheParValeurs && k == n - 1) continue;
        // The list kinds are recognised by their range in the enumeration, so a new one has to be
        // placed between these two, and no other kind may be. The running count lets item choose
        // the right part of an iterative creation.
        const bool estListe = i.genre >= genreListe && i.genre <= genreListeCommandes;
        if (estListe) ++listes;
        items.push_back(item(i, listes));
    }
    // Every construction reaching this point, except the piloting step, ends with the name of the
    // object made.
    if (code != codePasPilotage) {
        std::pair<std::string, std::string> noms;
        if (math() && (code == codeIntersectionDroiteCercle || code == codeIntersectionCercles))
            noms = nomsSeparesPointsIntersection(f_, n_);
        // Each name its own symbol: one symbol "DE" would read D with index E.
        items.push_back(noms.first.empty() ? objet(n_)
                                           : nomMath(noms.first) + (noms.second.empty() ? "" : nomMath(noms.second)));
    }
    const TligneCatalogue* catalogue = ligneCatalogue(code);
    // The unit of the sentence variant comes after the object's name, as the last argument.
    if (catalogue && catalogue->varianteUnite && o_.uniteObjet != 0) items.push_back(objet(o_.uniteObjet));

    std::string t;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) t += ';';
        t += items[k];
    }
    return t;
}

}  // namespace

std::string argumentsPhraseObjet(const TfigureVarenda& f, int objet, bool& enBoucle, TformeArguments forme,
                                 std::size_t longueurMax) {
    // Cleared first, so that an early return or another form never leaves the caller's old value.
    enBoucle = false;
    if (objet < 1 || objet > f.nbObjets) return {};
    std::string t;
    // In mathematical text the predefined objects are not taken from the table but go through
    // Redacteur like the others.
    if (forme != TformeArguments::math && objet <= nombreObjetsPredefinis) {
        const DescriptionFixe& d = descriptionsFixes[objet - 1];
        t = phraseAvecParametres(d.phrase, d.parametres);
    } else {
        const TdescripteurObjet& o = f.objets[static_cast<std::size_t>(objet)];
        if (forme == TformeArguments::math) enBoucle = nombreLibreDansIntervalle(o) && pilotageEnBoucle(o);
        t = Redacteur(f, objet, forme).texte();
    }
    base::coupe(t, longueurMax);
    return t;
}

std::string nomsPointsIntersection(const TfigureVarenda& f, int objet) {
    const auto [premier, second] = nomsSeparesPointsIntersection(f, objet);
    return premier + second;
}

// Searches the objects for the first one that is accessible and differs from this one by its
// solution alone. Antecedents are compared position by position, so the same two circles given in
// the other order do not match.
std::pair<std::string, std::string> nomsSeparesPointsIntersection(const TfigureVarenda& f, int objet) {
    const TdescripteurObjet& o = objetNumero(f, objet);
    for (int k = 1; k <= f.nbObjets; ++k) {
        const TdescripteurObjet& autre = f.objets[static_cast<std::size_t>(k)];
        if (k == objet || autre.codeConstruction != o.codeConstruction || accesInterdit(autre) ||
            secondeSolution(autre) == secondeSolution(o) || autre.nbAntecedentsObj != o.nbAntecedentsObj)
            continue;
        bool memes = true;
        for (int a = 0; a < o.nbAntecedentsObj && memes; ++a)
            memes = octetAntecedentNumero(f, o.premierAntecedent + a) == octetAntecedentNumero(f, autre.premierAntecedent + a);
        if (!memes) continue;
        const int premier = secondeSolution(o) ? objet : k;
        const int second = premier == objet ? k : objet;
        std::string noms = nomObjet(f, premier) + nomObjet(f, second);
        // The cut applies to both names together. Names of 7 and 6 characters become 7 and 3; a
        // first name of 10 or more leaves the second one empty, which texte allows for.
        base::coupe(noms, longueurMaxNomsIntersection);
        const std::size_t avant = std::min(noms.size(), nomObjet(f, premier).size());
        return {noms.substr(0, avant), noms.substr(avant)};
    }
    return {};
}

}  // namespace vr
