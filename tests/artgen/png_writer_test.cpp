#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "output.h"
#include "support/temp_dir.h"

namespace {

// A PNG read back as straight RGBA bytes, and whether the file itself holds an alpha channel.
struct Read {
  bool ok = false;
  bool fileHasAlpha = false;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

Read ReadPng(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Read read;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return read;
  read.fileHasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  read.width = static_cast<int>(image.width);
  read.height = static_cast<int>(image.height);
  image.format = PNG_FORMAT_RGBA;
  read.rgba.resize(PNG_IMAGE_SIZE(image));
  read.ok = png_image_finish_read(&image, nullptr, read.rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return read;
}

uint32_t BigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// The filter byte in front of every row, from the file's inflated image data.
std::vector<int> RowFilters(const std::filesystem::path& file, int rowBytes, int rows) {
  const std::string bytes = ReadBytes(file);
  std::string compressed;
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const uint32_t length = BigEndian(bytes, at);
    if (bytes.compare(at + 4, 4, "IDAT") == 0) compressed += bytes.substr(at + 8, length);
    at += 12 + length;
  }
  std::vector<uint8_t> raw(static_cast<size_t>((rowBytes + 1) * rows));
  uLongf rawSize = raw.size();
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()) != Z_OK ||
      rawSize != raw.size())
    return {};
  std::vector<int> filters;
  for (int y = 0; y < rows; ++y) filters.push_back(raw[static_cast<size_t>(y * (rowBytes + 1))]);
  return filters;
}

// Sets every pixel of a canvas from a function of its place, as premultiplied ARGB.
void Paint(const Canvas& canvas, const std::function<uint32_t(int x, int y)>& pixel) {
  cairo_surface_flush(canvas.surface());
  unsigned char* data = cairo_image_surface_get_data(canvas.surface());
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const uint32_t value = pixel(x, y);
      std::memcpy(data + y * stride + x * 4, &value, 4);
    }
  cairo_surface_mark_dirty(canvas.surface());
}

// Every alpha from clear to opaque (one a column), under colours that differ from row to row.
uint32_t EveryAlpha(int x, int y) {
  const uint32_t alpha = static_cast<uint32_t>(x);
  const uint32_t channel[3] = {(x * 7u + y * 31u) % 256, (x * 13u + y * 17u) % 256, (x * 29u + y * 5u) % 256};
  uint32_t value = alpha << 24;
  for (int c = 0; c < 3; ++c) value |= (channel[c] * alpha / 255) << (16 - 8 * c);
  return value;
}

}  // namespace

// The game decodes the written pictures while it starts: each must hold what cairo's own writer
// would have put there, opaque ones without an alpha channel, every row unfiltered.
TEST(PngWriter, WritesCairosColoursUnfilteredAndDropsAlphaOnlyWhenOpaque) {
  struct Case {
    const char* name;
    std::function<uint32_t(int, int)> pixel;
    bool hasAlpha;
  };
  const std::vector<Case> cases = {
      {"every alpha", EveryAlpha, true},
      {"opaque", [](int x, int y) { return EveryAlpha(255, x + y); }, false},
      {"opaque but one clear pixel", [](int x, int y) { return x == 9 && y == 3 ? 0u : 0xff204060u; }, true},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(256, 6);
    Paint(canvas, c.pixel);
    Output output(dir.path());
    output.Write(canvas, c.name);
    const std::filesystem::path ours = dir / (std::string(c.name) + ".png");
    const std::filesystem::path cairos = dir / (std::string(c.name) + " by cairo.png");
    ASSERT_EQ(cairo_surface_write_to_png(canvas.surface(), cairos.c_str()), CAIRO_STATUS_SUCCESS);

    const Read mine = ReadPng(ours), reference = ReadPng(cairos);
    ASSERT_TRUE(mine.ok && reference.ok);
    EXPECT_EQ(mine.width, 256);
    EXPECT_EQ(mine.height, 6);
    EXPECT_TRUE(mine.rgba == reference.rgba) << "the colours differ from cairo's";
    EXPECT_EQ(mine.fileHasAlpha, c.hasAlpha);
    EXPECT_EQ(RowFilters(ours, 256 * (c.hasAlpha ? 4 : 3), 6), std::vector<int>(6, PNG_FILTER_VALUE_NONE));
  }
}
