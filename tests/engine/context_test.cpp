// A context leaving the services it shares with the process it was forked from.
#include <gtest/gtest.h>

#include <memory>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/store.h"
#include "support/recording_audio.h"
#include "support/temp_dir.h"

// From then on its writes stay in memory and its sounds are silent, while the save file and the
// sound device it had are neither written nor closed: the process they belong to goes on with them.
TEST(ContextCopy, LeavesTheSharedSaveAndSoundAsTheyWere) {
  TempDir dir;
  Log log;
  ContextServices services;
  services.store = OpenSqliteStore(dir.path() / "save.db", log);
  services.store->SetInt("goldnum", 7);
  services.audio = std::make_unique<RecordingAudio>();
  Store* save = services.store.get();
  auto* sound = static_cast<RecordingAudio*>(services.audio.get());
  Context context(std::move(services));

  context.LeaveSharedServices();
  context.store().SetInt("goldnum", 99);
  context.audio().Play(1, false, 1);
  EXPECT_EQ(context.store().GetInt("goldnum"), 99);
  EXPECT_EQ(save->GetInt("goldnum"), 7);
  EXPECT_TRUE(sound->played.empty());

  save->SetInt("goldnum", 8);  // still open
  EXPECT_EQ(OpenSqliteStore(dir.path() / "save.db", log)->GetInt("goldnum"), 8);
  // What the copy let go of is still this test's to close.
  delete save;
  delete sound;
}
