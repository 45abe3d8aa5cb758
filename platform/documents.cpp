/*
 * Passes a document to the installed opener, or to the desktop through Qt when there is none.
 */
#include "platform/documents.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include "platform/filenames.h"

namespace plat {

namespace {

DocumentOpener& ouvreur() {
    static auto* o = new DocumentOpener;
    return *o;
}

}  // namespace

DocumentOpener setDocumentOpener(DocumentOpener opener) {
    DocumentOpener former = std::move(ouvreur());
    ouvreur() = std::move(opener);
    return former;
}

bool openDocument(const SystemName& path) {
    if (ouvreur()) return ouvreur()(path.utf8);
    // The desktop services need a GUI application; without one the call fails before reaching
    // them.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(qtName(path)));
}

}  // namespace plat
