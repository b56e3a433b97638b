// Keeps the game library non-empty until the game's own behaviours land.
