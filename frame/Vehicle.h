#pragma once

#include <array>
#include <optional>

/// The game's four vehicles, in the order their numbered fields count them: the
/// fire truck's fields carry no digit or 1 (`Counter1`), the car-loader truck's
/// 2, the water boat's 3, the helicopter's 4.
enum class Vehicle { FireTruck, CarLoader, WaterBoat, Helicopter };

inline constexpr int kVehicleCount = 4;
inline constexpr Vehicle kAllVehicles[kVehicleCount] = {Vehicle::FireTruck, Vehicle::CarLoader,
                                                        Vehicle::WaterBoat, Vehicle::Helicopter};

/// Position of a vehicle in anything ordered by vehicle (0 to 3).
constexpr int indexOf(Vehicle vehicle) { return static_cast<int>(vehicle); }

/// The vehicle at a position 0 to 3, as a scene's list or button argument counts them.
constexpr std::optional<Vehicle> vehicleAt(int index) {
  if (index < 0 || index >= kVehicleCount) return std::nullopt;
  return kAllVehicles[index];
}

/// The digit of a vehicle's numbered fields (1 to 4), and back: a scene field that names
/// a vehicle by it (a garage tool's `Level`, 0 for none) converts here.
constexpr int fieldNumberOf(Vehicle vehicle) { return indexOf(vehicle) + 1; }
constexpr std::optional<Vehicle> vehicleNumbered(int number) { return vehicleAt(number - 1); }

/// One value for each vehicle, given in the order of the enumeration: a table
/// row per vehicle cannot be left out, since all four are needed to make one.
template <class T>
class PerVehicle {
 public:
  constexpr PerVehicle(T fireTruck, T carLoader, T waterBoat, T helicopter)
      : m_values{fireTruck, carLoader, waterBoat, helicopter} {}

  constexpr const T& operator[](Vehicle vehicle) const { return m_values[indexOf(vehicle)]; }

 private:
  std::array<T, kVehicleCount> m_values;
};
