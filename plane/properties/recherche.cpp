/*
 * Finds the objects of a figure that match a request by kind, construction codes, names,
 * antecedents or expressions. ChercheObj clears the results and runs a Recherche, which gathers
 * matching object numbers in a set and copies them into the record at the end. Antecedents and
 * expressions need exactly one code; expressions are tested numerically, by moving the free
 * objects at random and comparing values. The first error is stored in the record and stops the
 * search, and ChercheObj then empties the results and shows its text.
 */
#include "plane/properties/recherche.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>
#include <vector>

#include "base/chaines.h"
#include "base/etat.h"
#include "base/gardes.h"
#include "base/messages.h"
#include "plane/model/catalogue.h"
#include "plane/model/demande.h"
#include "plane/model/dependants.h"
#include "plane/model/figures.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/properties/executiontest.h"
#include "plane/properties/objetslibres.h"
#include "plane/text/lecture.h"
#include "plane/text/noms.h"
#include "platform/system.h"

namespace vr {

const char* const titreEchecRecherche = "Echec de la recherche par ChercheObj";

namespace {

// Names are compared and returned on their first ten characters, so two designations that differ
// only later count as the same.
constexpr std::size_t longueurComparee = 10;
constexpr int nombreEssaisExpressions = 251;
// Absolute, not relative: 2.95 matches 3, while 3.2 does not.
constexpr double ecartAdmis = 0.1;
constexpr int nombreMaxParametres = 4;
// The parameters, the catalogue's orders and its compared reals are all walked with an index
// bounded by this count, so the three sizes must change together.
static_assert(std::tuple_size_v<TordreRecherche> == nombreMaxParametres);
static_assert(sizeof(TligneCatalogue::reelsCompares) / sizeof(TreelsCompares) == nombreMaxParametres);
// "Every kind" in the form tests of names.
constexpr TcategorieObjet formeToutGenre = 0;

using Champs = std::vector<std::string>;

// Takes fields off the front of a copy until nothing is left, so an empty list gives no field at
// all rather than one empty field.
Champs champs(std::string_view liste) {
    Champs resultat;
    std::string reste(liste);
    while (!reste.empty()) {
        std::string champ;
        base::extraitChamp(reste, champ);
        resultat.push_back(std::move(champ));
    }
    return resultat;
}

std::string_view coupe10(std::string_view t) { return t.substr(0, std::min(t.size(), longueurComparee)); }

bool codeCherchable(unsigned c) { return usageCode(static_cast<std::uint16_t>(c), usageCherchable); }

// Kinds 18 and 20 are refused, as is any number above 22 other than genreQuelconque.
bool genreCherchable(unsigned g) { return (g >= 1 && g <= 17) || g == 19 || g == 21 || g == 22 || g == genreQuelconque; }

// "(AB)", "[AB)" or "[AB]" through two acceptable point names.
bool formeDeuxPoints(std::string_view t) {
    if (t.size() < 4) return false;
    const char ouvre = t.front(), ferme = t.back();
    if (!((ouvre == '(' && ferme == ')') || (ouvre == '[' && (ferme == ')' || ferme == ']')))) return false;
    // Point names can be longer than one character, so every split is tried: for "(A1B)" first A
    // and 1B, then A1 and B. The form passes if both halves of one split are acceptable names.
    const std::string_view dedans = t.substr(1, t.size() - 2);
    for (std::size_t i = 1; i < dedans.size(); ++i)
        if (nomAcceptable(categoriePoint, dedans.substr(0, i)) && nomAcceptable(categoriePoint, dedans.substr(i)))
            return true;
    return false;
}

bool formeVecteur(std::string_view t) {
    constexpr std::string_view debut = "vec(";
    // At least one character must stand between "vec(" and ")": "vec(u)" has six characters and
    // passes, "vec()" has five and fails. The prefix is accepted in either case.
    if (t.size() <= debut.size() + 1 || t.back() != ')') return false;
    for (std::size_t i = 0; i < debut.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(t[i])) != debut[i]) return false;
    return nomAcceptable(categorieVecteur, t.substr(debut.size(), t.size() - debut.size() - 1));
}

bool formeAcceptable(TcategorieObjet genre, std::string_view nom) {
    // Without a kind, a name passes if any one of the listed forms accepts it. Segments and
    // half-lines have no name of their own here and must be written through two points.
    switch (genre) {
        case formeToutGenre:
            return nomAcceptable(categorieCercle, nom) || nomAcceptable(categoriePoint, nom) || formeDeuxPoints(nom) ||
                   nomAcceptable(categorieFonction, nom) || formeVecteur(nom);
        case categorieDroite: return nomAcceptable(categorieDroite, nom) || formeDeuxPoints(nom);
        case categorieSegment:
        case categorieDemiDroite: return formeDeuxPoints(nom);
        case categorieVecteur: return formeVecteur(nom);
        default: return nomAcceptable(genre, nom);
    }
}

// One search: the record and where its failure stops it.
class Recherche {
public:
    // The figure is dereferenced at once, so the record must already have one; ChercheObj checks
    // this first.
    explicit Recherche(TrechercheObjet& r) : r_(r), f_(*r.figure) {}

    void execute() {
        // Either list selects the route that needs a single code. If both are given,
        // parExpressions runs and uses the antecedents itself to narrow its candidates.
        if (!r_.Exp.empty() || !r_.Ante.empty()) {
            const int code = seulCode();
            if (code < 0) return echoue(rechercheUnSeulCode);
            const auto c = static_cast<std::uint16_t>(code);
            if (!r_.Exp.empty() && (c == codeCourbeParametree || c == codeFonctionUneVariable ||
                                    c == codeGrapheFormule || c == codePolygone || c == codeCourbePolaire))
                return echoue(rechercheCodeSansExpressions);
            if (!r_.Ante.empty() && (c == codeBarycentre || c == codePolygone))
                return echoue(rechercheBarycentresPolygones);
            if (!r_.Exp.empty()) parExpressions(c);
            else parAntecedents(c, resultat_);
        } else {
            parGenreCodesEtNoms();
        }
        // Results are copied out only after a search without error, so a search stopped halfway
        // lists nothing.
        if (r_.erreur == 0) liste();
    }

private:
    TrechercheObjet& r_;
    TfigureVarenda& f_;
    TensembleObjets resultat_{};
    TcategorieObjet formeNoms_ = formeToutGenre;

    bool silencieux() const { return r_.silencieux != 0; }
    void echoue(std::uint8_t erreur) { r_.erreur = erreur; }
    bool enEchec() const { return r_.erreur != 0; }
    std::uint16_t code(int o) const { return f_.objets[static_cast<std::size_t>(o)].codeConstruction; }

    // The single code of codes; -1 when there are none or several.
    int seulCode() const {
        // Scans 0 to 255, so code 0 counts as a code here, whereas the search by kind and names
        // looks at 1 to 254.
        int seul = -1;
        for (unsigned c = 0; c < 256; ++c) {
            if (!r_.codes.contient(c)) continue;
            if (seul >= 0) return -1;
            seul = static_cast<int>(c);
        }
        return seul;
    }

    void parGenreCodesEtNoms() {
        if (!genreCherchable(r_.genre)) return echoue(rechercheGenreInexistant);
        // The kind the names are checked against: every kind when none is given, or when the
        // codes are of different categories.
        formeNoms_ = r_.genre == genreQuelconque ? formeToutGenre : r_.genre;
        // categorie starts at -1, takes the category of the first code and falls to 0 once another
        // differs. It then stays 0, because any later category is either different from 0 or equal
        // to it. Point codes alone therefore check names as points, while point and circle codes
        // together accept every form.
        if (!r_.codes.estVide()) {
            int categorie = -1;
            for (unsigned c = 1; c <= 254; ++c) {
                if (!r_.codes.contient(c)) continue;
                const int k = categorieConstruction(static_cast<std::uint16_t>(c));
                if (categorie >= 0 && k != categorie) categorie = formeToutGenre;
                else if (categorie < 0) categorie = k;
            }
            if (r_.genre == genreQuelconque && categorie > 0) formeNoms_ = static_cast<TcategorieObjet>(categorie);
            if (categorie == formeToutGenre) formeNoms_ = formeToutGenre;
        }
        // All codes are checked before any search: each must be searchable and, when a kind is
        // given, belong to it.
        for (unsigned c = 1; c <= 254; ++c) {
            if (!r_.codes.contient(c)) continue;
            if (!codeCherchable(c)) return echoue(rechercheCodesRefuses);
            if (r_.genre != genreQuelconque && categorieConstruction(static_cast<std::uint16_t>(c)) != r_.genre)
                return echoue(rechercheGenreEtCode);
        }
        // Without codes the kind alone filters; with codes the result is the union of the objects
        // found for each code.
        if (r_.codes.estVide()) {
            parNoms(0, r_.genre, formeNoms_, resultat_);
            return;
        }
        for (unsigned c = 1; c <= 254 && !enEchec(); ++c)
            if (r_.codes.contient(c)) parNoms(static_cast<std::uint16_t>(c), r_.genre, formeNoms_, resultat_);
    }

    // The objects of code c (0: any code, of category genre) that the list of names gives.
    void parNoms(std::uint16_t c, std::uint8_t genre, TcategorieObjet forme, TensembleObjets& trouves) {
        // A code, when given, decides alone and the kind is ignored. With code 0 the kind is
        // compared with the category of the object's construction.
        auto convient = [&](int o) {
            if (c != 0) return code(o) == c;
            return genre == genreQuelconque || categorieConstruction(code(o)) == genre;
        };
        // An empty list of names means no restriction. This loop starts at object 1, so predefined
        // objects can be found too, unlike in the searches by antecedents and expressions.
        if (r_.Noms.empty()) {
            for (int o = 1; o <= f_.nbObjets; ++o) {
                const bool pris = c != 0               ? code(o) == c
                                  : genre == genreQuelconque ? true
                                                             : f_.objets[static_cast<std::size_t>(o)].categorie == genre;
                if (pris) trouves.ajoute(static_cast<unsigned>(o));
            }
            return;
        }
        for (const std::string& nom : champs(r_.Noms)) {
            const int o = numeroObjetDesigne(f_, nom);
            if (o == 0) {
                // The form is checked only for a name that designates nothing. A well-formed name
                // that is unknown is skipped, an ill-formed one stops the search, and a silent
                // request skips both alike.
                if (!silencieux() && !formeAcceptable(forme, nom)) return echoue(rechercheNomsMalConstruits);
                continue;
            }
            if (convient(o)) trouves.ajoute(static_cast<unsigned>(o));
        }
    }

    // Field by field, in the order given; error 4 for a field of a wrong form.
    bool antecedentsEgaux(int o, const Champs& liste) {
        // "?" accepts any antecedent and "0" requires an empty place; other fields are compared
        // with the antecedent's designation. The list A,?,0 thus matches an object whose first
        // antecedent is A and whose third is empty, whatever the second is. Fields beyond the
        // object's own number of antecedents are not looked at.
        const TdescripteurObjet& d = f_.objets[static_cast<std::size_t>(o)];
        for (int k = 1; k <= d.nbAntecedentsObj; ++k) {
            const std::string champ = static_cast<std::size_t>(k) <= liste.size() ? liste[k - 1u] : std::string();
            if (champ == "?") continue;
            const std::uint8_t a = antecedentObjet(f_, o, k);
            if (champ == "0") {
                if (a == 0) continue;
                return false;
            }
            if (!silencieux() && !formeAcceptable(formeToutGenre, champ)) {
                echoue(rechercheAnteMalConstruits);
                return false;
            }
            // The empty place is tested after the form, so an ill-formed field is reported even
            // where the object has no antecedent.
            if (a == 0 || coupe10(champ) != coupe10(designationObjet(f_, a))) return false;
        }
        return true;
    }

    // An index outside the list leaves it unchanged, so short lists need no test by the caller.
    static void echange(Champs& liste, std::size_t i, std::size_t j) {
        if (i < liste.size() && j < liste.size()) std::swap(liste[i], liste[j]);
    }
    static bool estZero(const Champs& liste, std::size_t i) { return i < liste.size() && liste[i] == "0"; }

    bool essaisDeBaseTiennent(int o, std::uint16_t c, const Champs& liste) {
        const TligneCatalogue* ligne = ligneCatalogue(c);
        // A code without a catalogue row is tried in the given order only.
        const TessaisRecherche essais = ligne ? ligne->essaisRecherche : TessaisRecherche::liste;
        std::vector<Champs> listes{liste};
        if (essais == TessaisRecherche::echange12 || essais == TessaisRecherche::quadrilatere) {
            // The list itself is always kept as the first trial. A swap is left out when the later
            // field of the pair is "0", since it would move the empty place to the front of the
            // pair.
            if (!estZero(liste, 1)) echange(listes.emplace_back(liste), 0, 1);
        }
        if (essais == TessaisRecherche::echange23 && !estZero(liste, 2)) echange(listes.emplace_back(liste), 1, 2);
        if (essais == TessaisRecherche::quadrilatere) {
            if (!estZero(liste, 3)) echange(listes.emplace_back(liste), 2, 3);
            // For a quadrilateral A,B,C,D the trials are ABCD, BACD, ABDC and BADC. When one swap
            // is barred by a "0", this list repeats an earlier one, which costs a comparison but
            // changes nothing.
            Champs deux = liste;
            if (!estZero(liste, 1)) echange(deux, 0, 1);
            if (!estZero(liste, 3)) echange(deux, 2, 3);
            listes.push_back(std::move(deux));
        }
        for (const Champs& l : listes) {
            if (antecedentsEgaux(o, l)) return true;
            // A form error ends the trials at once; otherwise the next ordering would go on
            // comparing after the search has already failed.
            if (enEchec()) return false;
        }
        return false;
    }

    bool antecedentsTiennent(int o, std::uint16_t c, const Champs& liste) {
        // One return serves both outcomes: true when a trial matched, false when a form error
        // stopped it.
        if (essaisDeBaseTiennent(o, c, liste) || enEchec()) return !enEchec();
        const TligneCatalogue* ligne = ligneCatalogue(c);
        if (!ligne) return false;
        for (const TordreRecherche& ordre : ligne->autresOrdres) {
            Champs autre = liste;
            // Orders hold positions counted from 0: 1,2,0 turns A,B,C into B,C,A. A position
            // beyond the list keeps the field already there. The swaps of essaisDeBaseTiennent are
            // then tried on every reordered list.
            for (std::size_t k = 0; k < ordre.size() && k < liste.size(); ++k)
                if (ordre[k] < liste.size()) autre[k] = liste[ordre[k]];
            if (essaisDeBaseTiennent(o, c, autre)) return true;
            if (enEchec()) return false;
        }
        return false;
    }

    void parAntecedents(std::uint16_t c, TensembleObjets& trouves) {
        const Champs liste = champs(r_.Ante);
        // The list must have one field per antecedent of the construction, so an antecedent left
        // open is written "?" and not omitted.
        if (liste.size() != nbAntecedentsConstruction(c)) return echoue(rechercheNombreAnte);
        TensembleObjets candidats{};
        // The names act as a first filter; with no names, every object of the code is a candidate.
        // Predefined objects are dropped by the loop below.
        parNoms(c, genreQuelconque, categorieConstruction(c), candidats);
        for (int o = nombreObjetsPredefinis + 1; o <= f_.nbObjets && !enEchec(); ++o)
            if (candidats.contient(static_cast<unsigned>(o)) && antecedentsTiennent(o, c, liste))
                trouves.ajoute(static_cast<unsigned>(o));
    }

    void parExpressions(std::uint16_t c) {
        const Champs expressions = champs(r_.Exp);
        if (expressions.size() != nbExpressionsConstruction(c)) return echoue(rechercheNombreExp);
        TensembleObjets candidats{};
        if (!r_.Ante.empty()) parAntecedents(c, candidats);
        else parNoms(c, genreQuelconque, categorieConstruction(c), candidats);
        // Remembers that a trial took place. Trials move objects, so the drawing is rebuilt once
        // after the last candidate, and not at all when there was none to try.
        bool essaye = false;
        for (int o = nombreObjetsPredefinis + 1; o <= f_.nbObjets && !enEchec(); ++o) {
            if (!candidats.contient(static_cast<unsigned>(o))) continue;
            essaye = true;
            if (candidatConvient(o, expressions)) resultat_.ajoute(static_cast<unsigned>(o));
        }
        if (essaye && crochetsRendu.calculeDessinFigure) crochetsRendu.calculeDessinFigure(f_);
    }

    // Makes the parameters in a copy-protected figure and tries the candidate over random moves
    // of the free objects; the figure is put back whatever happens.
    bool candidatConvient(int o, const Champs& expressions) {
        // Must exist before the first sentence is executed: the parameters and the random moves
        // below are undone when it goes out of scope, on every return. The caller's loop up to
        // nbObjets and the reuse of the same parameter names for the next candidate depend on
        // this.
        CopieDeTest copie(f_);
        const TligneCatalogue* ligne = ligneCatalogue(code(o));
        std::array<std::uint8_t, nombreMaxParametres> parametres{};
        for (std::size_t k = 0; k < expressions.size() && k < parametres.size(); ++k) {
            // The parameter number stays 0, which parametresEgaux takes as no condition.
            if (expressions[k] == "?") continue;
            // A parameter compared with a pair of reals is a vector: its sentence names one, by
            // a name the vector names accept.
            const bool vecteur = ligne && ligne->reelsCompares[k].second != 0;
            // The index gives the final digit, 1 to 4. For the first field, a real is named w"w1
            // and a vector w"1, written vec(w"1) in the sentence that defines it.
            const std::string nom = (vecteur ? std::string("w\"") : std::string("w\"w")) + static_cast<char>('1' + k);
            const std::string phrase = (vecteur ? "vec(" + nom + ")" : nom) + " = " + expressions[k];
            if (executePhraseAvecMessage(f_, phrase, origineTexte) != 0) {
                echoue(rechercheExpAnormale);
                return false;
            }
            // The category is not known from the request alone, so a real is looked for first,
            // then a vector. An expression that made neither is an error of the list.
            parametres[k] = chercheObjetDeCategorie(f_, nom, categorieReel);
            if (!parametres[k]) parametres[k] = chercheObjetDeCategorie(f_, nom, categorieVecteur);
            if (!parametres[k]) {
                echoue(rechercheExpAnormale);
                return false;
            }
        }
        return essaiAleatoire(o, parametres);
    }

    bool essaiAleatoire(int o, const std::array<std::uint8_t, nombreMaxParametres>& parametres) {
        TobjetsLibresTest libres{};
        rassembleObjetsLibres(f_, TlisteNomsTest{}, libres);
        TensembleObjets aRecalculer{};
        for (int i = 0; i < libres.nombre; ++i) aRecalculer.ajoute(libres.entrees[static_cast<std::size_t>(i)].objet);
        plat::randomize();
        // One disagreement rejects the candidate, so most wrong ones cost few draws. Acceptance
        // means agreement within ecartAdmis at all 251 positions, not a proof of equality.
        for (int essai = 0; essai < nombreEssaisExpressions; ++essai) {
            tireValeursAleatoires(f_, libres);
            ajouteDependants(f_, aRecalculer);
            // Goes up in object number, so an object built on lower-numbered ones is computed from
            // values already updated. The temporary parameters are recomputed here as well when
            // they depend on a moved object.
            for (int k = nombreObjetsPredefinis + 1; k <= f_.nbObjets; ++k)
                if (aRecalculer.contient(static_cast<unsigned>(k))) recalculeObjet(f_, k);
            if (!parametresEgaux(o, parametres)) return false;
        }
        return true;
    }

    bool parametresEgaux(int o, const std::array<std::uint8_t, nombreMaxParametres>& parametres) const {
        const TligneCatalogue* ligne = ligneCatalogue(code(o));
        // Without a catalogue row there is nothing to compare, and the candidate is accepted.
        if (!ligne) return true;
        for (std::size_t k = 0; k < parametres.size(); ++k) {
            const TreelsCompares& r = ligne->reelsCompares[k];
            const int p = parametres[k];
            // Skips a place for which the catalogue names no real, and one the request left open.
            if (r.premier == 0 || p == 0) continue;
            bool egal = std::fabs(reelObjet(f_, p, 1) - reelObjet(f_, o, r.premier)) < ecartAdmis;
            if (r.second != 0) egal = egal && std::fabs(reelObjet(f_, p, 2) - reelObjet(f_, o, r.second)) < ecartAdmis;
            // When parameter and object are both invalid at this position, the difference is
            // ignored and the draw counts as agreement. If just one is invalid, the values still
            // decide.
            if (!egal && !(f_.objets[static_cast<std::size_t>(p)].nonValide && f_.objets[static_cast<std::size_t>(o)].nonValide))
                return false;
        }
        return true;
    }

    void liste() {
        // Objects come out in ascending number; once capaciteObjetsTrouves is reached the rest are
        // dropped without an error.
        for (int o = 1; o <= f_.nbObjets && r_.nbTrouves < capaciteObjetsTrouves; ++o) {
            if (!resultat_.contient(static_cast<unsigned>(o))) continue;
            const TdescripteurObjet& d = f_.objets[static_cast<std::size_t>(o)];
            TobjetTrouve& t = r_.trouves[r_.nbTrouves++];
            t.numero = static_cast<std::uint8_t>(o);
            t.categorie = d.categorie;
            t.code = static_cast<std::uint8_t>(d.codeConstruction);
            t.nom = std::string(coupe10(nomObjetAvecDelimiteurs(f_, o)));
            t.nonValide = d.nonValide;
        }
    }
};

}  // namespace

std::string texteErreurRecherche(std::uint8_t erreur) {
    // In the texts below, some plain letters are written as hexadecimal escapes. Such an escape
    // takes in every hexadecimal digit that follows, so a c, d, e or f right after \xE9 has to be
    // written \x63, \x64, \x65 or \x66. An n or a space may follow directly.
    constexpr const char* saut = "\n\r";
    switch (erreur) {
        case rechercheGenreInexistant: return "Cherche^.genre propos\xE9 n'existant pas";
        case rechercheUnSeulCode:
            return "Pour une recherche \xE0 l'aide des ant\xE9\x63\xE9\x64\x65nts ou des expressions, "
                   "Cherche^.codesdoit comporter UN code exactement.";
        case rechercheNomsMalConstruits:
            return std::string("Liste Cherche^.Noms mal construite :") + saut +
                   "Certains noms ne conviennent pas(/Genre cherch\xE9), OU la liste comporte des blancs ou un mauvais "
                   "s\xE9parateur.";
        case rechercheAnteMalConstruits:
            return std::string("Liste Cherche^.Ante mal construite :") + saut +
                   "Certains noms ne conviennent pas, OU la liste comporte des blancs ou un mauvais s\xE9parateur.";
        case rechercheNombreAnte: return "La liste Cherche^.Ante n'a pas le bon nombre d'\xE9l\xE9ments.";
        case rechercheNombreExp: return "La liste Cherche^.Exp n'a pas le bon nombre d'\xE9l\xE9ments.";
        case rechercheExpAnormale: return "Une donn\xE9\x65 \"anormale\" dans La liste Cherche^.Exp.";
        case rechercheCodesRefuses: return "Certains \xE9l\xE9ments de Cherche^.Codes ne conviennent pas.";
        case rechercheGenreEtCode: return "Cherche^.genre et Cherche^.code incompatibles.";
        case rechercheCodeSansExpressions:
            return std::string("CherchObj ne fait pas la recherche d'objets du code ") + saut + "indiqu\xE9 en\x13" +
                   " fonction des expressions ant\xE9\x63\xE9\x64\x65ntes.";
        case rechercheBarycentresPolygones:
            return std::string("CherchObj ne fait pas la recherche des barycentres ") + saut +
                   "ni des polygones d\xE9\x66inis par sommets en fonction des ant\xE9\x63\xE9\x64\x65nts.";
        // An unlisted code, 0 included, gives an empty text.
        default: return {};
    }
}

// A record already held by the pointer is released and replaced. The figure is only pointed to, so
// it must outlive the searches made with the record.
void initialiseRecherche(TfigureVarenda& figure, std::unique_ptr<TrechercheObjet>& recherche) {
    recherche = std::make_unique<TrechercheObjet>();
    recherche->figure = &figure;
}

void libereRecherche(std::unique_ptr<TrechercheObjet>& recherche) { recherche.reset(); }

void ChercheObj(std::unique_ptr<TrechercheObjet>& recherche) {
    // Returns before anything is reset, so a record without a figure keeps its previous error and
    // results.
    if (!recherche || !recherche->figure) return;
    TrechercheObjet& r = *recherche;
    // Outputs are cleared and criteria kept, so the same record can be searched again after
    // changing a criterion.
    r.erreur = 0;
    r.nbTrouves = 0;
    r.trouves.fill(TobjetTrouve{});
    // Lasts until the function returns, so it covers the sentences executed during the trials as
    // well as the error message at the end.
    const base::ValeurPendant<bool> silence(base::modeSilencieux, r.silencieux != 0);
    Recherche(r).execute();
    if (r.erreur != 0) {
        r.nbTrouves = 0;
        r.trouves.fill(TobjetTrouve{});
        base::afficheMessage(texteErreurRecherche(r.erreur), titreEchecRecherche);
    }
}

}  // namespace vr
