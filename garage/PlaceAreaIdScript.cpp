/*
 * Registers the place marker, its three work fields and their enums with the class registry.
 */
#include "garage/PlaceAreaIdScript.h"

#include "platform/core/ClassRegistry.h"

PlaceAreaIdScript* PlaceAreaIdScript::instance = nullptr;

// Names count from one but values from zero, so "Tenth" is 9; keep these pairs in step with the
// enum in the header.
RESCUE_ENUM(ToolsWork, "ToolsWork",
            {{"First", 0},
             {"Second", 1},
             {"Thired", 2},
             {"Forth", 3},
             {"Fifth", 4},
             {"Sixth", 5},
             {"Seventh", 6},
             {"Eighth", 7},
             {"Ninth", 8},
             {"Tenth", 9}});
RESCUE_ENUM(UniformWork, "UniformWork", {{"First", 0}, {"Second", 1}, {"Thired", 2}, {"Forth", 3}});
RESCUE_ENUM(PetrolWork, "PetrolWork", {{"First", 0}, {"Second", 1}, {"Thired", 2}, {"Forth", 3}});

RESCUE_CLASS(PlaceAreaIdScript) {
  RESCUE_SELF(instance);
  RESCUE_FIELD(placeAreaWork);
  RESCUE_FIELD(_uniFormPlace);
  RESCUE_FIELD(_petrolWork);
}
