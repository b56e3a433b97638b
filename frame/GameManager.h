#pragma once

/// The run's play flags, carried from scene to scene; lost when the game ends.
class GameManager {
 public:
  /// The single object, made on first use.
  static GameManager* Instance();

  bool GrageSet = false;
  int SelectedLevel = 0;
  int CharacterSelection = 0;
  bool MakingWork = false;
  bool CleaningWork = false;

  /// Unlocks the lowest locked mission slot (`Missions::unlockKey`), if any.
  static void UnlockNextLevel();

  /// Forgets the run (tests start each case from a fresh run).
  static void ResetForTests();

 private:
  static GameManager* instance;
};
