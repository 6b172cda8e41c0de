// The save reader on any file: opening (a file that is not a save of ours is moved aside), then
// the start-up check that brings every stored value into range, then the readers of progress.
#include <filesystem>

#include "engine/context.h"
#include "engine/log.h"
#include "engine/store.h"
#include "fuzz/fuzz_folder.h"
#include "progress/money_data.h"
#include "progress/player_data.h"
#include "progress/save_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzFolder folder;
  const std::filesystem::path saves = folder.Root() / "saves";
  std::filesystem::create_directories(saves);
  folder.Write("saves/save.db", std::string_view(reinterpret_cast<const char*>(data), size));
  Log log;
  log.SetSink(&Log::SilentSink);
  ContextServices services;
  services.store = OpenSqliteStore(saves / "save.db", log);
  {
    Context context(std::move(services));
    ContextScope scope(context);
    context.log().SetSink(&Log::SilentSink);
    CheckSave();
    PlayerData& player = PlayerData::GetInstance();
    player.SetNowLevel(player.getLevelInfo());
    MoneyData& money = MoneyData::GetInstance();
    money.ReshPower();
    money.AddPowerNum(-10);
    money.AddGoldNum(10);
  }
  std::filesystem::remove_all(saves);
  return 0;
}
