#include "platform/filedialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "platform/filenames.h"
#include "platform/gdiinternal.h"
#include "platform/qtext.h"

namespace plat {

namespace {

FileDialogResponder& repondeur() {
    static auto* r = new FileDialogResponder;
    return *r;
}

}  // namespace

namespace {

std::optional<std::string> choixRecu(const std::string& systeme) {
    std::optional<std::string> nom = programName(systeme);
    if (!nom) {
        tellRefusedName(SystemName{systeme});
        return nom;
    }
    // A name typed with ".." comes back from the box as typed after its folder: made clean here,
    // the file has one name wherever the program shows or keeps it.
    return absoluteName(*nom, currentFolder().value_or(std::string()));
}

// The box of an existing file asks for the chosen name as the program will reach it: the box's
// own check would look for the name as typed, composed, and refuse a file whose name came from a
// Mac (decomposed) though a click on it opens it. A name the program refuses passes, for its
// message; one that reaches nothing gets the box's own.
class BoiteFichiers final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    bool fichierExistant = false;

    void accept() override {
        const QStringList choisis = selectedFiles();
        if (fichierExistant && choisis.size() == 1) {
            const std::optional<std::string> nom = programName(choisis.front().toStdString());
            const FileStatus etat = nom ? fileStatus(*nom) : FileStatus{};
            if (nom && etat.folder) {
                setDirectory(qtName(*nom));
                if (auto* saisie = findChild<QLineEdit*>("fileNameEdit")) saisie->clear();
                return;
            }
            if (nom && !etat.exists) {
                const QString fichier = choisis.front().section(QLatin1Char('/'), -1);
                QMessageBox::warning(this, windowTitle(),
                                     QCoreApplication::translate("QFileDialog",
                                                                 "%1\nFile not found.\nPlease verify the "
                                                                 "correct file name was given.")
                                         .arg(fichier));
                return;
            }
        }
        QFileDialog::accept();
    }
};

}  // namespace

FileDialogResponder setFileDialogResponder(FileDialogResponder responder) {
    FileDialogResponder former = std::move(repondeur());
    repondeur() = std::move(responder);
    return former;
}

std::string qtFilter(std::string_view filter) {
    std::string out;
    std::size_t debut = 0;
    while (debut < filter.size()) {
        const std::size_t barre = filter.find('|', debut);
        const std::string_view description = filter.substr(debut, barre == std::string_view::npos ? filter.npos : barre - debut);
        std::string motifs;
        std::size_t suite = filter.size();
        if (barre != std::string_view::npos) {
            const std::size_t fin = filter.find('|', barre + 1);
            std::string_view m = filter.substr(barre + 1, fin == std::string_view::npos ? filter.npos : fin - barre - 1);
            for (char ch : m) motifs.push_back(ch == ';' ? ' ' : ch);
            suite = fin == std::string_view::npos ? filter.size() : fin + 1;
        }
        if (!out.empty()) out += ";;";
        out += std::string(description);
        // Qt reads the patterns from a closing "(...)": a description that already ends with
        // them stays as it is.
        const std::string fin = "(" + motifs + ")";
        const bool montre = description.size() >= fin.size() && description.substr(description.size() - fin.size()) == fin;
        if (!motifs.empty() && !montre) out += " " + fin;
        debut = suite;
    }
    return out;
}

std::string filterExtension(std::string_view filter, std::size_t index) {
    // Entries go by pairs: description, patterns.
    std::size_t debut = 0;
    for (std::size_t k = 0; k < 2 * index + 1; ++k) {
        const std::size_t barre = filter.find('|', debut);
        if (barre == std::string_view::npos) return {};
        debut = barre + 1;
    }
    std::string_view motifs = filter.substr(debut, filter.find('|', debut) - debut);
    const std::string_view premier = motifs.substr(0, motifs.find(';'));
    if (premier.size() < 3 || premier.substr(0, 2) != "*.") return {};
    const std::string_view extension = premier.substr(2);
    if (extension.find_first_of("*?[") != std::string_view::npos) return {};
    return std::string(extension);
}

std::optional<std::string> fileDialog(const FileDialogRequest& r) {
    if (repondeur()) {
        const std::optional<std::string> choisi = repondeur()(r);
        return choisi ? choixRecu(*choisi) : std::nullopt;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;

    BoiteFichiers d(nullptr, toQString(r.title), qtName(r.initialFolder));
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    d.setOption(QFileDialog::ReadOnly, false);
    switch (r.kind) {
        case FileDialogKind::Open:
            d.setAcceptMode(QFileDialog::AcceptOpen);
            // Whether the file exists is the box's own accept() to tell (above).
            d.setFileMode(QFileDialog::AnyFile);
            d.fichierExistant = r.mustExist;
            break;
        case FileDialogKind::Save:
            d.setAcceptMode(QFileDialog::AcceptSave);
            d.setFileMode(QFileDialog::AnyFile);
            break;
        case FileDialogKind::Folder:
            d.setFileMode(QFileDialog::Directory);
            d.setOption(QFileDialog::ShowDirsOnly, true);
            break;
    }
    if (!r.filter.empty() && r.kind != FileDialogKind::Folder) d.setNameFilter(toQString(qtFilter(r.filter)));
    if (!r.defaultExtension.empty()) {
        d.setDefaultSuffix(toQString(r.defaultExtension));
        // A name typed without extension takes the type the user chose, as the list shows it.
        if (r.kind == FileDialogKind::Save && !r.filter.empty()) {
            QObject::connect(&d, &QFileDialog::filterSelected, &d, [&d, &r](const QString& choisi) {
                const qsizetype index = d.nameFilters().indexOf(choisi);
                if (index < 0) return;
                const std::string extension = filterExtension(r.filter, static_cast<std::size_t>(index));
                if (!extension.empty()) d.setDefaultSuffix(toQString(extension));
            });
        }
    }
    if (!r.initialName.empty()) d.selectFile(qtName(r.initialName));
    const int rendu = d.exec();
    detail::releaseMadeApplicationAfterQtStatics();
    if (rendu != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return choixRecu(d.selectedFiles().front().toStdString());
}

}  // namespace plat
