/*
 * Checks the picture generator from outside, by running its program and reading the files it
 * leaves. The expected pictures are worked out from the same tables the generator is given, then
 * each PNG of the build's data folder is decoded for size and content. The other tests copy the
 * tables into a temporary folder, change one thing there, run the generator and look at its exit
 * status, its output and the Texture folder. On a missing table or font that folder must not exist
 * at all, so a failed run leaves no partial set of pictures.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "progress/skill_data.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

// The resource is a path inside the data folder without its .png ending, which the tests add.
struct Expected {
  std::string resource;
  int width, height;
};

// The ids in column 0 of a table after its header lines.
std::vector<std::string> Ids(const std::filesystem::path& table, int headers) {
  // A file that cannot be opened yields no lines and so an empty list, not an error.
  std::ifstream in(table);
  std::vector<std::string> ids;
  int line = 0;
  for (std::string text; std::getline(in, text); ++line)
    if (line >= headers && !text.empty()) ids.push_back(text.substr(0, text.find(',')));
  // Blank lines are skipped but still count towards the headers. A row such as "1001,a,b" gives
  // "1001", and a row without a comma is taken whole.
  return ids;
}

// Every picture the game names, worked out from the shipped tables, with its size.
std::vector<Expected> EveryPicture(const std::filesystem::path& data) {
  // A new kind of picture has to be added here with its size, or its absence from the data folder
  // goes unnoticed.
  std::vector<Expected> all;
  for (const std::string& id : Ids(data / "cardchoose.csv", 1)) {
    all.push_back({"Texture/genericon/" + id, 256, 256});
    all.push_back({"Texture/genername/" + id, 256, 72});
  }
  all.push_back({"Texture/genername/0", 256, 72});
  // Ids from 1000 up get no enemy picture in this list. std::stoi throws on an id that does not
  // begin with a number, which would fail the test.
  for (const std::string& id : Ids(data / "moster.csv", 2))
    if (std::stoi(id) < 1000) all.push_back({"Texture/enemy/" + id, 160, 160});
  for (const std::string& id : Ids(data / "combattr.csv", 2)) all.push_back({"Texture/comboicon/combo" + id, 128, 128});
  // Levels are counted up from 1 until a map file is missing, so a gap in the numbering would hide
  // the maps after it.
  for (int level = 1; std::filesystem::exists(data / "maps" / ("map" + std::to_string(level) + ".csv")); ++level)
    all.push_back({"Texture/map/map" + std::to_string(level), 384, 512});
  for (int s = SkillData::kFirstSkill; s <= SkillData::kLastSkill; ++s)
    all.push_back({"Texture/skillname/" + std::to_string(s), 560, 180});
  for (int d = 0; d <= 9; ++d) all.push_back({"Texture/tower/1-10/" + std::to_string(d), 48, 64});
  for (const char* tile : {"road", "wall", "wall1", "wall2", "wall3", "build", "leader", "start", "end", "towerbase"})
    all.push_back({std::string("Texture/board/") + tile, 128, 128});
  for (const char* card : {"sha", "shan", "tao"}) all.push_back({std::string("Texture/card/") + card, 120, 168});
  for (const char* panel : {"panel", "panel_ink"}) all.push_back({std::string("Texture/ui/") + panel, 512, 512});
  for (const char* button : {"button", "button_pressed", "button_disabled"})
    all.push_back({std::string("Texture/ui/") + button, 320, 112});
  all.push_back({"Texture/ui/coin", 96, 96});
  all.push_back({"Texture/ui/stamina", 96, 96});
  all.push_back({"Texture/ui/hand", 128, 128});
  all.push_back({"Texture/ui/backdrop", 540, 960});
  all.push_back({"Texture/ui/icon", 256, 256});
  all.push_back({"Texture/ui/title", 480, 220});
  all.push_back({"Texture/ui/ribbon", 400, 88});
  all.push_back({"Texture/ui/card_frame", 240, 340});
  all.push_back({"Texture/ui/leader_seal", 64, 64});
  all.push_back({"Texture/ui/level_badge", 48, 48});
  all.push_back({"Texture/ui/victory", 480, 200});
  all.push_back({"Texture/ui/defeat", 480, 200});
  return all;
}

// The defaults describe a file that could not be read: not ok, no size and no colours.
struct Decoded {
  bool ok = false;
  int width = 0, height = 0;
  int colours = 0;  // distinct visible colours, up to a few: a blank picture has at most one
};

// Cairo hands back an error surface, never a null pointer, when the file is missing or damaged.
// The status is therefore checked before the size is read, and the surface is destroyed on both
// paths.
Decoded Decode(const std::filesystem::path& file) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  Decoded d;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    d.ok = true;
    d.width = cairo_image_surface_get_width(s);
    d.height = cairo_image_surface_get_height(s);
    std::set<uint32_t> seen;
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Every third pixel of every third row is enough to tell a drawing from a blank. A 48x64 digit
    // gives 16 by 22 samples, and both loops stop once four colours are found.
    for (int y = 0; y < d.height && seen.size() < 4; y += 3)
      for (int x = 0; x < d.width && seen.size() < 4; x += 3) {
        uint32_t pixel;
        // Cairo stores a pixel as a 32-bit number in the machine's byte order, rows a stride
        // apart. Copying it into a uint32_t puts alpha in the top byte on every machine.
        std::memcpy(&pixel, data + y * cairo_image_surface_get_stride(s) + x * 4, 4);
        // Fully transparent pixels are left out, so an empty picture counts 0 colours and a flat
        // one 1; both fall short of the 2 the test asks for.
        if (pixel >> 24) seen.insert(pixel);
      }
    d.colours = static_cast<int>(seen.size());
  }
  cairo_surface_destroy(s);
  return d;
}

// Runs the generator on a data folder; returns its exit status and what it printed. fontconfig
// keeps its caches to the end, which a leak check would take for the generator's leaks.
int RunArtgen(const std::filesystem::path& data, std::string& output, const std::string& env = "") {
  // The extra env text stands among the assignments before the program's name, so it must have the
  // form NAME=value, already quoted for the shell.
  return RunCommand("env ASAN_OPTIONS=detect_leaks=0 " + env + " " + ShellQuoted(SANGUO_ARTGEN) + " " +
                        ShellQuoted(data) + " " + ShellQuoted(SANGUO_ICON_DIR),
                    output);
}

// A data folder with the shipped tables and maps only.
void CopyTables(const std::filesystem::path& to) {
  // No Texture folder is copied, so whatever pictures turn up later were drawn by the run or
  // placed by the test.
  for (const char* table : {"cardchoose.csv", "moster.csv", "combattr.csv"})
    std::filesystem::copy_file(std::filesystem::path(SANGUO_ASSETS_DIR) / table, to / table);
  // Copying a folder without options takes the files directly in it and leaves subfolders out.
  std::filesystem::copy(std::filesystem::path(SANGUO_ASSETS_DIR) / "maps", to / "maps");
}

}  // namespace

TEST(Artgen, BuildDataFolderHoldsEveryPictureTheGameNames) {
  const std::filesystem::path data = SANGUO_TEST_DATA_DIR;
  const std::vector<Expected> all = EveryPicture(data);
  // Tables that failed to open would shorten the list silently and let the loop pass with little
  // to check.
  ASSERT_GT(all.size(), 200u);
  for (const Expected& e : all) {
    const Decoded d = Decode(data / (e.resource + ".png"));
    ASSERT_TRUE(d.ok) << e.resource << " is missing or not a PNG";
    EXPECT_EQ(d.width, e.width) << e.resource;
    EXPECT_EQ(d.height, e.height) << e.resource;
    EXPECT_GE(d.colours, 2) << e.resource << " is blank";
  }
}

TEST(Artgen, KeepsAPictureAlreadyThereAndDrawsTheSameBytesEveryRun) {
  TempDir dir;
  CopyTables(dir.path());
  // An artist's portrait of 1001, a 7x5 picture, must survive the generator.
  cairo_surface_t* artist = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 7, 5);
  // Cairo does not create folders when it writes a PNG.
  std::filesystem::create_directories(dir / "Texture/genericon");
  ASSERT_EQ(cairo_surface_write_to_png(artist, (dir / "Texture/genericon/1001.png").c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(artist);

  std::string output;
  ASSERT_EQ(RunArtgen(dir.path(), output), 0) << output;
  EXPECT_NE(output.find("1 kept"), std::string::npos) << output;
  // The generator's own portrait is 256x256, so a size of 7x5 proves the file was not drawn over.
  const Decoded kept = Decode(dir / "Texture/genericon/1001.png");
  EXPECT_EQ(kept.width, 7);
  EXPECT_EQ(kept.height, 5);
  // One picture each from four folders stands for the rest. Equal bytes need a drawing that does
  // not depend on the time, the folder or the run.
  for (const char* resource :
       {"Texture/genericon/1002", "Texture/map/map10", "Texture/board/road", "Texture/ui/button"})
    EXPECT_EQ(ReadBytes(dir / (std::string(resource) + ".png")),
              ReadBytes(std::filesystem::path(SANGUO_TEST_DATA_DIR) / (std::string(resource) + ".png")))
        << resource << " differs from the build's copy";
}

TEST(Artgen, NamesTheTableItCannotRead) {
  TempDir dir;
  CopyTables(dir.path());
  std::filesystem::remove(dir / "moster.csv");
  std::string output;
  EXPECT_EQ(RunArtgen(dir.path(), output), 1);
  EXPECT_NE(output.find("moster.csv"), std::string::npos) << output;
  // The table is found missing before the first picture is written.
  EXPECT_FALSE(std::filesystem::exists(dir / "Texture"));
}

TEST(Artgen, StopsWhenTheKaiFontIsMissing) {
  TempDir dir;
  CopyTables(dir.path());
  // A fontconfig that knows no fonts at all: a substitute face must not be drawn instead.
  const std::filesystem::path conf =
      dir.Write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + (dir / "nofonts").string() +
                                  "</dir><cachedir>" + (dir / "cache").string() + "</cachedir></fontconfig>\n");
  // The configuration names an empty place for fonts and a cache inside the temporary folder, so
  // the fonts installed on the machine stay out of reach.
  std::string output;
  EXPECT_EQ(RunArtgen(dir.path(), output, "FONTCONFIG_FILE=" + ShellQuoted(conf)), 1);
  EXPECT_NE(output.find("fonts-lxgw-wenkai"), std::string::npos) << output;
  EXPECT_FALSE(std::filesystem::exists(dir / "Texture"));
}
