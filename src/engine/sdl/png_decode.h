#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

// A PNG file's pixels, laid out as the texture that shows them takes them, so the picture goes to
// the renderer without a conversion: four bytes a pixel, rows top-down. A picture with any
// transparency comes as R, G, B, A; an opaque one as B, G, R and an unused 0xff, the layout of the
// window's own pixels.
struct PngLayout {
  int width = 0, height = 0;
  bool hasAlpha = false;
};

// Where the decoded rows go, asked once the file's header is read: memory for the whole picture,
// with `pitch` bytes from the start of one row to the next, or null to give up.
using PngDestination = std::function<uint8_t*(const PngLayout& layout, int& pitch)>;

// Decodes any PNG (palette, grey, 16 bits, interlaced, transparency by colour) into the memory
// `destination` gives. False when the file is missing, damaged or larger than kMaxPngSide on a
// side, or the destination gave none; the rows may then be written in part. Damage is found by
// the chunks' own checksums over the stored bytes; the second checksum inside the compressed
// stream, a good part of the decoding's cost, is not computed.
bool DecodePng(const std::filesystem::path& file, const PngDestination& destination, PngLayout& layout);

// A picture decoded into memory of its own, rows without padding.
struct DecodedPng {
  PngLayout layout;
  std::vector<uint8_t> pixels;
};

// Decodes into `out`, which keeps its buffer from one picture to the next, so a run of pictures
// decoded into it touches fresh memory only where one outgrows the last. On failure `out` holds
// no picture.
bool DecodePng(const std::filesystem::path& file, DecodedPng& out);

// Far beyond any of the game's pictures; a damaged header asks for no more than 256 MB.
constexpr int kMaxPngSide = 8192;
