#include "space/model/constructions/geometrie.h"

#include <cmath>

#include "space/foundation/catalogue.h"
#include "space/foundation/vecteurs.h"

namespace kr {

Tvecteur3 vectoriel(const Tvecteur3& a, const Tvecteur3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double norme(const Tvecteur3& a) { return normeVecteur(a.x, a.y, a.z); }
bool unitaire(Tvecteur3& a) { return normaliseVecteurNonNul(a.x, a.y, a.z); }

Tvecteur3 reels3(const TfigureKorimble& f, int objet, int k) {
    return {reelObjet(f, objet, k), reelObjet(f, objet, k + 1), reelObjet(f, objet, k + 2)};
}
void fixeReels3(TfigureKorimble& f, int objet, int k, const Tvecteur3& v) {
    fixeReel(f, objet, k, v.x);
    fixeReel(f, objet, k + 1, v.y);
    fixeReel(f, objet, k + 2, v.z);
}

bool droiteUnitaire(const TfigureKorimble&, int, int, Tvecteur3&, Tvecteur3&) { return false; }
bool cercleObjet(const TfigureKorimble&, int, TcercleEspace&) { return false; }
bool sphereObjet(const TfigureKorimble&, int, TsphereEspace&) { return false; }
void calculeMilieu(const TfigureKorimble&, int, int, double&, double&, double&) {}
void barycentreDeuxPoints(TfigureKorimble&, int, int, double, double, int) {}
void barycentreTroisPoints(TfigureKorimble&, int, int, int, double, double, double, int) {}
bool pointsConfondus(const TfigureKorimble&, int, int) { return false; }
bool segmentsConfondus(const TfigureKorimble&, int, int, int, int, double) { return false; }
void calculeIntersectionDroiteCercle(TfigureKorimble&, int) {}
void calculeAutreIntersectionDroiteCercle(TfigureKorimble&, int) {}
void calculeIntersectionCercles(TfigureKorimble&, int) {}
void calculeAutreIntersectionCercles(TfigureKorimble&, int) {}
void calculeIntersectionDroiteSphere(TfigureKorimble&, int) {}
void calculeAutreIntersectionDroiteSphere(TfigureKorimble&, int) {}
void calculeCentreTriangle(TfigureKorimble&, int) {}
double distancePointDroiteObjet(const TfigureKorimble&, int, int, int, bool& erreur) {
    erreur = true;
    return 0;
}
void matriceRotationAngle(TfigureKorimble&, int, double, double, double, double) {}
void imageParTransformation(const TfigureKorimble&, int, double, double, double, double&, double&, double&) {}
void imageVecteurParTransformation(const TfigureKorimble&, int, double, double, double, double&, double&, double&) {}
bool coordonneesDansRepere(const TfigureKorimble&, int, double, double, double, double&, double&, double&) {
    return false;
}
void vecteurDansRepere(const TfigureKorimble&, int, double, double, double, double&, double&, double&) {}
void pointDansRepere(const TfigureKorimble&, int, double, double, double, double&, double&, double&) {}
bool coordonneesPointDansRepere(const TfigureKorimble&, int, int, double&, double&, double&) { return false; }
bool planMuniRepere(const TfigureKorimble&, int) { return false; }
void calculePointDansPlan(TfigureKorimble&, int, int, int, int) {}
void calculeArcAxe(TfigureKorimble&, int) {}
void calculeMesure(TfigureKorimble&, std::uint8_t) {}
void enregistreCalculsMesures() {}

}  // namespace kr
