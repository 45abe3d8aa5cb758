#pragma once
// The names a shared library exports, read from its dynamic symbol table as the loader sees it:
// what a host can bind by name, whatever the headers say.
#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace vktest {

// The defined functions and objects of the library's dynamic symbol table that a host binds by
// name (C names: the C++ ones are inline code of other libraries the linker had to keep
// visible); empty when the file is no 64-bit ELF file.
inline std::set<std::string> symbolesExportes(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    const std::vector<char> octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::set<std::string> noms;
    if (octets.size() < sizeof(Elf64_Ehdr) || std::memcmp(octets.data(), ELFMAG, SELFMAG) != 0 ||
        octets[EI_CLASS] != ELFCLASS64)
        return noms;
    const auto lis = [&](auto& valeur, std::size_t position) {
        if (position + sizeof valeur > octets.size()) return false;
        std::memcpy(&valeur, octets.data() + position, sizeof valeur);
        return true;
    };
    Elf64_Ehdr entete{};
    lis(entete, 0);
    std::vector<Elf64_Shdr> sections(entete.e_shnum);
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (!lis(sections[i], entete.e_shoff + i * entete.e_shentsize)) return noms;
    for (const Elf64_Shdr& s : sections) {
        if (s.sh_type != SHT_DYNSYM || s.sh_link >= sections.size() || s.sh_entsize == 0) continue;
        const Elf64_Shdr& chaines = sections[s.sh_link];
        for (std::size_t k = 0; k < s.sh_size / s.sh_entsize; ++k) {
            Elf64_Sym sym{};
            if (!lis(sym, s.sh_offset + k * s.sh_entsize)) break;
            const unsigned genre = ELF64_ST_TYPE(sym.st_info), lien = ELF64_ST_BIND(sym.st_info);
            if (sym.st_shndx == SHN_UNDEF || (genre != STT_FUNC && genre != STT_OBJECT)) continue;
            if (lien != STB_GLOBAL && lien != STB_WEAK) continue;
            if (sym.st_name >= chaines.sh_size) continue;
            const char* debut = octets.data() + chaines.sh_offset + sym.st_name;
            std::string nom(debut, strnlen(debut, chaines.sh_size - sym.st_name));
            if (!nom.starts_with("_Z")) noms.insert(std::move(nom));
        }
    }
    return noms;
}

}  // namespace vktest
