#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/color.h"

// What a renderer draws with: keywords switched on or off and named colour properties. The world
// drawing reads "_EmissionColor" while "_EMISSION" is on and adds it to the sprite's tint, so an
// effect can make an object glow without knowing how it is drawn. Names are interned and kept in
// small fixed tables, so a glint or a hit flash allocates nothing frame after frame.
class Material {
 public:
  static constexpr const char* kEmissionKeyword = "_EMISSION";
  static constexpr const char* kEmissionColor = "_EmissionColor";
  static constexpr size_t kMaxKeywords = 4;
  static constexpr size_t kMaxColors = 4;

  // Past kMaxKeywords distinct keywords, further ones are ignored.
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  // Past kMaxColors distinct names, further ones are ignored.
  void SetColor(std::string_view name, Color color);
  // Black when the property was never set.
  Color GetColor(std::string_view name) const;
  // The colour added to the drawing: the emission colour while its keyword is on, else none.
  Color Emission() const;

 private:
  std::array<const std::string*, kMaxKeywords> keywords_{};
  std::array<const std::string*, kMaxColors> colorNames_{};
  std::array<Color, kMaxColors> colors_{};
};
