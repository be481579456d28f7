#pragma once
// The transform of a node: a rectangle in its parent's rectangle (what layout code reads and writes) and a
// 3D placement (position, Euler rotation, scale), with nothing drawn behind it.
//
// Rules:
// - The rectangle: size = parent size * (anchorMax - anchorMin) + sizeDelta; in the node's own space it starts
//   at -pivot * size. A node without a parent has an empty parent rectangle at the origin.
// - anchoredPosition is the pivot's offset from the anchor reference point (the anchors' point at the pivot's
//   fraction inside the parent's rectangle); the local position's x and y follow from it, and setting the
//   local position sets anchoredPosition (the z value is kept apart). With centred anchors and pivots, as on
//   plain scene nodes, the two are the same.
// - Local matrix = translate(local position) * rotate(localEulerAngles) * scale(localScale); world values go
//   through the parents. The lossy scale is the product of the local scales up the chain.
// - The world corners come in the order bottom-left, top-left, top-right, bottom-right.

#include <array>

#include "platform/engine/Geometry.h"

namespace engine {

class Node;

class RectTransform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    explicit RectTransform(Node* owner = nullptr) : owner_(owner) {}
    // Copies the values, never the owner.
    RectTransform(const RectTransform& other) = delete;
    RectTransform& operator=(const RectTransform& other);
    // Compares the values.
    friend bool operator==(const RectTransform& a, const RectTransform& b);

    Vector2 anchoredPosition;
    float anchoredZ = 0.0f;  // the local position's z
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector3 localScale{1.0f, 1.0f, 1.0f};
    Vector3 localEulerAngles;

    Node* Owner() const { return owner_; }

    // The rectangle in the node's own space.
    Rect GetRect() const;
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return Quaternion::Euler(localEulerAngles); }
    void SetLocalRotation(const Quaternion& rotation) { localEulerAngles = rotation.EulerAngles(); }

    // The lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Sets sizeDelta so that the rectangle has this size along the axis with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // World values.
    Matrix4x4 LocalToParentMatrix() const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    Vector3 LossyScale() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint(world); }
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    // bottom-left, top-left, top-right, bottom-right
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

private:
    // The parent's rectangle, in the parent's space (empty at the origin without a parent).
    Rect ParentRect() const;
    // The anchor reference point of the pivot in the parent's space.
    Vector2 AnchorReference() const;

    Node* owner_;
};

}  // namespace engine
