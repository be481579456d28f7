/*
 * Builds a template as JSON text, with a root panel and two text children, and stores one for each
 * listed tip in the harness content.
 */
#include "testsupport/FloatTips.h"

#include <nlohmann/json.hpp>

#include "testsupport/EngineHarness.h"

namespace testsupport {

namespace {

using TipJson = nlohmann::json;

TipJson TipRect(float w, float h) { return {{"anchoredPosition", {0, 0}}, {"sizeDelta", {w, h}}}; }

}  // namespace

std::string FloatTipTemplate(const std::string& name) {
    // Each ref repeats a child's name and component type from the loop below, so the two places
    // must change together.
    TipJson fields = {{"Name", {{"ref", "Name#engine::Text"}}}, {"Desc", {{"ref", "Desc#engine::Text"}}}};
    TipJson children = TipJson::array();
    for (const char* text : {"Name", "Desc"})
        children.push_back(
            {{"name", text},
             {"rect", TipRect(300, 30)},
             {"components", TipJson::array({{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}})}});
    TipJson root = {
        {"name", name},
        {"rect", TipRect(300, 120)},
        {"components", TipJson::array({{{"type", "engine::Image"}}, {{"type", "FloatView"}, {"fields", fields}}})},
        {"children", children}};
    return TipJson{{"format", "template/1"}, {"root", root}}.dump();
}

void PutFloatTipTemplates(EngineHarness& h) {
    // Each name serves both as the last part of the content path and as the name of the template's
    // root, so a tip missing from this list gets no panel here.
    for (const char* name :
         {"NormalFloatView", "NormalFloatViewFat", "ItemFloatView", "HeroFloatView", "TroopFloatView",
          "MonsterFloatView", "ResourceFloatView", "AllianceInfoFloatView", "AllianceScoreFloatView",
          "WantedDescFloatView", "WantedSkipFloatView", "ChatPlayerInfoFloatView", "ChatLanguageRoomSettingFloatView",
          "LuckyItemFloatView", "OnlineTreasureFloat", "TalentFloatView", "AlliancePositionFloatView",
          "ArenaInfoFloatView"})
        h.Content().Put(std::string("Common/Templates/") + name, FloatTipTemplate(name));
}

}  // namespace testsupport
