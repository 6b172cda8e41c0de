/*
 * Stores keywords and colours in fixed arrays searched by the address of the interned name, so the
 * search compares pointers, not text. A null entry marks a free slot. Colour names and values
 * share an index, and Emission reads both tables.
 */
#include "engine/material.h"

#include <algorithm>

#include "engine/ui_elements.h"

namespace {
// Returns N when the name is absent; passing nullptr finds the first free slot.
template <size_t N>
size_t Slot(const std::array<const std::string*, N>& names, const std::string* name) {
  return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}
}  // namespace

void Material::EnableKeyword(std::string_view keyword) {
  const std::string* name = &InternedPath(keyword);
  if (Slot(keywords_, name) < kMaxKeywords) return;
  const size_t free = Slot(keywords_, nullptr);
  if (free < kMaxKeywords) keywords_[free] = name;
}

void Material::DisableKeyword(std::string_view keyword) {
  const size_t at = Slot(keywords_, &InternedPath(keyword));
  if (at < kMaxKeywords) keywords_[at] = nullptr;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return Slot(keywords_, &InternedPath(keyword)) < kMaxKeywords;
}

void Material::SetColor(std::string_view name, Color color) {
  const std::string* key = &InternedPath(name);
  size_t at = Slot(colorNames_, key);
  // With four names stored, a fifth gets 4 from both searches and is dropped.
  if (at == kMaxColors) at = Slot(colorNames_, nullptr);
  if (at == kMaxColors) return;
  colorNames_[at] = key;
  colors_[at] = color;
}

Color Material::GetColor(std::string_view name) const {
  const size_t at = Slot(colorNames_, &InternedPath(name));
  return at < kMaxColors ? colors_[at] : Color::Black();
}

Color Material::Emission() const {
  if (!IsKeywordEnabled(kEmissionKeyword)) return Color::Clear();
  return GetColor(kEmissionColor);
}
