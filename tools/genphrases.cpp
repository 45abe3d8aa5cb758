// Turns a phrase data file into a compiled-in constant table of Windows-1252 texts.
//
//   genphrases <data file> <output .cpp> <function name> [namespace]
//
// Data file: UTF-8, one phrase per line, `number<TAB>"text"`, numbers 1 to 65535, each at most
// once, in any order; empty lines are ignored. Inside the quotes \r, \n, \" and \\ stand for
// CR, LF, the double quote and the backslash; any other backslash is an error. Every character
// must exist in Windows-1252 and a text holds at most 255 bytes once converted.
//
// Output: `std::span<const base::EntreePhrase> <namespace>::<function name>()`, sorted by number;
// the namespace is the library's that owns the table, vr when none is given.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "platform/cp1252.h"

namespace {

struct Erreur {
    std::string message;
};

[[noreturn]] void echec(const std::string& message) { throw Erreur{message}; }

// Decodes one UTF-8 sequence starting at i; strict (no overlong forms, no surrogates).
char32_t lisCodeUtf8(const std::string& s, std::size_t& i) {
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = octet(i);
    int suite;
    char32_t cp;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        suite = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        suite = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        suite = 3;
        cp = c & 0x07;
    } else {
        echec("invalid UTF-8");
    }
    if (i + static_cast<std::size_t>(suite) >= s.size()) echec("truncated UTF-8 sequence");
    for (int k = 1; k <= suite; ++k) {
        const unsigned char d = octet(i + k);
        if ((d & 0xC0) != 0x80) echec("invalid UTF-8");
        cp = (cp << 6) | (d & 0x3F);
    }
    static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[suite] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        echec("invalid UTF-8");
    i += static_cast<std::size_t>(suite) + 1;
    return cp;
}

// The quoted text of a line, from just after its opening quote, as Windows-1252 bytes.
std::string texteCp1252(const std::string& ligne, std::size_t debut) {
    std::string r;
    std::size_t i = debut;
    for (;;) {
        if (i >= ligne.size()) echec("missing closing quote");
        const char c = ligne[i];
        if (c == '"') {
            ++i;
            break;
        }
        if (c == '\\') {
            if (i + 1 >= ligne.size()) echec("backslash at end of line");
            switch (ligne[i + 1]) {
                case 'r': r.push_back('\r'); break;
                case 'n': r.push_back('\n'); break;
                case '"': r.push_back('"'); break;
                case '\\': r.push_back('\\'); break;
                default: echec(std::string("unknown escape \\") + ligne[i + 1]);
            }
            i += 2;
            continue;
        }
        if (c == '\r' || c == '\n' || c == '\t') echec("control character inside the text");
        const char32_t cp = lisCodeUtf8(ligne, i);
        std::uint8_t octet;
        if (!plat::unicodeToCp1252(cp, octet)) {
            std::ostringstream m;
            m << "character U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(cp)
              << " has no Windows-1252 byte";
            echec(m.str());
        }
        r.push_back(static_cast<char>(octet));
    }
    if (i != ligne.size()) echec("text after the closing quote");
    if (r.size() > 255) echec("text longer than 255 characters");
    return r;
}

// A C++ literal of the bytes: octal escapes, which cannot run into a following digit.
std::string litteral(const std::string& octets) {
    std::string r = "\"";
    for (unsigned char c : octets) {
        if (c == '"' || c == '\\') {
            r += '\\';
            r += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            r += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            r += buf;
        }
    }
    return r + "\"";
}

bool identifiantValide(const std::string& nom) {
    if (nom.empty() || (nom[0] >= '0' && nom[0] <= '9')) return false;
    for (char c : nom)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::map<std::uint16_t, std::string> litDonnees(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    if (!f) echec("cannot open " + chemin);
    std::map<std::uint16_t, std::string> table;
    std::string ligne;
    int numeroLigne = 0;
    while (std::getline(f, ligne)) {
        ++numeroLigne;
        try {
            if (numeroLigne == 1 && ligne.rfind("\xEF\xBB\xBF", 0) == 0) ligne.erase(0, 3);
            if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
            if (ligne.empty()) continue;
            std::size_t i = 0;
            std::uint32_t numero = 0;
            while (i < ligne.size() && ligne[i] >= '0' && ligne[i] <= '9' && i < 6)
                numero = numero * 10 + static_cast<std::uint32_t>(ligne[i++] - '0');
            if (i == 0) echec("line does not start with a phrase number");
            if (numero < 1 || numero > 65535) echec("phrase number out of 1..65535");
            if (i + 1 >= ligne.size() || ligne[i] != '\t' || ligne[i + 1] != '"')
                echec("expected a tab and a quoted text after the number");
            std::string texte = texteCp1252(ligne, i + 2);
            if (!table.emplace(static_cast<std::uint16_t>(numero), std::move(texte)).second)
                echec("phrase " + std::to_string(numero) + " given twice");
        } catch (const Erreur& e) {
            echec(chemin + ":" + std::to_string(numeroLigne) + ": " + e.message);
        }
    }
    return table;
}

void ecrisTable(const std::map<std::uint16_t, std::string>& table, const std::string& source,
                const std::string& sortie, const std::string& fonction, const std::string& espace) {
    std::ostringstream o;
    const std::string nomSource = source.substr(source.find_last_of('/') + 1);
    o << "// Generated by genphrases from " << nomSource << "; do not edit.\n"
      << "#include <array>\n#include <span>\n\n#include \"base/tablephrases.h\"\n\n"
      << "namespace " << espace << " {\n\nnamespace {\n\n"
      << "constexpr std::array<base::EntreePhrase, " << table.size() << "> entrees{{\n";
    for (const auto& [numero, texte] : table)
        o << "    {" << numero << ", {" << litteral(texte) << ", " << texte.size() << "}},\n";
    o << "}};\n\n}  // namespace\n\n"
      << "std::span<const base::EntreePhrase> " << fonction << "();\n"
      << "std::span<const base::EntreePhrase> " << fonction << "() { return entrees; }\n\n"
      << "}  // namespace " << espace << "\n";
    std::ofstream f(sortie, std::ios::binary | std::ios::trunc);
    f << o.str();
    if (!f) echec("cannot write " + sortie);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::cerr << "usage: genphrases <data file> <output .cpp> <function name> [namespace]\n";
        return 2;
    }
    const std::string espace = argc == 5 ? argv[4] : "vr";
    try {
        if (!identifiantValide(espace)) echec("namespace is not an identifier: " + espace);
        ecrisTable(litDonnees(argv[1]), argv[1], argv[2], argv[3], espace);
    } catch (const Erreur& e) {
        std::cerr << "genphrases: " << e.message << "\n";
        return 1;
    }
    return 0;
}
