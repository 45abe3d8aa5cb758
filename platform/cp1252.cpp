/*
 * Converts text between Windows-1252 and UTF-8 by way of single code points. One table serves both
 * directions: it is indexed to decode a byte and searched to encode a code point, and outside its
 * range byte and code point are equal. The two encoders share readUtf8, which checks each sequence
 * strictly, and differ only in what they do on failure: one puts in a replacement, the other gives
 * up the whole text.
 */
#include "platform/cp1252.h"

#include <array>

namespace plat {

namespace {

// 0x80..0x9F; the bytes the code page leaves undefined keep their C1 value.
constexpr std::array<char16_t, 32> kHaut = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Each further byte carries six bits: U+20AC falls in the three-byte range and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

char32_t cp1252ToUnicode(std::uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHaut[byte - 0x80];
    return byte;
}

// Code points 0x80 to 0x9F go through the table too, so U+0081 gives byte 0x81 while U+0080, which
// is not in it, fails. On failure byte is left unset.
bool unicodeToCp1252(char32_t cp, std::uint8_t& byte) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<std::uint8_t>(cp);
        return true;
    }
    for (std::size_t i = 0; i < kHaut.size(); ++i)
        if (kHaut[i] == cp) {
            byte = static_cast<std::uint8_t>(0x80 + i);
            return true;
        }
    return false;
}

std::string cp1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char c : text) appendUtf8(out, cp1252ToUnicode(static_cast<std::uint8_t>(c)));
    return out;
}

// The caller must pass a pos inside the text, as the first byte is read without a check.
bool readUtf8(std::string_view text, std::size_t& pos, char32_t& codePoint) {
    const auto octet = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t b = octet(pos);
    std::size_t n;
    char32_t minimum, cp;
    if (b < 0x80) {
        codePoint = b;
        ++pos;
        return true;
    }
    if ((b & 0xE0) == 0xC0) {
        n = 1, minimum = 0x80, cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        n = 2, minimum = 0x800, cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        n = 3, minimum = 0x10000, cp = b & 0x07;
    } else {
        return false;
    }
    // pos + n is the index of the last byte of the sequence, so it has to lie inside the text.
    if (pos + n >= text.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
        if ((octet(pos + k) & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (octet(pos + k) & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, below the 0x80 that a two-byte
    // sequence must reach.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    codePoint = cp;
    pos += n + 1;
    return true;
}

std::string utf8ToCp1252(std::string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        std::uint8_t byte;
        if (!readUtf8(text, i, cp)) {
            out.push_back(replacement);
            // Skips one byte only, so that a valid character right after a bad byte is still read.
            // A cut sequence E2 82 at the end therefore gives two replacements.
            ++i;
        } else {
            out.push_back(unicodeToCp1252(cp, byte) ? static_cast<char>(byte) : replacement);
        }
    }
    return out;
}

std::optional<std::string> utf8ToCp1252Exact(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        std::uint8_t byte;
        if (!readUtf8(text, i, cp) || !unicodeToCp1252(cp, byte)) return std::nullopt;
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

}  // namespace plat
