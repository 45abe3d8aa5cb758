/*
 * Asks the user a question or for a line of text, with a fixed answer when nobody can be asked.
 * Both entry points try the installed responder first, then a Qt dialog when the application
 * object is a QApplication, then the default button or a cancel. The list of codes made from the
 * style drives the message box: which buttons it shows, which one is the default, what closing it
 * answers and how Qt's result becomes a Windows code again.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <algorithm>
#include <vector>

#include "platform/gdiinternal.h"
#include "platform/metrics.h"
#include "platform/qtext.h"

namespace plat {

namespace {

// Allocated once and never destroyed, so a box asked for while statics are being torn down still
// finds it.
MessageBoxResponder& repondeurBoite() {
    static MessageBoxResponder* r = new MessageBoxResponder;
    return *r;
}

InputBoxResponder& repondeurSaisie() {
    static InputBoxResponder* r = new InputBoxResponder;
    return *r;
}

// False also for a plain QCoreApplication or QGuiApplication: widgets need a QApplication.
bool applicationGraphique() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// The order counts, since defaultButtonCode() indexes this list. It is never empty: MB_OK and
// unknown types give the single OK.
std::vector<int> boutons(std::uint32_t style) {
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL: return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO: return {IDYES, IDNO};
        case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
        default: return {IDOK};
    }
}

QMessageBox::StandardButton boutonQt(int code) {
    switch (code) {
        case IDOK: return QMessageBox::Ok;
        case IDCANCEL: return QMessageBox::Cancel;
        case IDABORT: return QMessageBox::Abort;
        case IDRETRY: return QMessageBox::Retry;
        case IDIGNORE: return QMessageBox::Ignore;
        case IDYES: return QMessageBox::Yes;
        case IDNO: return QMessageBox::No;
        default: return QMessageBox::NoButton;
    }
}

// What the close box answers: Cancel where there is one, else No, else Abort, else the single
// button; a box whose loop ended unanswered (the application quitting) answers the same.
int reponseDeFermeture(const std::vector<int>& codes) {
    // The order of preference decides: MB_YESNO answers IDNO, MB_ABORTRETRYIGNORE IDABORT,
    // MB_RETRYCANCEL IDCANCEL.
    for (int code : {IDCANCEL, IDNO, IDABORT})
        if (std::find(codes.begin(), codes.end(), code) != codes.end()) return code;
    return codes.front();
}

int boiteQt(const MessageBoxRequest& r) {
    QMessageBox box;
    // Not a window that keeps the application running: the host's last window closed quits
    // with the box standing, which the quit closes as by its close box.
    box.setAttribute(Qt::WA_QuitOnClose, false);
    box.setWindowTitle(toQString(r.caption));
    box.setText(toQString(r.text));
    switch (r.style & MB_ICONMASK) {
        case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    const std::vector<int> codes = boutons(r.style);
    for (int code : codes) box.addButton(boutonQt(code));
    // Set once the buttons are there, as Qt looks the default up among those already added.
    box.setDefaultButton(boutonQt(defaultButtonCode(r.style)));
    const int fermeture = reponseDeFermeture(codes);
    box.setEscapeButton(boutonQt(fermeture));
    // Wide enough for its whole caption, which Qt does not measure.
    if (auto* grille = qobject_cast<QGridLayout*>(box.layout()))
        grille->addItem(new QSpacerItem(captionWidth(r.caption), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                        grille->rowCount(), 0, 1, grille->columnCount());
    const int rendu = box.exec();
    detail::releaseMadeApplicationAfterQtStatics();
    // With no clicked button the loop ended unanswered, and the result falls to the close box's
    // code.
    for (int code : codes)
        if (box.clickedButton() && rendu == boutonQt(code)) return code;
    return fermeture;
}

}  // namespace

MessageBoxResponder setMessageBoxResponder(MessageBoxResponder responder) {
    MessageBoxResponder former = std::move(repondeurBoite());
    repondeurBoite() = std::move(responder);
    return former;
}

// MB_DEFBUTTON2 is 0x100, which shifts down to index 1: with MB_YESNO that is IDNO. MB_DEFBUTTON3
// gives index 2, past the two buttons of MB_YESNO, and falls back to the first, IDYES.
int defaultButtonCode(std::uint32_t style) {
    const std::vector<int> codes = boutons(style);
    std::size_t i = (style & MB_DEFMASK) >> 8;
    if (i >= codes.size()) i = 0;
    return codes[i];
}

int messageBox(Hwnd owner, std::string_view text, std::string_view caption, std::uint32_t style) {
    MessageBoxRequest r{owner, std::string(text), std::string(caption), style};
    if (repondeurBoite()) return repondeurBoite()(r);
    if (applicationGraphique()) return boiteQt(r);
    return defaultButtonCode(style);
}

InputBoxResponder setInputBoxResponder(InputBoxResponder responder) {
    InputBoxResponder former = std::move(repondeurSaisie());
    repondeurSaisie() = std::move(responder);
    return former;
}

// An empty text confirmed with OK is still an answer and empties value. With neither a responder
// nor a QApplication the call counts as cancelled.
bool inputBox(std::string_view caption, std::string_view prompt, std::string& value) {
    InputBoxRequest r{std::string(caption), std::string(prompt), value};
    std::optional<std::string> reponse;
    if (repondeurSaisie()) {
        reponse = repondeurSaisie()(r);
    } else if (applicationGraphique()) {
        bool ok = false;
        const QString s = QInputDialog::getText(nullptr, toQString(caption), toQString(prompt),
                                                QLineEdit::Normal, toQString(value), &ok);
        detail::releaseMadeApplicationAfterQtStatics();
        if (ok) reponse = fromQString(s);
    }
    if (!reponse) return false;
    value = *reponse;
    return true;
}

}  // namespace plat
