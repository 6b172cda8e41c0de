#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "progress/pick_preview.h"

class Label;
class ShowCard;
class TowerBag;

// The draft before each round: three cards dealt from the unlocked generals, a refresh for a
// charge, and a take. The first take of a level is the leader tower; later ones go to the bag.
class CardSelection : public Behaviour {
 public:
  // Set up with the scene. The cards are spawned under cardlistinter, which sits under showinter,
  // which sits under this object: each card finds the draft three levels up.
  Ref<GameObject> cardlistinter;
  Template carditem;
  Ref<GameObject> showinter;
  Ref<Label> numinter;
  Ref<GameObject> fightbtn;
  Ref<GameObject> choosebtn;
  Ref<Label> Title;
  Ref<Label> ReshNumText;
  std::array<Ref<GameObject>, 2> ReshBtn;  // 0 the refresh button; 1 a control hidden by the count
  Ref<GameObject> bginter;
  Ref<GameObject> mesinter;  // carries the ShowCard
  Ref<TowerBag> bagsp;

  std::vector<int32_t> cardlist;
  std::vector<int32_t> nowcardlist;
  int32_t choosenum = 0;
  bool leaderchoose = true;
  int32_t nowseenum = -1;

  void StartNewGame();
  void AddChooseNum(int32_t num);
  void ComeChooseCard();
  void ChooseCard(int32_t num);
  void ShowGenMes(int32_t num);
  void ReshCardRange();
  void AddReshNum() { ADMessage(); }
  void SeeMap();
  void ReturnChoose();
  TowerBag* GetSP() const { return bagsp.get(); }

  // The card object on offer at index num, or null.
  GameObject* Card(int32_t num) const;

 private:
  void RandCard();
  void DrawThree();
  void SetList();
  void ReshNum();
  void ReshowReshNum();
  void ADMessage();
  void StartPopIn();
  Routine ComeNext();
  void Show(const Ref<GameObject>& object, bool shown);

  RoutineHandle popin_;
};

// One dealt card. Its object name is its index on offer; its two touch controls read it back.
class CardItem : public Behaviour {
 public:
  // Set up with the card template.
  Ref<Label> genername;
  Ref<Label> camptext;
  Ref<Label> armstext;
  Ref<Label> ishave;
  Ref<GameObject> ischoose;
  // What taking the card would do to the combos: under the faction line, under the troop line,
  // and the other combos it lifts.
  Ref<Label> campchange;
  Ref<Label> armschange;
  Ref<Label> otherchange;
  // Found when the card is filled: the draft three levels up.
  Ref<CardSelection> cardselsp;
  // The combo levels building this card's general now would move.
  std::vector<ComboStep> preview;

  void SetMessage(int32_t generid);
  void ShowGener();
  void ChooseCard();
  void SetChoose(bool onoff);

 private:
  int32_t Index() const;
};
