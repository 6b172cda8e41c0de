#include "engine/ui_elements.h"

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
  static auto* paths = new std::unordered_set<std::string, PathHash, std::equal_to<>>;
  auto it = paths->find(path);
  if (it == paths->end()) it = paths->emplace(path).first;
  return *it;
}

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  // A listener may rebuild the panel and with it this button's listeners.
  const std::vector<std::function<void()>> running = listeners_;
  for (const auto& listener : running) listener();
  return true;
}
