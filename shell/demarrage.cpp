#include "shell/demarrage.h"

#include <QApplication>
#include <QScreen>
#include <cerrno>
#include <cstdlib>

#include "base/aide.h"
#include "platform/association.h"
#include "platform/dialogs.h"
#include "platform/documents.h"
#include "platform/filenames.h"
#include "platform/settings.h"
#include "platform/singleinstance.h"
#include "shell/espace.h"
#include "shell/fenetreprincipale.h"
#include "shell/outils.h"

namespace shell {

namespace {

constexpr std::size_t longueurMaxIni = 100;

std::string texteAssociationImpossible(const plat::AssociationResult& echec) {
    // As a file the program could not save: its name, why, then what is left undone. A folder
    // refused for want of writing is named with what she can act on, as a read-only file is.
    const bool refus = echec.error == EROFS || echec.error == EACCES || echec.error == EPERM;
    const std::uint16_t raison = refus ? (echec.folder ? phraseDossierLectureSeule : phraseLectureSeule)
                                 : echec.error == ENOSPC || echec.error == EDQUOT ? phraseDisquePlein
                                                                                  : phraseErreurEnregistrement;
    const std::string nom = echec.name.empty() ? std::string() : plat::shownName(echec.name) + "\r";
    return nom + phrase(raison) + "\r\n" + phrase(phraseAssociationImpossible);
}

}  // namespace

void ecritValeurRegistre(const std::string& nom, const std::string& valeur) { plat::writeSetting(nom, valeur); }
std::string litValeurRegistre(const std::string& nom) { return plat::readSetting(nom); }

TcodeLangue langueDuFichierIni(const plat::SystemName& dossierProgramme) {
    if (dossierProgramme.empty()) return 1;
    const std::optional<std::string> texte = plat::readFileStart(dossierProgramme + "VarendaKorimble.ini", longueurMaxIni);
    return texte ? langueDuTexteIni(*texte) : 1;
}

TcodeLangue langueDuTexteIni(std::string_view texte) {
    // A file of 100 characters or more does not fit and counts as unreadable.
    if (texte.size() >= longueurMaxIni) return 1;
    if (texte.find("=EN") != std::string_view::npos) return 2;
    if (texte.find("=DE") != std::string_view::npos) return 3;
    return 1;
}

TcodeLangue langueDeDemarrage(const plat::SystemName& dossierProgramme) {
    const std::string l = litValeurRegistre("Langue");
    if (l.empty()) return langueDuFichierIni(dossierProgramme);
    return l == "EN" ? 2 : l == "DE" ? 3 : 1;
}

bool peutEcrireAssociations() { return plat::canWriteAssociations(); }

void associeFichiers(plat::Hwnd fenetre, const plat::SystemName& cheminProgramme) {
    // What looks done must be: a failure is told.
    if (const plat::AssociationResult r = plat::associateFiles(cheminProgramme); !r)
        plat::messageBox(fenetre, texteAssociationImpossible(r), phrase(phraseErreur), plat::MB_ICONWARNING);
}

void aideDunmarel(plat::Hwnd, std::uint16_t, std::uint16_t) {
    const plat::SystemName& dossier = globaux().dossierProgramme;
    const plat::SystemName f = dossier.empty() ? base::fichierAide(table(), "VarendaKorimble")
                                               : base::fichierAide(dossier, table() ? table()->langue : 1, "VarendaKorimble");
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

std::string nomAbsolu(const std::string& nom, const std::string& dossier) { return plat::absoluteName(nom, dossier); }

Tdemarrage demarrageDe(int argc, char** argv) {
    Tdemarrage demarrage;
    // A name in several arguments is one name with blanks, which comes in whole: its pieces alone
    // name nothing the system holds in another spelling.
    std::vector<std::string> systeme;
    for (int i = 1; i < argc; ++i) systeme.push_back(argv[i]);
    bool refuse = false;
    const std::string nom = ligneDeCommande(systeme);
    if (!systeme.empty()) {
        const std::optional<std::string> programme = plat::programName(nom);
        refuse = !programme;
        if (refuse) demarrage.raisonRefus = plat::nameRefusal(nom);
        demarrage.arguments = {programme ? *programme : plat::shownName(nom)};
    }
    if (const std::string ligne = ligneDeCommande(demarrage.arguments); !ligne.empty()) {
        std::optional<std::string> ici = plat::currentFolder();
        // Typed in a folder the code page cannot hold, the name cannot be held either.
        if (!ici && ligne.front() != '/' && !plat::shownCurrentFolder().empty()) {
            if (!refuse) demarrage.raisonRefus = plat::currentFolderRefusal();
            refuse = true;
            ici = plat::shownCurrentFolder();
        }
        demarrage.arguments = {nomAbsolu(ligne, ici.value_or(std::string()))};
        if (refuse) {
            demarrage.nomRefuse = demarrage.arguments.front();
            demarrage.nomRefuseSysteme = plat::absoluteSystemName(nom);
        }
    }
    demarrage.cheminProgramme = plat::programPath();
    demarrage.nomServeur = plat::instanceServerName(baseNomServeur);
    return demarrage;
}

std::optional<int> secondDemarrage(const Tdemarrage& demarrage) {
    if (demarrage.nomServeur.empty() || !plat::instanceRunning(demarrage.nomServeur)) return std::nullopt;
    const std::string ligne = ligneDeCommande(demarrage.arguments);
    const std::string extension = extensionMajuscule(ligne);
    if (extension == ".V2W" || extension == ".K3W") {
        // A name that the running instance could not open either is handed over as the system
        // spells it, for the instance to refuse in the language it runs in; this start knows
        // only the language of the last run that ended. Refused here when none took it.
        if (demarrage.nomRefuse.empty()) {
            // An instance that ended, or no longer answers, since it was reached takes nothing:
            // this start opens the file itself, as its own instance.
            if (!plat::handOver(demarrage.nomServeur, ligne)) return std::nullopt;
        } else if (demarrage.nomRefuseSysteme.empty() || !plat::handOver(demarrage.nomServeur, demarrage.nomRefuseSysteme))
            plat::tellRefusedName(demarrage.nomRefuse, demarrage.raisonRefus);
        return 0;
    }
    if (litValeurRegistre("MultiLancement") == "Non") {
        // The running instance only comes to the front; gone since, this start is the instance.
        if (!plat::handOver(demarrage.nomServeur, "")) return std::nullopt;
        return 0;
    }
    return std::nullopt;
}

int lanceProgramme(int argc, char** argv) {
    QApplication application(argc, argv);
    const Tdemarrage demarrage = demarrageDe(argc, argv);

    ecritValeurRegistre("Parametre", "");
    if (const auto code = secondDemarrage(demarrage)) return *code;

    lieBibliothequeEspace(demarrage.cheminProgramme.folder());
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
