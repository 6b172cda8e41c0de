#include "engine/sdl/png_decode.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace {

// A damaged picture is reported by the false return alone, not on the console.
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// libpng's reading state, let go however the reading ends.
struct Reader {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  Reader() = default;
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
};

// Asks libpng for the texture's layout whatever the file holds.
PngLayout ChooseLayout(png_structp png, png_infop info) {
  PngLayout layout;
  const png_byte type = png_get_color_type(png, info);
  layout.hasAlpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);  // palette and grey below 8 bits to 8 bits, transparency by colour to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  if (!layout.hasAlpha) {
    png_set_bgr(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  layout.width = static_cast<int>(png_get_image_width(png, info));
  layout.height = static_cast<int>(png_get_image_height(png, info));
  return layout;
}

// libpng reports a failure by jumping back here, past nothing that needs cleaning up: the row
// pointers, the layout and the memory the rows go to belong to the caller.
bool Read(png_structp png, png_infop info, FILE* file, const PngDestination& destination, PngLayout& layout,
          std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
#ifdef PNG_IGNORE_ADLER32
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_init_io(png, file);
  png_read_info(png, info);
  layout = ChooseLayout(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(layout.width) * 4) return false;
  int pitch = 0;
  uint8_t* const first = destination(layout, pitch);
  if (!first) return false;
  rows.resize(static_cast<size_t>(layout.height));
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = first + y * static_cast<size_t>(pitch);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool DecodePng(const std::filesystem::path& file, const PngDestination& destination, PngLayout& layout) {
  layout = {};
  const std::unique_ptr<FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
  if (!in) return false;
  Reader reader;
  std::vector<png_bytep> rows;
  return reader.info && Read(reader.png, reader.info, in.get(), destination, layout, rows);
}

bool DecodePng(const std::filesystem::path& file, DecodedPng& out) {
  out.pixels.clear();
  const bool read = DecodePng(
      file,
      [&](const PngLayout& layout, int& pitch) {
        pitch = layout.width * 4;
        out.pixels.resize(static_cast<size_t>(pitch) * static_cast<size_t>(layout.height));
        return out.pixels.data();
      },
      out.layout);
  if (!read) {
    out.layout = {};
    out.pixels.clear();
  }
  return read;
}
