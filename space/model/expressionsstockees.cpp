#include "space/model/expressionsstockees.h"

#include <algorithm>

#include "base/erreurs.h"
#include "space/foundation/objets.h"
#include "space/model/machine.h"

namespace kr {

namespace {

using base::TexecutionProgramme;

// Bytes of a code image before its operand objects: type, operand count, dummy-variable count.
constexpr int tailleEntete = 3;

bool estAppele(TcategorieObjet c) {
    return c == categorieFonction || c == categorieSuite || c == categorieFonction2 || c == categorieFonction3;
}

bool aTroisReels(TcategorieObjet c) { return c == categoriePoint || c == categorieVecteur; }

// The lone operand of an image without instruction: its 4th byte.
std::uint8_t operandeSeul(const TexecutionProgramme& x) { return x.programme[tailleEntete]; }

}  // namespace

TenteteProgramme chargeProgrammeStocke(const TfigureKorimble& f, int expression, TexecutionProgramme& x) {
    const TdescripteurExpression& d = expressionNumero(f, expression);
    TenteteProgramme h;
    h.longueur = d.nbOperandes;
    if (h.longueur <= tailleEntete || h.longueur > base::capaciteProgramme || d.premierOperande < 1 ||
        d.premierOperande + h.longueur - 1 > capaciteOperandes)
        throw base::ErreurIntervalle("code image of a formula");
    const auto image = f.operandes.begin() + (d.premierOperande - 1);
    std::copy_n(image, h.longueur, x.programme.begin());
    h.type = x.programme[0];
    h.nbObjets = x.programme[1];
    h.nbVariables = x.programme[2];
    if (h.sansInstruction()) return h;

    if (d.nbConstantes > base::capaciteConstantesFormule) throw base::ErreurIntervalle("constants of a formula");
    for (int c = 0; c < d.nbConstantes; ++c)
        x.registres[base::premierRegistreConstante + c] = constanteNumero(f, d.premiereConstante + c);
    int r = base::premierRegistreOperande;
    for (int k = 1; k <= h.nbObjets; ++k) {
        const std::uint8_t o = x.programme[tailleEntete + k - 1];
        const TcategorieObjet c = objetNumero(f, o).categorie;
        if (estAppele(c)) continue;
        const int n = aTroisReels(c) ? 3 : 1;
        if (r + n - 1 > base::dernierRegistre) throw base::ErreurIntervalle("operands of a formula");
        for (int i = 1; i <= n; ++i) x.registres[r++] = reelObjet(f, o, i);
    }
    x.debutProgramme = static_cast<std::uint8_t>(h.nbObjets + h.nbVariables + tailleEntete + 1);
    x.finProgramme = h.longueur;
    return h;
}

void evalueExpressionStockee(const TfigureKorimble& f, int objet, int expression,
                             const TparametresExpression& parametres, bool& erreur, double& x, double& y,
                             double& z) {
    erreur = false;
    if (expressionNumero(f, expression).constante) return;
    TexecutionProgramme zone;  // the work area of this run
    const TenteteProgramme h = chargeProgrammeStocke(f, expression, zone);
    const bool vecteur = h.type == typeVecteur;
    if (h.sansInstruction()) {
        const std::uint8_t seul = operandeSeul(zone);
        if (h.nbObjets == 1) {
            x = reelObjet(f, seul, 1);
            if (vecteur) {
                y = reelObjet(f, seul, 2);
                z = reelObjet(f, seul, 3);
            }
            return;
        }
        if (seul < 1 || seul + (vecteur ? 2 : 0) > nombreParametresExpression)
            throw base::ErreurIntervalle("dummy variable of a formula");
        x = parametres[seul - 1u];
        if (vecteur) {
            y = parametres[seul];
            z = parametres[seul + 1u];
        }
        return;
    }
    std::copy(parametres.begin(), parametres.end(), zone.registres.begin() + base::premierRegistreVariable);
    zone.registres[base::registreUnite] = valeurUniteLongueur(f, objet);
    const std::uint8_t n = h.nbObjets;
    erreur = executeProgramme(zone, [&](unsigned k, unsigned, double x1, double x2, double x3, double& v) {
        if (k < 1 || k > n) return true;
        bool echec = false;
        valeurFonctionObjet(f, zone.programme[tailleEntete + k - 1], echec, v, x1, x2, x3);
        return echec;
    });
    if (erreur) return;
    x = zone.registres[base::registreResultat];
    y = zone.registres[base::registreResultat + 1];
    z = zone.registres[base::registreResultat + 2];
}

double valeurExpressionObjet(TfigureKorimble& f, int objet, int n, int k) {
    TdescripteurObjet& d = objetNumero(f, objet);
    const int e = d.premiereExpression + n - 1;
    const TdescripteurExpression& x = expressionNumero(f, e);
    if (x.constante) return reelObjet(f, objet, k);
    static constexpr TparametresExpression aucun{};
    bool erreur = false;
    double vx = 0, vy = 0, vz = 0;
    evalueExpressionStockee(f, objet, e, aucun, erreur, vx, vy, vz);
    if (erreur) {
        d.objetInvalide = 1;
        d.raisonInvalidite = raisonCalculImpossible;
        return 0;
    }
    reelNumero(f, d.premierReel + k - 1) = vx;
    if (operandeNumero(f, x.premierOperande) == typeVecteur) {
        reelNumero(f, d.premierReel + k) = vy;
        reelNumero(f, d.premierReel + k + 1) = vz;
    }
    return vx;
}

std::unique_ptr<TexpressionCompilee> compileExpressionStockee(const TfigureKorimble& f, int objet, int expression,
                                                              int reel) {
    auto x = std::make_unique<TexpressionCompilee>();
    x->registreParametre = base::premierRegistreVariable;
    x->erreurExecution = 0;
    if (expressionNumero(f, expression).constante) {
        x->arretExecution = 1;
        x->registres[base::registreResultat] = reelNumero(f, reel);
        return x;
    }
    const TenteteProgramme h = chargeProgrammeStocke(f, expression, *x);
    x->nbObjetsProgramme = h.nbObjets;
    x->nbVariablesProgramme = h.nbVariables;
    if (h.sansInstruction()) {
        x->arretExecution = 1;
        if (h.nbObjets == 1) {
            const std::uint8_t seul = operandeSeul(*x);
            x->registres[base::registreResultat] = reelObjet(f, seul, 1);
            if (h.type == typeVecteur) {
                x->registres[base::registreResultat + 1] = reelObjet(f, seul, 2);
                x->registres[base::registreResultat + 2] = reelObjet(f, seul, 3);
            }
        } else {
            x->registreParametre = base::registreResultat;  // writing the parameter writes the result
        }
        return x;
    }
    x->arretExecution = 0;
    x->registres[base::registreUnite] = valeurUniteLongueur(f, objet);
    return x;
}

}  // namespace kr
