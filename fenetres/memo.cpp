/*
 * Converts text between a Qt memo's one-character line breaks and the CR LF pairs it is stored
 * with, and keeps typing and pasting within a limit counted in the stored form. Both input
 * handlers ask place() how many characters still fit once the selection is replaced.
 */
#include "fenetres/memo.h"

#include <QKeyEvent>
#include <QMimeData>

#include <cstring>

#include "platform/clipboard.h"
#include "platform/memory.h"
#include "platform/qtext.h"

namespace fen {

bool poseTexteDansPressePapiers(plat::Hwnd proprietaire, std::string_view texte) {
    return plat::placeTextOnClipboard(proprietaire, texte);
}

bool finDeLigneMemo(QChar c) { return c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator; }

std::size_t longueurAvecFinsDeLigne(const QString& s) {
    std::size_t n = std::size_t(s.size());
    for (QChar c : s) n += finDeLigneMemo(c);
    return n;
}

std::string texteAvecFinsDeLigne(const QString& s) {
    QString t;
    t.reserve(s.size());
    for (QChar c : s)
        if (finDeLigneMemo(c))
            t += u"\r\n";
        else
            t += c;
    return plat::fromQString(t);
}

QString lignesDuMemo(std::string_view texte) {
    std::string t;
    t.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        // "a\r\nb" becomes "a\nb", while "\r\r\n" gives two breaks; a lone line feed is copied as
        // it is.
        if (texte[i] == '\r') {
            t += '\n';
            if (i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
        } else {
            t += texte[i];
        }
    }
    return plat::toQString(t);
}

void MemoLimite::keyPressEvent(QKeyEvent* e) {
    std::size_t ajout = 0;
    // Keys that insert no printable text or tab leave ajout at 0, so deleting and moving still
    // work in a full memo.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        ajout = 2;
    else if (!e->text().isEmpty() && (e->text().at(0).isPrint() || e->text().at(0) == u'\t'))
        ajout = std::size_t(e->text().size());
    if (ajout <= place()) QPlainTextEdit::keyPressEvent(e);
    e->accept();
}

void MemoLimite::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText()) return;
    QString t = lignesDuMemo(plat::fromQString(source->text()));
    std::size_t reste = place();
    qsizetype n = 0;
    for (; n < t.size(); ++n) {
        const std::size_t c = finDeLigneMemo(t[n]) ? 2 : 1;
        // With one place left a line break, which costs two, ends the paste before it.
        if (c > reste) break;
        reste -= c;
    }
    insertPlainText(t.left(n));
}

}  // namespace fen
