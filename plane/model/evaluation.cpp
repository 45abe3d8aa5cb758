// Running figure formulas: compiled records, the value of a typed formula, and the function
// records that calls reach, by the shared evaluators bound to the plane's dialect. The value of
// a record made by a prototype is computed here, in its plane sub-figure.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>

#include "base/fonctionsformules.h"
#include "plane/model/formules.h"
#include "plane/model/machine.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"

namespace vr {

std::unique_ptr<TexpressionCompilee> compileExpression(const TfigureVarenda& figure,
                                                       const TanalyseExpression& a) {
    return base::compileExpression(dialectePlan, FigureFormulesVarenda(figure), a);
}

void evalueExpressionCompilee(const TfigureVarenda& figure, TexpressionCompilee& x) {
    base::evalueExpressionCompilee<dialectePlan>(FigureFormulesVarenda(figure), x);
}

namespace {

constexpr std::size_t longueurNombreSimple = 24;

// A plain decimal number, "-" allowed in front, "." only between digits: its value, as the
// analyser reads it. Zero is left to the analyser, which alone knows the sign it gives "-0".
bool nombreSimple(std::string_view t, double& v) {
    if (t.empty() || t.size() > longueurNombreSimple) return false;
    const bool negatif = t.front() == '-';
    if (negatif) t.remove_prefix(1);
    if (t.empty() || t.front() == '.' || t.back() == '.') return false;
    int points = 0;
    for (const char c : t) {
        if (c == '.') ++points;
        else if (c < '0' || c > '9') return false;
    }
    if (points > 1) return false;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v) || v == 0) return false;
    if (negatif) v = -v;
    return true;
}

}  // namespace

void valeurExpression(const TfigureVarenda& figure, std::string_view texte, std::uint8_t modeAcces,
                      std::uint16_t& erreur, double& valeur) {
    // The numbers of sentences such as a free object's parameters at every step of a drag.
    if (double v = 0; nombreSimple(texte, v)) {
        erreur = 0;
        valeur = v;
        return;
    }
    base::valeurExpression<dialectePlan>(langageFormules(), FigureFormulesVarenda(figure), texte, modeAcces,
                                         erreur, valeur);
}

// ---------------------------------------------------------------------------------------------
// Function records

void remetCacheAuDebut(Tfonction& s) { base::remetCacheAuDebut(s); }

void evalueFonction(Tfonction* f, bool& erreur, double& valeur, double x1, double x2, double x3) {
    base::evalueFonction<dialectePlan>(f, erreur, valeur, x1, x2, x3);
}

void valeurFonctionPrototype(Tfonction& f, bool& erreur, double& valeur, double x1, double x2, double x3) {
    erreur = false;
    valeur = 0;
    TfigureVarenda* sf = f.sousFigure;
    if (!sf || f.nbEntrees == 0 || f.nbEntrees > f.reelsEntrees.size()) {
        erreur = true;
        return;
    }
    const double x[] = {x1, x2, x3};
    for (std::size_t k = 0; k < f.nbEntrees; ++k) reelNumero(*sf, f.reelsEntrees[k]) = x[k];
    for (int o = f.premierObjetARecalculer; o <= sf->nbObjets; ++o)
        if (f.objetsARecalculer.contient(static_cast<unsigned>(o))) recalculeObjet(*sf, o);
    if (objetNumero(*sf, sf->nbObjets).nonValide) {
        erreur = true;
        return;
    }
    valeur = reelNumero(*sf, f.reelResultat);
}

void valeurFonctionObjet(const TfigureVarenda& figure, int objet, bool& erreur, double& valeur,
                         double x1, double x2, double x3) {
    evalueFonction(fonctionObjet(figure, static_cast<std::uint8_t>(objet)), erreur, valeur, x1, x2, x3);
}

void valeurFonctionFormule(Tfonction& f, bool& erreur, double& valeur, double x1, double x2, double x3) {
    base::valeurFonctionFormule<dialectePlan>(f, erreur, valeur, x1, x2, x3);
}

void termeSuite(Tfonction& s, bool& erreur, double& valeur, double x) {
    base::termeSuite<dialectePlan>(s, erreur, valeur, x);
}

void termeSuiteRecurrente(Tfonction& s, bool& erreur, double& valeur, double x) {
    base::termeSuiteRecurrente<dialectePlan>(s, erreur, valeur, x);
}

void valeurFonctionParValeurs(const Tfonction& f, bool& erreur, double& valeur, double x) {
    base::valeurFonctionParValeurs(f, erreur, valeur, x);
}

bool ajoutePointFonction(Tfonction& f, double x, double y) { return base::ajoutePointFonction(f, x, y); }

void supprimePointsFonction(Tfonction& f, double a, double b) { base::supprimePointsFonction(f, a, b); }

}  // namespace vr

template <>
void base::valeurFonctionConstruite<vr::Tfonction>(vr::Tfonction& fonction, bool& erreur, double& valeur,
                                                   double x1, double x2, double x3) {
    vr::valeurFonctionPrototype(fonction, erreur, valeur, x1, x2, x3);
}
