#pragma once
#include <string>

class GameObject;
class Scene;

// Presses the button on `control` as its operation does, or throws a message naming `what`: there
// is no such button, it is hidden, or it is disabled.
void PressControl(GameObject* control, const std::string& what);

// Presses it as a finger on its middle would: it also refuses when something else lies on top
// there (a modal screen, or a panel still popping in).
void TapControl(GameObject& control, const std::string& what);

// The shown button that a script names by its object name or by the end of its object path
// ("panel/button"). Throws when none, or more than one, answers to the name.
GameObject& NamedButton(Scene& scene, const std::string& name);
