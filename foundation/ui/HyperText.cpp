/*
 * Draws a label's text with the link tags cut out and finds which link a click hit. GetOutputText
 * strips the tags and records each link as a vertex range, OnPopulateMesh turns the ranges into
 * boxes from the generated vertices, and OnPointerClick builds the mesh again before it tests the
 * point. They share hrefInfos_, so the boxes are only as current as the last mesh build.
 */
#include "foundation/ui/HyperText.h"

#include <algorithm>
#include <regex>

#include "base/Utf8.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Mesh.h"
#include "platform/engine/ui/RectTransformUtility.h"

namespace {

// The link pattern; [\s\S] lets the text run over line breaks.
const std::regex& LinkPattern() {
    // Static, so the expression is compiled once. The lazy *? ends a link at the nearest closing
    // tag; a greedy one would join two links into one.
    static const std::regex pattern(R"(<a href=([^>\n\s]+)>([\s\S]*?)(</a>))");
    return pattern;
}

int32_t CodePoints(std::string_view text) { return static_cast<int32_t>(base::Utf8CodePointCount(text)); }

}  // namespace

std::string HyperText::GetOutputText(const std::string& outputText) {
    std::string builder;
    hrefInfos_.clear();
    size_t position = 0;
    for (auto it = std::sregex_iterator(outputText.begin(), outputText.end(), LinkPattern());
         it != std::sregex_iterator(); ++it) {
        const std::smatch& match = *it;
        builder.append(outputText, position, static_cast<size_t>(match.position(0)) - position);
        // Counted in builder, which holds only text to be drawn, so the tags of earlier links do
        // not shift the indices.
        const int32_t p = CodePoints(builder);
        const int32_t c = static_cast<int32_t>(std::count(builder.begin(), builder.end(), '\n'));
        const std::string shown = match[2].str();
        HrefInfo info;
        // For "Hi", a line feed and then a link showing "Go", p is 3 and c is 1: the range starts
        // at 12 - 4 = 8, after the two characters of "Hi", and ends at 20 - 4 = 16.
        info.StartIndex = 4 * p - 4 * c;
        info.EndIndex = 4 * (p + CodePoints(shown)) - 4 * c;
        info.Name = match[1].str();
        hrefInfos_.push_back(std::move(info));
        builder += shown;
        position = static_cast<size_t>(match.position(0) + match.length(0));
    }
    builder.append(outputText, position, std::string::npos);
    return builder;
}

void HyperText::OnPopulateMesh(engine::VertexHelper& vh) {
    const std::string output = GetOutputText(text);
    engine::TextGenerationSettings settings = GenerationSettings();
    engine::TextGenerator::Populate(output, settings, vh);

    const int count = vh.currentVertCount();
    engine::UIVertex vertex;
    for (HrefInfo& info : hrefInfos_) {
        info.Boxes.clear();
        // A link that starts past the end of the mesh keeps an empty box list, so no click can hit
        // it.
        if (info.StartIndex >= count) continue;
        vh.PopulateUIVertex(vertex, info.StartIndex);
        engine::Vector2 min{vertex.position.x, vertex.position.y}, max = min;
        for (int i = info.StartIndex; i < info.EndIndex && i < count; ++i) {
            vh.PopulateUIVertex(vertex, i);
            const engine::Vector2 at{vertex.position.x, vertex.position.y};
            // A vertex left of the current box marks a wrap: with a box from x 40 to 90 and the
            // next vertex at 0, the box is stored and a new one starts at that vertex.
            if (at.x < min.x) {
                // The link went on to a new line.
                info.Boxes.push_back({min.x, min.y, max.x - min.x, max.y - min.y});
                min = max = at;
            } else {
                min = {std::min(min.x, at.x), std::min(min.y, at.y)};
                max = {std::max(max.x, at.x), std::max(max.y, at.y)};
            }
        }
        // The loop stores a box only at a line change, so the link's last line is added here.
        info.Boxes.push_back({min.x, min.y, max.x - min.x, max.y - min.y});
    }
}

void HyperText::OnPointerClick(const engine::PointerEvent& e) {
    engine::VertexHelper vh;
    BuildMesh(vh);
    const engine::Canvas* canvas = engine::Canvas::Nearest(GetNode());
    engine::Vector2 local;
    // The boxes are in the label's local space, so the screen point is converted before the test;
    // if that fails, nothing is hit.
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            GetNode()->Rect(), e.position, canvas ? canvas->EventCamera() : nullptr, local)) {
        return;
    }
    for (const HrefInfo& info : hrefInfos_) {
        for (const engine::Rect& box : info.Boxes) {
            if (!box.Contains(local)) continue;
            if (OnHrefClick) OnHrefClick(this, info.Name);
            engine::Log::Debug("点击了:" + info.Name);
            // Leaves both loops, so one click makes at most one call even where boxes overlap.
            return;
        }
    }
}
