// The formula language: lexical passes, the grammar that builds operation nodes, the back end
// that merges and folds them and writes the code image, the operand pass, and the analyser's
// messages.
#include "base/formules.h"

#include <algorithm>
#include <bitset>
#include <charconv>
#include <cmath>
#include <numbers>

#include "base/chaines.h"
#include "base/messages.h"
#include "base/nombres.h"
#include "base/operateurs.h"
#include "base/servicesphrases.h"

namespace base {

// Puts back the state that outlives one analysis. verifieCategorie starts true because
// normaliseExpression lowers it only for the length of one call, and codeSuiteEnDefinition at 0
// means that no sequence is being defined, so PasseOperandes skips its checks on that name. The
// dialect is not touched.
void LangageFormules::initialise() {
    nomErreur1.vide();
    nomErreur2.vide();
    rapportErreurActif = true;
    controleLinearite = false;
    verifieCategorie = true;
    codeSuiteEnDefinition = 0;
    nomSuiteEnDefinition.vide();
}

// The number of registers a value takes. Functions and sequences give 0: they have a letter but
// hold no value, so their first register is also that of the operand that follows them. The code
// that lays out registers counts widths here, and compileExpression must arrive at the same places
// as PasseOperandes.
std::uint8_t nbReelsType(const DialecteFormules& d, std::uint8_t type) {
    switch (type) {
    case typePoint:
    case typeVecteur: return d.reelsParVecteur;
    case typeReel:
    case typeRelation: return 1;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Lexical passes

namespace {

// A word of the formula language and the single byte that stands for it once the text is coded, so
// that the grammar can test one character instead of a word.
struct MotReserve {
    std::string_view mot;
    std::uint8_t code;
};

// In the order they are searched: longer words first where one holds another.
constexpr MotReserve motsReserves[] = {
    {"arccos", motArccos}, {"arcsin", motArcsin}, {"arctan", motArctan}, {"min", motMin},
    {"max", motMax},       {"norm", motNorm},     {"dist", motDist},     {"anp", motAnp},
    {"cnp", motCnp},       {"abs", motAbs},       {"cos", motCos},       {"sin", motSin},
    {"tan", motTan},       {"exp", motExp},       {"int", motInt},       {"ln", motLn},
    {"pi", motPi},         {"sqrt", motSqrt},     {"vec", motVec},       {"et", motEt},
    {"ou", motOu},         {"non", motNon},       {"<=", motInfEgal},    {">=", motSupEgal},
    {"<>", motDifferent},  {"rac", motRac},
};

// Changes only A to Z and keeps one byte for one byte, so positions found in the lowered copy of a
// text are good in the text itself.
char minuscule(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// The search runs on a lowered copy while each replacement is made in both strings at the same
// position, which accepts any case and leaves the case of the other letters alone: 2Sin(X) is
// found as sin at position 1, and the text keeps its capital X. The table order matters: were cos
// searched before arccos, arccos would end as arc followed by the code of cos.
void codeMotsReserves(std::string& texte) {
    std::string copie(texte);
    std::transform(copie.begin(), copie.end(), copie.begin(), minuscule);
    for (const MotReserve& m : motsReserves) {
        // Each search starts again from the beginning. It ends because the table's words have at
        // least two characters and become one, so the copy gets shorter at each turn.
        for (std::size_t p; (p = copie.find(m.mot)) != std::string::npos;) {
            const char code = static_cast<char>(m.code);
            copie.replace(p, m.mot.size(), 1, code);
            texte.replace(p, m.mot.size(), 1, code);
        }
    }
}

std::string decodeMotsReserves(std::string_view texte) {
    std::string sortie;
    sortie.reserve(texte.size() + 16);
    for (char c : texte) {
        const auto u = static_cast<std::uint8_t>(c);
        // This code has no entry in motsReserves, since it is not typed:
        // verifieParenthesesEtProduits puts it in place of the code of vec when two points follow.
        // Both are therefore written back as the same word.
        if (u == motVecDeuxPoints) {
            sortie += "vec";
            continue;
        }
        const MotReserve* m = std::find_if(std::begin(motsReserves), std::end(motsReserves),
                                           [u](const MotReserve& w) { return w.code == u; });
        if (m == std::end(motsReserves)) {
            sortie += c;
        } else if (u == motEt || u == motOu || u == motNon) {
            // The spaces keep these words apart from their neighbours once they are letters again;
            // without them A et B would read AetB.
            sortie += ' ';
            sortie += m->mot;
            sortie += ' ';
        } else {
            sortie += m->mot;
        }
    }
    return sortie;
}

void remplaceCarres(std::string& texte, std::size_t capacite) {
    // The text grows by one character for each square, so the capacity is applied once at the end.
    // The search can resume at the same position because the inserted text does not hold the
    // character looked for.
    for (std::size_t p = 0; (p = texte.find(static_cast<char>(caractereCarre), p)) != std::string::npos;)
        texte.replace(p, 1, "^2");
    coupe(texte, capacite);
}

void parentheseIndicesAvantPuissance(std::string& texte, std::size_t capacite) {
    // Makes u_(n)^2 into (u_(n))^2. With the operator at position 5, the matching parenthesis is
    // at 2, the underscore at 1 and the name starts at 0; a closing parenthesis goes in at 5 and
    // an opening one at 0, which leaves the operator at 7. A parenthesis with no underscore before
    // it is left alone, so (a+b)^2 does not change.
    for (std::size_t i = 1; i < texte.size(); ++i) {
        if ((texte[i] != '^' && texte[i] != '!') || texte[i - 1] != ')') continue;
        // The "(" that matches the ")" before the operator.
        int profondeur = 0;
        std::size_t ouvrante = std::string::npos;
        for (std::size_t k = i; k-- > 0;) {
            if (texte[k] == ')') ++profondeur;
            else if (texte[k] == '(' && --profondeur == 0) {
                ouvrante = k;
                break;
            }
        }
        // A position below 2 leaves no room for both a letter and the underscore.
        if (ouvrante == std::string::npos || ouvrante < 2 || texte[ouvrante - 1] != '_') continue;
        // The whole name before "_": a letter, then digits, double quotes or primes.
        std::size_t debut = ouvrante - 1;
        while (debut > 0 && (estChiffre(texte[debut - 1]) || texte[debut - 1] == '"' ||
                             texte[debut - 1] == '\''))
            --debut;
        if (debut == 0 || !estLettre(texte[debut - 1])) continue;
        --debut;
        // The later position is filled first; the other order would move the place of the closing
        // parenthesis by one.
        texte.insert(i, 1, ')');
        texte.insert(debut, 1, '(');
        // Both insertions are before the operator, which now stands two characters further on; the
        // loop goes on from there.
        i += 2;
    }
    coupe(texte, capacite);
}

// ---------------------------------------------------------------------------------------------
// Messages

bool texteErreur(LangageFormules& l, std::uint16_t numero, std::string& texte, std::string& titre) {
    // Silence lasts for one message: the flag is raised again here, so the next error is reported
    // unless it is lowered once more.
    if (!l.rapportErreurActif) {
        l.rapportErreurActif = true;
        return false;
    }
    const std::string phrase = phraseAvecSautsDeLigne(l.phrase, numero);
    texte.clear();
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        if (phrase[i] != '#') {
            texte += phrase[i];
            continue;
        }
        // #2 takes the second name, and # followed by anything else takes the first. The following
        // character is dropped in both cases; a # at the very end still inserts the first name.
        const bool second = i + 1 < phrase.size() && phrase[i + 1] == '2';
        texte += second ? l.nomErreur2.vue() : l.nomErreur1.vue();
        ++i;  // the character after "#" goes with it
    }
    titre = l.phrase(l.dialecte.messages.titreErreur);
    return true;
}

void afficheErreur(LangageFormules& l, std::uint16_t numero) {
    std::string texte, titre;
    if (texteErreur(l, numero, texte, titre)) afficheMessage(texte, titre);
}

// ---------------------------------------------------------------------------------------------
// Grammar and nodes

namespace {

constexpr char caractere(std::uint8_t code) { return static_cast<char>(code); }

// char may be signed, so a byte above 127 would compare as negative with a code and would be a bad
// index into niveauDe_. Text characters pass through here before such uses.
std::uint8_t octet(char c) { return static_cast<std::uint8_t>(c); }

// What a sub-formula gives back to the one that contains it.
struct Partie {
    // The first register of the value; a vector goes on in the registers that follow, as many as
    // nbReelsType gives.
    std::uint8_t registre = 0;
    std::uint8_t type = 0;
    std::uint8_t operateur = 0;       // its main operator
    // Kept for chained comparisons: in a<b<c the part a<b gives the register of b, which the
    // second comparison reads without computing b again.
    std::uint8_t registreDroit = 0;   // the right operand of an infix operator
    // Cleared by parentheses and by a sign, so that x^2 gets the square instruction while x^(2)
    // takes the real power.
    bool litteral = false;            // a number written as such
    double valeur = 0;
};

// The main operator recorded for a number; it is none of those that compileInfixe looks for in its
// left part.
constexpr std::uint8_t operateurNombre = '0';

// The two directions are tested apart because only comparisons that point the same way are
// chained: a<b<=c is, a<b>c is not.
bool estComparaisonCroissante(std::uint8_t c) { return c == '<' || c == motInfEgal; }
bool estComparaisonDecroissante(std::uint8_t c) { return c == '>' || c == motSupEgal; }

// The operation of a built-in function's code.
std::uint8_t codeOperation(const DialecteFormules& d, std::uint8_t mot) {
    // Gives 0 for a code that has no operation of its own. compileFonction treats motVec and
    // caractereMu before it comes here, since neither creates a node.
    switch (mot) {
    case motArccos: return fnArcCosinus;
    case motArcsin: return fnArcSinus;
    case motArctan: return fnArcTangente;
    // Two spellings of one function: they keep separate codes so that decodeMotsReserves writes
    // back the word that was typed.
    case motRac:
    case motSqrt: return fnRacine;
    case motAbs: return fnValeurAbsolue;
    case motCos: return fnCosinus;
    case motSin: return fnSinus;
    case motTan: return fnTangente;
    case motExp: return fnExponentielle;
    case motInt: return fnPartieEntiere;
    case motLn: return fnLogarithme;
    case motMin: return opMinimum;
    case motMax: return opMaximum;
    case motAnp: return opArrangements;
    case motCnp: return opCombinaisons;
    // Operations on vectors and points take their codes from the dialect, the others are the same
    // for all dialects.
    case motNorm: return d.code(OperationVecteur::norme);
    case motDist: return d.code(OperationVecteur::distance);
    case motVecDeuxPoints: return d.code(OperationVecteur::deDeuxPoints);
    default: return 0;
    }
}

bool estFonctionDeuxArguments(std::uint8_t mot) {
    return mot == motMin || mot == motMax || mot == motAnp || mot == motCnp || mot == motDist ||
           mot == motVecDeuxPoints;
}

// A range test: it holds as long as the function codes lie between 1 and motVecDeuxPoints. A zero
// byte is not a function.
bool estCodeFonction(std::uint8_t c) { return c >= 1 && c <= motVecDeuxPoints; }

// Null when no operation fits.
const OperationInfixe* controleTypesOperation(const DialecteFormules& d, std::uint8_t gauche, std::uint8_t droite,
                                              std::uint8_t op) {
    // The two types must match in the order given, with no exchange of the operands: a real times
    // a vector and a vector times a real each need an entry of their own. The first entry that
    // fits is the one used.
    for (const OperationInfixe& o : d.operations)
        if (o.operateur == op && o.gauche == gauche && o.droite == droite) return &o;
    return nullptr;
}

// The last character at depth 0 that the predicate accepts, searching from the end.
template <class Predicat>
std::size_t chercheOperateurHorsParentheses(std::string_view t, Predicat accepte) {
    // Going from the end makes operators of one level group to the left: A-B-C is cut at its
    // second minus, so its left part is A-B. Read backwards, a closing parenthesis enters a level
    // and an opening one leaves it.
    int profondeur = 0;
    for (std::size_t i = t.size(); i-- > 0;) {
        const char c = t[i];
        if (c == ')') ++profondeur;
        else if (c == '(') --profondeur;
        else if (profondeur == 0 && accepte(octet(c))) return i;
    }
    return std::string_view::npos;
}

// The position of the ")" matching the "(" at position ouvrante, npos when none.
std::size_t parentheseFermante(std::string_view t, std::size_t ouvrante) {
    // In (A)(B), started at 0, the answer is 2 and not 5. Callers compare it with the last
    // position to make sure that one pair encloses the whole text.
    int profondeur = 0;
    for (std::size_t i = ouvrante; i < t.size(); ++i) {
        if (t[i] == '(') ++profondeur;
        else if (t[i] == ')' && --profondeur == 0) return i;
    }
    return std::string_view::npos;
}

// The rank of an operand letter among the dummy variables and operand objects, -1 for any
// other character.
int indiceLettre(const TanalyseExpression& a, char c) {
    // Dummies come first, then operands: with one dummy and two operand objects, A is rank 0 and
    // the dummy, B and C are ranks 1 and 2 and the objects, and D gives -1. The limit follows
    // nbOperandes, so the answer for a letter changes while the operand pass is still adding
    // objects.
    const int k = octet(c) - 'A';
    return (k >= 0 && k < a.nbVariables + a.nbOperandes) ? k : -1;
}

// Builds the nodes of one formula.
class Compilateur {
public:
    Compilateur(LangageFormules& l, TanalyseExpression& a, std::uint16_t& erreur)
        : l_(l), d_(l.dialecte), M(l.dialecte.messages), a_(a), erreur_(erreur) {
        // Values that depend on the dummies of an equation, when the formula must be linear in them.
        for (std::size_t k = 0; k < d_.muettesEquation.size(); ++k) dependants_.set(premierRegistreVariable + k);
        // Turns the dialect's lists of operators into one lookup by byte. A level's rank is stored
        // plus one because 0 means no operator, and the bound keeps that sum within a byte. An
        // operator listed in two levels belongs to the later one.
        for (std::size_t k = 0; k < d_.niveaux.size() && k < 255; ++k)
            for (char c : d_.niveaux[k].operateurs) niveauDe_[octet(c)] = static_cast<std::uint8_t>(k + 1);
    }

    // Parses t and appends the nodes it needs, then describes the result in p. On false, erreur_
    // holds the reason and p must not be used.
    bool compile(std::string_view t, Partie& p);
    // Call it once, after compile has succeeded, with the part that compile gave back. It alters
    // the nodes and the constants, so nothing can be compiled with this object afterwards.
    void ecritCode(const Partie& racine);

private:
    bool echec(std::uint16_t e) {
        erreur_ = e;
        return false;
    }
    int lettre(char c) const { return indiceLettre(a_, c); }
    bool ajouteConstante(double v, Partie& p);
    bool ajouteNoeud(std::uint8_t code, std::uint8_t type, std::initializer_list<std::uint8_t> ops,
                     Partie& p);
    bool lineaire(std::uint8_t code, std::initializer_list<std::uint8_t> ops);
    bool compileInfixe(std::string_view t, std::size_t i, Partie& p);
    bool compilePuissance(const Partie& g, const Partie& d, Partie& p);
    bool compileUnaire(std::uint8_t op, std::string_view operande, Partie& p);
    bool compileFonction(std::uint8_t mot, std::string_view t, Partie& p);
    bool compileAppel(int k, std::string_view t, Partie& p);
    bool coupeArguments(std::string_view dedans, int n, std::string_view* arguments);
    bool compileNombre(std::string_view t, Partie& p);

    void retireNoeud(int j, std::uint8_t remplacant);
    void fusionneNoeudsEgaux();
    bool plieConstantes();
    void oteConstantesInutiles();
    // Tells a constant from any other operand by its register number alone.
    bool constante(std::uint8_t r) const {
        return r >= premierRegistreConstante && r <= dernierRegistreConstante;
    }

    LangageFormules& l_;
    const DialecteFormules& d_;
    const MessagesFormules& M;
    TanalyseExpression& a_;
    std::uint16_t& erreur_;
    // Kept in order of computation: an operand's node comes before the node that reads it. The
    // back end relies on this order and writes the image in it.
    std::array<TnoeudFormule, capaciteNoeuds> noeuds_{};
    int nbNoeuds_ = 0;
    // The next free register for an intermediate result; it moves on by the width of each result.
    unsigned registreLibre_ = premierRegistreIntermediaire;
    // Registers whose value depends on an equation's dummies. Results are added to it only under
    // controleLinearite.
    std::bitset<256> dependants_;
    std::array<std::uint8_t, 256> niveauDe_{};  // 1 + the level of an operator, 0 for other bytes
};

bool Compilateur::ajouteConstante(double v, Partie& p) {
    // Equal values share a register, so 2x+2 holds a single 2. Before the first constant
    // derniereConstante is one below the first register, which stops the search at once and puts
    // the new value in that register.
    std::uint8_t r = premierRegistreConstante;
    while (r <= a_.derniereConstante && a_.constantes[r - premierRegistreConstante] != v) ++r;
    if (r > a_.derniereConstante) {
        // Literals stop at dernierRegistreLitteral, while plieConstantes may go up to
        // dernierRegistreConstante for the values it computes.
        if (a_.derniereConstante >= d_.dernierRegistreLitteral) return echec(M.tropDeConstantes);
        r = ++a_.derniereConstante;
        a_.constantes[r - premierRegistreConstante] = v;
    }
    p.registre = r;
    p.type = typeReel;
    p.operateur = operateurNombre;
    p.litteral = true;
    p.valeur = v;
    return true;
}

// With controleLinearite: sums and differences of dependent values, a product with one
// dependent factor, a dependent value divided by an independent one and the opposite of a
// dependent value stay linear; anything else done to a dependent value is refused.
bool Compilateur::lineaire(std::uint8_t code, std::initializer_list<std::uint8_t> ops) {
    bool d[3] = {false, false, false};
    int n = 0, k = 0;
    for (std::uint8_t r : ops) {
        d[k] = dependants_.test(r);
        n += d[k];
        ++k;
    }
    if (n == 0) return true;
    switch (code) {
    case opAddition:
    case opSoustraction:
    case fnOppose: return true;
    // 2x has one dependent factor and passes; x*x has two and is refused.
    case opMultiplication: return n == 1;
    case opDivision: return d[0] && !d[1];
    default: return false;
    }
}

// Appends a node whose result goes in the next free register. p is wiped on the way, which also
// clears litteral, so callers must set the main operator after this call and not before. A refusal
// leaves the nodes and the registers as they were.
bool Compilateur::ajouteNoeud(std::uint8_t code, std::uint8_t type,
                              std::initializer_list<std::uint8_t> ops, Partie& p) {
    if (nbNoeuds_ >= capaciteNoeuds) return echec(M.structureSaturee);
    bool dependant = false;
    if (l_.controleLinearite) {
        if (!lineaire(code, ops)) return echec(M.nonLineaire);
        for (std::uint8_t r : ops) dependant |= dependants_.test(r);
    }
    TnoeudFormule& n = noeuds_[nbNoeuds_++];
    n.code = code;
    n.typeResultat = type;
    n.registreResultat = static_cast<std::uint8_t>(registreLibre_);
    n.nbOperandes = static_cast<std::uint8_t>(ops.size());
    std::copy(ops.begin(), ops.end(), n.operandes.begin());
    registreLibre_ += nbReelsType(d_, type);
    // Marking the first register is enough, because a node names an operand, even a vector, by its
    // first register.
    if (dependant) dependants_.set(n.registreResultat);
    p = Partie{};
    p.registre = n.registreResultat;
    p.type = type;
    return true;
}

bool Compilateur::compileNombre(std::string_view t, Partie& p) {
    if (t.empty()) return echec(M.syntaxe);
    if (t.size() == 1 && octet(t[0]) == motPi) {
        if (!ajouteConstante(std::numbers::pi, p)) return false;
        p.operateur = motPi;
        return true;
    }
    // Only digits with at most one point between them are let through: .5, 5. and 1e3 are syntax
    // errors. The check has to come before from_chars, which would take an exponent.
    int points = 0;
    for (char c : t) {
        if (c == '.') ++points;
        else if (!estChiffre(c)) return echec(M.syntaxe);
    }
    if (points > 1 || t.front() == '.' || t.back() == '.') return echec(M.syntaxe);
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // A run of digits too long for a double ends here as a syntax error and not as an infinite
    // constant.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v))
        return echec(M.syntaxe);
    return ajouteConstante(v, p);
}

// Recursive descent on coded text, in which reserved words and names are already one byte each.
// Levels are tried in the dialect's order, and the first one that has an operator outside
// parentheses cuts the text, so earlier levels bind less tightly: with + ahead of *, A+B*C is cut
// at the plus and B*C becomes its right part.
bool Compilateur::compile(std::string_view t, Partie& p) {
    if (t.empty()) return echec(M.syntaxe);
    for (std::size_t k = 0; k < d_.niveaux.size(); ++k) {
        const NiveauOperateurs& niveau = d_.niveaux[k];
        const auto rang = static_cast<std::uint8_t>(k + 1);
        const std::size_t i = chercheOperateurHorsParentheses(t, [this, rang](std::uint8_t c) { return niveauDe_[c] == rang; });
        if (i == std::string_view::npos) continue;
        if (i + 1 == t.size()) return echec(M.syntaxe);
        const std::uint8_t op = octet(t[i]);
        switch (niveau.forme) {
        // coupeArguments has already taken the commas that separate arguments, so one met here is
        // extra: min(A,B,C) is cut at its last comma and A,B arrives here.
        case FormeNiveau::virgule: return echec(M.virgule);
        case FormeNiveau::prefixe:
            // The search gives the last operator of the level, so a prefix operator that follows
            // another text, or another prefix of its level, is refused unless parentheses enclose
            // it.
            if (i != 0) return echec(M.syntaxe);
            return compileUnaire(op, t.substr(1), p);
        case FormeNiveau::signe:
            // A sign at position 0 has no left operand. In -A-B the last minus is found first, at
            // position 2, and the leading one is met when the left part -A is compiled.
            if (i == 0) return compileUnaire(op, t.substr(1), p);
            return compileInfixe(t, i, p);
        case FormeNiveau::infixe: return compileInfixe(t, i, p);
        }
    }
    const std::uint8_t premier = octet(t.front());
    // Tested before functions, so the factorial applies to all that precedes it: sin(A)! is the
    // factorial of the sine. By now no operator of a level is left outside parentheses.
    if (t.back() == '!') return compileUnaire('!', t.substr(0, t.size() - 1), p);
    if (estCodeFonction(premier) || premier == caractereMu) return compileFonction(premier, t, p);
    if (premier == '(') {
        if (t.size() < 3 || t.back() != ')' || parentheseFermante(t, 0) != t.size() - 1)
            return echec(M.syntaxe);
        if (!compile(t.substr(1, t.size() - 2), p)) return false;
        // The recorded operator hides the one inside: a/b*c is refused as ambiguous, but (a/b)*c
        // is accepted because its left part shows a parenthesis and not a division.
        p.operateur = '(';
        p.litteral = false;
        return true;
    }
    const int k = lettre(t.front());
    if (k >= 0) {
        // Callable letters go to compileAppel even when they stand alone, so that missing
        // parentheses get their own message.
        const std::uint8_t categorie = a_.categorieLettre[k];
        if (categorie == typeFonction || categorie == typeSuite ||
            categorie == typeFonction2 || categorie == typeFonction3)
            return compileAppel(k, t, p);
        if (t.size() != 1) return echec(M.syntaxe);
        p = Partie{};
        p.registre = a_.premierRegistre[k];
        p.type = categorie;
        p.operateur = premier;
        return true;
    }
    return compileNombre(t, p);
}

// Both sides are compiled before the node is added, left then right, which keeps operands ahead of
// their use. The type check comes before the tests for ambiguity, so a formula wrong in both ways
// is reported for its types.
bool Compilateur::compileInfixe(std::string_view t, std::size_t i, Partie& p) {
    const std::uint8_t op = octet(t[i]);
    Partie g, d;
    if (!compile(t.substr(0, i), g) || !compile(t.substr(i + 1), d)) return false;

    // a<b<c is a<b et b<c.
    if ((estComparaisonCroissante(op) && estComparaisonCroissante(g.operateur)) ||
        (estComparaisonDecroissante(op) && estComparaisonDecroissante(g.operateur))) {
        // For a<b<c the left part already holds a<b. A node is added for b<c from the saved
        // register of b, then an et of the two. The right operand becomes c, so a fourth term
        // joins on in the same way.
        if (d.type != typeReel) return echec(M.typesIncompatibles);
        const OperationInfixe* o = controleTypesOperation(d_, typeReel, typeReel, op);
        if (!o) return echec(M.typesIncompatibles);
        Partie lien;
        if (!ajouteNoeud(o->code, typeRelation, {g.registreDroit, d.registre}, lien)) return false;
        if (!ajouteNoeud(opEt, typeRelation, {g.registre, lien.registre}, p)) return false;
        p.operateur = op;
        p.registreDroit = d.registre;
        return true;
    }

    const OperationInfixe* o = controleTypesOperation(d_, g.type, d.type, op);
    if (!o) return echec(M.typesIncompatibles);
    if (op == '*' && g.operateur == '/') return echec(M.ambiguDivisionProduit);
    if (op == '/' && g.operateur == '/') return echec(M.ambiguDivisions);
    if (op == '^' && g.operateur == '^') return echec(M.ambiguPuissances);
    // Catches only a zero written as such. In 1/(1-1) the divisor is not known until
    // plieConstantes has computed it.
    if (op == '/' && d.litteral && d.valeur == 0) return echec(M.calculImpossible);
    // For a power the table entry only settles whether the types fit; the instruction is chosen
    // from the exponent, so o->code is not used here.
    if (op == '^') {
        if (!compilePuissance(g, d, p)) return false;
    } else if (!ajouteNoeud(o->code, o->resultat, {g.registre, d.registre}, p)) {
        return false;
    }
    if (o->unite) a_.uniteNecessaire = 1;
    p.operateur = op;
    p.registreDroit = d.registre;
    return true;
}

// A literal whole exponent below 10 gets its own instruction: -1 the inverse, 2 the square,
// 3 the cube, any other the integer power. Everything else is the real power.
bool Compilateur::compilePuissance(const Partie& g, const Partie& d, Partie& p) {
    // The exponent must be a bare number: 2.5 is half a unit from the nearest whole number and
    // takes the real power. x^2 becomes a node that reads x alone, while x^5, and also x^0, keep
    // the exponent's register as a second operand.
    const bool entier = d.litteral && std::fabs(d.valeur) < 10 &&
                        std::fabs(d.valeur - std::nearbyint(d.valeur)) < 1e-10;
    const int n = entier ? static_cast<int>(std::nearbyint(d.valeur)) : 0;
    // A vector can only be squared. The result is a real, and the figure's unit is needed to
    // compute it.
    if (g.type == typeVecteur) {
        if (!entier || n != 2) return echec(M.syntaxe);
        a_.uniteNecessaire = 1;
        return ajouteNoeud(d_.code(OperationVecteur::carre), typeReel, {g.registre}, p);
    }
    if (!entier) return ajouteNoeud(opPuissanceReelle, typeReel, {g.registre, d.registre}, p);
    switch (n) {
    case -1: return ajouteNoeud(fnInverse, typeReel, {g.registre}, p);
    case 2: return ajouteNoeud(fnCarre, typeReel, {g.registre}, p);
    case 3: return ajouteNoeud(fnCube, typeReel, {g.registre}, p);
    default: return ajouteNoeud(opPuissanceEntiere, typeReel, {g.registre, d.registre}, p);
    }
}

bool Compilateur::compileUnaire(std::uint8_t op, std::string_view operande, Partie& p) {
    Partie x;
    if (!compile(operande, x)) return false;
    switch (op) {
    case '+':
        if (x.type != typeReel && x.type != typeVecteur) return echec(M.syntaxe);
        // A plus sign adds no node: the operand's register is passed on, but it no longer counts
        // as a literal.
        p = x;
        p.litteral = false;
        break;
    case '-':
        if (x.type != typeReel && x.type != typeVecteur) return echec(M.syntaxe);
        // The opposite keeps its operand's type, so the code depends on it: one for reals, the
        // dialect's own for vectors.
        if (!ajouteNoeud(x.type == typeReel ? std::uint8_t{fnOppose} : d_.code(OperationVecteur::oppose), x.type, {x.registre}, p))
            return false;
        break;
    case '!':
        if (x.type != typeReel) return echec(M.syntaxe);
        if (!ajouteNoeud(fnFactorielle, typeReel, {x.registre}, p)) return false;
        break;
    default:  // non: 1 - x, on a number or a condition
        if (x.type != typeReel && x.type != typeRelation) return echec(M.syntaxe);
        if (!ajouteNoeud(fnComplement, x.type, {x.registre}, p)) return false;
        break;
    }
    p.operateur = op;
    return true;
}

// Cuts the text between a function's parentheses into n arguments at its commas of depth 0.
bool Compilateur::coupeArguments(std::string_view dedans, int n, std::string_view* arguments) {
    // Arguments are taken from the last to the first: A,B,C with n at 3 gives C, then B, and A is
    // what remains. Too few commas are refused here; extra ones stay in the first argument, where
    // compile refuses them.
    for (int k = n - 1; k > 0; --k) {
        const std::size_t i = chercheOperateurHorsParentheses(dedans, [](std::uint8_t c) { return c == ','; });
        if (i == std::string_view::npos)
            return echec(n == 3 ? M.virguleManquante3 : M.virguleManquante2);
        arguments[k] = dedans.substr(i + 1);
        dedans = dedans.substr(0, i);
    }
    arguments[0] = dedans;
    return true;
}

bool Compilateur::compileFonction(std::uint8_t mot, std::string_view t, Partie& p) {
    const bool deux = estFonctionDeuxArguments(mot);
    // The shortest call has four bytes: the function's code, a parenthesis, one character and the
    // closing parenthesis. sin() is therefore refused here too.
    if (t.size() < 4 || t[1] != '(' || t.back() != ')')
        return echec(deux ? M.syntaxe : M.argumentSansParentheses);
    // Refuses sin(A)(B), which ends with a parenthesis that is not the one opened after the
    // function.
    if (parentheseFermante(t, 1) != t.size() - 1) return echec(M.syntaxe);
    const std::string_view dedans = t.substr(2, t.size() - 3);

    if (deux) {
        std::string_view arguments[2];
        if (!coupeArguments(dedans, 2, arguments)) return false;
        Partie x, y;
        if (!compile(arguments[0], x) || !compile(arguments[1], y)) return false;
        if (x.type == typeRelation || y.type == typeRelation) return echec(M.relationArgument);
        const bool points = mot == motDist || mot == motVecDeuxPoints;
        const std::uint8_t attendu = points ? typePoint : typeReel;
        if (x.type != attendu || y.type != attendu) return echec(M.syntaxe);
        if (mot == motDist) a_.uniteNecessaire = 1;
        if (!ajouteNoeud(codeOperation(d_, mot), mot == motVecDeuxPoints ? typeVecteur : typeReel,
                         {x.registre, y.registre}, p))
            return false;
        p.operateur = mot;
        return true;
    }

    if (mot == motVec) {
        // vec around one vector object computes nothing: the part points straight at the object's
        // registers. Anything but the letter of a vector is refused, sums included.
        const int k = dedans.size() == 1 ? lettre(dedans[0]) : -1;
        if (k < 0 || a_.categorieLettre[k] != typeVecteur) return echec(M.vecteurMalEcrit);
        p = Partie{};
        p.registre = a_.premierRegistre[k];
        p.type = typeVecteur;
        p.operateur = mot;
        return true;
    }
    Partie x;
    if (!compile(dedans, x)) return false;
    if (mot == caractereMu) {
        // A condition is turned into a number by changing its type only. No node is added, since
        // the register that holds the condition is read as a real.
        if (x.type != typeRelation) return echec(M.muSansRelation);
        p = x;
        p.type = typeReel;
        p.litteral = false;
        p.operateur = mot;
        return true;
    }
    if (x.type == typeRelation) return echec(M.relationArgument);
    if (mot == motNorm) {
        if (x.type != typeVecteur) return echec(M.syntaxe);
        a_.uniteNecessaire = 1;
    } else if (x.type != typeReel) {
        return echec(M.syntaxe);
    }
    if (!ajouteNoeud(codeOperation(d_, mot), typeReel, {x.registre}, p)) return false;
    p.operateur = mot;
    return true;
}

// A call of a function or sequence object f(x), g(x,y), h(x,y,z). Arguments of functions of
// two or three variables are not checked: each passes its first register.
bool Compilateur::compileAppel(int k, std::string_view t, Partie& p) {
    const std::uint8_t categorie = a_.categorieLettre[k];
    const int n = categorie == typeFonction2 ? 2 : categorie == typeFonction3 ? 3 : 1;
    // The same outer shape as for built-in functions, but the letter is that of an object, and the
    // message depends on the number of arguments.
    if (t.size() < 4 || t[1] != '(' || t.back() != ')')
        return echec(n == 1 ? M.argumentSansParentheses : M.syntaxe);
    if (parentheseFermante(t, 1) != t.size() - 1) return echec(M.syntaxe);
    std::string_view arguments[3];
    if (!coupeArguments(t.substr(2, t.size() - 3), n, arguments)) return false;
    Partie x[3];
    for (int i = 0; i < n; ++i)
        if (!compile(arguments[i], x[i])) return false;
    if (n == 1) {
        if (x[0].type == typeRelation) return echec(M.relationArgument);
        if (x[0].type != typeReel) return echec(M.syntaxe);
    }
    // Function k of a code image is its k-th operand object; a dummy sequence calls nothing.
    const int rang = k - a_.nbVariables + 1;
    const auto code = static_cast<std::uint8_t>(codeAppel + std::max(rang, 0));
    bool ok = false;
    switch (n) {
    case 1: ok = ajouteNoeud(code, typeReel, {x[0].registre}, p); break;
    case 2: ok = ajouteNoeud(code, typeReel, {x[0].registre, x[1].registre}, p); break;
    default: ok = ajouteNoeud(code, typeReel, {x[0].registre, x[1].registre, x[2].registre}, p); break;
    }
    if (!ok) return false;
    p.operateur = octet(t.front());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Back end

// Removes node j, whose uses now read register remplacant; registers above its result move
// down one.
void Compilateur::retireNoeud(int j, std::uint8_t remplacant) {
    // Nodes before j cannot read its result, so only the later ones are redirected. The
    // replacement must lie below the removed register, or the shift that follows would move it.
    // That shift also expects the constant and operand registers to be below the intermediate
    // ones: if t+1 goes, t+2 becomes t+1 and everything lower stays.
    const std::uint8_t r = noeuds_[j].registreResultat;
    for (int k = j + 1; k < nbNoeuds_; ++k)
        for (int i = 0; i < noeuds_[k].nbOperandes; ++i)
            if (noeuds_[k].operandes[i] == r) noeuds_[k].operandes[i] = remplacant;
    for (int k = 0; k < nbNoeuds_; ++k) {
        if (k == j) continue;
        TnoeudFormule& n = noeuds_[k];
        if (n.registreResultat > r) --n.registreResultat;
        for (int i = 0; i < n.nbOperandes; ++i)
            if (n.operandes[i] > r) --n.operandes[i];
    }
    --registreLibre_;
    std::copy(noeuds_.begin() + j + 1, noeuds_.begin() + nbNoeuds_, noeuds_.begin() + j);
    --nbNoeuds_;
}

void Compilateur::fusionneNoeudsEgaux() {
    // One pass is enough because a removal redirects later operands at once. In sin(x+1)*sin(x+1)
    // the second x+1 goes first, both sines then read the same register, and they are found equal
    // when i reaches the first of them. After a removal j stays put, since the next node has slid
    // into its place.
    for (int i = 0; i < nbNoeuds_; ++i) {
        for (int j = i + 1; j < nbNoeuds_;) {
            const TnoeudFormule& a = noeuds_[i];
            const TnoeudFormule& b = noeuds_[j];
            const bool egaux = a.code == b.code && a.typeResultat == b.typeResultat &&
                               a.nbOperandes == b.nbOperandes &&
                               std::equal(a.operandes.begin(), a.operandes.begin() + a.nbOperandes,
                                          b.operandes.begin());
            if (egaux) retireNoeud(j, a.registreResultat);
            else ++j;
        }
    }
}

// Computes at once every node whose operands are all constants.
bool Compilateur::plieConstantes() {
    // For 2*3+x the product is computed as 6, appended after 2 and 3, and the sum is redirected to
    // it; 2 and 3 are then read by no node and go, and 6 moves to the first constant register. i
    // does not advance after a fold, as another node now stands there, and nodes made constant by
    // a fold come later in the same pass.
    for (int i = 0; i < nbNoeuds_;) {
        const TnoeudFormule n = noeuds_[i];
        const bool plie = n.code <= 150 && n.nbOperandes >= 1 && n.nbOperandes <= 2 &&
                          std::all_of(n.operandes.begin(), n.operandes.begin() + n.nbOperandes,
                                      [this](std::uint8_t r) { return constante(r); });
        if (!plie) {
            ++i;
            continue;
        }
        auto c = [this](std::uint8_t r) { return a_.constantes[r - premierRegistreConstante]; };
        double v = 0;
        bool rate = false;
        if (n.nbOperandes == 1) appliqueFonctionUnaire(n.code, c(n.operandes[0]), v, rate);
        else appliqueOperateurBinaire(n.code, c(n.operandes[0]), c(n.operandes[1]), v, rate);
        // A constant part that cannot be computed refuses the whole formula now, before any image
        // is written.
        if (rate) return echec(M.calculImpossible);
        // The last node left is the formula itself, so its value goes to constants[0], where
        // ecritCode and compileExpression look for a constant formula. The other constants are
        // dropped.
        if (nbNoeuds_ == 1) {
            a_.constantes[0] = v;
            a_.derniereConstante = premierRegistreConstante;
            nbNoeuds_ = 0;
            return true;
        }
        if (a_.derniereConstante >= dernierRegistreConstante) return echec(M.tropDeConstantes);
        // The value is added before the node goes and before unused constants are cleared: at each
        // step the operands name a register that holds their value.
        a_.constantes[++a_.derniereConstante - premierRegistreConstante] = v;
        retireNoeud(i, a_.derniereConstante);
        oteConstantesInutiles();
    }
    return true;
}

void Compilateur::oteConstantesInutiles() {
    if (nbNoeuds_ == 0 && a_.derniereConstante == premierRegistreConstante) return;
    // A constant that no node reads is removed, and the registers between it and the first operand
    // register move down by one. k stays where it is after a removal, because the next constant
    // now has that register.
    for (std::uint8_t k = premierRegistreConstante; k <= a_.derniereConstante;) {
        bool lue = false;
        for (int j = 0; j < nbNoeuds_ && !lue; ++j)
            for (int i = 0; i < noeuds_[j].nbOperandes; ++i) lue |= noeuds_[j].operandes[i] == k;
        if (lue) {
            ++k;
            continue;
        }
        for (int j = 0; j < nbNoeuds_; ++j)
            for (int i = 0; i < noeuds_[j].nbOperandes; ++i) {
                std::uint8_t& r = noeuds_[j].operandes[i];
                if (r > k && r < premierRegistreOperande) --r;
            }
        auto debut = a_.constantes.begin() + (k - premierRegistreConstante);
        std::copy(debut + 1, a_.constantes.begin() + (a_.derniereConstante - premierRegistreConstante + 1), debut);
        --a_.derniereConstante;
    }
}

// Equal nodes are merged first, so a constant part that occurs twice is computed once. The image
// then holds a header with the result type, the number of operands and the number of dummies,
// followed by the operand objects, the dummies' categories, and the nodes in order of computation.
void Compilateur::ecritCode(const Partie& racine) {
    fusionneNoeudsEgaux();
    if (!plieConstantes()) return;
    // A formula that is one of its constants keeps that one alone.
    if (nbNoeuds_ == 0 && constante(racine.registre)) {
        a_.constantes[0] = a_.constantes[racine.registre - premierRegistreConstante];
        a_.derniereConstante = premierRegistreConstante;
    }
    // A constant formula has no image: a length of 0 goes with its value in constants[0].
    a_.estConstante = nbNoeuds_ == 0 && a_.derniereConstante == premierRegistreConstante;
    a_.longueurImage = 0;
    if (a_.estConstante) return;

    std::array<std::uint8_t, 3 + capaciteLettres + 3> entete{};
    std::size_t n = 0;
    entete[n++] = a_.typeResultat;
    entete[n++] = a_.nbOperandes;
    entete[n++] = a_.nbVariables;
    if (nbNoeuds_ == 0) {
        // The lone operand: an object, or a dummy variable by its number.
        std::uint8_t seul = static_cast<std::uint8_t>(racine.registre - 3);
        // The width is tested because an object without registers, such as a function, has the
        // same first register as the operand after it and could be taken for the lone one.
        for (int k = 0; k < a_.nbOperandes; ++k)
            if (a_.premierRegistre[a_.nbVariables + k] == racine.registre &&
                nbReelsType(d_, a_.categorieLettre[a_.nbVariables + k]) > 0)
                seul = a_.operandes[k];
        entete[n++] = seul;
    } else {
        for (int k = 0; k < a_.nbOperandes; ++k) entete[n++] = a_.operandes[k];
        for (int k = 0; k < a_.nbVariables; ++k) entete[n++] = a_.categoriesVariables[k];
    }
    // The size is known before the first byte is written, so an image that is too long leaves
    // imageCode untouched. A node takes two bytes plus its operands, and one more for a call: A*B
    // and f(A) both take four.
    std::size_t taille = n;
    for (int k = 0; k < nbNoeuds_; ++k)
        taille += 2 + noeuds_[k].nbOperandes + (noeuds_[k].code > codeAppel ? 1 : 0);
    if (taille > capaciteProgramme) {
        erreur_ = M.structureSaturee;
        return;
    }
    std::copy(entete.begin(), entete.begin() + n, a_.imageCode.begin());
    // The last node gives the formula's value and no node reads it afterwards, so its result can
    // be sent straight to the register where callers find it.
    if (nbNoeuds_ > 0) noeuds_[nbNoeuds_ - 1].registreResultat = registreResultat;
    for (int k = 0; k < nbNoeuds_; ++k) {
        const TnoeudFormule& x = noeuds_[k];
        a_.imageCode[n++] = x.code;
        a_.imageCode[n++] = x.registreResultat;
        // Only calls carry their number of operands.
        if (x.code > codeAppel) a_.imageCode[n++] = x.nbOperandes;
        for (int i = 0; i < x.nbOperandes; ++i) a_.imageCode[n++] = x.operandes[i];
    }
    a_.longueurImage = static_cast<std::uint8_t>(n);
}

}  // namespace

void compileAnalyse(LangageFormules& l, TanalyseExpression& a, std::string_view texteCode, std::uint16_t& erreur) {
    const MessagesFormules& M = l.dialecte.messages;
    // erreur may already hold a number that is not blocking, such as that of an operand that is
    // not valid, so the test is bloquant and not a comparison with 0.
    if (l.bloquant(erreur)) return;
    if (texteCode.size() > longueurMaxFormule) {
        erreur = M.structureSaturee;
        return;
    }
    Compilateur c(l, a, erreur);
    Partie racine;
    if (!c.compile(texteCode, racine)) return;
    a.operateurPrincipal = racine.operateur;
    // With verifieCategorie off, any type is accepted. An expected type outside the three cases is
    // accepted as well, whatever the formula gives.
    const std::uint8_t attendu = a.typeResultat;
    if (l.verifieCategorie && attendu != racine.type) {
        switch (attendu) {
        case typeReel: erreur = M.pasNumerique; return;
        case typeVecteur: erreur = M.pasVectorielle; return;
        case typeRelation: erreur = M.pasRelation; return;
        default: break;
        }
    }
    // From here typeResultat is the type found and no longer the one wanted. It must be set before
    // ecritCode, which writes it in the header.
    a.typeResultat = racine.type;
    c.ecritCode(racine);
}


// ---------------------------------------------------------------------------------------------
// Operands and the passes before the grammar

namespace {

// The categories an operand may have, in the order they are tried for one name.
constexpr std::uint8_t categoriesOperandes[] = {
    typeReel, typeVecteur, typeFonction, typePoint,
    typeSuite, typeFonction2, typeFonction3,
};
constexpr int nombreCategoriesOperandes = std::size(categoriesOperandes);

int rangCategorieOperande(std::uint8_t c) {
    for (int k = 0; k < nombreCategoriesOperandes; ++k)
        if (categoriesOperandes[k] == c) return k;
    return -1;
}

// The names of the figure's objects that can be operands, read once for an analysis: each
// word then costs one pass over them instead of one search per category and length.
class IndexOperandes {
public:
    explicit IndexOperandes(const FigureFormules& f) : f_(f) {}

    // For one text, what chercheObjetDeCategorie would find trying the categories in order:
    // the highest-numbered object of the first category that has one; 0 when none.
    std::uint8_t cherche(std::string_view texte) {
        // The figure is read at the first search only, so a formula without any word never goes
        // through its objects.
        if (!lu_) lit();
        std::array<std::uint8_t, nombreCategoriesOperandes> trouve{};
        // Going down from the highest number, the first match in a category is the one kept and
        // the lower ones are skipped. The categories are then tried in order: if object 3 is a
        // real and object 7 a point of the same name, the answer is 3.
        for (int e = nombre_; e >= 1; --e) {
            const int rang = rang_[e];
            if (rang < 0 || trouve[rang] || noms_[e].vue() != texte) continue;
            trouve[rang] = static_cast<std::uint8_t>(e);
        }
        for (std::uint8_t e : trouve)
            if (e) return e;
        return 0;
    }

private:
    void lit() {
        lu_ = true;
        // Objects beyond the arrays' capacity are not seen. Index 0 stays unused, since 0 stands
        // for no object.
        nombre_ = std::min(f_.nbObjets(), capaciteObjetsFormule);
        for (int e = 1; e <= nombre_; ++e) {
            rang_[e] = rangCategorieOperande(f_.categorie(e));
            // Names are stored cut to longueurMaxNomFormule.
            if (rang_[e] >= 0) noms_[e].affecte(f_.nomObjet(e).substr(0, longueurMaxNomFormule));
        }
    }

    const FigureFormules& f_;
    bool lu_ = false;
    int nombre_ = 0;
    std::array<int, capaciteObjetsFormule + 1> rang_{};
    std::array<Chaine10, capaciteObjetsFormule + 1> noms_{};
};

// Reserved words are already coded at this stage. The two term characters also start a word, so
// they are reported if no object or dummy accounts for them.
bool estDebutMot(char c) {
    const auto u = octet(c);
    return estLettre(c) || u == caractereTerme1 || u == caractereTerme2;
}

// A word as messages name it: its first character and the letters, digits, double quotes and
// primes that follow.
std::string_view motEnTete(std::string_view t) {
    // t must not be empty: its first character is taken whatever it is.
    std::size_t n = 1;
    while (n < t.size() && (estLettre(t[n]) || estChiffre(t[n]) || t[n] == '"' || t[n] == '\''))
        ++n;
    return t.substr(0, n);
}

// The inverse of indiceLettre.
char lettreOperande(int k) { return static_cast<char>('A' + k); }

// Replaces each name in the text by one letter and fills the operand tables that the grammar reads
// afterwards: letter ranks, categories, first registers and the list of objects.
class PasseOperandes {
public:
    PasseOperandes(LangageFormules& l, const FigureFormules& f, TanalyseExpression& a, std::string& t,
                   std::uint16_t& erreur)
        : l_(l), d_(l.dialecte), M(l.dialecte.messages), f_(f), a_(a), t_(t), erreur_(erreur), index_(f) {}

    void execute();

private:
    bool echec(std::uint16_t e, std::string_view nom) {
        l_.nomErreur1.affecte(nom);
        erreur_ = e;
        return false;
    }
    std::uint16_t erreurSuite() const {
        return l_.codeSuiteEnDefinition == 103 ? M.termeSuite2 : M.termeSuite1;
    }
    // x, y or z typed where the dummies are X, Y, Z has a message of its own.
    std::uint16_t erreurMotInconnu(std::string_view mot) const {
        // If the second dummy is Y and the text has y alone, the second message is used. A message
        // number of 0 turns this off for that letter, and a longer word stays an unknown name.
        for (int k = 0; k < 3; ++k) {
            const char minuscule = static_cast<char>('x' + k);
            if (M.majuscules[k] != 0 && mot.size() == 1 && mot[0] == minuscule && a_.nbVariables > k &&
                a_.lettresVariables[k] == minuscule - 'a' + 'A')
                return M.majuscules[k];
        }
        return M.nomInconnu;
    }
    bool remplaceObjet(std::size_t p, std::size_t longueur, std::uint8_t e);
    bool termeSuite(std::size_t p, std::size_t longueur);

    LangageFormules& l_;
    const DialecteFormules& d_;
    const MessagesFormules& M;
    const FigureFormules& f_;
    TanalyseExpression& a_;
    std::string& t_;
    std::uint16_t& erreur_;
    IndexOperandes index_;
};

bool PasseOperandes::remplaceObjet(std::size_t p, std::size_t longueur, std::uint8_t e) {
    // Access and validity are looked at only from mode 2 on. A forbidden object stops the pass,
    // while one that is not valid sets its error and is still replaced; execute then goes on or
    // stops according to bloquant.
    if (a_.modeAcces >= 2) {
        if (f_.accesInterdit(e)) return echec(M.accesInterdit, f_.nomObjet(e));
        if (f_.nonValide(e)) erreur_ = M.operandeNonValide;
    }
    const std::uint8_t categorie = f_.categorie(e);
    // An object used several times keeps one letter and one set of registers.
    int k = 0;
    while (k < a_.nbOperandes && a_.operandes[k] != e) ++k;
    if (k == a_.nbOperandes) {
        const std::uint8_t registres = nbReelsType(d_, categorie);
        // Two separate limits: the letters shared by dummies and operands, and the registers set
        // aside for operands. Both are checked before anything is stored.
        if (a_.nbVariables + a_.nbOperandes >= capaciteLettres ||
            a_.dernierRegistreOperandes + registres > dernierRegistreOperande) {
            erreur_ = M.tropDeVariables;
            return false;
        }
        const int l = a_.nbVariables + k;
        // Registers follow the order of first use. With two reals to a vector, a point at register
        // r also takes r+1 and the next real starts at r+2. A function adds none, so the object
        // after it gets the same first register.
        a_.premierRegistre[l] = static_cast<std::uint8_t>(a_.dernierRegistreOperandes + 1);
        a_.categorieLettre[l] = categorie;
        a_.dernierRegistreOperandes = static_cast<std::uint8_t>(a_.dernierRegistreOperandes + registres);
        a_.operandes[a_.nbOperandes++] = e;
    }
    t_.replace(p, longueur, 1, lettreOperande(a_.nbVariables + k));
    return true;
}

// An object other than a sequence bears the name of the sequence being defined: the term it
// starts is named in the message, and the formula refused.
bool PasseOperandes::termeSuite(std::size_t p, std::size_t longueur) {
    const std::size_t ouvrante = p + longueur;
    if (ouvrante >= t_.size() || t_[ouvrante] != '(') {
        erreur_ = M.argumentSansParentheses;
        return false;
    }
    const std::size_t fermante = parentheseFermante(t_, ouvrante);
    if (fermante == std::string::npos) {
        erreur_ = M.syntaxe;
        return false;
    }
    std::string terme;
    // Each term character is a single byte, which would be unreadable in a message, so it is
    // spelled out: for a sequence u, it becomes u(n-1) or u(n-2).
    for (char c : std::string_view(t_).substr(p, fermante - p + 1)) {
        if (octet(c) == caractereTerme1) terme += std::string(l_.nomSuiteEnDefinition.vue()) + "(n-1)";
        else if (octet(c) == caractereTerme2) terme += std::string(l_.nomSuiteEnDefinition.vue()) + "(n-2)";
        else terme += c;
    }
    return echec(erreurSuite(), terme);
}

void PasseOperandes::execute() {
    // Dummies take their registers first, in the order they were declared. Objects have a range of
    // their own that starts just after the last constant register, so adding constants later does
    // not move them.
    std::uint8_t registre = premierRegistreVariable;
    for (int k = 0; k < a_.nbVariables; ++k) {
        a_.premierRegistre[k] = registre;
        a_.categorieLettre[k] = a_.categoriesVariables[k];
        registre = static_cast<std::uint8_t>(registre + nbReelsType(d_, a_.categoriesVariables[k]));
    }
    a_.nbOperandes = 0;
    a_.dernierRegistreOperandes = dernierRegistreConstante;

    // Each replacement leaves one letter at p, and the step to p+1 passes over it, so a letter
    // just written is not read again as a name.
    for (std::size_t p = 0; !l_.bloquant(erreur_); ++p) {
        while (p < t_.size() && !estDebutMot(t_[p])) ++p;
        if (p >= t_.size()) return;
        const std::string_view reste = std::string_view(t_).substr(p);

        std::uint8_t e = 0;
        std::size_t longueur = 0;
        // The longest name wins: with objects ab and a, ab is the first. A dummy comes after these
        // but before objects of one letter, so a dummy x hides an object x, while an object xa is
        // still preferred to the dummy x followed by a.
        for (std::size_t l : {4u, 3u, 2u}) {
            if (reste.size() >= l && (e = index_.cherche(reste.substr(0, l)))) {
                longueur = l;
                break;
            }
        }
        if (!e) {
            int k = 0;
            while (k < a_.nbVariables && a_.lettresVariables[k] != reste[0]) ++k;
            if (k < a_.nbVariables) {
                t_[p] = lettreOperande(k);
                continue;
            }
            if ((e = index_.cherche(reste.substr(0, 1)))) longueur = 1;
        }
        // The sequence being defined may not call itself by name. The message gives the name alone
        // when the object found is a sequence, and the term with its argument otherwise.
        if (l_.codeSuiteEnDefinition != 0 && e && f_.nomObjet(e) == l_.nomSuiteEnDefinition.vue()) {
            if (f_.categorie(e) == typeSuite) {
                echec(erreurSuite(), l_.nomSuiteEnDefinition.vue());
                return;
            }
            termeSuite(p, longueur);
            return;
        }
        if (e) {
            if (!remplaceObjet(p, longueur, e)) return;
            continue;
        }
        const std::string_view mot = motEnTete(reste);
        if (l_.codeSuiteEnDefinition != 0 && mot == l_.nomSuiteEnDefinition.vue())
            echec(erreurSuite(), mot);
        else
            echec(erreurMotInconnu(mot), mot);
        return;
    }
}

}  // namespace

// Two adjacent points AB are their distance dist(A,B).
void distancesImplicites(const TanalyseExpression& a, std::string& t) {
    auto point = [&a](char c) {
        const int k = indiceLettre(a, c);
        return k >= 0 && a.categorieLettre[k] == typePoint;
    };
    // AB becomes dist(A,B), with a comma between the two points, so the same pair cannot match
    // again as the loop continues inside the inserted text.
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (!point(t[i]) || !point(t[i + 1])) continue;
        const std::string dist = {caractere(motDist), '(', t[i], ',', t[i + 1], ')'};
        t.replace(i, 2, dist);
    }
}

void verifieParenthesesEtProduits(LangageFormules& l, const FigureFormules& f, const TanalyseExpression& a,
                                  std::string& t, std::uint16_t& erreur) {
    const MessagesFormules& M = l.dialecte.messages;
    int profondeur = 0;
    // Stopping as soon as the depth is negative refuses )(, whose counts are equal.
    for (char c : t) {
        if (c == '(') ++profondeur;
        else if (c == ')' && --profondeur < 0) break;
    }
    if (profondeur != 0) {
        erreur = M.parentheses;
        return;
    }

    // Implicit products: 2x, 3(x+1), 2sin(x), (a+b)(a-b), x pi, (a+b)2.
    auto reel = [&a](char c) {
        const int k = indiceLettre(a, c);
        return k >= 0 && a.categorieLettre[k] == typeReel;
    };
    // Only a real takes part on the left as a letter, so the parenthesis after a function's letter
    // stays a call, while the one after a real becomes a product: x(y+1) is x*(y+1).
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const char c = t[i], d = t[i + 1];
        const bool avant = c == '!' || c == ')' || estChiffre(c) || reel(c) || octet(c) == motPi;
        const bool apres = estCodeFonction(octet(d)) || d == '(' || indiceLettre(a, d) >= 0 ||
                           octet(d) == caractereMu || octet(d) == motPi;
        // Digits next to each other stay one number, and a digit counts as a right factor only
        // after ! or a closing parenthesis: (a+b)2 gets its sign, x2 does not. The step on i lands
        // on the inserted sign, so the right factor is then examined as a left one.
        if ((avant && apres) || ((c == '!' || c == ')') && estChiffre(d))) t.insert(++i, 1, '*');
    }

    for (std::size_t i = 0; i < t.size(); ++i) {
        const int k = indiceLettre(a, t[i]);
        if (k < 0 || a.categorieLettre[k] != typeVecteur) continue;
        // A vector must be written exactly as vec(u), its letter directly between the parentheses;
        // anywhere else it is reported by its own name.
        const bool ecrit = i >= 2 && octet(t[i - 2]) == motVec && t[i - 1] == '(' && i + 1 < t.size() &&
                           t[i + 1] == ')';
        if (!ecrit) {
            l.nomErreur1.affecte(f.nomObjet(a.operandes[k - a.nbVariables]));
            erreur = M.vecteurSansVec;
            return;
        }
    }

    // The two-point form, vec(A,B), has six characters once coded, with its comma three places
    // after the function. Its code is changed so that compileFonction expects two points, while
    // vec(u) keeps the code that takes one vector.
    if (t.size() > 5)
        for (std::size_t i = 0; i + 3 < t.size(); ++i)
            if (octet(t[i]) == motVec && t[i + 3] == ',') t[i] = caractere(motVecDeuxPoints);
}

// Runs the passes in a fixed order: reserved words, operands, squares, distances, products, then
// the grammar. Each one reads the text as the previous one left it. texteCode is replaced only at
// the very end, so after a blocking error it still holds the typed text.
void analyseExpression(LangageFormules& l, const FigureFormules& figure, TanalyseExpression& a,
                       bool formesExplicites, std::uint16_t& erreur) {
    const MessagesFormules& M = l.dialecte.messages;
    if (l.bloquant(erreur)) return;
    // The whole text is the default name for messages; passes that know the faulty word put it
    // there instead.
    l.nomErreur1 = a.texteCode;
    std::string t = supprimeBlancs(a.texteCode.vue());
    a.longueurImage = 0;
    a.estConstante = 0;
    a.uniteNecessaire = 0;
    // One below the first constant register means that there are no constants yet.
    a.derniereConstante = premierRegistreConstante - 1;
    a.operateurPrincipal = 0;

    // Must precede the operand pass, which would otherwise look for the letters of cos among the
    // objects' names.
    codeMotsReserves(t);
    PasseOperandes(l, figure, a, t, erreur).execute();
    if (l.bloquant(erreur)) return;

    std::string affichage;
    // The kept text is copied at different moments: before squares and distances are rewritten, it
    // shows AB as typed; after, it shows dist(A,B). In both cases it is copied before the product
    // signs are inserted, so 2x stays 2x.
    if (!formesExplicites) affichage = t;
    remplaceCarres(t, sansLimite);
    distancesImplicites(a, t);
    if (formesExplicites) affichage = t;
    if (affichage.size() > longueurMaxFormule) {
        erreur = M.structureSaturee;
        return;
    }

    verifieParenthesesEtProduits(l, figure, a, t, erreur);
    if (l.bloquant(erreur)) return;
    compileAnalyse(l, a, t, erreur);
    if (l.bloquant(erreur)) return;

    const std::string forme = decodeMotsReserves(affichage);
    if (forme.size() > longueurMaxFormule) {
        erreur = M.structureSaturee;
        return;
    }
    // The dummies' letters come first, followed by the formula in operand letters: x;2x+a, with a
    // as an object, gives x2A+B. Readers must skip nbVariables characters to reach the formula.
    std::string texte(a.lettresVariables.data(), a.nbVariables);
    texte += forme;
    a.texteCode.affecte(texte);
}

// ---------------------------------------------------------------------------------------------
// Typed formulas

namespace {

// Reads the dummy variables written in front of a formula ("xy;..."); false with erreur set
// when there are more than three or one is not a letter.
bool litVariables(const MessagesFormules& M, std::string& t, TanalyseExpression& a, std::uint16_t& erreur) {
    // One character before the semicolon is one dummy, a real. They are added to those already
    // declared, and the total may not exceed three: after a sequence and its index, only one more
    // fits. The declaration is then cut from the text.
    const std::size_t n = t.find(';');
    if (n == std::string::npos) return true;
    if (a.nbVariables + n > 3) {
        erreur = M.structureSaturee;
        return false;
    }
    for (std::size_t k = 0; k < n; ++k) {
        a.lettresVariables[a.nbVariables] = t[k];
        a.categoriesVariables[a.nbVariables] = typeReel;
        ++a.nbVariables;
    }
    t.erase(0, n + 1);
    return true;
}

}  // namespace

// Any error number gives null, even one that is not blocking, so erreur must be 0 on entry. From
// access mode 2 on, an operand that is not valid is therefore enough to get no analysis.
std::unique_ptr<TanalyseExpression> analyseAvecVariables(LangageFormules& l, const FigureFormules& figure,
                                                         std::string_view texte, std::uint8_t modeAcces,
                                                         std::uint16_t& erreur, std::uint8_t typeAttendu) {
    auto a = std::make_unique<TanalyseExpression>();
    std::string t(texte);
    if (!litVariables(l.dialecte.messages, t, *a, erreur)) return nullptr;
    a->modeAcces = modeAcces;
    a->typeResultat = typeAttendu;
    a->texteCode.affecte(t);
    analyseExpression(l, figure, *a, false, erreur);
    if (erreur != 0) return nullptr;
    return a;
}

// Replaces the typed text by its stored form, between backslashes: x;2x+f(x) gives 2x+f(x), then
// ;s:x for the symbols and ;f:f for the functions. On a blocking error no stored form is made, but
// declarations already read have been cut from texte.
void normaliseExpression(LangageFormules& l, const FigureFormules& figure, std::string& texte,
                         std::size_t capacite, std::uint16_t& erreur) {
    const DialecteFormules& d = l.dialecte;
    if (l.bloquant(erreur)) return;
    auto a = std::make_unique<TanalyseExpression>();
    // ";u..." declares the sequence u and its index n.
    if (texte.size() >= 2 && texte[0] == ';' && estLettre(texte[1])) {
        a->lettresVariables[0] = texte[1];
        a->categoriesVariables[0] = typeSuite;
        a->lettresVariables[1] = 'n';
        a->categoriesVariables[1] = typeReel;
        a->nbVariables = 2;
        texte.erase(0, 2);
    }
    if (!litVariables(d.messages, texte, *a, erreur)) return;
    for (int k = 0; k < a->nbVariables; ++k) {
        if (!estLettre(a->lettresVariables[k])) {
            erreur = d.messages.syntaxe;
            return;
        }
    }

    a->modeAcces = 4;
    a->texteCode.affecte(texte);
    const std::uint16_t commande = figure.commandeDialogue();
    // For the dialect's equation commands, the dummies read so far are discarded and those of the
    // dialect are used, three at most.
    if (std::find(d.commandesEquation.begin(), d.commandesEquation.end(), commande) != d.commandesEquation.end()) {
        const std::size_t n = std::min<std::size_t>(d.muettesEquation.size(), 3);
        a->nbVariables = static_cast<std::uint8_t>(n);
        a->lettresVariables = {};
        a->categoriesVariables = {};
        for (std::size_t k = 0; k < n; ++k) {
            a->lettresVariables[k] = d.muettesEquation[k];
            a->categoriesVariables[k] = typeReel;
        }
        a->typeResultat = typeRelation;
    }
    // The formula may be of any type here. The flag is raised again before the error is tested, so
    // a refused formula does not leave the check off for later analyses.
    l.verifieCategorie = false;
    analyseExpression(l, figure, *a, true, erreur);
    l.verifieCategorie = true;
    if (l.bloquant(erreur)) return;

    // The letters back to names: u(n) reads u_(n).
    auto nomLettre = [&a, &figure](int k) {
        if (k < a->nbVariables) {
            std::string n(1, a->lettresVariables[k]);
            if (a->categoriesVariables[k] == typeSuite) n += '_';
            return n;
        }
        const std::uint8_t e = a->operandes[k - a->nbVariables];
        std::string n = figure.nomObjet(e).substr(0, longueurMaxNomFormule);
        if (figure.categorie(e) == typeSuite) n += '_';
        return n;
    };
    std::string forme;
    // The letters in front are skipped because they are real names already; read as formula text
    // they would be taken for operand ranks.
    for (char c : a->texteCode.vue().substr(a->nbVariables)) {
        const int k = indiceLettre(*a, c);
        forme += k >= 0 ? nomLettre(k) : std::string(1, c);
    }
    coupe(forme, capacite);
    // Has to follow the return to names: it looks for the underscore that nomLettre has just added
    // after a sequence's name.
    parentheseIndicesAvantPuissance(forme, capacite);

    // Dummies go with the symbols, as do reals and sequences. Points and vectors are in neither
    // list.
    std::string symboles, fonctions;
    auto ajoute = [](std::string& liste, std::string_view nom) {
        if (!liste.empty()) liste += ',';
        liste += nom;
    };
    for (int k = 0; k < a->nbVariables; ++k) ajoute(symboles, std::string(1, a->lettresVariables[k]));
    for (int k = 0; k < a->nbOperandes; ++k) {
        const std::uint8_t e = a->operandes[k];
        const std::uint8_t c = figure.categorie(e);
        if (c == typeReel || c == typeSuite) ajoute(symboles, figure.nomObjet(e).substr(0, longueurMaxNomFormule));
        else if (c == typeFonction || c == typeFonction2 || c == typeFonction3)
            ajoute(fonctions, figure.nomObjet(e).substr(0, longueurMaxNomFormule));
    }
    std::string stocke = "\\" + forme;
    if (!symboles.empty()) stocke += ";s:" + symboles;
    if (!fonctions.empty()) stocke += ";f:" + fonctions;
    stocke += '\\';
    coupe(stocke, capacite);
    texte = stocke;
}


// ---------------------------------------------------------------------------------------------
// Compiled records

namespace {

// Objects that are called and have no value to load: compileExpression gives them no register.
bool estCategorieAppelee(std::uint8_t c) {
    return c == typeFonction || c == typeSuite || c == typeFonction2 || c == typeFonction3;
}

}  // namespace

// Makes a record ready to run from a finished analysis. The figure must be the one that was
// analysed, since operands are kept as object numbers and their values are read from it now.
std::unique_ptr<TexpressionCompilee> compileExpression(const DialecteFormules& d, const FigureFormules& figure,
                                                       const TanalyseExpression& a) {
    auto x = std::make_unique<TexpressionCompilee>();
    x->finProgramme = a.longueurImage;
    std::copy(a.imageCode.begin(), a.imageCode.begin() + a.longueurImage, x->programme.begin());
    // Constants go to the very registers that the image names.
    for (int r = premierRegistreConstante; r <= a.derniereConstante; ++r)
        x->registres[r] = a.constantes[r - premierRegistreConstante];
    x->nbObjetsProgramme = a.nbOperandes;
    x->nbVariablesProgramme = a.nbVariables;
    // The registers are counted again in the same order and with the same widths as in
    // PasseOperandes, so each value lands where the image reads it. A change to one layout must be
    // made in the other.
    int r = premierRegistreOperande;
    for (int k = 0; k < a.nbOperandes; ++k) {
        const std::uint8_t e = a.operandes[k];
        const std::uint8_t categorie = figure.categorie(e);
        if (estCategorieAppelee(categorie)) continue;
        const int n = nbReelsType(d, categorie);
        for (int i = 1; i <= std::max(n, 1) && r <= dernierRegistreOperande; ++i) x->registres[r++] = figure.reel(e, i);
        // The record is still built with an operand that is not valid, and carries the mark
        // itself.
        if (figure.nonValide(e)) x->erreurExecution = 1;
    }
    // The header's three counts and types, its objects and its dummies, plus one: a position
    // counted from 1. With two objects and one dummy the header takes 6 bytes and the program
    // starts at 7.
    x->debutProgramme = static_cast<std::uint8_t>(a.nbOperandes + a.nbVariables + 4);
    x->registres[registreUnite] = figure.reel(figure.uniteParDefaut(), 1);

    // Nothing to run: a constant, a lone object or a lone dummy variable.
    if (a.estConstante) {
        x->arretExecution = 1;
        x->registres[registreResultat] = a.constantes[0];
    } else if (a.longueurImage < x->debutProgramme + 1) {
        x->arretExecution = 1;
        if (a.nbOperandes == 1) {
            // The lone object is copied over the full width of a vector whatever its type, so no
            // test of the type is needed here.
            for (int i = 0; i < d.reelsParVecteur; ++i)
                x->registres[registreResultat + i] = x->registres[premierRegistreOperande + i];
        } else {
            x->registreParametre = registreResultat;  // writing the variable writes the result
        }
    }
    return x;
}

bool valeurLigneLongue(std::string& texte, double& valeur) {
    std::string t = supprimeBlancs(texte);
    // A short line is left as it was, for the usual analysis. Only a line too long to be a formula
    // is read here, and only if it is a plain finite number, which then goes through valeur
    // without any formula.
    if (t.size() <= longueurMaxFormule) return false;
    bool nombre = false;
    const double v = valeurDeTexteControlee(t, nombre);
    if (nombre && decimalSimple(t) && std::isfinite(v)) {
        valeur = v;
        return true;
    }
    // Any other long line comes back without blanks and cut to the longest formula, with false, so
    // the caller goes on with that text.
    t.resize(longueurMaxFormule);
    texte = t;
    return false;
}

// A text that is not a simple decimal gives true at once. A decimal must fit in a formula and must
// not read as 0, unless the step held is itself 0: 0 against a held step of 0.1 gives false.
bool pasRelisible(std::string_view pas, double pasTenu) {
    const std::string t = supprimeBlancs(pas);
    if (!decimalSimple(t)) return true;
    return t.size() <= longueurMaxFormule && (valeurDeTexte(t) != 0 || pasTenu == 0);
}

}  // namespace base
