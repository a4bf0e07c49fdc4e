// The house's place in the game: the shell's screens hold the world's touches through it;
// entering the main scene starts the day, whose clock then releases world input; and what the play
// driver asks of the house: the look fields of the room, the day, the period, Nuppi's state, what
// she holds and wears, whether world input is free and a drag runs, the food left, and `go ROOM`,
// which walks Nuppi from room to room as a child would, by tapping the floor beyond a border, the
// stairs and the front door.
#pragma once

namespace nuppi {

class Game;

// The main scene's name.
inline constexpr const char* kMainScene = "NuppisDay";

void InstallHousePlay(Game& game);

} // namespace nuppi
