#pragma once
#include <string>

class GameObject;

// The notice, over the start screen, that the save could not be used and was moved aside (the
// store's RecoveryNotice). Nothing is shown when `notice` is empty; 知道了 closes it.
GameObject& BuildRecoveryNotice(GameObject& canvas, const std::string& notice);
