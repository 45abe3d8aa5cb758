#pragma once
// Windows-1252 <-> Unicode, for all 256 bytes: the five bytes that the code page leaves
// undefined map to the C1 controls of the same value, so every byte round-trips.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

char32_t cp1252ToUnicode(std::uint8_t byte);
// False when the code point has no byte in the code page.
bool unicodeToCp1252(char32_t codePoint, std::uint8_t& byte);

std::string cp1252ToUtf8(std::string_view text);
// The code point of the UTF-8 sequence at `pos`, moving past it; false, `pos` unmoved, for a
// byte that starts none, a cut or overlong sequence, a surrogate or a point past Unicode's.
bool readUtf8(std::string_view text, std::size_t& pos, char32_t& codePoint);
// Characters with no byte in the code page, and bytes of no valid sequence, become the
// replacement.
std::string utf8ToCp1252(std::string_view text, char replacement = '?');
// The text in the code page; nothing when any character has no byte there or the UTF-8 is not
// valid.
std::optional<std::string> utf8ToCp1252Exact(std::string_view text);

}  // namespace plat
