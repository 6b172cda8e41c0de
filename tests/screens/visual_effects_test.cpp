/*
 * Checks a component that pulses a material's emission brightness, and another that removes its
 * object after a fixed time. A fixture steps a scene by hand and collects logged errors, so the
 * tests can compare exact brightness values and exact validation messages. Glinting creates the
 * pulsing object, with or without a renderer to supply materials.
 */
#include "screens/visual_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/renderer.h"
#include "engine/scene.h"

namespace {

struct VisualEffects : ::testing::Test {
  Context context;
  ContextScope scope{context};
  Scene scene{context.time()};
  std::vector<std::string> errors;

  VisualEffects() {
    // Keeps error messages alone, in the order logged; the validation test compares the whole
    // list.
    context.log().SetSink([this](Log::Level level, std::string_view text) {
      if (level == Log::Level::Error) errors.emplace_back(text);
    });
  }

  Tavrin_Glinting& Glinting(bool withRenderer = true) {
    GameObject& object = scene.CreateObject("glint");
    // The renderer goes on first, so it is already there when the pulsing component is added.
    if (withRenderer) object.AddComponent<SpriteRenderer>();
    return object.AddComponent<Tavrin_Glinting>();
  }
  Material& MaterialOf(Tavrin_Glinting& glint) {
    return glint.gameObject().GetComponent<SpriteRenderer>()->materials().front();
  }
  // Brightness is the V part of the emission colour in HSV, so it can be compared without regard
  // to hue.
  float Brightness(Tavrin_Glinting& glint) { return MaterialOf(glint).GetColor("_EmissionColor").ToHSV().v; }
  // Steps of an eighth of a second keep the brightness sums exact.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(0.125f);
  }
};

const char* const kMinMessage = "最低亮度超出取值范围[0, 1]，已重置为0。";
const char* const kMaxMessage = "最高亮度超出取值范围[0, 1]，已重置为1。";
const char* const kOrderMessage = "最低亮度[MinBrightness]必须低于最高亮度[MaxBrightness]，已分别重置为0/1！";
const char* const kRateMessage = "闪烁频率超出取值范围[0.2, 30.0]，已重置为1.0。";

struct ValidationCase {
  float min, max, rate;
  float wantMin, wantMax, wantRate;
  std::vector<std::string> messages;
};

}  // namespace

TEST_F(VisualEffects, ValidationCorrectsEachValueAndSaysSo) {
  // Range checks come before the order check. In the last case the maximum 1.5 becomes 1, the
  // minimum 1 is then no longer below it, and both are reset to 0 and 1 with two messages. A rate
  // of exactly 30 is accepted, while 0.1 and 40 become 1.
  const std::vector<ValidationCase> cases{
      {0.2f, 0.2f, 1, 0, 1, 1, {kOrderMessage}},
      {0, 0.5f, 0.1f, 0, 0.5f, 1, {kRateMessage}},
      {0, 0.5f, 30, 0, 0.5f, 30, {}},
      {-0.5f, 1.5f, 1, 0, 1, 1, {kMinMessage, kMaxMessage}},
      {0.9f, 1.2f, 40, 0.9f, 1, 1, {kMaxMessage, kRateMessage}},
      {1, 1.5f, 1, 0, 1, 1, {kMaxMessage, kOrderMessage}},
  };
  for (const ValidationCase& c : cases) {
    Tavrin_Glinting& glint = Glinting();
    glint.minBrightness = c.min;
    glint.maxBrightness = c.max;
    glint.rate = c.rate;
    // Drops the messages of the previous case, leaving those of this OnValidate call.
    errors.clear();
    glint.OnValidate();
    EXPECT_FLOAT_EQ(glint.minBrightness, c.wantMin);
    EXPECT_FLOAT_EQ(glint.maxBrightness, c.wantMax);
    EXPECT_FLOAT_EQ(glint.rate, c.wantRate);
    EXPECT_FLOAT_EQ(glint._deltaBrightness, c.wantMax - c.wantMin);
    EXPECT_EQ(errors, c.messages);
  }
}

TEST_F(VisualEffects, ThePulseRisesPastTheTopThenFallsAndStopsOnRequest) {
  Tavrin_Glinting& glint = Glinting();
  Frames(1);
  glint.StartGlinting();
  EXPECT_TRUE(glint.isGlinting);
  EXPECT_TRUE(MaterialOf(glint).IsKeywordEnabled("_EMISSION"));
  // Steps of 0.5 x 0.125 x 1: the first comes at once, then one a frame.
  EXPECT_FLOAT_EQ(Brightness(glint), 0.0625f);
  // Eight steps of 0.0625 make 0.5. The direction turns only once the top has been exceeded, so
  // one more rising step follows.
  Frames(7);
  EXPECT_FLOAT_EQ(Brightness(glint), 0.5f);  // at the top, still rising
  Frames(1);
  EXPECT_FLOAT_EQ(Brightness(glint), 0.5625f);  // past it by one step
  Frames(1);
  EXPECT_FLOAT_EQ(Brightness(glint), 0.5f);  // and falling
  EXPECT_NEAR(MaterialOf(glint).GetColor("_EmissionColor").ToHSV().h, glint.color.ToHSV().h, 1e-4);
  glint.StopGlinting();
  EXPECT_FALSE(glint.isGlinting);
  EXPECT_FALSE(MaterialOf(glint).IsKeywordEnabled("_EMISSION"));
  // Stopping turns the keyword off but leaves the last colour in the material, and no further step
  // changes it.
  Frames(3);
  EXPECT_FLOAT_EQ(Brightness(glint), 0.5f);
}

TEST_F(VisualEffects, RestartingBeginsAgainAtTheLowestBrightness) {
  Tavrin_Glinting& glint = Glinting();
  Frames(1);
  glint.StartGlinting();
  Frames(5);
  // By now the brightness is six steps up, at 0.375. Starting again must end the running routine
  // as well as reset the value; with two routines left, the pulse would advance twice a frame.
  glint.StartGlinting();
  EXPECT_FLOAT_EQ(Brightness(glint), 0.0625f);
  EXPECT_EQ(scene.routines().Count(), 1u);
}

TEST_F(VisualEffects, WithoutMaterialsStartingOnlyRaisesTheFlag) {
  Tavrin_Glinting& glint = Glinting(false);
  glint.StartGlinting();
  EXPECT_TRUE(glint.isGlinting);
  // There is nothing to animate, so no routine is started even though the flag is up.
  EXPECT_FALSE(glint._glinting);
  EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(VisualEffects, AutoStartPulsesAsSoonAsTheObjectIsEnabled) {
  GameObject& object = scene.CreateObject("marker");
  // The object is inactive while the component is added, so _autoStart can be set before the
  // component is first enabled.
  object.SetActive(false);
  object.AddComponent<SpriteRenderer>();
  object.AddComponent<Tavrin_Glinting>()._autoStart = true;
  EXPECT_FALSE(object.GetComponent<Tavrin_Glinting>()->isGlinting);
  object.SetActive(true);
  EXPECT_TRUE(object.GetComponent<Tavrin_Glinting>()->isGlinting);
}

TEST_F(VisualEffects, AnEffectObjectIsGoneTwoSecondsAfterItIsCreated) {
  GameObject& effect = scene.CreateObject("effect");
  effect.AddComponent<DestoryEffect>();
  // The handle turns false when the object is destroyed, so it can be tested afterwards, unlike
  // the plain reference.
  Ref<GameObject> handle = effect.ref();
  // Fifteen steps reach 1.875 s, and the sixteenth lands exactly on 2 s.
  Frames(15);
  EXPECT_TRUE(handle);
  Frames(1);
  EXPECT_FALSE(handle);
}
