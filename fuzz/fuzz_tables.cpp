// Every table reader with the cross-checks, in the order of the game's start and launch: the
// input holds the character, combo, general, wave and scaling tables, separated by NUL bytes.
// Whatever loads must then stand up to building and taking back every general.
#include "data/card_data.h"
#include "data/data_error.h"
#include "data/people_data.h"
#include "engine/context.h"
#include "fuzz/fuzz_folder.h"
#include "progress/buff_data.h"
#include "progress/gener_data.h"
#include "progress/player_data.h"
#include "world/level_def.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzFolder folder;
  static const bool map = (folder.Write("maps/map1.csv", GoodLevel::kMap), true);
  (void)map;
  const std::vector<std::string_view> parts = InputParts(data, size, 5);
  folder.Write("moster.csv", parts[0]);
  folder.Write("combattr.csv", parts[1]);
  folder.Write("cardchoose.csv", parts[2]);
  folder.Write("levelmoster.csv", parts[3]);
  folder.Write("mosterleaveattr.csv", parts[4]);
  Context context;
  ContextScope scope(context);
  context.SetDataRoot(folder.Root());
  PlayerData::GetInstance().SetNowLevel(1);
  CardData& cards = CardData::GetInstance();
  try {
    PeopleData::GetInstance().ReadMosterList();
    cards.ReadCombAttr();
    cards.ReadCombMessage();
  } catch (const DataError&) {
    return 0;
  }
  GenerData::GetInstance().InitAdd();
  cards.InitGameMessage();
  for (int32_t id : cards.GetGenList()) {
    cards.AddGener(id);
    BuffData::GetInstance().GetPeopleBuff(id);
  }
  for (int32_t id : cards.GetGenList()) cards.DelGener(id);
  try {
    ReadLevel();
  } catch (const DataError&) {
  }
  return 0;
}
