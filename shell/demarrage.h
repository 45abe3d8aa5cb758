#pragma once
// The entry of the main program: the settings store, the start-up language, the command line
// and the hand-over of a second start to the running instance.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/tablepartagee.h"
#include "platform/filenames.h"
#include "platform/types.h"

namespace shell {

// What a start is given: its arguments (the program's name left out; demarrageDe gives the one
// name they make, absolute), the program's full path as the system names it (a folder the code
// page cannot hold still holds the program), and the name of the server on which the first
// instance listens.
struct Tdemarrage {
    std::vector<std::string> arguments;
    plat::SystemName cheminProgramme;
    std::string nomServeur;
    // The name as shown when the code page cannot hold it (an argument, or the folder it was
    // typed in): nothing is opened under it; and why, for its message.
    std::string nomRefuse{};
    plat::NameRefusal raisonRefus = plat::NameRefusal::unheld;
    // That name as the system spells it, absolute, for the running instance to refuse.
    plat::SystemName nomRefuseSysteme{};
};

constexpr const char* baseNomServeur = "VarendaKorimble";

// The settings of the program, each a text.
void ecritValeurRegistre(const std::string& nom, const std::string& valeur);
std::string litValeurRegistre(const std::string& nom);

// "VarendaKorimble.ini" of the program's folder: 2 for "=EN", 3 for "=DE", 1 otherwise, and 1
// when it is missing or holds 100 characters or more.
TcodeLangue langueDuFichierIni(const plat::SystemName& dossierProgramme);
// The same rule on the file's text.
TcodeLangue langueDuTexteIni(std::string_view texte);
TcodeLangue langueDeDemarrage(const plat::SystemName& dossierProgramme);

// The file association: whether the user's folders for it can be written, and the writing. What
// could not be written is told in a box over the window, under "Erreur": the file or folder, why,
// and that the files were not associated.
bool peutEcrireAssociations();
void associeFichiers(plat::Hwnd fenetre, const plat::SystemName& cheminProgramme);
// The program's own help file, "VarendaKorimble" and the language's suffix in its folder.
void aideDunmarel(plat::Hwnd fenetre, std::uint16_t commande, std::uint16_t donnee);

// The arguments joined with single blanks.
std::string ligneDeCommande(const std::vector<std::string>& arguments);
// A name as typed, made absolute against the folder it was typed in; an absolute name, an empty
// one or an unknown folder leave it as it is. "." and ".." are taken out where the folder they
// lead to is the same.
std::string nomAbsolu(const std::string& nom, const std::string& dossier);
// The start of this process from its arguments: the name they give, made absolute against the
// current folder, which nothing has changed yet; the program then works in another folder, and
// a running program reads a handed-over name against its own.
Tdemarrage demarrageDe(int argc, char** argv);

// A later start while an instance listens: hands a figure file over (or nothing, when several
// instances are not allowed) and gives the exit code; nothing when this start goes on alone, and
// when the instance took nothing (it ended or no longer answers): this start then opens its file
// itself. A figure file's name that is refused is handed over too, for the instance to tell in
// its language.
std::optional<int> secondDemarrage(const Tdemarrage& demarrage);

// The whole program, from its arguments.
int lanceProgramme(int argc, char** argv);

}  // namespace shell
