/*
 * Plays the game's sounds through a recording backend and checks which clips start, which keep
 * sounding and when temporary copies disappear. A sound either restarts its own source or plays on
 * a spawned copy, and copies are counted as extra children of the manager's object. The switch
 * stored in PlayerData is read when the manager starts, so tests that need another value must
 * store it before the manager is built.
 */
#include "services/audio_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/audio_setup.h"
#include "combat/damage_data.h"
#include "engine/context.h"
#include "engine/scene.h"
#include "progress/player_data.h"
#include "support/recording_audio.h"

namespace {

using Field = Ref<AudioSource> AudioManager::*;

// The game's own sound player over the build's data folder, heard by a recording backend.
class AudioManagerTest : public ::testing::Test {
 protected:
  AudioManagerTest() : context_(Services(audio_)) {}

  // Hands the backend over to the context but keeps a plain pointer in `audio`, through which the
  // tests inspect it. The pointer is valid only while that context lives.
  static ContextServices Services(RecordingAudio*& audio) {
    ContextServices s;
    auto recording = std::make_unique<RecordingAudio>();
    audio = recording.get();
    s.audio = std::move(recording);
    s.dataRoot = SANGUO_TEST_DATA_DIR;
    return s;
  }
  AudioManager& Manager() {
    // Built on first use, which lets a test store settings beforehand; later calls return the same
    // manager.
    if (!manager_) scene_.Build([&] { manager_ = &BuildAudioManager(scene_); });
    return *manager_;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene_.Step(kDt);
  }
  int ClipOf(Field field) { return (Manager().*field)->clip.id; }
  // Reads manager_ directly, so Manager() must have been called first. With nine sources, twelve
  // children mean three copies.
  int Copies() const { return static_cast<int>(manager_->gameObject().childCount()) - kSources; }
  // The voices of a clip that are still sounding.
  int Sounding(int clip) const {
    int n = 0;
    // Adds one for each recorded play that used this clip and whose voice has not ended.
    for (const auto& p : audio_->played) n += p.clip == clip && audio_->Sounding(p.voice);
    return n;
  }

  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr int kSources = 9;
  // Must stay declared before context_: building the context sets this pointer, and an initialiser
  // running later would put it back to null.
  RecordingAudio* audio_ = nullptr;
  Context context_;
  ContextScope scope_{context_};
  Scene scene_{context_.time()};
  AudioManager* manager_ = nullptr;
};

TEST_F(AudioManagerTest, EverySourceHasItsClipFromTheDataFolder) {
  AudioManager& m = Manager();
  for (Field f : {&AudioManager::backgroundMusic, &AudioManager::touchSound, &AudioManager::hitSound,
                  &AudioManager::deathSound, &AudioManager::victorySound, &AudioManager::shaSound,
                  &AudioManager::shahSound, &AudioManager::startSound, &AudioManager::levelupSound}) {
    ASSERT_TRUE(m.*f);
    // A missing or unreadable file would leave the clip unset or its length near zero, which these
    // two checks catch.
    EXPECT_TRUE((m.*f)->clip);
    EXPECT_GT((m.*f)->ClipLength(), 0.05f) << (m.*f)->gameObject().name;
  }
  EXPECT_TRUE(m.backgroundMusic->loop);
  EXPECT_EQ(Copies(), 0);
}

struct NameCase {
  const char* name;
  std::optional<Field> restarts;  // what PlaySoundByName plays
  std::optional<Field> copies;    // what PlayOtherSoundByName plays a copy of
};

TEST_F(AudioManagerTest, EachNamePlaysItsSourceOneWayOrBoth) {
  // Matching is exact: "Touch" and "hit" find nothing. Three names work both ways, four only
  // restart their source, and "shahSound" only plays a copy.
  const NameCase cases[] = {
      {"touch", &AudioManager::touchSound, std::nullopt},
      {"startSound", &AudioManager::startSound, std::nullopt},
      {"victory", &AudioManager::victorySound, std::nullopt},
      {"levelup", &AudioManager::levelupSound, std::nullopt},
      {"hitSound", &AudioManager::hitSound, &AudioManager::hitSound},
      {"shaSound", &AudioManager::shaSound, &AudioManager::shaSound},
      {"death", &AudioManager::deathSound, &AudioManager::deathSound},
      {"shahSound", std::nullopt, &AudioManager::shahSound},
      {"Touch", std::nullopt, std::nullopt},
      {"hit", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  AudioManager& m = Manager();
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before each call, so that the size and the first record belong to that call alone.
    audio_->played.clear();
    m.PlaySoundByName(c.name);
    ASSERT_EQ(audio_->played.size(), c.restarts ? 1u : 0u);
    if (c.restarts) {
      EXPECT_EQ(audio_->played[0].clip, ClipOf(*c.restarts));
    }
    EXPECT_EQ(Copies(), 0) << "playing a source itself spawns nothing";

    audio_->played.clear();
    m.PlayOtherSoundByName(c.name);
    ASSERT_EQ(audio_->played.size(), c.copies ? 1u : 0u);
    EXPECT_EQ(Copies(), c.copies ? 1 : 0);
    if (c.copies) {
      EXPECT_EQ(audio_->played[0].clip, ClipOf(*c.copies));
    }
    // About 3.3 s of game time.
    Frames(200);  // every copy has played out
    EXPECT_EQ(Copies(), 0);

    // A source is returned just for the names that play both ways, so "touch" and "shahSound" give
    // null although each can be played.
    AudioSource* got = m.GetSoundByName(c.name);
    const bool both = c.restarts && c.copies;
    EXPECT_EQ(got, both ? (m.**c.copies).get() : nullptr);
  }
}

TEST_F(AudioManagerTest, CopiesOverlapAndEachGoesAfterOneClipLength) {
  AudioManager& m = Manager();
  const float length = m.hitSound->ClipLength();
  // Rounded down to whole frames. One frame fewer still falls within the clip, and the two steps
  // after that reach frames + 1, past its end.
  const int frames = static_cast<int>(length / kDt);
  for (int i = 0; i < 3; ++i) m.PlayOtherSoundByName("hitSound");
  EXPECT_EQ(Copies(), 3);
  EXPECT_EQ(Sounding(ClipOf(&AudioManager::hitSound)), 3);
  // Copies carry the source's own name, so the source is told apart by address.
  for (const auto& child : m.gameObject().children())
    if (child.get() != &m.hitSound->gameObject() && child->name == "hitSound") {
      const auto* copy = child->GetComponent<AudioSource>();
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(copy->clip.id, m.hitSound->clip.id);
      EXPECT_EQ(copy->volume, m.hitSound->volume);
    }
  Frames(frames - 1);
  EXPECT_EQ(Copies(), 3) << "a copy stays while its clip plays";
  Frames(2);
  EXPECT_EQ(Copies(), 0);
  EXPECT_TRUE(m.hitSound) << "the source itself stays";
}

TEST_F(AudioManagerTest, PlayingASourceAgainStartsItFromTheBeginning) {
  AudioManager& m = Manager();
  m.PlaySoundByName("touch");
  m.PlaySoundByName("touch");
  // Both plays are recorded, but the second cuts off the first, so the same source never overlaps
  // itself.
  ASSERT_EQ(audio_->played.size(), 2u);
  EXPECT_FALSE(audio_->Sounding(audio_->played[0].voice));
  EXPECT_TRUE(audio_->Sounding(audio_->played[1].voice));
}

TEST_F(AudioManagerTest, WithTheSwitchOffNothingPlaysAndNothingIsSpawned) {
  AudioManager& m = Manager();
  m.SetSoundOpen(false);
  for (const char* name : {"touch", "startSound", "victory", "levelup", "hitSound", "shaSound", "death", "shahSound"}) {
    m.PlaySoundByName(name);
    m.PlayOtherSoundByName(name);
    // The lookup is gated too: "hitSound", which gives its source when sound is on, gives null
    // here.
    EXPECT_EQ(m.GetSoundByName(name), nullptr) << name;
  }
  Frames(3);
  EXPECT_TRUE(audio_->played.empty());
  EXPECT_EQ(Copies(), 0);
}

TEST_F(AudioManagerTest, TheSwitchGatesOnlyNewRequests) {
  AudioManager& m = Manager();
  m.PlaySoundByName("victory");
  m.PlayOtherSoundByName("death");
  // Changing the flag leaves voices that already sound running to their end. The looping music is
  // the exception, as its own test shows.
  m.soundIsOn = false;
  Frames(2);
  EXPECT_EQ(Sounding(ClipOf(&AudioManager::victorySound)), 1);
  EXPECT_EQ(Sounding(ClipOf(&AudioManager::deathSound)), 1);
  m.soundIsOn = true;
  m.PlaySoundByName("touch");
  EXPECT_EQ(Sounding(ClipOf(&AudioManager::touchSound)), 1);
}

TEST_F(AudioManagerTest, StartingReadsTheStoredSwitchAndRegistersWithTheDamageRules) {
  // Only a stored 1 turns the sound off. No value, 0, 2 and -1 all leave it on.
  const struct {
    std::optional<int32_t> stored;
    bool on;
  } cases[] = {{std::nullopt, true}, {0, true}, {1, false}, {2, true}, {-1, true}};
  for (const auto& c : cases) {
    // A new context for each case keeps a stored value from reaching the next one, and audio_ now
    // points to this context's backend.
    Context context(Services(audio_));
    ContextScope scope(context);
    Scene scene(context.time());
    // Has to come before the build, because the manager reads the setting as it starts.
    if (c.stored) PlayerData::GetInstance().SetSetting(0, *c.stored);
    AudioManager* m = nullptr;
    scene.Build([&] { m = &BuildAudioManager(scene); });
    // In a failure message, 99 stands for the case with nothing stored.
    EXPECT_EQ(m->soundIsOn, c.on) << (c.stored ? *c.stored : 99);
    EXPECT_EQ(DamageData::GetInstance().audiosp.get(), m);
  }
}

TEST_F(AudioManagerTest, TheMusicLoopsWhileTheSwitchIsOnUntilItIsStopped) {
  AudioManager& m = Manager();
  const int music = ClipOf(&AudioManager::backgroundMusic);
  // The music starts on a frame rather than during the build, and later changes of the switch also
  // reach it on the next frame.
  Frames(1);
  ASSERT_EQ(audio_->PlaysOf(music), 1);
  EXPECT_TRUE(audio_->played[0].loop);
  EXPECT_EQ(Sounding(music), 1);
  m.soundIsOn = false;
  Frames(1);
  EXPECT_EQ(Sounding(music), 0) << "a player who turns sound off hears no music";
  m.SetSoundOpen(true);
  Frames(1);
  EXPECT_EQ(Sounding(music), 1);
  m.StopBackgroundMusic();
  EXPECT_EQ(Sounding(music), 0);
  Frames(5);
  // The two plays are the first start and the restart after the switch came back on. A third would
  // mean that frames after the stop had started it again.
  EXPECT_EQ(audio_->PlaysOf(music), 2) << "stopped for good";
}

TEST_F(AudioManagerTest, StoredSoundOffKeepsTheMusicSilentFromTheStart) {
  PlayerData::GetInstance().SetSetting(0, 1);
  AudioManager& m = Manager();
  Frames(10);
  EXPECT_FALSE(m.soundIsOn);
  EXPECT_TRUE(audio_->played.empty());
}

}  // namespace
