#include <gtest/gtest.h>

#include <memory>

#include "app/game_scene.h"
#include "combat/damage_data.h"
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

}  // namespace
