/*
 * Writes small PNGs with libpng, decodes them and compares each pixel with the value the same
 * formulas predict. A table of kinds drives this: each entry pairs the bytes to store with the
 * colours that should come back. Further tests feed the decoder damaged files, let it write into
 * memory with padded rows, and hold it against SDL_image over the whole data folder. Decoded
 * pixels take four bytes, R, G, B, A with alpha and B, G, R, 255 without, and DecodedPixel turns
 * both into one order for comparing.
 */
#include "engine/sdl/png_decode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using Rgba = std::array<uint8_t, 4>;

// BitRow packs a row into one byte, so the width must not go above 8.
constexpr int kW = 7, kH = 5;

// The test picture: every pixel different, four levels of alpha.
Rgba Pixel(int x, int y) {
  static constexpr uint8_t kAlphas[] = {0, 90, 200, 255};
  // At this size the products stay within a byte: red reaches 216, green 243, and blue goes no
  // lower than 87. Pixel (2, 1) is 72, 63, 241 with alpha 255.
  return {static_cast<uint8_t>(x * 36), static_cast<uint8_t>(y * 60 + 3), static_cast<uint8_t>(255 - x * y * 7),
          kAlphas[(x + y) % 4]};
}

// A PNG of one kind: how it stores a pixel, and what the decoder should give back for it.
struct Kind {
  // Shown in a failure's trace and used as the name of the file written.
  const char* name;
  int colorType;
  int bitDepth;
  bool interlaced;
  // What the decoded layout should report; for a palette picture it depends on whether
  // paletteAlpha is given.
  bool hasAlpha;
  std::vector<png_color> palette;
  std::vector<png_byte> paletteAlpha;
  std::vector<png_byte> (*row)(int y);  // the stored bytes of row y
  Rgba (*expected)(int x, int y);
};

// Stores the first `channels` values of each sample: three leave out the alpha, one keeps only the
// red, which then serves as the grey.
std::vector<png_byte> RowOf(int y, int channels, bool sixteen, Rgba (*sample)(int, int)) {
  std::vector<png_byte> row;
  for (int x = 0; x < kW; ++x)
    for (int c = 0; c < channels; ++c) {
      // PNG stores 16-bit samples high byte first, so the value expected back goes in front. The
      // low byte must be dropped and not rounded in: 216 followed by 6 is 55302, which scaled to 8
      // bits would give 215.
      row.push_back(sample(x, y)[c]);
      if (sixteen) row.push_back(static_cast<png_byte>(x + c));  // the low byte, dropped on reading
    }
  return row;
}

Rgba Opaque(int x, int y) {
  Rgba p = Pixel(x, y);
  p[3] = 255;
  return p;
}
Rgba Grey(int x, int y) { return {Pixel(x, y)[0], Pixel(x, y)[0], Pixel(x, y)[0], 255}; }
Rgba GreyAlpha(int x, int y) { return {Pixel(x, y)[0], Pixel(x, y)[0], Pixel(x, y)[0], Pixel(x, y)[3]}; }
// Grey and alpha stored as the first two channels of a pixel.
Rgba GreyAlphaStored(int x, int y) { return {Pixel(x, y)[0], Pixel(x, y)[3], 0, 0}; }

// Four palette entries, the last two see-through in part.
const std::vector<png_color> kPalette = {{10, 20, 30}, {200, 100, 50}, {0, 255, 0}, {90, 80, 70}};
// One alpha for each palette entry, in the same order. The last entry is wholly transparent, yet
// its colour is still expected back unchanged.
const std::vector<png_byte> kPaletteAlpha = {255, 255, 128, 0};
// Along a row the index runs 0, 3, 2, 1 and repeats, so neighbours differ and all four entries are
// used.
int Index(int x, int y) { return (x * 3 + y) % 4; }
Rgba FromPalette(int x, int y, bool withAlpha) {
  const png_color c = kPalette[static_cast<size_t>(Index(x, y))];
  return {c.red, c.green, c.blue, withAlpha ? kPaletteAlpha[static_cast<size_t>(Index(x, y))] : png_byte{255}};
}
std::vector<png_byte> IndexRow(int y) {
  std::vector<png_byte> row;
  for (int x = 0; x < kW; ++x) row.push_back(static_cast<png_byte>(Index(x, y)));
  return row;
}

// One bit a pixel: a checkerboard of black and white.
std::vector<png_byte> BitRow(int y) {
  png_byte bits = 0;
  // The leftmost pixel takes the highest bit, as PNG packs them. Row 0 sets x = 1, 3 and 5, giving
  // 0x54; the lowest bit is left over at a width of 7.
  for (int x = 0; x < kW; ++x) bits |= static_cast<png_byte>(((x + y) % 2) << (7 - x));
  return {bits};
}

// Other tests take "rgb" as entry 0 and "rgba" as entry 1, so new kinds belong after those two.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"rgb", PNG_COLOR_TYPE_RGB, 8, false, false, {}, {}, [](int y) { return RowOf(y, 3, false, Pixel); }, Opaque},
      {"rgba", PNG_COLOR_TYPE_RGBA, 8, false, true, {}, {}, [](int y) { return RowOf(y, 4, false, Pixel); }, Pixel},
      {"rgba interlaced",
       PNG_COLOR_TYPE_RGBA,
       8,
       true,
       true,
       {},
       {},
       [](int y) { return RowOf(y, 4, false, Pixel); },
       Pixel},
      {"rgb interlaced",
       PNG_COLOR_TYPE_RGB,
       8,
       true,
       false,
       {},
       {},
       [](int y) { return RowOf(y, 3, false, Pixel); },
       Opaque},
      {"rgba 16 bits",
       PNG_COLOR_TYPE_RGBA,
       16,
       false,
       true,
       {},
       {},
       [](int y) { return RowOf(y, 4, true, Pixel); },
       Pixel},
      {"rgb 16 bits",
       PNG_COLOR_TYPE_RGB,
       16,
       false,
       false,
       {},
       {},
       [](int y) { return RowOf(y, 3, true, Pixel); },
       Opaque},
      {"grey", PNG_COLOR_TYPE_GRAY, 8, false, false, {}, {}, [](int y) { return RowOf(y, 1, false, Pixel); }, Grey},
      {"grey and alpha",
       PNG_COLOR_TYPE_GRAY_ALPHA,
       8,
       false,
       true,
       {},
       {},
       [](int y) { return RowOf(y, 2, false, GreyAlphaStored); },
       GreyAlpha},
      {"grey 1 bit",
       PNG_COLOR_TYPE_GRAY,
       1,
       false,
       false,
       {},
       {},
       BitRow,
       [](int x, int y) -> Rgba {
         // A one-bit sample has to be stretched to the full range: 1 becomes 255, not 1.
         const png_byte v = (x + y) % 2 ? 255 : 0;
         return {v, v, v, 255};
       }},
      {"palette",
       PNG_COLOR_TYPE_PALETTE,
       8,
       false,
       false,
       kPalette,
       {},
       IndexRow,
       [](int x, int y) { return FromPalette(x, y, false); }},
      {"palette with alpha", PNG_COLOR_TYPE_PALETTE, 8, false, true, kPalette, kPaletteAlpha, IndexRow,
       [](int x, int y) { return FromPalette(x, y, true); }},
  };
  return kinds;
}

// Writes the kind's rows as a PNG and returns false if the file can't be opened, written or
// closed. Sizes other than the default reuse the same rows: they repeat every kH lines and are
// filled up with zeros on the right.
bool WritePng(const std::filesystem::path& file, const Kind& kind, int width = kW, int height = kH) {
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  bool written = false;
  // libpng reports an error by jumping back here with a nonzero value. `written` is set only after
  // the last writing call, so after a jump it is still false and the cleanup below runs as usual.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), kind.bitDepth,
                 kind.colorType, kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency must be set before png_write_info, which writes them out ahead of
    // the rows.
    if (!kind.palette.empty()) png_set_PLTE(png, info, kind.palette.data(), static_cast<int>(kind.palette.size()));
    if (!kind.paletteAlpha.empty())
      png_set_tRNS(png, info, kind.paletteAlpha.data(), static_cast<int>(kind.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    // Gives 7 for an interlaced picture and 1 otherwise. Each pass is handed all the full rows,
    // and libpng picks out the pixels that pass needs.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
      for (int y = 0; y < height; ++y) {
        std::vector<png_byte> row = kind.row(y % kH);
        // Changes nothing at the default width; a wider picture gets zeros after its first kW
        // pixels, so libpng never reads past the row.
        row.resize(png_get_rowbytes(png, info));
        png_write_row(png, row.data());
      }
    png_write_end(png, nullptr);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  // fclose stands first so the file is closed even after an error, and a failure to flush its last
  // bytes counts too.
  return std::fclose(out) == 0 && written;
}

// Returns a pixel as R, G, B, A whichever layout it was decoded to. Rows follow one another
// without padding: in a picture 7 wide, pixel (2, 1) starts at byte (7 + 2) * 4 = 36.
Rgba DecodedPixel(const DecodedPng& png, int x, int y) {
  const uint8_t* p = png.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(png.layout.width) + x) * 4;
  if (png.layout.hasAlpha) return {p[0], p[1], p[2], p[3]};
  EXPECT_EQ(p[3], 255) << "the unused byte at " << x << "," << y;
  return {p[2], p[1], p[0], 255};
}

void ExpectPicture(const DecodedPng& png, Rgba (*expected)(int, int)) {
  ASSERT_EQ(png.layout.width, kW);
  ASSERT_EQ(png.layout.height, kH);
  // With the size settled here, the reads in the loop below stay inside the buffer. A failed
  // ASSERT leaves only this function, so the caller carries on.
  ASSERT_EQ(png.pixels.size(), static_cast<size_t>(kW * kH * 4));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Rgba got = DecodedPixel(png, x, y), want = expected(x, y);
      ASSERT_EQ(got, want) << "pixel " << x << "," << y;
    }
}

void Store(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

// One DecodedPng for every kind in turn: each picture comes out whole whatever the last one left.
TEST(PngDecode, EveryKindOfPngComesOutAsItsPixelsInTheTexturesLayout) {
  TempDir dir;
  DecodedPng png;
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    const std::filesystem::path file = dir / (std::string(kind.name) + ".png");
    ASSERT_TRUE(WritePng(file, kind));
    ASSERT_TRUE(DecodePng(file, png));
    EXPECT_EQ(png.layout.hasAlpha, kind.hasAlpha);
    ExpectPicture(png, kind.expected);
  }
}

TEST(PngDecode, AMissingDamagedOrOversizedFileIsRefusedAndLeavesNoPicture) {
  TempDir dir;
  const Kind& rgba = Kinds()[1];
  const std::filesystem::path good = dir / "good.png";
  ASSERT_TRUE(WritePng(good, rgba));
  const std::string bytes = ReadBytes(good);
  const size_t idat = bytes.find("IDAT");
  ASSERT_NE(idat, std::string::npos);

  std::string flipped = bytes;
  // The chunk's data starts 4 bytes after the start of its name and opens with a two-byte zlib
  // header, so this is the first byte of the compressed stream. The chunk's checksum is left as it
  // was and no longer matches.
  flipped[idat + 6] = static_cast<char>(flipped[idat + 6] ^ 0x10);  // inside the compressed rows
  Store(dir / "flipped.png", flipped);
  // Keeps the whole header but only four bytes of the chunk's data.
  Store(dir / "truncated.png", bytes.substr(0, idat + 8));
  Store(dir / "text.png", "not a picture\n");
  Store(dir / "empty.png", "");
  // A well-formed PNG one pixel over the limit, so its width is the only ground for refusing it.
  ASSERT_TRUE(WritePng(dir / "wide.png", Kinds()[0], kMaxPngSide + 1, 1));

  DecodedPng png;
  for (const char* name : {"flipped.png", "truncated.png", "text.png", "empty.png", "wide.png", "missing.png"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(DecodePng(good, png));  // a picture already in it must not survive the failure
    EXPECT_FALSE(DecodePng(dir / name, png));
    EXPECT_EQ(png.layout.width, 0);
    EXPECT_EQ(png.layout.height, 0);
    EXPECT_TRUE(png.pixels.empty());
  }
}

// The rows go where the destination says, its padding between them untouched; a destination
// that has no room stops the decoding.
TEST(PngDecode, RowsGoToTheDestinationsMemoryAtItsPitch) {
  TempDir dir;
  const Kind& rgba = Kinds()[1];
  ASSERT_TRUE(WritePng(dir / "rgba.png", rgba));
  // 40 bytes from row to row, of which the pixels fill 28.
  constexpr int kPitch = kW * 4 + 12;
  // The fill value marks bytes nobody wrote, which is how the padding is checked afterwards.
  std::vector<uint8_t> memory(static_cast<size_t>(kPitch * kH), 0xab);
  PngLayout layout;
  // Called with the picture's size before the rows are written; it sets the pitch and returns
  // where row 0 goes. The memory must hold pitch times height, here 200 bytes.
  const auto intoMemory = [&](const PngLayout& header, int& pitch) {
    EXPECT_EQ(header.width, kW);
    EXPECT_EQ(header.height, kH);
    EXPECT_TRUE(header.hasAlpha);
    pitch = kPitch;
    return memory.data();
  };
  ASSERT_TRUE(DecodePng(dir / "rgba.png", intoMemory, layout));
  EXPECT_EQ(layout.width, kW);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const uint8_t* p = memory.data() + y * kPitch + x * 4;
      ASSERT_EQ((Rgba{p[0], p[1], p[2], p[3]}), Pixel(x, y)) << x << "," << y;
    }
    for (int pad = kW * 4; pad < kPitch; ++pad) ASSERT_EQ(memory[static_cast<size_t>(y * kPitch + pad)], 0xab);
  }
  EXPECT_FALSE(DecodePng(
      dir / "rgba.png", [](const PngLayout&, int&) -> uint8_t* { return nullptr; }, layout));
}

// The game's pictures look exactly as they did when SDL_image decoded them.
TEST(PngDecode, EveryPictureOfTheDataFolderHasTheSamePixelsAsSdlImageGives) {
  int compared = 0;
  DecodedPng png;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SANGUO_TEST_DATA_DIR)) {
    if (entry.path().extension() != ".png") continue;
    SCOPED_TRACE(entry.path().string());
    ASSERT_TRUE(DecodePng(entry.path(), png));
    SDL_Surface* loaded = IMG_Load(entry.path().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // IMG_Load's pixel format depends on the file; converting gives R, G, B, A bytes for each
    // picture.
    SDL_Surface* reference = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(reference, nullptr);
    ASSERT_EQ(png.layout.width, reference->w);
    ASSERT_EQ(png.layout.height, reference->h);
    // A flag and not an ASSERT in the loop, which would return before the surface is freed. It
    // also ends both loops at the first difference.
    bool same = true;
    for (int y = 0; y < png.layout.height && same; ++y)
      for (int x = 0; x < png.layout.width && same; ++x) {
        // SDL may pad its rows, so the reference is stepped by its own pitch while the decoded
        // picture has none.
        const uint8_t* r = static_cast<const uint8_t*>(reference->pixels) + y * reference->pitch + x * 4;
        same = DecodedPixel(png, x, y) == Rgba{r[0], r[1], r[2], r[3]};
      }
    SDL_FreeSurface(reference);
    EXPECT_TRUE(same);
    ++compared;
  }
  // Keeps the test from passing on an empty or nearly empty folder, where the loop would compare
  // little or nothing.
  EXPECT_GT(compared, 200);
}
