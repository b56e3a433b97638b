#pragma once

#include <nlohmann/json.hpp>

#include "platform/content/ObjectPath.h"
#include "platform/core/ClassRegistry.h"

namespace engine {

class ContentLibrary;
class Scene;

/// Turns one JSON value of a content file into a value for a declared field
/// (one item for list fields). Paths resolve from the object holding the field.
class FieldReader {
 public:
  FieldReader(const ContentLibrary& content, Scene& scene, GameObject& holder, const ObjectPath::Scope& paths)
      : m_content(content), m_scene(scene), m_holder(holder), m_paths(paths) {}

  /// The value for the field; throws ContentError saying what is wrong with it.
  FieldValue read(const FieldInfo& field, const nlohmann::json& value) const;

 private:
  FieldValue readEnum(const FieldInfo& field, const nlohmann::json& value) const;
  GameObject* readObject(const nlohmann::json& value) const;
  FieldValue readComponent(const FieldInfo& field, const nlohmann::json& value) const;
  FieldValue readAsset(const nlohmann::json& value, bool sprite) const;
  FieldValue readBinding(const nlohmann::json& value) const;

  const ContentLibrary& m_content;
  Scene& m_scene;
  GameObject& m_holder;
  const ObjectPath::Scope& m_paths;
};

}  // namespace engine
