// The current printer over Qt's print support.
#include "platform/printer.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <cmath>
#include <memory>

#include "platform/filenames.h"
#include "platform/modal.h"
#include "platform/painterdc.h"
#include "platform/qtext.h"

namespace plat {

namespace {

enum class Genre { Defaut, Pdf, Aucune };

struct EtatImprimante {
    Genre genre = Genre::Defaut;
    PdfPrinter pdf;
    std::optional<PrintedPage> derniere;
    std::size_t pages = 0;
    std::optional<QPageLayout> miseEnPageDefaut;  // chosen in the set-up dialog
};

// Never destroyed, as the rest of the layer.
EtatImprimante& etatImprimante() {
    static EtatImprimante* e = new EtatImprimante;
    return *e;
}

QPageLayout miseEnPage(const PdfPrinter& p) {
    return QPageLayout(QPageSize(QSizeF(p.paperWidthMm, p.paperHeightMm), QPageSize::Millimeter),
                       QPageLayout::Portrait,
                       QMarginsF(p.marginLeftMm, p.marginTopMm, p.marginRightMm, p.marginBottomMm),
                       QPageLayout::Millimeter);
}

// A printer set up as the current one; null when there is none.
std::unique_ptr<QPrinter> imprimante() {
    const EtatImprimante& e = etatImprimante();
    if (e.genre == Genre::Aucune) return nullptr;
    ensureGuiApplication();
    if (e.genre == Genre::Pdf) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setResolution(e.pdf.dotsPerInch);
        p->setFullPage(false);
        p->setPageLayout(miseEnPage(e.pdf));
        p->setOutputFileName(qtName(e.pdf.path));
        return p;
    }
    const QPrinterInfo defaut = QPrinterInfo::defaultPrinter();
    std::unique_ptr<QPrinter> p;
    if (defaut.isNull()) {
        // No printer on the system: printing goes to a PDF file, whose name the print dialog asks.
        p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
    } else {
        p = std::make_unique<QPrinter>(defaut, QPrinter::HighResolution);
    }
    if (!p->isValid()) return nullptr;
    if (e.miseEnPageDefaut) p->setPageLayout(*e.miseEnPageDefaut);
    return p;
}

// The printer that writes a file the user names when a job starts.
bool imprimanteFichier(const QPrinter& p) {
    return etatImprimante().genre == Genre::Defaut && p.outputFormat() == QPrinter::PdfFormat;
}

// The document a title names. A figure's title ends with the separator its tool windows'
// captions put after it ("lecon : "): the document is what comes before.
QString nomDocument(std::string_view titre) {
    QString document = toQString(titre).trimmed();
    while (document.endsWith(QLatin1Char(':'))) document = document.chopped(1).trimmed();
    return document;
}

// The print dialog of the printer to a file: it offers a PDF named after the document, in the
// folder given or the user's documents, and gives the name chosen. False when the user cancelled
// or named no file.
bool nommeFichierImpression(QPrinter& p, const QString& document, std::string_view dossierPropose) {
    QString nom = QFileInfo(document).completeBaseName();
    if (nom.isEmpty()) nom = QStringLiteral("figure");
    QString dossier = isFolder(dossierPropose) ? qtName(dossierPropose) : QString();
    if (dossier.isEmpty()) dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dossier.isEmpty() || !QDir(dossier).exists()) dossier = QDir::homePath();
    p.setOutputFileName(QDir(dossier).filePath(nom + QStringLiteral(".pdf")));
    QPrintDialog dialogue(&p);
    dialogue.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (execModal(dialogue) != QDialog::Accepted) return false;
    return p.outputFormat() == QPrinter::PdfFormat ? !p.outputFileName().isEmpty() : p.isValid();
}

std::int32_t entier(double v) { return std::int32_t(std::lround(v)); }

}  // namespace

void useDefaultPrinter() {
    etatImprimante().genre = Genre::Defaut;
    etatImprimante().miseEnPageDefaut.reset();
}

bool printerSetupDialog() {
    const std::unique_ptr<QPrinter> p = imprimante();
    if (!p) return false;
    QPageSetupDialog dialogue(p.get());
    if (execModal(dialogue) != QDialog::Accepted) return false;
    EtatImprimante& e = etatImprimante();
    const QPageLayout choisie = p->pageLayout();
    if (e.genre == Genre::Pdf) {
        const QRectF papier = choisie.fullRect(QPageLayout::Millimeter);
        const QMarginsF marges = choisie.margins(QPageLayout::Millimeter);
        e.pdf.paperWidthMm = papier.width();
        e.pdf.paperHeightMm = papier.height();
        e.pdf.marginLeftMm = marges.left();
        e.pdf.marginTopMm = marges.top();
        e.pdf.marginRightMm = marges.right();
        e.pdf.marginBottomMm = marges.bottom();
    } else {
        e.miseEnPageDefaut = choisie;
    }
    return true;
}

void usePdfPrinter(const PdfPrinter& printer) {
    EtatImprimante& e = etatImprimante();
    e.genre = Genre::Pdf;
    e.pdf = printer;
}

void useNoPrinter() { etatImprimante().genre = Genre::Aucune; }

bool printerAvailable() {
    // With no printer on the system, the default one writes a PDF file.
    const Genre g = etatImprimante().genre;
    return g == Genre::Pdf || (g == Genre::Defaut && imprimante() != nullptr);
}

std::optional<PrinterPage> printerPage() {
    const std::unique_ptr<QPrinter> p = imprimante();
    if (!p) return std::nullopt;
    const QPageLayout l = p->pageLayout();
    const int dpi = p->resolution();
    // From millimetres: Qt's pixel rectangles go through points and lose a pixel.
    const QRectF zoneMm = l.paintRect(QPageLayout::Millimeter);
    auto pixels = [&](double mm) { return entier(mm / 25.4 * dpi); };
    PrinterPage page;
    page.pageWidth = pixels(zoneMm.width());
    page.pageHeight = pixels(zoneMm.height());
    page.horzSize = entier(zoneMm.width());
    page.vertSize = entier(zoneMm.height());
    page.physicalOffsetX = pixels(zoneMm.left());
    page.physicalOffsetY = pixels(zoneMm.top());
    return page;
}

bool printOnePage(std::string_view title, const std::function<void(Dc&)>& draw, std::string_view folder) {
    const std::unique_ptr<QPrinter> p = imprimante();
    if (!p) return false;
    // The job, and the PDF's title, named as the file is.
    const QString document = nomDocument(title);
    p->setDocName(document);
    if (imprimanteFichier(*p) && !nommeFichierImpression(*p, document, folder)) return false;
    RecorderDc page;
    draw(page);
    QPainter peintre;
    if (!peintre.begin(p.get())) return false;
    {
        PainterDc dc(peintre);
        for (const RecorderDc::Entry& e : page.calls()) dc.play(e.call, e.state);
    }
    peintre.end();
    EtatImprimante& e = etatImprimante();
    e.derniere = PrintedPage{std::string(title), page.calls(), std::string(folder)};
    ++e.pages;
    return true;
}

std::optional<PrintedPage> lastPrintedPage() { return etatImprimante().derniere; }
std::size_t printedPageCount() { return etatImprimante().pages; }

}  // namespace plat
