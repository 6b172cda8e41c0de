#pragma once
#include <span>
#include <string>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/material.h"

class Renderer;

// Makes the materials of its object's renderer pulse: the brightness of their emission colour
// sweeps from minBrightness to maxBrightness and back, `rate` sweeps a second, in the hue and
// saturation of `color`.
class Tavrin_Glinting : public Behaviour {
 public:
  Tavrin_Glinting() : Behaviour(FrameUpdates::No) {}

  // Set by the designer.
  Color color{0.23921569f, 0.8862745f, 0, 1};
  float minBrightness = 0;
  float maxBrightness = 0.5f;
  float rate = 1;
  bool isGlinting = false;
  bool _autoStart = false;

  float _h = 0, _s = 0, _v = 0;
  float _deltaBrightness = 0;
  Renderer* _renderer = nullptr;
  std::span<Material> _materials;
  std::string _keyword = "_EMISSION";
  std::string _colorName = "_EmissionColor";
  RoutineHandle _glinting;

  // Starts the pulse again from the lowest brightness.
  void StartGlinting();
  void StopGlinting();
  // Brings designer values back into range, saying so in the error log for each correction.
  void OnValidate();

 protected:
  void OnEnable() override;

 private:
  Routine Glint();
};

// Removes its object two seconds after the object first comes alive: for short-lived effects.
class DestoryEffect : public Behaviour {
 public:
  DestoryEffect() : Behaviour(FrameUpdates::No) {}

 protected:
  void OnEnable() override;

 private:
  bool scheduled_ = false;
};

// Kept so objects made with it still load; it does nothing.
class ScoreEffect : public Behaviour {
 public:
  ScoreEffect() : Behaviour(FrameUpdates::No) {}
  void effect() {}
};
