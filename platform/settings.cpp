#include "platform/settings.h"

#include <QSettings>

#include "platform/cp1252.h"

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

std::optional<IniValues> readIniFile(const SystemName& file) {
    if (!isReadableFile(file)) return std::nullopt;
    QSettings s(qtName(file), QSettings::IniFormat);
    if (s.status() != QSettings::NoError) return std::nullopt;
    IniValues valeurs;
    for (const QString& cle : s.allKeys()) valeurs[cle.toStdString()] = s.value(cle).toString().toStdString();
    return valeurs;
}

bool writeIniFile(const SystemName& file, const IniValues& values) {
    if (file.empty()) return false;
    QSettings s(qtName(file), QSettings::IniFormat);
    s.clear();
    for (const auto& [cle, valeur] : values) s.setValue(QString::fromStdString(cle), QString::fromStdString(valeur));
    s.sync();
    return s.status() == QSettings::NoError;
}

}  // namespace plat
