// Sets of reals: a set is an ordered list of bounds, each saying whether its point and the open
// interval after it belong to the set.
#include "plane/mathtext/ensembles.h"

#include <cmath>
#include <vector>

#include "base/chaines.h"
#include "base/ensemble.h"
#include "base/erreurs.h"
#include "base/export.h"
#include "plane/mathtext/evaluateur.h"

namespace vr {

// Reads set texts such as "[0,1[-{1/2}" into sorted bounds, combines the sets, and writes them
// back as text or as a condition on a variable. A text first has its words turned into one-byte
// marks, then lis splits it at its main operator and recurses down to single operands. Unions and
// intersections run through fusion; both differences are built on it with the complement. Failures
// go to codeErreurEnsemble, which keeps its first code until an entry point clears it, so a result
// counts only while that is 0. toleranceEnsembles decides when two bounds are the same point,
// during reading too.
double toleranceEnsembles = 1e-5;
std::int32_t codeErreurEnsemble = 0;
bool bornesFusionnees = false;

namespace {

constexpr char carVide = '\xC6';      // "vide"
constexpr char carInfini = '\xA5';    // "inf"
constexpr char carInter = '\xC7';     // "inter"
constexpr char carVideBis = '\xC8';   // empty set, whatever follows
constexpr char carDiffSym = '\x7F';   // symmetric difference
constexpr char carInterdit = '\xEC';

// Bit f + 4g: the operator found to the right (kind g) is the main one, or the left one (kind f).
constexpr std::uint16_t prioriteADroite = 0xA223;
// Bits 4, 6 and 7: the rest splits at an intersection and the left operator is another one, so the
// text splits on the left and the intersection binds tighter. A pair in neither mask is refused:
// "R-{1}-{2}" has f = 2 and g = 2, bit 10, hence error 19 until parentheses are written.
constexpr std::uint16_t prioriteAGauche = 0x00D0;

// "inf" is a single mark here, so this prefix is 4 bytes long; the cuts in litIntervalleOuListe
// use that length. droiteEntiere is built from it and must stay defined after it.
const std::string moinsInfiniVirgule = std::string("]-") + carInfini + ",";
const std::string virgulePlusInfini = std::string(",+") + carInfini + "[";
const std::string droiteEntiere = moinsInfiniVirgule + "+" + carInfini + "[";

// Returns false so that a reader can record the code and give up in one statement. A later code
// does not replace the first, which is the one closest to the cause.
bool erreur(std::int32_t code) {
    if (codeErreurEnsemble == 0) codeErreurEnsemble = code;
    return false;
}

void effaceBlancs(std::string& t) {
    base::supprimeCaracteres(t, base::Ensemble256::de({' ', '\\'}));
}

// The numbers serve as f and g in the priority masks and as the cases of combine, so the three
// must change together.
int genreOperateur(char c) {
    switch (c) {
    case 'U': return 0;
    case carInter: return 1;
    case '-': return 2;
    case carDiffSym: return 3;
    default: return -1;
    }
}

// End (exclusive) of the operand that starts the text; 0 on error.
std::size_t finOperande(std::string_view t) {
    // An operand has at least one character, so 0 cannot be a real end. Operators are looked for
    // only after this end: in "[-1,2]-{0}" the end is 6, and the minus of the bound is never taken
    // for a difference.
    std::size_t s = 0;
    for (;;) {
        if (s >= t.size()) return erreur(1), 0;
        const char c = t[s];
        switch (c) {
        case '(': {
            int profondeur = 0;
            for (std::size_t i = s; i < t.size(); ++i) {
                profondeur += (t[i] == '(') - (t[i] == ')');
                if (profondeur == 0) return i + 1;
            }
            return erreur(16), 0;
        }
        case 'R':
        case carVide:
            return s + 1;
        case '[':
        case ']': {
            // Either bracket closes an interval, since "[" is also an open right end: in
            // "]1,2[U{5}" the search stops at index 4 and the operand ends at 5.
            const std::size_t f = t.find_first_of("[]", s + 1);
            if (f == std::string_view::npos) return erreur(18), 0;
            return f + 1;
        }
        case '{': {
            const std::size_t f = t.find('}', s);
            if (f == std::string_view::npos) return erreur(17), 0;
            return f + 1;
        }
        case carVideBis:
            // The mark takes the following operand with it: the loop looks for the end of that
            // one, and lis reads the two together as the empty set. With nothing after it, the
            // result is error 1.
            ++s;
            continue;
        default:
            return erreur(1), 0;
        }
    }
}

struct Operateur {
    bool existe = false;
    std::size_t position = 0;
    int genre = 0;
};

// The main operator of the text; false on error.
bool chercheOperateurPrincipal(std::string_view t, Operateur& op) {
    // Takes the first operand and the operator after it, then recurses on the rest and weighs the
    // two operators against each other. When the operand fills the whole text, op.existe stays
    // false, which tells lis there is nothing left to split.
    op = {};
    const std::size_t fin = finOperande(t);
    if (fin == 0) return false;
    if (fin == t.size()) return true;
    const int f = genreOperateur(t[fin]);
    if (f < 0) return erreur(2);
    Operateur reste;
    if (!chercheOperateurPrincipal(t.substr(fin + 1), reste)) return false;
    if (!reste.existe) {
        op = {true, fin, f};
        return true;
    }
    const unsigned bit = 1u << (f + 4 * reste.genre);
    // The position found in the rest is shifted back to this text. In "{1}inter{2}U{3}", with
    // inter as one mark, f = 1 and g = 0 give bit 1, so the union wins: fin is 3, its place in the
    // rest is 3, and the result is 7.
    if (prioriteADroite & bit) op = {true, fin + 1 + reste.position, reste.genre};
    else if (prioriteAGauche & bit) op = {true, fin, f};
    else return erreur(19);
    return true;
}

void videPartie(TpartieDeR& p) { p = TpartieDeR{}; }

void droitePartie(TpartieDeR& p) {
    p = TpartieDeR{};
    p.depuisMoinsInfini = true;
}

// Keeps the text beside the value, so 1/2 is written back as typed. The form is checked before
// evaluation to give each fault its own code: in "[1,2,3]" the right end is "2,3", error 12. Both
// flags come out false for the caller to set.
bool litBorne(std::string_view texte, TbornePartieDeR& b) {
    if (texte.find(carInterdit) != std::string_view::npos) return erreur(20);
    if (texte.find(',') != std::string_view::npos) return erreur(12);
    if (texte.empty()) return erreur(9);
    if (texte.size() > 15) return erreur(14);
    double v = 0;
    bool analyse = false, evalue = false;
    evalueTexteExpression(texte, v, analyse, evalue);
    if (!analyse || !evalue) return erreur(6);
    b = TbornePartieDeR{std::string(texte), v, false, false};
    return true;
}

bool litIntervalleOuListe(std::string_view t, TpartieDeR& p) {
    videPartie(p);
    // lis passes one whole operand, so there are at least two characters and the last is the
    // closing bracket or brace. The cuts below depend on that.
    const char premier = t[0];
    const bool liste = premier == '{';
    const bool depuisMoinsInfini = t.substr(0, moinsInfiniVirgule.size()) == moinsInfiniVirgule;
    const bool droiteIncluse = t.back() == ']';
    const bool versPlusInfini = !liste && !droiteIncluse && t.find(virgulePlusInfini) != std::string_view::npos;

    std::string_view reste = t.substr(1);
    if (reste.find('U') != std::string_view::npos) return erreur(23);
    if (reste.find(carInter) != std::string_view::npos) return erreur(21);
    if (reste.find(carVide) != std::string_view::npos) return erreur(22);

    if (liste) {
        while (!reste.empty()) {
            const std::size_t v = reste.find(',');
            std::string_view element;
            if (v == std::string_view::npos) {
                element = reste.substr(0, reste.size() - 1);  // less the final "}"
                reste = {};
            } else {
                element = reste.substr(0, v);
                reste = reste.substr(v + 1);
            }
            // Each element joins the list as a one-point set through the union, which sorts it and
            // absorbs repeats: {3,1,3} becomes {1,3}. An empty element, as in "{}" or "{1,}",
            // fails in litBorne with 9.
            TpartieDeR point;
            if (!litBorne(element, point.bornes[0])) return false;
            point.nombreBornes = 1;
            point.bornes[0].incluse = true;
            TpartieDeR union_;
            reunionPartiesDeR(p, point, union_);
            if (codeErreurEnsemble) return false;
            p = union_;
        }
        return true;
    }
    if (depuisMoinsInfini) {
        // Drops the prefix and the closing bracket: for "]-inf,2]", 6 bytes once marked, this
        // takes 6 - 4 - 1 = 1 character, "2".
        const std::string_view borne = t.substr(moinsInfiniVirgule.size(), t.size() - moinsInfiniVirgule.size() - 1);
        if (!litBorne(borne, p.bornes[0])) return false;
        p.depuisMoinsInfini = true;
        p.nombreBornes = 1;
        p.bornes[0].incluse = droiteIncluse;
        return true;
    }
    if (versPlusInfini) {
        const std::size_t f = t.find(virgulePlusInfini);
        if (!litBorne(t.substr(1, f - 1), p.bornes[0])) return false;
        p.nombreBornes = 1;
        p.bornes[0].incluse = premier == '[';
        p.bornes[0].suivantIncluse = true;
        return true;
    }
    const std::size_t virgule = reste.find(',');
    if (virgule == std::string_view::npos) return erreur(3);
    TbornePartieDeR gauche, droite;
    if (!litBorne(reste.substr(0, virgule), gauche)) return false;
    if (!litBorne(reste.substr(virgule + 1, reste.size() - virgule - 2), droite)) return false;
    const bool gaucheIncluse = premier == '[';
    // Equal ends make a point, which exists only when both brackets include it: [2,2] is {2},
    // while [2,2[ is error 13. This uses its own fixed threshold, not toleranceEnsembles.
    if (std::fabs(gauche.valeur - droite.valeur) < 1e-10) {
        if (!gaucheIncluse || !droiteIncluse) return erreur(13);
        gauche.incluse = true;
        p.bornes[0] = gauche;
        p.nombreBornes = 1;
        return true;
    }
    gauche.incluse = gaucheIncluse;
    droite.incluse = droiteIncluse;
    // [5,2[ is ]2,5]. Ends closer than the tolerance but in order stay in order.
    if (gauche.valeur + toleranceEnsembles > droite.valeur && gauche.valeur > droite.valeur)
        std::swap(gauche, droite);
    // Set after the swap because these flags belong to the place in the list, whereas incluse
    // travels with its end.
    gauche.suivantIncluse = true;
    droite.suivantIncluse = false;
    p.bornes[0] = gauche;
    p.bornes[1] = droite;
    p.nombreBornes = 2;
    return true;
}

bool lis(std::string t, TpartieDeR& p);

bool combine(int genre, const TpartieDeR& a, const TpartieDeR& b, TpartieDeR& c) {
    switch (genre) {
    case 0: reunionPartiesDeR(a, b, c); break;
    case 1: intersectionPartiesDeR(a, b, c); break;
    case 2: differencePartiesDeR(a, b, c); break;
    default: differenceSymetriquePartiesDeR(a, b, c); break;
    }
    return codeErreurEnsemble == 0;
}

// Works on its own copy, since blanks are removed and ";" becomes "," before the split. An empty
// text, or empty parentheses, fails with 1 in finOperande, so t[0] exists further down.
bool lis(std::string t, TpartieDeR& p) {
    videPartie(p);
    effaceBlancs(t);
    for (char& c : t)
        if (c == ';') c = ',';
    Operateur op;
    if (!chercheOperateurPrincipal(t, op)) return false;
    if (op.existe) {
        TpartieDeR a, b;
        if (!lis(t.substr(0, op.position), a)) return false;
        if (!lis(t.substr(op.position + 1), b)) return false;
        return combine(op.genre, a, b, p);
    }
    switch (t[0]) {
    case '(':
        // The operand ended at the last character, so the first and last parentheses match each
        // other and can be stripped together.
        return lis(t.substr(1, t.size() - 2), p);
    case 'R':
        droitePartie(p);
        return true;
    case '[':
    case ']':
        // Must come before the interval reader, which would take the infinite right end for an
        // ordinary bound to evaluate.
        if (t == droiteEntiere) {
            droitePartie(p);
            return true;
        }
        return litIntervalleOuListe(t, p);
    case '{':
        return litIntervalleOuListe(t, p);
    default:
        return true;  // the empty set
    }
}

// Bounds of a merge before they are checked against the capacity of a set.
struct Bornes {
    bool depuisMoinsInfini = false;
    std::vector<TbornePartieDeR> b;
};

// Removes bounds where nothing changes: the point and the interval after it have the same
// membership as the interval before. This gives each set a single form, which the comparisons and
// writers below rely on.
void simplifie(Bornes& s) {
    while (!s.b.empty() && s.b[0].incluse == s.depuisMoinsInfini && s.b[0].suivantIncluse == s.depuisMoinsInfini)
        s.b.erase(s.b.begin());
    std::size_t k = 0;
    while (k + 1 < s.b.size()) {
        const bool avant = s.b[k].suivantIncluse;
        // k stays in place after a removal, since the next bound has to be compared with the same
        // interval. [1,2]U[2,3] yields bounds 1, 2, 3; 2 is inside on both sides and goes, leaving
        // [1,3].
        if (s.b[k + 1].incluse == avant && s.b[k + 1].suivantIncluse == avant) s.b.erase(s.b.begin() + k + 1);
        else ++k;
    }
}

void versPartie(const Bornes& s, TpartieDeR& c) {
    videPartie(c);
    // Checked after simplification, so only bounds that really count use up the 15 places. On
    // overflow the result is left empty with code 24.
    if (s.b.size() > nombreMaxBornes) {
        erreur(erreurTropDeBornes);
        return;
    }
    c.depuisMoinsInfini = s.depuisMoinsInfini;
    c.nombreBornes = static_cast<std::uint8_t>(s.b.size());
    for (std::size_t i = 0; i < s.b.size(); ++i) c.bornes[i] = s.b[i];
}

void fusion(const TpartieDeR& A, const TpartieDeR& B, TpartieDeR& C, bool reunion) {
    auto op = [reunion](bool x, bool y) { return reunion ? (x || y) : (x && y); };
    const double tol = toleranceEnsembles;
    Bornes s;
    // a and b say whether the interval just before the next bound lies in A and in B. Bounds are
    // taken in increasing order, and one present in a single set is combined with the current
    // state of the other. C is written at the very end, so it may be the same object as A or B.
    bool a = A.depuisMoinsInfini, b = B.depuisMoinsInfini;
    s.depuisMoinsInfini = op(a, b);
    int i = 0, j = 0;
    const int na = A.nombreBornes, nb = B.nombreBornes;
    bool coincidence = false, abandon = false;
    while (i < na && j < nb) {
        const TbornePartieDeR& x = A.bornes[i];
        const TbornePartieDeR& y = B.bornes[j];
        if (std::fabs(x.valeur - y.valeur) < tol) {
            // Bounds within the tolerance become one, with the text and value of A: 1/2 merged
            // with 0.5 is written 1/2.
            s.b.push_back({x.texte, x.valeur, op(x.incluse, y.incluse), op(x.suivantIncluse, y.suivantIncluse)});
            // ]1,2[U]2,3[: the point in neither set, each side in exactly one: nothing merged.
            const bool exception = reunion && !x.incluse && !y.incluse && (a != b) &&
                                   (x.suivantIncluse != y.suivantIncluse);
            if (!exception) coincidence = true;
            a = x.suivantIncluse;
            b = y.suivantIncluse;
            ++i;
            ++j;
        } else if (x.valeur < y.valeur) {
            s.b.push_back({x.texte, x.valeur, op(x.incluse, b), op(x.suivantIncluse, b)});
            a = x.suivantIncluse;
            ++i;
        } else {
            s.b.push_back({y.texte, y.valeur, op(y.incluse, a), op(y.suivantIncluse, a)});
            b = y.suivantIncluse;
            ++j;
        }
    }
    // Once a set has no bounds left, its state holds up to +inf. Being inside settles a union and
    // being outside settles an intersection, so the other set's remaining bounds are dropped;
    // otherwise they pass unchanged.
    const bool absorbant = reunion;
    if (i == na && j < nb) {
        if (a == absorbant) abandon = true;
        else
            for (; j < nb; ++j) s.b.push_back(B.bornes[j]);
    } else if (j == nb && i < na) {
        if (b == absorbant) abandon = true;
        else
            for (; i < na; ++i) s.b.push_back(A.bornes[i]);
    }
    const std::size_t emises = s.b.size();
    simplifie(s);
    if (reunion) {
        if (s.b.size() < emises || abandon || coincidence) bornesFusionnees = true;
    } else {
        if (coincidence || s.b.size() < static_cast<std::size_t>(na + nb)) bornesFusionnees = true;
    }
    versPartie(s, C);
}

}  // namespace

void prepareTexteEnsemble(std::string& t, std::size_t capacite) {
    // The reader knows the one-byte marks and not the words, so this has to run before
    // analyseTexteEnsemble; a raw "vide" would fail there.
    base::coupe(t, capacite);
    effaceBlancs(t);
    base::remplaceTout(t, "vide", std::string(1, carVide), capacite);
    base::remplaceTout(t, "inf", std::string(1, carInfini), capacite);
    base::remplaceTout(t, "inter", std::string(1, carInter), capacite);
    // An infinite end is always open.
    base::remplaceTout(t, std::string("[-") + carInfini, std::string("]-") + carInfini, capacite);
    base::remplaceTout(t, std::string("+") + carInfini + "]", std::string("+") + carInfini + "[", capacite);
}

void analyseTexteEnsemble(std::string_view texte, TpartieDeR& partie) {
    codeErreurEnsemble = 0;
    lis(std::string(texte), partie);
}

void reunionPartiesDeR(const TpartieDeR& a, const TpartieDeR& b, TpartieDeR& c) { fusion(a, b, c, true); }
void intersectionPartiesDeR(const TpartieDeR& a, const TpartieDeR& b, TpartieDeR& c) { fusion(a, b, c, false); }

// Flips every membership and keeps the bounds, so it cannot exceed the capacity, and applying it
// twice gives the set back: [1,2] becomes ]-inf,1[U]2,+inf[.
void complementairePartieDeR(TpartieDeR& p) {
    p.depuisMoinsInfini = !p.depuisMoinsInfini;
    for (int i = 0; i < p.nombreBornes; ++i) {
        p.bornes[i].incluse = !p.bornes[i].incluse;
        p.bornes[i].suivantIncluse = !p.bornes[i].suivantIncluse;
    }
}

void differencePartiesDeR(const TpartieDeR& a, const TpartieDeR& b, TpartieDeR& c) {
    TpartieDeR nonB = b;
    complementairePartieDeR(nonB);
    intersectionPartiesDeR(a, nonB, c);
}

// Takes the union less the intersection. The union is limited to 15 bounds like a final result,
// and exceeding them sets the error.
void differenceSymetriquePartiesDeR(const TpartieDeR& a, const TpartieDeR& b, TpartieDeR& c) {
    TpartieDeR u, i;
    reunionPartiesDeR(a, b, u);
    intersectionPartiesDeR(a, b, i);
    differencePartiesDeR(u, i, c);
}

void simplifiePartieDeR(TpartieDeR& p) {
    Bornes s;
    s.depuisMoinsInfini = p.depuisMoinsInfini;
    s.b.assign(p.bornes.begin(), p.bornes.begin() + p.nombreBornes);
    simplifie(s);
    versPartie(s, p);
}

bool estIncluse(const TpartieDeR& a, const TpartieDeR& b) {
    TpartieDeR d;
    differencePartiesDeR(a, b, d);
    return d.nombreBornes == 0 && !d.depuisMoinsInfini;
}

namespace {

// Compares bound by bound, which is meaningful only for simplified sets. Without avecPoints the
// membership of the bounds themselves is ignored, so [1,2] and ]1,2[ have the same form.
bool compareParties(const TpartieDeR& a, const TpartieDeR& b, bool avecPoints) {
    if (a.nombreBornes != b.nombreBornes || a.depuisMoinsInfini != b.depuisMoinsInfini) return false;
    for (int i = 0; i < a.nombreBornes; ++i) {
        const auto& x = a.bornes[i];
        const auto& y = b.bornes[i];
        if (!(std::fabs(x.valeur - y.valeur) < toleranceEnsembles)) return false;
        if (x.suivantIncluse != y.suivantIncluse) return false;
        if (avecPoints && x.incluse != y.incluse) return false;
    }
    return true;
}

}  // namespace

bool partiesIdentiques(const TpartieDeR& a, const TpartieDeR& b) { return compareParties(a, b, true); }
bool partiesDeMemeForme(const TpartieDeR& a, const TpartieDeR& b) { return compareParties(a, b, false); }

std::string partieDeREnTexte(const TpartieDeR& p) {
    if (p.nombreBornes == 0) return p.depuisMoinsInfini ? "R" : "vide";
    // The states say what is still open in the text: a brace, an interval waiting for its right
    // end, or nothing. ]-inf,2]U{5} goes from intervalle to dehors at 2, then to liste at 5, and
    // the last brace is added after the loop.
    enum { liste, intervalle, dehors } etat;
    std::string s;
    int k = 0;
    if (p.depuisMoinsInfini) {
        s = "]-inf,";
        etat = intervalle;
    } else {
        const auto& b = p.bornes[0];
        if (b.suivantIncluse) {
            s = (b.incluse ? "[" : "]") + b.texte + ",";
            etat = intervalle;
        } else {
            s = "{" + b.texte;
            etat = liste;
        }
        k = 1;
    }
    for (; k < p.nombreBornes; ++k) {
        const auto& b = p.bornes[k];
        switch (etat) {
        case liste:
            if (!b.suivantIncluse) {
                s += "," + b.texte;
            } else {
                s += (b.incluse ? "}U[" : "}U]") + b.texte + ",";
                etat = intervalle;
            }
            break;
        case intervalle:
            if (b.suivantIncluse) {
                // Inside an interval that goes on, a bound of a simplified set can only be a
                // missing point: R-{1} gives "]-inf,1[U]1,+inf[".
                s += b.texte + "[U]" + b.texte + ",";
            } else {
                s += b.texte + (b.incluse ? "]" : "[");
                etat = dehors;
            }
            break;
        case dehors:
            if (!b.suivantIncluse) {
                s += "U{" + b.texte;
                etat = liste;
            } else {
                s += (b.incluse ? "U[" : "U]") + b.texte + ",";
                etat = intervalle;
            }
            break;
        }
    }
    if (etat == liste) s += "}";
    else if (etat == intervalle) s += "+inf[";
    base::coupe(s, 255);
    return s;
}

namespace {

// Prepares and reads a set text; false when it is not a valid set.
bool litTexte(std::string_view texte, TpartieDeR& p) {
    std::string t(texte.substr(0, 255));
    prepareTexteEnsemble(t);
    analyseTexteEnsemble(t, p);
    return codeErreurEnsemble == 0;
}

}  // namespace

std::string normaliseTexteEnsemble(std::string_view texte) {
    codeErreurEnsemble = 0;
    TpartieDeR p;
    if (!litTexte(texte, p)) return {};
    return partieDeREnTexte(p);
}

std::string traduitEnsembleEnCondition(std::string_view variable, std::string_view texte) {
    const std::string x(variable.substr(0, 10));
    TpartieDeR p;
    codeErreurEnsemble = 0;
    if (!litTexte(texte, p)) return "???";
    const int n = p.nombreBornes;
    // With no bound left, the condition is one that holds for every value, or for none.
    if (n == 0) return p.depuisMoinsInfini ? "1>0" : "1<0";
    auto inf = [](bool incluse) { return std::string(incluse ? "<=" : "<"); };
    const auto& a = p.bornes[0];
    std::string s;
    if (n == 1) {
        if (p.depuisMoinsInfini) {
            if (a.incluse) s = x + "<=" + a.texte;
            else if (a.suivantIncluse) s = x + "<>" + a.texte;
            else s = x + "<" + a.texte;
        } else if (!a.suivantIncluse) {
            s = x + "=" + a.texte;
        } else {
            s = x + (a.incluse ? ">=" : ">") + a.texte;
        }
    } else if (n == 2 && !p.depuisMoinsInfini && a.suivantIncluse && !p.bornes[1].suivantIncluse) {
        // One bounded interval becomes a chained comparison, as in 1<=x<2.
        const auto& b = p.bornes[1];
        s = a.texte + inf(a.incluse) + x + inf(b.incluse) + b.texte;
    } else {
        enum { point, intervalle, apres } etat;
        int k = 0;
        if (p.depuisMoinsInfini) {
            s = "(" + x;
            etat = intervalle;
        } else {
            s = a.suivantIncluse ? "(" + a.texte + inf(a.incluse) + x : "(" + x + "=" + a.texte;
            etat = a.suivantIncluse ? intervalle : point;
            k = 1;
        }
        for (; k < n; ++k) {
            const auto& b = p.bornes[k];
            switch (etat) {
            case point:
            case apres: {
                // After a point the parenthesis is still open and is closed here; after an
                // interval's right end it is already closed. ]-inf,2]U{5} gives "(x<=2)ou(x=5)".
                const std::string debut = etat == point ? ")ou(" : "ou(";
                if (!b.suivantIncluse) {
                    s += debut + x + "=" + b.texte;
                    etat = point;
                } else {
                    s += debut + b.texte + inf(b.incluse) + x;
                    etat = intervalle;
                }
                break;
            }
            case intervalle:
                if (b.suivantIncluse) {
                    s += "<" + b.texte + ")ou(" + b.texte + "<" + x;
                } else {
                    s += inf(b.incluse) + b.texte + ")";
                    etat = apres;
                }
                break;
            }
        }
        if (etat == point || etat == intervalle) s += ")";
    }
    base::coupe(s, 255);
    return s;
}

std::uint8_t testeEgaliteEnsembles(std::string_view texteA, std::string_view texteB, std::uint8_t tolerance) {
    codeErreurEnsemble = 0;
    // The tolerance is given in hundredths, so 5 means 0.05. It is set before the texts are read
    // because the unions made while reading use it too.
    toleranceEnsembles = tolerance > 0 ? tolerance / 100.0 : 1e-5;
    std::uint8_t r;
    TpartieDeR a, b;
    if (!litTexte(texteA, a)) {
        r = 71;
    } else if (!litTexte(texteB, b)) {
        r = 72;
    } else if (partiesIdentiques(a, b)) {
        r = 0;
    } else {
        // 73 to 75 mean that the sets differ only in which bounds belong to them, 76 to 78 that
        // they differ more; within each group the order is A inside B, B inside A, neither. [1,2]
        // against ]1,2[ gives 74.
        const bool memeForme = partiesDeMemeForme(a, b);
        if (estIncluse(a, b)) r = memeForme ? 73 : 76;
        else if (estIncluse(b, a)) r = memeForme ? 74 : 77;
        else r = memeForme ? 75 : 78;
    }
    toleranceEnsembles = 1e-6;
    return r;
}

std::uint8_t verifieTexteEnsemble(std::string_view texte) {
    codeErreurEnsemble = 0;
    // Cleared here and in no other function, and set by any fusion made while reading. [1,3]U[2,5]
    // is valid but reduces to [1,5], so the answer is 79 and not 0.
    bornesFusionnees = false;
    TpartieDeR p;
    if (!litTexte(texte, p)) return 71;
    return bornesFusionnees ? 79 : 0;
}

}  // namespace vr

VK_EXPORT std::uint8_t testeEgaliteEnsembles(const base::ChaineCourte* a, const base::ChaineCourte* b,
                                             std::uint8_t tolerance) {
    // A null text gets the same code as an unreadable one on its side.
    if (!a) return 71;
    if (!b) return 72;
    return base::gardeEntree<std::uint8_t>(71, [&] { return vr::testeEgaliteEnsembles(a->vue(), b->vue(), tolerance); });
}
