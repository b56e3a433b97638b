#pragma once

#include <vector>

#include "frame/Vehicle.h"
#include "garage/ContactTargets.h"
#include "garage/PlaceAreaIdScript.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GrageScript;
struct VehicleSet;
struct WorkRow;

/// The contact handler of everything the child drags onto a garage vehicle: a
/// tidy-up tool, a spare part, a cleaning tool's trigger. When its trigger
/// touches an object whose marker names the work its `toolswork` does, it does
/// one piece of that work (fits the part, blows the leaf away, fades a spot),
/// takes the finished object off the vehicle's list, raises the progress bar
/// and, when the list is empty, ends the step through the garage controller.
/// The work is one table for all vehicles; each vehicle's class picks its
/// vehicle (`VehicleToolCollisionOf`).
class VehicleToolCollision : public engine::Behaviour, public ContactTargets {
 public:
  ToolsWork toolswork = ToolsWork::First;

  void onTriggerEnter(engine::GameObject& other) override;
  void onTriggerStay(engine::GameObject& other, float stepTime) override;
  void onTriggerExit(engine::GameObject& other) override;
  /// A tidy-up tool's own place on the wall, or the objects still left of the cleaning step its
  /// work does; a spare part leaves it to the place its press shows.
  std::vector<engine::GameObject*> contactTargets() const override;

  /// Ends a cleaning step 0 to 5: the tool stops working and leaves.
  void Commmon_Again_ToolCallingMethod();
  engine::Routine Wait_Next_ToolDelay();
  /// Ends the cleaning after its last step.
  void Done_This_Work();
  engine::Routine Done_Tool_Work();

 protected:
  /// The vehicle whose objects this handler works on.
  virtual Vehicle vehicle() const = 0;

 private:
  void work(engine::GameObject& other, bool touching, float stepTime);
  void finish(const WorkRow& row, const VehicleSet& v, engine::GameObject& other);
  void putAway(GrageScript& garage, const VehicleSet& v, engine::GameObject& place);
  void fitPart(GrageScript& garage, const VehicleSet& v, engine::GameObject& place);
  void sparkle(GrageScript& garage, engine::GameObject& other);
  void progress(const VehicleSet& v, float stepTime);
  void stopWorking();
  void removeToolDrag(const VehicleSet& v);
  /// The faint traces of the step's rubbed-off spots fade away with the emptying bar.
  void clearTraces();

  std::vector<engine::Ref<engine::GameObject>> m_traces;  // spots rubbed down to their threshold
};

/// A vehicle's contact handler: the shared one with its vehicle.
template <Vehicle V>
class VehicleToolCollisionOf : public VehicleToolCollision {
 protected:
  Vehicle vehicle() const override { return V; }
};
