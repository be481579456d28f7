/*
 * Runs a real summon pool page against templates, pool rows and a player that live in memory.
 * SetUp fills the content store and subscribes recorders, which append one line per event to the
 * trace inherited from the base fixture, while MoreRows supplies the pools. A test opens a pool,
 * acts through Tap or Swipe, then compares what Take and Sent return or reads the widgets of the
 * open view. Take empties the trace, so call it before an action to hear that action alone.
 * Several hooks are static and outlive a test, so TearDown has to reset them.
 */
#pragma once
// The summon pool page on its sample template over the summon screens' fixture: opened by name with a pool id,
// its buttons tapped by path, the gem confirmation on a template built here, the common dialogue and a pop-up
// as test screens, and the float tips. The trace of SummonScreensFixture also hears the page's static events
// ("change <pool>", "scroll <0|1>", "refresh items", "close event"), notices ("notice <text>") and the
// analytics error hook ("log <tag>: <text>").
// Pools of SummonDesign, their looks added here: "p3" with a preview panel, "2" without. The four open pools
// turn in the carousel in the order p3, guide, 2, p30. Beside them, out of the pool list: "f30" (the thirty
// pull free by the timer), "soon" (closes 3 s after kNow, with a countdown), "b0" (a box of no pulls a cycle).

#include <string>
#include <vector>

#include "features/buildings/BuildingConfirmCostGemView.h"
#include "features/shop/exchange/ExchangeShopWidgets.h"
#include "features/summon/RateDetailView.h"
#include "features/summon/SummonPageItems.h"
#include "features/summon/SummonShowView.h"
#include "features/summon/tests/SummonScreensFixture.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/ShowTimeText.h"

namespace summon_test {

// One schedule entry that has been open since 0 and ends at kFar. An empty `preview` means the
// pool has no preview panel. Sprite names are derived from the id, so "p3" asks for "bg_p3" and
// "hero_bg_p3", which SetUp has to put into the content store under those names. The colour is
// written without a leading "#".
inline Json Look(const std::string& id, const std::string& preview) {
    return Json{{"start_time", 0},
                {"end_time", kFar},
                {"summon_display_setting",
                 {{"preview_heroes", Json::array()},
                  {"preview_hero_info_ui", preview},
                  {"show_view_bg", "bg_" + id},
                  {"show_view_bg_color", "FF8000"},
                  {"show_view_hero_bg", "hero_bg_" + id},
                  {"show_view_info_key", "info_" + id}}}};
}

// One "key=text" pair a line. The last text brings its own "%" after the placeholder, so its
// argument must come without one.
inline const char* kPageTexts =
    "epic_summon_guarantee_info_new_1=left {0}\nui_summon_daily_adinfo_0=daily\n"
    "ui_summon_daily_adinfo_1=daily and pass\nerror_30023=all boxes opened\n"
    "summon_ambox_opened_times=opened {0}\nsummon_ambox_left_times=left {0}\nbox_info=Box info\n"
    "name_p3=Pool three\nui_summon_rates=Rates\nrates_p3=season {0} %";

class SummonShowViewFixture : public SummonScreensFixture {
protected:
    // Serves both as the content key of the panel's template and as the value in the look of "p3";
    // the two must stay equal for the panel to load.
    static constexpr const char* PreviewPanel = "Summon/Preview/HeroInfo";
    static constexpr const char* Page = SummonShowView::Name;

    void SetUp() override {
        BuildingConfirmCostGemView::RegisterType();
        // The sample page's held-item cards are the exchange shops' currency widgets.
        OwnShowItemView::RegisterType();
        SummonScreensFixture::SetUp();
        // Swipe multiplies its screen fractions by these same numbers, so a change here must be
        // made there too.
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        h.Content().Put(SummonShowView::Path, testsupport::ReadTestFile(std::string("content/sample/catalogue/") +
                                                                        SummonShowView::Path + ".json"));
        h.Content().Put(PreviewPanel, R"({"format": "template/1", "root": {"name": "HeroInfo"}})");
        // Background sprites are put for "p3" and "2" alone; the looks of "guide" and "p30" name
        // sprites that are not added here.
        for (const char* sprite : {"bg_p3", "hero_bg_p3", "bg_2", "hero_bg_2", "box.png", "icon_scroll"})
            h.Content().Put(sprite, "sprite");
        PutGemConfirmation();
        ui->AddScreenTemplate("CommonDialogue");
        ui->AddScreenTemplate("SummonPreviewView");
        testsupport::LoadLanguage({kScreenTexts, kPageTexts});
        tokens.push_back(
            {SummonShowView::SummonChange.Add([this](const std::string& pool) { trace.push_back("change " + pool); })});
        tokens.push_back({SummonShowView::ControlSummonScroll.Add(
            [this](bool pause) { trace.push_back(std::string("scroll ") + (pause ? "1" : "0")); })});
        tokens.push_back({SummonShowView::RefreshSummonItem.Add([this] { trace.push_back("refresh items"); })});
        tokens.push_back({SummonShowView::CloseMethodEvent.Add([this] { trace.push_back("close event"); })});
        // This token is kept by itself because TearDown removes the subscription by hand: the
        // event is a static of another class, and its handler captures this fixture.
        noticeToken = CommonNoticeTip::ShowNoticeTipAction.Add(
            [this](const std::string& text, bool) { trace.push_back("notice " + text); });
        // A single slot that is assigned, not a list of subscribers. The suffix " (error)" lets a
        // test tell an error from other kinds of log.
        StartupHooks::DataLogUtilityHandler = [this](const std::string& tag, const std::string& text, LogKind kind) {
            trace.push_back("log " + tag + ": " + text + (kind == LogKind::Error ? " (error)" : ""));
        };
    }
    void TearDown() override {
        // Some tests end with the tutorial still guiding. Without this line the next test would
        // open its page with the tutorial's pool list and with swipes refused.
        TutorialManager::IsGuiding = false;
        CommonNoticeTip::ShowNoticeTipAction.Remove(noticeToken);
        StartupHooks::DataLogUtilityHandler = nullptr;
        SummonShowView::ResetStaticFields();
        BuildingConfirmCostGemView::ResetStaticFields();
        SummonScreensFixture::TearDown();
    }
    void MoreRows() override {
        // In a cost table the outer entries are the pull sizes (single, ten, thirty) and each
        // holds its alternatives in order. A request names them by position: times_index 1 with
        // cost_index 0 is the first alternative of the ten pull.
        Json p3 = PoolRow("p3", Costs(kThreeAlternatives));
        p3["am_box"] = "box1";
        p3["daily_draw"] = 1;
        p3["pool_guarantee_show"] = 1;
        p3["schedule_rate_display"] =
            Json::array({Json{{"start_time", 0}, {"end_time", kFar}, {"rate_display", "rates_p3"}}});
        // The number is the pull that brings the guaranteed hero, so 59 counted pulls leave 1.
        p3["schedule_pool_guarantee"] =
            Json::array({Json{{"start_time", 0}, {"end_time", kFar}, {"pool_guarantee", {{"hero5", 60}}}}});
        p3["scheduled_summon_display_setting"] = Json::array({Look("p3", PreviewPanel)});
        design.data.Add("Summon", p3);
        // Two entries, so this pool has a single and a ten pull but no thirty pull. The single
        // pull takes a ticket or else 300 gems.
        Json two = PoolRow("2", Costs(R"([{"cost_order": [[["c", ["i-ticket", 1]]], [["c", ["p-gem", 300]]]]},
                                         {"cost_order": [[["c", ["p-gem", 2800]]]]}])"));
        two["scheduled_summon_display_setting"] = Json::array({Look("2", "")});
        design.data.Add("Summon", two);
        // The single pull has gems as its one price and no item alternative, so after turning away
        // from this pool a held-item card can come only from the new pool.
        Json p30 = PoolRow("p30", Costs(R"([{"cost_order": [[["c", ["p-gem", 300]]]]},
                                           {"cost_order": [[["c", ["p-gem", 2800]]]]},
                                           {"cost_order": [[["c", ["i-scroll", 30]]], [["c", ["p-gem", 8000]]]]}])"));
        p30["show_countdown"] = 1;
        p30["scheduled_summon_display_setting"] = Json::array({Look("p30", "")});
        design.data.Add("Summon", p30);
        Json guide = PoolRow("guide", Costs(kItemThenGems));
        guide["schedule_get_month_hero"] =
            Json::array({Json{{"start_time", 0}, {"end_time", kFar}, {"get_month_hero", true}}});
        guide["scheduled_summon_display_setting"] = Json::array({Look("guide", "")});
        guide["schedule_rate_display"] =
            Json::array({Json{{"start_time", 0}, {"end_time", kFar}, {"rate_display", "rates_p3"}}});
        design.data.Add("Summon", guide);
        // Such a pool stays out of the carousel yet still opens by its id. Its window starts 1000
        // s before kNow and, unless given, ends 100000 s after it.
        auto hidden = [&](const char* id, const char* costs, int64_t end = kNow + 100000) {
            Json pool = PoolRow(id, Costs(costs), kNow - 1000, end);
            pool["in_summon_list"] = 0;
            return pool;
        };
        // The free alternative stands first in the thirty pull alone; the single and the ten pull
        // keep their gem price.
        design.data.Add("Summon", hidden("f30", R"([{"cost_order": [[["c", ["p-gem", 300]]]]},
                                                   {"cost_order": [[["c", ["p-gem", 2800]]]]},
                                                   {"cost_order": [[["c", ["p-free_summon_times", 1]]], [["c", ["i-scroll", 30]]],
                                                                   [["c", ["p-gem", 8000]]]]}])"));
        Json soon = hidden("soon", kItemThenGems, kNow + 3);
        soon["show_countdown"] = 1;
        design.data.Add("Summon", soon);
        Json b0 = hidden("b0", kItemThenGems);
        b0["am_box"] = "box0";
        design.data.Add("Summon", b0);
        // With 0 pulls to a box, progress and the number of ready boxes would both divide by zero;
        // this row holds the page to showing "0/0" instead.
        design.data.Add("AmBox", Json{{"id", "box0"},
                                      {"name", "box_name"},
                                      {"info", "box_info"},
                                      {"image", "box.png"},
                                      {"max_times_per_cycle", 5},
                                      {"times", 0}});
    }
    void PutGemConfirmation() {
        const Json text = Json{{"type", "engine::Text"}};
        auto child = [&](const char* name, Json components, float y = 0) {
            return Json{{"name", name},
                        {"rect", {{"anchoredPosition", {0, y}}, {"sizeDelta", {300, 100}}}},
                        {"components", std::move(components)}};
        };
        // References are written "Node#Component" and bind the view's fields to the children
        // below. The button sits at y -500, clear of the three texts that share y 0, so that a tap
        // meets nothing else.
        Json root{
            {"name", BuildingConfirmCostGemView::Name},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
            {"components",
             {{{"type", BuildingConfirmCostGemView::Name},
               {"fields",
                {{"GemsText", {{"ref", "Gems#engine::Text"}}},
                 {"ConfirmButton", {{"ref", "Confirm#LabelButton"}}},
                 {"TitleText", {{"ref", "Title#engine::Text"}}},
                 {"ContentText", {{"ref", "Content#engine::Text"}}}}}}}},
            {"children",
             {child("Gems", Json::array({text})), child("Title", Json::array({text})),
              child("Content", Json::array({text})),
              child("Confirm",
                    {{{"type", "engine::Image"}},
                     {{"type", "engine::Button"}},
                     {{"type", "LabelButton"},
                      {"fields",
                       {{"Btn", {{"ref", "Confirm#engine::Button"}}}, {"Label", {{"ref", "Confirm#engine::Text"}}}}}},
                     text},
                    -500)}}};
        // The path comes from the registry, so the template lands where the screen is looked up.
        // Find is dereferenced unchecked: the screen must be registered before this runs.
        h.Content().Put(std::string(ScreenRegistry::Find(BuildingConfirmCostGemView::Name)->path),
                        Json{{"format", "template/1"}, {"root", root}}.dump());
    }

    // Opens the page of the pool and lets it lay out.
    SummonShowView* Open(const std::string& pool) {
        ui->Manager().ShowUi(Page, pool);
        // Gives null when the page does not appear in time, so tests assert on the result before
        // they use it. The three steps after it are for the layout.
        if (!Until([this] { return View() != nullptr; })) return nullptr;
        Step(3);
        return View();
    }
    SummonShowView* View() { return Screen<SummonShowView>(Page); }
    // Paths in the Normal layer only. A pop-up hangs under "UiCanvas/Popup/" and needs its full
    // path given to h.Tap.
    static std::string At(const std::string& child) { return std::string("UiCanvas/Normal/") + Page + "/" + child; }
    void Tap(const std::string& child) {
        h.Tap(At(child));
        Step(2);
    }
    bool IsOpen(const char* name) {
        // Being on the stack is not enough, since a screen may be listed there while its node is
        // still absent or inactive.
        engine::Node* node = ui->Manager().CheckUiExistInStack(name) ? UiLayer::GetUiNode(name) : nullptr;
        return node && node->ActiveInHierarchy();
    }
    Names Sent() const { return Received(); }
    // A text of the box tip when it is shown, else "".
    static std::string TipText(const char* child) {
        engine::Node* tip = UiLayer::GetUiNode("ResourceFloatView");
        engine::Node* node = tip && tip->ActiveInHierarchy() ? tip->Find(child) : nullptr;
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string();
    }
    // A press at the screen fraction (x, y) dragged by dx of the screen width and let go.
    void Swipe(float x, float y, float dx) {
        // Each touch event gets a frame of its own, so the page sees press, drag and release one
        // after another. Swipe(0.3, 0.5, 0.21) presses at (324, 960) and lets go at x 550.8. A
        // larger y is higher on the screen.
        engine::Input& input = h.Engine().GetInput();
        const engine::Vector2 from{x * 1080.0f, y * 1920.0f};
        input.InjectTouchDown(from);
        Step();
        input.InjectTouchMove({from.x + dx * 1080.0f, from.y});
        Step();
        input.InjectTouchUp({from.x + dx * 1080.0f, from.y});
        Step();
    }
    Trace Take() {
        // A moved-from vector has no specified content, so it is cleared before the recorders
        // append to it again.
        Trace taken = std::move(trace);
        trace.clear();
        return taken;
    }
    template <class W>
    static std::string TextOf(const engine::Ref<W>& widget) {
        return widget.Get() ? widget->text : std::string("<none>");
    }

    struct Token {
        EventToken token;
    };
    std::vector<Token> tokens;
    EventToken noticeToken = 0;
};

}  // namespace summon_test
