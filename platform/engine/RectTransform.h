#pragma once
// The rectangle transform of a node: what layout code reads and writes, with no drawing behind it.

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct RectTransform {
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 localScale{1.0f, 1.0f};
    float rotation = 0.0f;
    friend bool operator==(const RectTransform&, const RectTransform&) = default;
};

}  // namespace engine
