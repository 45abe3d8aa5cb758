#pragma once
// Function records of the formula language, shared by the libraries, and their evaluators of
// genres 1 to 4: formulas of one to three variables, sequences, recurrent sequences, functions
// by values. A record of genre 6 holds a sub-figure of its library; its value is the library's
// (valeurFonctionConstruite, defined by each library for its record type). The record type is
// the library's own, made from TfonctionFormules<its figure, itself>.
#include <algorithm>
#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "base/ensemble.h"
#include "base/machine.h"

namespace base {

constexpr int capaciteFonctionsImbriquees = 26;
constexpr int capacitePointsFonction = 500;
// A recurrent sequence is computed up to this many ranks past its first one, the reach of the
// search for its first zero term.
constexpr std::int32_t rangsMaxSuiteRecurrente = 1048320;

// The kind of a record, from the construction code of its object.
enum : std::uint8_t {
    fonctionFormule = 1,
    fonctionSuite = 2,
    fonctionSuiteRecurrente = 3,
    fonctionParValeurs = 4,
    fonctionAutre = 5,         // the header only, until a prototype's result is copied in
    fonctionConstruction = 6,  // computed in its own sub-figure
};

// How a sub-figure a record owns is freed and copied: each library declares both for its figure
// record beside its record type; a plain figure is deleted and copied as a value.
template <class Figure>
void libereSousFigure(Figure* figure) noexcept {
    delete figure;
}
template <class Figure>
Figure* copieSousFigure(const Figure& figure) {
    return new Figure(figure);
}

// A figure a record owns, null when none. Read as the pointer; assigning a pointer takes that
// figure over and frees the one held before; a copy is a figure of its own.
template <class Figure>
class SousFigureDetenue {
public:
    SousFigureDetenue() = default;
    SousFigureDetenue(const SousFigureDetenue& source)
        : figure_(source.figure_ ? copieSousFigure(*source.figure_) : nullptr) {}
    SousFigureDetenue(SousFigureDetenue&& source) noexcept : figure_(std::exchange(source.figure_, nullptr)) {}
    SousFigureDetenue& operator=(SousFigureDetenue source) noexcept {
        std::swap(figure_, source.figure_);
        return *this;
    }
    ~SousFigureDetenue() { vide(); }

    SousFigureDetenue& operator=(Figure* figure) noexcept {
        if (figure != figure_) {
            vide();
            figure_ = figure;
        }
        return *this;
    }
    operator Figure*() const noexcept { return figure_; }
    Figure* operator->() const noexcept { return figure_; }
    Figure& operator*() const noexcept { return *figure_; }

private:
    void vide() noexcept {
        if (figure_) libereSousFigure(std::exchange(figure_, nullptr));
    }
    Figure* figure_{};
};

namespace detail {

// A table of records, some owned (flag 1), the others borrowed.
template <class Fonction, std::size_t N>
void libereTableFonctions(std::array<Fonction*, N>& fonctions, std::array<std::uint8_t, N>& possedees) noexcept {
    for (std::size_t k = 0; k < N; ++k) {
        if (possedees[k]) delete fonctions[k];
        fonctions[k] = nullptr;
        possedees[k] = 0;
    }
}

// Into an empty table: every record of the source copied, and owned, never shared.
template <class Fonction, std::size_t N>
void copieTableFonctions(const std::array<Fonction*, N>& source, std::array<Fonction*, N>& fonctions,
                         std::array<std::uint8_t, N>& possedees) {
    for (std::size_t k = 0; k < N; ++k) {
        if (!source[k]) continue;
        fonctions[k] = new Fonction(*source[k]);
        possedees[k] = 1;
    }
}

}  // namespace detail

// The records the calls of a formula or sequence reach, code 200 + k at [k - 1], and which of
// them the record owns. Freed with the record; a copy owns a copy of each.
template <class Fonction>
struct TappelsImbriques {
    std::array<Fonction*, capaciteFonctionsImbriquees> fonctionsImbriquees{};
    std::array<std::uint8_t, capaciteFonctionsImbriquees> imbriqueesPossedees{};

    TappelsImbriques() = default;
    // Delegating first, so that what was copied before a failure is freed.
    TappelsImbriques(const TappelsImbriques& source) : TappelsImbriques() {
        detail::copieTableFonctions(source.fonctionsImbriquees, fonctionsImbriquees, imbriqueesPossedees);
    }
    TappelsImbriques(TappelsImbriques&& source) noexcept : TappelsImbriques() { echange(source); }
    TappelsImbriques& operator=(TappelsImbriques source) noexcept {
        echange(source);
        return *this;
    }
    ~TappelsImbriques() { detail::libereTableFonctions(fonctionsImbriquees, imbriqueesPossedees); }

private:
    void echange(TappelsImbriques& autre) noexcept {
        std::swap(fonctionsImbriquees, autre.fonctionsImbriquees);
        std::swap(imbriqueesPossedees, autre.imbriqueesPossedees);
    }
};

// One function record. Which fields mean something depends on genreFonction; the others stay
// zero. It owns its nested records and its sub-figure: freeing it is its destructor, and a copy
// is deep.
template <class Figure, class Fonction>
struct TfonctionFormules : TexecutionProgramme, TappelsImbriques<Fonction> {
    std::uint8_t genreFonction{};
    std::int32_t premierIndice{};  // first index of a sequence

    std::uint8_t estConstante{};
    std::array<std::uint8_t, 3> variableSeule{};  // the formula is x, y or z alone
    double valeurConstante{};
    std::int32_t indiceVise{};
    std::uint8_t nSeul{};
    std::uint8_t alternee{};  // u(n) = u(n-2)
    std::uint8_t ordreDeux{};
    double terme0{};
    double terme1{};
    std::int32_t indiceCache{};
    double termeCache{};
    double termePrecedentCache{};
    std::int32_t indiceEchec{};  // 0 none

    // Defined by values (kind 4): abscissas strictly increasing, point k at [k - 1].
    double xMin{};
    double xMax{};
    std::uint8_t interpolee{};
    std::uint16_t nbPoints{};
    std::array<double, capacitePointsFonction> ordonnees{};
    std::array<double, capacitePointsFonction> abscisses{};

    // Defined by a construction (kind 6), computed in its own sub-figure.
    std::uint8_t nbEntrees{};
    std::array<std::uint16_t, 3> reelsEntrees{};
    Ensemble256 objetsARecalculer{};
    std::uint16_t reelResultat{};
    SousFigureDetenue<Figure> sousFigure;
    std::uint8_t premierObjetARecalculer{};
};

// A figure's store of records, slot k at [k - 1]. A prototype's sub-figure may refer to the
// records of its owner's given functions without owning them (possedees 0). Freed with the
// records it owns; a copy owns a copy of every record.
template <class Fonction, std::size_t N>
struct TstockFonctionsFormules {
    std::array<Fonction*, N> fonctions{};
    std::array<std::uint8_t, N> possedees{};

    TstockFonctionsFormules() = default;
    TstockFonctionsFormules(const TstockFonctionsFormules& source) : TstockFonctionsFormules() {
        detail::copieTableFonctions(source.fonctions, fonctions, possedees);
    }
    TstockFonctionsFormules& operator=(const TstockFonctionsFormules&) = delete;
    ~TstockFonctionsFormules() { detail::libereTableFonctions(fonctions, possedees); }
};

// The store freed with every record it owns; the pointer is null afterwards.
template <class Stock>
void libereStockFonctions(Stock*& stock) noexcept {
    delete std::exchange(stock, nullptr);
}

// The target is given a new store holding an owned copy of every record of the source (an empty
// one when there is no source); the one it held is freed.
template <class Stock>
void copieStockFonctions(const Stock* source, Stock*& cible) {
    delete std::exchange(cible, source ? new Stock(*source) : new Stock{});
}

// The lowest slot with no record, 0 when all are taken.
template <class Fonction, std::size_t N>
std::uint8_t emplacementFonctionLibre(const TstockFonctionsFormules<Fonction, N>& stock) {
    for (std::size_t k = 0; k < N; ++k)
        if (!stock.fonctions[k]) return static_cast<std::uint8_t>(k + 1);
    return 0;
}

// Records: made of a kind (the one held freed first), freed with what they own, copied deep (the
// one held freed once the copy is made).
template <class Fonction>
concept FonctionFormules = std::derived_from<Fonction, TappelsImbriques<Fonction>>;

template <FonctionFormules Fonction>
void libereFonction(Fonction*& fonction) noexcept {
    delete std::exchange(fonction, nullptr);
}

template <FonctionFormules Fonction>
void nouvelleFonction(std::uint8_t genre, Fonction*& fonction) {
    libereFonction(fonction);
    fonction = new Fonction{};
    fonction->genreFonction = genre;
}

template <FonctionFormules Fonction>
void copieFonction(const std::type_identity_t<Fonction>* source, Fonction*& fonction) {
    delete std::exchange(fonction, source ? new Fonction(*source) : nullptr);
}

// The value of a genre-6 record: each library defines it for its record type.
template <class Fonction>
void valeurFonctionConstruite(Fonction& fonction, bool& erreur, double& valeur, double x1, double x2, double x3);

template <const DialecteFormules& D, class Fonction>
void evalueFonction(Fonction* f, bool& erreur, double& valeur, double x1, double x2, double x3);

namespace detail {

// A program of a function record: calls reach its nested records.
template <const DialecteFormules& D, class Fonction>
bool executeFonction(Fonction& f) {
    return executeProgramme<D>(f, [&f](unsigned k, unsigned, double x1, double x2, double x3, double& v) {
        if (k < 1 || k > capaciteFonctionsImbriquees) return true;
        bool erreur = false;
        evalueFonction<D>(f.fonctionsImbriquees[k - 1], erreur, v, x1, x2, x3);
        return erreur;
    });
}

// Runs the program for the variables; the value is register 1.
template <const DialecteFormules& D, class Fonction>
void executeAvecVariables(Fonction& f, bool& erreur, double& valeur, double v1, double v2, double v3) {
    f.registres[premierRegistreVariable] = v1;
    f.registres[premierRegistreVariable + 1] = v2;
    f.registres[premierRegistreVariable + 2] = v3;
    erreur = executeFonction<D>(f);
    valeur = erreur ? 0 : f.registres[registreResultat];
}

// The index a real stands for: false when it is not within 1e-6 of a whole number, or lies
// outside the 32-bit range.
inline bool indiceEntier(double x, std::int32_t& indice) {
    const double b = std::nearbyint(x);
    if (!(std::fabs(x - b) <= 1e-6) || b < INT32_MIN || b > INT32_MAX) return false;
    indice = static_cast<std::int32_t>(b);
    return true;
}

// The index of a term asked for: a whole number from the first index on.
template <class Fonction>
bool indiceTerme(Fonction& s, double x, std::int32_t& b, bool& erreur, double& valeur) {
    valeur = 0;
    erreur = !indiceEntier(x, b) || b < s.premierIndice;
    if (!erreur) s.indiceVise = b;
    return !erreur;
}

}  // namespace detail

// The cache of a recurrent sequence back on its first terms.
template <class Fonction>
void remetCacheAuDebut(Fonction& s) {
    if (s.ordreDeux) {
        s.indiceCache = s.premierIndice + 1;
        s.termeCache = s.terme1;
        s.termePrecedentCache = s.terme0;
    } else {
        s.indiceCache = s.premierIndice;
        s.termeCache = s.terme0;
    }
}

template <const DialecteFormules& D, class Fonction>
void valeurFonctionFormule(Fonction& f, bool& erreur, double& valeur, double x1, double x2, double x3) {
    erreur = false;
    if (f.estConstante) valeur = f.valeurConstante;
    else if (f.variableSeule[0]) valeur = x1;
    else if (f.variableSeule[1]) valeur = x2;
    else if (f.variableSeule[2]) valeur = x3;
    else detail::executeAvecVariables<D>(f, erreur, valeur, x1, x2, x3);
}

// The term of index x, a whole number from premierIndice on.
template <const DialecteFormules& D, class Fonction>
void termeSuite(Fonction& s, bool& erreur, double& valeur, double x) {
    std::int32_t b = 0;
    if (!detail::indiceTerme(s, x, b, erreur, valeur)) return;
    if (s.estConstante) valeur = s.valeurConstante;
    else if (s.nSeul) valeur = x;
    else detail::executeAvecVariables<D>(s, erreur, valeur, b, 0, 0);
}

// The same for a recurrent sequence, from the cached terms or the first ones; an index at or
// past a known failing index, or beyond the reach of a recurrent sequence, fails at once.
template <const DialecteFormules& D, class Fonction>
void termeSuiteRecurrente(Fonction& s, bool& erreur, double& valeur, double x) {
    std::int32_t b = 0;
    if (!detail::indiceTerme(s, x, b, erreur, valeur)) return;
    if (static_cast<std::int64_t>(b) - s.premierIndice > rangsMaxSuiteRecurrente) {
        erreur = true;
        return;
    }
    if (b == s.premierIndice) {
        valeur = s.terme0;
        return;
    }
    if (s.ordreDeux && b == s.premierIndice + 1) {
        valeur = s.terme1;
        return;
    }
    if (s.estConstante) {
        valeur = s.valeurConstante;
        return;
    }
    if (s.nSeul) {
        valeur = x;
        return;
    }
    if (s.alternee) {
        valeur = (static_cast<std::int64_t>(b) - s.premierIndice) % 2 ? s.terme1 : s.terme0;
        return;
    }
    if (s.indiceEchec != 0 && b >= s.indiceEchec) {
        erreur = true;
        return;
    }
    if (b == s.indiceCache) {
        valeur = s.termeCache;
        return;
    }
    if (s.ordreDeux && b == s.indiceCache - 1) {
        valeur = s.termePrecedentCache;
        return;
    }
    if (b < s.indiceCache) remetCacheAuDebut(s);

    double precedent = s.termeCache, avantPrecedent = s.termePrecedentCache;
    for (std::int32_t i = s.indiceCache + 1; i <= b; ++i) {
        double terme = 0;
        detail::executeAvecVariables<D>(s, erreur, terme, i, precedent, s.ordreDeux ? avantPrecedent : 0);
        if (erreur) {
            s.indiceEchec = i;
            valeur = 0;
            return;
        }
        avantPrecedent = precedent;
        precedent = terme;
        // The cache follows each term, so that a failure leaves it on the last good one.
        s.indiceCache = i;
        s.termeCache = precedent;
        s.termePrecedentCache = avantPrecedent;
    }
    valeur = precedent;
}

template <class Fonction>
void valeurFonctionParValeurs(const Fonction& f, bool& erreur, double& valeur, double x) {
    erreur = false;
    valeur = 0;
    if (f.nbPoints == 0 || x < f.xMin - 1e-6 || x > f.xMax + 1e-6 || std::isnan(x)) {
        erreur = true;
        return;
    }
    const int n = f.nbPoints;
    if (x <= f.xMin) {
        valeur = f.ordonnees[0];
        return;
    }
    if (x >= f.xMax) {
        valeur = f.ordonnees[n - 1];
        return;
    }
    // i, the first point whose abscissa is at least x, is the second point or a later one.
    const int i = static_cast<int>(std::lower_bound(f.abscisses.begin(), f.abscisses.begin() + n, x) -
                                   f.abscisses.begin());
    const double x0 = f.abscisses[i - 1], x1 = f.abscisses[i];
    const double y0 = f.ordonnees[i - 1], y1 = f.ordonnees[i];
    if (f.interpolee) valeur = y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    else if (x - x0 <= 1e-6) valeur = y0;
    else if (x1 - x <= 1e-6) valeur = y1;
    else erreur = true;
}

// Adds (x, y), or gives a point within 1e-6 of x the ordinate y; false when 500 points are there.
template <class Fonction>
bool ajoutePointFonction(Fonction& f, double x, double y) {
    const int n = f.nbPoints;
    auto insere = [&f](int i, double x, double y) {
        if (f.nbPoints >= capacitePointsFonction) return false;
        std::copy_backward(f.abscisses.begin() + i, f.abscisses.begin() + f.nbPoints,
                           f.abscisses.begin() + f.nbPoints + 1);
        std::copy_backward(f.ordonnees.begin() + i, f.ordonnees.begin() + f.nbPoints,
                           f.ordonnees.begin() + f.nbPoints + 1);
        f.abscisses[i] = x;
        f.ordonnees[i] = y;
        ++f.nbPoints;
        f.xMin = f.abscisses[0];
        f.xMax = f.abscisses[f.nbPoints - 1];
        return true;
    };
    // No place for an abscissa that is not a number. An end equal to x counts as within 1e-6 of
    // it even where 1e-6 is below the reals' spacing (large or infinite abscissas): the search
    // below needs a point on each side of x.
    if (std::isnan(x)) return false;
    if (n == 0) return insere(0, x, y);
    if (x > f.xMax + 1e-6) return insere(n, x, y);
    if (x < f.xMin - 1e-6) return insere(0, x, y);
    if (x >= f.xMax - 1e-6) {
        f.ordonnees[n - 1] = y;
        return true;
    }
    if (x <= f.xMin + 1e-6) {
        f.ordonnees[0] = y;
        return true;
    }
    const int i = static_cast<int>(std::lower_bound(f.abscisses.begin(), f.abscisses.begin() + n, x) -
                                   f.abscisses.begin());
    if (x - f.abscisses[i - 1] <= 1e-6) f.ordonnees[i - 1] = y;
    else if (f.abscisses[i] - x > 1e-6) return insere(i, x, y);
    else f.ordonnees[i] = y;
    return true;
}

// Removes the points whose abscissa lies between a and b, within 1e-6.
template <class Fonction>
void supprimePointsFonction(Fonction& f, double a, double b) {
    const double bas = std::min(a, b), haut = std::max(a, b);
    if (f.nbPoints == 0 || bas > f.xMax + 1e-6 || haut < f.xMin - 1e-6) return;
    int garde = 0;
    for (int i = 0; i < f.nbPoints; ++i) {
        const double x = f.abscisses[i];
        if (x >= bas - 1e-6 && x <= haut + 1e-6) continue;
        f.abscisses[garde] = x;
        f.ordonnees[garde] = f.ordonnees[i];
        ++garde;
    }
    f.nbPoints = static_cast<std::uint16_t>(garde);
    if (garde > 0) {
        f.xMin = f.abscisses[0];
        f.xMax = f.abscisses[garde - 1];
    }
}

// The value of a record at its arguments, by kind; an empty record and kind 5 are errors. An
// evaluation that fails sets erreur, with valeur 0.
template <const DialecteFormules& D, class Fonction>
void evalueFonction(Fonction* f, bool& erreur, double& valeur, double x1, double x2, double x3) {
    erreur = false;
    valeur = 0;
    if (!f) {
        erreur = true;
        return;
    }
    switch (f->genreFonction) {
    case fonctionFormule: valeurFonctionFormule<D>(*f, erreur, valeur, x1, x2, x3); break;
    case fonctionSuite: termeSuite<D>(*f, erreur, valeur, x1); break;
    case fonctionSuiteRecurrente: termeSuiteRecurrente<D>(*f, erreur, valeur, x1); break;
    case fonctionParValeurs: valeurFonctionParValeurs(*f, erreur, valeur, x1); break;
    case fonctionConstruction: valeurFonctionConstruite(*f, erreur, valeur, x1, x2, x3); break;
    default: erreur = true; break;
    }
    if (erreur) valeur = 0;
}

// A term below this in magnitude is a zero of its sequence.
constexpr double termeNul = 1e-10;

namespace detail {

// The first index from debut on, up to the reach of the search, whose term is zero; a failing
// term is the error, and so is no zero.
template <class Fonction, class Terme>
void chercheTermeNul(Fonction& s, std::int64_t debut, Terme terme, bool& erreur, std::int32_t& indice) {
    for (std::int64_t n = debut; n <= rangsMaxSuiteRecurrente; ++n) {
        double v = 0;
        terme(s, erreur, v, static_cast<double>(n));
        if (erreur) return;
        if (std::fabs(v) < termeNul) {
            indice = static_cast<std::int32_t>(n);
            return;
        }
    }
    erreur = true;
}

}  // namespace detail

// The index of the first zero term of a sequence, searched up to index 1,048,320; erreur when
// there is none there or a term fails.
template <const DialecteFormules& D, class Fonction>
void premierTermeNulSuite(Fonction& s, bool& erreur, std::int32_t& indice) {
    erreur = false;
    if (s.estConstante) {
        if (s.valeurConstante == 0) indice = s.premierIndice;
        else erreur = true;
        return;
    }
    if (s.nSeul) {
        if (s.premierIndice <= 0) indice = 0;
        else erreur = true;
        return;
    }
    detail::chercheTermeNul(s, s.premierIndice, termeSuite<D, Fonction>, erreur, indice);
}

// The same for a recurrent sequence. A constant or the index alone is known past the first
// terms without running; the cache is left on the term found, or on the last one computed.
template <const DialecteFormules& D, class Fonction>
void premierTermeNulSuiteRecurrente(Fonction& s, bool& erreur, std::int32_t& indice) {
    erreur = false;
    if (std::fabs(s.terme0) < termeNul) {
        indice = s.premierIndice;
        return;
    }
    if (s.ordreDeux && std::fabs(s.terme1) < termeNul) {
        indice = s.premierIndice + 1;
        return;
    }
    // The terms after the first ones.
    const std::int64_t premierCalcule = static_cast<std::int64_t>(s.premierIndice) + (s.ordreDeux ? 2 : 1);
    if (s.estConstante) {
        erreur = !(std::fabs(s.valeurConstante) < termeNul && premierCalcule <= rangsMaxSuiteRecurrente);
        if (!erreur) indice = static_cast<std::int32_t>(premierCalcule);
        return;
    }
    if (s.nSeul) {
        erreur = premierCalcule > 0;
        if (!erreur) indice = 0;
        return;
    }
    if (s.alternee || (s.indiceEchec != 0 && s.indiceEchec <= rangsMaxSuiteRecurrente)) {
        erreur = true;
        return;
    }
    detail::chercheTermeNul(s, premierCalcule, termeSuiteRecurrente<D, Fonction>, erreur, indice);
}

}  // namespace base
