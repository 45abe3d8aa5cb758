#include "plane/model/fonctionsobjets.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/chaines.h"
#include "base/erreurs.h"
#include "base/nombres.h"
#include "plane/model/catalogue.h"
#include "plane/model/expressionsstockees.h"
#include "plane/model/fonctions.h"
#include "plane/model/formules.h"
#include "plane/model/machine.h"
#include "plane/model/objets.h"

namespace vr {

namespace {

constexpr std::size_t longueurMaxGroupe = 80;
constexpr std::uint8_t modeAccesTexte = 1;

// Which dummy variable stands alone in an image without instruction.
enum : std::uint8_t { variableN = 1, variableTerme1 = 2, variableTerme2 = 3 };

Tfonction& fonctionDeObjet(const TfigureVarenda& figure, int objet) {
    Tfonction* f = fonctionObjet(figure, static_cast<std::uint8_t>(objet));
    if (!f) throw base::ErreurIntervalle("function object without record");
    return *f;
}

Tfonction& fonctionParValeursDeCase(const TfigureVarenda& figure, std::uint8_t caseFonction) {
    Tfonction* f = nullptr;
    if (figure.stockFonctions && caseFonction >= 1 && caseFonction <= capaciteStockFonctions)
        f = figure.stockFonctions->fonctions[caseFonction - 1u];
    if (!f || f->genreFonction != fonctionParValeurs) throw base::ErreurIntervalle("function by values");
    return *f;
}

// The nested references of a record are rebuilt at each preparation; those it owns are freed.
void videImbriquees(Tfonction& f) {
    for (std::size_t k = 0; k < f.fonctionsImbriquees.size(); ++k) {
        if (f.imbriqueesPossedees[k]) libereFonction(f.fonctionsImbriquees[k]);
        f.fonctionsImbriquees[k] = nullptr;
        f.imbriqueesPossedees[k] = 0;
    }
}

// The first index a real gives, rounded half to even; a real outside the 32-bit range is brought
// to its end, and no number gives 0.
std::int32_t indiceArrondi(double x) {
    if (std::isnan(x)) return 0;
    const double b = std::nearbyint(x);
    if (b <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (b >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(b);
}

// Loads the record from the object's stored formula; the unit of length only matters when there
// are instructions to run.
TenteteProgramme chargeFormule(const TfigureVarenda& figure, int objet, int expression, Tfonction& f) {
    const TenteteProgramme h = chargeProgrammeStocke(figure, expression, f, &f.fonctionsImbriquees);
    if (!h.sansInstruction()) f.registres[registreUnite] = valeurUniteLongueur(figure, objet);
    return h;
}

// An image without instruction whose lone operand is an object: the formula is that object's
// value.
bool objetSeul(const TfigureVarenda& figure, const TenteteProgramme& h, Tfonction& f) {
    if (h.nbObjets != 1) return false;
    f.estConstante = 1;
    f.valeurConstante = reelObjet1(figure, f.programme[3]);
    return true;
}

// The position just after the ")" that closes the text's first parenthesised group (from 1),
// 0 when the count of open parentheses never falls from 1 to 0.
std::size_t finGroupe(std::string_view t) {
    int ouvertes = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '(') {
            ++ouvertes;
        } else if (t[i] == ')') {
            if (ouvertes == 1) return i + 1;
            --ouvertes;
        }
    }
    return 0;
}

std::size_t virguleHorsParentheses(std::string_view t) {
    int profondeur = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '(') ++profondeur;
        else if (t[i] == ')') --profondeur;
        else if (t[i] == ',' && profondeur == 0) return i;
    }
    return std::string_view::npos;
}

// One coordinate of a point: a formula while the figure runs lines one by one, a plain number
// otherwise.
bool litCoordonnee(const TfigureVarenda& figure, std::string_view texte, double& valeur) {
    if (figure.executionEnLignes) {
        std::uint16_t erreur = 0;
        valeurExpression(figure, texte, modeAccesTexte, erreur, valeur);
        return erreur == 0;
    }
    bool estNombre = false;
    valeur = base::valeurDeTexteControlee(texte, estNombre);
    return estNombre;
}

}  // namespace

void calculeFonctionFormule(TfigureVarenda& figure, int objet) {
    Tfonction& f = fonctionDeObjet(figure, objet);
    videImbriquees(f);
    const int e = expressionObjet1(figure, objet);
    f.estConstante = expressionNumero(figure, e).marqueConstante;
    f.variableSeule = {};
    if (f.estConstante) {
        f.valeurConstante = reelObjet1(figure, objet);
        return;
    }
    const TenteteProgramme h = chargeFormule(figure, objet, e, f);
    if (!h.sansInstruction() || objetSeul(figure, h, f)) return;
    const std::uint8_t variable = f.programme[3];
    if (variable >= 1 && variable <= f.variableSeule.size()) f.variableSeule[variable - 1u] = 1;
}

void calculeSuiteNonRecurrente(TfigureVarenda& figure, int objet) {
    Tfonction& s = fonctionDeObjet(figure, objet);
    videImbriquees(s);
    s.premierIndice = indiceArrondi(reelObjet1(figure, objet));
    s.nSeul = 0;
    const int e = expressionObjet2(figure, objet);
    s.estConstante = expressionNumero(figure, e).marqueConstante;
    if (s.estConstante) {
        s.valeurConstante = reelObjet2(figure, objet);
        return;
    }
    const TenteteProgramme h = chargeFormule(figure, objet, e, s);
    if (!h.sansInstruction() || objetSeul(figure, h, s)) return;
    s.nSeul = 1;
}

void calculeSuiteRecurrente(TfigureVarenda& figure, int objet) {
    Tfonction& s = fonctionDeObjet(figure, objet);
    videImbriquees(s);
    s.premierIndice = indiceArrondi(reelObjet1(figure, objet));
    const int e = expressionObjet2(figure, objet);
    s.estConstante = expressionNumero(figure, e).marqueConstante;
    s.nSeul = 0;
    s.alternee = 0;
    s.ordreDeux = objetNumero(figure, objet).codeConstruction == codeSuiteRecurrenteOrdreDeux ? 1 : 0;
    s.terme0 = reelObjet6(figure, objet);
    if (s.ordreDeux) s.terme1 = reelObjet7(figure, objet);
    s.indiceEchec = 0;
    remetCacheAuDebut(s);
    if (s.estConstante) {
        s.valeurConstante = reelObjet2(figure, objet);
        return;
    }
    const TenteteProgramme h = chargeFormule(figure, objet, e, s);
    if (!h.sansInstruction() || objetSeul(figure, h, s)) return;
    switch (s.programme[h.longueur - 1u]) {
        case variableN: s.nSeul = 1; break;
        case variableTerme1:  // u(n) = u(n-1): the last first term from then on
            s.estConstante = 1;
            s.valeurConstante = s.ordreDeux ? s.terme1 : s.terme0;
            break;
        case variableTerme2: s.alternee = 1; break;
        default: break;
    }
}

void indicePremierTermeNul(TfigureVarenda& figure, int objet, bool& erreur, std::int32_t& indice) {
    erreur = true;
    Tfonction* f = fonctionObjet(figure, static_cast<std::uint8_t>(objet));
    if (!f) return;
    if (f->genreFonction == fonctionSuite) premierTermeNulSuite(*f, erreur, indice);
    else if (f->genreFonction == fonctionSuiteRecurrente) premierTermeNulSuiteRecurrente(*f, erreur, indice);
}

void premierTermeNulSuite(Tfonction& s, bool& erreur, std::int32_t& indice) {
    base::premierTermeNulSuite<dialectePlan>(s, erreur, indice);
}

void premierTermeNulSuiteRecurrente(Tfonction& s, bool& erreur, std::int32_t& indice) {
    base::premierTermeNulSuiteRecurrente<dialectePlan>(s, erreur, indice);
}

void analysePointsFonction(TfigureVarenda& figure, std::uint8_t caseFonction, std::string texte,
                           std::uint16_t& erreur) {
    if (erreur >= dernierCodeNonBloquant) return;
    Tfonction& f = fonctionParValeursDeCase(figure, caseFonction);
    while (true) {
        const std::size_t debut = texte.find_first_not_of(" ,");
        texte.erase(0, debut == std::string::npos ? texte.size() : debut);
        if (texte.empty()) return;
        const std::size_t fin = finGroupe(texte);
        if (fin == 0) {
            erreur = erreurSyntaxe;
            return;
        }
        std::string groupe = texte.substr(0, fin);
        texte.erase(0, fin);
        base::coupe(groupe, longueurMaxGroupe);
        if (groupe.front() != '(') {
            erreur = erreurSyntaxe;
            return;
        }
        groupe = groupe.substr(1, groupe.size() - 2);
        if (groupe.empty()) {
            erreur = erreurDonneeManquante;
            return;
        }
        const std::size_t virgule = virguleHorsParentheses(groupe);
        if (virgule == std::string::npos) {
            erreur = erreurSyntaxe;
            return;
        }
        double x = 0, y = 0;
        const std::string_view g = groupe;
        if (!litCoordonnee(figure, g.substr(0, virgule), x) || !litCoordonnee(figure, g.substr(virgule + 1), y)) {
            nomErreur1.affecte(groupe);
            erreur = erreurValeurIncorrecte;
            return;
        }
        if (!ajoutePointFonction(f, x, y)) {
            erreur = erreurStructureSaturee;
            return;
        }
    }
}

void analyseDomaine(TfigureVarenda& figure, std::uint8_t caseFonction, std::string texte, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    Tfonction& f = fonctionParValeursDeCase(figure, caseFonction);
    texte = base::supprimeBlancs(texte);
    if (texte.empty()) return;
    texte += ',';
    base::remplaceToutLong(texte, "-inf", base::texteReel(f.xMin));
    base::remplaceToutLong(texte, "+inf", base::texteReel(f.xMax));
    std::size_t debut = 0;
    for (std::size_t fin; (fin = texte.find(',', debut)) != std::string::npos; debut = fin + 1) {
        std::string article = texte.substr(debut, fin - debut);
        for (std::size_t p; (p = article.find("...")) != std::string::npos;) article.erase(p, 1);
        const std::size_t points = article.find("..");
        double a = 0, b = 0;
        if (points != std::string::npos) {
            valeurExpression(figure, article.substr(0, points), modeAccesTexte, erreur, a);
            if (erreur == 0) valeurExpression(figure, article.substr(points + 2), modeAccesTexte, erreur, b);
        } else {
            valeurExpression(figure, article, modeAccesTexte, erreur, a);
            b = a;
        }
        if (erreur != 0) return;
        supprimePointsFonction(f, a, b);
    }
}

}  // namespace vr
