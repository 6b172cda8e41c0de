#pragma once
#include <filesystem>
#include <string>

#include "canvas.h"

// Writes pictures into a data folder under their resource paths ("Texture/genericon/1001" becomes
// Texture/genericon/1001.png). A picture already there is an artist's and is kept.
class Output {
 public:
  explicit Output(std::filesystem::path root) : root_(std::move(root)) {}
  void Write(const Canvas& canvas, const std::string& resource);
  int written() const { return written_; }
  int kept() const { return kept_; }

 private:
  std::filesystem::path root_;
  int written_ = 0;
  int kept_ = 0;
};
