#include "util/transform_extensions.h"

using pr::Transform;
using pr::Vector3;

namespace {

template <class Get, class Set>
void SetAxis(Transform& t, Get get, Set set, float Vector3::*axis, float value) {
    Vector3 v = (t.*get)();
    v.*axis = value;
    (t.*set)(v);
}

}  // namespace

void TransformExtensions::setPosX(Transform& t, float x) {
    SetAxis(t, &Transform::position, &Transform::SetPosition, &Vector3::x, x);
}
void TransformExtensions::setPosY(Transform& t, float y) {
    SetAxis(t, &Transform::position, &Transform::SetPosition, &Vector3::y, y);
}
void TransformExtensions::setPosZ(Transform& t, float z) {
    SetAxis(t, &Transform::position, &Transform::SetPosition, &Vector3::z, z);
}
void TransformExtensions::setPosLocX(Transform& t, float x) {
    SetAxis(t, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::x, x);
}
void TransformExtensions::setPosLocY(Transform& t, float y) {
    SetAxis(t, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::y, y);
}
void TransformExtensions::setPosLocZ(Transform& t, float z) {
    SetAxis(t, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::z, z);
}
void TransformExtensions::setRotX(Transform& t, float x) {
    SetAxis(t, &Transform::eulerAngles, &Transform::SetEulerAngles, &Vector3::x, x);
}
void TransformExtensions::setRotY(Transform& t, float y) {
    SetAxis(t, &Transform::eulerAngles, &Transform::SetEulerAngles, &Vector3::y, y);
}
void TransformExtensions::setRotZ(Transform& t, float z) {
    SetAxis(t, &Transform::eulerAngles, &Transform::SetEulerAngles, &Vector3::z, z);
}
void TransformExtensions::setRotLocX(Transform& t, float x) {
    SetAxis(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, &Vector3::x, x);
}
void TransformExtensions::setRotLocY(Transform& t, float y) {
    SetAxis(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, &Vector3::y, y);
}
void TransformExtensions::setRotLocZ(Transform& t, float z) {
    SetAxis(t, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, &Vector3::z, z);
}
void TransformExtensions::setScaleX(Transform& t, float x) {
    SetAxis(t, &Transform::localScale, &Transform::SetLocalScale, &Vector3::x, x);
}
void TransformExtensions::setScaleY(Transform& t, float y) {
    SetAxis(t, &Transform::localScale, &Transform::SetLocalScale, &Vector3::y, y);
}
void TransformExtensions::setScaleZ(Transform& t, float z) {
    SetAxis(t, &Transform::localScale, &Transform::SetLocalScale, &Vector3::z, z);
}

void TransformExtensions::ResetTransformation(Transform& t) {
    t.SetPosition({0, 0, 0});
    t.SetLocalRotation(pr::Rotation::Identity());
    t.SetLocalScale({1, 1, 1});
}

Transform& TransformExtensions::GetChild(Transform& trans, std::span<const int> childrenIndex) {
    Transform* current = &trans;
    // A negative index wraps to one far past the end: the lookup refuses it like any other.
    for (const int index : childrenIndex) current = &current->GetChild(static_cast<size_t>(index));
    return *current;
}
