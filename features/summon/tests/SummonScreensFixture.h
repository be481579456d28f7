#pragma once
// The summon animation and results screens on their sample templates over a UI on the engine harness, with
// the pool page model sending the pull to the loopback game server and the response listener routing its
// reply. A trace hears what a player would notice, in order: screens shown and gone ("open <name>", "close
// <name>", seen after each frame), each reveal as it ends ("reveal <shown name>", " month" for a month hero),
// sounds ("sound <key>", "music <key>", "music stop"), tutorial steps ("step <n>") and repeat presses
// ("repeat <i> <pool>").
// Designs beside those of SummonDesign: heroes "hr" (Red), "hg" (Green), "hm" (Red, the season hero),
// troops "tg" (Green) and "t1" (Red).

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/TutorialStepEventEnum.h"
#include "features/heroes/HeroesRegistration.h"
#include "features/heroes/reveal/CollectHeroTroopShowView.h"
#include "features/heroes/reveal/ReceiveHeroCard.h"
#include "features/heroes/reveal/ReceiveHeroListView.h"
#include "features/summon/SummonHeroReceive.h"
#include "features/summon/SummonView.h"
#include "features/summon/SummonHeroReceiveEffect.h"
#include "features/summon/SummonScreens.h"
#include "features/summon/SummonShowEffectView.h"
#include "features/summon/SummonShowModelView.h"
#include "features/summon/tests/SummonFixture.h"
#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/FloatTips.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/UiCardTypes.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/params/CommonReceiveIps.h"
#include "ui/respond/HeroEquipmentRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace summon_test {

using Trace = std::vector<std::string>;

inline const char* kSampleTemplates[] = {
    "Summon/SummonProcess/Templates/SummonShowEffectView",
    "Summon/SummonShowView/Templates/SummonResultShow",
    "Summon/SummonProcess/Templates/CollectHeroTroopShowView",
    "Summon/SummonProcess/Castings/SummonProcessLoopVfx",
    "Summon/SummonProcess/Castings/SummonProcessLightningNone",
    "Summon/SummonProcess/Castings/SummonProcessLightningRed",
    "Summon/SummonProcess/Castings/SummonProcessLightningGreen",
    "Summon/SummonProcess/Castings/SummonProcessLightningBlue",
    "Hero/ReceiveHeroTroopCard/Castings/SummonNromalCard",
    "Hero/ReceiveHeroTroopCard/Castings/SummonMonthHeroCard",
    "Hero/ReceiveHeroTroopCard/Prefabs/ReceiveHeroCard",
    "Hero/ReceiveHeroTroopCard/Prefabs/ReceiveTroopCard",
};

inline const char* kScreenTexts =
    "name_hr=Red Archer\nname_hg=Green Sage\nname_h1=Blue One\nname_h2=Blue Two\n"
    "name_hm=Season Hero\nname_tg=Green Pikes\nname_t1=Red Pikes\nui_free=Free\n"
    "ui_random_num={0}~{1}";

class SummonScreensFixture : public SummonServerFixture {
protected:
    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        RegisterUiWidgetTypes();
        RegisterUiCardTypes();
        RegisterHeroes();
        RegisterSummonScreens();
        SummonServerFixture::SetUp();
        ui = std::make_unique<testsupport::UiFixture>(h);
        InstallViewHelperHooks();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        h.Engine().ActiveScene()->CreateRoot("CardArt")->AddComponent<HeroResourceConfig>();
        for (const char* address : kSampleTemplates)
            h.Content().Put(address,
                            testsupport::ReadTestFile(std::string("content/sample/catalogue/") + address + ".json"));
        ui->AddScreenTemplate("CommonReceivePopupView");
        testsupport::PutFloatTipTemplates(h);
        for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
        RegisterHeroEquipmentRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        testsupport::LoadLanguage({kScreenTexts});

        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { trace.push_back("sound " + key); };
        StartupHooks::SoundManagerPlaySplitSound = [this](const std::string& key) { trace.push_back("music " + key); };
        StartupHooks::SoundManagerStopSplitPlaylist = [this] { trace.push_back("music stop"); };
        auto revealEnds = [this] {
            engine::Node* node = UiLayer::GetUiNode(CollectHeroTroopShowView::Name);
            CollectHeroTroopShowView* reveal = node ? node->GetComponent<CollectHeroTroopShowView>() : nullptr;
            if (!reveal) return;
            trace.push_back("reveal " + reveal->NameText->text + (Shown(reveal->MonthHeroShowTip) ? " month" : ""));
        };
        CollectHeroTroopShowView::ViewCloseAction.Add(revealEnds);
        CollectHeroTroopShowView::SkipAnimationEvent.Add(revealEnds);
        Messenger::AddListener<TutorialStepEventEnum>(TutorialStepEventName, [this](TutorialStepEventEnum step) {
            trace.push_back("step " + std::to_string(static_cast<int32_t>(step)));
        });
        repeatToken = SummonHeroReceive::SummonClickEvent.Add([this](int32_t index, const std::string& pool) {
            trace.push_back("repeat " + std::to_string(index) + " " + pool);
        });
        LoadingItemBase::AllCompleteEvent.Invoke();
        h.StepFrames(2);
    }
    void TearDown() override {
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        StartupHooks::SoundManagerPlaySplitSound = nullptr;
        StartupHooks::SoundManagerStopSplitPlaylist = nullptr;
        ui.reset();
        // The engine goes without disabling what is still shown: the entries' subscriptions go here.
        SummonView::ResetStaticFields();
        SummonHeroReceive::ResetStaticFields();
        SummonShowEffectView::ResetStaticFields();
        CollectHeroTroopShowView::ResetStaticFields();
        ReceiveHeroListView::ResetStaticFields();
        ReceiveHeroCard::ResetStaticFields();
        ReceiveTroopCard::ResetStaticFields();
        ViewRespondListener::ResetStaticFields();
        RespondRoutes::Clear();
        Messenger::ResetStaticFields();
        I18N::ResetStaticFields();
        GdsAbstractFighter::ResetStaticFields();
        SummonServerFixture::TearDown();
        AssetBundleManager::ResetStaticFields();
    }
    void AddRows() override {
        auto hero = [&](const char* id, int element) {
            Json row = testsupport::PlayerDesignData::HeroRow(id, 5, "1", element);
            row["display_name"] = std::string("name_") + id;
            design.data.Add("Hero", row);
        };
        hero("hr", 3);
        hero("hg", 5);
        hero("hm", 3);
        Json green = testsupport::PlayerDesignData::TroopRow("tg", 3, 5);
        green["display_name"] = "name_tg";
        design.data.Add("Troop", green);
        MoreRows();
    }
    virtual void MoreRows() {}

    // The pool page of `pool` for the running player.
    void Page(const std::string& pool) {
        page = std::make_unique<SummonShowModelView>();
        page->SummonId = pool;
        page->UpdateInternalData();
    }
    // Opens the animation screen as the pool page does, its action making the pull of that size.
    void OpenPull(const std::string& pool, int32_t times, const std::string& screenPool) {
        ui->Manager().ShowUi(
            SummonShowEffectView::Name,
            SummonShowEffectView::ViewParam{[this, pool, times] { page->SummonButtonClick(times, pool); }, screenPool});
    }
    void OpenPull(const std::string& pool = "p3", int32_t times = 0) { OpenPull(pool, times, pool); }
    // Steps until the condition holds, waiting on the loopback server between frames.
    bool Until(const std::function<bool()>& condition) {
        using namespace std::chrono_literals;
        return h.RunUntilExternal(
            [&] {
                Watch();
                return condition();
            },
            10s);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            h.Step();
            Watch();
        }
    }
    void Seconds(double seconds) {
        const double end = Now() + seconds - 1e-9;
        while (Now() < end) Step();
    }
    // Records the screens that were shown or went since the last frame.
    void Watch() {
        for (const char* name : {SummonShowEffectView::Name, SummonHeroReceive::Name, "CommonReceivePopupView"}) {
            engine::Node* node = ui->Manager().CheckUiExistInStack(name) ? UiLayer::GetUiNode(name) : nullptr;
            const bool now = node && node->ActiveInHierarchy();
            bool& was = open[name];
            if (now != was) trace.push_back(std::string(now ? "open " : "close ") + name);
            was = now;
        }
        if (everyFrame) everyFrame();
    }
    double Now() { return h.Engine().RealtimeSinceStartup(); }

    template <class V>
    V* Screen(const char* name) {
        if (!ui->Manager().CheckUiExistInStack(name)) return nullptr;
        engine::Node* node = UiLayer::GetUiNode(name);
        return node && node->ActiveInHierarchy() ? node->GetComponent<V>() : nullptr;
    }
    SummonShowEffectView* Effect() { return Screen<SummonShowEffectView>(SummonShowEffectView::Name); }
    SummonHeroReceive* Results() { return Screen<SummonHeroReceive>(SummonHeroReceive::Name); }
    CollectHeroTroopShowView* Reveal() { return Screen<CollectHeroTroopShowView>(CollectHeroTroopShowView::Name); }
    // The name of the first child of a node, or "" when it has none.
    static std::string FirstChild(const engine::NodeRef& node) {
        engine::Node* holder = node.Get();
        if (!holder || holder->Children().empty()) return std::string();
        // A copy of a template is named after it.
        const std::string& name = holder->Children().front()->Name();
        return name.substr(0, name.find(" (Copy)"));
    }
    static bool Shown(const engine::NodeRef& node) { return node.Get() && node->ActiveSelf(); }
    template <class W>
    static bool Shown(const engine::Ref<W>& widget) {
        return widget.Get() && widget->GetNode()->ActiveSelf();
    }
    // The instance ids of the result cards under a holder, in sibling order.
    static Names Cards(const engine::NodeRef& holder) {
        Names ids;
        if (engine::Node* node = holder.Get())
            for (engine::Node* child : node->Children())
                if (auto* card = child->GetComponent<SummonHeroReceiveEffect>()) ids.push_back(card->CardId());
        return ids;
    }
    static std::string EffectPath(const char* child) {
        return std::string("UiCanvas/Normal/") + SummonShowEffectView::Name + "/" + child;
    }
    static std::string ResultsPath(const char* child) {
        return std::string("UiCanvas/Popup/") + SummonHeroReceive::Name + "/" + child;
    }
    // Lets every reveal close by itself until the card grid is laid out.
    void UntilGrid() {
        for (int i = 0; i < 4000 && !(Results() && Shown(Results()->SummonResultShowNode)); ++i) Step();
    }
    // Steps until the repeat buttons show, or the card phase has ended without them.
    void UntilCardPhaseEnds() {
        for (int i = 0; i < 4000; ++i) {
            SummonHeroReceive* results = Results();
            if (!results || Shown(results->SummonButtonsNode)) return;
            if (results->CloseButton->interactable && !Shown(results->ExtraLootNode)) {
                Step(3);
                return;
            }
            Step();
        }
    }
    // Replies to "summon" with these members and runs the pull to its lightning and on to the results screen.
    void PullToResults(Json reply, const std::string& pool = "p3", int32_t times = 0) {
        server.Reply("summon", std::move(reply));
        OpenPull(pool, times);
        ASSERT_TRUE(Until([this] { return Results() != nullptr; }));
    }
    // The received-heroes and troops the reply adds are held by the player after the command applies it.
    std::shared_ptr<UserData> Rich(const std::string& extra = "") {
        return Player(R"("items": {"scroll": {"id": "scroll", "num": 50}}, "channel_gem": {"free": 100000})" +
                      (extra.empty() ? std::string() : ", " + extra));
    }

    std::unique_ptr<testsupport::UiFixture> ui;
    std::unique_ptr<SummonShowModelView> page;
    Trace trace;
    std::map<std::string, bool> open;
    // Run after each frame the fixture steps.
    std::function<void()> everyFrame;
    EventToken repeatToken = 0;
};

}  // namespace summon_test
