/*
 * Draws the co-op page of the alliance hall and leads the player from it into the co-op scene.
 * SetData hands the map id to the model; Refresh hides every panel and RefreshStatus then shows
 * those of the current state, with a countdown whose end redraws the page or reloads the alliance.
 * The fight button requests the stages, and the answer arrives as an event that starts
 * LoadResourceRoutine, which loads the map and HUD templates before switching scenes. Button and
 * event listeners live from OnEnable to OnDisable. InstallHallPage is how the hall gets the page,
 * and RegisterType must make its type known first.
 */
#include "features/coop/coop/GveView.h"

#include <algorithm>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceView.h"
#include "features/coop/coop/GveAllianceCommands.h"
#include "features/coop/coop/GveHudView.h"
#include "features/coop/coop/GveMapViewManager.h"
#include "features/coop/coop/GveUserCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/alliance/GdsGveSeason.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ContentExchangeShopPara.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"

namespace {

using PlinthUtils::Utility;

// Without a UiManager the request is dropped silently, so the click handlers below need no check
// of their own.
void OpenFromGvePage(const std::string& name, const std::any& param = {}) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

// The path comes from the screen registry, so the template loaded ahead is the one registered for
// the HUD; an unregistered screen gives an empty path.
std::string HudTemplatePath() {
    const ScreenEntry* entry = ScreenRegistry::Find(GveView::HudViewName);
    return entry ? std::string(entry->path) : std::string();
}

}  // namespace

// The hall is kept before the model gets its data, so that it is in place for any redraw the new
// data sets off: RefreshStatus may need it to reload the alliance.
void GveView::SetData(std::string gveId, AllianceView* allianceView) {
    _allianceView = allianceView;
    ModelView().SetData(std::move(gveId));
}

// Everything is switched off first because the cases of RefreshStatus only switch things on. A
// panel added to the page must join this list, or it stays visible after the state that showed it
// has passed.
void GveView::Refresh() {
    for (const engine::NodeRef* node :
         {&Rank, &DefaultDisplay, &SubscribePanel, &FightPanel, &TimeDownObj, &WaitSelectionPanel, &WaitOpenPanel,
          &MidTipPanel, &NoRankTip, &ClosedTip, &UnlockTip})
        Utility::SetActive(*node, false);
    if (engine::Text* lock = LockTip.Get()) lock->GetNode()->SetActive(false);
    // Both buttons are enabled again only in the Fighting and Settlement states.
    Utility::SetInteractable(SetHeroButton, false);
    Utility::SetInteractable(RankXButton, false);
    RefreshStatus();
}

// An empty result means "no picture" and makes RefreshStageInfoView leave the current one in
// place.
std::string GveView::SeasonTitleIconPath() {
    const GveModelView& model = ModelView();
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    if (!model.GdsGveSeason || !user) return std::string();
    // A season of a kind the player holds no co-op of has no chapter to take the picture from.
    try {
        // Which map the picture comes from depends on the player's own normal and activity map
        // ids, so both are handed over.
        return model.GdsGveSeason->GetSeasonPath(user->NormalGveId, user->ActivityGveId).value_or(std::string());
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("GveView: no season picture: ") + e.what());
        return std::string();
    }
}

// Without a season the title key is empty and the picture stays as it was, but the season button
// is still enabled.
void GveView::ShowSeasonTitle() {
    const GveModelView& model = ModelView();
    RefreshStageInfoView(model.GdsGveSeason ? model.GdsGveSeason->DisplayName : std::string(), true, false,
                         SeasonTitleIconPath());
}

void GveView::RefreshStatus() {
    GveModelView& model = ModelView();
    // One reading of the server time serves all the clocks of this redraw, so two clocks with the
    // same target show the same remaining time.
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // The countdown callbacks can run long after this call, when the page may be gone. They hold
    // this reference instead of the bare pointer and do nothing once it is empty.
    engine::Ref<GveView> self(this);
    auto refreshData = [self] {
        if (GveView* view = self.Get()) view->ModelView().RefreshData();
    };
    switch (model.GveStatus) {
        case GveStatus::Lock:
            Utility::SetActive(MidTipPanel, true);
            if (engine::Text* lock = LockTip.Get()) lock->GetNode()->SetActive(true);
            Utility::SetTextContent(LockTip, I18N::GetString("ui_gve_alliance_not_unlock",
                                                             {model.UnlockAlliancePower, model.UnlockTitanStar}));
            RefreshStageInfoView("gve_not_unlock_title", false, true, RulesIconPath);
            break;
        case GveStatus::NotOpen:
            Utility::SetActive(MidTipPanel, true);
            Utility::SetActive(ClosedTip, true);
            RefreshStageInfoView("gve_not_idle_title", false, true, RulesIconPath);
            break;
        case GveStatus::HaveNotChoose:
            Utility::SetActive(DefaultDisplay, true);
            Utility::SetActive(MidTipPanel, true);
            Utility::SetActive(UnlockTip, true);
            // Members who may choose the season get the panel with the choice, the others the one
            // that asks them to wait.
            Utility::SetActive(model.CanChoice ? SubscribePanel : WaitSelectionPanel, true);
            RefreshStageInfoView("ui_gve_tap_to_choose", true, false, RulesIconPath);
            // When this clock runs out the model still lacks a chosen season, so the alliance is
            // loaded again instead of redrawing from the same data.
            RefreshTimeDownView(true, model.FightStartTime - now, "gve_cd_preparing", [self] {
                if (GveView* view = self.Get()) view->WaitAllianceDataRefresh();
            });
            break;
        case GveStatus::ReadyToChoose:
            Utility::SetActive(WaitOpenPanel, true);
            // This second clock shows the same time as the countdown below but gets no end action,
            // so the refresh is not started twice.
            if (::ShowTimeText* wait = WaitFightShowTimeText.Get())
                wait->SetTime(std::max<int64_t>(0, model.FightStartTime - now), true, nullptr, false);
            Utility::SetActive(MidTipPanel, true);
            Utility::SetActive(NoRankTip, true);
            ShowSeasonTitle();
            RefreshTimeDownView(true, model.FightStartTime - now, "gve_cd_preparing", refreshData);
            break;
        // Both states share the layout with ranking, hero button and fight panel; they differ in
        // the moment the clock counts to and in what happens at its end.
        case GveStatus::Fighting:
        case GveStatus::Settlement: {
            const bool fighting = model.GveStatus == GveStatus::Fighting;
            // A fight on a season the design lacks: the alliance is fetched again rather than drawn half.
            if (fighting && !model.GdsGveSeason) {
                // The return comes before any panel is switched on, so the page stays as blank as
                // Refresh made it until new data causes another redraw.
                WaitAllianceDataRefresh();
                return;
            }
            Utility::SetInteractable(SetHeroButton, true);
            Utility::SetInteractable(RankXButton, true);
            Utility::SetActive(FightPanel, true);
            if (RedPointButton* red = GveRedPointButton.Get()) {
                UserData* user = UserDataUpdateManager::UserDataInstance.get();
                red->ShowRedPoint(user && user->ShowGveRedPoint(model.GveId, model.GveDataStatus), false);
            }
            ShowSeasonTitle();
            // The end of the fight redraws the page from the model, whereas the end of the
            // settlement view starts nothing from here.
            if (fighting)
                RefreshTimeDownView(true, model.FightEndTime - now, "gve_cd_ongoing", refreshData);
            else
                RefreshTimeDownView(true, model.ViewEndTime - now, "gve_cd_processing", nullptr);
            // The ranking is drawn last because it may replace itself with the tip panel when
            // nobody has scored.
            RefreshRankView(true);
            break;
        }
    }
}

void GveView::RefreshStageInfoView(const std::string& titleStr, bool available, bool isGray,
                                   const std::string& stageViewPath) {
    // The flags are independent: available controls only the season button, isGray only the look
    // of the picture.
    Utility::SetInteractable(SelectSeasonButton, available);
    if (!stageViewPath.empty() && MidIconImage.Get()) {
        // The sprite arrives later, so the callback keeps a reference to the image alone and does
        // not touch the page.
        const engine::Ref<engine::Image> image = MidIconImage;
        GetSpriteUtil::GetSpriteAsync(
            stageViewPath,
            [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
            MidIconImage.Get());
    }
    Utility::SetTextContent(TitleText, I18N::GetString(titleStr));
    // The tint is set at once, without waiting for the sprite, and is also set back when isGray is
    // false.
    UiEffectHelper::SetImageGray(isGray, MidIconImage.Get());
}

void GveView::RefreshTimeDownView(bool show, int64_t duration, const std::string& title,
                                  std::function<void()> endAction) {
    Utility::SetActive(TimeDownObj, show);
    if (!show) return;
    Utility::SetTextContent(TimeDownTitleText, I18N::GetString(title));
    if (::ShowTimeText* timer = ShowTimeText.Get()) {
        // A moment already passed runs nothing: its end would otherwise fire again on every redraw.
        if (duration <= 0) endAction = nullptr;
        // The clock does not go below zero. A duration of 90 counts down and keeps its end action;
        // -5 shows 0, and its action was dropped above.
        timer->SetTime(std::max<int64_t>(0, duration), true, std::move(endAction), false);
    }
}

// Joins the map's scores with the alliance's member list, since the scores hold only ids. Without
// an alliance or the map the list is empty, which RefreshRankView shows as a tip.
std::vector<CommonRankingData> GveView::GetRankingData() {
    std::vector<CommonRankingData> rows;
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const GveData* map = alliance ? alliance->FindGve(ModelView().GveId) : nullptr;
    if (!map) return rows;
    for (const auto& [memberId, score] : map->MemberScore) {
        const std::shared_ptr<MemberData>* member = alliance->AllianceMemberData.get(memberId);
        // A score whose owner is not among the members gets no row. It is left out before the
        // places are given, so no number is missing from the list.
        if (!member || !*member) continue;
        CommonRankingData row;
        row.PlayerName = (*member)->PlayerName;
        row.PlayerAvatar = (*member)->PlayerAvatar;
        row.PlayerLevel = (*member)->PlayerLevel;
        row.PlayerId = (*member)->PlayerId;
        row.Score = score;
        rows.push_back(std::move(row));
    }
    // Highest score first, with equal scores kept in the order of MemberScore. The comparison must
    // stay strict, because sorting with >= is undefined behaviour.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CommonRankingData& a, const CommonRankingData& b) { return a.Score > b.Score; });
    // Places are simply the positions after sorting, so ties do not share one: scores 50, 50 and
    // 30 get 1, 2 and 3.
    for (size_t i = 0; i < rows.size(); ++i) rows[i].Order = static_cast<int32_t>(i + 1);
    return rows;
}

CommonRankingData GveView::OwnRankingData(const std::vector<CommonRankingData>& rows) {
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    const std::string id = user ? user->Id : std::string();
    for (const CommonRankingData& row : rows)
        if (row.PlayerId == id) return row;
    // A player without a row is placed behind all the others: with 4 rows the own entry shows
    // place 5. Its score keeps the default of the row type.
    CommonRankingData own;
    if (user) {
        own.PlayerName = user->Nickname;
        own.PlayerAvatar = user->Avatar;
        own.PlayerLevel = user->Level;
        own.PlayerId = user->Id;
    }
    own.Order = static_cast<int32_t>(rows.size() + 1);
    return own;
}

void GveView::RefreshRankView(bool showRank) {
    Utility::SetActive(Rank, showRank);
    if (!showRank) return;
    const std::vector<CommonRankingData> rows = GetRankingData();
    // The rows are local to this call and passed by pointer, as is the own entry below, so an item
    // must copy whatever it needs later.
    RefreshItemList<CommonRankingItemView, CommonRankingData>(_list, &rows, CommonRankingItemViewTemplate.Get(),
                                                              &CommonRankingItemView::ProcessItemCard, Content.Get());
    if (CommonRankingItemView* own = MyRankingItem.Get()) {
        const CommonRankingData data = OwnRankingData(rows);
        own->SetData(&data);
    }
    // With no row at all the ranking gives way to the tip. This has to follow the SetActive at the
    // top, which would otherwise show the empty ranking again.
    if (rows.empty()) {
        Utility::SetActive(Rank, false);
        Utility::SetActive(MidTipPanel, true);
        Utility::SetActive(NoRankTip, true);
    }
}

// Bound to both the subscribe button and the season button, so either one opens the same selection
// screen.
void GveView::SubscribeButtonClick() { OpenFromGvePage(SelectionViewName, ModelView().GveId); }

void GveView::GveIntroduceButtonClick() { OpenFromGvePage(IntroduceViewName); }

void GveView::ResurrectionButtonClick() { OpenFromGvePage(ResurrectionViewName, ModelView().GveId); }

void GveView::ExchangeShopButtonClick() {
    const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, ModelView().GveId);
    // A map without settings still opens the shop screen, with an empty shop name.
    OpenFromGvePage(ExchangeShopViewName,
                    std::make_shared<ContentExchangeShopPara>(setting ? setting->ExchangeShop : std::string()));
}

void GveView::RankDetailButtonClick() { OpenFromGvePage(RankingViewName); }

void GveView::RecoveryButtonClick() { OpenFromGvePage(RecoveryViewName, ModelView().GveId); }

void GveView::FightButtonClick() {
    GveModelView& model = ModelView();
    // The start drama is only noted here and played in LoadResourceRoutine once the stages have
    // arrived. The command records it as played; its last argument, true, means the start scene
    // and not the end one.
    if (model.PlayAnimation) {
        _needShowStoryLine = true;
        std::make_shared<GveCutSceneCommand>(Foundation::Utility::GetServerTimeStamp(),
                                             UserDataUpdateManager::UserDataInstance, model.GveId, true)
            ->Execute();
    }
    FightStart();
}

// The mask raised here is lifted by LoadResourceRoutine on both its ways out. Between the two, the
// answer comes in through GetGveMapEvent.
void GveView::FightStart() {
    ViewHelper::ShowCommonMask(true);
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    std::make_shared<GetGveStagesCommand>(Foundation::Utility::GetServerTimeStamp(),
                                          UserDataUpdateManager::AllianceInstance, user ? user->Id : std::string(),
                                          ModelView().GveId)
        ->Execute();
}

// Loading takes several frames, so it runs as a routine and not inside the event callback.
void GveView::WhenGetMapSuccess() { StartRoutine(LoadResourceRoutine()); }

engine::Routine GveView::LoadResourceRoutine() {
    // Copied, because the model may move to another map while the routine waits; the scene, the
    // templates and the HUD must all use the same id.
    const std::string gveId = ModelView().GveId;
    if (_needShowStoryLine) {
        // Cleared before the drama is shown, so another entry from this page does not play it
        // again.
        _needShowStoryLine = false;
        const GdsGveSeason* season = ModelView().GdsGveSeason;
        if (season && !season->StartDrama.empty()) ViewHelper::ShowStoryLineView(season->StartDrama, nullptr);
    }
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const GveData* map = alliance ? alliance->FindGve(gveId) : nullptr;
    const std::string seasonId = map ? map->ChoiceGveSeasonId : std::string();
    // These statics are how the choice reaches the co-op scene. The present scene has to be noted
    // before SwitchToScene replaces it.
    GveMapViewManager::LastSceneEnum = SceneController::CurrentSceneState;
    GveMapViewManager::GveSeasonId = seasonId;
    GveMapViewManager::GveId = gveId;

    using Unit = ResourceUnit<engine::Template>;
    // Without the scene's manager the page holds the map until the manager would have taken it.
    engine::Object* mapOwner = GveMapViewManager::Instance();
    if (!mapOwner) mapOwner = this;
    // The map template is addressed by prefix plus season id, so an alliance without a chosen
    // season asks for the bare prefix and ends in the failure branch below.
    auto mapUnit = std::make_shared<Unit>(std::string(MapTemplatePrefix) + seasonId, mapOwner,
                                          AssetBundleManager::UnloadEnum::WithDelegator);
    auto hudUnit = std::make_shared<Unit>(HudTemplatePath(), this, AssetBundleManager::UnloadEnum::WithDelegator);
    // A load that fails never completes its unit: the failure is heard by address.
    auto failed = std::make_shared<std::vector<std::string>>();
    // Subscribed before either Load call, so a failure reported right away is not missed. Without
    // it the loop below would wait forever for a unit that cannot complete.
    const auto failures = AssetBundleManager::LoadFailedEvent.Subscribe(
        [failed](const std::string& address) { failed->push_back(address); });
    // Done means finished either way, loaded or failed; whether the resource is really there is
    // tested after the loop.
    auto done = [&failed](const Unit& unit) {
        return unit.Loaded || std::ranges::find(*failed, unit.ResourcePath) != failed->end();
    };
    // Both loads are started before the first wait, so they run side by side and the routine waits
    // only for the slower one.
    mapUnit->Load();
    hudUnit->Load();
    while (!done(*mapUnit) || !done(*hudUnit)) co_await engine::NextFrame();
    // A template that is missing (no map for the booked season, or no season booked) ends the entry: the page
    // stays, without the mask.
    for (const Unit* unit : {mapUnit.get(), hudUnit.get()})
        if (!unit->Resource) {
            ViewHelper::ShowCommonMask(false);
            engine::Log::Error("GveView: the template " + unit->ResourcePath + " did not load");
            co_return;
        }
    // The manager is asked for again instead of reusing mapOwner, because frames have passed since
    // and that owner may be this page.
    if (GveMapViewManager* manager = GveMapViewManager::Instance())
        manager->PreloadResource(mapUnit);
    else
        engine::Log::Warning("GveView: the co-op scene has no map manager to take the season map");
    ViewHelper::ShowCommonMask(false);
    // Closing the hall can take this page down with it. The steps from here on therefore use only
    // the local ids and statics, not members of the page.
    if (UiManager* manager = UiManager::Instance()) manager->PopUi(HallViewName, UiLayerEnum::Normal);
    OpenFromGvePage(HudViewName, std::make_shared<GveHudViewIps>(gveId, seasonId));
    // An entry from this page begins at the base camp. The province and stage left by an earlier
    // camera move are cleared so they do not compete with that target.
    GveMapViewManager::CameraMoveToTarget = CameraMoveToTarget::BaseCamp;
    GveMapViewManager::MoveToProvinceId.reset();
    GveMapViewManager::MoveToStageId.reset();
    // The switch comes last, so the ids, the camera target and the map template are in place
    // before the new scene starts.
    SceneController::SwitchToScene(SceneEnum::Gve);
}

void GveView::GveEnd(const GveTimeAutoAllianceCommandBack& info) {
    const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, info.GveId);
    // Only maps of type "0" concern this page; a status change of any other type, or of a map
    // without settings, is ignored.
    if (!setting || setting->ActiveType != "0") return;
    // These two boundaries reload the alliance whatever map is shown, since the map id on the page
    // may itself be out of date. The fight's boundaries matter only for the map on display.
    if (info.GveDataStatus == GveDataStatus::NotOpened || info.GveDataStatus == GveDataStatus::Preparing)
        WaitAllianceDataRefresh();
    // The fight's start and end change only the page's state: the map is redrawn.
    else if (info.GveId == ModelView().GveId &&
             (info.GveDataStatus == GveDataStatus::Fighting || info.GveDataStatus == GveDataStatus::Settlement))
        ModelView().RefreshData();
}

void GveView::WaitAllianceDataRefresh() {
    // The reference is empty when the hall has been destroyed or was not given; then there is
    // nothing to reload for.
    if (AllianceView* hall = _allianceView.Get()) hall->WaitForLoading();
}

// The alliance passed in is not read: the event only signals that the model should refresh itself.
void GveView::GetGveMapData(const std::shared_ptr<AllianceData>&) { ModelView().RefreshData(); }

void GveView::OnEnable() {
    ViewBaseComponent::OnEnable();
    // Dropped on every opening, so an entry broken off by closing the page does not play its drama
    // on a later one.
    _needShowStoryLine = false;
    // Stores each button with the token of its listener, because OnDisable needs both to remove
    // exactly this handler and leave others on the button alone.
    auto bind = [this](const engine::Ref<engine::Button>& button, void (GveView::*action)()) {
        _buttons.emplace_back(button, Utility::AddButtonClickListener(button, [this, action] { (this->*action)(); }));
    };
    bind(SubscribeButton, &GveView::SubscribeButtonClick);
    bind(SelectSeasonButton, &GveView::SubscribeButtonClick);
    bind(FightButton, &GveView::FightButtonClick);
    bind(GveIntroduceButton, &GveView::GveIntroduceButtonClick);
    bind(SetHeroButton, &GveView::ResurrectionButtonClick);
    bind(ExchangeButton, &GveView::ExchangeShopButtonClick);
    bind(RankXButton, &GveView::RankDetailButtonClick);
    // The events are heard only while the page is enabled, so a map answer arriving after it
    // closed does not start an entry into the scene.
    mapToken_ = ModelViewRespondListener::GetGveMapEvent.Add([this] { WhenGetMapSuccess(); });
    endToken_ = ModelViewRespondListener::GveStatusAutoChangeEvent.Add(
        [this](const GveTimeAutoAllianceCommandBack& info) { GveEnd(info); });
    allianceToken_ = ViewRespondListener::AllianceInfoViewLoadingEvent.Add(
        [this](const std::shared_ptr<AllianceData>& alliance) { GetGveMapData(alliance); });
}

void GveView::OnDisable() {
    for (auto& [button, token] : _buttons) Utility::RemoveButtonClickListener(button, token);
    _buttons.clear();
    // A token of 0 means that no listener is registered. Resetting them all below makes a second
    // OnDisable harmless.
    if (mapToken_) ModelViewRespondListener::GetGveMapEvent.Remove(mapToken_);
    if (endToken_) ModelViewRespondListener::GveStatusAutoChangeEvent.Remove(endToken_);
    if (allianceToken_) ViewRespondListener::AllianceInfoViewLoadingEvent.Remove(allianceToken_);
    mapToken_ = endToken_ = allianceToken_ = 0;
    ViewBaseComponent::OnDisable();
}

void GveView::InstallHallPage() {
    // The hall shows its co-op panel, then binds the page on it; the page's template is placed under the panel
    // the first time.
    AllianceView::GvePageSlot = [](AllianceView& hall, engine::Node* panel, const std::string& gveId) {
        if (!panel) return;
        // A panel that already has its page only gets the new map id and hall, which avoids
        // loading the template on each showing.
        if (GveView* page = panel->GetComponentInChildren<GveView>(true)) {
            page->SetData(gveId, &hall);
            return;
        }
        // The panel and the hall may be destroyed before the template arrives, so the callback
        // holds references and looks at the panel again before placing anything.
        const engine::NodeRef target(panel);
        const engine::Ref<AllianceView> host(&hall);
        AssetBundleManager::LoadAsync<engine::Template>(
            PagePath,
            AssetBundleManager::LoadComplete<engine::Template>([target, host, gveId](const std::string&, auto asset) {
                engine::Node* parent = target.Get();
                if (!parent) return;
                if (!asset) {
                    engine::Log::Error(std::string("The co-op page template is missing: ") + PagePath);
                    return;
                }
                // A second show before the first load arrived places nothing more.
                if (parent->GetComponentInChildren<GveView>(true)) return;
                // The page takes the name of the template's root and becomes a child of the panel,
                // which is where the lookup above finds it next time.
                engine::Node* node = parent->GetEngine()->Instantiate(*asset, parent, asset->Root()->Name());
                if (GveView* page = node ? node->GetComponent<GveView>() : nullptr) page->SetData(gveId, host.Get());
            }),
            &hall);
    };
}

void GveView::RegisterType() {
    using engine::AddField;
    using V = GveView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call stops here, so the type and its fields are registered once.
    if (registry.Find("GveView")) return;
    auto& type = registry.Register<V>("GveView", engine::PhaseEndOfFrame);
    // From here on each name is tied to the member it stands for. A field added to the class needs
    // its own line here before the registry knows it by name.
    AddField(type, "GveIntroduceButton", &V::GveIntroduceButton);
    AddField(type, "SelectSeasonButton", &V::SelectSeasonButton);
    AddField(type, "SetHeroButton", &V::SetHeroButton);
    AddField(type, "ExchangeButton", &V::ExchangeButton);
    AddField(type, "RankXButton", &V::RankXButton);
    AddField(type, "SubscribeButton", &V::SubscribeButton);
    AddField(type, "FightButton", &V::FightButton);
    AddField(type, "GveRedPointButton", &V::GveRedPointButton);
    AddField(type, "MidIconImage", &V::MidIconImage);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "DefaultDisplay", &V::DefaultDisplay);
    AddField(type, "MidTipPanel", &V::MidTipPanel);
    AddField(type, "LockTip", &V::LockTip);
    AddField(type, "ClosedTip", &V::ClosedTip);
    AddField(type, "UnlockTip", &V::UnlockTip);
    AddField(type, "NoRankTip", &V::NoRankTip);
    AddField(type, "SubscribePanel", &V::SubscribePanel);
    AddField(type, "WaitSelectionPanel", &V::WaitSelectionPanel);
    AddField(type, "WaitOpenPanel", &V::WaitOpenPanel);
    AddField(type, "WaitFightShowTimeText", &V::WaitFightShowTimeText);
    AddField(type, "FightPanel", &V::FightPanel);
    AddField(type, "TimeDownObj", &V::TimeDownObj);
    AddField(type, "TimeDownTitleText", &V::TimeDownTitleText);
    AddField(type, "ShowTimeText", &V::ShowTimeText);
    AddField(type, "Rank", &V::Rank);
    AddField(type, "Content", &V::Content);
    AddField(type, "CommonRankingItemViewTemplate", &V::CommonRankingItemViewTemplate);
    AddField(type, "MyRankingItem", &V::MyRankingItem);
}
