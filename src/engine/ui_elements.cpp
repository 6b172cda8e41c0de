#include "engine/ui_elements.h"

bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return false;
  // A listener may rebuild the panel and with it this button's listeners.
  const std::vector<std::function<void()>> running = listeners_;
  for (const auto& listener : running) listener();
  return true;
}
