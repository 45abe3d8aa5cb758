// Any bytes as what a start of the main program reads from outside: the text a later start
// hands over through the local server, the language file beside the program, and a command
// line. Each gives a sound answer and never reads past what it was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/singleinstance.h"
#include "shell/demarrage.h"
#include "shell/outils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    if (const auto texte = plat::handedOverText(octets)) {
        if (texte->size() > plat::InstanceServer::maxText || texte->find('\0') != std::string::npos) std::abort();
        if (shell::extensionMajuscule(*texte).size() > 4) std::abort();
    }
    const TcodeLangue langue = shell::langueDuTexteIni(octets);
    if (langue < 1 || langue > 3) std::abort();
    // The bytes as arguments split at zero bytes, joined again with blanks.
    std::vector<std::string> arguments(1);
    for (char c : octets) {
        if (c == '\0')
            arguments.emplace_back();
        else
            arguments.back() += c;
    }
    if (shell::ligneDeCommande(arguments).size() != taille) std::abort();
    return 0;
}
