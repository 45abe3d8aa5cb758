#include "space/text/definitions.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "base/chaines.h"
#include "base/gardes.h"
#include "base/servicesphrases.h"
#include "base/tablepartagee.h"
#include "base/textesformules.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/genresarguments.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/foundation/styles.h"
#include "space/model/crochets.h"
#include "space/model/listeprototypes.h"
#include "space/text/argumentscommande.h"
#include "space/text/textesformules.h"

// Entry point of the plane library, which this one links.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

constexpr char separateurMath = base::code255;
// A definition longer than this is broken into lines.
constexpr std::size_t longueurAvantCoupure = 100;
// The names of two intersection points together, as the dialog's name field shows them.
constexpr std::size_t longueurMaxNomsJumeaux = 10;
// Hull members in mathematical text longer than this are written plainly.
constexpr std::size_t longueurMaxMembresMath = 200;

// The keywords of angle units and interpolation are the reader's (argumentscommande.h).
constexpr std::uint16_t phraseEnBoucle = 2491;

// The fixed sentences of the predefined objects, plain and in mathematical text.
struct PhraseFixe {
    std::uint16_t phrase;
    const char* parametres;
    const char* parametresMath;
};
#define VK_RXYZ "\\Rxyz\xFF" "s:Rxyz\\"
constexpr PhraseFixe phrasesFixes[nombreObjetsPredefinis] = {
    {2546, "Rxyz", VK_RXYZ},
    {2552, "Uxyz;Rxyz", "\\Uxyz\xFF" "s:Uxyz\\;" VK_RXYZ},
    {2549, "time", "\\time\xFF" "s:time\\"},
    {2547, "vec(i);Rxyz", "\\vec(i)\\;" VK_RXYZ},
    {2548, "vec(j);Rxyz", "\\vec(j)\\;" VK_RXYZ},
    {2551, "vec(k);Rxyz", "\\vec(k)\\;" VK_RXYZ},
    {2543, "o;Rxyz", "\\o\\;" VK_RXYZ},
    {2544, "ox;Rxyz", "\\ox\\;" VK_RXYZ},
    {2545, "oy;Rxyz", "\\oy\\;" VK_RXYZ},
    {2550, "oz;Rxyz", "\\oz\\;" VK_RXYZ},
    {2093, "o;vec(i);vec(j);oxy", "\\o\\;\\vec(i)\\;\\vec(j)\\;\\oxy\\"},
    {2093, "o;vec(j);vec(k);oyz", "\\o\\;\\vec(j)\\;\\vec(k)\\;\\oyz\\"},
    {2093, "o;vec(k);vec(i);ozx", "\\o\\;\\vec(k)\\;\\vec(i)\\;\\ozx\\"},
};
#undef VK_RXYZ

bool predefini(int objet) { return objet >= 1 && objet <= nombreObjetsPredefinis; }

std::string phraseFixe(int objet, bool math) {
    const PhraseFixe& p = phrasesFixes[objet - 1];
    return base::phraseAvecTousParametres(phraseDeNumero, p.phrase, math ? p.parametresMath : p.parametres, true);
}

const Tprototype* prototypeDe(const TfigureKorimble& f, const TdescripteurObjet& o) {
    if (o.prototypeObjet == 0 || o.prototypeObjet > capacitePrototypes) return nullptr;
    const TlistePrototypes* liste = listePrototypesDe(f);
    return liste ? liste->prototypes[o.prototypeObjet - 1u] : nullptr;
}

// The text of a formula whose first letters stand for dummy variables (written with those
// names), its operands named by the figure's current names.
std::string texteAvecMuettes(const TfigureKorimble& f, int e, bool math, base::LettresFormule lettres) {
    const TdescripteurExpression& x = expressionNumero(f, e);
    std::vector<base::OperandeFormule> operandes;
    if (x.nbOperandes >= 3) {
        const int n = operandeNumero(f, x.premierOperande + 1);
        for (int k = 0; k < n && 3 + k < x.nbOperandes; ++k) {
            const std::uint8_t o = operandeNumero(f, x.premierOperande + 3 + k);
            const TcategorieObjet c = objetNumero(f, o).categorie;
            operandes.push_back({.nom = nomObjet(f, o),
                                 .point = c == categoriePoint,
                                 .symbole = c == categorieReel || c == categorieSuite,
                                 .fonction = c == categorieFonction || c == categorieFonction2 ||
                                             c == categorieFonction3,
                                 .suite = c == categorieSuite});
        }
    }
    return base::texteFormule(std::string(texteStocke(f, e)), operandes, math, lettres);
}

class Redacteur {
public:
    Redacteur(const TfigureKorimble& f, int objet, TformeArguments forme)
        : f_(f), n_(objet), o_(objetNumero(f, objet)), forme_(forme) {}

    std::string texte();

private:
    bool math() const { return forme_ == TformeArguments::math; }
    bool dialogue() const { return forme_ == TformeArguments::dialogue; }
    std::uint8_t antecedent(int k) const { return antecedentObjet(f_, n_, k); }
    const TdescripteurObjet& descripteur(int a) const { return objetNumero(f_, a); }

    std::string symbole(std::string_view nom) const {
        return "\\" + std::string(nom) + separateurMath + "s:" + std::string(nom) + "\\";
    }
    // An object by its name; in mathematical text a symbol, but a vector or an axis or
    // coordinate plane only its designation between backslashes, and a line, half-line or
    // segment named by its points those points between its brackets.
    std::string objet(int a) const {
        if (a == 0) return {};
        if (!math()) return designationObjet(f_, a);
        const TdescripteurObjet& d = descripteur(a);
        if (d.categorie == categorieVecteur || (a >= objetAxeX && a <= objetPlanOzx))
            return "\\" + designationObjet(f_, a) + "\\";
        if (codeNommeParDeuxPoints(d.codeConstruction)) return parSesPoints(a);
        return symbole(nomObjet(f_, a));
    }
    // A point among points written together.
    std::string nom(int a) const { return math() && a != 0 ? symbole(nomObjet(f_, a)) : nomObjet(f_, a); }
    // A line, half-line or segment named by its two points: those points between its brackets.
    std::string parSesPoints(int a) const {
        const TligneCatalogue* l = ligneCatalogue(descripteur(a).codeConstruction);
        const std::string points = nom(antecedent1(f_, a)) + nom(antecedent2(f_, a));
        if (!l || !l->delimiteurs) return points;
        return l->delimiteurs[0] + points + l->delimiteurs[1];
    }
    // An entry of a list: its name with its delimiters.
    std::string entree(int a) const { return math() ? objet(a) : nomObjetAvecDelimiteurs(f_, a); }
    std::string liste(int premier, int dernier) const {
        std::string t;
        for (int k = premier; k <= dernier; ++k) {
            if (k > premier) t += ", ";
            t += entree(antecedent(k));
        }
        return t;
    }
    // The line (half-line, segment) of antecedents k and k + 1: the object itself, or its two
    // points between the brackets (without them in the dialog, and in a sentence that holds
    // the brackets itself).
    std::string lineaire(int k, char ouvrant, char fermant) const {
        const std::uint8_t a = antecedent(k), b = antecedent(k + 1);
        if (b == 0) return objet(a);
        if (dialogue() || o_.codeConstruction == codeDroiteNommee) return nom(a) + nom(b);
        return ouvrant + nom(a) + nom(b) + fermant;
    }
    // Antecedents k to k + nombre - 1 written together.
    std::string ensemble(int k, int nombre) const {
        std::string t;
        for (int i = 0; i < nombre; ++i) t += nom(antecedent(k + i));
        return t;
    }
    // A plane: the object itself, or its three points.
    std::string plan(int k) const { return antecedent(k + 1) == 0 ? objet(antecedent(k)) : ensemble(k, 3); }
    bool aExpression(int k) const { return k >= 1 && k <= o_.nbExpressions; }
    int expression(int k) const { return expressionObjet(f_, n_, k); }
    std::string formule(int k) const {
        return aExpression(k) ? texteExpressionStockee(f_, expression(k), math()) : std::string();
    }
    std::string fonction(int k, int variables) const;
    std::string variable(int k, int rang) const;
    std::string intervalle(int k) const { return formule(k) + (dialogue() ? "  " : ",") + formule(k + 1); }
    std::string motCle(bool oui, std::uint16_t phraseOui, std::uint16_t phraseNon) const {
        return phraseDeNumero(oui ? phraseOui : phraseNon);
    }
    std::string touche() const {
        const std::string t = texteToucheCommande(toucheCommande(o_));
        return math() ? "\\" + t + "\\" : t;
    }
    std::string unite() const { return o_.objetUnite != 0 ? objet(o_.objetUnite) : std::string(); }
    std::string groupes(int premiereExpression) const;
    int nombreObjetsAffectes() const;
    std::string valeursAffectees() const;
    std::string suite() const;
    std::string equationPlan() const;
    std::string membres() const;
    std::string sommets() const;
    std::string texteAffiche() const;
    std::string listeNumero(int rang) const;
    std::string item(const TitemArgument& i, int rangListe) const;
    std::string donne(const Tprototype& p, int k, int& a, int& e) const;
    std::string parPrototype(const Tprototype& p) const;
    std::string fin() const;

    const TfigureKorimble& f_;
    int n_;
    const TdescripteurObjet& o_;
    TformeArguments forme_;
};

// A formula of one, two or three variables, whose stored text starts with their names.
std::string Redacteur::fonction(int k, int variables) const {
    if (!aExpression(k)) return {};
    const std::string_view stocke = texteStocke(f_, expression(k));
    base::LettresFormule l;
    l.prefixe = static_cast<std::size_t>(variables);
    for (int v = 0; v < variables; ++v) {
        const std::string nom(1, static_cast<std::size_t>(v) < stocke.size() ? stocke[static_cast<std::size_t>(v)] : '?');
        l.muettes.push_back(nom);
        l.muettesMath.push_back(nom);
        l.symboles += nom + ",";
    }
    return texteAvecMuettes(f_, expression(k), math(), l);
}

std::string Redacteur::variable(int k, int rang) const {
    if (!aExpression(k)) return {};
    const std::string_view stocke = texteStocke(f_, expression(k));
    const std::string l = static_cast<std::size_t>(rang) <= stocke.size() ? std::string(1, stocke[rang - 1u]) : "";
    return math() ? "\\" + l + "\\" : l;
}

// Weighted points and the columns of a table: (object,formula) for each antecedent, the
// formulas from the one given, separated by one blank.
std::string Redacteur::groupes(int premiereExpression) const {
    std::string t;
    for (int k = 1; k <= o_.nbAntecedents; ++k) {
        if (k > 1) t += ' ';
        t += "(" + nom(antecedent(k)) + "," + formule(premiereExpression + k - 1) + ")";
    }
    return t;
}

// Direct assignments keep the objects assigned first among their antecedents, then the point
// that each point among them takes: k objects hold k + (points among them) antecedents.
int Redacteur::nombreObjetsAffectes() const {
    int points = 0;
    for (int k = 1; k <= o_.nbAntecedents; ++k) {
        if (descripteur(antecedent(k)).categorie == categoriePoint) ++points;
        if (k + points >= o_.nbAntecedents) return k;
    }
    return o_.nbAntecedents;
}

std::string Redacteur::valeursAffectees() const {
    const int objets = nombreObjetsAffectes();
    int source = objets;
    int e = 0;
    std::string t;
    for (int k = 1; k <= objets; ++k) {
        if (k > 1) t += ", ";
        if (descripteur(antecedent(k)).categorie == categoriePoint) t += nom(antecedent(++source));
        else t += formule(++e);
    }
    return t;
}

// A sequence's defining formula in n and its previous terms, after its name and "(n)=" but in
// the dialog, whose field holds the formula alone.
std::string Redacteur::suite() const {
    const std::string nom = nomObjet(f_, n_);
    const int termes = o_.codeConstruction == codeSuiteRecurrenteOrdreDeux  ? 2
                       : o_.codeConstruction == codeSuiteRecurrenteOrdreUn ? 1
                                                                            : 0;
    const base::LettresFormule l = base::lettresSuite(nom, termes, dialogue());
    constexpr int expressionDefinition = 2;
    return aExpression(expressionDefinition) ? texteAvecMuettes(f_, expression(expressionDefinition), math(), l)
                                             : std::string();
}

// A plane's equation: its first formula, in X, Y and Z.
std::string Redacteur::equationPlan() const {
    if (!aExpression(1)) return {};
    base::LettresFormule l;
    l.muettes = l.muettesMath = {"X", "Y", "Z"};
    l.symboles = "X,Y,Z,";
    return texteAvecMuettes(f_, expression(1), math(), l);
}

// The members of a hull: points side by side, other objects separated by ", ".
std::string Redacteur::membres() const {
    auto ecrit = [&](bool enMath) {
        std::string t;
        bool point = false;
        for (int k = 1; k <= o_.nbAntecedents; ++k) {
            const std::uint8_t a = antecedent(k);
            const bool estPoint = descripteur(a).categorie == categoriePoint;
            if (k > 1 && !(estPoint && point)) t += ", ";
            point = estPoint;
            if (!enMath) t += estPoint ? nomObjet(f_, a) : nomObjetAvecDelimiteurs(f_, a);
            else t += estPoint ? symbole(nomObjet(f_, a)) : objet(a);
        }
        return t;
    };
    if (!math()) return ecrit(false);
    std::string t = ecrit(true);
    return t.size() > longueurMaxMembresMath ? ecrit(false) : t;
}

// The vertices of a polygon or polyhedron written together; in mathematical text one symbol
// that lists each point.
std::string Redacteur::sommets() const {
    std::string noms, liste;
    for (int k = 1; k <= o_.nbAntecedents; ++k) {
        const std::string n = nomObjet(f_, antecedent(k));
        noms += n;
        liste += (k > 1 ? "," : "") + n;
    }
    if (!math()) return noms;
    return "\\" + noms + separateurMath + "s:" + liste + "\\";
}

// A text display's text, its ";" kept inside the one argument.
std::string Redacteur::texteAffiche() const {
    std::string t = texteAffichageObjet(f_, n_);
    base::pointVirguleEnCode255(t);
    return t;
}

// An iterative creation keeps its three lists one after the other: the first as long as its
// descriptor records, then two halves.
std::string Redacteur::listeNumero(int rang) const {
    int premier = 1, dernier = o_.nbAntecedents;
    if (o_.codeConstruction == codeCreationIterative) {
        const int n1 = std::min<int>(o_.premierPointCourbe, o_.nbAntecedents);
        const int m = (o_.nbAntecedents - n1) / 2;
        premier = rang <= 1 ? 1 : n1 + 1 + (rang - 2) * m;
        dernier = rang <= 1 ? n1 : premier + m - 1;
    } else if (o_.codeConstruction == codeAffectationsDirectes) {
        dernier = nombreObjetsAffectes();
    }
    return liste(premier, dernier);
}

std::string Redacteur::item(const TitemArgument& i, int rangListe) const {
    switch (i.genre) {
        case genrePoint: case genreCercle: case genreArc: case genreRepere: case genreFonction:
        case genreTransformation: case genrePolyedre: case genreReel: case genrePilote: case genreObjetLibre:
        case genreSuite: case genreSphere: case genrePolygone: case genreSolide: case genreConvexe:
        case genreFonction2: case genreFonction3: case genreCone: case genreCylindre: case genreTroncCone:
            return objet(antecedent(i.p1));
        case genreDeuxPoints: return ensemble(i.p1, 2);
        case genreAngle:
        case genreTroisPoints: return ensemble(i.p1, 3);
        case genreDroite:
        case genreDroiteMunie: return lineaire(i.p1, '(', ')');
        case genreDemiDroite: return lineaire(i.p1, '[', ')');
        case genreSegment:
        case genreSegmentDistinct: return lineaire(i.p1, '[', ']');
        case genrePlan:
        case genrePlanMuni: return plan(i.p1);
        case genreNombre:
        case genreDistance:
        case genreVecteur: return formule(i.p1);
        case genreExpressionUneVariable: return fonction(i.p1, 1);
        case genreExpressionDeuxVariables: return fonction(i.p1, 2);
        case genreExpressionTroisVariables: return fonction(i.p1, 3);
        case genreVariable: return variable(i.p1, 1);
        case genreDeuxiemeVariable: return variable(i.p1, 2);
        case genreTroisiemeVariable: return variable(i.p1, 3);
        case genreIntervalle: return intervalle(i.p1);
        case genreUnite: return unite();
        case genreUniteAngle: return motCle(angleEnDegres(o_), phraseDegre, phraseRadian);
        case genreInterpolation: return motCle(!sansInterpolation(o_), phraseAvec, phraseSans);
        case genreTouche: return touche();
        case genreTexte: return texteAffiche();
        case genreListe: case genreListeAjoutee: case genreListeLibres: case genreListeTracables:
        case genreListeDessinables: case genreListeCommandes:
            return listeNumero(rangListe);
        case itemPointsPonderes: return groupes(1);
        case itemColonnesTableau: {
            // The decimals of the columns follow the table's first three formulas.
            constexpr int premiereDecimale = 4;
            return groupes(premiereDecimale);
        }
        case itemValeursAffectees: return valeursAffectees();
        case itemDefinitionSuite: return suite();
        case itemEquationPlan: return equationPlan();
        case itemMembresEnveloppe: return membres();
        case itemSommetsPolygone:
        case itemSommetsPolyedre: return sommets();
        case itemPaires: return dialogue() ? ensemble(1, 2) : parSesPoints(n_);
        default: return {};
    }
}

// Given object k of the prototype (from 1), by the kind its category is read with; a and e
// count the antecedents and formulas taken so far, as the reader takes them.
std::string Redacteur::donne(const Tprototype& p, int k, int& a, int& e) const {
    const TcategorieObjet c = p.categoriesDonnes[static_cast<std::size_t>(k - 1)];
    switch (c) {
        case categoriePoint: return objet(antecedent(++a));
        case categorieSegment: a += 2; return lineaire(a - 1, '[', ']');
        case categorieDemiDroite: a += 2; return lineaire(a - 1, '[', ')');
        case categorieDroite: a += 2; return lineaire(a - 1, '(', ')');
        case categoriePlan: a += 3; return plan(a - 2);
        case categorieReel:
        case categorieVecteur: return formule(++e);
        case categorieUniteLongueur: {
            // Kept as an antecedent, or in the descriptor's unit.
            const std::uint8_t u = antecedent(++a);
            return u != 0 ? objet(u) : unite();
        }
        case categorieCercle: case categorieArc: case categorieRepere: case categorieFonction:
        case categorieTransformation: case categorieSuite: case categorieFonction2: case categorieFonction3:
        case categoriePolyedre: case categoriePolygone: case categorieSphere: case categorieCylindre:
        case categorieCone: case categorieTroncCone:
            return objet(antecedent(++a));
        default: return {};
    }
}

// The sentence forms follow the model sentence they fill, whose k-th placeholder is the k-th
// run of its argument order (the made object or given objects, points side by side); the
// dialog form follows its fields, each given object in turn, then the name.
std::string Redacteur::parPrototype(const Tprototype& p) const {
    const int n = std::min<int>(p.nombreDonnes, nombreMaxDonnes);
    std::vector<std::string> donnes(static_cast<std::size_t>(n) + 1);
    int a = 0, e = 0;
    for (int k = 1; k <= n; ++k) donnes[static_cast<std::size_t>(k)] = donne(p, k, a, e);
    std::string t;
    if (dialogue()) {
        for (int k = 1; k <= n; ++k) t += donnes[static_cast<std::size_t>(k)] + ";";
        return t + objet(n_);
    }
    for (const char c : p.signature.vue()) {
        const int k = static_cast<unsigned char>(c);
        if (c == ';') t += ';';
        else if (k == n + 1) t += objet(n_);
        else if (k >= 1 && k <= n) t += donnes[static_cast<std::size_t>(k)];
    }
    return t;
}

// After the items: the object's name (for an intersection point in the dialog, with its twin's),
// then the unit of length for a sentence that has a variant ending with it.
std::string Redacteur::fin() const {
    const std::uint16_t code = o_.codeConstruction;
    std::string t;
    if (codeNommeParDeuxPoints(code)) return t;
    if (dialogue() && usageCode(code, usageChoixSolution)) {
        t = nomObjet(f_, n_);
        for (int k = premierObjetUtilisateur; k <= f_.nombreObjets; ++k) {
            const TdescripteurObjet& autre = descripteur(k);
            if (k == n_ || autre.codeConstruction != code || accesInterdit(autre) ||
                secondeSolution(autre) == secondeSolution(o_) || autre.nbAntecedents != o_.nbAntecedents)
                continue;
            bool memes = true;
            for (int i = 1; i <= o_.nbAntecedents && memes; ++i) memes = antecedentObjet(f_, k, i) == antecedent(i);
            if (!memes) continue;
            // The one that takes the other solution first, as the engine makes them.
            t = secondeSolution(o_) ? nomObjet(f_, n_) + nomObjet(f_, k) : nomObjet(f_, k) + nomObjet(f_, n_);
            base::coupe(t, longueurMaxNomsJumeaux);
            break;
        }
    } else {
        t = objet(n_);
    }
    const TligneCatalogue* l = ligneCatalogue(code);
    if (l && l->varianteUnite && o_.objetUnite != 0) t += ";" + objet(o_.objetUnite);
    return t;
}

std::string Redacteur::texte() {
    if (o_.prototypeObjet != 0) {
        const Tprototype* p = prototypeDe(f_, o_);
        return p ? parPrototype(*p) : std::string();
    }
    const std::uint16_t code = o_.codeConstruction;
    if (!ligneCatalogue(code)) return {};
    std::vector<std::string> items;
    // Which of two intersection points: the engine takes it off before the reader sees the rest.
    if (usageCode(code, usageChoixSolution) && !dialogue()) items.push_back(secondeSolution(o_) ? "1" : "2");
    int listes = 0;
    for (const TitemArgument& i : argumentsConstruction(code)) {
        if (i.genre == itemPas) continue;
        const bool estListe = i.genre == genreListe || i.genre == genreListeAjoutee || i.genre == genreListeLibres ||
                              i.genre == genreListeTracables || i.genre == genreListeDessinables ||
                              i.genre == genreListeCommandes;
        if (estListe) ++listes;
        items.push_back(item(i, listes));
    }
    if (std::string f = fin(); !f.empty()) items.push_back(std::move(f));
    std::string t;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) t += ';';
        t += items[k];
    }
    return t;
}

// The sentence of a user object filled with its arguments in that form.
std::string phraseObjet(const TfigureKorimble& f, int objet, TformeArguments forme) {
    const TdescripteurObjet& o = objetNumero(f, objet);
    bool enBoucle = false;
    const std::string arguments = argumentsPhraseObjet(f, objet, enBoucle, forme, base::sansLimite);
    if (o.prototypeObjet != 0) {
        const Tprototype* p = prototypeDe(f, o);
        return p ? remplitModele(p->phraseModele, arguments) : std::string();
    }
    const std::uint16_t phrase = phraseConstruction(o.codeConstruction, o.objetUnite != 0);
    if (phrase == 0) return {};
    return definitionAvecBoucle(phrase, arguments, enBoucle);
}

TcodeLangue langueCourante() {
    const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    return t ? t->langue : 1;
}

}  // namespace

std::string argumentsPhraseObjet(const TfigureKorimble& f, int objet, bool& enBoucle, TformeArguments forme,
                                 std::size_t longueurMax) {
    enBoucle = false;
    if (objet < 1 || objet > f.nombreObjets) return {};
    std::string t;
    if (predefini(objet)) {
        // The fixed sentence itself; its mathematical form is the definition's.
        if (forme != TformeArguments::math) t = phraseFixe(objet, false);
    } else {
        const TdescripteurObjet& o = objetNumero(f, objet);
        if (forme == TformeArguments::math) enBoucle = nombreLibreDansIntervalle(o) && pilotageEnBoucle(o);
        t = Redacteur(f, objet, forme).texte();
    }
    base::coupe(t, longueurMax);
    return t;
}

std::string argumentsObjetPourDialogue(const TfigureKorimble& f, int objet, std::size_t longueurMax) {
    bool enBoucle = false;
    return argumentsPhraseObjet(f, objet, enBoucle, TformeArguments::dialogue, longueurMax);
}

std::string ligneCreationObjet(const TfigureKorimble& f, int objet, std::uint8_t langue) {
    if (objet <= nombreObjetsPredefinis || objet > f.nombreObjets) return {};
    // The sentence and the words of its arguments are those of that language.
    std::optional<base::ValeurPendant<TcodeLangue>> enLangue;
    if (TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees())
        enLangue.emplace(t->langue, static_cast<TcodeLangue>(langue));
    return "\r\n" + phraseObjet(f, objet, TformeArguments::phrase);
}

std::string phraseCreationObjet(const TfigureKorimble& f, int objet) {
    return ligneCreationObjet(f, objet, static_cast<std::uint8_t>(langueCourante()));
}

std::string phraseDefinitionObjet(const TfigureKorimble& f, int objet) {
    if (objet < 1 || objet > f.nombreObjets) return {};
    if (predefini(objet)) return phraseFixe(objet, false);
    return phraseObjet(f, objet, TformeArguments::phrase);
}

std::string definitionMathObjet(const TfigureKorimble& f, int objet) {
    if (objet < 1 || objet > f.nombreObjets) return {};
    std::string t;
    if (predefini(objet)) {
        t = phraseFixe(objet, true);
    } else {
        const TdescripteurObjet& o = objetNumero(f, objet);
        if (protegeRappelLimite(o) && !codeNommeParDeuxPoints(o.codeConstruction)) {
            // Its name and its kind only: the definition stays hidden.
            const std::string designation = designationObjet(f, objet);
            t = "\\" + designation;
            if (o.categorie != categorieVecteur) t += separateurMath + std::string("s:") + designation;
            t += "\\ " + phraseDeNumero(phraseNomCategorie(o.categorie));
        } else {
            t = phraseObjet(f, objet, TformeArguments::math);
        }
    }
    std::replace(t.begin(), t.end(), separateurMath, ';');
    if (t.size() > longueurAvantCoupure) coupeLignesDefinition(t);
    return t;
}

std::string definitionObjetRappel(const TfigureKorimble& f, int objet) {
    if (objet < 1 || objet > f.nombreObjets) return {};
    const TdescripteurObjet& o = objetNumero(f, objet);
    std::string t = definitionMathObjet(f, objet);
    if (interditDePilotage(o)) t += " (*)";
    if (o.objetInvalide) t.insert(0, "xx ");
    return t;
}

std::string remplitModele(std::string_view modele, std::string_view arguments) {
    const std::string dieseProtege(2, base::code255);
    std::string t(modele);
    std::string reste(arguments);
    const bool seul = std::count(t.begin(), t.end(), '#') == 1;
    for (int i = 1; !reste.empty(); ++i) {
        std::string valeur;
        if (seul) {
            valeur = std::move(reste);
            reste.clear();
        } else {
            base::extraitChamp(reste, valeur);
        }
        base::code255EnPointVirgule(valeur);
        // A "#" brought in by a value is no placeholder.
        base::remplaceToutLong(valeur, "#", dieseProtege);
        const std::string marque = "#" + std::to_string(i);
        for (std::size_t p = 0; (p = t.find(marque, p)) != std::string::npos; p += valeur.size())
            t.replace(p, marque.size(), valeur);
    }
    base::remplaceToutLong(t, dieseProtege, "#");
    return t;
}

std::string definitionAvecBoucle(std::uint16_t phrase, std::string_view arguments, bool enBoucle) {
    std::string t = base::phraseAvecTousParametres(phraseDeNumero, phrase, arguments, true);
    if (enBoucle) t += " (" + phraseDeNumero(phraseEnBoucle) + ")";
    return t;
}

void coupeLignesDefinition(std::string& t) {
    std::size_t compte = 0;  // visible characters of the line so far
    int profondeur = 0;
    std::size_t blanc = std::string::npos;  // the last blank outside parentheses on the line
    std::size_t compteApresBlanc = 0;       // visible characters after it
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == ';') {
            // Mathematical markup, up to its closing backslash.
            const std::size_t fin = t.find('\\', i + 1);
            if (fin == std::string::npos) return;
            i = fin;
            continue;
        }
        if (c == '\\') continue;
        if (c == '(') ++profondeur;
        else if (c == ')' && profondeur > 0) --profondeur;
        ++compte;
        if (blanc != std::string::npos) ++compteApresBlanc;
        if (compte > largeurLigneDefinition && blanc != std::string::npos) {
            // The new line starts with the blank put in and the blank that was there.
            t.insert(blanc, "\r ");
            i += 2;
            compte = 2 + compteApresBlanc;
            blanc = std::string::npos;
            compteApresBlanc = 0;
        }
        if (c == ' ' && profondeur == 0) {
            blanc = i;
            compteApresBlanc = 0;
        }
    }
}

void installeCrochetsDefinitions() {
    crochetsCreation.ligneCreationObjet = ligneCreationObjet;
    crochetsCreation.definitionMathObjet = definitionMathObjet;
    crochetsTexte.phraseCreationObjet = phraseCreationObjet;
    crochetsTexte.phraseDefinitionObjet = phraseDefinitionObjet;
}

}  // namespace kr
