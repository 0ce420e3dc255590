#pragma once
// The player's side.
enum class GameplayType { Nibbet = 0, Monster = 1 };
