#pragma once
// The formula language written between backslashes in mathematical text: its coded alphabet,
// the normaliser that rewrites a text into it, and the analysis tree the parser builds.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace vr {

// Codes of the coded alphabet (bytes 0..31 are symbol slots).
enum : std::uint8_t {
    codeSuperieurOuEgal = 242,
    codeInferieurOuEgal = 243,
    codeEt = 244,
    codeOu = 245,
    codeNon = 246,
    codeDifferent = 247,
    codeVecteur = 248,
    codeOuvreNom = 249,
    codeFermeNom = 250,
    codeProduitVectoriel = 251,
    codeArgumentVide = 254,
    codeFin = 255,
    codeProduitScalaire = 149,
};
// Built-in function index i is coded 128 + i, user-function slot s 128 + s.
constexpr int codeFonction = 128;

// Indexes of the built-in functions (the node stores the index, not the byte).
enum : std::uint8_t {
    fArccos = 0, fArcsin, fArctan, fMin, fMax, fAbs, fCos, fSin, fTan, fExp, fIntegrale, fInt,
    fLn, fAnp, fCnp, fSqrt, fMu, fNorm, fAngle, fRoot, fDist, fSigma, fProd, fLim, fBar,
    fFleche, fHat, fArcor, fArc,
    nombreFonctionsPredefinies,
};

// The names of the built-in functions as they are written, by index.
inline constexpr std::array<std::string_view, nombreFonctionsPredefinies> nomsFonctionsPredefinies = {
    "arccos", "arcsin", "arctan", "min", "max", "abs", "cos", "sin", "tan", "exp",
    "integrale", "int", "ln", "anp", "cnp", "sqrt", "\xB5", "norm", "angle", "root",
    "dist", "sigma", "prod", "lim", "bar", "fleche", "hat", "arcor", "arc",
};

constexpr int nombreSymboles = 32;
// User-function slots follow the built-in functions.
constexpr int premiereFonctionUtilisateur = nombreFonctionsPredefinies;
constexpr int nombreFonctionsUtilisateur = 25;
constexpr int derniereFonctionUtilisateur = premiereFonctionUtilisateur + nombreFonctionsUtilisateur - 1;
// Codes of the functions: the built-in ones, then the user functions (157 to 181).
constexpr int dernierCodeFonction = codeFonction + derniereFonctionUtilisateur;
static_assert(premiereFonctionUtilisateur == 29 && dernierCodeFonction == 181);
constexpr bool estCodeFonction(std::uint8_t c) { return c >= codeFonction && c <= dernierCodeFonction; }
constexpr bool estFonctionUtilisateur(int f) {
    return f >= premiereFonctionUtilisateur && f <= derniereFonctionUtilisateur;
}
constexpr std::size_t capaciteTexte = 255;
constexpr std::size_t capacitePile = 50;

// Analysis errors of our own, beyond the parser's table.
enum : std::int16_t {
    erreurTexteTropLong = 15,     // the coded text leaves no room for its end mark
    erreurPileSaturee = 16,       // the expression nests deeper than the node stack holds
};

// Kinds of nodes, as the tree stores them (signed 8 bits); the negative ones are vectors.
enum GenreNoeud : std::int8_t {
    genreVecteurSurNombre = -6,     // the vector, the number
    genreParenthesesVecteur = -5,   // the content
    genreNombreFoisVecteur = -4,    // the number, the vector
    genreVecteurNomme = -3,         // text: the name
    genreOperationVecteurs = -2,    // code "+", "-" or 251: left vector, right vector
    genreSigneVecteur = -1,         // code "+" or "-": the vector
    genreOperation = 0,             // code of the operator: left operand, right operand
    genreFonction1 = 1,             // code: function index; the argument
    genreSymbole = 2,               // code: symbol slot, or codeArgumentVide
    genreNombre = 3,                // text: the number as written
    genreUnaire = 4,                // code "+", "-", "!", "'" or non: the operand
    genreParentheses = 5,           // the content
    genreFonction2 = 6,             // code: function index; two arguments
    genreFonction3 = 7,             // code: function index; three arguments
    genreIntegrale = 8,             // code: fIntegrale; four arguments
    genreDistance = 9,              // text: what is written between the parentheses of dist
};
constexpr int premierGenre = genreVecteurSurNombre;
constexpr int dernierGenre = genreDistance;

// How a node's estBooleen is set when it is made.
enum class RegleBooleen : std::uint8_t {
    jamais,
    operateurLogique,  // a comparison, et or ou
    negation,          // the code is non
    contenu,           // as its content
};

// What every walk of a tree needs to know of a kind.
struct FaitsGenre {
    GenreNoeud genre;
    std::uint8_t nombreFils;     // children fils1, fils2 ... in order
    bool vecteur;                // its value is a vector, not a number or a condition
    std::uint8_t capaciteTexte;  // characters the parser keeps of its text; 0: a node with a code
    RegleBooleen booleen;
};

inline constexpr std::array<FaitsGenre, dernierGenre - premierGenre + 1> faitsGenres = {{
    {genreVecteurSurNombre, 2, true, 0, RegleBooleen::jamais},
    {genreParenthesesVecteur, 1, true, 0, RegleBooleen::jamais},
    {genreNombreFoisVecteur, 2, true, 0, RegleBooleen::jamais},
    {genreVecteurNomme, 0, true, 10, RegleBooleen::jamais},
    {genreOperationVecteurs, 2, true, 0, RegleBooleen::jamais},
    {genreSigneVecteur, 1, true, 0, RegleBooleen::jamais},
    {genreOperation, 2, false, 0, RegleBooleen::operateurLogique},
    {genreFonction1, 1, false, 0, RegleBooleen::jamais},
    {genreSymbole, 0, false, 0, RegleBooleen::jamais},
    {genreNombre, 0, false, 15, RegleBooleen::jamais},
    {genreUnaire, 1, false, 0, RegleBooleen::negation},
    {genreParentheses, 1, false, 0, RegleBooleen::contenu},
    {genreFonction2, 2, false, 0, RegleBooleen::jamais},
    {genreFonction3, 3, false, 0, RegleBooleen::jamais},
    {genreIntegrale, 4, false, 0, RegleBooleen::jamais},
    {genreDistance, 0, false, 10, RegleBooleen::jamais},
}};

constexpr bool tableGenresEnOrdre() {
    for (std::size_t i = 0; i < faitsGenres.size(); ++i)
        if (faitsGenres[i].genre != premierGenre + static_cast<int>(i)) return false;
    return true;
}
static_assert(tableGenresEnOrdre(), "one row per kind, in the order of the kinds");

constexpr const FaitsGenre& faits(GenreNoeud genre) {
    return faitsGenres[static_cast<std::size_t>(genre - premierGenre)];
}

constexpr bool estComparaison(std::uint8_t code) {
    return code == '<' || code == '=' || code == '>' || code == codeSuperieurOuEgal || code == codeInferieurOuEgal ||
           code == codeDifferent;
}
// The comparisons, et and ou: the operators whose result is a condition.
constexpr bool estOperateurLogique(std::uint8_t code) {
    return estComparaison(code) || code == codeEt || code == codeOu;
}

// One node, owned by the tree (or the evaluation) that made it.
struct TnoeudAnalyse {
    double largeur = 0, dessus = 0, dessous = 0, posY = 0, posX = 0;
    bool avecParentheses = false;
    bool suiviDUnFacteur = false;
    bool estBooleen = false;
    GenreNoeud genre = genreOperation;
    std::uint8_t code = 0;
    TnoeudAnalyse* fils1 = nullptr;
    TnoeudAnalyse* fils2 = nullptr;
    TnoeudAnalyse* fils3 = nullptr;
    TnoeudAnalyse* fils4 = nullptr;
    std::string texte;  // kinds with a text capacity

    int nombreFils() const { return faits(genre).nombreFils; }
    bool estVecteur() const { return faits(genre).vecteur; }
    // Child k, 1 to nombreFils().
    TnoeudAnalyse* fils(int k) const {
        switch (k) {
        case 1: return fils1;
        case 2: return fils2;
        case 3: return fils3;
        default: return fils4;
        }
    }
};

// An argument left out (or no node at all).
inline bool estArgumentOmis(const TnoeudAnalyse* n) {
    return !n || (n->genre == genreSymbole && n->code == codeArgumentVide);
}

// The nodes of one tree: made one by one, released all together with their owner, so that no
// caller ever releases a node.
class ReserveNoeuds {
public:
    ReserveNoeuds() = default;
    ReserveNoeuds(ReserveNoeuds&&) noexcept = default;
    ReserveNoeuds& operator=(ReserveNoeuds&&) noexcept = default;
    ReserveNoeuds(const ReserveNoeuds&) = delete;
    ReserveNoeuds& operator=(const ReserveNoeuds&) = delete;

    // A node with a code and its children; estBooleen set by the kind's rule.
    TnoeudAnalyse* noeud(GenreNoeud genre, std::uint8_t code, TnoeudAnalyse* f1 = nullptr, TnoeudAnalyse* f2 = nullptr,
                         TnoeudAnalyse* f3 = nullptr, TnoeudAnalyse* f4 = nullptr);
    // A node with a text.
    TnoeudAnalyse* noeudTexte(GenreNoeud genre, std::string_view texte);
    void vide() { noeuds_.clear(); }
    std::size_t taille() const { return noeuds_.size(); }

private:
    std::deque<TnoeudAnalyse> noeuds_;  // a deque keeps every node where it was made
};

struct TarbreAnalyse {
    std::string texteSource;
    TnoeudAnalyse* racine = nullptr;
    std::array<std::string, nombreSymboles> nomsSymboles;
    std::array<double, nombreSymboles> valeursSymboles{};
    std::array<std::string, nombreFonctionsUtilisateur> nomsFonctions;  // slots 29..53
    std::int16_t codeErreur = 0;
    ReserveNoeuds noeuds;  // every node of the tree

    std::string& nomFonction(int slot) { return nomsFonctions[slot - premiereFonctionUtilisateur]; }
};

// Normaliser.
// Rewrites the working text into the coded form and fills the record's name tables; true when
// the coded text (end mark appended) is ready for the parser.
bool prepareTexteAnalyse(TarbreAnalyse& analyse, std::string& texte);
std::string insereMultiplications(std::string texte);
void normaliseFinsDeLigne(std::string& texte);
void normaliseFinsDeLigneZ(char* texte);
std::uint8_t longueurVisible(std::string_view texte);
std::string nomSymbole(const TarbreAnalyse& analyse, int slot);
void minusculesAscii(std::string& texte);

// Parser. The record owns the tree it builds: analysing again or destroying the record
// releases it.
void analyseArbre(TarbreAnalyse& analyse);
// The text (cut to 255 characters) as the record's source, analysed.
void analyseTexte(TarbreAnalyse& analyse, std::string_view texte);
// Releases a record made with new, tree included; the caller's pointer becomes null.
void libereArbre(TarbreAnalyse*& analyse);
bool verifieExpression(std::string_view texte);
// The symbols of an expression as "name;" pairs, or "Erreur"; at most 254 characters, cut at a
// separator.
std::string listeDesVariables(std::string_view texte);

}  // namespace vr
