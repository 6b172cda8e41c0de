/*
 * Checks that the sound switch shows the right one of two objects and that its state survives
 * reopening the save file. The tests act through Setting and read the result from the objects'
 * visibility, from SoundIsOn and from setting 0 in PlayerData, where 1 means off.
 */
#include "screens/setting.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "progress/player_data.h"
#include "support/temp_dir.h"

namespace {

// The switch in a scene of its own over a save file; Restart() closes the run and opens the file
// again, as starting the game anew does.
struct SettingTest : ::testing::Test {
  // Members are destroyed in reverse order, so the scene goes before the context it runs on, and
  // the folder holding the save file goes last.
  TempDir dir;
  Log log;
  std::unique_ptr<Context> context;
  std::unique_ptr<ContextScope> scope;
  std::unique_ptr<Scene> scene;
  Setting* setting = nullptr;

  void SetUp() override { Restart(); }
  void Restart() {
    // The scene uses the context's clock and the scope refers to the context, so both must go
    // before the context is replaced below.
    scene.reset();
    scope.reset();
    ContextServices services;
    services.store = OpenSqliteStore(dir / "save.db", log);
    context = std::make_unique<Context>(std::move(services));
    scope = std::make_unique<ContextScope>(*context);
    scene = std::make_unique<Scene>(context->time());
    GameObject& panel = scene->CreateObject("setinter");
    setting = &panel.AddComponent<Setting>();
    setting->AudioON = scene->CreateObject("AudioON", &panel).ref();
    setting->AudioOFF = scene->CreateObject("AudioOFF", &panel).ref();
  }
  // Checking both objects makes a state with both or neither visible fail.
  bool OnShown() const { return setting->AudioON->activeSelf() && !setting->AudioOFF->activeSelf(); }
  bool OffShown() const { return !setting->AudioON->activeSelf() && setting->AudioOFF->activeSelf(); }
};

TEST_F(SettingTest, AFreshInstallHasTheSoundOn) {
  setting->RestSetting();
  EXPECT_TRUE(OnShown());
  EXPECT_TRUE(Setting::SoundIsOn());
}

TEST_F(SettingTest, SwitchingOffIsStoredAndSurvivesARestart) {
  setting->ResetSound(false);
  EXPECT_TRUE(OffShown());
  EXPECT_EQ(PlayerData::GetInstance().GetSetting(0), 1);
  Restart();
  setting->RestSetting();
  EXPECT_TRUE(OffShown());
  EXPECT_FALSE(Setting::SoundIsOn());
  setting->ResetSound(true);
  EXPECT_TRUE(OnShown());
  EXPECT_EQ(PlayerData::GetInstance().GetSetting(0), 0);
}

TEST_F(SettingTest, AStoredValueOtherThanOffCountsAsOn) {
  PlayerData::GetInstance().SetSetting(0, 7);
  // Switching off overwrites the 7 with 1, so the display stays off until 7 is written again and
  // RestSetting rereads it.
  setting->ResetSound(false);
  setting->RestSetting();
  EXPECT_TRUE(OffShown());
  PlayerData::GetInstance().SetSetting(0, 7);
  setting->RestSetting();
  EXPECT_TRUE(OnShown());
  EXPECT_TRUE(Setting::SoundIsOn());
}

}  // namespace
