#include <gtest/gtest.h>

#include <memory>

#include "app/game_scene.h"
#include "combat/damage_data.h"
#include "engine/ui_elements.h"
#include "progress/player_data.h"
#include "screens/setting.h"
#include "services/audio_manager.h"
#include "support/game_fixture.h"
#include "support/recording_audio.h"
#include "world/game_manage.h"
#include "world/map_scripts.h"

namespace {

struct GameSounds : ::testing::Test {
  GameFixture game{SANGUO_TEST_DATA_DIR};
  RecordingAudio* audio = nullptr;
  GameSounds() {
    auto recording = std::make_unique<RecordingAudio>();
    audio = recording.get();
    game.context().SetAudio(std::move(recording));
    game.Start();
  }
};

TEST_F(GameSounds, TheSceneWiresOneSoundPlayerAndTheGameOverStopsItsMusic) {
  AudioManager* player = game.game().audio;
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(game.scene().FindObjectsOfType<AudioManager>().size(), 1u);
  EXPECT_EQ(game.game().manage->audiosp.get(), player);
  EXPECT_EQ(game.game().map->audiosp.get(), player);
  EXPECT_EQ(DamageData::GetInstance().audiosp.get(), player);
  game.Frames(1);
  const int music = player->backgroundMusic->clip.id;
  ASSERT_EQ(audio->PlaysOf(music), 1);
  game.game().manage->GameOver();
  EXPECT_FALSE(audio->Sounding(audio->played[0].voice));
  game.Frames(5);
  EXPECT_EQ(audio->PlaysOf(music), 1);
}

TEST_F(GameSounds, ButtonsClickAndThePlayButtonSoundsTheStart) {
  AudioManager& player = *game.game().audio;
  game.FillStamina();
  ASSERT_TRUE(game.scene().Find("Canvas/battle/playBtn")->GetComponent<Button>()->Click());
  EXPECT_EQ(audio->PlaysOf(player.startSound->clip.id), 1);
  EXPECT_EQ(audio->PlaysOf(player.touchSound->clip.id), 0);
  ASSERT_TRUE(game.scene().Find("Canvas/battle/setbtn")->GetComponent<Button>()->Click());
  EXPECT_EQ(audio->PlaysOf(player.touchSound->clip.id), 1);
}

TEST_F(GameSounds, TheSettingsSwitchTurnsThePlayerOnAndOff) {
  AudioManager& player = *game.game().audio;
  Setting& setting = *game.scene().FindObjectOfType<Setting>();
  setting.ResetSound(false);
  EXPECT_FALSE(player.soundIsOn);
  setting.ResetSound(true);
  EXPECT_TRUE(player.soundIsOn);
  PlayerData::GetInstance().SetSetting(0, 1);
  setting.RestSetting();
  EXPECT_FALSE(player.soundIsOn);
  player.PlaySoundByName("touch");
  EXPECT_EQ(audio->PlaysOf(player.touchSound->clip.id), 0);
}

}  // namespace
