/*
 * Keeps the alliance titan's place on the campaign map and the look of the titan itself up to
 * date. One model turns the shared alliance record into a slot index, and its view empties the
 * slots and loads the titan template into the chosen one. The other model turns the same record
 * into state, health, stars and times, which its view draws and uses to decide whether a tap opens
 * the titan page. Both models recompute after the command successes they watch and drop that watch
 * on deactivation. Template loads finish later, so a generation number tells a current load from
 * an overtaken one.
 */
#include "features/coop/titan/TitanOnMapView.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "features/alliance/model/AllianceData.h"
#include "features/coop/titan/TitanPositionOnMapView.h"
#include "features/coop/titan/TitanWidgets.h"
#include "foundation/Utility.h"
#include "foundation/ui/Clickable.h"
#include "gamedata/records/towers/GdsTitanSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsMonster.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

int64_t MapNow() { return Foundation::Utility::GetServerTimeStamp(); }

void MapSetActive(const engine::NodeRef& node, bool active) {
    if (engine::Node* n = node.Get()) n->SetActive(active);
}

template <class T>
void MapSetActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->GetNode()->SetActive(active);
}

// The model view's data change on the success of any of the names.
AbstractCommand::CommandExecuteSuccessEvent::Subscription MapOnSuccess(ModelViewBase& model,
                                                                       std::initializer_list<std::string_view> names) {
    // The names are copied into strings because the callback outlives the initializer list and
    // must not hold views into it.
    std::vector<std::string> watched(names.begin(), names.end());
    // The model is captured by reference, so the subscription must not outlive it; both callers
    // keep it in the model's own _success and reset it in Deactivate. The execution stage is
    // ignored, so a success at any stage with a matching name counts.
    return AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [&model, watched](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
            const std::optional<std::string> name = command.Name();
            if (!name) return;
            for (const std::string& w : watched)
                if (*name == w) {
                    model.InvokeDataChangeEvent();
                    return;
                }
        });
}

void MapOpenTitanPage() {
    ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType::TitanView, AllianceViewPageType::TiTansPanel);
}

}  // namespace

void TitanPositionOnMapModelView::Activate() {
    // The slot depends on alliance membership as well as on the titan, so joining, creating or
    // leaving an alliance also triggers a recompute.
    _success = MapOnSuccess(*this, {"push_titan", "join_alliance", "create_alliance", "leave_alliance"});
    ModelViewBase::Activate();
}

void TitanPositionOnMapModelView::Deactivate() {
    _success.Reset();
    ModelViewBase::Deactivate();
}

void TitanPositionOnMapModelView::UpdateInternalData() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    // Both the user's alliance id and the loaded alliance's own id must be filled in. Otherwise
    // the position becomes -1, which Refresh takes as the order to clear the map.
    const bool inAlliance = user && !user->AllianceId.empty() && alliance && !alliance->Id.empty();
    TitanPosition = inAlliance && alliance->Titan ? alliance->Titan->Pos : -1;
}

void TitanPositionOnMapView::Clear() {
    // Raising the generation first makes a load still under way fail its check, so it cannot put a
    // titan into a slot that was just emptied.
    ++_generation;
    _loadFailed.reset();
    CurTitanTransform = nullptr;
    for (const engine::NodeRef& slot : PositionTransforms) {
        engine::Node* node = slot.Get();
        if (!node) continue;
        // Children are removed from the last to the first, so the indexes still to be visited stay
        // valid even if a removal shifts the later ones.
        for (size_t i = node->ChildCount(); i > 0; --i) node->GetEngine()->Destroy(node->Child(i - 1));
    }
}

void TitanPositionOnMapView::Refresh() {
    const int32_t position = ModelView().TitanPosition;
    if (position == -1) {
        Clear();
        return;
    }
    // With 5 slots, positions 0 to 4 are valid. The sign is tested before the cast, because a
    // negative number turned into size_t would become a huge one.
    if (position < 0 || static_cast<size_t>(position) >= PositionTransforms.size()) {
        engine::Log::Error("Titan Position Out Of Range! Pos:" + std::to_string(position) +
                           "   PositionTransformLength:" + std::to_string(PositionTransforms.size()));
        return;
    }
    Place(position);
}

void TitanPositionOnMapView::Place(int32_t position) {
    // Clear has to come before the generation is read below, since it changes the number. If it
    // goes from 4 to 5 here and a second placement makes it 6, the first load still carries 5 and
    // gives up when it completes.
    Clear();
    const engine::NodeRef slot = PositionTransforms[static_cast<size_t>(position)];
    // The slot is published right away, before the template has loaded, so readers may see a slot
    // that has no titan node in it yet.
    CurTitanTransform = slot;
    const int32_t generation = _generation;
    engine::Ref<TitanPositionOnMapView> self(this);
    // A load that fails never calls back: its failure is heard here.
    auto failed = AssetBundleManager::LoadFailedEvent.Subscribe([self, generation](const std::string& address) {
        TitanPositionOnMapView* view = self.Get();
        if (address != TemplatePath || !view || view->_generation != generation) return;
        engine::Log::Error("TitanOnMap Prefab is Null!");
    });
    // The watch is stored before the load starts, so a failure reported during the LoadAsync call
    // itself is heard too. The shared_ptr<void> still destroys the subscription as its real type.
    _loadFailed = std::make_shared<decltype(failed)>(std::move(failed));
    AssetBundleManager::LoadAsync<engine::Template>(
        TemplatePath,
        AssetBundleManager::LoadComplete<engine::Template>([self, slot, generation](const std::string&, auto asset) {
            TitanPositionOnMapView* view = self.Get();
            if (!view || view->_generation != generation) return;
            view->_loadFailed.reset();
            engine::Node* parent = slot.Get();
            if (!asset) {
                engine::Log::Error("TitanOnMap Prefab is Null!");
                return;
            }
            if (!parent) return;
            engine::Node* titan = parent->GetEngine()->Instantiate(*asset, parent);
            if (!titan) return;
            titan->Rect().localScale = {1.0f, 1.0f, 1.0f};
            titan->Rect().anchoredPosition = {0.0f, 0.0f};
            titan->Rect().anchoredZ = -1.0f;
        }),
        this);
}

void TitanOnMapModelView::Activate() {
    _success = MapOnSuccess(*this, {"push_titan"});
    ModelViewBase::Activate();
}

void TitanOnMapModelView::Deactivate() {
    _success.Reset();
    ModelViewBase::Deactivate();
}

void TitanOnMapModelView::UpdateInternalData() {
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (!alliance || !alliance->Titan) return;
    const Titan& titan = *alliance->Titan;
    TitanState = titan.State;
    ShowTitanInfo = titan.State != TitanState::WaitingNext;
    // Set before the early return below, so the tap rule is also current while the next titan is
    // awaited.
    ClickAvailable = alliance->CheckTitanAvailable();
    if (!ShowTitanInfo) {
        // A time left, not a point in time: a start at 1000 with the server clock at 940 gives 60.
        WaitNextTitanTime = alliance->GetNextTitanBeginTime() - MapNow();
        return;
    }
    TitanStarLevel = alliance->GetTitanStars();
    const GdsMonster* monster = alliance->GetTitanMonster();
    if (!monster) return;
    // A monster without health at this level would divide by zero: the bar is empty.
    const int32_t health = monster->GetHealth(alliance->GetTitanLevel());
    // The float cast avoids integer division. With 500 of 2000 health left the bar gets 0.25.
    TitanHpSliderValue = health > 0 ? titan.Hp / static_cast<float>(health) : 0.0f;
    TitanMonsterId = monster->Id;
    TitanLeftTime = titan.EndTime - MapNow();
}

void TitanOnMapView::OnEnable() {
    ViewBaseComponent::OnEnable();
    _click = ::Clickable::ClickEvent.Subscribe([this](::Clickable* clicked) { OnClick(clicked); });
}

void TitanOnMapView::OnDisable() {
    _click.Reset();
    ViewBaseComponent::OnDisable();
}

void TitanOnMapView::Refresh() {
    const TitanOnMapModelView& model = ModelView();
    // While a titan is awaited only the waiting icon and its countdown are updated; the titan's
    // own widgets are hidden with their node and keep their last values.
    if (!model.ShowTitanInfo) {
        MapSetActive(TitanNode, false);
        MapSetActive(WaitingIcon, true);
        if (ShowTimeText* countDown = NextTitanCountDown.Get())
            countDown->SetTime(model.WaitNextTitanTime, true, nullptr, false);
        return;
    }
    MapSetActive(TitanNode, true);
    MapSetActive(WaitingIcon, false);
    // The escape countdown and the health bar belong to the Available state alone, and the
    // processing text to Processing. In another state all three are hidden.
    const bool available = model.TitanState == TitanState::Available;
    MapSetActive(EscapeCountDown, available);
    MapSetActive(HpSlider, available);
    MapSetActive(ProcessingText, model.TitanState == TitanState::Processing);
    if (ShowTimeText* countDown = EscapeCountDown.Get()) countDown->SetTime(model.TitanLeftTime, true, nullptr, false);
    if (TitanStarsPanel* stars = StarsPanel.Get()) stars->SetStarsNum(model.TitanStarLevel);
    if (engine::TextMesh* text = StarCountText.Get()) text->text = std::to_string(model.TitanStarLevel);
    if (TitanHpSlider* slider = HpSlider.Get()) slider->SetValue(model.TitanHpSliderValue);
    // The id stays empty until the model has found a monster, and no skeleton is requested before
    // then.
    if (CommonLoadSkeletonComponent* skeleton = SkeletonLoader.Get(); skeleton && !model.TitanMonsterId.empty())
        skeleton->LoadTitanUiSkeleton(model.TitanMonsterId, true, true);
}

void TitanOnMapView::OnClick(::Clickable* clicked) {
    // The click event is shared by all clickables, so taps on others are filtered out here. Null
    // is refused first, because an unset Clickable reference would otherwise equal a null sender.
    if (!clicked || clicked != Clickable.Get()) return;
    if (!::Clickable::NotPointerOverUi() || !ModelView().ClickAvailable) return;
    // A missing key reads as -1, and the 0 stored below is enough to make later taps go straight
    // to the page.
    if (PlayerPrefsUtil::GetInt(TitanOnMapModelView::FirstShowKey, -1) != -1) {
        MapOpenTitanPage();
        return;
    }
    const GdsTitanSetting* setting = GdsManager::GdsTitanSetting();
    ViewHelper::ShowStoryLineView(setting ? setting->TitanDramaId : std::string(), [] { MapOpenTitanPage(); });
    // Stored at once, so the drama plays once per player on this device.
    PlayerPrefsUtil::SetInt(TitanOnMapModelView::FirstShowKey, 0);
}

void TitanPositionOnMapView::RegisterType() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();
    // One call registers five types, but only the first name is checked, so the five must stay
    // registered together.
    if (registry.Find("TitanPositionOnMapView")) return;
    auto& position = registry.Register<TitanPositionOnMapView>("TitanPositionOnMapView", engine::PhaseEndOfFrame);
    AddField(position, "PositionTransforms", &TitanPositionOnMapView::PositionTransforms);

    using V = TitanOnMapView;
    auto& titan = registry.Register<V>("TitanOnMapView", engine::PhaseEndOfFrame);
    AddField(titan, "WaitingIcon", &V::WaitingIcon);
    AddField(titan, "TitanNode", &V::TitanNode);
    AddField(titan, "SkeletonLoader", &V::SkeletonLoader);
    AddField(titan, "EscapeCountDown", &V::EscapeCountDown);
    AddField(titan, "StarsPanel", &V::StarsPanel);
    AddField(titan, "StarCountText", &V::StarCountText);
    AddField(titan, "HpSlider", &V::HpSlider);
    AddField(titan, "Clickable", &V::Clickable);
    AddField(titan, "NextTitanCountDown", &V::NextTitanCountDown);
    AddField(titan, "ProcessingText", &V::ProcessingText);

    auto& stars = registry.Register<TitanStarsPanel>("TitanStarsPanel", engine::PhaseNone);
    AddField(stars, "StarCount", &TitanStarsPanel::StarCount);
    auto& log = registry.Register<TitanDamageLogItem>("TitanDamageLogItem", engine::PhaseNone);
    AddField(log, "TimeText", &TitanDamageLogItem::TimeText);
    AddField(log, "ContentText", &TitanDamageLogItem::ContentText);
    auto& slider = registry.Register<TitanHpSlider>("TitanHpSlider", engine::PhaseNone);
    AddField(slider, "SpriteRenderer", &TitanHpSlider::SpriteRenderer);
    AddField(slider, "Progress", &TitanHpSlider::Progress);
}
