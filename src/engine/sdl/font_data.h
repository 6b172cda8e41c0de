#pragma once
#include <cstddef>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

// A font file mapped into memory once and shared by every size opened from it, so FreeType reads
// its glyphs from memory instead of making a few system calls for each one (a Chinese font is
// large, and the first frame alone reads hundreds of glyphs).
class FontData {
 public:
  // Nothing, with `error` set, when the file cannot be read.
  static std::unique_ptr<FontData> Open(const std::string& file, std::string& error);
  ~FontData();
  FontData(const FontData&) = delete;
  FontData& operator=(const FontData&) = delete;

  // The font at `pixelSize`, or null; it must be closed before this goes.
  TTF_Font* OpenSize(int pixelSize) const;
  const std::string& file() const { return file_; }

 private:
  FontData(std::string file, const void* bytes, size_t size) : file_(std::move(file)), bytes_(bytes), size_(size) {}
  std::string file_;
  const void* bytes_;
  size_t size_;
};
