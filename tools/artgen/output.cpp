/*
 * Turns a finished canvas into a PNG under the root folder and counts it as kept or written; a
 * failed write throws before it is counted.
 */
#include "output.h"

#include <stdexcept>

void Output::Write(const Canvas& canvas, const std::string& resource) {
  const std::filesystem::path file = root_ / (resource + ".png");
  if (std::filesystem::exists(file)) {
    ++kept_;
    return;
  }
  std::filesystem::create_directories(file.parent_path());
  cairo_surface_flush(canvas.surface());
  if (cairo_surface_write_to_png(canvas.surface(), file.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(file.string() + ": cannot be written");
  ++written_;
}
