#pragma once
// Reading the objects of a space figure: their reals, antecedents and expressions, flags, names
// and the lookup of an object by the name a user writes, the direction or plane of one object,
// integer and screen coordinates, screen vertices and the command dialog's fields. An index
// outside its pool is a range error (base::ErreurIntervalle).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "space/foundation/figure.h"

namespace kr {

// Reals, antecedents and expressions of object n (k from 1).
double reelObjet(const TfigureKorimble& f, int n, int k);
inline double reelObjet1(const TfigureKorimble& f, int n) { return reelObjet(f, n, 1); }
inline double reelObjet2(const TfigureKorimble& f, int n) { return reelObjet(f, n, 2); }
inline double reelObjet3(const TfigureKorimble& f, int n) { return reelObjet(f, n, 3); }
inline double reelObjet4(const TfigureKorimble& f, int n) { return reelObjet(f, n, 4); }
inline double reelObjet5(const TfigureKorimble& f, int n) { return reelObjet(f, n, 5); }
inline double reelObjet6(const TfigureKorimble& f, int n) { return reelObjet(f, n, 6); }
inline double reelObjet7(const TfigureKorimble& f, int n) { return reelObjet(f, n, 7); }
inline double reelObjet8(const TfigureKorimble& f, int n) { return reelObjet(f, n, 8); }
inline double reelObjet9(const TfigureKorimble& f, int n) { return reelObjet(f, n, 9); }
inline double reelObjet10(const TfigureKorimble& f, int n) { return reelObjet(f, n, 10); }
inline double reelObjet11(const TfigureKorimble& f, int n) { return reelObjet(f, n, 11); }
inline double reelObjet12(const TfigureKorimble& f, int n) { return reelObjet(f, n, 12); }
// 0 beyond the object's antecedent count.
std::uint8_t antecedentObjet(const TfigureKorimble& f, int n, int k);
inline std::uint8_t antecedent1(const TfigureKorimble& f, int n) { return antecedentObjet(f, n, 1); }
inline std::uint8_t antecedent2(const TfigureKorimble& f, int n) { return antecedentObjet(f, n, 2); }
inline std::uint8_t antecedent3(const TfigureKorimble& f, int n) { return antecedentObjet(f, n, 3); }
inline std::uint8_t antecedent4(const TfigureKorimble& f, int n) { return antecedentObjet(f, n, 4); }
inline std::uint8_t antecedent5(const TfigureKorimble& f, int n) { return antecedentObjet(f, n, 5); }
// The index of the object's k-th expression in descripteursExpressions.
int expressionObjet(const TfigureKorimble& f, int n, int k);
inline int expressionObjet1(const TfigureKorimble& f, int n) { return expressionObjet(f, n, 1); }
inline int expressionObjet2(const TfigureKorimble& f, int n) { return expressionObjet(f, n, 2); }
inline int expressionObjet3(const TfigureKorimble& f, int n) { return expressionObjet(f, n, 3); }
inline int expressionObjet4(const TfigureKorimble& f, int n) { return expressionObjet(f, n, 4); }

// Flags.
inline bool marque(const TdescripteurObjet& d, std::uint16_t m) { return (d.marques & m) != 0; }
inline bool angleEnDegres(const TdescripteurObjet& d) { return marque(d, marqueAngleDegres); }
inline bool objetProtege(const TdescripteurObjet& d) { return marque(d, marqueProtege); }
inline bool accesInterdit(const TdescripteurObjet& d) { return marque(d, marqueAccesInterdit); }
inline bool sansInterpolation(const TdescripteurObjet& d) { return marque(d, marqueSansPilotage); }
inline bool secondeSolution(const TdescripteurObjet& d) { return marque(d, marqueAutreSolution); }
inline bool pilotageEnBoucle(const TdescripteurObjet& d) { return marque(d, marqueAutreSolution); }
inline bool referencePasPilotage(const TdescripteurObjet& d) { return marque(d, marqueAutreSolution); }
inline bool nonModifiable(const TdescripteurObjet& d) { return marque(d, marquePasNonModifiable); }
inline bool protegeSaufRedefinition(const TdescripteurObjet& d) { return marque(d, marqueProtegeSaufRedefinition); }
inline bool protegeRappelLimite(const TdescripteurObjet& d) { return marque(d, marqueRappelLimite); }
inline bool dependDuPilote(const TdescripteurObjet& d) { return marque(d, marqueDependDuPilote); }
// Sets or clears the mask; protecting (a mask of exactly 2) also clears bit 6.
void fixeMarqueObjet(TdescripteurObjet& d, std::uint16_t masque, bool active);

// Code sets.
bool objetLibre(const TdescripteurObjet& d);  // a free code, not made by a prototype
bool objetDessinable(const TdescripteurObjet& d);
bool nombreLibreDansIntervalle(const TdescripteurObjet& d);
bool interditDePilotage(const TdescripteurObjet& d);

// Names. Texts are Windows-1252; comparisons are exact.
std::string nomObjet(const TfigureKorimble& f, int n);
std::string texteAffichageObjet(const TfigureKorimble& f, int n);
std::string designationObjet(const TfigureKorimble& f, int n);
std::string nomObjetAvecDelimiteurs(const TfigureKorimble& f, int n);
// The text is cut to 10 characters; 0 when no object answers.
int chercheObjetDeCategorie(const TfigureKorimble& f, std::string_view texte, TcategorieObjet categorie);
// Whether the text is the designation of object n, an object under a name of its own.
bool designeSousSonNom(const TfigureKorimble& f, int n, std::string_view texte);
int numeroObjetDesigne(const TfigureKorimble& f, std::string_view texte);
double valeurUniteLongueur(const TfigureKorimble& f, int n);
bool aucunRepereUtilisateur(const TfigureKorimble& f);
bool aucuneUniteUtilisateur(const TfigureKorimble& f);
std::size_t longueurTexteNoms(const TfigureKorimble& f);
std::size_t longueurTexteExpressions(const TfigureKorimble& f);

// Geometry of one object. The outputs stay as they were for an object without a direction.
void vecteurDirecteur(const TfigureKorimble& f, int a, int b, double& x, double& y, double& z);
void extremitesObjet(const TfigureKorimble& f, int a, int b, std::array<double, 6>& extremites);
double longueurVecteur(const TfigureKorimble& f, int a, int b);
// nul is set, and the vector left undivided, when its norm is below 1e-10.
void vecteurDirecteurUnitaire(const TfigureKorimble& f, int a, int b, bool& nul, double& x, double& y, double& z);
void normalePlan(const TfigureKorimble& f, int a, int b, int c, bool& nul, double& x, double& y, double& z);
void equationPlan(const TfigureKorimble& f, int a, int b, int c, bool& nul, std::array<double, 4>& equation);
TensembleObjets ensembleAntecedents(const TfigureKorimble& f, int n);
// Adds every user object that depends on a member. One pass in increasing order suffices:
// objects come after their antecedents.
void ajouteDependants(const TfigureKorimble& f, TensembleObjets& ensemble);
// The antecedents 1..n-1, increasing; count is their number.
void listeAntecedents(const TfigureKorimble& f, int n, int& nombre, std::array<std::uint8_t, 256>& liste);
bool objetMobile(const TfigureKorimble& f, int n);

// Integer and screen coordinates; a value that no int32 holds is a range error.
std::int32_t coordonneeEntiere(const TfigureKorimble& f, double x);
bool horsDesBornes(const TfigureKorimble& f, double x);
using TpointEntier = std::array<std::int32_t, 3>;
std::int32_t xEcranPoint(const TfigureKorimble& f, const TpointEntier& p);
std::int32_t yEcranPoint(const TfigureKorimble& f, const TpointEntier& p);
bool horsFenetre(const TfigureKorimble& f, double x, double y);
bool procheDuPlanFrontal(const TfigureKorimble& f, std::int32_t x, std::int32_t y, std::int32_t z);

// Screen vertices.
inline bool sommetDebutDeTrait(const TsommetEcran& s) { return (s.marques & 1u) != 0; }
inline bool sommetCache(const TsommetEcran& s) { return (s.marques & 2u) != 0; }
inline bool sommetDefini(const TsommetEcran& s) { return (s.marques & 128u) != 0; }
void marqueSommetCache(TsommetEcran& s, bool cache);
inline double xSommetEcran(const TsommetEcran& s) { return s.x / 32.0; }
inline double ySommetEcran(const TsommetEcran& s) { return s.y / 32.0; }
std::int32_t xSommetEcranEntier(const TsommetEcran& s);
std::int32_t ySommetEcranEntier(const TsommetEcran& s);
// Stores 32 x and 32 y rounded and clamped to the drawing bounds.
void fixeSommetEcran(TsommetEcran& s, double x, double y, bool nouveauTrait);
void fixeSommetMaillage(TsommetEcran& s, bool indefini, double x, double y);

// The command dialog's fields: at most 11 are added; a twelfth is refused (false).
constexpr std::uint16_t genreChampExpression = 98;
bool ajouteChampDialogue(TmodeleDialogue& modele, std::uint16_t phraseInvite, std::uint8_t longueurMax,
                         std::uint16_t genre);
void effaceOptionDernierChamp(TmodeleDialogue& modele);

}  // namespace kr
