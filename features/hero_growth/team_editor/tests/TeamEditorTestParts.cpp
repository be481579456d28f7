/*
 * Builds the parts that team editor tests attach to a hero panel or load as an item slot.
 * BuildHeroPanelParts works directly on the engine: it creates children under the panel's own node
 * and stores the resulting nodes and components in the panel's fields, so the panel must already
 * sit on a node. ItemSlotTemplate touches no engine state and returns a JSON document instead,
 * whose refs name nodes and components inside the same document.
 */
#include "features/hero_growth/team_editor/tests/TeamEditorTestParts.h"

#include <string>

#include "features/hero_growth/team_editor/EditTeamHeroPanelView.h"
#include "features/hero_growth/team_editor/EditTeamTopHeroSlot.h"
#include "features/heroes/cards/HeroCardView.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTag.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/LoopListView.h"
#include "testsupport/HeroCardTemplate.h"

namespace team_editor_test {

using Json = nlohmann::ordered_json;

void BuildHeroPanelParts(EditTeamHeroPanelView& panel, float slotY, engine::Vector2 gridSize, float gridY) {
    engine::Node* panelNode = panel.GetNode();
    auto text = [&](const char* name) { return panelNode->CreateChild(name)->AddComponent<engine::Text>(); };
    panel.TeamPosText = text("Pos");
    panel.TeamNameText = text("Name");
    panel.TeamPowerText = text("Power");
    panel.TeamCostText = text("Cost");
    panel.SpecialRuleContent = panelNode->CreateChild("SpecialRule");
    for (int i = 0; i < 5; ++i) {
        engine::Node* node = panelNode->CreateChild("Slot" + std::to_string(i));
        node->Rect().sizeDelta = {200, 260};
        // The centres run -480, -240, 0, 240, 480, so slots 200 wide keep a gap of 40 and a drop
        // point belongs to one slot at most.
        node->Rect().anchoredPosition = {-480.0f + 240.0f * static_cast<float>(i), slotY};
        node->AddComponent<engine::Image>();
        engine::SetTag(*node, EditTeamTopHeroSlot::DropTag);
        auto* slot = node->AddComponent<EditTeamTopHeroSlot>();
        HeroCardView* card = testsupport::BuildHeroCard(node, "Card");
        card->GetNode()->Rect().sizeDelta = {180, 240};
        slot->HeroCard = card;
        engine::Node* add = node->CreateChild("Add");
        add->Rect().sizeDelta = {180, 240};
        add->AddComponent<engine::Image>();
        slot->AddHeroBtn = add->AddComponent<engine::Button>();
        slot->HeroTeamCostText = node->CreateChild("Cost")->AddComponent<engine::Text>();
        // The cost text is created after the button, so it would take pointer hits meant for the
        // button if it stayed a raycast target.
        slot->HeroTeamCostText->raycastTarget = false;
        slot->SelectImg = node->CreateChild("Frame");
        // Appended in loop order, so the index in HeroSlots equals the number in the node's name.
        panel.HeroSlots.emplace_back(slot);
    }
    engine::LoopGridView* grid = testsupport::BuildLoopGrid(panelNode, "Grid", gridSize);
    grid->GetNode()->Rect().anchoredPosition = {0, gridY};
    // The cell takes its name from the panel's own constant, so a rename there needs no change
    // here.
    grid->itemTemplates = {testsupport::BuildHeroCard(grid->GetNode(), EditTeamHeroPanelView::CellTemplate)->GetNode()};
    panel.HeroLoopGrid = grid;
}

Json ItemSlotTemplate() {
    auto node = [](const std::string& name, Json components = Json::array(), Json children = Json::array()) {
        return Json{{"name", name},
                    {"rect", {{"sizeDelta", {80, 80}}}},
                    {"components", std::move(components)},
                    {"children", std::move(children)}};
    };
    auto ref = [](const std::string& path) { return Json{{"ref", path}}; };
    // In a ref, the part before '#' is the path from the root and the part after it the component
    // type. An empty path means the root itself, and a ref without '#' names the node, as for
    // CountFrame.
    Json fields = {{"Button", ref("#engine::Button")},
                   {"ItemIcon", ref("Icon#engine::Image")},
                   {"CountText", ref("Frame/Count#engine::Text")},
                   {"CountFrame", ref("Frame")}};
    // Json::array is spelled out because a braced list of pairs that start with a string would
    // become a JSON object.
    Json root = node("Slot",
                     Json::array({{{"type", "engine::Image"}},
                                  {{"type", "engine::Button"}},
                                  {{"type", "TeamGroupItemSlot"}, {"fields", fields}}}),
                     Json::array({node("Icon", Json::array({{{"type", "engine::Image"}}})),
                                  node("Frame", Json::array(),
                                       Json::array({node("Count", Json::array({{{"type", "engine::Text"}}}))}))}));
    return Json{{"format", "template/1"}, {"root", root}};
}

}  // namespace team_editor_test
