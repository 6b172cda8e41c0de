// The combo strip's icons and the skill banner's names.
#include <cmath>
#include <map>

#include "families.h"
#include "motifs.h"
#include "palette.h"
#include "progress/skill_data.h"
#include "text.h"

namespace {

constexpr int kIcon = 128;
constexpr int kSkillW = 560, kSkillH = 180;

// A faction's banner: a swallow-tailed flag in its colour with the ruler's name down it.
void FactionIcon(int faction, const std::string& ruler, Output& out) {
  Canvas canvas(kIcon, kIcon);
  cairo_t* cr = canvas.cr();
  const Rgb color = FactionColor(faction);
  RoundedRect(cr, 18, 8, 7, 114, 3);  // the pole
  VerticalGradient(cr, 8, ink::kGoldDark.Lighter(0.3), 122, ink::kInk);
  cairo_fill(cr);
  // The knob sits on the pole's axis: 18 + 7 / 2 = 21.5.
  cairo_arc(cr, 21.5, 8, 6, 0, 2 * M_PI);
  SetSource(cr, ink::kGold);
  cairo_fill(cr);
  // The cloth starts at x = 25, the pole's right edge, and its lower edge rises to a notch at (90,
  // 98) between two points.
  cairo_move_to(cr, 25, 14);
  cairo_curve_to(cr, 60, 10, 80, 18, 112, 14);
  cairo_line_to(cr, 112, 112);
  cairo_line_to(cr, 90, 98);
  cairo_line_to(cr, 68, 114);
  cairo_curve_to(cr, 50, 110, 40, 106, 25, 110);
  cairo_close_path(cr);
  // The gradient runs across the flag, darker at both sides and plain `color` in the middle, so
  // the cloth looks rounded.
  cairo_pattern_t* p = cairo_pattern_create_linear(25, 0, 112, 0);
  for (auto [at, shade] : {std::pair{0.0, 0.3}, {0.5, 0.0}, {1.0, 0.35}}) {
    const Rgb c = color.Darker(shade);
    cairo_pattern_add_color_stop_rgb(p, at, c.r, c.g, c.b);
  }
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  SetSource(cr, ink::kGold);
  cairo_stroke(cr);
  DrawVerticalText(cr, ruler, 68, 58, 40, {40, ink::kIvory, 1, true, 3, color.Darker(0.6)});
  out.Write(canvas, "Texture/comboicon/combo" + std::to_string(faction));
}

// A troop's emblem: its weapon in gold on a bronze-rimmed ink disc.
void TroopIconPicture(int troop, IconSet& icons, Output& out) {
  Canvas canvas(kIcon, kIcon);
  cairo_t* cr = canvas.cr();
  const double c = kIcon / 2.0;
  cairo_arc(cr, c, c, 60, 0, 2 * M_PI);
  LitDisc(cr, c, c, 60, ink::kGold.Lighter(0.3), ink::kGoldDark.Darker(0.3));
  cairo_fill(cr);
  // The smaller disc covers all but the outer 8 pixels of the first, which remain as the rim.
  cairo_arc(cr, c, c, 52, 0, 2 * M_PI);
  LitDisc(cr, c, c, 52, ink::kInkWash.Lighter(0.2), ink::kInk);
  cairo_fill(cr);
  icons.Draw(cr, TroopIcon(troop), c, c, 76, ink::kGold.Lighter(0.2));
  out.Write(canvas, "Texture/comboicon/combo" + std::to_string(troop));
}

void SkillName(int skill, const std::string& name, Output& out) {
  Canvas canvas(kSkillW, kSkillH);
  cairo_t* cr = canvas.cr();
  // Seeding by skill id gives each name its own stroke, repeated on the next run.
  Rng rng(2000 + static_cast<uint64_t>(skill));
  BrushStroke(cr, rng, 0, 0, kSkillW, kSkillH, ink::kInk);
  // The name is moved 24 pixels left of the middle to make room for the seal, which covers x from
  // 478 to 526 and is drawn last, on top.
  DrawText(cr, name, kSkillW / 2.0 - 24, kSkillH / 2.0 - 4, {100, ink::kGold.Lighter(0.25), 1, true, 8, ink::kInk});
  SquareSeal(cr, kSkillW - 58, kSkillH / 2.0 + 26, 48, 0, "技");
  out.Write(canvas, "Texture/skillname/" + std::to_string(skill));
}

}  // namespace

void DrawCombosAndSkills(const ArtTables& tables, IconSet& icons, Output& out) {
  // A faction's ruler is its first general in the roster (刘备 leads 101, 曹操 102, ...).
  std::map<int, std::string> rulers;
  // emplace leaves an existing key alone, so later rows of a faction change nothing and the order
  // of the table matters.
  for (const GeneralRow& g : tables.generals) rulers.emplace(g.faction, g.name);
  for (int combo : tables.comboIds) {
    // Ids below 200 are factions, the rest troops; both are written under the same prefix, as in
    // combo101. A faction without a general gets an empty ruler name, and the count test keeps
    // rulers[] from adding an entry for it.
    if (combo < 200)
      FactionIcon(combo, rulers.count(combo) ? rulers[combo] : "", out);
    else
      TroopIconPicture(combo, icons, out);
  }
  const SkillData& skills = SkillData::GetInstance();
  for (int s = SkillData::kFirstSkill; s <= SkillData::kLastSkill; ++s) SkillName(s, skills.GetSkillName(s), out);
}
