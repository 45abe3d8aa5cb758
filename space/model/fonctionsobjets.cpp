#include "space/model/fonctionsobjets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "base/chaines.h"
#include "base/erreurs.h"
#include "base/fonctionsformules.h"
#include "base/nombres.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/expressionsstockees.h"
#include "space/model/formules.h"
#include "space/model/machine.h"
#include "space/model/moteur.h"

namespace kr {

namespace {

constexpr std::size_t longueurMaxGroupe = 80;
constexpr std::uint8_t modeAccesTexte = 1;
constexpr double indiceExtreme = 2e9;

// Which dummy variable stands alone in an image without instruction.
enum : std::uint8_t { variableN = 1, variableTerme1 = 2, variableTerme2 = 3 };

bool estAppelee(TcategorieObjet c) {
    return c == categorieFonction || c == categorieSuite || c == categorieFonction2 || c == categorieFonction3;
}

Tfonction& fonctionDeObjet(const TfigureKorimble& figure, int objet) {
    Tfonction* f = fonctionObjet(figure, objet);
    if (!f) throw base::ErreurIntervalle("function object without record");
    return *f;
}

Tfonction& fonctionParValeursDeCase(const TfigureKorimble& figure, std::uint8_t caseFonction) {
    Tfonction* f = nullptr;
    if (figure.stockFonctions && caseFonction >= 1 && caseFonction <= capaciteStockFonctions)
        f = figure.stockFonctions->fonctions[caseFonction - 1u];
    if (!f || f->genreFonction != base::fonctionParValeurs) throw base::ErreurIntervalle("function by values");
    return *f;
}

// The called records of a record are rebuilt at each loading; those it owns are freed.
void videAppelees(Tfonction& f) {
    for (std::size_t k = 0; k < f.fonctionsImbriquees.size(); ++k) {
        if (f.imbriqueesPossedees[k]) libereFonction(f.fonctionsImbriquees[k]);
        f.fonctionsImbriquees[k] = nullptr;
        f.imbriqueesPossedees[k] = 0;
    }
}

// The first index a real gives, rounded half to even and brought within +-2e9; no number
// gives 0.
std::int32_t indiceArrondi(double x) {
    if (std::isnan(x)) return 0;
    return static_cast<std::int32_t>(std::nearbyint(std::clamp(x, -indiceExtreme, indiceExtreme)));
}

// Loads the record from stored formula e: its image, constants and operand values, the records
// of the function objects it calls (operand k reached by call 200 + k), the object's unit of
// length when there are instructions to run.
TenteteProgramme chargeFormule(const TfigureKorimble& figure, int objet, int e, Tfonction& f) {
    const TenteteProgramme h = chargeProgrammeStocke(figure, e, f);
    if (h.sansInstruction()) return h;
    const int appels = std::min<int>(h.nbObjets, base::capaciteFonctionsImbriquees);
    for (int k = 1; k <= appels; ++k) {
        const std::uint8_t o = f.programme[2u + static_cast<unsigned>(k)];
        if (estAppelee(objetNumero(figure, o).categorie)) f.fonctionsImbriquees[k - 1u] = fonctionObjet(figure, o);
    }
    f.registres[base::registreUnite] = valeurUniteLongueur(figure, objet);
    return h;
}

// An image without instruction whose lone operand is an object: the formula is that object's
// value, taken now.
bool objetSeul(const TfigureKorimble& figure, const TenteteProgramme& h, Tfonction& f) {
    if (h.nbObjets != 1) return false;
    f.estConstante = 1;
    f.valeurConstante = reelObjet1(figure, f.programme[3]);
    return true;
}

// The position just after the ")" that closes the text's first parenthesised group, 0 when
// there is none.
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

bool litCoordonnee(const TfigureKorimble& figure, std::string_view texte, bool expressions, double& valeur) {
    if (expressions) {
        std::uint16_t erreur = 0;
        valeurExpression(figure, texte, modeAccesTexte, erreur, valeur);
        return erreur == 0;
    }
    bool estNombre = false;
    valeur = base::valeurDeTexteControlee(texte, estNombre);
    return estNombre;
}

}  // namespace

void evalueFonction(Tfonction* fonction, bool& erreur, double& valeur, double x, double y, double z) {
    base::evalueFonction<dialecteEspace>(fonction, erreur, valeur, x, y, z);
}

void evalueFonctionObjet(const TfigureKorimble& figure, int objet, bool& erreur, double& valeur, double x, double y,
                         double z) {
    evalueFonction(fonctionObjet(figure, objet), erreur, valeur, x, y, z);
}

void compileFonctionFormule(TfigureKorimble& figure, int objet) {
    Tfonction& f = fonctionDeObjet(figure, objet);
    videAppelees(f);
    const int e = expressionObjet1(figure, objet);
    f.estConstante = expressionNumero(figure, e).constante;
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

void compileSuite(TfigureKorimble& figure, int objet) {
    Tfonction& s = fonctionDeObjet(figure, objet);
    videAppelees(s);
    s.premierIndice = indiceArrondi(reelObjet1(figure, objet));
    s.nSeul = 0;
    const int e = expressionObjet2(figure, objet);
    s.estConstante = expressionNumero(figure, e).constante;
    if (s.estConstante) {
        s.valeurConstante = reelObjet2(figure, objet);
        return;
    }
    const TenteteProgramme h = chargeFormule(figure, objet, e, s);
    if (!h.sansInstruction() || objetSeul(figure, h, s)) return;
    s.nSeul = 1;
}

void compileSuiteRecurrente(TfigureKorimble& figure, int objet) {
    Tfonction& s = fonctionDeObjet(figure, objet);
    videAppelees(s);
    s.premierIndice = indiceArrondi(reelObjet1(figure, objet));
    const int e = expressionObjet2(figure, objet);
    s.estConstante = expressionNumero(figure, e).constante;
    s.nSeul = 0;
    s.alternee = 0;
    s.ordreDeux = objetNumero(figure, objet).codeConstruction == codeSuiteRecurrenteOrdreDeux ? 1 : 0;
    s.terme0 = reelObjet6(figure, objet);
    if (s.ordreDeux) s.terme1 = reelObjet7(figure, objet);
    s.indiceEchec = 0;
    base::remetCacheAuDebut(s);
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

void indicePremierTermeNul(TfigureKorimble& figure, int objet, bool& erreur, std::int32_t& indice) {
    erreur = true;
    Tfonction* f = fonctionObjet(figure, objet);
    if (!f) return;
    if (f->genreFonction == base::fonctionSuite) base::premierTermeNulSuite<dialecteEspace>(*f, erreur, indice);
    else if (f->genreFonction == base::fonctionSuiteRecurrente)
        base::premierTermeNulSuiteRecurrente<dialecteEspace>(*f, erreur, indice);
}

void analysePointsFonction(TfigureKorimble& figure, std::uint8_t caseFonction, std::string texte,
                           bool expressionsPermises, std::uint16_t& erreur) {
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
        if (!litCoordonnee(figure, g.substr(0, virgule), expressionsPermises, x) ||
            !litCoordonnee(figure, g.substr(virgule + 1), expressionsPermises, y)) {
            base::coupe(groupe, longueurMaxGroupe);
            nomErreur1.affecte(groupe);
            erreur = erreurValeurIncorrecte;
            return;
        }
        if (!base::ajoutePointFonction(f, x, y)) {
            erreur = erreurStructureSaturee;
            return;
        }
    }
}

void analyseDomaine(TfigureKorimble& figure, std::uint8_t caseFonction, std::string texte, std::uint16_t& erreur) {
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
        base::supprimePointsFonction(f, a, b);
    }
}

}  // namespace kr

template <>
void base::valeurFonctionConstruite<kr::Tfonction>(kr::Tfonction& f, bool& erreur, double& valeur, double x,
                                                   double y, double z) {
    erreur = false;
    valeur = 0;
    kr::TfigureKorimble* sf = f.sousFigure;
    if (!sf || f.nbEntrees == 0 || f.nbEntrees > f.reelsEntrees.size()) {
        erreur = true;
        return;
    }
    const double entrees[] = {x, y, z};
    for (std::size_t k = 0; k < f.nbEntrees; ++k) kr::reelNumero(*sf, f.reelsEntrees[k]) = entrees[k];
    for (int o = f.premierObjetARecalculer; o <= sf->nombreObjets; ++o)
        if (f.objetsARecalculer.contient(static_cast<unsigned>(o))) kr::recalculeObjet(*sf, o);
    if (sf->nombreObjets == 0 || kr::objetNumero(*sf, sf->nombreObjets).objetInvalide) {
        erreur = true;
        return;
    }
    valeur = kr::reelNumero(*sf, f.reelResultat);
}
