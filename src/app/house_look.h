// What the play driver asks of the house: the look fields of the room, the day, the period,
// Nuppi's state, what she holds and wears, whether world input is free and a drag runs, the food
// left, where the day's frame in bed stands, and `go ROOM`, which walks Nuppi from room to room as
// a child would, by tapping the floor beyond a border, the stairs and the front door.
#pragma once

namespace nuppi {

class Game;

void InstallHouseLook(Game& game);

} // namespace nuppi
