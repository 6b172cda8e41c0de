/*
 * Looks up the interface font by asking fontconfig for each family in order of preference and
 * taking the first that is really installed. The configuration is loaded for this one search and
 * released before returning.
 */
#include "engine/fonts.h"

#include <fontconfig/fontconfig.h>

#include <string_view>

namespace {
// fontconfig always answers with its best match; accept it only when it is the family asked for.
std::optional<std::string> MatchFamily(FcConfig* config, const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  if (!pattern) return std::nullopt;
  // Both substitutions have to fill in the pattern before FcFontMatch is called.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::optional<std::string> file;
  FcChar8* found = nullptr;
  FcChar8* path = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
      std::string_view(reinterpret_cast<char*>(found)) == family &&
      FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<char*>(path);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}
}  // namespace

std::optional<std::string> FindInterfaceFont() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  std::optional<std::string> file;
  for (const char* family : {"LXGW WenKai", "WenQuanYi Micro Hei"})
    if ((file = MatchFamily(config, family))) break;
  FcConfigDestroy(config);
  return file;
}
