#pragma once
// A text label with clickable links written in its text as <a href=NAME>TEXT</a>: it draws TEXT, keeps where
// each link was drawn, and on a click inside a link calls the one static handler with the link's name.
// NAME is one or more characters none of them '>', a line feed or white space (quotes are kept); TEXT is the
// shortest run of characters, line breaks included, before the next </a>. Other rich-text tags stay in the
// drawn text.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Input.h"
#include "platform/engine/Widgets.h"

// One link of a label: its vertices in the label's mesh (4 a character) and its hit areas, one a line.
struct HrefInfo {
    int32_t StartIndex = 0;
    int32_t EndIndex = 0;  // one past the link's last vertex
    std::string Name;
    std::vector<engine::Rect> Boxes;  // in the label's local space
};

class HyperText : public engine::Text, public engine::IPointerClickHandler {
public:
    using VoidOnHrefClick = std::function<void(HyperText*, const std::string&)>;
    static inline VoidOnHrefClick OnHrefClick;
    static void ResetStaticFields() { OnHrefClick = nullptr; }

    // The text with every link tag replaced by the link's text; rebuilds the link list. A link's indices
    // count the characters before it, less the line feeds (which draw no vertices).
    virtual std::string GetOutputText(const std::string& outputText);
    // The links of the last built mesh, in text order.
    const std::vector<HrefInfo>& HrefInfos() const { return hrefInfos_; }

    // Rebuilds the mesh, then calls the handler for the first link box (in order) that holds the point.
    void OnPointerClick(const engine::PointerEvent& e) override;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    std::vector<HrefInfo> hrefInfos_;
};
