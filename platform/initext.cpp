// The text of a file of settings a host names, read and written without the toolkit, so that
// what a person types reads as typed.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/cp1252.h"
#include "platform/settings.h"

namespace plat {

namespace {

constexpr std::string_view sectionGenerale = "General";

bool blanc(char c) { return c == ' ' || c == '\t'; }

std::string_view sansBlancs(std::string_view t) {
    while (!t.empty() && blanc(t.front())) t.remove_prefix(1);
    while (!t.empty() && blanc(t.back())) t.remove_suffix(1);
    return t;
}

bool memeSansCasse(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool utf8Valide(std::string_view t) {
    std::size_t i = 0;
    char32_t c = 0;
    while (i < t.size())
        if (!readUtf8(t, i, c)) return false;
    return true;
}

void ajouteUtf8(std::string& r, char32_t c) {
    if (c < 0x80) {
        r += char(c);
    } else if (c < 0x800) {
        r += char(0xC0 | (c >> 6));
        r += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        r += char(0xE0 | (c >> 12));
        r += char(0x80 | ((c >> 6) & 0x3F));
        r += char(0x80 | (c & 0x3F));
    } else {
        r += char(0xF0 | (c >> 18));
        r += char(0x80 | ((c >> 12) & 0x3F));
        r += char(0x80 | ((c >> 6) & 0x3F));
        r += char(0x80 | (c & 0x3F));
    }
}

int chiffreHexa(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value's escapes read, when it is written in escaped form: every backslash starts an escape
// the writer makes, and, between quotes, no quote stands unescaped. Nothing otherwise: the value
// is then the text as typed.
std::optional<std::string> desechappe(std::string_view t, bool entreGuillemets) {
    std::string r;
    r.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '"' && entreGuillemets) return std::nullopt;
        if (c != '\\') {
            r += c;
            continue;
        }
        if (++i == t.size()) return std::nullopt;
        switch (t[i]) {
            case '\\': r += '\\'; break;
            case '"': r += '"'; break;
            case 'a': r += '\a'; break;
            case 'b': r += '\b'; break;
            case 'f': r += '\f'; break;
            case 'n': r += '\n'; break;
            case 'r': r += '\r'; break;
            case 't': r += '\t'; break;
            case 'v': r += '\v'; break;
            case 'x': {
                // As many hex digits as follow, as the writer's reader has always taken them.
                char32_t v = 0;
                std::size_t n = 0;
                while (i + 1 < t.size() && chiffreHexa(t[i + 1]) >= 0) {
                    v = v * 16 + char32_t(chiffreHexa(t[++i]));
                    if (v > 0x10FFFF) return std::nullopt;
                    ++n;
                }
                if (n == 0 || v == 0 || (v >= 0xD800 && v <= 0xDFFF)) return std::nullopt;
                ajouteUtf8(r, v);
                break;
            }
            default: return std::nullopt;
        }
    }
    return r;
}

std::string valeurLue(std::string_view brute) {
    std::string_view v = sansBlancs(brute);
    const bool entreGuillemets = v.size() >= 2 && v.front() == '"' && v.back() == '"';
    if (entreGuillemets) v = v.substr(1, v.size() - 2);
    if (v.find('\\') == std::string_view::npos && (!entreGuillemets || v.find('"') == std::string_view::npos))
        return std::string(v);
    if (auto d = desechappe(v, entreGuillemets)) return std::move(*d);
    return std::string(v);
}

// How the lines a writer adds are encoded: as the file they go into is read.
enum class Codage { Utf8, Cp1252 };

void ajouteHexa(std::string& r, char32_t v) {
    r += "\\x";
    int chiffres = 2;
    while (chiffres < 8 && (v >> (4 * chiffres)) != 0) ++chiffres;
    for (int k = chiffres - 1; k >= 0; --k) r += "0123456789abcdef"[(v >> (4 * k)) & 15];
}

// A character the code page lacks goes as its numeric escape, which reads back as itself.
void echappe(std::string& r, std::string_view t, Codage codage = Codage::Utf8) {
    bool hexaSuivant = false;
    for (std::size_t i = 0; i < t.size();) {
        const char c = t[i];
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 && codage == Codage::Cp1252) {
            char32_t point = 0;
            std::size_t j = i;
            readUtf8(t, j, point);  // the value was checked to be UTF-8
            std::uint8_t octet = 0;
            hexaSuivant = !unicodeToCp1252(point, octet);
            if (hexaSuivant)
                ajouteHexa(r, point);
            else
                r += char(octet);
            i = j;
            continue;
        }
        ++i;
        if (hexaSuivant && chiffreHexa(c) >= 0) {
            // A hex digit after a numeric escape would be read as part of it.
            ajouteHexa(r, u);
            continue;
        }
        hexaSuivant = false;
        switch (c) {
            case '\\': r += "\\\\"; break;
            case '"': r += "\\\""; break;
            case '\n': r += "\\n"; break;
            case '\r': r += "\\r"; break;
            case '\t': r += "\\t"; break;
            default:
                if (u < 0x20) {
                    ajouteHexa(r, u);
                    hexaSuivant = true;
                } else {
                    r += c;
                }
        }
    }
}

// The reader refuses a text with any other control character than a tab or a line end.
bool sansControles(std::string_view n) {
    return std::none_of(n.begin(), n.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
}

// What the reader takes back as it was: a key that no line would start as a comment, a section
// that is not the top level's, a value of UTF-8 without NUL.
bool cleEcrivable(std::string_view n) {
    return !n.empty() && sansBlancs(n) == n && n.find('=') == std::string_view::npos && sansControles(n) &&
           utf8Valide(n) && n.front() != ';' && n.front() != '#';
}

bool sectionEcrivable(std::string_view n) {
    return !n.empty() && sansBlancs(n) == n && sansControles(n) && utf8Valide(n) && !memeSansCasse(n, sectionGenerale);
}

bool valeurEcrivable(std::string_view v) { return v.find('\0') == std::string_view::npos && utf8Valide(v); }

// A key's line as the writer writes it, without its end; false when the key has no bytes in the
// code page.
bool ajouteCle(std::string& r, std::string_view cle, std::string_view valeur, Codage codage) {
    if (codage == Codage::Cp1252) {
        const auto c = utf8ToCp1252Exact(cle);
        if (!c) return false;
        r += *c;
    } else {
        r += cle;
    }
    r += "=\"";
    echappe(r, valeur, codage);
    r += '"';
    return true;
}

// One line of an INI text as the reader takes it: where its bytes lie, and what it is.
struct Ligne {
    enum Genre { Blanche, Commentaire, Section, Cle };
    std::size_t debut = 0, fin = 0, suite = 0;  // its text [debut, fin), its end [fin, suite)
    Genre genre = Blanche;
    bool generale = false;  // a key of the top level, or a section heading it
    std::string nom;        // the section's name ("" for the top level) or the key, in UTF-8
    std::string valeur;     // the key's value
};

struct TexteIni {
    std::size_t marque = 0;  // the bytes of a UTF-8 byte order mark
    bool cp1252 = false;
    std::vector<Ligne> lignes;
};

// The lines of an INI text; nothing when the bytes are not one. A line ends at "\r\n", "\r" or
// "\n", which no character of either encoding holds, so that the lines of a text in the code page
// are read one by one as the whole would be.
std::optional<TexteIni> litLignes(std::string_view octets) {
    TexteIni t;
    if (octets.substr(0, 3) == "\xEF\xBB\xBF") t.marque = 3;
    const std::string_view corps = octets.substr(t.marque);
    for (const char c : corps) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\r' && c != '\n') return std::nullopt;
    }
    // A file typed in an editor of Windows' code page.
    t.cp1252 = !utf8Valide(corps);

    bool generale = true;  // keys before any section are the top level's
    std::string converti;
    for (std::size_t debut = t.marque; debut < octets.size();) {
        Ligne l;
        l.debut = debut;
        l.fin = std::min(octets.find_first_of("\r\n", debut), octets.size());
        l.suite = l.fin == octets.size() ? l.fin : l.fin + (octets.substr(l.fin, 2) == "\r\n" ? 2 : 1);
        debut = l.suite;
        std::string_view ligne = octets.substr(l.debut, l.fin - l.debut);
        if (t.cp1252) {
            converti = cp1252ToUtf8(ligne);
            ligne = converti;
        }
        ligne = sansBlancs(ligne);
        if (ligne.empty()) {
            l.genre = Ligne::Blanche;
        } else if (ligne.front() == ';' || ligne.front() == '#') {
            l.genre = Ligne::Commentaire;
        } else if (ligne.front() == '[' && ligne.back() == ']' && ligne.size() >= 2) {
            const std::string_view nom = sansBlancs(ligne.substr(1, ligne.size() - 2));
            generale = nom.empty() || memeSansCasse(nom, sectionGenerale);
            l.genre = Ligne::Section;
            l.generale = generale;
            if (!generale) l.nom = nom;
        } else {
            const std::size_t egal = ligne.find('=');
            if (egal == std::string_view::npos) return std::nullopt;
            const std::string_view cle = sansBlancs(ligne.substr(0, egal));
            if (cle.empty()) return std::nullopt;
            l.genre = Ligne::Cle;
            l.generale = generale;
            l.nom = cle;
            l.valeur = valeurLue(ligne.substr(egal + 1));
        }
        t.lignes.push_back(std::move(l));
    }
    return t;
}

}  // namespace

std::optional<IniSections> parseIniText(std::string_view octets) {
    const std::optional<TexteIni> t = litLignes(octets);
    if (!t) return std::nullopt;
    IniSections sections;
    IniValues* courante = nullptr;
    for (const Ligne& l : t->lignes) {
        if (l.genre == Ligne::Section) {
            courante = &sections[l.nom];
        } else if (l.genre == Ligne::Cle) {
            if (!courante) courante = &sections[std::string()];
            (*courante)[l.nom] = l.valeur;
        }
    }
    return sections;
}

std::optional<std::string> iniText(const IniSections& sections) {
    std::string r;
    // The top level first, as [General], so that the other sections never take its keys.
    const auto ecritSection = [&](const std::string& nom, const IniValues& valeurs) {
        if (!nom.empty() && !sectionEcrivable(nom)) return false;
        if (!r.empty()) r += '\n';
        r += '[';
        r += nom.empty() ? sectionGenerale : std::string_view(nom);
        r += "]\n";
        for (const auto& [cle, valeur] : valeurs) {
            if (!cleEcrivable(cle) || !valeurEcrivable(valeur)) return false;
            ajouteCle(r, cle, valeur, Codage::Utf8);
            r += '\n';
        }
        return true;
    };
    if (const auto g = sections.find(std::string()); g != sections.end() && !ecritSection(g->first, g->second))
        return std::nullopt;
    for (const auto& [nom, valeurs] : sections)
        if (!nom.empty() && !ecritSection(nom, valeurs)) return std::nullopt;
    return r;
}

std::optional<std::string> iniTextUpdated(std::string_view octets, const std::set<std::string>& owned,
                                          const IniValues& topLevel) {
    const std::optional<TexteIni> t = litLignes(octets);
    if (!t) return std::nullopt;
    for (const auto& [cle, valeur] : topLevel)
        if (!cleEcrivable(cle) || !valeurEcrivable(valeur)) return std::nullopt;
    const auto possedee = [&](const Ligne& l) {
        return l.genre == Ligne::Cle && l.generale && (owned.count(l.nom) != 0 || topLevel.count(l.nom) != 0);
    };
    const std::vector<Ligne>& lignes = t->lignes;

    // The line of each owned key that the reader takes, the last; the keys it lacks go after the
    // top level's last key, or its last heading.
    std::map<std::string_view, std::size_t> derniere;
    std::optional<std::size_t> apresCle, apresSection;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        if (!lignes[i].generale) continue;
        if (lignes[i].genre == Ligne::Cle) {
            apresCle = i;
            if (possedee(lignes[i])) derniere[lignes[i].nom] = i;
        } else {
            apresSection = i;
        }
    }
    const std::optional<std::size_t> apres = apresCle ? apresCle : apresSection;
    const bool manque = std::any_of(topLevel.begin(), topLevel.end(), [&](const auto& v) { return !derniere.count(v.first); });
    std::string_view finDeLigne = "\n";
    for (const Ligne& l : lignes)
        if (l.suite > l.fin) {
            finDeLigne = octets.substr(l.fin, l.suite - l.fin);
            break;
        }

    const auto compose = [&](Codage codage) -> std::optional<std::string> {
        std::string r(octets.substr(0, t->marque));
        r.reserve(octets.size() + 256);
        bool debutDeLigne = true, blancheAvant = true;
        const auto ajouteManquantes = [&] {
            for (const auto& [cle, valeur] : topLevel) {
                if (derniere.count(cle)) continue;
                if (!debutDeLigne) r += finDeLigne;
                if (!ajouteCle(r, cle, valeur, codage)) return false;
                r += finDeLigne;
                debutDeLigne = true;
                blancheAvant = false;
            }
            return true;
        };
        for (std::size_t i = 0; i < lignes.size(); ++i) {
            const Ligne& l = lignes[i];
            const std::string_view brute = octets.substr(l.debut, l.suite - l.debut);
            if (!possedee(l)) {
                r += brute;
                debutDeLigne = l.suite > l.fin;
                blancheAvant = l.genre == Ligne::Blanche;
            } else if (const auto v = topLevel.find(l.nom); v != topLevel.end()) {
                const std::size_t d = derniere.at(l.nom);
                if (lignes[d].valeur == v->second) {
                    // Unchanged: its lines stay as they are.
                    r += brute;
                    debutDeLigne = l.suite > l.fin;
                    blancheAvant = false;
                } else if (i == d) {
                    // The earlier lines of the key are gone: none holds a value the control no
                    // longer has.
                    if (!ajouteCle(r, l.nom, v->second, codage)) return std::nullopt;
                    r += octets.substr(l.fin, l.suite - l.fin);
                    debutDeLigne = l.suite > l.fin;
                    blancheAvant = false;
                }
            }
            // A key the control no longer writes (its default) loses every line.
            if (manque && apres == i && !ajouteManquantes()) return std::nullopt;
        }
        if (manque && !apres) {
            // No top level yet: a section of its own at the end, as the first writer began a bag.
            if (!debutDeLigne) r += finDeLigne;
            if (!blancheAvant) r += finDeLigne;
            r += "[";
            r += sectionGenerale;
            r += "]";
            r += finDeLigne;
            debutDeLigne = true;
            if (!ajouteManquantes()) return std::nullopt;
        }
        return r;
    };
    // A text of the code page stays in it, unless what is written would read as UTF-8, as the
    // reader takes any text that is: then the new lines are written in UTF-8.
    std::optional<std::string> r = compose(t->cp1252 ? Codage::Cp1252 : Codage::Utf8);
    if (r && t->cp1252 && utf8Valide(std::string_view(*r).substr(t->marque))) r = compose(Codage::Utf8);
    // A line that begins with the bytes of a byte order mark, first now that the lines before it
    // are gone, would lose them to the reader.
    if (r && t->marque == 0 && r->starts_with("\xEF\xBB\xBF")) r->insert(0, finDeLigne);
    return r;
}

}  // namespace plat
