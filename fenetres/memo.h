#pragma once
// The memos of the libraries' text windows: plain text edits whose lines leave them ending with
// CR LF, as hosts and figure files store texts, and whose typing limit counts each line break
// as those two characters.
#include <QPlainTextEdit>
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace fen {

// Empties the clipboard and leaves the text on it (CF_TEXT); false when no block or no
// clipboard could be had.
bool poseTexteDansPressePapiers(plat::Hwnd proprietaire, std::string_view texte);

bool finDeLigneMemo(QChar c);
// The length of the memo's text once its line breaks are CR LF.
std::size_t longueurAvecFinsDeLigne(const QString& s);
std::string texteAvecFinsDeLigne(const QString& s);
// Carriage returns, alone or before a line feed, break the lines of the memo.
QString lignesDuMemo(std::string_view texte);

// The limit holds for what the user types or pastes; a text set by the program may pass it.
// Every key stays in the memo (Enter breaks the line).
class MemoLimite : public QPlainTextEdit {
public:
    MemoLimite(std::size_t limite, QWidget* parent) : QPlainTextEdit(parent), limite_(limite) {}

    std::size_t limite() const { return limite_; }
    std::size_t longueur() const { return longueurAvecFinsDeLigne(toPlainText()); }
    std::size_t selection() const { return longueurAvecFinsDeLigne(textCursor().selectedText()); }
    // Windows-1252 with CR LF.
    std::string texte() const { return texteAvecFinsDeLigne(toPlainText()); }
    // What may still come in place of the selection.
    std::size_t place() const {
        const std::size_t l = longueur();
        return std::max(limite_, l) - (l - selection());
    }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    std::size_t limite_;
};

}  // namespace fen
