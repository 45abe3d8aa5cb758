#include "base/nombres.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/chaines.h"

namespace base {

namespace {

// Exact decimal expansion of a finite, non-zero |x|: significant digits (first one non-zero)
// and the power of ten of the first digit. A double needs at most 767 significant digits.
struct Chiffres {
    std::string chiffres;
    int exposant = 0;
};

Chiffres chiffresExacts(double x) {
    char tampon[1024];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, std::fabs(x),
                                 std::chars_format::scientific, 800);
    Chiffres c;
    const char* p = tampon;
    c.chiffres.push_back(*p++);
    if (p < r.ptr && *p == '.') ++p;
    while (p < r.ptr && *p != 'e') c.chiffres.push_back(*p++);
    if (p < r.ptr) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, c.exposant);
    while (c.chiffres.size() > 1 && c.chiffres.back() == '0') c.chiffres.pop_back();
    return c;
}

// Keeps the first k digits, rounding half up at the last one kept (k may be 0 or negative:
// then the result is 0 or one unit above the kept positions). An empty digit string means 0.
Chiffres arrondit(const Chiffres& c, int k) {
    Chiffres r;
    r.exposant = c.exposant;
    if (k >= static_cast<int>(c.chiffres.size())) {
        r.chiffres = c.chiffres;
        return r;
    }
    if (k < 0) return r;
    const bool plusUn = c.chiffres[static_cast<std::size_t>(k)] >= '5';
    r.chiffres = c.chiffres.substr(0, static_cast<std::size_t>(k));
    if (!plusUn) return r;
    int i = k - 1;
    while (i >= 0 && r.chiffres[static_cast<std::size_t>(i)] == '9') {
        r.chiffres[static_cast<std::size_t>(i)] = '0';
        --i;
    }
    if (i >= 0) {
        ++r.chiffres[static_cast<std::size_t>(i)];
    } else {
        r.chiffres.insert(r.chiffres.begin(), '1');
        ++r.exposant;
    }
    return r;
}

std::uint64_t nonFinis = 0;

std::string texteNonFini(double x) {
    // No reader takes these back: a figure text that writes one is refused (base/textefigure.h).
    ++nonFinis;
    if (std::isnan(x)) return "NaN";
    return x < 0 ? "-Inf" : "Inf";
}

std::string aLargeur(std::string t, int largeur) {
    if (largeur > static_cast<int>(t.size()))
        t.insert(0, static_cast<std::size_t>(largeur) - t.size(), ' ');
    return t;
}

// Leading blanks go; in a fixed text, trailing zeros of the decimals and then a bare point go.
// A scientific text keeps its exponent whole (trimming it would change the value).
std::string nettoie(std::string t) {
    t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
    if (t.find('.') != std::string::npos && t.find('E') == std::string::npos) {
        while (!t.empty() && t.back() == '0') t.pop_back();
        if (!t.empty() && t.back() == '.') t.pop_back();
    }
    return t;
}

// Half-up rounding of a >= 0 to n decimals, then its fixed writing, cleaned up.
std::string formeFixe(double a, int n) {
    double puissance = 1;
    for (int i = 0; i < n; ++i) puissance *= 10;
    const long double k = static_cast<long double>(a) * puissance;
    const long double entier = std::trunc(k);
    if (k - entier >= 0.5L)
        a = static_cast<double>((entier + 1) / puissance);
    else
        a = static_cast<double>(entier / puissance);
    return nettoie(ecritureFixe(a, n == 0 ? 1 : n, 20));
}

// Two-digit exponent text ("09", "12", "308").
std::string texteExposant(long e) {
    std::string t = texteReel(static_cast<double>(e));
    if (t.size() == 1) t.insert(0, "0");
    return t;
}

int bornee(int n) { return std::clamp(n, 0, 11); }

}  // namespace

std::uint64_t nombresNonFinisEcrits() { return nonFinis; }

std::string ecritureScientifique(double x, int largeur) {
    if (!std::isfinite(x)) return aLargeur(texteNonFini(x), largeur);
    const int p = std::clamp(largeur - 8, 2, 18);
    Chiffres r;
    if (x == 0) {
        r.chiffres.assign(static_cast<std::size_t>(p), '0');
    } else {
        r = arrondit(chiffresExacts(x), p);
        r.chiffres.resize(static_cast<std::size_t>(p), '0');
    }
    std::string t;
    t += std::signbit(x) ? '-' : ' ';
    t += r.chiffres[0];
    t += '.';
    t.append(r.chiffres, 1, std::string::npos);
    t += 'E';
    t += r.exposant < 0 ? '-' : '+';
    std::string e = std::to_string(std::abs(r.exposant));
    t += std::string(e.size() < 4 ? 4 - e.size() : 0, '0') + e;
    return aLargeur(t, largeur);
}

std::string ecritureFixe(double x, int decimales, int largeur) {
    if (!std::isfinite(x)) return aLargeur(texteNonFini(x), largeur);
    if (std::fabs(x) >= 0x1p120) return ecritureScientifique(x, largeur);
    decimales = std::max(decimales, 0);
    Chiffres r;
    if (x != 0) {
        const Chiffres c = chiffresExacts(x);
        // Beyond 17 integer digits the double holds no more information: those digits are
        // written as zeros, so 1e36 reads as a 1 and 36 zeros.
        const int garder = c.exposant + 1 > 17 ? 17 : c.exposant + 1 + decimales;
        r = arrondit(c, garder);
    }
    auto chiffre = [&](int poids) -> char {  // the digit of weight 10^poids
        const int i = r.exposant - poids;
        if (r.chiffres.empty() || i < 0 || i >= static_cast<int>(r.chiffres.size())) return '0';
        return r.chiffres[static_cast<std::size_t>(i)];
    };
    std::string t;
    if (std::signbit(x)) t += '-';
    if (r.chiffres.empty() || r.exposant < 0) {
        t += '0';
    } else {
        for (int poids = r.exposant; poids >= 0; --poids) t += chiffre(poids);
    }
    if (decimales > 0) {
        t += '.';
        for (int j = 1; j <= decimales; ++j) t += chiffre(-j);
    }
    return aLargeur(t, largeur);
}

std::string texteReel(double x) {
    if (x == 0) return "0";
    if (!std::isfinite(x)) return texteNonFini(x);
    if (x != std::trunc(x)) return nettoie(ecritureFixe(x, 11, 30));
    return nettoie(ecritureFixe(x, 0, 15));
}

std::string texteNombre(double x) {
    if (!std::isfinite(x) || std::fabs(x) < 0x1p100) return texteReel(x);
    char tampon[40];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, x, std::chars_format::scientific, 16);
    const std::string_view s(tampon, static_cast<std::size_t>(r.ptr - tampon));
    const std::size_t e = s.find('e');
    int exposant = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exposant);
    std::string t;
    for (char c : s.substr(0, e))
        if (c != '.') t += c;
    const std::size_t signe = t[0] == '-' ? 1 : 0;
    t.resize(signe + static_cast<std::size_t>(exposant) + 1, '0');
    return t;
}

bool ecritsPareil(double a, double b) {
    if (std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b)) return true;
    // texteNombre rounds to 11 decimals and keeps at most 17 digits: two values written alike lie
    // within one step of it apart, and the step is at most max(1e-11, |x| 1e-15). Values further
    // apart than twice that are written apart, told without writing them (a drag's every step).
    if (std::isfinite(a) && std::isfinite(b) &&
        std::fabs(a - b) > 2 * std::max({1e-11, std::fabs(a) * 1e-15, std::fabs(b) * 1e-15}))
        return false;
    return texteNombre(a) == texteNombre(b);
}

std::string texteNombreLu(std::string_view lu, double valeur) {
    const std::size_t debut = lu.find_first_not_of(' ');
    if (debut == std::string_view::npos) return texteNombre(valeur);
    lu = lu.substr(debut, lu.find_last_not_of(' ') - debut + 1);
    // A plus sign before a plain decimal, as a hand-written text may have it, is kept too: the
    // readers read it.
    const bool plus = lu.starts_with('+') && !lu.substr(1).starts_with('-');
    return decimalSimple(plus ? lu.substr(1) : lu) ? std::string(lu) : texteNombre(valeur);
}

bool decimalSimple(std::string_view texte) {
    if (texte.starts_with('-')) texte.remove_prefix(1);
    return std::ranges::count(texte, '.') <= 1 && std::ranges::any_of(texte, estChiffre) &&
           std::ranges::all_of(texte, [](char c) { return c == '.' || estChiffre(c); });
}

std::string texteReelChiffres(double x, int n) {
    if (x == 0) return "0";
    if (!std::isfinite(x)) return texteNonFini(x);
    const bool negatif = x < 0;
    const double a = std::fabs(x);
    n = bornee(n);
    const double l = static_cast<double>(std::log(static_cast<long double>(a)) /
                                         std::log(10.0L));
    std::string t;
    if (l >= 9 || (n >= 1 && l >= 6)) {
        const long e = static_cast<long>(std::trunc(static_cast<long double>(l) + 0.0001L));
        double m = a;
        for (long i = 0; i < e; ++i) m = m / 10;
        t = ecritureFixe(m, 2, 4) + "E+" + texteExposant(e);
    } else if (n >= 6 && n + l < 3) {
        const long e = static_cast<long>(std::trunc(-static_cast<long double>(l) - 0.0001L)) + 1;
        double m = a;
        for (long i = 0; i < e; ++i) m = m * 10;
        t = ecritureFixe(m, 2, 4) + "E-" + texteExposant(e);
    } else {
        t = formeFixe(a, n);
    }
    return negatif ? "-" + t : t;
}

std::string texteReelDecimales(double x, int n) {
    if (!std::isfinite(x)) return texteNonFini(x);
    const double a = std::fabs(x);
    n = bornee(n);
    std::string t;
    if (a >= 1e11 || (a <= 1e-11 && n == 11)) {
        const std::string s = nettoie(ecritureScientifique(a, 30));
        const std::size_t pe = s.find('E');
        std::string mantisse = s.substr(0, pe);
        int exposant = 0;
        std::from_chars(s.data() + pe + 1 + (s[pe + 1] == '+' ? 1 : 0), s.data() + s.size(),
                        exposant);
        while (!mantisse.empty() && mantisse.back() == '0') mantisse.pop_back();
        if (!mantisse.empty() && mantisse.back() == '.') mantisse.pop_back();
        t = mantisse;
        if (exposant != 0)
            t += " x 10^(" + std::string(exposant < 0 ? "-" : "") +
                 std::to_string(std::abs(exposant)) + ")";
    } else {
        t = formeFixe(a, n);
    }
    if (x < 0 && t != "0") t.insert(0, "-");
    return t;
}

double valeurDeTexteControlee(std::string_view texte, bool& estNombre) {
    estNombre = false;
    std::size_t i = 0;
    const std::size_t n = texte.size();
    auto chiffre = [&](std::size_t j) { return j < n && texte[j] >= '0' && texte[j] <= '9'; };
    while (i < n && texte[i] == ' ') ++i;
    std::string canon;
    if (i < n && (texte[i] == '+' || texte[i] == '-')) {
        if (texte[i] == '-') canon += '-';
        ++i;
    }
    const std::size_t debut = i;
    canon += '0';
    bool mantisseNulle = true;
    while (chiffre(i)) {
        mantisseNulle = mantisseNulle && texte[i] == '0';
        canon += texte[i++];
    }
    canon += '.';
    if (i < n && texte[i] == '.') {
        ++i;
        while (chiffre(i)) {
            mantisseNulle = mantisseNulle && texte[i] == '0';
            canon += texte[i++];
        }
    }
    canon += '0';
    bool exposantNegatif = false;
    if (i < n && (texte[i] == 'E' || texte[i] == 'e')) {
        ++i;
        canon += 'e';
        if (i < n && (texte[i] == '+' || texte[i] == '-')) {
            exposantNegatif = texte[i] == '-';
            if (exposantNegatif) canon += '-';
            ++i;
        }
        if (!chiffre(i)) return 0;
        while (chiffre(i)) canon += texte[i++];
    }
    if (i == debut || i != n) return 0;
    estNombre = true;
    long double v = 0;
    const auto r = std::from_chars(canon.data(), canon.data() + canon.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond even the extended range: infinity or zero, with the sign of the text.
        v = (mantisseNulle || exposantNegatif) ? 0.0L : HUGE_VALL;
        if (canon[0] == '-') v = -v;
    }
    return static_cast<double>(v);
}

double valeurDeTexte(std::string_view texte) {
    bool estNombre = false;
    return valeurDeTexteControlee(texte, estNombre);
}

void fractionSimple(double x, bool& trouve, int& p, int& q) {
    trouve = false;
    if (std::fabs(x) > 20) return;
    for (int d = 1; d <= 20; ++d) {
        const long double produit = static_cast<long double>(d) * x;
        const long double entier = std::nearbyint(produit);
        if (std::fabs(produit - entier) < 0.00001L) {
            trouve = true;
            p = static_cast<int>(entier);
            q = d;
            return;
        }
    }
}

}  // namespace base
