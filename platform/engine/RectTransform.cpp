/*
 * Turns the stored anchors, pivot, size and position into rectangles, corners and matrices each
 * time they are asked for. Nothing is cached, so a change to a node or an ancestor shows in the
 * next read. Rectangle and position both start from the parent's rectangle, which is worked out
 * the same way up to the root. World getters walk the parent chain; world setters convert into the
 * parent's space and store local values, so parents have to be placed before their children.
 */
#include "platform/engine/RectTransform.h"

#include "platform/engine/Node.h"

namespace engine {

// A value field added to the class has to be listed here and in operator==, or copies drop it
// without notice.
RectTransform& RectTransform::operator=(const RectTransform& o) {
    anchoredPosition = o.anchoredPosition;
    anchoredZ = o.anchoredZ;
    sizeDelta = o.sizeDelta;
    anchorMin = o.anchorMin;
    anchorMax = o.anchorMax;
    pivot = o.pivot;
    localScale = o.localScale;
    localEulerAngles = o.localEulerAngles;
    return *this;
}

bool operator==(const RectTransform& a, const RectTransform& b) {
    return a.anchoredPosition == b.anchoredPosition && a.anchoredZ == b.anchoredZ && a.sizeDelta == b.sizeDelta &&
           a.anchorMin == b.anchorMin && a.anchorMax == b.anchorMax && a.pivot == b.pivot &&
           a.localScale == b.localScale && a.localEulerAngles == b.localEulerAngles;
}

Rect RectTransform::ParentRect() const {
    Node* parent = owner_ ? owner_->Parent() : nullptr;
    return parent ? parent->Rect().GetRect() : Rect{};
}

// With a parent 800 wide, anchors 0 to 1, sizeDelta.x -20 and pivot.x 0.5, the width is 780 and x
// is -390.
Rect RectTransform::GetRect() const {
    Rect p = ParentRect();
    float w = p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

// For a parent with x -400 and width 800, anchors 0.25 to 0.75 and pivot.x 0 give fx 0.25 and a
// reference x of -200.
Vector2 RectTransform::AnchorReference() const {
    Rect p = ParentRect();
    float fx = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
    float fy = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
    return {p.x + p.width * fx, p.y + p.height * fy};
}

Vector3 RectTransform::LocalPosition() const {
    Vector2 ref = AnchorReference();
    return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, anchoredZ};
}

// The exact reverse of LocalPosition. The reference is taken now, so changing the anchors, the
// pivot or the parent's size afterwards moves the node.
void RectTransform::SetLocalPosition(Vector3 position) {
    Vector2 ref = AnchorReference();
    anchoredPosition = {position.x - ref.x, position.y - ref.y};
    anchoredZ = position.z;
}

Vector2 RectTransform::OffsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

// The upper-right corner stays put. With pivot 0.5, position 0 and size 100, setting -30 gives d =
// 20, size 80 and position 10, so the edges are -30 and 50.
void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 d = value - OffsetMin();
    sizeDelta = sizeDelta - d;
    anchoredPosition = {anchoredPosition.x + d.x * (1 - pivot.x), anchoredPosition.y + d.y * (1 - pivot.y)};
}

// The lower-left corner stays put: the size grows by d and the pivot moves by its own fraction of
// d.
void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 d = value - OffsetMax();
    sizeDelta = sizeDelta + d;
    anchoredPosition = {anchoredPosition.x + d.x * pivot.x, anchoredPosition.y + d.y * pivot.y};
}

// Solves GetRect's size formula for sizeDelta: size 300 in a parent 800 wide with anchors 0 to 1
// stores -500. The position is untouched, so the rectangle grows around its pivot.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect p = ParentRect();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - p.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - p.height * (anchorMax.y - anchorMin.y);
}

Matrix4x4 RectTransform::LocalToParentMatrix() const {
    return Matrix4x4::TRS(LocalPosition(), LocalRotation(), localScale);
}

Matrix4x4 RectTransform::LocalToWorldMatrix() const {
    Matrix4x4 m = LocalToParentMatrix();
    // Each parent multiplies from the left, so a point goes through the node's own matrix first
    // and the root's last.
    for (Node* p = owner_ ? owner_->Parent() : nullptr; p; p = p->Parent()) m = p->Rect().LocalToParentMatrix() * m;
    return m;
}

Vector3 RectTransform::Position() const {
    Node* parent = owner_ ? owner_->Parent() : nullptr;
    Vector3 local = LocalPosition();
    return parent ? parent->Rect().TransformPoint(local) : local;
}

void RectTransform::SetPosition(Vector3 world) {
    Node* parent = owner_ ? owner_->Parent() : nullptr;
    SetLocalPosition(parent ? parent->Rect().InverseTransformPoint(world) : world);
}

Quaternion RectTransform::Rotation() const {
    Quaternion q = LocalRotation();
    for (Node* p = owner_ ? owner_->Parent() : nullptr; p; p = p->Parent()) q = p->Rect().LocalRotation() * q;
    return q;
}

// Rotation is parent times local, so the parent's inverse goes on the left; swapping the factors
// gives another rotation.
void RectTransform::SetRotation(const Quaternion& world) {
    Node* parent = owner_ ? owner_->Parent() : nullptr;
    SetLocalRotation(parent ? parent->Rect().Rotation().Inverse() * world : world);
}

// Multiplies axis by axis and ignores rotation, so under a rotated parent with uneven scale it
// only approximates the real world scale.
Vector3 RectTransform::LossyScale() const {
    Vector3 s = localScale;
    for (Node* p = owner_ ? owner_->Parent() : nullptr; p; p = p->Parent()) {
        const Vector3& ps = p->Rect().localScale;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    Matrix4x4 m = LocalToWorldMatrix();
    for (auto& c : corners) c = m.MultiplyPoint(c);
    return corners;
}

}  // namespace engine
