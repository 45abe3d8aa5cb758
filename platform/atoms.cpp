/*
 * Numbers names from 0xC000 upwards in order of first addition and finds them again by a key
 * folded to upper case. addAtom grows the map and the list together, so a number leads back to the
 * spelling first given, whatever case later callers use.
 */
#include "platform/atoms.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace plat {

namespace {

// Windows-1252 case folding: ASCII, the Latin-1 letters and the few letters of 0x80..0x9F.
char plie(char c) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    // 0xF7 is the division sign, not a letter; 0xFF folds to 0x9F, not 32 lower, so the switch
    // handles it.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
    switch (b) {
        case 0x9A: return static_cast<char>(0x8A);
        case 0x9C: return static_cast<char>(0x8C);
        case 0x9E: return static_cast<char>(0x8E);
        case 0xFF: return static_cast<char>(0x9F);
        default: return c;
    }
}

std::string cle(std::string_view s) {
    std::string k(s);
    for (char& c : k) c = plie(c);
    return k;
}

struct Table {
    std::unordered_map<std::string, Atom> parCle;
    std::vector<std::string> noms;  // index = atom - 0xC000
};

Table& table() {
    static Table* t = new Table;
    return *t;
}

}  // namespace

Atom addAtom(std::string_view name) {
    if (name.empty()) return 0;
    Table& t = table();
    const std::string k = cle(name);
    if (auto it = t.parCle.find(k); it != t.parCle.end()) return it->second;
    // A name already known is still answered when the table is full; the last number given is
    // 0xFFFE.
    if (t.noms.size() >= 0x3FFF) return 0;
    const auto atom = static_cast<Atom>(0xC000 + t.noms.size());
    t.noms.emplace_back(name);
    t.parCle.emplace(k, atom);
    return atom;
}

Atom findAtom(std::string_view name) {
    if (name.empty()) return 0;
    auto& m = table().parCle;
    auto it = m.find(cle(name));
    return it == m.end() ? 0 : it->second;
}

std::string getAtomName(Atom atom) {
    const auto& n = table().noms;
    if (atom < 0xC000 || static_cast<std::size_t>(atom - 0xC000) >= n.size()) return {};
    return n[atom - 0xC000];
}

}  // namespace plat
