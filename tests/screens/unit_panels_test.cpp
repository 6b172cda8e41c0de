/*
 * Fills the panels for a general, a built tower and an enemy with known attributes and compares
 * the label texts exactly. Card and tower panels take a general's id with an attribute list, while
 * the enemy panel takes an enemy id with its list. The expected strings fix both the order of the
 * values and the scaling of each one.
 */
#include "screens/unit_panels.h"

#include <gtest/gtest.h>

#include "battle_screens_fixture.h"
#include "data/card_data.h"
#include "progress/skill_data.h"

namespace {

struct Panels : BattleScreens {
  ShowCard& card() { return *draft->mesinter->GetComponent<ShowCard>(); }
  ShowTowerMes& tower() { return *bag->showsp; }
  ShowMosterMes& enemy() { return *bag->mosterinter->GetComponent<ShowMosterMes>(); }
};

// Copies the texts out so that a mismatch reports all twelve labels together. Each reference must
// be set, since it is followed without a check.
std::vector<std::string> Texts(const std::array<Ref<Label>, 12>& labels) {
  std::vector<std::string> out;
  for (const auto& l : labels) out.push_back(l->text());
  return out;
}

TEST_F(Panels, TheGeneralPanelShowsPortraitCombosAndFormattedValues) {
  // The formats depend on position: the fifth value, 10, becomes "10%" while the fourth stays
  // "10", the seventh, 250, becomes "2.5/每秒", and the twelfth, 300, becomes "3".
  const AttrList a = {800, 60, 20, 10, 10, 150, 250, 100, 0, 20, 20, 300, 800, 0, 0, 0};
  card().ComShowTowerMes(1001, a);
  EXPECT_EQ(card().head->sprite(), "Texture/genericon/1001");
  EXPECT_EQ(Text(card().CobmeMessage[0]), "刘备势力");
  EXPECT_EQ(Text(card().CobmeMessage[1]), "弩兵");
  EXPECT_EQ(Text(card().CobmeMessage[2]), "刘备");
  EXPECT_EQ(Texts(card().AttrMessage), (std::vector<std::string>{"800", "60", "20", "10", "10%", "150%", "2.5/每秒",
                                                                 "1/每秒", "0/每秒", "20%", "20%", "3"}));
}

TEST_F(Panels, TheSkillLineJoinsNameAndDescriptionAndSaysWhenItWorks) {
  const SkillData& skills = SkillData::GetInstance();
  // With an empty name the comparison below could pass without showing that a name was looked up.
  ASSERT_FALSE(skills.GetSkillName(2).empty());
  card().ComShowTowerMes(1002, PeopleData::GetInstance().GetPeopleAttr(1002));
  EXPECT_EQ(Text(card().skill), skills.GetSkillName(2) + ":" + skills.GetSkillMessage(2) + "(2级生效)");
  // A skill number outside the skill table names no skill.
  CardData::GetInstance().generalcomb.at(1003).at(3) = 9;
  card().ComShowTowerMes(1003, PeopleData::GetInstance().GetPeopleAttr(1003));
  EXPECT_EQ(Text(card().skill), ":(2级生效)");
}

TEST_F(Panels, TheTowerPanelOpensItselfAndItsCloseButtonHidesIt) {
  ASSERT_FALSE(Shown(tower().showinter));
  // Changes a copy of the general's attributes, so the 1050 checked below shows that the panel
  // prints the list it is given.
  AttrList raised = PeopleData::GetInstance().GetPeopleAttr(1002);
  raised[0] = 1050;
  tower().ComShowTowerMes(1002, raised);
  EXPECT_TRUE(Shown(tower().showinter));
  EXPECT_EQ(Text(tower().AttrMessage[0]), "1050");
  EXPECT_EQ(Text(tower().CobmeMessage[1]), "长矛兵");
  ASSERT_TRUE(Press(*tower().showinter->Find("closebtn")));
  EXPECT_FALSE(Shown(tower().showinter));
}

TEST_F(Panels, TheEnemyPanelShowsHealthOfMaximumAndChancesAsHundredths) {
  // 小兵: 120 maximum and 30 current health, chances of 20, range 150.
  enemy().ReshActionInter(1, PeopleData::GetInstance().GetPeopleAttr(1));
  // Chances are divided by 100 here, so 20 reads "0.2%", unlike the general's panel, where 20
  // reads "20%".
  EXPECT_EQ(Texts(enemy().mostermestext),
            (std::vector<std::string>{"小兵", "120", "30", "10", "2", "1", "1.5", "0.2%", "0.2%", "1.5", "1", "0"}));
}

}  // namespace
