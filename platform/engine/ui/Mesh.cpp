/*
 * Turns graphics and text into coloured quads. `BuildMesh` clears the helper, lets the graphic
 * fill it through `OnPopulateMesh`, then hands the result to the node's mesh modifiers. Text is
 * laid out by fixed metrics, half the font size per glyph and 1.2 times it per line, without
 * looking at a font. Colours are float channels until they are packed into bytes for the vertices,
 * and gradients are evaluated in floats.
 */
#include "platform/engine/ui/Mesh.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/Node.h"

namespace engine {
namespace {

// Out-of-range channels are clamped before the cast. 0.5 gives 127.5, which rounds to 128.
uint8_t Channel(float v) {
    const float clamped = std::clamp(v, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::nearbyint(clamped * 255.0f));  // the default rounding: half to even
}

// Keys must be in ascending time; outside their span the end values hold. Keys of 1 at 0.2 and 0
// at 0.6 give 0.75 at time 0.3. Two keys at one time make a hard step, the earlier one holding at
// that exact time.
template <class Key, class Value, class Get>
Value EvaluateKeys(const std::vector<Key>& keys, float time, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (time - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    return get(keys.back());
}

struct Rgb {
    float r, g, b;
    friend Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
    friend Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
    friend Rgb operator*(Rgb a, float f) { return {a.r * f, a.g * f, a.b * f}; }
};

}  // namespace

Color32 Color32::From(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

Color Color32::ToColor() const {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

// Colour and alpha have separate keys, so their times need not match. Without keys the result is
// opaque white.
Color Gradient::Evaluate(float time) const {
    time = std::clamp(time, 0.0f, 1.0f);
    const Rgb rgb = EvaluateKeys(colorKeys, time, Rgb{1, 1, 1}, [](const ColorKey& k) {
        return Rgb{k.color.r, k.color.g, k.color.b};
    });
    const float a = EvaluateKeys(alphaKeys, time, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, a};
}

void TextGenerator::Populate(const std::string& text, const TextGenerationSettings& settings, VertexHelper& vh) {
    struct Glyph {
        bool lineFeed = false;
        bool space = false;
        float advance = 0;
        int line = 0;
        float pen = 0;
    };
    const float advance = static_cast<float>(settings.fontSize) * 0.5f;
    const float lineHeight = static_cast<float>(settings.fontSize) * 1.2f;
    std::vector<Glyph> glyphs;
    bool inTag = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte of a code point
        // A `<` with no `>` after it is drawn as plain text. Tag characters still become glyphs,
        // but without advance, so they yield zero-width quads and keep their place in the vertex
        // order.
        if (settings.richText && c == '<' && text.find('>', i) != std::string::npos) inTag = true;
        Glyph g;
        g.lineFeed = c == '\n' && !inTag;
        g.space = c == ' ' && !inTag;
        g.advance = inTag || g.lineFeed ? 0.0f : advance;
        glyphs.push_back(g);
        if (inTag && c == '>') inTag = false;
    }

    // Lines: a line feed ends one; a glyph that overflows the width moves its word (or, in a word that fills
    // the line, itself) to the next.
    const float width = settings.rect.width;
    int line = 0;
    float pen = 0;
    size_t lineStart = 0;
    std::optional<size_t> lastSpace;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        Glyph& g = glyphs[i];
        if (g.lineFeed) {
            g.line = line++;
            g.pen = pen;
            pen = 0;
            lineStart = i + 1;
            lastSpace.reset();
            continue;
        }
        // Spaces may hang past the edge, and `pen > 0` keeps at least one glyph on a line however
        // narrow the rectangle. A width of 0 or less turns wrapping off.
        if (width > 0 && g.advance > 0 && !g.space && pen > 0 && pen + g.advance > width + 1e-4f) {
            ++line;
            pen = 0;
            // With font size 20 and width 50, "ab cde" overflows at the e (50 + 10): c and d move
            // to 0 and 10 on the next line and e follows at 20.
            if (lastSpace && *lastSpace >= lineStart) {
                for (size_t j = *lastSpace + 1; j < i; ++j) {
                    glyphs[j].line = line;
                    glyphs[j].pen = pen;
                    pen += glyphs[j].advance;
                }
                lineStart = *lastSpace + 1;
            } else {
                lineStart = i;
            }
            lastSpace.reset();
        }
        g.line = line;
        g.pen = pen;
        pen += g.advance;
        if (g.space) lastSpace = i;
    }

    const int lines = line + 1;
    std::vector<float> lineWidths(static_cast<size_t>(lines), 0.0f);
    for (const Glyph& g : glyphs) {
        // Trailing spaces count towards the width, so they shift centred and right-aligned lines.
        float& w = lineWidths[static_cast<size_t>(g.line)];
        w = std::max(w, g.pen + g.advance);
    }
    // Relies on the enum running left, centre, right within top, middle, bottom: 5 is middle
    // right.
    const int anchor = static_cast<int>(settings.alignment);
    const int horizontal = anchor % 3, vertical = anchor / 3;
    const Rect& r = settings.rect;
    const float total = static_cast<float>(lines) * lineHeight;
    const float top = vertical == 0 ? r.yMax() : (vertical == 1 ? r.Center().y + total * 0.5f : r.yMin() + total);
    const Color32 colour = Color32::From(settings.color);
    for (const Glyph& g : glyphs) {
        if (g.lineFeed) continue;
        const float lineWidth = lineWidths[static_cast<size_t>(g.line)];
        const float left =
            horizontal == 0 ? r.xMin() : (horizontal == 1 ? r.Center().x - lineWidth * 0.5f : r.xMax() - lineWidth);
        const float x0 = left + g.pen, x1 = x0 + g.advance;
        const float y0 = top - static_cast<float>(g.line) * lineHeight, y1 = y0 - lineHeight;
        const UIVertex quad[4] = {
            {{x0, y0, 0}, colour}, {{x1, y0, 0}, colour}, {{x1, y1, 0}, colour}, {{x0, y1, 0}, colour}};
        vh.AddUIVertexQuad(quad);
    }
}

void Graphic::BuildMesh(VertexHelper& vh) {
    vh.Clear();
    OnPopulateMesh(vh);
    // Modifiers run one after another on the same helper, so a later one sees the changes of those
    // before it.
    for (IMeshModifier* modifier : GetNode()->GetComponents<IMeshModifier>()) modifier->ModifyMesh(vh);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetNode()->Rect().GetRect();
    const Color32 c = Color32::From(color);
    const UIVertex quad[4] = {{{r.xMin(), r.yMax(), 0}, c},
                              {{r.xMax(), r.yMax(), 0}, c},
                              {{r.xMax(), r.yMin(), 0}, c},
                              {{r.xMin(), r.yMin(), 0}, c}};
    vh.AddUIVertexQuad(quad);
}

void Text::OnPopulateMesh(VertexHelper& vh) { TextGenerator::Populate(text, GenerationSettings(), vh); }

// The rectangle is read at call time, so wrapping follows the node's current size.
TextGenerationSettings Text::GenerationSettings() const {
    TextGenerationSettings s;
    s.fontSize = fontSize;
    s.richText = richText;
    s.rect = GetNode()->Rect().GetRect();
    s.alignment = alignment;
    s.color = color;
    return s;
}

}  // namespace engine
