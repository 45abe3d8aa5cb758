/*
 * Sends a text to the installed responder or, without one, lays it out in a fixed-width font and
 * prints it without a dialog. The responder is asked before any Qt object is touched, so it needs
 * no application.
 */
#include "platform/printing.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include "platform/qtext.h"

namespace plat {

namespace {

TextPrinter& imprimeur() {
    // Never destroyed, so it stays usable while other statics are torn down.
    static auto* i = new TextPrinter;
    return *i;
}

}  // namespace

TextPrinter setTextPrinter(TextPrinter printer) {
    TextPrinter former = std::move(imprimeur());
    imprimeur() = std::move(printer);
    return former;
}

bool printText(std::string_view title, std::string_view text) {
    if (imprimeur()) return imprimeur()({std::string(title), std::string(text)});
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    if (QPrinterInfo::defaultPrinter().isNull()) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(toQString(title));
    if (!printer.isValid()) return false;
    QString lignes = toQString(text);
    // Pairs first: replacing lone CRs before them would turn each CR LF into two line ends.
    lignes.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lignes.replace(u'\r', u'\n');
    QTextDocument document;
    document.setDefaultFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    document.setPlainText(lignes);
    document.print(&printer);
    return true;
}

}  // namespace plat
