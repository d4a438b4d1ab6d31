#pragma once
// The saved progress of a player who has reached level `level` of Level
// mode by winning every level before it: each earlier level won with three
// stars, levels 1 to `level` unlocked, `level` the current one (the level
// list opens on its page), the highest level started `level` - 1, the level list's pages bought, the first start
// and the first play behind them. Written into the data folder as the game
// saves it (its records and settings), for the level scripts: tools/levelpilot
// records level N from such a folder and the CI replays it from one.
#include <filesystem>

namespace levelpilot {

// Writes the progress into `dataDir` (created when missing). Level 1 is a
// first start: nothing is written. False (logged) when the folder cannot be
// opened.
bool WriteProgress(const std::filesystem::path& dataDir, int level);

}  // namespace levelpilot
