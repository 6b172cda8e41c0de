// The combo strip's icons and the skill banner's names.
#include <cmath>
#include <map>

#include "families.h"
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
  cairo_arc(cr, 21.5, 8, 6, 0, 2 * M_PI);
  SetSource(cr, ink::kGold);
  cairo_fill(cr);
  cairo_move_to(cr, 25, 14);
  cairo_curve_to(cr, 60, 10, 80, 18, 112, 14);
  cairo_line_to(cr, 112, 112);
  cairo_line_to(cr, 90, 98);
  cairo_line_to(cr, 68, 114);
  cairo_curve_to(cr, 50, 110, 40, 106, 25, 110);
  cairo_close_path(cr);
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
  cairo_arc(cr, c, c, 52, 0, 2 * M_PI);
  LitDisc(cr, c, c, 52, ink::kInkWash.Lighter(0.2), ink::kInk);
  cairo_fill(cr);
  icons.Draw(cr, TroopIcon(troop), c, c, 76, ink::kGold.Lighter(0.2));
  out.Write(canvas, "Texture/comboicon/combo" + std::to_string(troop));
}

// One broad stroke of a loaded brush: a tapered body, then dry hairs that break up toward its tail.
void BrushSwash(cairo_t* cr, Rng& rng) {
  cairo_move_to(cr, 18, 98);
  cairo_curve_to(cr, 120, 40, 380, 26, 530, 42);
  cairo_curve_to(cr, 552, 46, 556, 128, 528, 140);
  cairo_curve_to(cr, 380, 158, 140, 156, 18, 98);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, kSkillW, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, ink::kInk.r, ink::kInk.g, ink::kInk.b, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 0.3, ink::kInk.r, ink::kInk.g, ink::kInk.b, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 1, ink::kInkWash.r, ink::kInkWash.g, ink::kInkWash.b, 0.9);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 46; ++i) {
    const double t = rng.Uniform(-1, 1), y = 92 + t * 56;
    const double dashes[] = {rng.Uniform(40, 160), rng.Uniform(4, 26), rng.Uniform(20, 90), rng.Uniform(6, 30)};
    cairo_set_dash(cr, dashes, 4, rng.Uniform(0, 100));
    cairo_move_to(cr, rng.Uniform(60, 140), y + t * 4);
    cairo_curve_to(cr, 220, y - 10 - t * 6, 400, y - 12 - t * 8, rng.Uniform(520, 556), y - 6 + t * 10);
    cairo_set_line_width(cr, rng.Uniform(1.2, 4.5));
    SetSource(cr, ink::kInk, rng.Uniform(0.45, 0.9));
    cairo_stroke(cr);
  }
  cairo_set_dash(cr, nullptr, 0, 0);
}

void SkillName(int skill, const std::string& name, Output& out) {
  Canvas canvas(kSkillW, kSkillH);
  cairo_t* cr = canvas.cr();
  Rng rng(2000 + static_cast<uint64_t>(skill));
  BrushSwash(cr, rng);
  DrawText(cr, name, kSkillW / 2.0 - 24, kSkillH / 2.0 - 4, {100, ink::kGold.Lighter(0.25), 1, true, 8, ink::kInk});
  // The seal beside the name.
  const double sx = kSkillW - 58, sy = kSkillH / 2.0 + 26;
  RoundedRect(cr, sx - 24, sy - 24, 48, 48, 6);
  SetSource(cr, ink::kCinnabar);
  cairo_fill(cr);
  DrawText(cr, "技", sx, sy, {34, ink::kIvory});
  out.Write(canvas, "Texture/skillname/" + std::to_string(skill));
}

}  // namespace

void DrawCombosAndSkills(const ArtTables& tables, IconSet& icons, Output& out) {
  // A faction's ruler is its first general in the roster (刘备 leads 101, 曹操 102, ...).
  std::map<int, std::string> rulers;
  for (const GeneralRow& g : tables.generals) rulers.emplace(g.faction, g.name);
  for (int combo : tables.comboIds) {
    if (combo < 200)
      FactionIcon(combo, rulers.count(combo) ? rulers[combo] : "", out);
    else
      TroopIconPicture(combo, icons, out);
  }
  const SkillData& skills = SkillData::GetInstance();
  for (int s = SkillData::kFirstSkill; s <= SkillData::kLastSkill; ++s) SkillName(s, skills.GetSkillName(s), out);
}
