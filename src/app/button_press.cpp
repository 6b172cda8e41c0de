/*
 * Finds buttons by name and presses them, turning every refusal into a std::runtime_error that
 * says what stood in the way. NamedButton walks the whole scene, hidden objects included, and
 * settles on one match. TapControl first checks what lies on top at the control's centre, then
 * hands over to PressControl, which makes the last checks and clicks.
 */
#include "app/button_press.h"

#include <stdexcept>
#include <vector>

#include "engine/scene.h"
#include "engine/ui.h"

namespace {

std::string PathOf(const GameObject& object) {
  std::string path = object.name;
  for (const GameObject* o = object.parent(); o; o = o->parent()) path = o->name + "/" + path;
  return path;
}

// A partial name must start right after a slash: "start" answers for "panel/start" but not for
// "panel/restart". The size test comes first to keep the index from wrapping below zero.
bool Answers(const std::string& path, const std::string& name) {
  return path == name ||
         (path.size() > name.size() && path.ends_with(name) && path[path.size() - name.size() - 1] == '/');
}

void Collect(GameObject& object, const std::string& name, std::vector<GameObject*>& found) {
  // A destroyed object takes its whole subtree out of the search.
  if (object.IsDestroyed()) return;
  if (object.GetComponent<Button>() && Answers(PathOf(object), name)) found.push_back(&object);
  for (auto& child : object.children()) Collect(*child, name, found);
}

std::string Listed(const std::vector<GameObject*>& objects) {
  std::string list;
  for (const GameObject* o : objects) list += (list.empty() ? "" : ", ") + PathOf(*o);
  return list;
}

}  // namespace

void PressControl(GameObject* control, const std::string& what) {
  // A null control and one without a button end in the same message.
  Button* button = control ? control->GetComponent<Button>() : nullptr;
  if (!button) throw std::runtime_error("there is no " + what);
  if (!button->isActiveAndEnabled()) throw std::runtime_error(what + " is hidden");
  if (!button->interactable) throw std::runtime_error(what + " is disabled");
  button->Click();
}

// A hidden control skips the cover test, so PressControl can report that it is hidden.
void TapControl(GameObject& control, const std::string& what) {
  // A finger lands on whatever lies on top: a modal screen over the button takes the tap.
  if (Canvas* canvas = CanvasOf(control); canvas && control.activeInHierarchy()) {
    GameObject* top = UiPick(*canvas, UiScreenCenter(control));
    // Buttons are compared, not objects, so a picked part that belongs to the same button is no
    // cover. An empty pick does not block the press either.
    if (top && UiButtonOf(*top) != control.GetComponent<Button>())
      throw std::runtime_error(what + " is covered by " + PathOf(*top));
  }
  PressControl(&control, what);
}

GameObject& NamedButton(Scene& scene, const std::string& name) {
  std::vector<GameObject*> all;
  for (auto& root : scene.roots()) Collect(*root, name, all);
  if (all.empty()) throw std::runtime_error("no button called \"" + name + "\"");
  std::vector<GameObject*> shown;
  for (GameObject* o : all)
    if (o->activeInHierarchy()) shown.push_back(o);
  if (shown.size() > 1)
    throw std::runtime_error("\"" + name + "\" names " + std::to_string(shown.size()) +
                             " shown buttons: " + Listed(shown) + "; name one by PANEL/BUTTON");
  if (shown.empty()) {
    if (all.size() == 1) return *all.front();  // pressing it tells that it is hidden
    throw std::runtime_error("\"" + name + "\" names only hidden buttons: " + Listed(all));
  }
  return *shown.front();
}
