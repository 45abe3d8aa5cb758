/*
 * Converts character by character through the Windows-1252 tables, whatever the system's locale.
 */
#include "platform/qtext.h"

#include <QList>

#include "platform/cp1252.h"

namespace plat {

QString toQString(std::string_view cp1252) {
    QString s;
    s.reserve(static_cast<qsizetype>(cp1252.size()));
    // Through uint8_t because char may be signed: 0xE9 must arrive as 233, not as a negative
    // number.
    for (char c : cp1252) s.append(QChar(static_cast<char16_t>(cp1252ToUnicode(static_cast<std::uint8_t>(c)))));
    return s;
}

std::string fromQString(const QString& text, char replacement) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // Whole code points, so that a surrogate pair gives one replacement, not two.
    const QList<uint> ucs4 = text.toUcs4();
    for (char32_t cp : ucs4) {
        std::uint8_t b;
        out.push_back(unicodeToCp1252(cp, b) ? static_cast<char>(b) : replacement);
    }
    return out;
}

}  // namespace plat
