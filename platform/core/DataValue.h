#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace engine {

/// Free-form settings a component reads itself (a JSON value), held behind a
/// pointer so headers that declare such a field need not parse the JSON library.
/// Copies share the value; assigning a new value replaces it for this holder only.
class DataValue {
 public:
  DataValue();
  explicit DataValue(nlohmann::json value);

  /// The value; null when nothing was set.
  const nlohmann::json& json() const;

 private:
  std::shared_ptr<const nlohmann::json> m_value;
};

}  // namespace engine
