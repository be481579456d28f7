// The season event's screens on the engine harness, with their templates built in code: the announcement
// frame and body by phase, its operation codes, the drop-limit rows and the special pack, the hub pages, the
// HUD strips with their entries, the carousel entry and the equipment exchange's red dot. Phases move by the
// player-state tick on the manual clock.

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "features/events/EventCommands.h"
#include "features/events/hub/EventEntryHudView.h"
#include "features/events/hub/EventView.h"
#include "features/events/hub/tests/EventHubFixture.h"
#include "features/events/seasonevent/SeasonEventHudViews.h"
#include "features/events/seasonevent/SeasonEventPopupView.h"
#include "features/events/seasonevent/SeasonEventRegistration.h"
#include "features/events/seasonevent/SeasonEventStyleViews.h"
#include "features/heroes/sp/SpTrainCraftCostView.h"
#include "features/hud/HudView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/StaticResetRegistry.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/YieldItem.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/ContentExchangeShopPara.h"
#include "ui/params/EventViewIps.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYieldItem.h"

namespace eventhub_test {
namespace {

using Texts = std::vector<std::string>;
using Op = SeasonEventOperation;

// The screens the announcement and the pages open, as test screens.
const Texts kTargets = {"ContentAExchangeShopView", "SummonShowViewNew",       "BookView",     "PveListView",
                        "EventView",                "EquipmentExchangeUpView", "ArenaListView", "OneTimePackagePopupView"};

// Names and positions are given by the caller so that sibling buttons lie apart: the rows below
// step x by 110 units (-500, -390, -280 and so on), at y 300 or 200. A new button needs a free
// slot, because the tests tap these buttons.
Json Btn(const std::string& name, float x, float y, Json children = Json::array()) {
    return Node(name, Json::array({Type("engine::Image"), Type("engine::Button")}), std::move(children), {x, y});
}
Json Label(const std::string& name) { return Node(name, Json::array({Type("engine::Text")})); }
// The node carries both components, so the same path can be read with TextAt for its text and with
// TimeAt for its seconds and running state.
Json Timer(const std::string& name) { return Node(name, Json::array({Type("engine::Text"), Type("ShowTimeText")})); }

// The content references the body and the standard page share, relative to the template root.
Json ContentFields() {
    // A reference is a node path, then "#" and a component type; without the "#" part, as for the
    // stars, it names the node itself. The paths must match the nodes made by ContentChildren, so
    // rename a node in both places.
    return Json{{"CloseBtn", Ref("Close#engine::Button")},
                {"GotoNoticeBtn", Ref("Notice#engine::Button")},
                {"NoticeBtnLeftTime", Ref("Notice/Time#ShowTimeText")},
                {"GotoExchangeShopBtn", Ref("Shop#engine::Button")},
                {"ExchangeShopLeftTime", Ref("Shop/Time#ShowTimeText")},
                {"GotoEventBtn", Ref("Event#engine::Button")},
                {"CountDown", Ref("CountDown#ShowTimeText")},
                {"CountDownKeyText", Ref("Key#engine::Text")},
                {"GotoEventText", Ref("Event/Label#engine::Text")},
                {"GotoSummon", Ref("Summon#engine::Button")},
                {"GotoBiography", Ref("Book#engine::Button")},
                {"GotoQuestButton", Ref("Quest#engine::Button")},
                {"AdInfoText", Ref("Ad#engine::Text")},
                {"GotoEventDrawButton", Ref("Draw#engine::Button")},
                {"EventDrawLeftTime", Ref("Draw/Time#ShowTimeText")},
                {"GotoEquipExchangeButton", Ref("Equip#engine::Button")},
                {"PreviewHeroDiaplayName", Ref("HeroName#engine::Text")},
                {"PreviewHeroNickname", Ref("HeroNick#engine::Text")},
                {"PreviewHeroStar", Json::array({Ref("Stars/S1"), Ref("Stars/S2"), Ref("Stars/S3")})}};
}

Json ContentChildren() {
    // These nodes sit directly under the template root, which is what lets ContentFields use paths
    // such as "Notice/Time". The names are also the parts that the tests pass to Body() and
    // path().
    return Json::array({Btn("Close", -500, 300), Btn("Notice", -390, 300, Json::array({Timer("Time")})),
                        Btn("Shop", -280, 300, Json::array({Timer("Time")})),
                        Btn("Event", -170, 300, Json::array({Label("Label")})), Btn("Summon", -60, 300),
                        Btn("Book", 50, 300), Btn("Quest", 160, 300), Btn("Draw", 270, 300, Json::array({Timer("Time")})),
                        Btn("Equip", 380, 300), Timer("CountDown"), Label("Key"), Label("Ad"), Label("HeroName"),
                        Label("HeroNick"), Node("Stars", Json::array(), Json::array({Node("S1"), Node("S2"), Node("S3")}))});
}

// Builds a complete announcement body: the shared content plus what the pop-up has and the hub
// page lacks, namely the drop rows, the special pack's mask and buff button, and the extra links.
// The name becomes the root node's name, which BodyName reads back to tell the event body from the
// notice body.
std::string BodyTemplate(const std::string& name) {
    Json fields = ContentFields();
    fields["GotoHopscotchButton"] = Ref("Hop#engine::Button");
    fields["GotoSeasonEventButton"] = Ref("Season#engine::Button");
    fields["GotoArenaListView"] = Ref("Arena#engine::Button");
    fields["DropItemInfoTemplate"] = Ref("Row#SeasonEventDropItemInfo");
    fields["Content"] = Ref("Rows");
    fields["SpecialContent"] = Ref("Special");
    fields["SpecialMask"] = Ref("Mask");
    fields["GetSpecialBuffButton"] = Ref("Buff#engine::Button");
    // The row is a component on a child, yet its references still start at the template root,
    // hence "Row/Item" and not "Item". Limit groups the count and the countdown so that both can
    // be hidden together for an item whose limit is not shown.
    Json row = Node("Row",
                    Json::array({Type("SeasonEventDropItemInfo", {{"DisplayItem", Ref("Row/Item#UiYieldItem")},
                                                                 {"DescText", Ref("Row/Desc#engine::Text")},
                                                                 {"DropLimitText", Ref("Row/Limit/Text#engine::Text")},
                                                                 {"DropLimitRefreshTime", Ref("Row/Limit/Time#ShowTimeText")},
                                                                 {"DropLimitContent", Ref("Row/Limit")}})}),
                    Json::array({Node("Item", Json::array({Type("UiYieldItem")})), Label("Desc"),
                                 Node("Limit", Json::array(), Json::array({Label("Text"), Timer("Time")}))}));
    // The row is the source for the drop rows and must not be visible itself. It sits beside Rows
    // and Special, not inside them, so RowsOf never meets it in either list.
    row["active"] = false;
    Json children = ContentChildren();
    // The loop variable is a copy, so moving it into the children leaves nothing behind that is
    // used later.
    for (Json extra : {Btn("Hop", -500, 200), Btn("Season", -390, 200), Btn("Arena", -280, 200), Btn("Buff", -170, 200),
                       Node("Rows"), Node("Special"), Node("Mask"), row})
        children.push_back(std::move(extra));
    return TemplateOf(Node(name, Json::array({Type("SeasonEventPopupItem", fields)}), children));
}

std::string EntryTemplate() {
    // The countdown is placed 100 units away from the button, so that the two do not share a
    // centre when the entry is tapped.
    return TemplateOf(Node("Entry",
                           Json::array({Type("SeasonEventEntryView", {{"ClickBtn", Ref("Btn#engine::Button")},
                                                                      {"CountDown", Ref("Time#ShowTimeText")}})}),
                           Json::array({Btn("Btn", 0, 0), Node("Time", Json::array({Type("engine::Text"), Type("ShowTimeText")}),
                                                               Json::array(), {0, 100})})));
}

// A design row at these four instants, with bodies, entries, a page and the links the codes open.
Json EventRow(const std::string& id, const std::array<int64_t, 4>& window) {
    // The window holds the preview start, the fight start, the fight end and the close, in rising
    // order. The fixture's events share the same body and entry templates; the page path and the
    // display name are the values that carry the id. Because notice_popup is shared too, pop-ups
    // of different events count under one mark, "SE/Notice".
    Json row = testsupport::SeasonEventRow(id, window);
    row["display_name"] = "name_" + id;
    row["notice_popup"] = "SE/Notice";
    row["event_popup"] = "SE/Event";
    row["event_entry"] = "SE/EventEntry";
    row["notice_bt"] = "SE/NoticeEntry";
    row["event_style_prefab"] = "Pages/" + id;
    row["exchange_shop"] = "shop1";
    row["event_draw"] = "d1";
    row["hopscotch"] = "hop1";
    return row;
}

Json Limit(const std::string& item, int32_t num, bool show) {
    // The 100 is the length of a counting period in seconds: in the drop row test a restarted
    // period shows "0/5 100". The description is a language key, so "desc_i1" needs its line in
    // SetUp's language text to read "Wood".
    Json limit = testsupport::ItemLimitRow(item, num, 100);
    limit["show_limit"] = show;
    limit["desc"] = "desc_" + item;
    return limit;
}

// "pre" is previewed (fight from kNow + 50), "fight" fights until kNow + 120 with the pool "pool1", "late" is
// past its fight and shown until kNow + 150, "sp" fights until kNow + 400 with two SP heroes. "pre" has drop
// limits, a special pack "pack1" and a gem unlock cost; "fight" a special pack "pack2" and no cost.
class SeasonEventScreensTest : public EventHubFixture {
protected:
    // The base fixture goes first because it provides the ui, content and data used here. The
    // screens are registered before their paths are looked up, and the event rows are in place
    // before a test calls HoldEvents.
    void SetUp() override {
        EventHubFixture::SetUp();
        RegisterSeasonEventScreens();
        SpHeroBannerView::Register();
        RegisterEventCommands();
        AbstractUserCommand::ServerIp = "127.0.0.1";
        // Requests are swallowed and their callbacks are never called, so no server answer arrives
        // during a test. Player state changes through the ticks and through what a test writes
        // itself.
        AbstractCommand::RequestMethod = [](const std::shared_ptr<AbstractCommand>&, AbstractCommand::ResponseCallback) {};
        // Passes successful commands on to the data-change listener for the length of the test.
        // The handle is kept in a member, since the subscription has to last beyond SetUp.
        routing_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(&AnyDataChangeListener::CommandExecuteSuccess);
        AnyDataChangeListener::EnterGameBefore = true;
        // The expected strings of the tests come from here. The march limit line is the pattern of
        // the drop count: with 5 and 5 it gives "5/5".
        testsupport::LoadLanguage(
            {"ui_seasonevent_start_cd=Starts in\nui_seasonevent_end_cd=Ends in\nui_seasonevent_disappear_cd=Gone in\n"
             "ui_go_expedition_map=To the map\nui_go_exchange_shop=To the shop\nui_seasonevent_march_limit={0}/{1}\n"
             "desc_i1=Wood\ndesc_i2=Stone\ndesc_i3=Gold\nname_sp1=First\nname_sp2=Second\nad1=Come now\n"});
        for (const std::string& name : kTargets) ui->AddScreenTemplate(name);
        // The frame's template is just its component with no body inside; the body comes from the
        // event's row. The path is taken from the registry, and Find's result is used without a
        // check, so this must stay after the registration above.
        h.Content().Put(std::string(ScreenRegistry::Find(SeasonEventPopupView::Name)->path),
                        TemplateOf(Node(SeasonEventPopupView::Name, Json::array({Type(SeasonEventPopupView::Name)}))));
        h.Content().Put("SE/Event", BodyTemplate("EventBody"));
        h.Content().Put("SE/Notice", BodyTemplate("NoticeBody"));
        h.Content().Put("SE/EventEntry", EntryTemplate());
        h.Content().Put("SE/NoticeEntry", EntryTemplate());
        // Scene changes and shortages open no test screen, so they are written to the shared call
        // list, from which TakeOpened reports them beside the screens.
        scene_ = HudView::HudChangeSceneEvent.Subscribe([this](SceneEnum scene) {
            calls.push_back(scene == SceneEnum::Map ? "scene Map" : "scene other");
        });
        shortage_ = AbstractUserCommand::NotEnoughResourceAction.Subscribe(
            [this](PlayerResourceEnum, int32_t, GdsEnumTaskType) { calls.push_back("shortage"); });

        // At kNow this event is 50 seconds before its fight, so its countdown starts at 50. A tick
        // to kNow + 50 starts the fight, and one to kNow + 300 closes the window.
        Json pre = EventRow("pre", {kNow - 100, kNow + 50, kNow + 200, kNow + 300});
        // One shown and one hidden limit in the same list: "i1" gives a row with a count and a
        // countdown, "i2" a row with its description alone.
        pre["extra_limit"] = Json::array({Limit("i1", 5, true), Limit("i2", 5, false)});
        pre["extra_special_limit"] = Json::array({Limit("i3", 2, true)});
        pre["special_pack"] = "pack1";
        // The cost of 40 gems is one the test player cannot pay. Two tests depend on that: the
        // buff button reports a shortage, and the carousel leaves this event out. Giving the
        // player gems by default would break both.
        pre["view_cost"] = Json::array({Json::array({"c", Json::array({"p-gem", 40})})});
        Json fight = EventRow("fight", {kNow - 200, kNow - 100, kNow + 120, kNow + 200});
        // The summon and the ad text have their own schedule, from kNow - 10 to kNow + 500, which
        // is open throughout the tests. No other row here has one, so "fight" is the event whose
        // Summon button shows.
        fight["scheduled_summon"] = {{{"start_time", kNow - 10}, {"end_time", kNow + 500}, {"summon", "pool1"}}};
        fight["scheduled_ad_info"] = {{{"start_time", kNow - 10}, {"end_time", kNow + 500}, {"ad_info", "ad1"}}};
        fight["special_pack"] = "pack2";
        // Its fight ended 100 seconds before kNow, and the window stays open for another 150. In
        // this state the event button leads to the shop instead of the map.
        Json late = EventRow("late", {kNow - 300, kNow - 200, kNow - 100, kNow + 150});
        Json sp = EventRow("sp", {kNow - 200, kNow - 100, kNow + 400, kNow + 500});
        // A filled hero list is what makes the hub bind the SP hero page rather than the standard
        // one.
        sp["sp_list"] = Texts{"sp1", "sp2"};
        // The strip test expects its entries as pre, fight, late, sp, the order used here, so keep
        // that in mind when adding or moving a row.
        for (const Json& row : {pre, fight, late, sp}) data.Add("SeasonEvent", row);
        for (const char* item : {"i1", "i2", "i3"}) data.Add("Item", testsupport::ItemRow(item));
        // The display name is a language key: "name_sp1" reads "First" and "name_sp2" reads
        // "Second" on the banners. The remaining columns are filled with blanks because the tests
        // look at nothing but the name.
        for (const char* id : {"sp1", "sp2"})
            data.Add("SPTrainHero", Json{{"id", id},
                                         {"name", id},
                                         {"display_name", std::string("name_") + id},
                                         {"banner_path", ""},
                                         {"icon_path", ""},
                                         {"icon_path_black", ""},
                                         {"description", ""},
                                         {"normal_hero", ""},
                                         {"sp_hero", ""},
                                         {"train_condition", Json::array()},
                                         {"train_cost", Json::array()},
                                         {"unlock_cost", Json::array()}});
    }
    // The order runs from users to providers: subscriptions are dropped first, then the placed
    // node goes while the engine still exists, then the statics are reset, and the base fixture is
    // taken down last.
    void TearDown() override {
        routing_.Reset();
        scene_.Reset();
        shortage_.Reset();
        // A test that destroys the placed node itself must set the pointer to null, or it would be
        // destroyed here a second time.
        if (placed_) h.Engine().Destroy(placed_);
        // These are the count and the time that a shown body writes. Left in place, they would
        // carry into the next test, and one that expects a count of 1 after its first opening
        // would fail.
        for (const char* key : {"SE/Notice", "SE/Noticepopup_time"}) ForcePopupMarks::Delete(key);
        SeasonEventPopupItem::ResetStaticFields();
        SeasonEventStyleView::ResetStaticFields();
        SeasonEventDropItemInfo::ResetStaticFields();
        ViewRespondListener::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        AbstractUserCommand::ResetStaticFields();
        CommandCatalogue::Clear();
        EventHubFixture::TearDown();
    }

    // Holds the player with the events open now.
    void HoldEvents(const Json& members = Json::object()) {
        // Hold comes first because it sets up the player that the next line works on. Rows added
        // to the data later than this call are not among the events opened here, so a test adds
        // its own rows beforehand.
        Hold(members);
        user->InitSeasonEvent();
    }
    // The player-state tick at t, with the clocks there too.
    void Tick(int64_t t) {
        // The clock moves before the player state is updated, so that views redrawn by a phase
        // change already read the new time. The frames afterwards let bodies be loaded and old
        // nodes be destroyed before the test looks.
        SetNow(t);
        user->Update(t);
        h.StepFrames(3);
    }

    SeasonEventPopupView* Popup() {
        // Null covers both a frame that was never opened and one that is closed or hidden, so the
        // tests use it as "no pop-up on screen".
        engine::Node* node = UiLayer::GetUiNode(SeasonEventPopupView::Name);
        return node && node->ActiveInHierarchy() ? node->GetComponent<SeasonEventPopupView>() : nullptr;
    }
    SeasonEventPopupView* OpenPopup(const std::string& id, EventEntryEnum kind) {
        auto param = std::make_shared<SeasonEventPopupView::ViewParam>();
        param->Id = id;
        param->EventEnum = kind;
        // The parameter is cast to a pointer to the base type first. It travels in a std::any,
        // which gives a value back only under the exact type it was stored with.
        ui->Manager().ShowUi(SeasonEventPopupView::Name, std::shared_ptr<UiViewParam>(param));
        // The frame loads its body, or closes itself, within these frames. The result is therefore
        // null when the event has no phase or no body template, and callers assert on it.
        h.StepFrames(4);
        return Popup();
    }
    std::string Body(const std::string& part = "") {
        SeasonEventPopupView* popup = Popup();
        engine::Node* body = popup ? popup->PopupItem() : nullptr;
        return body ? body->Path() + (part.empty() ? "" : "/" + part) : std::string("<no body>");
    }
    // The body's template: its instance is named after it.
    std::string BodyName() {
        // The instance name can carry a suffix after a space, so it is cut at the first space; a
        // name without one is kept whole. The fallback is cut as well and comes out as "<no",
        // which still equals neither body name.
        const std::string name = Popup() && Popup()->PopupItem() ? Popup()->PopupItem()->Name() : "<no body>";
        return name.substr(0, name.find(' '));
    }
    bool Shown(const std::string& path) {
        // A missing node and an inactive one both count as not shown, and so does an active node
        // under an inactive parent.
        engine::Node* node = h.Engine().Find(path);
        return node && node->ActiveInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        engine::Node* node = h.Engine().Find(path);
        const engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("<none>");
    }
    // The seconds of a countdown and whether it runs.
    std::pair<int64_t, bool> TimeAt(const std::string& path) {
        // A missing node or component gives -1 and false, which differs from a countdown that
        // stands stopped at zero.
        engine::Node* node = h.Engine().Find(path);
        const ShowTimeText* time = node ? node->GetComponent<ShowTimeText>() : nullptr;
        return time ? std::make_pair(time->Seconds(), time->IsUpdate()) : std::make_pair(int64_t{-1}, false);
    }
    // The target screens open now, each with its parameter's text, then closed again.
    Names TakeOpened() {
        // The result follows the order of kTargets, then the recorded calls, and not the order of
        // opening. Closing the screens and emptying the call list makes every call report just
        // what happened since the last one.
        Names opened;
        for (const std::string& name : kTargets) {
            testsupport::TestScreen* screen = ui->Screen(name);
            // A target that was not opened yet may have no instance, and one opened earlier may
            // remain as an inactive node; both are skipped.
            if (!screen || !screen->GetNode()->ActiveInHierarchy()) continue;
            opened.push_back(name + Describe(screen->LastParam));
            ui->Manager().CloseUi(name);
        }
        h.StepFrames(2);
        // The list is swapped for an empty one while it is read. Entries other than scene changes
        // and shortages are dropped, because the list belongs to the base fixture and can hold
        // calls these tests do not ask about.
        for (const std::string& call : std::exchange(calls, {}))
            if (call.rfind("scene", 0) == 0 || call == "shortage") opened.push_back(call);
        return opened;
    }
    // Tries the parameter types one after another; the text starts with a space so that it can
    // follow the screen name. A shop parameter gives "ContentAExchangeShopView shop shop1", a hub
    // one "EventView EventDraw-d1". An unlisted type gives "<other>", so an unexpected parameter
    // fails the comparison instead of passing as none.
    static std::string Describe(const std::any& param) {
        if (!param.has_value()) return "";
        if (const auto* text = std::any_cast<std::string>(&param)) return " " + *text;
        if (auto shop = UiViewParam::ParamAs<ContentExchangeShopPara>(param)) return " shop " + shop->Id;
        if (auto hub = UiViewParam::ParamAs<EventViewIps>(param))
            return " " + EventView::GetId(hub->EventType, hub->Id);
        if (auto otp = UiViewParam::ParamAs<OtpIpsViewParam>(param))
            return " " + otp->PackageId + (otp->ForcePopup ? " forced" : "");
        return " <other>";
    }
    // Raises a code as a body button does; the open frames hear it.
    void Raise(Op code) {
        // The event is static and carries a plain integer, so even a number outside the enum can
        // be sent through it.
        SeasonEventPopupItem::BtnClickEvent.Invoke(static_cast<int32_t>(code));
        h.StepFrames(4);
    }
    // Places a template under the base layer; one at a time.
    engine::Node* Place(const std::string& json, const std::string& name) {
        // The parsed template is kept in a member so that it stays alive beside its instance. The
        // node pointer is overwritten on each call, so destroy the earlier node before placing
        // another.
        placedTemplate_ = engine::Template::Parse(json, name);
        placed_ = ViewHelper::InstantiateTemplate(*placedTemplate_, ui->Layer(UiLayerEnum::Base));
        h.StepFrames(3);
        return placed_;
    }

    engine::Node* placed_ = nullptr;
    std::shared_ptr<const engine::Template> placedTemplate_;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription routing_;
    Event<SceneEnum>::Subscription scene_;
    Event<PlayerResourceEnum, int32_t, GdsEnumTaskType>::Subscription shortage_;
};

// The target of the countdown changes with the phase: the fight start in the preview (50), the
// fight end during the fight (120) and the close of the window afterwards (150). The notice and
// summon buttons show during the fight, and the event button shows from the fight on.
TEST_F(SeasonEventScreensTest, TheBodyShowsTheButtonsAndTheCountdownOfEachPhase) {
    HoldEvents();
    struct Case {
        const char* id;
        bool event, notice, summon;
        int64_t countdown;
        const char* key;
        const char* label;
    };
    for (const Case& c : {Case{"pre", false, false, false, 50, "Starts in", ""},
                          Case{"fight", true, true, true, 120, "Ends in", "To the map"},
                          Case{"late", true, false, false, 150, "Gone in", "To the shop"}}) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(OpenPopup(c.id, EventEntryEnum::Event), nullptr);
        EXPECT_EQ(BodyName(), "EventBody");
        EXPECT_EQ(Shown(Body("Event")), c.event);
        EXPECT_EQ(Shown(Body("Notice")), c.notice);
        EXPECT_EQ(Shown(Body("Summon")), c.summon);
        EXPECT_EQ(TimeAt(Body("CountDown")), std::make_pair(c.countdown, true));
        EXPECT_EQ(TextAt(Body("Key")), c.key);
        // The label is read from the body's own node; in the preview its button is hidden, and the
        // text is expected to be blank.
        EXPECT_EQ(Popup()->PopupItem()->Find("Event/Label")->GetComponent<engine::Text>()->text, c.label);
        // Closing before the next case makes sure that its body is loaded afresh and not left over
        // from this one.
        Raise(Op::Close);
    }
    ASSERT_NE(OpenPopup("fight", EventEntryEnum::Event), nullptr);
    EXPECT_EQ(TimeAt(Body("Notice/Time")), std::make_pair(int64_t{120}, true)) << "the special drop runs to the fight end";
    EXPECT_EQ(TextAt(Body("Ad")), "Come now");
    EXPECT_FALSE(Shown(Body("Draw"))) << "no lucky draw in its window";
    // Two seconds pass on the clock without a player tick being asked for here: the countdown
    // falls from 120 to 118 by itself.
    Pass(2);
    EXPECT_EQ(TimeAt(Body("CountDown")).first, 118);
}

// Sends the codes straight to the frame, past the buttons. This also covers the draw code, which
// opens "EventDraw-d1" from the row although the Draw button is hidden, and the number 99, which
// is no known code: it closes the pop-up and opens nothing.
TEST_F(SeasonEventScreensTest, TheOperationCodesCloseThePopupThenOpenWhatTheyName) {
    HoldEvents();
    struct Case {
        Op code;
        Names opened;
    };
    for (const Case& c : {Case{Op::ExchangeShop, {"ContentAExchangeShopView shop shop1"}}, Case{Op::Map, {"scene Map"}},
                          Case{Op::Close, {}}, Case{Op::Summon, {"SummonShowViewNew pool1"}},
                          Case{Op::Biography, {"BookView"}}, Case{Op::Quest, {"PveListView"}},
                          Case{Op::EventDraw, {"EventView EventDraw-d1"}}, Case{Op::Hopscotch, {"EventView Hopscotch-hop1"}},
                          Case{Op::EquipExchange, {"EquipmentExchangeUpView"}}, Case{Op::Arena, {"ArenaListView"}},
                          Case{Op::SeasonEvent, {"EventView SeasonEvent-fight"}}, Case{static_cast<Op>(99), {}}}) {
        SCOPED_TRACE(static_cast<int32_t>(c.code));
        ASSERT_NE(OpenPopup("fight", EventEntryEnum::Event), nullptr);
        Raise(c.code);
        // Checked before TakeOpened, so the closing is seen as the work of the code itself and not
        // of the clean-up that follows.
        EXPECT_EQ(Popup(), nullptr) << "every code closes the pop-up";
        EXPECT_EQ(TakeOpened(), c.opened);
    }
}

// Taps real buttons, so it covers the step from a button to its code that the previous test leaves
// out. The Event button is the one that depends on the phase: it leads to the map in the fight and
// to the shop after it.
TEST_F(SeasonEventScreensTest, TheBodyButtonsRaiseTheirCodesByPhase) {
    HoldEvents();
    struct Case {
        const char* id;
        const char* button;
        Names opened;
    };
    for (const Case& c : {Case{"fight", "Event", {"scene Map"}},
                          Case{"late", "Event", {"ContentAExchangeShopView shop shop1"}},
                          Case{"fight", "Shop", {"ContentAExchangeShopView shop shop1"}},
                          Case{"fight", "Equip", {"EquipmentExchangeUpView"}}, Case{"fight", "Arena", {"ArenaListView"}},
                          Case{"fight", "Season", {"EventView SeasonEvent-fight"}}, Case{"late", "Close", {}}}) {
        SCOPED_TRACE(std::string(c.id) + " " + c.button);
        ASSERT_NE(OpenPopup(c.id, EventEntryEnum::Event), nullptr);
        h.Tap(Body(c.button));
        h.StepFrames(4);
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_EQ(TakeOpened(), c.opened);
    }
}

// The count is kept under the row's notice path even when the event body is shown, and the time
// under that path with "popup_time" added. Showing the event body and then the notice body
// therefore raises one and the same count to 2.
TEST_F(SeasonEventScreensTest, EveryShownBodyCountsUnderTheNoticeKeyAndTheNoticeButtonOpensTheNoticeBody) {
    HoldEvents();
    ASSERT_NE(OpenPopup("fight", EventEntryEnum::Event), nullptr);
    EXPECT_EQ(ForcePopupMarks::GetInt("SE/Notice"), 1);
    EXPECT_EQ(ForcePopupMarks::GetInt("SE/Noticepopup_time"), kNow);
    // Moving the clock makes the second recorded time differ from the first, so a mark that was
    // not rewritten would be noticed.
    Pass(3);
    h.Tap(Body("Notice"));
    h.StepFrames(4);
    ASSERT_NE(Popup(), nullptr) << "the notice pop-up of the same event";
    EXPECT_EQ(BodyName(), "NoticeBody");
    EXPECT_EQ(Popup()->ModelView().Id(), "fight");
    EXPECT_EQ(Popup()->ModelView().EventEnum, EventEntryEnum::Notice);
    EXPECT_EQ(ForcePopupMarks::GetInt("SE/Notice"), 2);
    EXPECT_EQ(ForcePopupMarks::GetInt("SE/Noticepopup_time"), kNow + 3);
}

// Covers three ways to open a frame that gets no body, then one frame followed through its phases:
// "pre" is opened in its preview, reloaded at the fight start and closed at the end of its window.
TEST_F(SeasonEventScreensTest, AFrameWithoutAPhaseOrABodyClosesAndAPhaseChangeReloadsOrClosesIt) {
    Json nobody = EventRow("nobody", {kNow - 200, kNow - 100, kNow + 120, kNow + 200});
    nobody["event_popup"] = "";
    // Added before HoldEvents so that it is opened with the others. The event is in its fight
    // phase, which leaves the lack of a body template as the one reason for its frame to close.
    data.Add("SeasonEvent", nobody);
    HoldEvents();
    testsupport::LogCapture log;
    EXPECT_EQ(OpenPopup("nobody", EventEntryEnum::Event), nullptr) << "no body template";
    EXPECT_EQ(OpenPopup("unheld", EventEntryEnum::Event), nullptr) << "not begun";
    // A plain string is not the parameter type the frame expects, so the frame opens without an
    // event. It does not close itself in this case, and the test has to close it before going on.
    ui->Manager().ShowUi(SeasonEventPopupView::Name, std::any(std::string("fight")));
    h.StepFrames(4);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->PopupItem(), nullptr) << "another parameter leaves the frame without an event";
    Popup()->CloseMethod();
    h.StepFrames(2);

    ASSERT_NE(OpenPopup("pre", EventEntryEnum::Event), nullptr);
    // The reference turns null once its node is destroyed. A raw pointer would dangle after the
    // reload and could not be tested.
    const engine::NodeRef first(Popup()->PopupItem());
    EXPECT_FALSE(Shown(Body("Notice")));
    // Exactly the fight start of "pre": the first second of the fight already belongs to the new
    // phase.
    Tick(kNow + 50);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(first.Get(), nullptr) << "the old body is destroyed";
    EXPECT_TRUE(Shown(Body("Notice"))) << "the fight began: the body is reloaded";
    // One count for the opening in the preview and one for the reload. The frames above that had
    // no body added nothing, or the number would be higher.
    EXPECT_EQ(ForcePopupMarks::GetInt("SE/Notice"), 2);
    // A single tick jumps over the fight end at kNow + 200 straight to the close, so the frame
    // must follow the phase it finds and cannot rely on seeing them all in turn.
    Tick(kNow + 300);
    EXPECT_EQ(Popup(), nullptr) << "the window closed";
}

// The shown rows under a parent: "<desc> <count text> <seconds>[ stopped]", or "<desc>" without a limit.
Names RowsOf(engine::Engine& engine, const std::string& parent) {
    // Turns the visible rows into lines that can be compared at once, in child order. A missing
    // parent gives a line of its own, so it cannot be mistaken for an empty list.
    Names rows;
    engine::Node* under = engine.Find(parent);
    if (!under) return {"<no " + parent + ">"};
    for (engine::Node* row : under->Children()) {
        if (!row->ActiveSelf()) continue;
        std::string line = row->Find("Desc")->GetComponent<engine::Text>()->text;
        // Looks at the group's own active flag, which decides whether this row shows a limit;
        // hidden text and time are left out of the line.
        if (row->Find("Limit")->ActiveSelf()) {
            const ShowTimeText* time = row->Find("Limit/Time")->GetComponent<ShowTimeText>();
            line += " " + row->Find("Limit/Text")->GetComponent<engine::Text>()->text + " " +
                    std::to_string(time->Seconds()) + (time->IsUpdate() ? "" : " stopped");
        }
        rows.push_back(line);
    }
    return rows;
}

TEST_F(SeasonEventScreensTest, DropRowsShowTheCountAgainstTheCapAndRedrawWhenAPeriodRestarts) {
    HoldEvents();
    // The counter is changed in the server record before the pop-up opens: 9 counted against a cap
    // of 5, with the period ending in 10 seconds. The row shows the smaller of count and cap,
    // hence "5/5 10".
    ItemLimitAndRefreshTime& wood = user->ServerSeasonEvents->at("pre").ItemNumRefreshInfo->at("i1");
    wood.Num = 9;
    wood.Time = kNow + 10;
    ASSERT_NE(OpenPopup("pre", EventEntryEnum::Event), nullptr);
    EXPECT_EQ(RowsOf(h.Engine(), Body("Rows")), (Names{"Wood 5/5 10", "Stone"})) << "above the cap shows the cap";
    // The event is still in its preview, so its first period is reckoned from the fight start: 50
    // seconds until then and 100 for the period give 150.
    EXPECT_EQ(RowsOf(h.Engine(), Body("Special")), (Names{"Gold 0/2 150"})) << "the first period ends at fight start + CD";

    // The first child is the row of "i1", since the rows follow the order of the limits in the
    // event's row.
    engine::Node* first = h.Engine().Find(Body("Rows"))->Children().front();
    const auto reward = std::dynamic_pointer_cast<YieldItemUnifiedAttr>(
        first->Find("Item")->GetComponent<UiYieldItem>()->CurrentYieldItem());
    ASSERT_NE(reward, nullptr);
    // The item is shown as a kind and not an amount: the value is 0, and the id joins the two
    // types and the attribute name to "u-u-num". The inner attribute has the shorter key "u-num".
    EXPECT_EQ(std::make_tuple(reward->Type, reward->Id, reward->Value),
              std::make_tuple(std::optional<std::string>("u"), std::optional<std::string>("u-u-num"), 0));
    const auto attr = std::dynamic_pointer_cast<UnifiedAttrItem>(reward->UnifiedAttr);
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(std::make_tuple(attr->Id, attr->Type, attr->AttrName, attr->UnifiedKey),
              std::make_tuple(std::string("i1"), std::optional<std::string>("u"), std::optional<std::string>("num"),
                              std::optional<std::string>("u-num")));

    // The tick lands on the very second the period ends. The count goes from 9 to 0 and a full
    // period of 100 seconds begins, while the pop-up stays open.
    Tick(kNow + 10);
    EXPECT_EQ(RowsOf(h.Engine(), Body("Rows")), (Names{"Wood 0/5 100", "Stone"})) << "a new period, redrawn in place";
}

TEST_F(SeasonEventScreensTest, ADeliveredRecordWithoutACounterShowsZeroWithNoCountdownLoggedOnce) {
    HoldEvents();
    testsupport::LogCapture log;
    // The server record stays but its counters are emptied, so the row falls back to zero with a
    // stopped countdown. The row without a shown limit is not affected.
    user->ServerSeasonEvents->at("pre").ItemNumRefreshInfo = Dict<ItemLimitAndRefreshTime>{};
    // The body is opened twice because the message must appear once in total, not once for each
    // opening.
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_NE(OpenPopup("pre", EventEntryEnum::Event), nullptr);
        EXPECT_EQ(RowsOf(h.Engine(), Body("Rows")), (Names{"Wood 0/5 0 stopped", "Stone"}));
        Raise(Op::Close);
    }
    size_t logged = 0;
    // The comparison adds 1 for an entry that contains the text and 0 for another, so the sum is
    // the number of matching log entries.
    for (const auto& entry : log.Entries()) logged += entry.text.find("holds no counter of i1") != std::string::npos;
    EXPECT_EQ(logged, 1u);

    user->ServerSeasonEvents = Dict<ServerSeasonEvent>{};
    ASSERT_NE(OpenPopup("pre", EventEntryEnum::Event), nullptr);
    EXPECT_EQ(RowsOf(h.Engine(), Body("Special")), (Names{"Gold 0/2 0 stopped"})) << "no server record at all";
}

// Follows the special pack through "pre", whose cost cannot be paid, and then "fight", which has
// no cost. The mask depends on the purchase count of the pack, the button on the cost.
TEST_F(SeasonEventScreensTest, TheSpecialPackMaskLiftsOnAPurchaseAndAFailingCostBlocksTheBuff) {
    HoldEvents();
    ASSERT_NE(OpenPopup("pre", EventEntryEnum::Event), nullptr);
    EXPECT_TRUE(Shown(Body("Mask")));
    EXPECT_FALSE(h.Engine().Find(Body("Buff"))->GetComponent<engine::Button>()->interactable);
    // Drawing the body already checks the cost to set the button's state. That check must stay
    // silent, or the shortage would be reported on opening.
    EXPECT_EQ(TakeOpened(), Names{}) << "the redraw opens no shortage screen";
    // The button is not interactable, so its handler is invoked directly; this shows that the
    // handler checks the cost itself and does not rely on the disabled state.
    h.Engine().Find(Body("Buff"))->GetComponent<engine::Button>()->onClick.Invoke();
    h.StepFrames(2);
    EXPECT_EQ(TakeOpened(), Names{"shortage"}) << "the press reports the shortage and opens no package";

    const engine::NodeRef body(Popup()->PopupItem());
    // The count is written before the event is raised, because the mask is redrawn from the count.
    // No frames are stepped in between, so the redraw has to happen within the event call.
    user->OneTimePackageBuyCount = Dict<int32_t>{{"pack1", 1}};
    ViewRespondListener::OtpBuySuccessEvent.Invoke();
    EXPECT_FALSE(Shown(Body("Mask"))) << "bought: the mask lifts";
    EXPECT_EQ(body.Get(), Popup()->PopupItem()) << "without reopening";
    Raise(Op::Close);
    ASSERT_NE(OpenPopup("pre", EventEntryEnum::Event), nullptr);
    EXPECT_FALSE(Shown(Body("Mask"))) << "bought before the opening";
    Raise(Op::Close);

    // The purchase above was for "pack1", so the mask of "pack2" is still up. With no cost to
    // fail, the press goes through to the package pop-up.
    ASSERT_NE(OpenPopup("fight", EventEntryEnum::Event), nullptr);
    EXPECT_TRUE(Shown(Body("Mask")));
    h.Tap(Body("Buff"));
    h.StepFrames(4);
    EXPECT_NE(Popup(), nullptr) << "the buff raises no code";
    EXPECT_EQ(TakeOpened(), Names{"OneTimePackagePopupView pack2"});
}

// A hub page holding both pages' components, so the binding shows which one the event gets.
std::string PageTemplate() {
    // Both page components sit on the same root node, and the hub fills the one that suits the
    // event. The other keeps an empty model id, which is how the test sees that it was left alone.
    Json standard = ContentFields();
    standard["CountDownBanner"] = Ref("Banner#ShowTimeText");
    standard["CountDownKeyTextBanner"] = Ref("BannerKey#engine::Text");
    standard["GotoArenaListViewButton"] = Ref("Arena#engine::Button");
    Json banner = Node("SPHeroBanner",
                       Json::array({Type("SpHeroBannerView", {{"SpHeroName", Ref("List/SPHeroBanner/Name#engine::Text")}})}),
                       Json::array({Label("Name")}));
    // The banner is the item template of the list and stays hidden; the list shows instances of
    // it.
    banner["active"] = false;
    Json list = Node("List",
                     Json::array({Type("engine::Image"),
                                  Type("engine::ScrollRect", {{"content", Ref("List/Content")}, {"horizontal", false}}),
                                  Type("engine::LoopListView", {{"itemTemplates", Json::array({Ref("List/SPHeroBanner")})}})}),
                     Json::array({Node("Content"), banner}), {0, -300});
    // Gives the list a fixed area of 600 by 600, in which the test looks for both banners among
    // the shown items.
    list["rect"]["sizeDelta"] = {600, 600};
    Json children = ContentChildren();
    for (Json extra : {Timer("Banner"), Label("BannerKey"), Btn("Arena", -500, 200), list})
        children.push_back(std::move(extra));
    return TemplateOf(Node("Page",
                           Json::array({Type("SeasonEventStyleView", standard),
                                        Type("SeasonEventSpHeroStyleView", {{"LoopListView", Ref("List#engine::LoopListView")}})}),
                           children));
}

TEST_F(SeasonEventScreensTest, TheHubGivesTheStandardPageOrTheSpHeroBannersAndThePageActsDirectly) {
    PutHubTemplate();
    // The content paths match the page path that EventRow derives from the id. "pre" gets no page,
    // so this test cannot open the hub on it.
    for (const char* id : {"fight", "late", "sp"}) h.Content().Put(std::string("Pages/") + id, PageTemplate());
    HoldEvents();
    // The page is looked up anew on each use, because the hub is closed and opened again between
    // the parts and a stored pointer could belong to an earlier page.
    const auto page = [this] { return Hub()->GetNode()->GetComponentInChildren<SeasonEventStyleView>(); };
    const auto path = [&page](const std::string& part) { return page()->GetNode()->Path() + "/" + part; };

    ASSERT_NE(OpenHub(std::make_shared<EventViewIps>(EventType::SeasonEvent, "late")), nullptr);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->ModelView().Id(), "late");
    EXPECT_TRUE(page()->GetNode()->GetComponent<SeasonEventSpHeroStyleView>()->ModelView().Id().empty());
    EXPECT_EQ(TimeAt(path("Banner")), std::make_pair(int64_t{150}, true));
    EXPECT_EQ(TextAt(path("BannerKey")), "Gone in");
    h.Tap(path("Event"));
    h.StepFrames(3);
    EXPECT_EQ(TakeOpened(), Names{"ContentAExchangeShopView shop shop1"}) << "in the pre-end the shop, directly";
    // The hub is still open after the shop has come up: a page button acts by itself and does not
    // go through the pop-up's codes, which would close a frame.
    ASSERT_NE(Hub(), nullptr);
    Hub()->CloseMethod();
    h.StepFrames(2);

    ASSERT_NE(OpenHub(std::make_shared<EventViewIps>(EventType::SeasonEvent, "fight")), nullptr);
    EXPECT_EQ(page()->ModelView().Id(), "fight");
    // During the fight this button asks for the event view to be closed and opens nothing. Without
    // a listener the press has no visible effect, so the same tap is repeated below with one.
    h.Tap(path("Event"));
    h.StepFrames(2);
    EXPECT_EQ(TakeOpened(), Names{}) << "nothing listens to the close";
    int closes = 0;
    // The handle keeps the subscription alive to the end of the test. The count is checked right
    // after a single tap, before any other button is used.
    const auto listening = SeasonEventStyleView::CloseEventViewEvent.Subscribe([&closes] { ++closes; });
    h.Tap(path("Event"));
    h.StepFrames(2);
    EXPECT_EQ(closes, 1);
    for (const auto& [button, opened] : {std::make_pair("Book", "BookView"), std::make_pair("Arena", "ArenaListView")}) {
        h.Tap(path(button));
        h.StepFrames(3);
        EXPECT_EQ(TakeOpened(), Names{opened});
    }
    // The notice is the page button that leads back to the announcement frame, with the same event
    // and the notice kind.
    h.Tap(path("Notice"));
    h.StepFrames(4);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->ModelView().Id(), "fight");
    EXPECT_EQ(Popup()->ModelView().EventEnum, EventEntryEnum::Notice);
    Raise(Op::Close);
    Hub()->CloseMethod();
    h.StepFrames(2);

    ASSERT_NE(OpenHub(std::make_shared<EventViewIps>(EventType::SeasonEvent, "sp")), nullptr);
    auto* sp = Hub()->GetNode()->GetComponentInChildren<SeasonEventSpHeroStyleView>();
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->ModelView().Id(), "sp");
    EXPECT_TRUE(page()->ModelView().Id().empty()) << "the standard page stays unbound";
    engine::LoopListView* list = sp->LoopListView.Get();
    ASSERT_EQ(list->ItemTotalCount(), 2);
    Names banners;
    // An index that is not shown gives null and is skipped; the list of names would then be too
    // short and the comparison below would fail.
    for (int i = 0; i < 2; ++i)
        if (engine::Node* item = list->ShownItemByIndex(i)) banners.push_back(item->Find("Name")->GetComponent<engine::Text>()->text);
    EXPECT_EQ(banners, (Names{"First", "Second"}));
    // With two heroes the valid indexes are 0 and 1. The one just past the end and the negative
    // one must give null, so that the list can ask beyond its data.
    EXPECT_EQ(sp->GetItemByIndex(*list, 2), nullptr);
    EXPECT_EQ(sp->GetItemByIndex(*list, -1), nullptr);
}

std::string StripTemplate(EventEntryEnum kind) {
    // The entries' buttons sit at the origin of their own template, so the layout group is what
    // keeps neighbouring entries apart. The kind is stored as its number and decides which phases
    // the strip lists.
    return TemplateOf(Node("Strip",
                           Json::array({Type("SeasonEventHudView", {{"Content", Ref("Content")},
                                                                    {"UserDataCommandTypeEnums", Json::array({15})},
                                                                    {"EntryType", static_cast<int32_t>(kind)}})}),
                           Json::array({Node("Content", Json::array({Type("engine::HorizontalLayoutGroup", {{"spacing", 20}})}))})));
}

// The event strip lists all four events, the notice strip the two in their fight. The number
// beside each id is the same countdown as in the body: 50 to the fight start, 120 and 400 to a
// fight end, 150 to the close.
TEST_F(SeasonEventScreensTest, TheHudStripsListTheirPhasesAndAnEntryOpensItsKindOfPopup) {
    HoldEvents();
    const auto entries = [this] {
        Names out;
        for (const auto& entry : placed_->GetComponent<SeasonEventHudView>()->EntryList())
            out.push_back(entry.Get()->ModelView().Id() + " " + std::to_string(entry.Get()->CountDown.Get()->Seconds()));
        return out;
    };
    struct Case {
        EventEntryEnum kind;
        Names listed;
        const char* body;
    };
    for (const Case& c : {Case{EventEntryEnum::Event, {"pre 50", "fight 120", "late 150", "sp 400"}, "EventBody"},
                          Case{EventEntryEnum::Notice, {"fight 120", "sp 400"}, "NoticeBody"}}) {
        SCOPED_TRACE(static_cast<int32_t>(c.kind));
        Place(StripTemplate(c.kind), "Strip");
        EXPECT_EQ(entries(), c.listed);
        // The first entry listed is "fight" in the notice strip, "pre" in the event strip.
        h.Tap(placed_->GetComponent<SeasonEventHudView>()->EntryList().front().Get()->ClickBtn.Get()->GetNode()->Path());
        h.StepFrames(4);
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(Popup()->ModelView().EventEnum, c.kind);
        EXPECT_EQ(BodyName(), c.body);
        Raise(Op::Close);
        h.Engine().Destroy(placed_);
        // Cleared because TearDown destroys whatever this pointer still names, and the strip is
        // already gone.
        placed_ = nullptr;
        h.StepFrames(1);
    }

    // The flag is static and outlives the fixture, so it has to be set back to false within the
    // test.
    TutorialManager::IsGuiding = true;
    Place(StripTemplate(EventEntryEnum::Notice), "Strip");
    EXPECT_EQ(entries(), Names{}) << "empty while a guide runs";
    TutorialManager::IsGuiding = false;
    // The tick refreshes the strip and also starts the fight of "pre", which now joins the list
    // with 150 seconds to its end at kNow + 200. The other two have 50 seconds less: 120 becomes
    // 70 and 400 becomes 350.
    Tick(kNow + 50);
    EXPECT_EQ(entries(), (Names{"pre 150", "fight 70", "sp 350"})) << "the next refresh fills it";
}

TEST_F(SeasonEventScreensTest, TheCarouselEntryCountsToTheFightEndAndLeavesOnceItIsOver) {
    // The reference "#engine::Button" has an empty path and so means the root node itself, which
    // is the button of this entry.
    Json carousel = Node("Season",
                         Json::array({Type("engine::Image"), Type("engine::Button"),
                                      Type("SeasonEventHudEntry", {{"EnterButton", Ref("#engine::Button")},
                                                                   {"ShowTimeText", Ref("Time#ShowTimeText")}})}),
                         Json::array({Timer("Time")}));
    // Replaces the strip entry under the same content path for this test, before the panel is
    // placed and loads it. The rows share that path, so the change holds for every event here.
    h.Content().Put("SE/EventEntry", TemplateOf(carousel));
    HoldEvents();
    Place(TemplateOf(Node("Events", Json::array({Type("EventEntryHudView", {{"OpenCarousel", true}, {"Content", Ref("Content")}})}),
                          Json::array({Node("Content")}))),
          "Events");
    auto* panel = placed_->GetComponent<EventEntryHudView>();
    panel->RefreshView();
    h.StepFrames(3);
    EXPECT_EQ(panel->CarouselList(), (Names{"SeasonEvent-fight", "SeasonEvent-sp"}))
        << "the pre-end event expired during its SetData; the previewed one fails its cost";
    EventEntryButton* fight = panel->Entry("SeasonEvent-fight");
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(dynamic_cast<SeasonEventHudEntry*>(fight)->ShowTimeText.Get()->Seconds(), 120);
    h.Tap(fight->GetNode()->Path());
    h.StepFrames(3);
    EXPECT_EQ(TakeOpened(), Names{"EventView SeasonEvent-fight"});

    // Enabled again after its fight ended, it asks to leave at once.
    fight->GetNode()->SetActive(false);
    // Ten seconds past the end of this fight. Only the clock moves and the player state is not
    // updated, so the removal comes from the entry checking its time when it is enabled. "sp"
    // still has 270 seconds left and stays.
    SetNow(kNow + 130);
    fight->GetNode()->SetActive(true);
    h.StepFrames(2);
    // The entry is asked for by name and the earlier pointer is not used again, since its node may
    // have been destroyed.
    EXPECT_EQ(panel->Entry("SeasonEvent-fight"), nullptr);
    EXPECT_EQ(panel->CarouselList(), Names{"SeasonEvent-sp"});
}

// The dot needs at least one exchange with a remaining use: "a" with 0 and "b" with 2 light it. An
// empty dictionary and a player without the record both leave it off.
TEST_F(SeasonEventScreensTest, TheRedDotShowsOnlyForAnExchangeWithUsesLeft) {
    HoldEvents();
    Place(TemplateOf(Node("Dot", Json::array({Type("SeasonEventEquipExchangeRedPoint", {{"RedPointObject", Ref("Red")}})}),
                          Json::array({Node("Red")}))),
          "Dot");
    const auto exchange = [](const char* id, int32_t remain) {
        auto up = std::make_shared<EquipmentUp>();
        up->Id = id;
        up->RemainTimes = remain;
        return std::make_pair(std::string(id), up);
    };
    struct Case {
        const char* name;
        std::optional<EquipmentUpIdDict> exchanges;
        bool shown;
    };
    // The order matters: the last case follows the one that lights the dot, so it proves that the
    // dot is also switched off and not just left unlit.
    for (const Case& c : {Case{"none", EquipmentUpIdDict{}, false}, Case{"no record", std::nullopt, false},
                          Case{"used up", EquipmentUpIdDict{exchange("a", 0)}, false},
                          Case{"one left", EquipmentUpIdDict{exchange("a", 0), exchange("b", 2)}, true},
                          Case{"used up again", EquipmentUpIdDict{exchange("b", 0)}, false}}) {
        SCOPED_TRACE(c.name);
        user->EquipmentUpEvents = c.exchanges;
        // Switching the node off and on makes the component read the player again. The result is
        // checked without stepping a frame, so the dot must be set while the node is being
        // enabled.
        placed_->SetActive(false);
        placed_->SetActive(true);
        EXPECT_EQ(placed_->Find("Red")->ActiveSelf(), c.shown);
    }
}

TEST_F(SeasonEventScreensTest, TheStaticsAreClearedByTheirResetsUnderTheReloadNames) {
    // Add leaves the handler in place until it is removed by its token, whereas a subscription
    // handle would take it away by itself. Both events are therefore filled when the resets run.
    const EventToken click = SeasonEventPopupItem::BtnClickEvent.Add([](int32_t) {});
    const EventToken close = SeasonEventStyleView::CloseEventViewEvent.Add([] {});
    for (const char* name : {"SeasonEventPopupItem", "SeasonEventStyleView"}) {
        // The resets are looked up by the type names as text, so renaming a registration makes the
        // lookup fail here. The result is asserted before it is called.
        const auto reset = StaticResetRegistry::Find(name);
        ASSERT_TRUE(reset) << name;
        reset();
    }
    EXPECT_TRUE(SeasonEventPopupItem::BtnClickEvent.Empty());
    EXPECT_TRUE(SeasonEventStyleView::CloseEventViewEvent.Empty());
    // The tokens refer to handlers that the resets have already cleared, so this also runs a
    // removal that finds nothing.
    SeasonEventPopupItem::BtnClickEvent.Remove(click);
    SeasonEventStyleView::CloseEventViewEvent.Remove(close);
}

// Needs no engine, screens or player, so it runs without the fixture. The log text is the id, a
// dash and the kind; with an empty id the dash stays, giving "-Event".
TEST(SeasonEventPopupViewParamTest, TheViewLogNamesTheEventAndTheKindOfItsEntry) {
    for (const auto& [kind, id, log] : {std::tuple{EventEntryEnum::Notice, "season_ember", "season_ember-Notice"},
                                        std::tuple{EventEntryEnum::Event, "season_ember", "season_ember-Event"},
                                        std::tuple{EventEntryEnum::Event, "", "-Event"}}) {
        SeasonEventPopupViewParam param;
        param.EventEnum = kind;
        param.Id = id;
        EXPECT_EQ(param.ToViewDataLog(), log);
    }
}

}  // namespace
}  // namespace eventhub_test

