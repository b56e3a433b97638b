/*
 * Holds a JSON value behind a shared pointer to const; an unset holder reads as one static null
 * value.
 */
#include "platform/core/DataValue.h"

#include <nlohmann/json.hpp>

namespace engine {

DataValue::DataValue() = default;

DataValue::DataValue(nlohmann::json value)
    : m_value(std::make_shared<const nlohmann::json>(std::move(value))) {}

const nlohmann::json& DataValue::json() const {
  static const nlohmann::json none;
  return m_value ? *m_value : none;
}

}  // namespace engine
