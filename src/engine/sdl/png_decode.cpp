#include "engine/sdl/png_decode.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// Asks libpng for the texture's layout whatever the file holds.
void ChooseLayout(png_structp png, png_infop info, DecodedPng& out) {
  const png_byte type = png_get_color_type(png, info);
  out.hasAlpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);  // palette and grey below 8 bits to 8 bits, transparency by colour to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  if (!out.hasAlpha) {
    png_set_bgr(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// A damaged picture is reported by the false return alone, not on the console.
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// libpng reports a failure by jumping back here, past nothing that needs cleaning up: the rows
// and the pixels belong to the caller.
bool Read(png_structp png, png_infop info, FILE* file, DecodedPng& out, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
#ifdef PNG_IGNORE_ADLER32
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_init_io(png, file);
  png_read_info(png, info);
  ChooseLayout(png, info, out);
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  if (png_get_rowbytes(png, info) != static_cast<size_t>(out.width) * 4) return false;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
  rows.resize(static_cast<size_t>(out.height));
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = out.pixels.data() + y * static_cast<size_t>(out.width) * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool DecodePng(const std::filesystem::path& file, DecodedPng& out) {
  out.width = out.height = 0;
  out.hasAlpha = false;
  out.pixels.clear();
  const std::unique_ptr<FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
  if (!in) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_bytep> rows;
  const bool read = info && Read(png, info, in.get(), out, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!read) {
    out.width = out.height = 0;
    out.pixels.clear();
  }
  return read;
}
