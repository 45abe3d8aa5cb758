#include "plane/model/expressionsstockees.h"

#include <algorithm>

#include "base/erreurs.h"
#include "plane/model/machine.h"
#include "plane/model/objets.h"

namespace vr {

namespace {

// Bytes of a code image before its operand objects: type, operand count, dummy-variable count.
constexpr int tailleEntete = 3;

bool estAppele(TcategorieObjet c) {
    return c == categorieFonction || c == categorieSuite || c == categorieFonction2 ||
           c == categorieFonction3;
}

bool aDeuxReels(TcategorieObjet c) { return c == categoriePoint || c == categorieVecteur; }

// The lone operand of an image without instruction: its 4th byte.
std::uint8_t operandeSeul(const TexecutionProgramme& x) { return x.programme[tailleEntete]; }

}  // namespace

TenteteProgramme chargeProgrammeStocke(const TfigureVarenda& f, int expression, TexecutionProgramme& x,
                                       std::array<Tfonction*, capaciteFonctionsImbriquees>* imbriquees) {
    const TdescripteurExpression& d = expressionNumero(f, expression);
    TenteteProgramme h;
    h.longueur = d.nbOperandes;
    if (h.longueur <= tailleEntete || h.longueur > capaciteProgramme || d.premierOperande < 1 ||
        d.premierOperande + h.longueur - 1 > capaciteOctetsOperandes)
        throw base::ErreurIntervalle("code image of a formula");
    const auto image = f.octetsOperandes.begin() + (d.premierOperande - 1);
    std::copy_n(image, h.longueur, x.programme.begin());
    h.type = x.programme[0];
    h.nbObjets = x.programme[1];
    h.nbVariables = x.programme[2];
    if (h.sansInstruction()) return h;

    if (d.nbConstantes > capaciteConstantesFormule) throw base::ErreurIntervalle("constants of a formula");
    for (int c = 0; c < d.nbConstantes; ++c)
        x.registres[premierRegistreConstante + c] = constanteNumero(f, d.premiereConstante + c);
    int r = premierRegistreOperande;
    for (int k = 1; k <= h.nbObjets; ++k) {
        const std::uint8_t o = x.programme[tailleEntete + k - 1];
        const TcategorieObjet c = objetNumero(f, o).categorie;
        if (estAppele(c)) {
            if (imbriquees && k <= capaciteFonctionsImbriquees) (*imbriquees)[k - 1] = fonctionObjet(f, o);
            continue;
        }
        if (r + (aDeuxReels(c) ? 1 : 0) > dernierRegistre) throw base::ErreurIntervalle("operands of a formula");
        x.registres[r++] = reelObjet1(f, o);
        if (aDeuxReels(c)) x.registres[r++] = reelObjet2(f, o);
    }
    x.debutProgramme = static_cast<std::uint8_t>(h.nbObjets + h.nbVariables + tailleEntete + 1);
    x.finProgramme = h.longueur;
    return h;
}

void evalueExpressionStockee(const TfigureVarenda& f, int objet, int expression,
                             const TparametresExpression& parametres, bool& erreur, double& x, double& y) {
    erreur = false;
    if (expressionNumero(f, expression).marqueConstante) return;
    TexecutionProgramme zone;  // the work area of this run
    const TenteteProgramme h = chargeProgrammeStocke(f, expression, zone);
    const bool vecteur = h.type == typeVecteur;
    if (h.sansInstruction()) {
        const std::uint8_t seul = operandeSeul(zone);
        if (h.nbObjets == 1) {
            x = reelObjet1(f, seul);
            if (vecteur) y = reelObjet2(f, seul);
            return;
        }
        if (seul < 1 || seul + (vecteur ? 1 : 0) > nombreParametresExpression)
            throw base::ErreurIntervalle("dummy variable of a formula");
        x = parametres[seul - 1u];
        if (vecteur) y = parametres[seul];
        return;
    }
    std::copy(parametres.begin(), parametres.end(), zone.registres.begin() + premierRegistreVariable);
    zone.registres[registreUnite] = valeurUniteLongueur(f, objet);
    const std::uint8_t n = h.nbObjets;
    erreur = executeProgramme(zone, [&](unsigned k, unsigned, double x1, double x2, double x3, double& v) {
        if (k < 1 || k > n) return true;
        bool echec = false;
        valeurFonctionObjet(f, zone.programme[tailleEntete + k - 1], echec, v, x1, x2, x3);
        return echec;
    });
    if (erreur) return;
    x = zone.registres[registreResultat];
    y = zone.registres[registreResultat + 1];
}

double valeurExpressionObjet(TfigureVarenda& f, int objet, int k, int i) {
    TdescripteurObjet& d = objetNumero(f, objet);
    const int e = d.premiereExpression + k - 1;
    const TdescripteurExpression& x = expressionNumero(f, e);
    if (x.marqueConstante) return reelObjet(f, objet, i);
    static constexpr TparametresExpression aucun{};
    bool erreur = false;
    double vx = 0, vy = 0;
    evalueExpressionStockee(f, objet, e, aucun, erreur, vx, vy);
    d.nonValide = erreur ? 1 : 0;
    if (erreur) {
        d.raisonNonValide = raisonCalculImpossible;
        return 0;
    }
    reelNumero(f, d.premierReel + i - 1) = vx;
    if (octetOperandeNumero(f, x.premierOperande) == typeVecteur) reelNumero(f, d.premierReel + i) = vy;
    return vx;
}

std::unique_ptr<TexpressionCompilee> chargeExpressionStockee(const TfigureVarenda& f, int objet, int expression,
                                                             int reel) {
    auto x = std::make_unique<TexpressionCompilee>();
    x->registreParametre = premierRegistreVariable;
    x->erreurExecution = 0;
    if (expressionNumero(f, expression).marqueConstante) {
        x->arretExecution = 1;
        x->registres[registreResultat] = reelNumero(f, reel);
        return x;
    }
    const TenteteProgramme h = chargeProgrammeStocke(f, expression, *x);
    x->nbObjetsProgramme = h.nbObjets;
    x->nbVariablesProgramme = h.nbVariables;
    if (h.sansInstruction()) {
        x->arretExecution = 1;
        if (h.nbObjets == 1) {
            const std::uint8_t seul = operandeSeul(*x);
            x->registres[registreResultat] = reelObjet1(f, seul);
            if (h.type == typeVecteur) x->registres[registreResultat + 1] = reelObjet2(f, seul);
        } else {
            x->registreParametre = registreResultat;  // writing the parameter writes the result
        }
        return x;
    }
    x->arretExecution = 0;
    x->registres[registreUnite] = valeurUniteLongueur(f, objet);
    return x;
}

}  // namespace vr
