#pragma once
// The geometry of derived objects in space: barycentres, the intersections of lines, circles
// and spheres, the centres of a triangle, rotations and images by a transformation,
// coordinates in frames and in planes, the arc by an axis and the measures. The routines that
// take an object compute it from its own antecedents and write its reals, or mark it invalid
// with its reason and write nothing.
#include <array>
#include <cstdint>

#include "space/foundation/figure.h"
#include "space/foundation/objets.h"
#include "space/model/moteur.h"

namespace kr {

// ---- Vectors and the values objects hold ------------------------------------------------------

struct Tvecteur3 {
    double x{}, y{}, z{};
};
inline Tvecteur3 operator+(const Tvecteur3& a, const Tvecteur3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Tvecteur3 operator-(const Tvecteur3& a, const Tvecteur3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Tvecteur3 operator*(double k, const Tvecteur3& a) { return {k * a.x, k * a.y, k * a.z}; }
inline double scalaire(const Tvecteur3& a, const Tvecteur3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Tvecteur3 vectoriel(const Tvecteur3& a, const Tvecteur3& b);
double norme(const Tvecteur3& a);
// Divided by its norm; false, and the vector unchanged, below 1e-10.
bool unitaire(Tvecteur3& a);

// Reals k, k + 1, k + 2 of the object; its reals 1-3 as a point.
Tvecteur3 reels3(const TfigureKorimble& f, int objet, int k);
void fixeReels3(TfigureKorimble& f, int objet, int k, const Tvecteur3& v);
inline Tvecteur3 pointObjet(const TfigureKorimble& f, int objet) { return reels3(f, objet, 1); }

// The line of the antecedent pair a, b (a line, half-line or segment and 0, or two points): a's
// point and the unit direction; false, direction unset, when it is null (below 1e-10).
bool droiteUnitaire(const TfigureKorimble& f, int a, int b, Tvecteur3& point, Tvecteur3& direction);

// A circle or a sphere as its solid record holds it; false when the object has no such record.
struct TcercleEspace {
    Tvecteur3 centre;
    Tvecteur3 normale;  // unit
    double constante{};  // d of the plane: -(normale . centre)
    double rayon{};
};
struct TsphereEspace {
    Tvecteur3 centre;
    double rayon{};
};
bool cercleObjet(const TfigureKorimble& f, int objet, TcercleEspace& cercle);
bool sphereObjet(const TfigureKorimble& f, int objet, TsphereEspace& sphere);

// ---- Barycentres --------------------------------------------------------------------------------

// The midpoint of two points, or of a segment and 0.
void calculeMilieu(const TfigureKorimble& f, int a, int b, double& x, double& y, double& z);
// The object's reals 1-3 := (wA A + wB B) / (wA + wB); the caller sees that the sum is not null.
void barycentreDeuxPoints(TfigureKorimble& f, int a, int b, double poidsA, double poidsB, int objet);
void barycentreTroisPoints(TfigureKorimble& f, int a, int b, int c, double poidsA, double poidsB, double poidsC,
                           int objet);
// Two points (or a segment and 0) nearer than 1e-6.
bool pointsConfondus(const TfigureKorimble& f, int a, int b);
// The same ends within the tolerance, in either order; each segment is a segment object and 0,
// or two points.
bool segmentsConfondus(const TfigureKorimble& f, int a1, int b1, int a2, int b2, double tolerance);

// ---- Intersections (the object's other-solution flag chooses) ------------------------------------

// Code 11: antecedents line (two bytes), circle. 454, 446, 457.
void calculeIntersectionDroiteCercle(TfigureKorimble& f, int objet);
// Code 12: line (two bytes), circle, known point. 454, 458, 457.
void calculeAutreIntersectionDroiteCercle(TfigureKorimble& f, int objet);
// Code 13: two circles. 447, 456.
void calculeIntersectionCercles(TfigureKorimble& f, int objet);
// Code 14: two circles, known point. 458, 456, 447.
void calculeAutreIntersectionCercles(TfigureKorimble& f, int objet);
// Code 202: line (two bytes), sphere. 454, 499.
void calculeIntersectionDroiteSphere(TfigureKorimble& f, int objet);
// Code 203: line (two bytes), sphere, known point. 454, 458.
void calculeAutreIntersectionDroiteSphere(TfigureKorimble& f, int objet);

// ---- Triangle, rotation, transformations ----------------------------------------------------------

// Codes 18, 19 (a point), 35, 36 (a circle) of the three vertices. 435.
void calculeCentreTriangle(TfigureKorimble& f, int objet);
// The distance from the point to the line of the pair a, b; erreur when the direction is null.
double distancePointDroiteObjet(const TfigureKorimble& f, int point, int a, int b, bool& erreur);
// The rotation's 12 reals about the axis through the transformation's first antecedent (reals
// 1-3) of unit direction (ux, uy, uz); the angle in degrees when its degrees flag is set.
void matriceRotationAngle(TfigureKorimble& f, int transformation, double ux, double uy, double uz, double angle);
void imageParTransformation(const TfigureKorimble& f, int transformation, double x, double y, double z,
                            double& xImage, double& yImage, double& zImage);
// The linear part only, for directions.
void imageVecteurParTransformation(const TfigureKorimble& f, int transformation, double x, double y, double z,
                                   double& xImage, double& yImage, double& zImage);

// ---- Frames and planes ----------------------------------------------------------------------------

// The components of a vector in the frame; false, outputs unchanged, when the frame's vectors
// are coplanar or too small.
bool coordonneesDansRepere(const TfigureKorimble& f, int repere, double vx, double vy, double vz, double& x,
                           double& y, double& z);
void vecteurDansRepere(const TfigureKorimble& f, int repere, double x, double y, double z, double& vx, double& vy,
                       double& vz);
void pointDansRepere(const TfigureKorimble& f, int repere, double x, double y, double z, double& px, double& py,
                     double& pz);
// The coordinates of the point in the frame; false as coordonneesDansRepere.
bool coordonneesPointDansRepere(const TfigureKorimble& f, int point, int repere, double& x, double& y, double& z);
// A plane object that carries a frame (code 166, or a given plane marked with one).
bool planMuniRepere(const TfigureKorimble& f, int plan);
// The object's reals 1-3 from its reals 4-5, its coordinates in the plane of antecedents a, b,
// c (a plane object and two 0, or three points).
void calculePointDansPlan(TfigureKorimble& f, int objet, int a, int b, int c);

// ---- Arc and measures -------------------------------------------------------------------------------

// Code 153: axis (two bytes), origin, end. 454, 487, 490, 489.
void calculeArcAxe(TfigureKorimble& f, int objet);
// Codes 46-52, 59, 60, 164, 167, 168, 185, 186: the value into real 1 (reals 4-6 for 60), in
// the object's unit of length. 454, 448, 434, 475, 476.
void calculeMesure(TfigureKorimble& f, std::uint8_t objet);
// Registers the measures' computations in the catalogue, at library load.
void enregistreCalculsMesures();

}  // namespace kr
