#include "platform/settings.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSettings>

#include "platform/cp1252.h"
#include "platform/files.h"

namespace plat {

namespace {

constexpr std::size_t longueurMaxValeur = 255;

QString versQt(std::string_view texte) { return QString::fromStdString(cp1252ToUtf8(texte)); }

QSettings reglages() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Dunmarel")); }

}  // namespace

void writeSetting(std::string_view name, std::string_view value) {
    if (name.empty()) return;
    QSettings s = reglages();
    s.setValue(versQt(name), versQt(value));
    s.sync();
}

std::string readSetting(std::string_view name) {
    if (name.empty()) return {};
    QSettings s = reglages();
    s.sync();  // another process may have written since this one last read
    const QVariant v = s.value(versQt(name));
    if (!v.isValid() || v.typeId() != QMetaType::QString) return {};
    std::string texte = utf8ToCp1252(v.toString().toStdString());
    return texte.size() > longueurMaxValeur ? std::string() : texte;
}

std::string settingsFile() { return reglages().fileName().toStdString(); }

// ---- Files of settings ----

namespace {

constexpr std::size_t tailleMaxIni = std::size_t(16) << 20;

// Text of another format whose lines happen to read as keys (JSON on one line, a picture or a
// page in markup with its attributes): no file of settings, though each line holds an "=".
bool autreFormat(std::string_view t) {
    const std::size_t i = t.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos) return false;
    if (t[i] == '<') return true;
    if (t[i] != '{' && t[i] != '[') return false;
    QJsonParseError erreur{};
    QJsonDocument::fromJson(QByteArray(t.data(), qsizetype(t.size())), &erreur);
    return erreur.error == QJsonParseError::NoError;
}

}  // namespace

IniFile readIniFile(const SystemName& file) {
    const FileStatus etat = fileStatus(file);
    if (!etat.exists || etat.dangling) return {IniFileState::Missing, {}, {}};
    if (!isReadableFile(file)) return {IniFileState::Unreadable, {}, {}};
    // One byte past the largest bag: a longer file is not read in part and then written whole.
    const std::optional<std::string> octets = readFileStart(file, tailleMaxIni + 1);
    if (!octets) return {IniFileState::Unreadable, {}, {}};
    if (octets->size() > tailleMaxIni) return {IniFileState::TooLarge, {}, {}};
    std::string_view t = *octets;
    if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
    if (t.find_first_not_of(" \t\r\n") == std::string_view::npos) return {IniFileState::Blank, {}, *octets};
    auto sections = parseIniText(*octets);
    if (!sections || autreFormat(t)) return {IniFileState::NotIni, {}, {}};
    return {IniFileState::Read, std::move(*sections), *octets};
}

bool writeIniFile(const SystemName& file, const IniSections& sections) {
    if (file.empty()) return false;
    const std::optional<std::string> texte = iniText(sections);
    return texte && replaceFile(file, *texte) == 0;
}

bool updateIniFile(const SystemName& file, const std::set<std::string>& owned, const IniValues& topLevel) {
    if (file.empty()) return false;
    const IniFile f = readIniFile(file);
    if (f.state != IniFileState::Read && f.state != IniFileState::Blank && f.state != IniFileState::Missing)
        return false;
    const std::optional<std::string> texte = iniTextUpdated(f.bytes, owned, topLevel);
    return texte && replaceFile(file, *texte) == 0;
}

}  // namespace plat
