/*
 * Passes ads messages to the engine log; setting Logs silences them.
 */
#include "ads/Logging.h"

#include "ads/AdsManager.h"
#include "platform/core/Log.h"

void Logging::Log(const std::string& message) {
  if (!AdsManager::Logs) engine::Log::write("ads", message);
}
