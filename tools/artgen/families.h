#pragma once
#include "icons.h"
#include "output.h"
#include "tables.h"

// Each family of pictures the game asks for, drawn and written under its resource paths.
void DrawGenerals(const ArtTables& tables, IconSet& icons, Output& out);         // Texture/genericon, genername
void DrawEnemies(const ArtTables& tables, IconSet& icons, Output& out);          // Texture/enemy
void DrawBoard(Output& out);                                                     // Texture/board
void DrawLevelPreviews(const ArtTables& tables, Output& out);                    // Texture/map
void DrawCombat(IconSet& icons, Output& out);                                    // Texture/card, Texture/tower/1-10
void DrawCombosAndSkills(const ArtTables& tables, IconSet& icons, Output& out);  // comboicon, skillname
void DrawInterface(IconSet& icons, Output& out);                                 // Texture/ui: the theme's pieces
void DrawScreenPieces(Output& out);  // Texture/ui: pieces of particular screens
