/*
 * Draws text through Pango as cairo paths, which lets one glyph outline be both stroked and
 * filled. A style becomes a font description, then a layout, which DrawText places, paints and
 * releases; vertical text is split into characters and drawn by the same route. RequireKaiFont
 * checks the family that the layouts ask for.
 */
#include "text.h"

#include <pango/pangocairo.h>

#include <stdexcept>
#include <vector>

namespace {

PangoFontDescription* Describe(const TextStyle& style) {
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, kKaiFamily);
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // An absolute size is in device units, not points, so the font resolution does not change it;
  // Pango counts in 1/PANGO_SCALE steps.
  pango_font_description_set_absolute_size(font, style.pixels * PANGO_SCALE);
  return font;
}

PangoLayout* Layout(cairo_t* cr, const std::string& text, const TextStyle& style) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = Describe(style);
  pango_layout_set_font_description(layout, font);
  // The layout keeps its own copy of the description. The caller owns the returned layout and must
  // unref it.
  pango_font_description_free(font);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  return layout;
}

}  // namespace

std::vector<std::string> Utf8Characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length, so valid UTF-8 is expected: 刘 starts with 0xe5 and takes 3
    // bytes.
    const size_t len = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    out.push_back(text.substr(i, len));
    i += len;
  }
  return out;
}

void RequireKaiFont() {
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoContext* context = pango_font_map_create_context(map);
  PangoFontDescription* wanted = Describe({});
  PangoFont* font = pango_font_map_load_font(map, context, wanted);
  std::string family;
  if (font) {
    PangoFontDescription* got = pango_font_describe(font);
    // Copied into a string because the name belongs to `got`, freed next. If no font loads, the
    // family stays empty and the check below throws.
    family = pango_font_description_get_family(got);
    pango_font_description_free(got);
    g_object_unref(font);
  }
  pango_font_description_free(wanted);
  g_object_unref(context);
  if (family != kKaiFamily)
    throw std::runtime_error(std::string("the font ") + kKaiFamily + " is missing (fontconfig offers \"" + family +
                             "\"); install the Debian package fonts-lxgw-wenkai");
}

void DrawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style) {
  PangoLayout* layout = Layout(cr, text, style);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  cairo_save(cr);
  // Centred on the logical box across, on the ink box up and down, so short and tall glyphs sit alike.
  cairo_move_to(cr, cx - logical.width / 2.0 - logical.x, cy - ink.height / 2.0 - ink.y);
  pango_cairo_layout_path(cr, layout);
  if (style.outline > 0) {
    SetSource(cr, style.outlineColor, style.outlineAlpha);
    cairo_set_line_width(cr, style.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke straddles the path and the fill then covers its inner half, so with an opaque
    // fill an outline of 10 shows about 5 pixels.
    cairo_stroke_preserve(cr);
  }
  SetSource(cr, style.fill, style.fillAlpha);
  cairo_fill(cr);
  cairo_restore(cr);
  g_object_unref(layout);
}

void DrawVerticalText(cairo_t* cr, const std::string& text, double cx, double cy, double step, const TextStyle& style) {
  const std::vector<std::string> chars = Utf8Characters(text);
  // Three characters with step 40 around cy = 100 land at 60, 100 and 140. Empty text draws
  // nothing, as the loop does not run.
  const double top = cy - step * static_cast<double>(chars.size() - 1) / 2;
  for (size_t i = 0; i < chars.size(); ++i) DrawText(cr, chars[i], cx, top + step * static_cast<double>(i), style);
}
