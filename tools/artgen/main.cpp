// sanguo-artgen: draws every picture the game asks for into a data folder, from its tables.
//   sanguo-artgen DATA_DIR ICON_DIR
// DATA_DIR holds the tables (cardchoose.csv, moster.csv, combattr.csv, maps/) and receives the
// pictures under Texture/...; a picture already there (an artist's) is kept.
#include <chrono>
#include <exception>
#include <iostream>

#include "engine/context.h"
#include "families.h"
#include "text.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sanguo-artgen DATA_DIR ICON_DIR\n";
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  try {
    RequireKaiFont();
    const ArtTables tables = ReadArtTables(argv[1]);
    IconSet icons(argv[2]);
    Output out(argv[1]);
    Context context;  // the game's own tables of names (skills)
    ContextScope scope(context);
    DrawGenerals(tables, icons, out);
    DrawEnemies(tables, icons, out);
    DrawBoard(out);
    DrawLevelPreviews(tables, out);
    DrawCombat(icons, out);
    DrawCombosAndSkills(tables, icons, out);
    DrawInterface(icons, out);
    DrawScreenPieces(out);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    std::cout << "sanguo-artgen: " << out.written() << " pictures drawn, " << out.kept()
              << " kept from the data folder, " << ms << " ms\n";
  } catch (const std::exception& e) {
    std::cerr << "sanguo-artgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
