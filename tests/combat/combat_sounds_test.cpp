/*
 * Checks which combat events make a sound and how often, by counting what a recording audio
 * backend was asked to play. The fixture gives that backend to the context, builds the game's
 * sound player in the scene and links it to the map, so that combat code reaches it by its usual
 * route. Plays counts the requests for a clip, and Copies tells a sound played on a duplicated
 * source from one played on the source itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/audio_setup.h"
#include "combat/damage_data.h"
#include "combat_scene.h"
#include "services/audio_manager.h"
#include "support/recording_audio.h"
#include "world/map_scripts.h"

namespace {
using A = Attr::Index;

// The small battlefield with the game's sound player, relayed through the map as in the game.
struct CombatSounds : CombatScene {
  RecordingAudio* audio = nullptr;
  AudioManager* player = nullptr;

  CombatSounds() {
    // The context takes ownership of the recorder, so the raw pointer is taken before the move; it
    // stays usable for as long as the context keeps that backend.
    auto recording = std::make_unique<RecordingAudio>();
    audio = recording.get();
    context.SetAudio(std::move(recording));
    context.SetDataRoot(SANGUO_TEST_DATA_DIR);
    scene.Build([&] {
      player = &BuildAudioManager(scene);
      // The base constructor has already created the map, so the lookup succeeds here.
      scene.Find("map")->AddComponent<MapScripts>().audiosp = RefOf(player);
    });
  }
  // Takes a pointer to one of the player's source members and counts the plays of the clip which
  // that source holds.
  int Plays(Ref<AudioSource> AudioManager::*field) const { return audio->PlaysOf((player->*field)->clip.id); }
  // Copies sit beside their source, under the same name.
  int Copies(const char* name) const { return CountChildren(player->gameObject(), name) - 1; }
};

TEST_F(CombatSounds, EachKillLaunchedAndEachHitLandedIsHeardAsACopy) {
  TowerScript& tower = Tower(5, 0);
  MosterScript& a = Enemy({1, 0, -5}, Attrs({{A::MaxHealth, 50}, {A::Health, 50}}));
  MosterScript& b = Enemy({2, 0, -5}, Attrs({{A::MaxHealth, 50}, {A::Health, 50}}));
  DamageData& rules = DamageData::GetInstance();
  ASSERT_FALSE(rules.ShaTarget(tower, {}, tower.outcard[0], 2, 1));
  EXPECT_EQ(Plays(&AudioManager::shaSound), 0) << "no target, no sound";
  // Two shots under the random rule, which picks distinct targets, hit both enemies once and give
  // two sounds.
  ASSERT_TRUE(rules.ShaTarget(tower, std::vector{a.gameObject().ref(), b.gameObject().ref()}, tower.outcard[0], 2, 1));
  EXPECT_EQ(Plays(&AudioManager::shaSound), 2);
  EXPECT_EQ(Copies("shaSound"), 2);
  // Working out a hit is itself what plays the hit sound; no projectile has to arrive.
  rules.GetDamage(tower.finalattr, a.mosterattribute, 1);
  EXPECT_EQ(Plays(&AudioManager::hitSound), 1);
  EXPECT_EQ(Copies("hitSound"), 1);
}

TEST_F(CombatSounds, ALevelUpIsHeardOnlyWhileTheLevelRises) {
  TowerScript& tower = Tower(0, 0);
  // The tower goes from level 1 to 3 in two calls; the other two calls leave it at 3 and stay
  // silent.
  for (int i = 0; i < 4; ++i) tower.LevelUp();
  EXPECT_EQ(tower.nowlevel, 3);
  EXPECT_EQ(Plays(&AudioManager::levelupSound), 2);
  EXPECT_EQ(Copies("levelupSound"), 0) << "the level-up restarts its own source";
}

TEST_F(CombatSounds, ATowersDeathIsHeardOnce) {
  TowerScript& tower = Tower(0, 0);
  tower.SufferDamage(500, 1);
  // The first hit already kills a tower with 100 health; this one checks that a dead tower does
  // not sound again.
  tower.SufferDamage(500, 1);
  ASSERT_TRUE(tower.isdeath);
  EXPECT_EQ(Plays(&AudioManager::deathSound), 1);
  EXPECT_EQ(Copies("deathSound"), 1);
}

// A tower and an enemy that trade kills until the tower falls.
void Battle(CombatSounds& f) {
  // The row must be replaced before Tower is called, since building the tower takes its attributes
  // from it.
  f.SetGeneral(CombatScene::kGeneral,
               Attrs({{A::MaxHealth, 100}, {A::Health, 100}, {A::Attack, 10}, {A::Range, 300}, {A::KillRate, 300}}));
  f.Tower(5, 0);
  f.Enemy({1, 0, -5},
          Attrs({{A::MaxHealth, 5000}, {A::Health, 5000}, {A::Attack, 40}, {A::Range, 300}, {A::KillRate, 300}}));
  // 300 frames are 5 s. Three hits of 40 bring down 100 health, while hits of 10 hardly dent 5000,
  // so the tower is the one that dies.
  f.Frames(300);
}

TEST_F(CombatSounds, ABattleIsHeard) {
  Battle(*this);
  EXPECT_GT(Plays(&AudioManager::shaSound), 2);
  EXPECT_GT(Plays(&AudioManager::hitSound), 2);
  EXPECT_EQ(Plays(&AudioManager::deathSound), 1);
}

TEST_F(CombatSounds, WithSoundOffABattleIsSilent) {
  player->SetSoundOpen(false);
  Battle(*this);
  EXPECT_TRUE(audio->played.empty());
  // The nine children are the sources themselves; a muted sound must not leave a copy behind
  // either.
  EXPECT_EQ(player->gameObject().childCount(), 9u) << "no copy was made";
}

}  // namespace
