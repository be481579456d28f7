/*
 * Builds the stage on which the pop-up tests run: screen templates written as JSON, design rows,
 * canned server replies and hooks that record what the pop-ups do. Free functions compose the
 * templates from small controls, and the fixture's SetUp registers the component types, stores the
 * templates, adds the rows, connects and then installs the hooks. A test gives the player
 * resources with Hold, opens a screen with Open, presses controls with Tap and reads the outcome
 * from Sent, shownTips, sounds, sliderFlags or MaskShown. The hooks are global and point into the
 * fixture, so TearDown has to empty them.
 */
#pragma once
// The pop-ups around a fight over a UI built in code, with a player connected to the loopback game server:
// the energy item offer and the raid set-up on templates with their buttons, texts and images, the common
// mask, and test screens for the dialogue, the store and the welfare hub. Design rows: the energy items
// "1072" (20 world energy), "1075" (half the maximum world energy), "1076" (5 titan energy) and "gold" (an
// attribute no player resource has), the raid ticket "1073", and the campaign stage "s1" at season 1,
// province 1, stage 1 whose normal mode costs 6 world energy and 2 tickets per raid.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/tests/FightServerFixture.h"
#include "battle/scene/BattlePopupTypes.h"
#include "battle/scene/RaidPopupView.h"
#include "battle/scene/RemindTipPopupView.h"
#include "battle/scene/UseEnergyGoods.h"
#include "foundation/I18N.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "net/BagCommands.h"
#include "platform/engine/Widgets.h"
#include "player/PassData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace popuptest {

using TJson = nlohmann::json;
using Json = nlohmann::ordered_json;
using testsupport::GameServer;

// A path may end in "#" and a component type, as in "Use/Label#engine::Text", to refer to that
// component; a bare path such as "EnergyTip" refers to the node.
inline TJson RefTo(const std::string& path) { return TJson{{"ref", path}}; }

// The children array starts empty but present, so a caller can replace it to nest controls, as the
// Use button does with its label.
inline TJson Control(const std::string& name, TJson components, float x, float y) {
    return TJson{{"name", name},
                 {"rect", {{"anchoredPosition", {x, y}}, {"sizeDelta", {80, 40}}}},
                 {"components", std::move(components)},
                 {"children", TJson::array()}};
}
// Texts share the column at x -300 and images the one at -150, so a caller spaces them by y alone;
// steps of 50 exceed the height of 40.
inline TJson TextControl(const std::string& name, float y) {
    return Control(name, TJson::array({{{"type", "engine::Text"}}}), -300, y);
}
inline TJson ImageControl(const std::string& name, float y) {
    return Control(name, TJson::array({{{"type", "engine::Image"}}}), -150, y);
}
inline TJson ButtonControl(const std::string& name, float x, float y) {
    return Control(name, TJson::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}}), x, y);
}
// A repeat button that repeats every 0.1 s while held.
inline TJson RepeatControl(const std::string& name, float x, float y) {
    return Control(name,
                   TJson::array({{{"type", "engine::Image"}},
                                 {{"type", "RepeatButton"}, {"fields", {{"Interval", 0.1}, {"SlowValue", 0.1}}}}}),
                   x, y);
}

// A screen template: the screen component with its fields over the controls.
inline void PutScreen(testsupport::EngineHarness& h, const std::string& name, const std::string& type, TJson fields,
                      TJson children) {
    // Anchors from (0, 0) to (1, 1) with a zero size delta stretch the root over its whole parent,
    // so the controls' positions count from the middle of the layer.
    TJson root = {{"name", name},
                  {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                  {"components", TJson::array({{{"type", type}, {"fields", std::move(fields)}}})},
                  {"children", std::move(children)}};
    // The template is stored under the path the registry holds for the screen. The lookup's result
    // is dereferenced, so the screen must be registered before this is called.
    h.Content().Put(std::string(ScreenRegistry::Find(name)->path),
                    TJson{{"format", "template/1"}, {"root", root}}.dump());
}

inline void PutUseEnergyGoods(testsupport::EngineHarness& h) {
    const std::string n = UseEnergyGoods::Name;
    // The keys are the component's field names and the paths are relative to the screen's root, so
    // a control renamed below has to be renamed here as well.
    TJson fields = {
        {"TitleText", RefTo("Title#engine::Text")},      {"DescriptionText", RefTo("Description#engine::Text")},
        {"ButtonText", RefTo("Use/Label#engine::Text")}, {"UseButton", RefTo("Use#engine::Button")},
        {"AddButton", RefTo("Add#engine::Button")},      {"RemoveButton", RefTo("Remove#engine::Button")},
        {"EnergyGoodsNum", RefTo("Held#engine::Text")},  {"EnergyGoodsImage", RefTo("ItemIcon#engine::Image")},
        {"NumText", RefTo("Energy#engine::Text")},       {"EnergyImage", RefTo("EnergyIcon#engine::Image")},
        {"UseNum", RefTo("Count#engine::Text")}};
    // The label hangs below the button and not beside it, which is why its reference reads
    // "Use/Label".
    TJson use = ButtonControl("Use", 0, -250);
    use["children"] = TJson::array({TextControl("Label", 0)});
    TJson children = TJson::array({TextControl("Title", 250), TextControl("Description", 200), TextControl("Held", 150),
                                   TextControl("Energy", 100), TextControl("Count", 50), ImageControl("ItemIcon", 250),
                                   ImageControl("EnergyIcon", 150), ButtonControl("Add", 200, 0),
                                   ButtonControl("Remove", -200, 0), use});
    PutScreen(h, n, "UseEnergyGoods", fields, children);
}

inline void PutRaidPopup(testsupport::EngineHarness& h) {
    // The two colours differ in red and green, so a test can tell from a text's colour which
    // branch the view took.
    TJson fields = {{"RaidTimesText", RefTo("Times#engine::Text")},
                    {"RaidItemNumberText", RefTo("TicketsHeld#engine::Text")},
                    {"RaidUsedItemNumberText", RefTo("TicketsNeeded#engine::Text")},
                    {"RaidUsedEnergyNumberText", RefTo("EnergyNeeded#engine::Text")},
                    {"AddButton", RefTo("Add#RepeatButton")},
                    {"RedueceButton", RefTo("Reduce#RepeatButton")},
                    {"EnoughColor", {{"r", 0}, {"g", 1}, {"b", 0}, {"a", 1}}},
                    {"NotEnoughColor", {{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}}},
                    {"RaidButton", RefTo("Raid#engine::Button")},
                    {"NotEnoughEnergyTip", RefTo("EnergyTip")}};
    // The tip has no component: the view's field refers to the node itself, so it can be shown and
    // hidden as a whole.
    TJson tip = Control("EnergyTip", TJson::array(), 300, 250);
    TJson children =
        TJson::array({TextControl("Times", 250), TextControl("TicketsHeld", 200), TextControl("TicketsNeeded", 150),
                      TextControl("EnergyNeeded", 100), RepeatControl("Add", 200, 0), RepeatControl("Reduce", -200, 0),
                      ButtonControl("Raid", 0, -250), tip});
    PutScreen(h, RaidPopupView::Name, RaidPopupView::Name, fields, children);
}

// The LabelButton points at the Button on its own node, yet by the node's name from the screen's
// root, so the name passed in serves for both the control and the reference.
inline TJson LabelButtonControl(const std::string& name, float x) {
    TJson control =
        Control(name,
                TJson::array({{{"type", "engine::Image"}},
                              {{"type", "engine::Button"}},
                              {{"type", "LabelButton"}, {"fields", {{"Btn", RefTo(name + "#engine::Button")}}}}}),
                x, -250);
    return control;
}

inline void PutRemindTip(testsupport::EngineHarness& h) {
    TJson fields = {{"DiscardBtn", RefTo("Discard#LabelButton")}, {"SaveBtn", RefTo("Save#LabelButton")}};
    PutScreen(h, RemindTipPopupView::Name, RemindTipPopupView::Name, fields,
              TJson::array({LabelButtonControl("Discard", -200), LabelButtonControl("Save", 200)}));
}

// Shared state for the pop-up tests: the UI, the recorders filled by hooks and events, and the
// answers the hooks give. The hooks read the selection members when they are called, so a test may
// change them after SetUp.
class BattlePopupsFixture : public fight_test::FightServerFixture {
protected:
    void SetUp() override {
        // The base comes first because its harness, data and server are used below. The type
        // registrations follow before any template is stored, since PutScreen looks screens up by
        // name.
        FightServerFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterBattlePopupTypes();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        PutUseEnergyGoods(h);
        PutRaidPopup(h);
        PutRemindTip(h);
        for (const char* screen : {"CommonDialogue", "MallView", "WharfView"}) ui.AddScreenTemplate(screen);
        // The common mask: a node the mask calls show and hide.
        maskNode = ui.Layer(UiLayerEnum::Popup)->Parent()->Find("CommonMask");
        ui.Manager().CommonMaskTemplate = maskNode->AddComponent<engine::Image>();
        // The key "use_item_1072" matches the "use" field EnergyItem writes for that id; the other
        // energy items get no such text here.
        for (const auto& [key, text] : {std::pair<const char*, const char*>{"ui_use", "Use"},
                                        {"use_expedition_energy_item_success", "+{0} world energy"},
                                        {"use_titan_energy_item_success", "+{0} titan energy"},
                                        {"use_item_1072", "Refills 20"}})
            I18N::Dictionary()[key] = text;

        data.Add("Item", EnergyItem("1072", R"([[0, 0, ["u", ["p-world_energy", 20]]]])"));
        // The 5000 is a share in ten-thousandths of the maximum: with a maximum of 120 the item
        // yields 60, where "1072" yields 20 whatever the maximum is.
        data.Add("Item", EnergyItem("1075", R"([[0, 0, ["ap", ["world_energy", "max_world_energy", 5000]]]])"));
        data.Add("Item", EnergyItem("1076", R"([[0, 0, ["u", ["p-titan_energy", 5]]]])"));
        data.Add("Item", EnergyItem("gold", R"([[0, 0, ["u", ["p-gold_bars", 5]]]])"));
        data.Add("Item", testsupport::ItemRow("1073"));
        data.Add("Season", testsupport::SeasonRow("1", {"p1"}));
        data.Add("Province", testsupport::ProvinceRow("p1", {"s1"}));
        data.Add("StageModesData", ModeRow("me", "easy"));
        data.Add("StageModesData", ModeRow("mn", "normal"));
        Json stage = testsupport::StageRow("s1", "fights");
        stage["modes_data"] = Json::array({"me", "mn"});
        // Costs go by position beside modes_data: entry 0 belongs to "me" and entry 1 to "mn". The
        // amounts differ, 3 against 6 energy and 1 against 2 tickets, so a lookup of the wrong
        // mode shows in the numbers.
        stage["fight_cost"] = Json::parse(R"([[["c", ["p-world_energy", 3]]], [["c", ["p-world_energy", 6]]]])");
        stage["loot_cost"] = Json::parse(R"([[["c", ["i-1073", 1]]], [["c", ["i-1073", 2]]]])");
        data.Add("Stage", stage);
        data.Add("BattleView", testsupport::BattleLayoutRow("fights", {"m1"}));
        Connect();
        // Both requests are answered with the text of an empty list, so they succeed without a
        // yield unless a test sets another reply.
        server.Reply("use_item", Json{{"yield_result", "[]"}});
        server.Reply("raid", Json{{"yield_result", "[]"}});
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { shownTips.push_back(text); });
        BattleFeatureHooks::CampaignMapSelection = [this] { return mapSelection; };
        BattleFeatureHooks::HistoryBookSelection = [this] { return historySelection; };
        BattleFeatureHooks::EditTeamPageMode = [this] { return editorMode; };
        BattleFeatureHooks::SetStageWinIsNotShowSlider = [this](bool value) { sliderFlags.push_back(value); };
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
    }
    void TearDown() override {
        // These hooks captured the fixture by pointer. Left in place, they would be called on a
        // destroyed object by whatever test runs next in the process.
        BattleFeatureHooks::CampaignMapSelection = nullptr;
        BattleFeatureHooks::HistoryBookSelection = nullptr;
        BattleFeatureHooks::EditTeamPageMode = nullptr;
        BattleFeatureHooks::SetStageWinIsNotShowSlider = nullptr;
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        I18N::Dictionary().clear();
        UserDataUpdateManager::UserDataInstance = nullptr;
        AssetBundleManager::ResetStaticFields();
        FightServerFixture::TearDown();
    }

    // The yield is passed as JSON text and parsed here, so a malformed literal throws during SetUp
    // and not later in a pop-up.
    static Json EnergyItem(const std::string& id, const char* useYield) {
        Json row = testsupport::ItemRow(id);
        row["use"] = "use_item_" + id;
        row["use_yield"] = Json::parse(useYield);
        return row;
    }
    static Json ModeRow(const std::string& id, const char* name) {
        Json row = testsupport::StageModeRow(id, {});
        row["mode_name"] = name;
        return row;
    }

    // The player with world energy of a maximum, titan energy 1 of 10, and the items held.
    std::shared_ptr<UserData> Hold(int32_t worldEnergy, int32_t maxWorldEnergy, const Json& items) {
        // Turns the short form into the player's record form: {"1072": 3} becomes {"1072": {"id":
        // "1072", "num": 3}}.
        Json held = Json::object();
        for (const auto& [id, num] : items.items()) held[id] = Json{{"id", id}, {"num", num}};
        Player("\"world_energy\": " + std::to_string(worldEnergy) + R"(, "titan_energy": 1, "items": )" + held.dump());
        // The maxima are set on the user object after Player has built it from the JSON members;
        // they are not part of that JSON.
        user->MaxWorldEnergy = maxWorldEnergy;
        user->MaxTitanEnergy = 10;
        return user;
    }

    template <class View>
    View* Open(const char* name, std::any param) {
        // Showing is asynchronous, so frames run until the screen is in the stack, and two more
        // let it settle. The result is null when the node is not on the pop-up layer or lacks the
        // component, so callers check it first.
        ui.Manager().ShowUi(name, param);
        h.RunUntil([&] { return ui.Manager().CheckUiExistInStack(name); }, 30);
        h.StepFrames(2);
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(name);
        return node ? node->GetComponent<View>() : nullptr;
    }
    bool IsOpen(const std::string& name) { return ui.Manager().CheckUiExistInStack(name); }
    static std::string Path(const char* screen, const std::string& control) {
        return std::string("UiCanvas/Popup/") + screen + "/" + control;
    }
    void Tap(const char* screen, const std::string& control) {
        // The two frames after the tap give the click's handlers time to run before a test looks
        // at their effects.
        h.Tap(Path(screen, control));
        h.StepFrames(2);
    }
    // The requests the server received, without the heart beat.
    std::vector<GameServer::Request> Sent() const {
        std::vector<GameServer::Request> sent;
        for (const auto& request : server.Requests())
            if (request.name != "heart_beat") sent.push_back(request);
        return sent;
    }
    bool MaskShown() const { return maskNode->ActiveSelf(); }

    testsupport::UiFixture ui{h};
    engine::Node* maskNode = nullptr;
    std::vector<std::string> shownTips;
    // Declared after shownTips and so destroyed before it: the subscription ends while the vector
    // its callback writes to still exists.
    Event<const std::string&, bool>::Subscription tips;
    // Season 1, province 1, stage 1 is the stage "s1" of the rows above. The history selection
    // starts empty, so the map's choice is the only one offered by default.
    std::optional<SeasonProvinceStageInfo> mapSelection = SeasonProvinceStageInfo{1, 1, 1};
    std::optional<SeasonProvinceStageInfo> historySelection;
    std::optional<EditTeamPageModeEnum> editorMode = EditTeamPageModeEnum::WorldTeam;
    std::vector<bool> sliderFlags;
    std::vector<std::string> sounds;
};

}  // namespace popuptest
