#pragma once
// Windows-1252 <-> Unicode, for all 256 bytes: the five bytes that the code page leaves
// undefined map to the C1 controls of the same value, so every byte round-trips.
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

char32_t cp1252ToUnicode(std::uint8_t byte);
// False when the code point has no byte in the code page.
bool unicodeToCp1252(char32_t codePoint, std::uint8_t& byte);

std::string cp1252ToUtf8(std::string_view text);
// Characters with no byte in the code page become the replacement.
std::string utf8ToCp1252(std::string_view text, char replacement = '?');

}  // namespace plat
