#pragma once
// Windows-1252 texts to and from QString; only the platform layer and window classes use it.
#include <QString>
#include <string>
#include <string_view>

namespace plat {

QString toQString(std::string_view cp1252);
std::string fromQString(const QString& text, char replacement = '?');

}  // namespace plat
