#pragma once

#include "frame/HintHands.h"
#include "missions/MissionScript.h"

/// A mission whose hint hands a press of a draggable tool hides (every level
/// but 3 and 8, which show and hide their hands themselves).
class MissionWithHints : public MissionScript, public HintHands {
 public:
  /// Hides every entry of HandIndications.
  void Hand_IndicationMethod() override;
};
