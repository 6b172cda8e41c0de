#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

// A PNG file's pixels, laid out as the texture that shows them takes them, so the picture goes to
// the renderer without a conversion: four bytes a pixel, rows top-down without padding. A picture
// with any transparency comes as R, G, B, A; an opaque one as B, G, R and an unused 0xff, the
// layout of the window's own pixels.
struct DecodedPng {
  int width = 0, height = 0;
  bool hasAlpha = false;
  std::vector<uint8_t> pixels;
};

// Decodes any PNG (palette, grey, 16 bits, interlaced, transparency by colour). False when the
// file is missing, damaged or larger than kMaxPngSide on a side. Damage is found by the chunks'
// own checksums over the stored bytes; the second checksum inside the compressed stream, a good
// part of the decoding's cost, is not computed. `out` keeps its buffer from one picture to the
// next, so a run of pictures decoded into it touches fresh memory only where one outgrows the last.
bool DecodePng(const std::filesystem::path& file, DecodedPng& out);

constexpr int kMaxPngSide = 16384;
