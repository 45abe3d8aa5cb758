/*
 * Builds the polyhedra, polygons and nets of a figure, and measures areas, volumes and perimeters.
 * calculePolyedre has one of seven builders fill the vertex list, takes the centre, then hands the
 * record to Enveloppe, which finds faces, edges and planes in place by gift wrapping and leaves
 * planes with unit outward normals. Vertices, edges and faces are numbered from 1 while the arrays
 * start at 0, and a face's vertex list repeats its first vertex at the end. A non-zero reason code
 * marks the object invalid. calculatePatron unfolds a finished hull by following the parent face
 * and hinge position that the wrapping recorded, so the source must be computed first.
 */
#include "space/solids/polyedres.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "base/noyau.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/formules.h"
#include "space/model/moteur.h"
#include "space/model/raisons.h"
#include "space/solids/points3.h"

namespace kr {
namespace {

using Ensemble = base::Ensemble256;

using points3::tolerance;
using points3::moins;
using points3::plus;
using points3::fois;
using points3::scalaire;
using points3::valeur;

Tpoint3 vectoriel(const Tpoint3& a, const Tpoint3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double norme(const Tpoint3& a) { return std::sqrt(scalaire(a, a)); }
// The plane's value is a true signed distance only when the normal passed in has length 1, which
// the comparisons with the tolerance rely on.
Tplan planPar(const Tpoint3& normale, const Tpoint3& point) {
    return {normale[0], normale[1], normale[2], -scalaire(normale, point)};
}
Tpoint3 normalePlan(const Tplan& q) { return {q[0], q[1], q[2]}; }
Tpoint3 versPoint3(const Tvecteur3& v) { return {v.x, v.y, v.z}; }

// The lowest element of a set of vertex numbers within 1..n, 0 when none.
int plusPetit(const Ensemble& e, int n) {
    // Scanning upwards makes the choice depend on vertex numbers alone, so the same vertices in
    // the same order give the same faces in the same order.
    for (int k = 1; k <= n; ++k)
        if (e.contient(static_cast<unsigned>(k))) return k;
    return 0;
}

// Gift wrapping face by face, in place in the record.
class Enveloppe {
public:
    // Holds a reference, so all results land in the caller's record; n is a working copy of the
    // vertex count that shrinks only in oteRetires, which writes it back.
    explicit Enveloppe(TsolidePolyedre& solide) : p(solide), n(solide.nombreSommets) {}
    bool echec = false;
    std::uint16_t raison = 0;

    // Starts from one face and opens a neighbour over every edge not yet walked in the opposite
    // direction. Faces are appended while the loop runs, so nombreFaces is read again at each turn
    // and the loop ends when no face opens another.
    void convexe() {
        premiereFace();
        if (echec) return;
        for (int i = 1; i <= p.nombreFaces; ++i) {
            TfacePolyedre& face = p.faces[i - 1u];
            // A large face is put off so that other faces get the chance to open its neighbours
            // first, which changes the parents a net later follows. In a hexagonal prism n is 12,
            // so a hexagon with 6 sides is deferred (2 * 6 >= 12) and a square, having only 4
            // sides, is not. The first face has parent 0 and is never deferred.
            if (face.faceParente != 0 && face.nombreCotes > 4 && 2 * face.nombreCotes >= n) {
                face.differee = 1;
                continue;
            }
            facesVoisines(i);
            if (echec) return;
        }
        // The deferred faces, and any face they open, which the first pass did not walk.
        const int finPremierPassage = p.nombreFaces;
        for (int i = 1; i <= p.nombreFaces; ++i) {
            if (i <= finPremierPassage && !p.faces[i - 1u].differee) continue;
            facesVoisines(i);
            if (echec) return;
        }
        // A vertex still present but without an edge lies on no face, so it is inside the solid.
        // Named vertices make this a refusal; otherwise the vertex is dropped.
        for (int k = 1; k <= n; ++k) {
            if (retire(k) || !p.adjacents[k - 1u].estVide()) continue;
            if (p.sommetsNommes) return echoue(raisonInterieurPolyedre, k);
            p.retires.ajoute(static_cast<unsigned>(k));
        }
        // Renumbering comes last: until here the sets, the edges and the numbers kept for a
        // message all use the original numbering.
        oteRetires();
    }

    // Treats the polygon as a flat solid with two opposite faces, then stores one side plane per
    // edge after them. Those extra planes are not counted in nombreFaces.
    void polygone() {
        premiereFace();
        if (echec) return;
        TfacePolyedre& f1 = p.faces[0];
        TfacePolyedre& f2 = p.faces[1];
        const int c = f1.nombreCotes;
        f2 = f1;
        for (int k = 0; k < 4; ++k) f2.plan[static_cast<std::size_t>(k)] = -f1.plan[static_cast<std::size_t>(k)];
        // Reading the closed list backwards reverses the direction and keeps it closed: 1 2 3 4 1
        // becomes 1 4 3 2 1, which agrees with the negated plane.
        for (int i = 0; i <= c; ++i) f2.sommets[static_cast<std::size_t>(i)] = f1.sommets[static_cast<std::size_t>(c - i)];
        f2.faceParente = 0;
        f2.positionCharniere = 0;
        p.nombreFaces = 2;
        const Tpoint3 normale = normalePlan(f1.plan);
        // Edge k joins entries k-1 and k of the first face, because the walk round a polygon adds
        // its edges in order.
        for (int k = 1; k <= p.nombreAretes; ++k) {
            TaretePolyedre& a = p.aretes[k - 1u];
            a.secondeFace = 2;
            a.deFace = 1;
            Tpoint3 u = moins(V(f1.sommets[static_cast<std::size_t>(k)]), V(f1.sommets[k - 1u]));
            const double l = norme(u);
            if (l > 0) u = fois(1 / l, u);
            // Edge direction times normal points away from the polygon, so a point inside has a
            // negative value for each side plane. Edge 1 uses index 2, just after the two faces.
            // Either end of the edge could serve as the point, since both lie on it.
            p.faces[k + 1u].plan = planPar(vectoriel(u, normale), V(a.premierSommet));
        }
    }

private:
    TsolidePolyedre& p;
    int n;

    // Turns a vertex number, from 1, into its place in the array; passing 0 would index outside
    // it.
    Tpoint3& V(int k) { return p.sommets[k - 1u]; }
    bool retire(int k) const { return p.retires.contient(static_cast<unsigned>(k)); }
    bool candidat(int k) const { return p.candidats.contient(static_cast<unsigned>(k)); }
    // Duplicates and vertices on an edge are refused by name in a named polyhedron only.
    bool refuseParNom() const { return p.sommetsNommes && !p.polygone; }

    // Records the failure without unwinding, so callers must test echec after each step that can
    // fail. The three numbers are read by nommeSommets; for a vertex inside a face the second one
    // is a face number, not a vertex.
    void echoue(std::uint16_t r, int a = 0, int b = 0, int c = 0) {
        echec = true;
        raison = r;
        p.sommetsMessage = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c)};
    }
    // The vertex leaves the candidates too, otherwise the walk round the current face could still
    // choose it.
    void retireSommet(int k) {
        p.retires.ajoute(static_cast<unsigned>(k));
        p.candidats.retire(static_cast<unsigned>(k));
    }

    // Tries triples of vertices until their plane leaves all the others on one side, then finds a
    // starting edge in that plane and walks the face. It also resets the counts and sets, so a
    // record can be computed again.
    void premiereFace() {
        p.retires.vide();
        p.nombreAretes = 0;
        p.nombreFaces = 1;
        TfacePolyedre& f1 = p.faces[0];
        f1.differee = 0;
        f1.faceParente = 0;
        f1.positionCharniere = 0;
        f1.nombreCotes = 0;
        for (int k = 1; k <= n; ++k) {
            p.adjacents[k - 1u].vide();
            // Element b of paires[a] means that the direction a to b needs no new face. Each
            // vertex starts paired with itself only.
            p.paires[k - 1u] = Ensemble::de({static_cast<unsigned>(k)});
        }
        Tpoint3 N{};
        double d = 0;
        bool trouve = false, positif = false;
        for (int p1 = 1; p1 <= n - 2 && !trouve; ++p1) {
            if (retire(p1)) continue;
            for (int p2 = p1 + 1; p2 <= n - 1 && !trouve; ++p2) {
                if (retire(p2)) continue;
                const Tpoint3 D = moins(V(p2), V(p1));
                // Of two coincident vertices the higher number goes, so the lower one stands for
                // both.
                if (norme(D) < tolerance) {
                    if (refuseParNom()) return echoue(raisonSommetsConfondus, p1, p2);
                    p.retires.ajoute(static_cast<unsigned>(p2));
                    continue;
                }
                for (int p3 = p2 + 1; p3 <= n && !trouve; ++p3) {
                    if (retire(p3)) continue;
                    Tpoint3 Nc = vectoriel(D, moins(V(p3), V(p1)));
                    const double l = norme(Nc);
                    // This length is twice the triangle's area; three vertices almost in line
                    // define no usable plane.
                    if (l < tolerance) continue;
                    Nc = fois(1 / l, Nc);
                    const double dc = -scalaire(Nc, V(p1));
                    // The set restarts with each triple, so on success it holds exactly the
                    // vertices found on the accepted plane, its own three included.
                    p.candidats = Ensemble::de(
                        {static_cast<unsigned>(p1), static_cast<unsigned>(p2), static_cast<unsigned>(p3)});
                    bool pos = false, neg = false;
                    // The scan stops as soon as vertices appear on both sides. If it ends with
                    // neither sign seen, every remaining vertex has been tested and lies in the
                    // plane.
                    for (int k = 1; k <= n && !(pos && neg); ++k) {
                        if (retire(k) || k == p1 || k == p2 || k == p3) continue;
                        const double v = scalaire(Nc, V(k)) + dc;
                        if (v > tolerance) pos = true;
                        else if (v < -tolerance) neg = true;
                        else p.candidats.ajoute(static_cast<unsigned>(k));
                    }
                    // The same test has opposite meanings: a polygon needs all its vertices in
                    // this plane, while a solid needs at least one outside it.
                    if (p.polygone && (pos || neg)) return echoue(raisonSommetsNonCoplanaires);
                    if (!p.polygone && !pos && !neg) return echoue(raisonSommetsCoplanaires);
                    if (!(pos && neg)) {
                        trouve = true;
                        N = Nc;
                        d = dc;
                        positif = pos;
                    }
                }
            }
        }
        if (!trouve) return echoue(raisonSommetsAlignes);
        // The other vertices must end on the negative side so that the normal points outwards. For
        // a polygon no side is positive and the normal of the first usable triple is kept.
        if (positif) {
            N = fois(-1, N);
            d = -d;
        }
        f1.plan = {N[0], N[1], N[2], d};

        // First edge: a line of the plane leaving every other candidate on one side.
        int A = 0, B = 0;
        // True when the other candidates lie to the right of A to B, seen from the tip of the
        // normal; the ends are then exchanged further down.
        bool aDroite = false;
        for (int a = 1; a <= n && A == 0; ++a) {
            if (!candidat(a)) continue;
            for (int b = a + 1; b <= n && A == 0; ++b) {
                if (!candidat(b)) continue;
                const Tpoint3 D = moins(V(b), V(a));
                if (norme(D) < tolerance) {
                    if (refuseParNom()) return echoue(raisonSommetsConfondus, a, b);
                    retireSommet(b);
                    continue;
                }
                // D times N lies in the face's plane and points to the right of a to b, so the
                // sign of the value tells on which side of the line a vertex falls.
                Tpoint3 M = vectoriel(D, N);
                M = fois(1 / norme(M), M);
                const double dM = -scalaire(M, V(a));
                // Emptied for each pair, so that after a success it lists only the vertices on the
                // line through the chosen A and B.
                p.alignes.vide();
                bool pos = false, neg = false;
                for (int k = 1; k <= n && !(pos && neg); ++k) {
                    if (!candidat(k) || k == a || k == b) continue;
                    const double v = scalaire(M, V(k)) + dM;
                    if (v > tolerance) pos = true;
                    else if (v < -tolerance) neg = true;
                    else p.alignes.ajoute(static_cast<unsigned>(k));
                }
                if (!(pos && neg)) {
                    A = a;
                    B = b;
                    aDroite = pos;
                }
            }
        }
        if (A == 0) return echoue(raisonSommetsAlignes);
        // Stretches the edge to the outermost vertices on its line and retires those in between.
        // With A at 0, B at 1 and k at 3, t is 3 but (B - k) times D is -2, so B is retired and k
        // replaces it.
        Tpoint3 D = moins(V(B), V(A));
        for (int k = 1; k <= n; ++k) {
            if (!p.alignes.contient(static_cast<unsigned>(k))) continue;
            const double t = scalaire(moins(V(k), V(A)), D);
            if (t >= 0 && scalaire(moins(V(B), V(k)), D) >= 0) {
                if (refuseParNom()) return echoue(raisonSurArete, k, A, B);
                retireSommet(k);
            } else if (t >= 0) {
                if (refuseParNom()) return echoue(raisonSurArete, B, A, k);
                retireSommet(B);
                B = k;
            } else {
                if (refuseParNom()) return echoue(raisonSurArete, A, B, k);
                retireSommet(A);
                A = k;
            }
            // D must follow the new ends before the next aligned vertex is placed between or
            // beyond them.
            D = moins(V(B), V(A));
        }
        // Counter-clockwise seen from outside: the face on the left of A -> B.
        if (aDroite) std::swap(A, B);
        f1.sommets[0] = static_cast<std::uint8_t>(A);
        f1.sommets[1] = static_cast<std::uint8_t>(B);
        construitFace(1);
        if (echec) return;
        // A polygon is renumbered at once because polygone goes on to read the vertices, edges and
        // count. For a solid the retired set is still needed while the other faces are built.
        if (p.polygone && !p.retires.estVide()) oteRetires();
    }

    // Walks one face counter-clockwise from its first two vertices back to the first. The caller
    // must have set those two entries, the plane, and the candidates, which hold the vertices of
    // that plane including the starting ones.
    void construitFace(int numero) {
        TfacePolyedre& F = p.faces[numero - 1u];
        int s = F.sommets[0], cur = F.sommets[1];
        const int premier = s;
        // The count runs one behind the entries written until the walk closes. A triangle starts
        // with A, B and count 1; C makes it 2, and the return to A fills entry 3 and makes it 3.
        F.nombreCotes = 1;
        if (p.nombreAretes >= capaciteAretesPolyedre) return echoue(raisonAretesPolyedre);
        if (numero == 1) ajouteArete(s, cur, 1);
        else completeArete(s, cur, numero);
        const Tpoint3 N = normalePlan(F.plan);
        for (;;) {
            // The current vertex leaves the candidates so that it cannot be visited twice. The
            // first vertex stays in, since reaching it again is what closes the face.
            p.candidats.retire(static_cast<unsigned>(cur));
            Ensemble K = p.candidats;
            // Without this the walk could go straight back: at the second vertex, the previous one
            // is the first, which is still a candidate.
            K.retire(static_cast<unsigned>(s));
            // An edge already built by another face from here to a candidate must be shared, not
            // created a second time, so it is tried before any search.
            int suivant = plusPetit(p.adjacents[cur - 1u] & K, n);
            if (suivant != 0) {
                if (F.nombreCotes >= capaciteCotesFace) return echoue(raisonCotesFace);
                ++F.nombreCotes;
                F.sommets[F.nombreCotes] = static_cast<std::uint8_t>(suivant);
                completeArete(cur, suivant, numero);
            } else {
                int q = plusPetit(K, n);
                if (q == 0) return echoue(raisonSommetsAlignes);
                Tpoint3 E{}, M{};
                double dM = 0;
                // Aims the line from the current vertex at a new target. M points to the right of
                // that line, and the aligned vertices are forgotten because they belonged to the
                // previous line.
                const auto droiteVers = [&](int cible) {
                    E = moins(V(cible), V(cur));
                    M = vectoriel(E, N);
                    const double l = norme(M);
                    if (l > 0) M = fois(1 / l, M);
                    dM = -scalaire(M, V(cur));
                    p.alignes.vide();
                };
                droiteVers(q);
                for (int i = q + 1; i <= n; ++i) {
                    if (!K.contient(static_cast<unsigned>(i))) continue;
                    const double v = scalaire(M, V(i)) + dM;
                    // Vertices on the left agree with the current target. One on the right would
                    // be left outside the face, so it becomes the target.
                    if (v < -tolerance) continue;
                    if (v > tolerance) {
                        q = i;
                        droiteVers(q);
                        continue;
                    }
                    const Tpoint3 Ei = moins(V(i), V(cur));
                    // On the same line the farther vertex becomes the end of the edge and the
                    // nearer one is set aside as aligned. M and dM stay valid since the line has
                    // not changed, so only E is replaced.
                    if (norme(E) >= norme(Ei)) {
                        p.alignes.ajoute(static_cast<unsigned>(i));
                    } else {
                        p.alignes.ajoute(static_cast<unsigned>(q));
                        q = i;
                        E = Ei;
                    }
                }
                suivant = q;
                if (F.nombreCotes >= capaciteCotesFace) return echoue(raisonCotesFace);
                ++F.nombreCotes;
                F.sommets[F.nombreCotes] = static_cast<std::uint8_t>(suivant);
                if (p.nombreAretes >= capaciteAretesPolyedre) return echoue(raisonAretesPolyedre);
                ajouteArete(cur, suivant, numero);
                // Vertices lying along the new edge are not corners: they are refused by name or
                // retired, which also keeps them out of the rest of this walk.
                for (int k = 1; k <= n; ++k) {
                    if (!p.alignes.contient(static_cast<unsigned>(k))) continue;
                    if (refuseParNom()) return echoue(raisonSurArete, k, cur, suivant);
                    retireSommet(k);
                }
            }
            s = cur;
            cur = suivant;
            if (cur != premier) continue;
            // Closed: successors and diagonals are walked pairs.
            const int c = F.nombreCotes;
            for (int i = 0; i < c; ++i) {
                Ensemble& paires = p.paires[F.sommets[static_cast<std::size_t>(i)] - 1u];
                paires.ajoute(F.sommets[static_cast<std::size_t>(i) + 1]);
                for (int j = 0; j < c; ++j) {
                    // The gap counts steps forward round the face: 1 is the successor, already
                    // added, and c - 1 the predecessor. The predecessor is left out on purpose, as
                    // that direction belongs to the neighbour across the edge. In a square only
                    // the gap 2, the diagonal, is added.
                    const int ecart = (j - i + c) % c;
                    if (ecart > 1 && ecart < c - 1) paires.ajoute(F.sommets[static_cast<std::size_t>(j)]);
                }
            }
            // Once the starting vertex is gone, any candidate left lies in the plane but is not on
            // the contour, so it is inside the face.
            p.candidats.retire(static_cast<unsigned>(premier));
            if (p.candidats.estVide()) return;
            if (p.sommetsNommes)
                return echoue(p.polygone ? raisonInterieurPolygone : raisonInterieurFace, plusPetit(p.candidats, n),
                              numero);
            p.retires |= p.candidats;
            p.candidats.vide();
            return;
        }
    }

    // Opens the missing neighbour across each side of a finished face. The face's own vertices are
    // excluded, since choosing one would give back the same plane.
    void facesVoisines(int numero) {
        const TfacePolyedre& F = p.faces[numero - 1u];
        p.exclus = p.retires;
        for (int i = 0; i < F.nombreCotes; ++i) p.exclus.ajoute(F.sommets[static_cast<std::size_t>(i)]);
        for (int j = 1; j <= F.nombreCotes; ++j) {
            const int a = F.sommets[j - 1u], b = F.sommets[static_cast<std::size_t>(j)];
            // This side runs from a to b, and the neighbour must walk it from b to a. If that pair
            // is already recorded, the neighbour exists.
            if (p.paires[b - 1u].contient(static_cast<unsigned>(a))) continue;
            nouvelleFace(b, a, numero, j);
            if (echec) return;
        }
    }

    // Creates a face on the hinge b-a and turns its plane until no vertex is outside. The parent's
    // entry number charniere is b and the one before it is a, which is how construitPatron finds
    // the hinge again.
    void nouvelleFace(int b, int a, int parente, int charniere) {
        if (p.nombreFaces >= capaciteFacesPolyedre) return echoue(raisonFacesPolyedre);
        const int g = ++p.nombreFaces;
        TfacePolyedre& G = p.faces[g - 1u];
        G.differee = 0;
        G.faceParente = static_cast<std::uint8_t>(parente);
        G.positionCharniere = static_cast<std::uint8_t>(charniere);
        G.nombreCotes = 0;
        G.sommets[0] = static_cast<std::uint8_t>(b);
        G.sommets[1] = static_cast<std::uint8_t>(a);
        int q = 0;
        for (int k = 1; k <= n && q == 0; ++k)
            if (!p.exclus.contient(static_cast<unsigned>(k))) q = k;
        if (q == 0) return echoue(raisonSommetsCoplanaires);
        // Each turn moves to a vertex with a higher number than q, so the loop ends. The
        // candidates restart from three vertices because those gathered for the previous plane no
        // longer count.
        while (q != 0 && !echec) {
            p.candidats = Ensemble::de({static_cast<unsigned>(b), static_cast<unsigned>(a), static_cast<unsigned>(q)});
            q = pivoteFace(G, g, b, a, q);
        }
    }

    // The plane through the hinge b-a and q; the next vertex it must turn to, or 0 once the face
    // is built.
    int pivoteFace(TfacePolyedre& G, int g, int b, int a, int q) {
        // Taken in the order b, a, q, the product points outwards when the solid lies behind the
        // plane, so a positive value below means that a vertex is still outside.
        Tpoint3 N = vectoriel(moins(V(a), V(b)), moins(V(q), V(b)));
        const double l = norme(N);
        if (l < 1e-12) {
            // q on the hinge's line: the plane is taken from the next vertex.
            for (int k = q + 1; k <= n; ++k)
                if (!p.exclus.contient(static_cast<unsigned>(k))) return k;
            echoue(raisonSommetsCoplanaires);
            return 0;
        }
        // With unit length the values are distances, comparable with the tolerance.
        N = fois(1 / l, N);
        G.plan = planPar(N, V(b));
        for (int k = q + 1; k <= n; ++k) {
            if (p.exclus.contient(static_cast<unsigned>(k))) continue;
            const double v = valeur(G.plan, V(k));
            if (v > tolerance) return k;
            if (v >= -tolerance) p.candidats.ajoute(static_cast<unsigned>(k));
        }
        // Reached only when no later vertex is outside; by then the candidates contain the
        // coplanar vertices met, so the contour can be walked.
        construitFace(g);
        return 0;
    }

    // Stores the higher vertex number first so that an edge has one form whatever its direction.
    // Both faces are the same until completeArete supplies the second. Callers check the capacity
    // first.
    void ajouteArete(int x, int y, int face) {
        TaretePolyedre& a = p.aretes[p.nombreAretes++];
        a.premierSommet = static_cast<std::uint8_t>(std::max(x, y));
        a.secondSommet = static_cast<std::uint8_t>(std::min(x, y));
        a.premiereFace = a.secondeFace = static_cast<std::uint8_t>(face);
        a.deFace = p.polygone;
        p.adjacents[x - 1u].ajoute(static_cast<unsigned>(y));
        p.adjacents[y - 1u].ajoute(static_cast<unsigned>(x));
    }

    void completeArete(int x, int y, int face) {
        const auto haut = static_cast<std::uint8_t>(std::max(x, y)), bas = static_cast<std::uint8_t>(std::min(x, y));
        for (int k = 0; k < p.nombreAretes; ++k) {
            TaretePolyedre& a = p.aretes[static_cast<std::size_t>(k)];
            if (a.premierSommet == haut && a.secondSommet == bas) {
                a.secondeFace = static_cast<std::uint8_t>(face);
                break;
            }
        }
        // Both directions are recorded because the edge now has its two faces, and neither side
        // may open another one there.
        p.paires[x - 1u].ajoute(static_cast<unsigned>(y));
        p.paires[y - 1u].ajoute(static_cast<unsigned>(x));
    }

    void oteRetires() {
        // Going down from the highest number keeps the lower retired numbers valid while vertices
        // shift. With 5 vertices and 2 and 4 retired, vertex 5 becomes 4, then 3.
        for (int k = n; k >= 1; --k) {
            if (!retire(k)) continue;
            for (int i = k; i < n; ++i) p.sommets[i - 1u] = p.sommets[static_cast<std::size_t>(i)];
            --n;
            const auto descend = [k](std::uint8_t& s) {
                if (s > k) --s;
            };
            for (int e = 0; e < p.nombreAretes; ++e) {
                descend(p.aretes[static_cast<std::size_t>(e)].premierSommet);
                descend(p.aretes[static_cast<std::size_t>(e)].secondSommet);
            }
            for (int f = 0; f < p.nombreFaces; ++f) {
                TfacePolyedre& face = p.faces[static_cast<std::size_t>(f)];
                // The bound includes the repeated first vertex, which must be renumbered like the
                // others for the list to stay closed.
                for (int i = 0; i <= face.nombreCotes; ++i) descend(face.sommets[static_cast<std::size_t>(i)]);
            }
        }
        p.nombreSommets = static_cast<std::uint8_t>(n);
        p.retires.vide();
    }
};

// ---- Vertex builders ---------------------------------------------------------------------------

TsolidePolyedre* polyedreObjet(const TfigureKorimble& f, int objet) {
    // The kind is tested before the cast, so any other solid gives null, as does an object without
    // one; callers must handle null.
    Tsolide* s = solideObjet(f, objet);
    return s && s->genre == solidePolyedre ? static_cast<TsolidePolyedre*>(s) : nullptr;
}

Tpoint3 point3(const TfigureKorimble& f, int objet) { return versPoint3(pointObjet(f, objet)); }

// Adds a vertex; false when the record is full.
bool ajouteSommet(TsolidePolyedre& p, const Tpoint3& x) {
    if (p.nombreSommets >= capaciteSommetsPolyedre) return false;
    p.sommets[p.nombreSommets++] = x;
    return true;
}

// Merges the antecedent points with the vertices of antecedent polyhedra and polygons; other
// categories are passed over. The vertices stay unnamed, so the hull quietly drops duplicates and
// inner points.
std::uint16_t rassembleSommets(const TfigureKorimble& f, int objet, TsolidePolyedre& p) {
    p.nombreSommets = 0;
    const int nb = objetNumero(f, objet).nbAntecedents;
    for (int k = 1; k <= nb; ++k) {
        const int a = antecedent(f, objet, k);
        const TcategorieObjet c = objetNumero(f, a).categorie;
        if (c == categoriePoint) {
            if (!ajouteSommet(p, point3(f, a))) return raisonSommetsPolyedre;
        } else if (c == categoriePolyedre || c == categoriePolygone) {
            const TsolidePolyedre* source = polyedreObjet(f, a);
            if (!source) continue;
            for (int i = 0; i < source->nombreSommets; ++i)
                if (!ajouteSommet(p, source->sommets[static_cast<std::size_t>(i)])) return raisonSommetsPolyedre;
        }
    }
    return p.nombreSommets < 3 ? raisonSommetsAlignes : 0;
}

// The given points in order; the record holds 160 at most, and a hull needs 3.
std::uint16_t sommetsDonnes(const TfigureKorimble& f, int objet, TsolidePolyedre& p) {
    const int nb = objetNumero(f, objet).nbAntecedents;
    if (nb > capaciteSommetsPolyedre) return raisonSommetsPolyedre;
    if (nb < 3) return raisonSommetsAlignes;
    p.nombreSommets = 0;
    // Nothing is skipped here, so vertex k is antecedent k. nommeSommets depends on this match to
    // find the names.
    for (int k = 1; k <= nb; ++k) ajouteSommet(p, point3(f, antecedent(f, objet, k)));
    p.sommetsNommes = 1;
    return 0;
}

// Collects the source's vertices lying on the plane and the points where its edges cross it; the
// caller's hull step then puts them in order.
std::uint16_t calculeSectionParPlan(const TfigureKorimble& f, int objet, TsolidePolyedre& p) {
    std::array<double, 4> plan{};
    bool nul = false;
    equationPlan(f, antecedent(f, objet, 2), antecedent(f, objet, 3), antecedent(f, objet, 4), nul, plan);
    if (nul) return raisonPlanNonValide;
    const TsolidePolyedre* source = polyedreObjet(f, antecedent(f, objet, 1));
    if (!source) return raisonAntecedentNonValide;
    std::array<double, capaciteSommetsPolyedre> valeurs{};
    p.nombreSommets = 0;
    for (int k = 0; k < source->nombreSommets; ++k) {
        const auto i = static_cast<std::size_t>(k);
        valeurs[i] = valeur(plan, source->sommets[i]);
        if (std::fabs(valeurs[i]) < tolerance) ajouteSommet(p, source->sommets[i]);
    }
    for (int e = 0; e < source->nombreAretes; ++e) {
        const TaretePolyedre& a = source->aretes[static_cast<std::size_t>(e)];
        const double t1 = valeurs[a.premierSommet - 1u], t2 = valeurs[a.secondSommet - 1u];
        // An edge with an end on the plane is skipped because that end was already taken as a
        // vertex. A positive product means that both ends are on the same side.
        if (std::fabs(t1) < tolerance || std::fabs(t2) < tolerance || t1 * t2 > 0) continue;
        // Each end is weighted by the other end's distance. With t1 = 1 and t2 = -3 the result is
        // (3 * first + second) / 4, a quarter of the way from the first end.
        const Tpoint3 x = fois(1 / (std::fabs(t1) + std::fabs(t2)),
                               plus(fois(std::fabs(t2), source->sommets[a.premierSommet - 1u]),
                                    fois(std::fabs(t1), source->sommets[a.secondSommet - 1u])));
        if (!ajouteSommet(p, x)) return raisonSommetsPolyedre;
    }
    return p.nombreSommets < 3 ? raisonPolyedrePlanNonSecants : 0;
}

// The vertices of the source on the kept side (value <= 0) of the plane and the crossings of its
// edges into the target; dehors tells whether some vertex lay outside.
std::uint16_t coupeParDemiEspace(const TsolidePolyedre& source, const Tplan& plan, TsolidePolyedre& cible,
                                 bool& dehors, std::uint16_t nonSecants) {
    std::array<double, capaciteSommetsPolyedre> valeurs{};
    // Set only by a vertex clearly on the kept side. Vertices within the tolerance are copied but
    // count neither as inside nor as outside.
    bool dedans = false;
    dehors = false;
    cible.nombreSommets = 0;
    for (int k = 0; k < source.nombreSommets; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const double v = valeurs[i] = valeur(plan, source.sommets[i]);
        if (v >= tolerance) {
            dehors = true;
            continue;
        }
        if (v <= -tolerance) dedans = true;
        ajouteSommet(cible, source.sommets[i]);
    }
    // Nothing was cut off, so the target already holds all the source's vertices and no crossing
    // is needed.
    if (!dehors) return 0;
    if (!dedans) return nonSecants;
    for (int e = 0; e < source.nombreAretes; ++e) {
        const TaretePolyedre& a = source.aretes[static_cast<std::size_t>(e)];
        const double t1 = valeurs[a.premierSommet - 1u], t2 = valeurs[a.secondSommet - 1u];
        // Both ends must be clearly off the plane; otherwise a kept vertex on the plane would be
        // added again as a crossing.
        const bool traverse = (t1 <= -tolerance && t2 >= tolerance) || (t2 <= -tolerance && t1 >= tolerance);
        if (!traverse) continue;
        const Tpoint3 x = fois(1 / (std::fabs(t1) + std::fabs(t2)),
                               plus(fois(std::fabs(t2), source.sommets[a.premierSommet - 1u]),
                                    fois(std::fabs(t1), source.sommets[a.secondSommet - 1u])));
        if (!ajouteSommet(cible, x)) return raisonSommetsPolyedre;
    }
    return cible.nombreSommets < 3 ? nonSecants : 0;
}

std::uint16_t calculeSectionParDemiEspace(const TfigureKorimble& f, int objet, TsolidePolyedre& p) {
    std::array<double, 4> plan{};
    bool nul = false;
    equationPlan(f, antecedent(f, objet, 1), antecedent(f, objet, 2), antecedent(f, objet, 3), nul, plan);
    if (nul) return raisonPlanNonValide;
    const double s = valeur(plan, point3(f, antecedent(f, objet, 4)));
    if (std::fabs(s) < tolerance) return raisonDemiEspaceNonDefini;
    // Turns the plane so that the given point has a negative value, since coupeParDemiEspace keeps
    // the negative side.
    if (s > 0)
        for (double& c : plan) c = -c;
    const TsolidePolyedre* source = polyedreObjet(f, antecedent(f, objet, 5));
    if (!source) return raisonAntecedentNonValide;
    bool dehors = false;
    return coupeParDemiEspace(*source, plan, p, dehors, raisonPolyedreDemiEspaceNonSecants);
}

// Cuts one polyhedron by the face planes of the other, one after another. The one with more faces
// is the one being cut, so there are fewer cuts; on a tie it is the first.
std::uint16_t calculeIntersectionPolyedres(const TfigureKorimble& f, int objet, TsolidePolyedre& p) {
    const TsolidePolyedre* p1 = polyedreObjet(f, antecedent(f, objet, 1));
    const TsolidePolyedre* p2 = polyedreObjet(f, antecedent(f, objet, 2));
    if (!p1 || !p2) return raisonAntecedentNonValide;
    const TsolidePolyedre& base = p2->nombreFaces > p1->nombreFaces ? *p2 : *p1;
    const TsolidePolyedre& coupant = &base == p1 ? *p2 : *p1;
    auto travail = std::make_unique<TsolidePolyedre>();
    copieSolide(base, *travail);
    for (int k = 1; k <= coupant.nombreFaces; ++k) {
        bool dehors = false;
        const std::uint16_t r =
            coupeParDemiEspace(*travail, coupant.faces[k - 1u].plan, p, dehors, raisonPolyedresNonSecants);
        if (r) return r;
        // An uncut working copy serves again for the next plane. After the last plane, p keeps its
        // vertices without a hull, because calculePolyedre builds it.
        if (!dehors || k == coupant.nombreFaces) continue;
        bool echec = false;
        std::uint16_t raison = 0;
        // The next cut needs edges, and p has only a list of vertices until it is hulled.
        enveloppeConvexe(p, echec, raison);
        if (echec) return raison;
        copieSolide(p, *travail);
    }
    return 0;
}

// Transforms the vertices only, in the same order; faces and edges are found afresh by the hull
// step, so nothing else of the source is copied.
std::uint16_t calculeImagePolyedre(const TfigureKorimble& f, int objet, TsolidePolyedre& p) {
    const TsolidePolyedre* source = polyedreObjet(f, antecedent(f, objet, 1));
    if (!source) return raisonAntecedentNonValide;
    const int transformation = antecedent(f, objet, 2);
    p.nombreSommets = source->nombreSommets;
    for (int k = 0; k < source->nombreSommets; ++k) {
        const Tpoint3& x = source->sommets[static_cast<std::size_t>(k)];
        Tpoint3& y = p.sommets[static_cast<std::size_t>(k)];
        imageParTransformation(f, transformation, x[0], x[1], x[2], y[0], y[1], y[2]);
    }
    return 0;
}

// Places n points round the axis through the first two antecedents, starting from the third one,
// P. The code decides between the bare polygon, a pyramid and a prism.
std::uint16_t calculePolygoneOuPrisme(const TfigureKorimble& f, int objet, TsolidePolyedre& p, std::uint16_t code) {
    bool nul = false;
    Tpoint3 u{};
    vecteurDirecteurUnitaire(f, antecedent(f, objet, 1), antecedent(f, objet, 2), nul, u[0], u[1], u[2]);
    if (nul) return raisonDroitePointsConfondus;
    const double reel = reelObjet(f, objet, code == codePolygoneRegulier ? 1 : 2);
    const double entier = std::round(reel);
    // The range test is written as a negation so that a NaN is refused too, before the conversion
    // to int. A value of 5.0000001 counts as 5, while 5.5 is refused.
    if (!(reel >= 3 && reel <= capaciteCotesFace) || std::fabs(reel - entier) > 1e-6) return raisonNombreSommets;
    const int n = static_cast<int>(entier);
    const Tpoint3 A = point3(f, antecedent(f, objet, 1));
    const Tpoint3 P = point3(f, antecedent(f, objet, 3));
    // H is the foot of the perpendicular from P to the axis, hence the centre of the circle, and r
    // is the radius vector.
    const Tpoint3 H = plus(A, fois(scalaire(moins(P, A), u), u));
    const Tpoint3 r = moins(P, H);
    if (norme(r) < tolerance) return raisonPointSurAxe;
    // As u is a unit vector perpendicular to r, w has the same length as r, and the two describe a
    // circle.
    const Tpoint3 w = vectoriel(u, r);
    const auto tour = [&](int k) {
        // The negative angle turns clockwise seen from the tip of u. With n = 4 and k = 1 the
        // cosine is 0 and the sine -1, giving H - w.
        const double angle = -2 * std::numbers::pi * k / n;
        return plus(H, plus(fois(std::cos(angle), r), fois(std::sin(angle), w)));
    };
    if (code == codePolygoneRegulier) {
        p.nombreSommets = static_cast<std::uint8_t>(n);
        p.sommets[0] = P;
        for (int k = 1; k < n; ++k) p.sommets[static_cast<std::size_t>(k)] = tour(k);
        return 0;
    }
    const double h = reelObjet(f, objet, 3);
    // The base takes vertices 2 to n + 1; vertex 1 is kept for the apex of a pyramid or for the
    // prism's point above P.
    p.sommets[1] = P;
    for (int k = 1; k < n; ++k) p.sommets[k + 1u] = tour(k);
    if (code == codePyramideReguliere) {
        p.nombreSommets = static_cast<std::uint8_t>(n + 1);
        p.sommets[0] = plus(H, fois(h, u));
        return 0;
    }
    p.nombreSommets = static_cast<std::uint8_t>(2 * n);
    p.sommets[0] = plus(P, fois(h, u));
    // Vertex 2n + 3 - k is placed above vertex k, so the top is numbered backwards. For n = 3,
    // vertex 6 is above 3, 5 above 4, and 1 above 2.
    for (int k = 3; k <= n + 1; ++k) p.sommets[2u * n + 3u - k - 1u] = plus(p.sommets[k - 1u], fois(h, u));
    return 0;
}

// The message parameters of a refused list of given vertices.
void nommeSommets(const TfigureKorimble& f, int objet, const TsolidePolyedre& p, std::uint16_t raison) {
    // Vertex numbers serve directly as antecedent numbers. This holds because a refusal leaves the
    // hull before oteRetires renumbers anything. Number 0 gives an empty name.
    const auto nom = [&](int k) { return k >= 1 ? nomObjet(f, antecedent(f, objet, k)) : std::string{}; };
    const auto& octets = p.sommetsMessage;
    std::string second;
    switch (raison) {
    case raisonInterieurPolyedre:
        for (int k = 1; k <= p.nombreSommets; ++k)
            if (!p.adjacents[k - 1u].estVide()) second += nom(k);
        break;
    case raisonInterieurPolygone:
    case raisonInterieurFace: {
        // Here the second number is a face; the lower bound of 1 keeps a zero from indexing before
        // the array.
        const TfacePolyedre& face = p.faces[std::max(octets[1], std::uint8_t{1}) - 1u];
        for (int i = 0; i < face.nombreCotes; ++i) second += nom(face.sommets[static_cast<std::size_t>(i)]);
        break;
    }
    case raisonSurArete:
        second = (nom(octets[1]) + nom(octets[2])).substr(0, 160);
        break;
    case raisonSommetsConfondus: second = nom(octets[1]); break;
    default: return;
    }
    nomErreur1.affecte(nom(octets[0]));
    nomErreur2.affecte(second);
}

}  // namespace

// The caller must already have filled the vertices and their count, and set polygone and
// sommetsNommes, which decide what is refused. Both output arguments are overwritten, on success
// too.
void enveloppeConvexe(TsolidePolyedre& p, bool& echec, std::uint16_t& raison) {
    Enveloppe e(p);
    e.convexe();
    echec = e.echec;
    raison = e.raison;
}

void enveloppePolygone(TsolidePolyedre& p, bool& echec, std::uint16_t& raison) {
    Enveloppe e(p);
    e.polygone();
    echec = e.echec;
    raison = e.raison;
}

// Recomputes one object from its antecedents: vertices first, then the centre, then the hull. It
// does nothing when the object has no polyhedron record.
void calculePolyedre(TfigureKorimble& f, int objet, SommetsPolyedre sommets) {
    TsolidePolyedre* solide = polyedreObjet(f, objet);
    if (!solide) return;
    TsolidePolyedre& p = *solide;
    const TdescripteurObjet& d = objetNumero(f, objet);
    p.polygone = d.categorie == categoriePolygone;
    // The sweep flag is the first computation byte.
    p.aReplacer = p.polygone && f.placementAleatoire && !f.octetsCalcul[0];
    // Cleared at each computation, since only sommetsDonnes sets it and the hull reads it to
    // choose between refusing and dropping a vertex.
    p.sommetsNommes = 0;
    std::uint16_t raison = 0;
    switch (sommets) {
    case SommetsPolyedre::enveloppe: raison = rassembleSommets(f, objet, p); break;
    case SommetsPolyedre::section: raison = calculeSectionParPlan(f, objet, p); break;
    case SommetsPolyedre::image: raison = calculeImagePolyedre(f, objet, p); break;
    case SommetsPolyedre::donnes: raison = sommetsDonnes(f, objet, p); break;
    case SommetsPolyedre::regulier: raison = calculePolygoneOuPrisme(f, objet, p, d.codeConstruction); break;
    case SommetsPolyedre::demiEspace: raison = calculeSectionParDemiEspace(f, objet, p); break;
    case SommetsPolyedre::intersection: raison = calculeIntersectionPolyedres(f, objet, p); break;
    }
    if (raison) return marqueInvalide(f, objet, raison);
    Tpoint3 centre{};
    for (int k = 0; k < p.nombreSommets; ++k) centre = plus(centre, p.sommets[static_cast<std::size_t>(k)]);
    // The mean is taken before the hull, so it counts duplicates and vertices retired later. Being
    // an average of the vertices, it still falls within their hull.
    p.centre = fois(1.0 / p.nombreSommets, centre);
    bool echec = false;
    if (p.polygone) enveloppePolygone(p, echec, raison);
    else enveloppeConvexe(p, echec, raison);
    if (!echec) return;
    if (p.sommetsNommes) nommeSommets(f, objet, p, raison);
    marqueInvalide(f, objet, raison);
}

// ---- Nets --------------------------------------------------------------------------------------

namespace {

using Tplacement = std::array<std::array<double, 4>, 3>;

// Column 0 of a placement is the translation and columns 1 to 3 are the linear part.
Tpoint3 place(const Tplacement& m, const Tpoint3& x) {
    Tpoint3 y{};
    for (std::size_t i = 0; i < 3; ++i) y[i] = m[i][0] + m[i][1] * x[0] + m[i][2] * x[1] + m[i][3] * x[2];
    return y;
}
// Leaves the translation out, as a normal has a direction but no position.
Tpoint3 tourne(const Tplacement& m, const Tpoint3& x) {
    Tpoint3 y{};
    for (std::size_t i = 0; i < 3; ++i) y[i] = m[i][1] * x[0] + m[i][2] * x[1] + m[i][3] * x[2];
    return y;
}
// m applied after e.
Tplacement compose(const Tplacement& m, const Tplacement& e) {
    Tplacement r{};
    for (std::size_t i = 0; i < 3; ++i) {
        r[i][0] = m[i][0];
        for (std::size_t j = 0; j < 3; ++j) {
            r[i][0] += m[i][j + 1] * e[j][0];
            for (std::size_t k = 0; k < 3; ++k) r[i][j + 1] += m[i][k + 1] * e[k][j + 1];
        }
    }
    return r;
}

// The rotation by the angle about the line through v1 directed towards v2.
Tplacement rotation(const Tpoint3& v1, const Tpoint3& v2, double angle) {
    Tpoint3 a = moins(v2, v1);
    const double l = norme(a);
    if (l > 0) a = fois(1 / l, a);
    const double c = std::cos(angle), s = std::sin(angle);
    Tplacement m{};
    const std::array<std::array<double, 3>, 3> croix{{{0, -a[2], a[1]}, {a[2], 0, -a[0]}, {-a[1], a[0], 0}}};
    for (std::size_t i = 0; i < 3; ++i) {
        // The linear part combines the cosine on the diagonal, the sine times the cross-product
        // matrix, and 1 - cosine times the products of the axis components; the angle is
        // right-handed about v1 to v2.
        for (std::size_t j = 0; j < 3; ++j)
            m[i][j + 1] = (i == j ? c : 0) + s * croix[i][j] + (1 - c) * a[i] * a[j];
        // The translation is v1 minus its rotated image, which leaves v1, and so the whole hinge,
        // fixed.
        m[i][0] = v1[i];
        for (std::size_t j = 0; j < 3; ++j) m[i][0] -= m[i][j + 1] * v1[j];
    }
    return m;
}

bool ajouteAretePatron(TsolidePatron& p, int x, int y, int face) {
    if (p.nombreAretes >= capaciteAretesPolyedre) return false;
    TaretePolyedre& a = p.aretes[p.nombreAretes++];
    a.premierSommet = static_cast<std::uint8_t>(std::max(x, y));
    a.secondSommet = static_cast<std::uint8_t>(std::min(x, y));
    a.premiereFace = a.secondeFace = static_cast<std::uint8_t>(face);
    a.deFace = 0;
    return true;
}

// Opens the solid by a fraction of each hinge angle, from 0 for closed to 1 for flat, both
// compared exactly. Face 1 does not move; every other face turns with its parent.
std::uint16_t construitPatron(TsolidePatron& p, const TsolidePolyedre& source, double ouverture) {
    p.ouverture = ouverture;
    p.aPlat = ouverture == 1;
    p.ferme = ouverture == 0;
    p.nombreFaces = source.nombreFaces;
    p.centre = source.centre;
    for (int k = 0; k < source.nombreFaces; ++k) {
        const auto i = static_cast<std::size_t>(k);
        p.faces[i].faceParente = source.faces[i].faceParente;
        p.faces[i].positionCharniere = source.faces[i].positionCharniere;
    }
    // A closed net keeps the shared vertices and edges of the source, whereas an open one gives
    // each face its own copies. Placements are not computed in this case.
    if (p.ferme) {
        p.nombreSommets = source.nombreSommets;
        p.nombreAretes = source.nombreAretes;
        p.sommets = source.sommets;
        p.aretes = source.aretes;
        for (int k = 0; k < source.nombreFaces; ++k) {
            const auto i = static_cast<std::size_t>(k);
            p.faces[i].nombreCotes = source.faces[i].nombreCotes;
            p.faces[i].sommets = source.faces[i].sommets;
            p.faces[i].plan = source.faces[i].plan;
            p.faces[i].angleRotation = 0;
        }
        return 0;
    }
    const auto V = [&](int k) { return source.sommets[k - 1u]; };
    for (int g = 2; g <= source.nombreFaces; ++g) {
        const TfacePolyedre& face = source.faces[g - 1u];
        TfacePatron& cible = p.faces[g - 1u];
        const Tpoint3 n = normalePlan(face.plan), np = normalePlan(source.faces[face.faceParente - 1u].plan);
        // The full angle between the two normals brings a face into its parent's plane. For a cube
        // that is 90 degrees, so an opening of 0.5 turns each face by 45.
        cible.angleRotation = ouverture * base::arcCosinus(scalaire(n, np));
        cible.placement = rotation(V(face.sommets[0]), V(face.sommets[1]), cible.angleRotation);
    }
    // A parent always has a lower number than the faces it opened, so going upwards its placement
    // is already complete. The face's own turn is applied first, in the closed position, then the
    // parent's.
    for (int g = 2; g <= source.nombreFaces; ++g) {
        TfacePatron& cible = p.faces[g - 1u];
        if (cible.faceParente > 1) cible.placement = compose(p.faces[cible.faceParente - 1u].placement, cible.placement);
    }
    p.faces[0].plan = source.faces[0].plan;
    p.faces[0].angleRotation = 0;

    p.nombreSommets = 0;
    p.nombreAretes = 0;
    const TfacePolyedre& f1 = source.faces[0];
    TfacePatron& c1 = p.faces[0];
    c1.nombreCotes = f1.nombreCotes;
    for (int k = 0; k < f1.nombreCotes; ++k) {
        p.sommets[p.nombreSommets++] = V(f1.sommets[static_cast<std::size_t>(k)]);
        c1.sommets[static_cast<std::size_t>(k)] = p.nombreSommets;
    }
    c1.sommets[f1.nombreCotes] = c1.sommets[0];
    for (int k = 0; k < f1.nombreCotes; ++k)
        if (!ajouteAretePatron(p, c1.sommets[static_cast<std::size_t>(k)], c1.sommets[k + 1u], 1))
            return raisonAretesPolyedre;
    for (int g = 2; g <= source.nombreFaces; ++g) {
        const TfacePolyedre& face = source.faces[g - 1u];
        TfacePatron& cible = p.faces[g - 1u];
        const TfacePatron& parent = p.faces[cible.faceParente - 1u];
        const int c = face.nombreCotes;
        cible.nombreCotes = static_cast<std::uint8_t>(c);
        // The hinge vertices are the parent's copies in the net, in reverse order, matching the b
        // and a stored by nouvelleFace.
        cible.sommets[0] = parent.sommets[cible.positionCharniere];
        cible.sommets[1] = parent.sommets[cible.positionCharniere - 1u];
        const Tpoint3 normale = tourne(cible.placement, normalePlan(face.plan));
        cible.plan = planPar(normale, p.sommets[cible.sommets[0] - 1u]);
        const auto haut = std::max(cible.sommets[0], cible.sommets[1]), bas = std::min(cible.sommets[0], cible.sommets[1]);
        for (int e = 0; e < p.nombreAretes; ++e) {
            TaretePolyedre& a = p.aretes[static_cast<std::size_t>(e)];
            // Only hinges get a second face; the other edges of an open net keep the same face
            // twice.
            if (a.premierSommet == haut && a.secondSommet == bas) a.secondeFace = static_cast<std::uint8_t>(g);
        }
        // The two hinge vertices exist already, so a face with c sides adds c - 2 vertices and c -
        // 1 edges. An open cube thus has 4 + 5 * 2 = 14 vertices and 4 + 5 * 3 = 19 edges.
        for (int k = 3; k <= c; ++k) {
            if (p.nombreSommets >= capaciteSommetsPolyedre) return raisonSommetsPatron;
            p.sommets[p.nombreSommets++] = place(cible.placement, V(face.sommets[k - 1u]));
            cible.sommets[k - 1u] = p.nombreSommets;
            if (!ajouteAretePatron(p, cible.sommets[k - 2u], cible.sommets[k - 1u], g)) return raisonAretesPolyedre;
        }
        cible.sommets[static_cast<std::size_t>(c)] = cible.sommets[0];
        if (!ajouteAretePatron(p, cible.sommets[c - 1u], cible.sommets[0], g)) return raisonAretesPolyedre;
    }
    return 0;
}

}  // namespace

// The opening is the object's real value, and the source its first antecedent. Failure marks the
// net invalid, whatever part of it was already built.
void calculePatron(TfigureKorimble& f, int objet) {
    Tsolide* s = solideObjet(f, objet);
    if (!s || s->genre != solidePatron) return;
    const TsolidePolyedre* source = polyedreObjet(f, antecedent(f, objet, 1));
    if (!source) return marqueInvalide(f, objet, raisonAntecedentNonValide);
    const std::uint16_t raison = construitPatron(static_cast<TsolidePatron&>(*s), *source, reelObjet1(f, objet));
    if (raison) marqueInvalide(f, objet, raison);
}

// ---- Measures ----------------------------------------------------------------------------------

double aireFace(const TsolidePolyedre& p, int face) {
    const TfacePolyedre& F = p.faces[face - 1u];
    if (F.nombreCotes < 3) return 0;
    const Tpoint3& a = p.sommets[F.sommets[0] - 1u];
    double somme = 0;
    // Cuts the face into triangles sharing its first vertex, two of them for a square. Adding
    // their lengths is right because the face is convex; the final halving turns parallelograms
    // into triangles.
    for (int k = 1; k < F.nombreCotes - 1; ++k)
        somme += norme(vectoriel(moins(p.sommets[F.sommets[static_cast<std::size_t>(k)] - 1u], a),
                                 moins(p.sommets[F.sommets[k + 1u] - 1u], a)));
    return somme / 2;
}

double airePolyedre(const TsolidePolyedre& p) {
    // A polygon's record holds the same face twice, once for each side, so only the first is
    // measured.
    if (p.polygone) return aireFace(p, 1);
    double somme = 0;
    for (int k = 1; k <= p.nombreFaces; ++k) somme += aireFace(p, k);
    return somme;
}

double volumePolyedre(const TsolidePolyedre& p) {
    double somme = 0;
    // Adds the pyramids from the centre to each face: unit normals make the plane's value the
    // height. A cube of side 2 gives 6 * 1 * 4 = 24, and a third of that is 8.
    for (int k = 1; k <= p.nombreFaces; ++k) somme += std::fabs(valeur(p.faces[k - 1u].plan, p.centre)) * aireFace(p, k);
    return somme / 3;
}

double perimetrePolygone(const TsolidePolyedre& p) {
    const TfacePolyedre& F = p.faces[0];
    double somme = 0;
    // The last step uses the repeated first vertex at the end of the list, so the closing side is
    // counted without a special case.
    for (int k = 0; k < F.nombreCotes; ++k)
        somme += norme(moins(p.sommets[F.sommets[k + 1u] - 1u], p.sommets[F.sommets[static_cast<std::size_t>(k)] - 1u]));
    return somme;
}

}  // namespace kr
