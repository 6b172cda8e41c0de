#include "engine/ui_elements.h"

#include <cstdint>
#include <iterator>
#include <unordered_set>

#include "engine/game_object.h"

namespace {
struct PathHash {
  using is_transparent = void;
  size_t operator()(std::string_view path) const { return std::hash<std::string_view>()(path); }
};
}  // namespace

// Never destroyed: images may point at their paths while the program exits.
const std::string& InternedPath(std::string_view path) {
  // Most calls pass the same few constant texts again and again. A small table remembers, by where
  // a text lies, which kept path it was, so a repeat costs a comparison instead of a hash; the text
  // itself is still compared, so a buffer reused for another path never fools it.
  struct Recent {
    const char* data = nullptr;
    const std::string* kept = nullptr;
  };
  static Recent recent[64];
  Recent& r = recent[(reinterpret_cast<uintptr_t>(path.data()) >> 3) % std::size(recent)];
  if (r.kept && r.data == path.data() && *r.kept == path) return *r.kept;
  static auto* paths = new std::unordered_set<std::string, PathHash, std::equal_to<>>;
  auto it = paths->find(path);
  if (it == paths->end()) it = paths->emplace(path).first;
  r = {path.data(), &*it};
  return *it;
}

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  // A listener may rebuild the panel and with it this button's listeners.
  const std::vector<std::function<void()>> running = listeners_;
  for (const auto& listener : running) listener();
  return true;
}
