#include "engine/sdl/font_data.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::unique_ptr<FontData> FontData::Open(const std::string& file, std::string& error) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  void* bytes = MAP_FAILED;
  if (fd >= 0 && fstat(fd, &info) == 0 && info.st_size > 0)
    bytes = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  const int cause = errno;
  if (fd >= 0) close(fd);
  if (bytes == MAP_FAILED) {
    error = "cannot read the font " + file + ": " + std::strerror(cause);
    return nullptr;
  }
  return std::unique_ptr<FontData>(new FontData(file, bytes, static_cast<size_t>(info.st_size)));
}

FontData::~FontData() { munmap(const_cast<void*>(bytes_), size_); }

// Unhinted: FreeType's autohinter studied the whole Chinese face for every size opened and then
// each glyph drawn, which made text the slowest part of the first frame; at the interface's sizes
// the glyphs look the same, and Chinese text keeps its widths.
TTF_Font* FontData::OpenSize(int pixelSize) const {
  SDL_RWops* in = SDL_RWFromConstMem(bytes_, static_cast<int>(size_));
  TTF_Font* font = in ? TTF_OpenFontRW(in, 1, pixelSize) : nullptr;
  if (font) TTF_SetFontHinting(font, TTF_HINTING_NONE);
  return font;
}
