/*
 * Finds malformed UTF-8 and renders arbitrary bytes as readable text. Both public functions step
 * through the input by CharLength, whose 0 means no valid character starts there.
 */
#include "engine/text.h"

namespace {

// The length of the well-formed UTF-8 character at `i`, 0 when there is none.
size_t CharLength(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;   // no overlong forms
    if (c == 0xED) high = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (i + length > s.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    // Only the second byte has narrowed bounds: E0 80 80 fails because 80 is below A0.
    if (d < (k == 1 ? low : 0x80) || d > (k == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

}  // namespace

size_t InvalidUtf8At(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t length = CharLength(text, i);
    if (length == 0) return i;
    i += length;
  }
  return std::string_view::npos;
}

std::string Printable(std::string_view text, size_t maxBytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  size_t i = 0;
  // The limit is checked before each character, so a four-byte escape can pass it by three bytes;
  // the closing note is not counted.
  while (i < text.size() && out.size() < maxBytes) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t length = CharLength(text, i);
    if (length == 0 || c < 0x20 || c == 0x7F) {
      // Escapes one byte and resumes at the next, so E4 B8 41 becomes \xE4\xB8A and the intact A
      // survives.
      out += {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  if (i < text.size()) out += "…(" + std::to_string(text.size()) + " bytes)";
  return out;
}
