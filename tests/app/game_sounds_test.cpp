/*
 * Plays the game with a recording audio backend and checks which sounds start, how often, and when
 * they stop. The scene's single AudioManager asks for the sounds, the recorder notes them, and the
 * tests count plays by clip id after frames, taps or screen changes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/game_scene.h"
#include "combat/damage_data.h"
#include "engine/ui.h"
#include "engine/ui_elements.h"
#include "progress/player_data.h"
#include "screens/canvas_ui.h"
#include "screens/choose_level.h"
#include "screens/game_win.h"
#include "screens/main_menu.h"
#include "screens/setting.h"
#include "services/audio_manager.h"
#include "support/game_fixture.h"
#include "support/recording_audio.h"
#include "world/game_manage.h"
#include "world/map_scripts.h"

namespace {

struct GameSounds : ::testing::Test {
  GameFixture game{SANGUO_TEST_DATA_DIR};
  // Not owned: the context takes the recorder over in the constructor, and this pointer is kept
  // for reading it.
  RecordingAudio* audio = nullptr;
  GameSounds() {
    auto recording = std::make_unique<RecordingAudio>();
    audio = recording.get();
    // Set before Start, so that sounds made during start-up are recorded too.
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
  // Has to hold before played[0] is read below, as it proves that the list is not empty.
  ASSERT_EQ(audio->PlaysOf(music), 1);
  game.game().manage->GameOver();
  EXPECT_FALSE(audio->Sounding(audio->played[0].voice));
  game.Frames(5);
  // The count stays at one, so the stopped music was not started again by later frames.
  EXPECT_EQ(audio->PlaysOf(music), 1);
}

TEST_F(GameSounds, TappedButtonsClickThePlayButtonSoundsTheStartAndTheVictoryScreenItsOwn) {
  AudioManager& player = *game.game().audio;
  game.FillStamina();
  // Press and release fall in separate frames, so the input is processed once with the pointer
  // down and once with it up.
  auto tap = [&](const char* path) {
    GameObject* button = game.scene().Find(path);
    ASSERT_NE(button, nullptr) << path;
    const Vec2 at = UiScreenCenter(*button);
    game.scene().input().PointerDown(at);
    game.Frames(1);
    game.scene().input().PointerUp(at);
    game.Frames(1);
  };
  // Takes a pointer to member, so one helper can count the plays of whichever source is named.
  auto plays = [&](Ref<AudioSource> AudioManager::*sound) { return audio->PlaysOf((player.*sound)->clip.id); };
  game.game().canvasUi->AgainLevel();  // the level select over the battle
  game.game().levels->Close();
  game.game().menu->gameObject().SetActive(false);  // the battle's own buttons, under the menu
  game.game().manage->playBtn->SetActive(true);
  tap("Canvas/battle/playBtn");
  EXPECT_EQ(plays(&AudioManager::startSound), 1);
  // The play button has its own sound in place of the common click.
  EXPECT_EQ(plays(&AudioManager::touchSound), 0);
  tap("Canvas/battle/setbtn");
  EXPECT_EQ(plays(&AudioManager::touchSound), 1);
  EXPECT_EQ(plays(&AudioManager::victorySound), 0) << "not at start-up";
  GameObject& victory = game.game().win->gameObject();
  // The sound belongs to the screen becoming active, so hiding it in between makes the second
  // showing count again.
  for (int shown = 1; shown <= 2; ++shown) {
    victory.SetActive(true);
    EXPECT_EQ(plays(&AudioManager::victorySound), shown);
    victory.SetActive(false);
  }
}

TEST_F(GameSounds, TheSettingsSwitchTurnsThePlayerOnAndOff) {
  AudioManager& player = *game.game().audio;
  Setting& setting = *game.scene().FindObjectOfType<Setting>();
  setting.ResetSound(false);
  EXPECT_FALSE(player.soundIsOn);
  setting.ResetSound(true);
  EXPECT_TRUE(player.soundIsOn);
  // A stored 1 in slot 0 means sound off. The player was switched on just before, so the change
  // must come from reading the setting back.
  PlayerData::GetInstance().SetSetting(0, 1);
  setting.RestSetting();
  EXPECT_FALSE(player.soundIsOn);
  // While switched off, a request by name starts nothing.
  player.PlaySoundByName("touch");
  EXPECT_EQ(audio->PlaysOf(player.touchSound->clip.id), 0);
}

}  // namespace
