#pragma once
// What the titan result and ranking tests share: the alliance screens fixture (the real command pipeline over
// the websocket transport against the loopback game server), the titan design rows, the player "p1" in "a7"
// beside "p2" and "p3", the titan pushed by the server, the screens' templates built in code, and recording
// screens for the screens they open by name.

#include <memory>
#include <string>
#include <utility>

#include "features/alliance/screens/tests/AllianceScreensFixture.h"
#include "features/coop/CoopCommands.h"
#include "features/coop/titan/TitanRegistration.h"
#include "features/coop/titan/tests/TitanRows.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/TestData.h"
#include "ui/framework/ScreenRegistry.h"

namespace alliance_screens_test {

inline Json Typed(const std::string& name, const std::string& type, Json fields = Json::object(),
                  Json children = Json::array()) {
    return Node(name, 0, 0, Json::array({{{"type", type}, {"fields", std::move(fields)}}}), std::move(children));
}

// A ranking row with place, name and damage texts, under `prefix` (the path from the template's root).
inline Json RankingRow(const std::string& name, const std::string& prefix, const std::string& sampleName) {
    const std::string p = prefix + name + "/";
    Json row = Typed(name, "CommonRankingItemView",
                     {{"OrderText", Ref(p + "Order", "engine::Text")},
                      {"NickNameText", Ref(p + "Name", "engine::Text")},
                      {"DamageText", Ref(p + "Damage", "engine::Text")}},
                     Json::array({TextNode("Order"), TextNode("Name"), TextNode("Damage")}));
    row["children"][1]["components"][0]["fields"]["text"] = sampleName;
    return row;
}

// The ranking widget of a mode, as a child node `name` under `prefix`.
inline Json RankingWidget(const std::string& name, const std::string& prefix, int32_t type) {
    const std::string p = prefix + name + "/";
    Json fields = {{"Type", type},
                   {"MoreButton", Ref(p + "More", "engine::Button")},
                   {"TouchButton", Ref(p + "Touch", "engine::Button")},
                   {"RankingItems", Json::array({Ref(p + "Info/Row1", "CommonRankingItemView"),
                                                 Ref(p + "Info/Row2", "CommonRankingItemView"),
                                                 Ref(p + "Info/Row3", "CommonRankingItemView")})},
                   {"MyRankingItem", Ref(p + "Mine", "CommonRankingItemView")},
                   {"EmptyRecordNode", Ref(p + "Empty")},
                   {"InfoNode", Ref(p + "Info")},
                   {"TitleText", Ref(p + "Title", "engine::Text")}};
    Json rows = Json::array({RankingRow("Row1", p + "Info/", "sample 1"), RankingRow("Row2", p + "Info/", "sample 2"),
                             RankingRow("Row3", p + "Info/", "sample 3")});
    return Typed(name, "TitanDamageRankingView", fields,
                 Json::array({ButtonNode("More", 400, -400), ButtonNode("Touch", -400, -400),
                              Node("Info", 0, 0, Json::array(), rows), RankingRow("Mine", p, "me"), Node("Empty"),
                              TextNode("Title")}));
}

class TitanScreensFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        RegisterCoopCommands();
        RegisterTitanViews();
        titan_rows::Add(data);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        testsupport::LoadLanguage(
            {"already_left_player=Former member\nhero_level_n=Lv.{0}\nui_unranked=Unranked\n"
             "ui_not_challenged_yet=Not challenged\nui_damage_ranking_no_user=Nobody attacked\n"
             "top_damage_ranking=Top damage\nsingle_highest_damage_ranking=Best single damage\n"
             "ui_no_one_ranked=No one\ntitan_now=Stone Titan\ntitan_old=Old Titan\n"
             "titan_loottier_3=Tier III\ntitan_loottier=Loot tier\ntitan_loottier_desc=How tiers work\n"
             "titan_rating_float_title=Rating\ntitan_rating_float_info_defeated=Defeated rating\n"
             "titan_rating_float_info1_escaped=Escaped rating\ntitan_defeated=Defeated\ntitan_escaped=Escaped"});
    }

    // "p1" (level 12, "Me") in "a7" beside "p2" and "p3".
    void JoinAlliance(Json player = Json::object()) {
        player["alliance_id"] = "a7";
        player["nickname"] = "Me";
        player["level"] = 12;
        Start(player);
        Fetch(ShowReply({{"p1", Member("p1")}, {"p2", Member("p2")}, {"p3", Member("p3")}},
                        {{"p1", "0"}, {"p2", "7"}, {"p3", "7"}}));
        Listen();
    }
    // The titan "now_stage" at level 5 (health 500), escaping in 600 s, with these damages.
    Json TitanWith(float hp, Json damages = Json::object()) {
        Json titan = titan_rows::TitanJson("now_stage", "old_stage", hp, 0, 5, 9, 0);
        titan["end_time"] = Now() + 600;
        titan["damages"] = std::move(damages);
        return titan;
    }
    void PushTitan(const Json& titan) { PushAndSettle("push_titan", Json{{"titan", titan}}); }

    // Puts a template at a screen's registered address.
    void PutScreen(const std::string& name, const Json& root) {
        h.Content().Put(std::string(ScreenRegistry::Find(name)->path), Template(root).dump());
    }
    // The sample content's template of a screen at its address.
    void PutSampleScreen(const std::string& name) {
        const std::string path(ScreenRegistry::Find(name)->path);
        h.Content().Put(path, testsupport::ReadTestFile("content/sample/catalogue/" + path + ".json"));
    }
    // A node built from the template under the Normal layer, after a few frames.
    engine::Node* Place(const Json& root) {
        auto parsed = engine::Template::Parse(Template(root).dump(), root["name"].get<std::string>());
        engine::Node* node =
            h.Engine().Instantiate(*parsed, ui->Layer(UiLayerEnum::Normal), root["name"].get<std::string>());
        h.StepFrames(3);
        return node;
    }
    bool Interactable(const std::string& path) {
        engine::Node* node = Find(path);
        engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
        return button && button->interactable;
    }
    float SliderAt(const std::string& path) {
        engine::Node* node = Find(path);
        engine::Slider* slider = node ? node->GetComponent<engine::Slider>() : nullptr;
        return slider ? slider->Value() : -1.0f;
    }
};

}  // namespace alliance_screens_test
