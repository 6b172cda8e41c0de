/*
 * Loads SVG icons from a folder on first use and paints them in a single colour. Draw takes the
 * handle from Load, renders it into a group and uses that as a mask; DrawOutlined repeats Draw for
 * the rim. The map owns the handles until destruction, so Load's callers must not unref them.
 */
#include "icons.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <stdexcept>

IconSet::~IconSet() {
  for (auto& [name, handle] : loaded_) g_object_unref(handle);
}

RsvgHandle* IconSet::Load(const std::string& name) {
  if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
  const std::filesystem::path file = dir_ / (name + ".svg");
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
  if (!handle) {
    // The message is copied before g_error_free releases it.
    const std::string why = error ? error->message : "unreadable";
    if (error) g_error_free(error);
    throw std::runtime_error(file.string() + ": " + why);
  }
  loaded_.emplace(name, handle);
  return handle;
}

void IconSet::Draw(cairo_t* cr, const std::string& name, double cx, double cy, double size, Rgb c, double alpha) {
  RsvgHandle* handle = Load(name);
  // The shape is drawn into a group and used as a mask, so any colour can fill it.
  cairo_push_group(cr);
  const RsvgRectangle viewport{cx - size / 2, cy - size / 2, size, size};
  GError* error = nullptr;
  if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
    const std::string why = error ? error->message : "cannot draw";
    if (error) g_error_free(error);
    // The group must be popped on this path too, or later drawing on `cr` would still go into it.
    cairo_pattern_destroy(cairo_pop_group(cr));
    throw std::runtime_error(name + ".svg: " + why);
  }
  cairo_pattern_t* shape = cairo_pop_group(cr);
  SetSource(cr, c, alpha);
  // Only the shape's alpha counts, so the SVG's own colours are lost.
  cairo_mask(cr, shape);
  cairo_pattern_destroy(shape);
}

void IconSet::DrawOutlined(cairo_t* cr, const std::string& name, double cx, double cy, double size, Rgb c, double rim,
                           Rgb rimColor) {
  // With a rim of 4, neighbouring copies lie about 2 pixels apart and merge into one edge; the
  // face comes last to cover them.
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    Draw(cr, name, cx + std::cos(a) * rim, cy + std::sin(a) * rim, size, rimColor);
  }
  Draw(cr, name, cx, cy, size, c);
}
