#pragma once
// UI meshes as data: a graphic builds its vertices on request (nothing draws them), and the mesh effects on its
// node modify them in component order. Text is laid out by the fixed text metrics (Widgets.h): every code
// point but a line feed emits one quad of 4 vertices (top left, top right, bottom right, bottom left), a
// rich-text tag's characters as empty quads where the pen stands, so vertex i / 4 is the i-th such code point.
// Lines wrap at the rectangle's width before the word that overflows (inside a word that fills a whole line).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

namespace engine {

// A colour of 8-bit channels.
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color32&, const Color32&) = default;
    // Each channel clamped to 0 ... 1, times 255, rounded half to even.
    static Color32 From(Color c);
    Color ToColor() const;
};

struct UIVertex {
    Vector3 position;
    Color32 color;
};

class VertexHelper {
public:
    void Clear() { vertices_.clear(); }
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    void PopulateUIVertex(UIVertex& vertex, int i) const { vertex = vertices_.at(static_cast<size_t>(i)); }
    void SetUIVertex(const UIVertex& vertex, int i) { vertices_.at(static_cast<size_t>(i)) = vertex; }
    void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
    void AddUIVertexQuad(const UIVertex (&quad)[4]) { vertices_.insert(vertices_.end(), quad, quad + 4); }
    const std::vector<UIVertex>& Vertices() const { return vertices_; }

private:
    std::vector<UIVertex> vertices_;
};

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

// Base of the effects that recolour or move a graphic's vertices; acts only while active and enabled.
class BaseMeshEffect : public Component, public IMeshModifier {
public:
    bool IsActive() const { return IsActiveAndEnabled(); }
};

// A colour gradient: colour keys and alpha keys (times 0 ... 1), blended linearly between keys and held
// beyond the outer ones.
class Gradient {
public:
    struct ColorKey {
        Color color;
        float time = 0;
        template <typename D>
        static void Describe(D& d) {
            d.Field("color", &ColorKey::color).Field("time", &ColorKey::time);
        }
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
        template <typename D>
        static void Describe(D& d) {
            d.Field("alpha", &AlphaKey::alpha).Field("time", &AlphaKey::time);
        }
    };
    std::vector<ColorKey> colorKeys{{Color{1, 1, 1, 1}, 0}, {Color{1, 1, 1, 1}, 1}};
    std::vector<AlphaKey> alphaKeys{{1, 0}, {1, 1}};

    Color Evaluate(float time) const;

    template <typename D>
    static void Describe(D& d) {
        d.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
    }
};

struct TextGenerationSettings {
    int fontSize = 24;
    bool richText = true;
    Rect rect;  // the label's rectangle in its local space; a width of 0 or less never wraps
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color;
};

struct TextGenerator {
    // The quads of `text` in the rectangle's local space.
    static void Populate(const std::string& text, const TextGenerationSettings& settings, VertexHelper& vh);
};

}  // namespace engine
