/*
 * Holds the missions as one constant table and finds rows in it by mission number, by scene name
 * or by the number selected in GameManager. The finders return pointers into the table itself, so
 * callers own nothing, the pointers stay valid for the whole run, and null means no row matched.
 * The saved unlock slots are also counted from the rows.
 */
#include "frame/Missions.h"

#include "frame/GameManager.h"
#include "platform/core/Log.h"

namespace {

constexpr bool kPump = true, kNoPump = false;
constexpr bool kUnlocks = true, kNoUnlock = false;
constexpr int kNoCover = -1;

// Keep the rows in ascending number: chosen() reports the first and last rows as the valid range.
// An eleventh row would also make an eleventh unlock slot.
constexpr Mission kMissions[] = {
    {1, "Level1", Vehicle::FireTruck, kPump, kUnlocks, kNoCover},
    {2, "Level2", Vehicle::FireTruck, kPump, kUnlocks, 0},
    {3, "Level3", Vehicle::CarLoader, kPump, kUnlocks, 1},
    {4, "Level4", Vehicle::FireTruck, kPump, kUnlocks, 2},
    {5, "Level5", Vehicle::WaterBoat, kNoPump, kUnlocks, 3},  // the boat missions start on the water
    {6, "Level6", Vehicle::WaterBoat, kNoPump, kUnlocks, 4},
    {7, "Level7", Vehicle::FireTruck, kPump, kUnlocks, 5},
    {8, "Level8", Vehicle::Helicopter, kPump, kUnlocks, 6},
    {9, "Level9", Vehicle::Helicopter, kPump, kUnlocks, 7},
    {10, "Level10", Vehicle::FireTruck, kPump, kNoUnlock, 8},
};

}  // namespace

std::span<const Mission> Missions::all() { return kMissions; }

const Mission* Missions::find(int number) {
  for (const Mission& mission : kMissions)
    if (mission.number == number) return &mission;
  return nullptr;
}

const Mission* Missions::chosen(std::string_view subsystem) {
  int number = GameManager::Instance()->SelectedLevel;
  const Mission* mission = find(number);
  // A selection of 0 logs "no mission chosen"; 11 logs "no mission 11; the missions are 1 to 10".
  if (!mission)
    engine::Log::write(subsystem, number == 0
                                      ? std::string("no mission chosen")
                                      : "no mission " + std::to_string(number) + "; the missions are " +
                                            std::to_string(all().front().number) + " to " +
                                            std::to_string(all().back().number));
  return mission;
}

const Mission* Missions::ofScene(std::string_view scene) {
  for (const Mission& mission : kMissions)
    if (mission.scene == scene) return &mission;
  return nullptr;
}

int Missions::unlockSlots() { return static_cast<int>(all().size()); }

// Slots count from 0, so ten rows use "UnlockedLevels0" to "UnlockedLevels9".
std::string Missions::unlockKey(int slot) { return "UnlockedLevels" + std::to_string(slot); }
