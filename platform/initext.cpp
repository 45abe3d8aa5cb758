// The text of a file of settings a host names, read and written without the toolkit, so that
// what a person types reads as typed.
#include <algorithm>
#include <cctype>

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

void echappe(std::string& r, std::string_view t) {
    bool hexaSuivant = false;
    for (const char c : t) {
        const auto u = static_cast<unsigned char>(c);
        if (hexaSuivant && chiffreHexa(c) >= 0) {
            // A hex digit after a numeric escape would be read as part of it.
            r += "\\x";
            r += "0123456789abcdef"[u >> 4];
            r += "0123456789abcdef"[u & 15];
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
                    r += "\\x";
                    r += "0123456789abcdef"[u >> 4];
                    r += "0123456789abcdef"[u & 15];
                    hexaSuivant = true;
                } else {
                    r += c;
                }
        }
    }
}

// What the reader takes back as it was: a key that no line would start as a comment, a section
// that is not the top level's, a value of UTF-8 without NUL.
bool cleEcrivable(std::string_view n) {
    return !n.empty() && sansBlancs(n) == n && n.find_first_of("=\r\n") == std::string_view::npos &&
           n.front() != ';' && n.front() != '#';
}

bool sectionEcrivable(std::string_view n) {
    return !n.empty() && sansBlancs(n) == n && n.find_first_of("\r\n") == std::string_view::npos &&
           !memeSansCasse(n, sectionGenerale);
}

bool valeurEcrivable(std::string_view v) { return v.find('\0') == std::string_view::npos && utf8Valide(v); }

}  // namespace

std::optional<IniSections> parseIniText(std::string_view octets) {
    if (octets.substr(0, 3) == "\xEF\xBB\xBF") octets.remove_prefix(3);
    for (const char c : octets) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\r' && c != '\n') return std::nullopt;
    }
    // A file typed in an editor of Windows' code page.
    const std::string converti = utf8Valide(octets) ? std::string() : cp1252ToUtf8(octets);
    const std::string_view texte = converti.empty() ? octets : std::string_view(converti);

    IniSections sections;
    IniValues* courante = nullptr;
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find_first_of("\r\n", debut);
        if (fin == std::string_view::npos) fin = texte.size();
        const std::string_view ligne = sansBlancs(texte.substr(debut, fin - debut));
        debut = fin + (texte.substr(fin, 2) == "\r\n" ? 2 : 1);
        if (ligne.empty() || ligne.front() == ';' || ligne.front() == '#') continue;
        if (ligne.front() == '[' && ligne.back() == ']' && ligne.size() >= 2) {
            std::string_view nom = sansBlancs(ligne.substr(1, ligne.size() - 2));
            if (memeSansCasse(nom, sectionGenerale)) nom = {};
            courante = &sections[std::string(nom)];
            continue;
        }
        const std::size_t egal = ligne.find('=');
        if (egal == std::string_view::npos) return std::nullopt;
        const std::string_view cle = sansBlancs(ligne.substr(0, egal));
        if (cle.empty()) return std::nullopt;
        if (!courante) courante = &sections[std::string()];
        (*courante)[std::string(cle)] = valeurLue(ligne.substr(egal + 1));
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
            r += cle;
            r += "=\"";
            echappe(r, valeur);
            r += "\"\n";
        }
        return true;
    };
    if (const auto g = sections.find(std::string()); g != sections.end() && !ecritSection(g->first, g->second))
        return std::nullopt;
    for (const auto& [nom, valeurs] : sections)
        if (!nom.empty() && !ecritSection(nom, valeurs)) return std::nullopt;
    return r;
}

}  // namespace plat
