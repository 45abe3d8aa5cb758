#include "shell/demarrage.h"

#include <QApplication>
#include <QScreen>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/aide.h"
#include "platform/association.h"
#include "platform/cp1252.h"
#include "platform/documents.h"
#include "platform/settings.h"
#include "platform/singleinstance.h"
#include "shell/espace.h"
#include "shell/fenetreprincipale.h"
#include "shell/outils.h"

namespace shell {

namespace {

constexpr std::size_t longueurMaxIni = 100;

}  // namespace

void ecritValeurRegistre(const std::string& nom, const std::string& valeur) { plat::writeSetting(nom, valeur); }
std::string litValeurRegistre(const std::string& nom) { return plat::readSetting(nom); }

std::string dossierDe(const std::string& cheminProgramme) {
    const auto barre = cheminProgramme.rfind('/');
    return barre == std::string::npos ? std::string() : cheminProgramme.substr(0, barre + 1);
}

TcodeLangue langueDuFichierIni(const std::string& dossierProgramme) {
    std::ifstream f(dossierProgramme + "VarendaKorimble.ini", std::ios::binary);
    if (!f) return 1;
    std::string texte(longueurMaxIni, '\0');
    f.read(texte.data(), std::streamsize(texte.size()));
    texte.resize(std::size_t(f.gcount()));
    return langueDuTexteIni(texte);
}

TcodeLangue langueDuTexteIni(std::string_view texte) {
    // A file of 100 characters or more does not fit and counts as unreadable.
    if (texte.size() >= longueurMaxIni) return 1;
    if (texte.find("=EN") != std::string_view::npos) return 2;
    if (texte.find("=DE") != std::string_view::npos) return 3;
    return 1;
}

TcodeLangue langueDeDemarrage(const std::string& dossierProgramme) {
    const std::string l = litValeurRegistre("Langue");
    if (l.empty()) return langueDuFichierIni(dossierProgramme);
    return l == "EN" ? 2 : l == "DE" ? 3 : 1;
}

bool peutEcrireAssociations() { return plat::canWriteAssociations(); }

// Errors are not reported, as with the other settings.
void associeFichiers(const std::string& cheminProgramme) { plat::associateFiles(cheminProgramme); }

void aideDunmarel(plat::Hwnd, std::uint16_t, std::uint16_t) {
    const std::string f = base::fichierAide(table(), "VarendaKorimble");
    if (!f.empty() && plat::openDocument(f)) return;
    base::signaleAideNonEcrite(phrase);
}

std::string ligneDeCommande(const std::vector<std::string>& arguments) {
    std::string ligne;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i) ligne += ' ';
        ligne += arguments[i];
    }
    return ligne;
}

std::string nomAbsolu(const std::string& nom, const std::string& dossier) {
    namespace fs = std::filesystem;
    if (nom.empty() || nom.front() == '/' || dossier.empty()) return nom;
    const fs::path joint = fs::path(dossier) / nom;
    const fs::path normal = joint.lexically_normal();
    // Through a link, "lien/.." is not the folder that holds the link.
    std::error_code ec;
    return fs::equivalent(joint.parent_path(), normal.parent_path(), ec) ? normal.string() : joint.string();
}

Tdemarrage demarrageDe(int argc, char** argv) {
    Tdemarrage demarrage;
    for (int i = 1; i < argc; ++i) demarrage.arguments.emplace_back(plat::utf8ToCp1252(argv[i]));
    // A name in several arguments is one name with blanks.
    if (const std::string ligne = ligneDeCommande(demarrage.arguments); !ligne.empty()) {
        std::error_code ec;
        const std::string ici = std::filesystem::current_path(ec).string();
        demarrage.arguments = {nomAbsolu(ligne, ec ? std::string() : plat::utf8ToCp1252(ici))};
    }
    std::error_code ec;
    demarrage.cheminProgramme = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    demarrage.nomServeur = plat::instanceServerName(baseNomServeur);
    return demarrage;
}

std::optional<int> secondDemarrage(const Tdemarrage& demarrage) {
    if (demarrage.nomServeur.empty() || !plat::instanceRunning(demarrage.nomServeur)) return std::nullopt;
    const std::string ligne = ligneDeCommande(demarrage.arguments);
    const std::string extension = extensionMajuscule(ligne);
    if (extension == ".V2W" || extension == ".K3W") {
        plat::handOver(demarrage.nomServeur, ligne);
        return 0;
    }
    if (litValeurRegistre("MultiLancement") == "Non") {
        // The running instance only comes to the front.
        plat::handOver(demarrage.nomServeur, "");
        return 0;
    }
    return std::nullopt;
}

int lanceProgramme(int argc, char** argv) {
    QApplication application(argc, argv);
    const Tdemarrage demarrage = demarrageDe(argc, argv);

    ecritValeurRegistre("Parametre", "");
    if (const auto code = secondDemarrage(demarrage)) return *code;

    lieBibliothequeEspace(dossierDe(demarrage.cheminProgramme));
    int code = 0;
    {
        TFenetrePrincipale fenetre(demarrage);
        fenetre.ecoute();
        // The whole screen also where no window manager maximises.
        if (QScreen* ecran = QGuiApplication::primaryScreen()) fenetre.setGeometry(ecran->availableGeometry());
        fenetre.showMaximized();
        // For trying the program by hand (make run): a new plane figure at once.
        if (const char* v = std::getenv("VK_NOUVELLE_FIGURE"); v && *v) fenetre.NouvellefigureduplanClick();
        code = application.exec();
    }
    delieBibliothequeEspace();
    return code;
}

}  // namespace shell
