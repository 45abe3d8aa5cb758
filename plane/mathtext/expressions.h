#pragma once
// The formula language written between backslashes in mathematical text: its coded alphabet,
// the normaliser that rewrites a text into it, and the analysis tree the parser builds.
#include <array>
#include <cstddef>
#include <cstdint>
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
constexpr bool estFonctionUtilisateur(int f) { return f >= premiereFonctionUtilisateur && f <= derniereFonctionUtilisateur; }
constexpr std::size_t capaciteTexte = 255;
constexpr std::size_t capacitePile = 50;

// Analysis errors of our own, beyond the parser's table.
enum : std::int16_t {
    erreurTexteTropLong = 15,     // the coded text leaves no room for its end mark
    erreurPileSaturee = 16,       // the expression nests deeper than the node stack holds
};

struct TnoeudAnalyse {
    double largeur = 0, dessus = 0, dessous = 0, posY = 0, posX = 0;
    bool avecParentheses = false;
    bool suiviDUnFacteur = false;
    bool estBooleen = false;
    std::int8_t genre = 0;
    std::uint8_t code = 0;
    TnoeudAnalyse* fils1 = nullptr;
    TnoeudAnalyse* fils2 = nullptr;
    TnoeudAnalyse* fils3 = nullptr;
    TnoeudAnalyse* fils4 = nullptr;
    std::string texte;  // kinds 3, 9 and -3
};

struct TarbreAnalyse {
    std::string texteSource;
    TnoeudAnalyse* racine = nullptr;
    std::array<std::string, nombreSymboles> nomsSymboles;
    std::array<double, nombreSymboles> valeursSymboles{};
    std::array<std::string, nombreFonctionsUtilisateur> nomsFonctions;  // slots 29..53
    std::int16_t codeErreur = 0;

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

// Parser.
void analyseArbre(TarbreAnalyse& analyse);
void libereNoeud(TnoeudAnalyse* noeud);
// Releases the tree and the record; the caller's pointer becomes null.
void libereArbre(TarbreAnalyse*& analyse);
bool verifieExpression(std::string_view texte);
// The symbols of an expression as "name;" pairs, or "Erreur"; at most 254 characters, cut at a
// separator.
std::string listeDesVariables(std::string_view texte);

}  // namespace vr
