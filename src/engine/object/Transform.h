#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/Component.h"
#include "engine/object/TransformListener.h"

namespace lm {

// Position, rotation and scale relative to a parent; every game object has exactly one, as its
// first component. World values are derived from the parent chain on request.
class Transform : public Component {
  LM_COMPONENT(Transform, Component)

 public:
  Transform() = default;
  Transform(const Transform& other);

  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p);
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& r);
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);
  // Euler angles in degrees, applied about z, then x, then y.
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& r);
  void SetEulerAngles(const glm::vec3& degrees);
  // The world scale, ignoring skew from rotated parents.
  glm::vec3 lossyScale() const;

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;

  void Translate(const glm::vec3& worldOffset);
  // Rotates about the object's own axes by Euler angles in degrees.
  void Rotate(const glm::vec3& degrees);

  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale when `worldPositionStays` is set.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  // A direct child by object name, or none.
  Transform* Find(std::string_view name) const;
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;  // true for the transform itself too

  // Listeners are told of every change of this transform or a parent; adding one twice adds it
  // once. A copy starts without any. A listener must outlive the transform or remove itself.
  void AddListener(TransformListener* listener);
  void RemoveListener(TransformListener* listener);

 private:
  friend class ObjectStore;
  void NotifyTree();

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::vector<TransformListener*> listeners_;
  // The world matrix is kept until this transform or a parent changes: pieces that stay put
  // are not worked out again every frame.
  mutable glm::mat4 world_{1.0f};
  mutable bool worldKnown_ = false;
};

glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace lm
