/*
 * Opens screens, dialogues, overlays and float tips for the game code, and listens as a scene
 * component for loading and connection events. Screens go through OpenScreen to the UI manager
 * with their parameter in a std::any; overlays go through ShowUi, which keeps one node per name in
 * a UI layer; float tips are built from templates that the component loads when the loading items
 * have completed. Battle and city helpers copy loaded templates through the object pool. Cameras,
 * roots and kept templates are static state that ResetStaticFields empties, so code must expect to
 * find them null after a reset.
 */
#include "ui/facade/ViewHelper.h"

#include <cctype>
#include <climits>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/fight/FightData.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/AwardItem.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/PagedScrollRect.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTroop.h"
#include "net/CommandCatalogue.h"
#include "net/LoginManager.h"
#include "net/NetworkManager.h"
#include "net/PlatformAsync.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/records/TroopInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Settings.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/tween/Tweens.h"
#include "player/AccountData.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/PassData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "startup/loading/I18NLoadingItem.h"
#include "startup/loading/LoadingItemBase.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/dialogues/CommonMask.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ChargeYieldPopup.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/params/CommonReceiveIps.h"
#include "ui/params/EquipmentParams.h"
#include "ui/params/HeroParams.h"
#include "ui/params/PlayerInfoPopupViewParam.h"
#include "ui/params/StoryParams.h"
#include "ui/widgets/FloatView.h"

namespace {

// A record as the UI manager hands it on: through its base, so a screen reads it with ParamAs.
template <class Record>
std::any AsParam(std::shared_ptr<Record> record) {
    // std::any remembers the exact type put into it, so a pointer stored as shared_ptr<Record>
    // could not be read back as shared_ptr<UiViewParam>. The upcast here gives the records passed
    // through AsParam one common stored type.
    return std::shared_ptr<UiViewParam>(std::move(record));
}

// The index lies past any real number of children, so callers need not know how many siblings the
// node has.
void MoveLast(engine::Node& node) { node.SetSiblingIndex(INT_MAX); }

// The number of the newest avatar request of each soldier node (pooled nodes live for the run).
std::unordered_map<const engine::Node*, uint64_t>& SoldierAvatarRequests() {
    // The node pointers serve as keys only and are not followed through this map. GetSoldier
    // raises a node's number with each avatar it requests and compares it when a sprite arrives.
    static std::unordered_map<const engine::Node*, uint64_t> requests;
    return requests;
}

// Treats an absent dictionary, an unknown id and a stored null pointer alike, so a non-null answer
// can be dereferenced twice without another check. The result points into the dictionary itself
// and must not be kept across a change to it.
template <class T>
const std::shared_ptr<T>* Lookup(const std::optional<Dict<std::shared_ptr<T>>>& dict, const std::string& id) {
    if (!dict) return nullptr;
    auto it = dict->find(id);
    return it == dict->end() || !it->second ? nullptr : &it->second;
}

}  // namespace

// Has the signature of SpecialScrollRect::MoveAction, into which InstallViewHelperHooks puts it,
// so the scroll widget reaches the tween through a function pointer. A null node is ignored.
void ViewHelper::SpecialScrollRectHorizontalMoveMethod(engine::Node* transform, float posX, float time) {
    if (transform) engine::TweenLocalMoveX(*transform, posX, time);
}

// The hooks are static and hold no instance, so they may be installed again at each enable and
// stay in place after a disable. The subscriptions hold a plain this pointer and therefore have to
// end in OnDisable.
void ViewHelper::OnEnable() {
    InstallViewHelperHooks();
    SubscribeConnectionNotices();
    _allLoadingItemComplete = LoadingItemBase::AllCompleteEvent.Subscribe([this] { AllLoadingItemComplete(); });
}

// Dropping the stored subscriptions removes their handlers. Without this an event raised after the
// disable would call into a component that is switched off or gone.
void ViewHelper::OnDisable() {
    _connectionNoticeSubscriptions.clear();
    _allLoadingItemComplete.Reset();
}

// Assigns to the static slots rather than adding to them, so a second call replaces the same
// handlers and has no further effect. None of the outer lambdas captures anything, which lets them
// outlive the component.
void InstallViewHelperHooks() {
    SpecialScrollRect::MoveAction = &ViewHelper::SpecialScrollRectHorizontalMoveMethod;
    // Float tips of the widgets below ui: the simple tips of float targets and the award items' tips.
    FloatTarget::ShowSimpleFloatTip = [](engine::Node& element, bool isFat, const std::string& title,
                                         const std::string& desc, FloatViewAlignmentType alignment, float disX,
                                         float disY) {
        // The inner lambda captures the arguments by reference. That holds only because
        // ShowNormalFloatWindow either runs its action before it returns or drops it; if it ever
        // waited for a load, these captures would have to become copies.
        ViewHelper::ShowNormalFloatWindow(
            isFat ? FloatViewType::NormalFat : FloatViewType::Normal,
            [&](FloatView* view) { view->NormalSetData(&element, title, desc, alignment, disX, disY); });
    };
    // The award item's tips differ from the simple ones in the panel they pick and the setter they
    // call; the target node may be null here and is handed on as it is.
    AwardItem::ShowResourceFloatMethod = [](engine::Node* target, PlayerResourceEnum resource,
                                            FloatViewAlignmentType alignment, float disX, float disY) {
        ViewHelper::ShowNormalFloatWindow(FloatViewType::Resource, [&](FloatView* view) {
            view->ResourceSetData(target, resource, alignment, disX, disY);
        });
    };
    AwardItem::ShowItemFloatMethod = [](engine::Node* target, const std::string& itemId, bool showStars,
                                        FloatViewAlignmentType alignment, float disX, float disY) {
        ViewHelper::ShowNormalFloatWindow(FloatViewType::Item, [&](FloatView* view) {
            view->ItemSetData(target, itemId, showStars, alignment, disX, disY);
        });
    };
}

void ViewHelper::OnCreate() {
    if (Foundation::Utility::IsRelease) engine::Log::SetFilterLevel(engine::LogLevel::Error);
    engine::Engine* engine = GetEngine();
    const engine::Application* application = engine ? &engine->GetApplication() : nullptr;
    const float width = application ? static_cast<float>(application->ScreenWidth()) : 0.0f;
    const float height = application ? static_cast<float>(application->ScreenHeight()) : 0.0f;
    // The first index walks across the screen and the second up its height. On a 1080 by 1920
    // screen a step is 1080 / 18 = 60 across and 1920 / 32 = 60 along the height, so
    // PosArray[2][3] is (120, 180, 0). Without an engine both sizes are 0 and so is each position.
    PosArray.assign(PosRowCount, std::vector<engine::Vector3>(PosColumnCount));
    for (size_t i = 0; i < PosRowCount; ++i)
        for (size_t j = 0; j < PosColumnCount; ++j)
            PosArray[i][j] = {width / 18.0f * static_cast<float>(i), height / 32.0f * static_cast<float>(j), 0.0f};
    if (engine) engine->GetApplication().SetTargetFrameRate(Fps);
}

// Returns the static state to its unloaded form. Handles set to null here are dropped references:
// a resource unit that someone else still holds lives on.
void ViewHelper::ResetStaticFields() {
    // Only the outer rows exist after this, each of them empty. OnCreate has to run again before
    // an entry such as PosArray[2][3] may be read.
    PosArray = std::vector<std::vector<engine::Vector3>>(PosRowCount);
    PlotViewResource = nullptr;
    PlotPathResource = nullptr;
    UiGrayMaterialResource = nullptr;
    _monsterRoot = nullptr;
    _uiCamera = nullptr;
    _uiCamera2 = nullptr;
    _battleCamera = nullptr;
    _cityCamera = nullptr;
    _bottomWorldUiRoot = nullptr;
    _topWorldUiRoot = nullptr;
    // The gate view's handles go with the scene it loaded in; it fills them again when it loads.
    GateViewTemplates = {};
    // While a node has no entry in this map, avatar callbacks that are still on their way for it
    // leave its sprites alone.
    SoldierAvatarRequests().clear();
}

// ---- Scene roots and cameras ----------------------------------------------------------------------------------

engine::Node* ViewHelper::MonsterRootTransform() { return PlinthUtils::Utility::GetNode(_monsterRoot, "MonsterRoot"); }

// The single-object accessors of this section pass their own static reference together with the
// name of the scene object. ResetStaticFields empties those references, so nothing of a scene that
// has gone stays in them. The result may be null, and callers check it.
engine::Camera* ViewHelper::UiCamera() { return PlinthUtils::Utility::GetComponent(_uiCamera, "UICamera"); }

engine::Camera* ViewHelper::UiCamera2() { return PlinthUtils::Utility::GetComponent(_uiCamera2, "UICamera2"); }

engine::Camera* ViewHelper::GetCitySceneCamera() {
    return PlinthUtils::Utility::GetComponent(_cityCamera, "CityCamera");
}

engine::Camera* ViewHelper::GetBattleSceneCamera() {
    return PlinthUtils::Utility::GetComponent(_battleCamera, "BattleCamera");
}

engine::Node* ViewHelper::BottomWorldNodeUiRoot() {
    return PlinthUtils::Utility::GetNode(_bottomWorldUiRoot, "BottomWorldUiRoot");
}

engine::Node* ViewHelper::TopWorldNodeUiRoot() {
    return PlinthUtils::Utility::GetNode(_topWorldUiRoot, "TopWorldUiRoot");
}

// The city camera counts only while its node is active in the hierarchy, so a city that is loaded
// but hidden gives way to the battle camera. The battle camera is returned unchecked: it may be
// inactive, or null when there is none.
engine::Camera* ViewHelper::SceneCamera() {
    engine::Camera* city = GetCitySceneCamera();
    return city && city->GetNode()->ActiveInHierarchy() ? city : GetBattleSceneCamera();
}

// ---- Positions ------------------------------------------------------------------------------------------------

engine::Vector3 ViewHelper::GetUiLocalPositionForWorldPosition(engine::Vector3 position, const engine::Node& parent,
                                                               std::optional<engine::Vector3> offset) {
    // The offset is in world units and is added before the projection, so its size on screen
    // depends on the camera.
    if (offset) position = position + *offset;
    engine::Camera* sceneCamera = SceneCamera();
    if (!sceneCamera) {
        // The zero vector is also a legal position, so a caller cannot tell this failure from a
        // point projected onto the parent's origin; only the log shows it.
        engine::Log::Error("ViewHelper: no scene camera; the UI position is zero");
        return {};
    }
    // The result is local to the given parent and has meaning only under that node. The depth is
    // dropped, and z is set to 0 below.
    const engine::Vector2 local = PlinthUtils::Utility::World2Ui(*sceneCamera, UiCamera(), position, parent);
    return {local.x, local.y, 0.0f};
}

engine::Vector3 ViewHelper::GetUiLocalPositionForWorldPosition(const engine::Node& worldTrans,
                                                               const engine::Node& parent,
                                                               std::optional<engine::Vector3> offset) {
    return GetUiLocalPositionForWorldPosition(worldTrans.Rect().Position(), parent, offset);
}

void ViewHelper::SetWorldUiPositionAndInitialize(engine::Node& uiTrans, engine::Vector3 localPosition,
                                                 engine::Node* parent) {
    PlinthUtils::Utility::SetParentAndInitialize(uiTrans, parent, localPosition);
}

void ViewHelper::SetUiToWorldPositionAndInitialize(engine::Node& uiTrans, const engine::Node& worldTrans,
                                                   engine::Node& parent) {
    // The same parent serves for the projection and for the new place in the tree. With two
    // different nodes the local position would be measured from the wrong origin.
    SetWorldUiPositionAndInitialize(uiTrans, GetUiLocalPositionForWorldPosition(worldTrans, parent), &parent);
}

// ---- Battle screen, overlays and result pages -----------------------------------------------------------------

void ViewHelper::AfterShowBattleUiView() {
    if (UiManager* manager = UiManager::Instance()) manager->ClearUi(UiLayerEnum::Normal);
}

// Both overlays go up together on the Popup layer. ShowUi keeps one node per name, so a later call
// brings the existing nodes back to the front instead of loading further copies.
void ViewHelper::ShowComboAttackEffect() {
    for (const char* name : {ComboAttackEffectName, DoubleManaEffectName})
        ShowUi(BattleCommonTemplatesPath, name, UiLayerEnum::Popup, true);
}

// The overlays are only deactivated, so the next ShowComboAttackEffect finds their nodes and
// switches them on again. The battle page itself is taken off the Base layer's stack.
void ViewHelper::CloseBattleUiView() {
    HideUi(ComboAttackEffectName);
    HideUi(DoubleManaEffectName);
    if (UiManager* manager = UiManager::Instance()) manager->PopUi("BattleUiPage", UiLayerEnum::Base, false);
}

// The two result pages get different parameter types: the win page a pair of StageWinPageEnum and
// bool, the defeat page a pair of two bools whose first only tells whether it was a quest stage.
// std::any compares types exactly, so changing either pair means changing the page that reads it.
void ViewHelper::ShowBattleResultUi(StageWinPageEnum stageWinPageEnum, bool win, bool isNewDailyQuest) {
    HideUi(ComboAttackEffectName);
    HideUi(DoubleManaEffectName);
    if (win) {
        // Open views are cleared before the win page is opened; in the other order the clearing
        // could take the new page down with them. A defeat clears nothing, and its page opens over
        // what is there.
        if (UiManager* manager = UiManager::Instance()) manager->ClearAllNormalAndPopUpView();
        OpenScreen("StageWinPage", std::pair<StageWinPageEnum, bool>(stageWinPageEnum, isNewDailyQuest));
    } else {
        OpenScreen("StageDefeatPageView",
                   std::pair<bool, bool>(stageWinPageEnum == StageWinPageEnum::QuestStage, isNewDailyQuest));
    }
}

// Answers for the page of the given outcome alone: with the defeat page on screen, the call with
// win set to true gives false. A page that was not created and one that is inactive both count as
// not shown.
bool ViewHelper::IsBattleResultUiShow(bool win) {
    engine::Node* node = UiLayer::GetUiNode(win ? "StageWinPage" : "StageDefeatPageView");
    return node && node->ActiveInHierarchy();
}

// ---- Battle helpers -------------------------------------------------------------------------------------------

namespace {

// The loaded template of one of the gate view's handles; null (logged) while it is not loaded.
const engine::Template* GateTemplate(GateViewTemplateSlots::Handle handle, const char* name) {
    // The handle is null after ResetStaticFields and until the gate view fills it, and its
    // resource can still be missing while the load runs, so all three conditions are needed before
    // the template is handed out.
    if (handle && handle->Loaded && handle->Resource) return handle->Resource;
    engine::Log::Error(std::string("ViewHelper: the gate view's ") + name + " is not loaded");
    return nullptr;
}

// The component of a registered type on a template's root; null (logged) when the root has none.
engine::Component* RootComponent(const engine::Template* source, const char* typeName, const std::string& what) {
    // A null source is passed through without a message, because GateTemplate has then already
    // logged the cause. Only a template that exists but lacks the component is reported here.
    engine::Node* root = source ? source->Root() : nullptr;
    engine::Component* component = root ? root->GetComponentByName(typeName) : nullptr;
    if (!component && source) engine::Log::Error("ViewHelper: " + what + " has no " + typeName);
    return component;
}

// The attribute tells the compiler that the default branches using this end there, so no code
// after the switch has to cope with an unset choice. It is also a promise:
// Foundation::Utility::OutOfRange must throw, since returning from a noreturn function is
// undefined behaviour.
[[noreturn]] void OutOfRange(const std::string& parameter) { Foundation::Utility::OutOfRange(parameter); }

}  // namespace

// Both monster units are instance fields read through a static call. With no view helper in the
// scene they read 0, so code that divides by one of them has to allow for that.
float ViewHelper::MonsterHeightUnit() {
    ViewHelper* helper = Instance();
    return helper ? helper->MonsterHeightUnitField : 0.0f;
}

float ViewHelper::MonsterDepthUnit() {
    ViewHelper* helper = Instance();
    return helper ? helper->MonsterDepthUnitField : 0.0f;
}

// Hands out the component on the template itself, not a copy of it. The receiver has to
// instantiate it before changing anything, or later copies would inherit the change. When the
// template's root lacks the component, the action is not called.
void ViewHelper::LoadMinionViewTemplateAsync(ComponentAction action) {
    AssetBundleManager::LoadAsync<engine::Template>(
        MinionItemPath,
        AssetBundleManager::LoadComplete<engine::Template>(
            [action = std::move(action)](const std::string& address, const engine::Template* source) {
                engine::Component* minion = RootComponent(source, MinionViewType, address);
                if (minion && action) action(minion);
            }),
        nullptr, AssetBundleManager::UnloadEnum::NotAuto);
}

// Chooses the bar template by monster type and returns the component on the template's root, a
// prototype to be copied by the caller. The result is null, with a log entry, while the gate
// view's templates are not loaded. A type outside the cases throws instead.
engine::Component* ViewHelper::GetManaHpProgress(GdsEnumMonsterType gdsEnumMonsterType) {
    const GateViewTemplateSlots& slots = GateViewTemplates;
    std::pair<GateViewTemplateSlots::Handle, const char*> bar;
    switch (gdsEnumMonsterType) {
        case GdsEnumMonsterType::Normal:
        case GdsEnumMonsterType::Rare:
        case GdsEnumMonsterType::BattleHero:
            bar = {slots.NormalMonsterHpManaInfo, "NormalMonsterHpManaInfo"};
            break;
        case GdsEnumMonsterType::Boss:
            bar = {slots.BossMonsterHpManaInfo, "BossMonsterHpManaInfo"};
            break;
        case GdsEnumMonsterType::BigBoss:
            bar = {slots.BigBossMonsterHpManaInfo, "BigBossMonsterHpManaInfo"};
            break;
        case GdsEnumMonsterType::Titan:
            // A Titan's bar depends on the running fight, so the fight data must be in place
            // before this is asked. In a WorldBoss fight a Titan gets the world boss bar, in other
            // fights the Titan bar; a RareTitan gets the Titan bar in either.
            if (AbstractBattleCommand::FightData().FightType == FightType::WorldBoss)
                bar = {slots.WorldBossHpManaInfo, "WorldBossHpManaInfo"};
            else
                bar = {slots.TitanMonsterHpManaInfo, "TitanMonsterHpManaInfo"};
            break;
        case GdsEnumMonsterType::RareTitan:
            bar = {slots.TitanMonsterHpManaInfo, "TitanMonsterHpManaInfo"};
            break;
        default:
            OutOfRange("gdsEnumMonsterType");
    }
    return RootComponent(GateTemplate(bar.first, bar.second), ManaHpProgressType, bar.second);
}

// Takes a soldier from the pool and gives it the avatar of a random troop of that element from the
// fight's list. The node is returned at once and the avatar follows when its sprite has loaded, so
// a caller sees the soldier's previous look until then.
engine::Node* ViewHelper::GetSoldier(ElementEnum elementEnum) {
    std::vector<const GdsTroop*> troops;
    for (const std::shared_ptr<TroopInfo>& info : AbstractBattleCommand::FightData().TroopInfoList)
        if (info && info->GdsTroop && info->GdsTroop->Element == elementEnum) troops.push_back(info->GdsTroop);
    engine::Engine* engine = engine::Engine::Current();
    // The pick relies on the upper bound being excluded: three matching troops must give an index
    // from 0 to 2. With an empty list the index is not used, because the next line tests for that
    // first.
    const int32_t index = engine ? engine->GetRandom().Range(0, static_cast<int32_t>(troops.size())) : 0;
    const GdsTroop* troop = troops.empty() ? nullptr : troops[static_cast<size_t>(index)];
    // With no matching troop in the fight, the element's number serves as a troop id: an element
    // of value 3 looks up the record "3". If that is missing too, the soldier is still returned
    // below, only without an avatar.
    if (!troop && GdsManager::IdTroopDictionary)
        GdsManager::IdTroopDictionary->TryGetValue(std::to_string(static_cast<int32_t>(elementEnum)), troop);
    const engine::Template* source = GateTemplate(GateViewTemplates.SoldierResource, "SoldierResource");
    engine::Node* node = source ? InstantiateTemplate(*source) : nullptr;
    if (!node) return nullptr;
    if (!troop) {
        engine::Log::Error("ViewHelper: no troop record for element " +
                           std::to_string(static_cast<int32_t>(elementEnum)) + "; the soldier shows no avatar");
        return node;
    }
    // A pooled soldier may be taken again before its last avatar arrives: only the newest request shows.
    const uint64_t request = ++SoldierAvatarRequests()[node];
    // The callback holds a weak reference, because the node may be destroyed while the sprite
    // loads. A raw pointer captured here could not show that.
    engine::NodeRef owner = node;
    GetSpriteUtil::GetSpriteAsync(
        troop->Avatar,
        [owner, request](const engine::AssetRef& sprite, engine::Object*) {
            engine::Node* soldier = owner.Get();
            if (!soldier) return;
            // Suppose a node is taken twice, with requests 1 and 2. If the sprite of request 1
            // arrives last, the map holds 2 for the node, the numbers differ and the old sprite is
            // dropped. Without this check the soldier would end up with the avatar of its former
            // troop.
            auto newest = SoldierAvatarRequests().find(soldier);
            if (newest == SoldierAvatarRequests().end() || newest->second != request) return;
            std::vector<engine::SpriteRenderer*> renderers;
            soldier->GetComponentsInChildren(renderers, true);
            for (engine::SpriteRenderer* renderer : renderers) renderer->sprite = sprite;
        },
        node);
    return node;
}

// Returns the cross of the element's colour followed by one fire for each direction that stays on
// the board. The nodes come from the pool, and the list is the caller's means of handing them back
// through Despawn. A template that is not loaded leaves its node out, so the list may be shorter
// than the position suggests, or empty.
std::vector<engine::Node*> ViewHelper::SpawnBombEffects(engine::Node* parent, ElementEnum elementEnum, int32_t x,
                                                        int32_t y) {
    const GateViewTemplateSlots& slots = GateViewTemplates;
    std::pair<GateViewTemplateSlots::Handle, const char*> cross;
    switch (elementEnum) {
        case ElementEnum::Yellow:
            cross = {slots.PawnYellowCrossResource, "PawnYellowCrossResource"};
            break;
        case ElementEnum::Purple:
            cross = {slots.PawnPurpleCrossResource, "PawnPurpleCrossResource"};
            break;
        case ElementEnum::Red:
            cross = {slots.PawnRedCrossResource, "PawnRedCrossResource"};
            break;
        case ElementEnum::Blue:
            cross = {slots.PawnBlueCrossResource, "PawnBlueCrossResource"};
            break;
        case ElementEnum::Green:
            cross = {slots.PawnGreenCrossResource, "PawnGreenCrossResource"};
            break;
        default:
            OutOfRange("elementEnum");
    }
    std::vector<engine::Node*> list;
    if (const engine::Template* source = GateTemplate(cross.first, cross.second))
        if (engine::Node* node = InstantiateTemplate(*source)) {
            PlinthUtils::Utility::SetParentAndInitialize(*node, parent, {});
            list.push_back(node);
        }
    // The four tests treat x as running from 0 to 6 and y from 0 to 4, and drop the fire that
    // would leave the board. At x = 6, y = 4 the fires at 0 and 270 degrees remain, so with the
    // cross the list holds three nodes; in the middle of the board it holds five.
    TrySpawn(parent, x != 0, 0.0f, elementEnum, list);
    TrySpawn(parent, x != 6, 180.0f, elementEnum, list);
    TrySpawn(parent, y != 0, 270.0f, elementEnum, list);
    TrySpawn(parent, y != 4, 90.0f, elementEnum, list);
    return list;
}

void ViewHelper::TrySpawn(engine::Node* parent, bool direction, float angle, ElementEnum elementEnum,
                          std::vector<engine::Node*>& list) {
    // The direction flag is tested before anything is taken from the pool, so a blocked side costs
    // nothing.
    if (!direction) return;
    const engine::Template* source = GateTemplate(GateViewTemplates.BombFireResource, "BombFireResource");
    engine::Node* fire = source ? InstantiateTemplate(*source) : nullptr;
    if (!fire) return;
    if (auto* particles = fire->GetComponentInChildren<engine::ParticleSystem>(true)) {
        ViewHelper* helper = Instance();
        // Colours are stored from index 0 while the elements start at 1: element 1 takes
        // BombFireColors[0]. For an element of value 0 the unsigned subtraction wraps to a huge
        // number, which the size check below rejects. The fire then keeps its template's colour.
        const size_t index = static_cast<size_t>(elementEnum) - 1;
        if (helper && index < helper->BombFireColors.size())
            particles->startColor = helper->BombFireColors[index];
        else
            engine::Log::Error("ViewHelper: no bomb fire colour for element " +
                               std::to_string(static_cast<int32_t>(elementEnum)));
    }
    PlinthUtils::Utility::SetParentAndInitialize(*fire, parent, {});
    // The angle is set after the node has its parent, so nothing that SetParentAndInitialize
    // writes to the transform can undo it.
    fire->Rect().localEulerAngles = {0.0f, 0.0f, angle};
    list.push_back(fire);
}

// ---- City helpers ---------------------------------------------------------------------------------------------

namespace {

// Shared by the two building materials, which differ only in their address. The delegator is
// passed on with the WithDelegator rule, whereas the template loads in this code that have no
// delegator use NotAuto.
void LoadMaterial(const char* address, ViewHelper::MaterialAction action, engine::Object* delegator) {
    AssetBundleManager::LoadAsync<engine::Material>(
        address,
        AssetBundleManager::LoadComplete<engine::Material>(
            [action = std::move(action)](const std::string&, engine::MaterialPtr material) {
                if (action) action(std::move(material));
            }),
        delegator, AssetBundleManager::UnloadEnum::WithDelegator);
}

}  // namespace

void ViewHelper::LoadBuildingHighLightMaterialAsync(MaterialAction action, engine::Object* delegator) {
    LoadMaterial("Common/Materials/BuildingHighLight", std::move(action), delegator);
}

void ViewHelper::LoadBuildingBlinkMaterialAsync(MaterialAction action, engine::Object* delegator) {
    LoadMaterial("Common/Materials/BuildingHighLightBlink", std::move(action), delegator);
}

// The address is the root path, the name of the building kind, the word Upgrade when asked for,
// and the level: level 3 ends in "3", or in "Upgrade3" with the flag. Renaming an enum value or an
// asset therefore breaks the other. The action receives a pooled copy, unlike
// LoadMinionViewTemplateAsync, and is not called when the load yields no building view.
void ViewHelper::SpawnBuildingAsync(BuildingEnum buildingEnum, int32_t level, bool upgrade, ComponentAction action) {
    const std::string address = std::string(BuildingRootPath) + base::EnumToString(buildingEnum) +
                                (upgrade ? "Upgrade" : "") + std::to_string(level);
    AssetBundleManager::LoadAsync<engine::Template>(
        address,
        AssetBundleManager::LoadComplete<engine::Template>(
            [action = std::move(action)](const std::string& loaded, const engine::Template* source) {
                engine::Component* prototype = RootComponent(source, BuildingViewType, loaded);
                if (!prototype) return;
                engine::Component* building = InstantiateTemplate(*prototype);
                if (building && action) action(building);
            }),
        nullptr, AssetBundleManager::UnloadEnum::NotAuto);
}

// ---- Object pool ----------------------------------------------------------------------------------------------

engine::ObjectPool* ViewHelper::Pool() {
    // The engine is looked up at each call, so static helpers can take and return nodes without a
    // view helper in the scene, and no pool pointer outlives its engine here.
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) engine::Log::Error("ViewHelper: no engine; the object pool is not reached");
    return engine ? &engine->Pool() : nullptr;
}

// Gives null when there is no engine or the template has no root. Callers have to check the
// result, since a missing template and a missing pool look the same to them.
engine::Node* ViewHelper::InstantiateTemplate(const engine::Template& source, engine::Node* parent) {
    engine::ObjectPool* pool = Pool();
    return pool && source.Root() ? pool->Take(source, parent) : nullptr;
}

engine::Node* ViewHelper::InstantiateTemplate(const engine::Node& prototype, engine::Node* parent) {
    engine::ObjectPool* pool = Pool();
    return pool ? pool->Take(prototype, parent) : nullptr;
}

// Accepts null, so a caller can pass on the result of a failed InstantiateTemplate. Nodes that
// were taken from the pool should come back this way rather than be destroyed, or the pool cannot
// hand them out again.
void ViewHelper::Despawn(engine::Node* node) {
    if (!node) return;
    if (engine::ObjectPool* pool = Pool()) pool->Return(node);
}

// ---- Resources kept for the run -------------------------------------------------------------------------------

IteratorRoutine ViewHelper::LoadNoneDestroyedRoutine() {
    // Loads the templates kept for the run as a loading step: it starts the loads, then yields
    // until the list reports that they are done. Without a view helper it ends at once and leaves
    // the static handles as they were, because the helper is the delegator of these loads.
    ViewHelper* helper = Instance();
    if (!helper) {
        engine::Log::Error("ViewHelper: no view helper in the scene; the kept templates are not loaded");
        co_return;
    }
    using Rule = AssetBundleManager::UnloadEnum;
    // The routine holds its own shared pointer to the list. It can go on polling the list across
    // its yields even if the helper's field is replaced meanwhile.
    auto list = std::make_shared<AsyncLoadResourceList<engine::Template>>();
    helper->NoneDestroyedResourceList = list;
    PlotViewResource =
        std::make_shared<ResourceUnit<engine::Template>>("Map/Templates/Plot", helper, Rule::WithDelegator);
    PlotPathResource =
        std::make_shared<ResourceUnit<engine::Template>>("Map/Templates/PlotPath", helper, Rule::WithDelegator);
    list->Add(PlotViewResource);
    list->Add(PlotPathResource);
    list->Add(std::make_shared<ResourceUnit<engine::Template>>("Hud/Templates/Hud", helper, Rule::WithDelegator));
    list->BeginLoad();
    // The gray material stays outside the list, so the loop below does not wait for it, and code
    // that uses it must check that it has loaded. Its address is also missing from the failure
    // test, so a failed load of it does not stop the step.
    UiGrayMaterialResource =
        std::make_shared<ResourceUnit<engine::Material>>("Common/Materials/UiGray", helper, Rule::WithDelegator);
    UiGrayMaterialResource->Load();
    // A failed load never completes its unit: the step fails with the address instead of waiting for ever.
    auto failed = std::make_shared<std::optional<std::string>>();
    // The handler writes to a shared value, and the subscription is a local of the coroutine, so
    // it ends together with the routine. Failures of other assets raise the same event, which is
    // why the address is compared; a template added to the list belongs in this condition too.
    auto subscription = AssetBundleManager::LoadFailedEvent.Subscribe([failed](const std::string& address) {
        if (address == "Map/Templates/Plot" || address == "Map/Templates/PlotPath" || address == "Hud/Templates/Hud")
            *failed = address;
    });
    while (!list->Loaded()) {
        // The failure is thrown from the routine instead of from the event handler, so it reaches
        // whoever runs the loading step and not the asset manager that raised the event.
        if (*failed) throw std::runtime_error("ViewHelper: the kept template " + **failed + " cannot be loaded");
        co_yield nullptr;
    }
}

// ---- The two ways of showing UI -------------------------------------------------------------------------------

void ViewHelper::OpenScreen(const std::string& viewName, std::any param, bool needPopPreView, NodeAction action,
                            bool loadFromResources) {
    // The screen openers and dialogues below come through here. The parameter must hold exactly
    // the type that the named screen reads, as the compiler cannot check what lies inside a
    // std::any. Without a UI manager the screen is not opened and the action is not called.
    UiManager* manager = UiManager::Instance();
    if (!manager) {
        engine::Log::Error("ViewHelper: no UI manager; " + viewName + " is not opened");
        return;
    }
    UiManager::ShowAction wrapped;
    // The UI manager reports a view while callers want its node, so the action is wrapped. A null
    // view becomes a null node, and the action has to accept that. Without an action the wrapper
    // stays empty, so the manager can see that there is nothing to call.
    if (action) wrapped = [action = std::move(action)](IView* view) { action(view ? view->ViewObject() : nullptr); };
    manager->ShowUi(viewName, param, true, needPopPreView, nullptr, std::move(wrapped), loadFromResources);
}

void ViewHelper::ShowUi(const std::string& path, const std::string& name, UiLayerEnum uiLayerEnum, bool isActive,
                        NodeAction action) {
    // The name identifies an overlay: if a node with it exists, the path is not used and the
    // action runs before this function returns. Otherwise the action runs later, after the load,
    // so what it captures must still be valid then.
    if (engine::Node* node = UiLayer::GetUiNode(name)) {
        node->SetActive(isActive);
        MoveLast(*node);
        if (action) action(node);
        return;
    }
    PlinthUtils::Utility::InstantiateTemplateAsyncTest(
        path + name,
        [name, uiLayerEnum, action = std::move(action)](engine::Node* created) {
            if (!created) return;  // the template did not load; the asset manager has logged it
            engine::Node* node = created;
            // A second call made while the first load ran finds the node of the first: the copy goes.
            if (engine::Node* existing = UiLayer::GetUiNode(name)) {
                // Suppose ShowUi is called twice before the first load ends. The first callback
                // adds its node to the layer; the second finds that node, destroys its own copy
                // and gives the existing node to its action. Both actions run, and only one node
                // remains.
                if (engine::Engine* engine = created->GetEngine()) engine->Destroy(created);
                node = existing;
            } else if (!UiLayer::GetUiLayerRectTransformByLayer(uiLayerEnum)) {
                // The layers went (a soft reload) while the template loaded: nothing to show it on.
                engine::Log::Error("ViewHelper: no UI layer for " + name + "; it is not shown");
                if (engine::Engine* engine = created->GetEngine()) engine->Destroy(created);
                return;
            } else {
                UiLayer::AddToLayer(*node, uiLayerEnum);
            }
            MoveLast(*node);
            if (action) action(node);
        },
        true, name);
}

// Works on an existing node only and does not load anything, so a name that was not shown before
// is ignored. HideUi relies on this when the battle code hides effects that did not appear in the
// fight.
void ViewHelper::ShowUi(const std::string& name, bool isShow) {
    if (engine::Node* node = UiLayer::GetUiNode(name)) node->SetActive(isShow);
}

void ViewHelper::HideUi(const std::string& name) { ShowUi(name, false); }

// ---- Screen openers -------------------------------------------------------------------------------------------

void ViewHelper::ShowPlayerPopInfoView(const std::string& playerId, const std::string& playerName,
                                       const std::string& arenaId, GdsEnumSpecialTeamType specialTeamType,
                                       const std::string& specialTeamId) {
    // The record is filled field by field because several of its values are strings: named
    // assignments keep player, arena and team ids apart where a row of constructor arguments could
    // be swapped unnoticed.
    auto record = std::make_shared<PlayerInfoPopupViewParam>();
    record->PlayerId = playerId;
    record->PlayerName = playerName;
    record->ArenaId = arenaId;
    record->SpecialTeamId = specialTeamId;
    record->SpecialTeamType = specialTeamType;
    OpenScreen("PlayerInfoPopupView", AsParam(std::move(record)));
}

void ViewHelper::ShowStorePage(MallPage mallPage) {
    OpenScreen("MallView", AsParam(std::make_shared<MallViewIps>(mallPage)));
}

void ViewHelper::ShowAllianceErrorPopUpView(std::shared_ptr<InfoList> infoData) {
    OpenScreen("AllianceErrorPopupView", AsParam(std::move(infoData)));
}

// The parameter is the bare std::string and not a record made by AsParam, so the screen has to
// read exactly that type.
void ViewHelper::ShowUseEnergyGoodsView(const std::string& id) { OpenScreen("UseEnergyGoodsView", id); }

void ViewHelper::ShowRankingView() { OpenScreen("RankingView"); }

// The order of id and rank type differs between this opener and the rewards one below, while both
// records take the rank type first.
void ViewHelper::ShowLeaderBoardView(const std::string& id, RankType rankType) {
    OpenScreen("LeaderBoardView", AsParam(std::make_shared<LeaderBoardParam>(rankType, id)));
}

void ViewHelper::ShowLeaderBoardRewardView(RankType rankType, const std::string& id) {
    OpenScreen("LeaderBoardRewardsPopupView", AsParam(std::make_shared<RewardPopupLeaderBoardParam>(rankType, id)));
}

void ViewHelper::ShowFirstPlayersAchievedView(const std::string& id, const std::string& index, RankType rankType) {
    // The record takes the index before the id, the reverse of this function's own order. Both are
    // strings, so the compiler would not notice if they were swapped.
    OpenScreen("FirstPlayersAchievedView", AsParam(std::make_shared<FirstPlayersAchieveParam>(index, id, rankType)));
}

void ViewHelper::ShowAllianceView(AllianceEnum::ShowAllianceViewType showType,
                                  AllianceViewPageType allianceViewPageType) {
    // For CreateView and JoinView the flag does two jobs: it is passed in the record, and it asks
    // OpenScreen to pop the view before. For other types the alliance screen opens with the
    // previous view left in place.
    const bool fresh = showType == AllianceEnum::ShowAllianceViewType::CreateView ||
                       showType == AllianceEnum::ShowAllianceViewType::JoinView;
    OpenScreen("AllianceView", AsParam(std::make_shared<AllianceViewIps>(allianceViewPageType, fresh)), fresh);
}

void ViewHelper::ShowAllianceInfoPopupView(const std::string& allianceId, bool needPoppreView,
                                           bool showAllianceWarEnergy, int32_t warEnergy) {
    OpenScreen("AllianceInfoPopupView",
               AsParam(std::make_shared<AllianceInfoViewParam>(allianceId, showAllianceWarEnergy, warEnergy)),
               needPoppreView);
}

void ViewHelper::ShowSummonPage() { OpenScreen("SummonView"); }

void ViewHelper::ShowLoginReward() { OpenScreen("SevenDaysLoginRewardsView"); }

// The any holds an int32_t. Changing the type of oldLevel, for example to int64_t, would still
// compile here and fail only where the screen reads it.
void ViewHelper::ShowPlayerLevelUpPopupView(int32_t oldLevel) { OpenScreen("PlayerLevelUp", oldLevel); }

void ViewHelper::OpenTroopDetailPage(const std::string& id, bool isFromBag, bool notClick, bool showLevelButton,
                                     bool showMaxAttr, std::shared_ptr<TroopData> troopData) {
    auto record = std::make_shared<TroopDetailPageViewParam>(id, isFromBag, notClick, showLevelButton, showMaxAttr,
                                                             std::move(troopData));
    OpenScreen("TroopDetailPageViewNew", AsParam(std::move(record)));
}

void ViewHelper::ShowStoryLineView(const std::string& storyLineId, std::function<void()> onCompleteCallback) {
    auto record = std::make_shared<StoryLineViewParam>();
    record->StoryLineId = storyLineId;
    // The callback travels inside the record, so it has to own whatever it needs: the story runs
    // long after this call has returned.
    record->OnCompleteCallback = std::move(onCompleteCallback);
    OpenScreen("Drama", AsParam(std::move(record)));
}

void ViewHelper::ShowTutorialView(std::shared_ptr<TutorialInstruction> instruction, bool isExecute) {
    auto record = std::make_shared<TutorialViewParam>();
    record->Instruction = std::move(instruction);
    record->IsExecute = isExecute;
    OpenScreen("Guide", AsParam(std::move(record)));
}

void ViewHelper::ShowEnterNameView() { OpenScreen("PlayerNameChoose"); }

void ViewHelper::ShowTitanAttackResultView() {
    // The open views are cleared before the result page is requested. The other way round, the
    // page could be swept away with them.
    if (UiManager* manager = UiManager::Instance()) manager->ClearAllNormalAndPopUpView();
    OpenScreen("TitanAttackResultView");
}

void ViewHelper::ShowLevelUpPage(bool isFromHeroDetail, std::pair<std::string, bool> data) {
    // Coming from the hero detail page, this page takes the place of the view before it; from
    // elsewhere it opens on top. The pair is stored in the any as it is, so the screen reads a
    // pair of std::string and bool.
    OpenScreen("LevelUpPage", std::move(data), isFromHeroDetail);
}

// The confirm action and the data it needs are carried side by side, since the player may confirm
// much later. The data is an opaque std::any: the caller that packs it and the action that unpacks
// it have to agree on its type.
void ViewHelper::ShowBuildingConfirmCostGemView(UseView useView, const std::string& buildingId, WantedType wantedType,
                                                int32_t costGem, DataAction confirmAction, std::any needData,
                                                int32_t summonIsTen) {
    auto record = std::make_shared<ConfirmCostGemViewParam>();
    record->UseView = useView;
    record->BuildingId = buildingId;
    record->WantedType = wantedType;
    record->CostGem = costGem;
    record->ConfirmAction = std::move(confirmAction);
    record->ConfirmActionNeedData = std::move(needData);
    record->SummonIsTen = summonIsTen;
    OpenScreen("BuildingConfirmCostGemView", AsParam(std::move(record)));
}

void ViewHelper::ShowGiftCodeView() { OpenScreen("GiftCodeView"); }

void ViewHelper::ShowInsufficientMaterialsView(std::shared_ptr<Cost> data) {
    // The cost goes in as a shared_ptr<Cost>, without AsParam, so this screen reads that pointer
    // type directly. A null pointer is passed on as well and is still a filled any.
    OpenScreen("InsufficientMaterialsPopUpView", std::move(data));
}

// Works like the gem confirmation: the action is stored together with its own data and left to the
// screen to run. NeedData is therefore not looked at here.
void ViewHelper::ShowBuildingBusyPopupView(const std::string& upgradingBuildingId, DataAction afterSkipAction,
                                           std::any needData, bool isVip) {
    auto record = std::make_shared<BuildingBusyPopViewParam>();
    record->UpgradingId = upgradingBuildingId;
    record->AfterSkipAction = std::move(afterSkipAction);
    record->NeedData = std::move(needData);
    record->IsVip = isVip;
    OpenScreen("BuildingBusyPopUpView", AsParam(std::move(record)));
}

void ViewHelper::ShowMovingBuildingView() { OpenScreen("MovingBuildingView"); }

void ViewHelper::ShowHeroLevelUpViewAsync(ViewType viewType, const std::string& targetId,
                                          std::optional<std::vector<std::string>> expCardIdList,
                                          std::shared_ptr<Cost> costAndDependentData,
                                          std::optional<std::vector<std::string>> returnList,
                                          std::shared_ptr<HeroLevelUpOrAscendParam> param, bool isClose,
                                          NodeAction action) {
    auto record = std::make_shared<HeroLevelUpResultViewParam>();
    record->ViewType = viewType;
    record->HeroId = targetId;
    record->ExpHeroIdList = std::move(expCardIdList);
    record->Cost = std::move(costAndDependentData);
    record->ReturnList = std::move(returnList);
    record->Param = std::move(param);
    // isClose takes the place of needPopPreView, so it decides whether the view before is popped,
    // not whether the result view closes. The optional lists are moved into the record and keep
    // the difference between none and empty.
    OpenScreen("LevelUpOrAscendResultView", AsParam(std::move(record)), isClose, std::move(action));
}

void ViewHelper::ShowNotEnoughResourcesView(PlayerResourceEnum resourceEnum, int64_t count, DataAction afterBuyAction,
                                            std::any data, GdsEnumTaskType gdsEnumTaskType) {
    // Food and iron have their own screen and a derived record. One flag chooses both, because the
    // screen that expects the derived record could not cast the plain one; a further resource with
    // that screen has to be added here and not at either choice alone.
    const bool foodOrIron = resourceEnum == PlayerResourceEnum::Food || resourceEnum == PlayerResourceEnum::Iron;
    std::shared_ptr<NotEnoughResourceViewParam> record =
        foodOrIron ? std::make_shared<NotEnoughResourcesForFoodOrIronViewParam>()
                   : std::make_shared<NotEnoughResourceViewParam>();
    record->ResourceEnum = resourceEnum;
    record->NeedValue = count;
    record->AfterBuyAction = std::move(afterBuyAction);
    record->Data = std::move(data);
    record->TaskType = gdsEnumTaskType;
    OpenScreen(foodOrIron ? "NotEnoughResourcesForFoodOrIronView" : "NotEnoughResourcesView",
               AsParam(std::move(record)));
}

// ---- Dialogues ------------------------------------------------------------------------------------------------

void ViewHelper::OpenDialogue(const std::string& viewName, DialogueTexts texts, std::function<void()> button0CallBack,
                              std::function<void()> button1CallBack, bool showFAQBtn, NodeAction action,
                              bool loadFromResources) {
    // Packs the texts and the two callbacks into one record for the dialogue variants, which
    // differ in the view name and the flags. The dialogue opens with needPopPreView false, so the
    // screen below it stays in the stack while the player answers.
    auto record = std::make_shared<CommonDialogueViewParam>(
        std::move(texts.Title), std::move(texts.Contents), std::move(texts.Button0Contents),
        std::move(texts.Button1Contents), std::move(button0CallBack), std::move(button1CallBack), texts.ShowCloseBtn,
        showFAQBtn);
    OpenScreen(viewName, AsParam(std::move(record)), false, std::move(action), loadFromResources);
}

void ViewHelper::ShowCommonDialogue(const std::string& title, const std::string& contents,
                                    const std::string& button0Contents, std::optional<std::string> button1Contents,
                                    bool showCloseBtn, std::function<void()> button0CallBack,
                                    std::function<void()> button1CallBack, NodeAction action) {
    // The braces fill DialogueTexts by position: title, contents, both button texts, then the
    // close flag. Four of the five are texts, so a changed order in the struct would compile here
    // and mix up what is shown.
    OpenDialogue("CommonDialogue", {title, contents, button0Contents, std::move(button1Contents), showCloseBtn},
                 std::move(button0CallBack), std::move(button1CallBack), false, std::move(action));
}

void ViewHelper::ShowGvgDialogue(const std::string& title, const std::string& contents,
                                 const std::string& button0Contents, std::optional<std::string> button1Contents,
                                 bool showCloseBtn, std::function<void()> button0CallBack,
                                 std::function<void()> button1CallBack, NodeAction action) {
    OpenDialogue("GVGCancelRegisterPopup", {title, contents, button0Contents, std::move(button1Contents), showCloseBtn},
                 std::move(button0CallBack), std::move(button1CallBack), false, std::move(action));
}

void ViewHelper::ShowPreloadCommonDialogue(const std::string& title, const std::string& contents,
                                           const std::string& button0Contents,
                                           std::optional<std::string> button1Contents, bool showCloseBtn,
                                           std::function<void()> button0CallBack,
                                           std::function<void()> button1CallBack) {
    // The last argument requests the view from the resources. This variant, the error log view and
    // the preload error dialogue all set it, and none of them offers a node action, hence the
    // nullptr before it.
    OpenDialogue("PreloadCommonDialogue", {title, contents, button0Contents, std::move(button1Contents), showCloseBtn},
                 std::move(button0CallBack), std::move(button1CallBack), false, nullptr, true);
}

void ViewHelper::ShowBetterErrorLogView(const std::string& title, const std::string& contents,
                                        const std::string& button0Contents, std::optional<std::string> button1Contents,
                                        bool showCloseBtn, std::function<void()> button0CallBack,
                                        std::function<void()> button1CallBack) {
    OpenDialogue("BetterErrorLogView", {title, contents, button0Contents, std::move(button1Contents), showCloseBtn},
                 std::move(button0CallBack), std::move(button1CallBack), false, nullptr, true);
}

void ViewHelper::ShowPreloadErrorDialogue(const std::string& title, const std::string& contents,
                                          const std::string& button0Contents,
                                          std::optional<std::string> button1Contents, bool showCloseBtn,
                                          std::function<void()> button0CallBack, std::function<void()> button1CallBack,
                                          bool showFAQBtn) {
    // Apart from its view name, this variant differs from the preload dialogue above in letting
    // the caller choose the FAQ button; the other variants pass false for it.
    OpenDialogue("PreloadErrorDialogue", {title, contents, button0Contents, std::move(button1Contents), showCloseBtn},
                 std::move(button0CallBack), std::move(button1CallBack), showFAQBtn, nullptr, true);
}

void ViewHelper::ShowConfirmDialogT2(const std::string& title, const std::string& info,
                                     std::function<void()> confirmCall, std::function<void()> cancelCall,
                                     bool showCloseBtn, const std::string& confirmBtnText,
                                     std::optional<std::string> cancelBtnText) {
    // The callbacks come before the button texts in this signature, unlike in the dialogues above.
    // Confirm becomes button 0 and cancel button 1, so the two pairs have to keep the same order.
    OpenDialogue("ConfirmDialogT2", {title, info, confirmBtnText, std::move(cancelBtnText), showCloseBtn},
                 std::move(confirmCall), std::move(cancelCall), false);
}

// The mask does not count its users. After two calls that show it, a single call with false hides
// it again, so one flow can end the mask of another that is still waiting.
void ViewHelper::ShowCommonMask(bool show, std::optional<std::string> info) {
    UiManager* manager = UiManager::Instance();
    engine::Component* mask = manager ? manager->CommonMaskTemplate.Get() : nullptr;
    if (!mask) return;
    PlinthUtils::Utility::SetNodeShow(mask->GetNode(), show);
    // None shows the mask's default text.
    if (auto* commonMask = manager->CommonMask()) commonMask->SetInfo(info);
}

// ---- Confirmation flows ---------------------------------------------------------------------------------------

namespace {

bool IsGemPoint(const YieldItem& item) { return item.Id && *item.Id == ViewHelper::GemPointItemId; }

// The first pass of a reward that holds nothing but passes and gem points, else none.
std::shared_ptr<YieldItemPass> PassOnly(const Yield& yield) {
    // Only a reward made of passes and gem points gives a result. A pass, gem points and a second
    // pass yield the first pass; a pass together with a hero yields none, and so do gem points
    // alone. Null entries are skipped and do not change the answer.
    std::shared_ptr<YieldItemPass> firstPass;
    for (const std::shared_ptr<YieldItem>& item : yield.Items) {
        if (!item) continue;
        if (item->Type && *item->Type == YieldItemType::Pass) {
            if (!firstPass) firstPass = std::dynamic_pointer_cast<YieldItemPass>(item);
        } else if (!IsGemPoint(*item)) {
            return nullptr;
        }
    }
    return firstPass;
}

}  // namespace

bool ChargeYieldOpensReceivePopup(const Yield* yield) {
    // Worked cases: no yield or an empty one gives false, gem points as the only item give false,
    // and a pass with gem points gives false because PassOnly finds the pass. Two gem point
    // entries give true, since the single-item rule does not apply and there is no pass.
    if (!yield || yield->Items.empty()) return false;
    if (yield->Items.size() == 1 && yield->Items.front() && IsGemPoint(*yield->Items.front())) return false;
    return PassOnly(*yield) == nullptr;
}

// Rewards end in one of three ways: the receive popup, the pass notice or nothing at all. The
// close action belongs to the popup only, so a caller that depends on it should first ask
// ChargeYieldOpensReceivePopup whether the popup will open.
void ViewHelper::ShowChargeYieldPopup(std::shared_ptr<Yield> yield, DataAction closeMethod, std::any closeData) {
    if (!ChargeYieldOpensReceivePopup(yield.get())) {
        if (std::shared_ptr<YieldItemPass> pass = yield ? PassOnly(*yield) : nullptr)
            ShowPassActivity(pass->PassId.value_or(std::string()), pass->Duration);
        return;
    }
    if (closeMethod) {
        // The same screen accepts two parameter types. With a close action it gets a record that
        // also carries the action and its data; without one it gets the bare shared_ptr<Yield>.
        // The screen has to try both, so neither form can be dropped here alone.
        auto record = std::make_shared<CommonReceiveIps>();
        record->AfterClosePopupAction = std::move(closeMethod);
        record->AfterCloseData = std::move(closeData);
        record->Yield = std::move(yield);
        OpenScreen("CommonReceivePopupView", AsParam(std::move(record)));
    } else {
        OpenScreen("CommonReceivePopupView", std::move(yield));
    }
}

void ViewHelper::ShowPassActivity(const std::string& passId, int64_t duration) {
    const int32_t days = Foundation::Utility::DurationToDays(duration, false);
    // Stays 0 when no player is loaded or the player does not hold the pass, so the notice can
    // still be shown, with the remaining days worked out from 0.
    int64_t remainTime = 0;
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance)
        if (const std::shared_ptr<PassData>* pass = Lookup(user->Passes, passId)) remainTime = (*pass)->RemainTime();
    const int32_t remaining = Foundation::Utility::DurationToDays(remainTime, true);
    const GdsPass* record = nullptr;
    if (!GdsManager::IdPassDictionary || !GdsManager::IdPassDictionary->TryGetValue(passId, record) || !record) {
        engine::Log::Error("ViewHelper: no pass record " + passId + "; the pass notice is not shown");
        return;
    }
    // The order of the two numbers matters: the pass's full length fills the first place of the
    // text and the days left fill the second. The notice has one button and no close button.
    ShowCommonDialogue(I18N::GetString("ui_pass_purchase_success_title"),
                       I18N::GetString(record->ActivatedInfo, {days, remaining}), I18N::GetString("error_popup"),
                       std::nullopt, false);
}

void ViewHelper::ShowGemNotEnoughResourceView(int64_t, std::function<void()>) {
    ShowCommonDialogue(
        I18N::GetString("ui_insufficient_gems"), I18N::GetString("ui_insufficient_gems_tip"), I18N::GetString("ui_go"),
        I18N::GetString("ui_cancel"), true,
        [] {
            // The player is led to the charge page and the Popup layer is then cleared, so popups
            // from the failed purchase do not stay above the shop. Cancel has no callback.
            ShowStorePage(MallPage::Charge);
            if (UiManager* manager = UiManager::Instance()) manager->ClearUi(UiLayerEnum::Popup);
        },
        nullptr);
}

void ViewHelper::ShowCyclePackageDiscountPopup(std::shared_ptr<YieldItemCyclePackageDiscount> yieldItem) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->CyclePackageDiscount) {
        engine::Log::Error("ViewHelper: the player holds no cycle discount; the coupon is not shown");
        return;
    }
    // The coupon is shown once for each package and end time. An id of "7" that ends at 5000 gives
    // the key "7_5000"; when the same package comes back with another end time, the key is new and
    // the coupon appears again.
    const std::string key =
        user->CyclePackageDiscount->CypId + "_" + std::to_string(user->CyclePackageDiscount->EndTime);
    if (PlayerPrefsUtil::HasKey(key)) return;
    // Only the presence of the key counts, not the value 0. It is written before the screen opens,
    // so a second call straight afterwards stops at the check above.
    PlayerPrefsUtil::SetInt(key, 0);
    OpenScreen("DiscountCouponPopup", std::move(yieldItem));
}

// Chooses the mode from the arguments in a fixed order: a hero list wins over single ids, and
// within a list the pictorial book wins over the special list. Without a list, a heroId wins over
// a baseId. With an empty heroId and the baseId "101", isMin decides between the minimum and the
// maximum display; with neither id nothing opens.
void ViewHelper::OpenHeroDetailPage(std::optional<std::vector<std::string>> heroIds, const std::string& heroId,
                                    const std::string& baseId, const std::string& lastPopName, bool isMin,
                                    bool isPictorialBook, bool isListSpecial) {
    std::shared_ptr<HeroDetailPageViewIps> record;
    // The helper stores the record in the outer shared pointer and returns a raw pointer, so each
    // branch can create the record and fill in its mode in one expression. The outer pointer keeps
    // the ownership.
    auto make = [&](HeroDetailShowType type, bool pictorialBook) {
        record = std::make_shared<HeroDetailPageViewIps>(type, lastPopName, pictorialBook);
        return record.get();
    };
    if (heroIds && isPictorialBook)
        make(HeroDetailShowType::PictorialBookShowMoreMode, true)->ShowPictorialBookMode(std::move(*heroIds), baseId);
    else if (heroIds && isListSpecial)
        make(HeroDetailShowType::ObserveShowMoreMode, false)->ShowMoreHeroBySpecialMode(std::move(*heroIds), heroId);
    else if (heroIds)
        make(HeroDetailShowType::NormalShowMoreMode, false)->ShowMoreHeroByNormalMode(std::move(*heroIds), heroId);
    else if (heroId.empty() && baseId.empty())
        return;
    else if (heroId.empty() && isMin)
        make(HeroDetailShowType::DisplayMinMode, isPictorialBook)->ShowMinByDisplayMode(baseId);
    else if (heroId.empty())
        make(HeroDetailShowType::DisplayMaxMode, isPictorialBook)->ShowByDisplayMode(baseId);
    else
        make(HeroDetailShowType::NormalShowOneMode, isPictorialBook)->ShowOneHeroByNormalMode(heroId);
    // Skill jades get no detail page. The check goes by the single ids even when a list was given,
    // and comes after the branches, so a record that was already built is simply dropped.
    if (CheckHeroIsSkillJade(heroId, baseId)) return;
    OpenScreen("HeroDetailPage", AsParam(std::move(record)));
}

bool ViewHelper::CheckHeroIsSkillJade(const std::string& heroId, const std::string& baseId) {
    // For a hero the player owns, the base id in the hero's data replaces the one passed in. An
    // unknown heroId keeps the argument. If no record is found in the end the answer is false, and
    // the detail page opens as for an ordinary hero.
    std::string id = baseId;
    if (!heroId.empty())
        if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance)
            if (const std::shared_ptr<HeroData>* hero = Lookup(user->HeroDictionary, heroId)) id = (*hero)->BaseId;
    const GdsHero* record = nullptr;
    return GdsManager::IdHeroDictionary && GdsManager::IdHeroDictionary->TryGetValue(id, record) && record &&
           record->HeroType == "2";
}

// The most specific source wins: given equipment data first, then the id of a piece, then a base
// id. Passing several is allowed and the later ones are ignored; passing none opens nothing. Each
// mode creates its own record and calls the matching setter, which must go together.
void ViewHelper::OpenEquipmentDetailPage(const std::string& equipmentId, const std::string& baseId,
                                         std::shared_ptr<EquipmentData> equipmentData, const std::string& lastPopName) {
    using Type = EquipmentDetailPopupViewShowType;
    std::shared_ptr<EquipmentDetailPopupViewIps> record;
    if (equipmentData) {
        record = std::make_shared<EquipmentDetailPopupViewIps>(Type::ObserveMode, lastPopName);
        record->ShowByObserveMode(std::move(equipmentData));
    } else if (!equipmentId.empty()) {
        record = std::make_shared<EquipmentDetailPopupViewIps>(Type::NormalMode, lastPopName);
        record->ShowByNormalMode(equipmentId);
    } else if (!baseId.empty()) {
        record = std::make_shared<EquipmentDetailPopupViewIps>(Type::DisplayMode, lastPopName);
        record->ShowByDisplayMode(baseId);
    } else {
        return;
    }
    OpenScreen("EquipmentDetailPopupView", AsParam(std::move(record)));
}

// The limit itself counts as rare: with a limit of 5 stars a piece of 5 is rare and one of 4 is
// not. When the setting is not loaded nothing is rare, so WearEquipment and DecomposeSomeThings go
// on without asking.
bool ViewHelper::IsRareEquipment(const EquipmentData& equipment) {
    const GdsEquipmentSetting* setting = GdsManager::GdsEquipmentSetting();
    return setting && equipment.Gds().Star >= setting->RareEquipmentStar;
}

// Passes through up to four stages and stops at the first that applies: the swap question, the
// take-off question, the one-time notice for rare pieces, and finally the command itself. Each
// popup returns from here, so the equipping is left to the popup's screen. A common piece meets
// only the first of these questions.
void ViewHelper::WearEquipment(const std::string& equipmentId, const std::string& heroId) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    std::shared_ptr<EquipmentData> equipment = user ? user->GetEquipment(equipmentId) : nullptr;
    if (!equipment) {
        engine::Log::Error("ViewHelper: the player holds no equipment " + equipmentId + "; nothing is worn");
        return;
    }
    const bool rare = IsRareEquipment(*equipment);
    if (!heroId.empty()) {
        // Asks what the hero already wears on the same body part; a missing entry and an empty id
        // both mean that the place is free.
        const std::string worn =
            user->GetHeroEquipmentInfo(heroId, equipment->Gds().EquipmentPartType).value_or(std::string());
        if (!worn.empty()) {
            std::shared_ptr<EquipmentData> wornPiece = user->GetEquipment(worn);
            // The swap question comes up when the new piece is rare and already worn, or when the
            // piece it would replace is rare and worn. A rare new piece that nobody wears, going
            // into a place with a common one, passes on to the notice below.
            if ((equipment->IsWear() && rare) || (wornPiece && wornPiece->IsWear() && IsRareEquipment(*wornPiece))) {
                auto record = std::make_shared<SwapEquipmentIps>();
                record->EquipmentBeforeId = worn;
                record->EquipmentAfterId = equipmentId;
                record->HeroId = heroId;
                OpenScreen("SwapEquipmentPopupView", AsParam(std::move(record)));
                return;
            }
        }
    }
    if (rare) {
        // A rare piece is questioned here when no hero is given or when it is already worn, since
        // in both cases it has to come off first. An empty heroId with a common piece goes
        // straight to the command, which receives the empty id.
        if (heroId.empty() || equipment->IsWear()) {
            auto record = std::make_shared<TakeOffViewIps>();
            record->EquipmentIds = {equipmentId};
            record->HeroId = heroId;
            OpenScreen("TakeOffEquipmentCheckPopupView", AsParam(std::move(record)));
            return;
        }
        engine::Settings* settings = engine::Engine::CurrentSettings();
        if (!settings) engine::Log::Error("ViewHelper: no stored settings; the rare-piece notice is shown again");
        // The notice counts as seen once the stored flag is 1. The flag is written and saved
        // before the popup opens, so closing the game during the notice does not bring it back.
        // Without stored settings nothing can be remembered, and the notice comes up each time.
        if (!settings || settings->GetInt(WearRareEquipmentKey, 0) != 1) {
            if (settings) {
                settings->SetInt(WearRareEquipmentKey, 1);
                settings->Save();
            }
            auto record = std::make_shared<WearRareEquipmentIps>();
            record->EquipmentIds = {equipmentId};
            record->HeroId = heroId;
            OpenScreen("WearRareEquipmentPopupView", AsParam(std::move(record)));
            return;
        }
    }
    // The argument types are written out because deduction would take user as a
    // shared_ptr<UserData>, giving a different Create from the one with shared_ptr<Data>. The
    // single piece is wrapped in a vector, as the command takes a list of ids.
    std::shared_ptr<AbstractCommand> command =
        CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::vector<std::string>, std::string>(
            "hero_equip", UserDataUpdateManager::Time, user, std::vector<std::string>{equipmentId}, heroId);
    if (!command) {
        engine::Log::Error("ViewHelper: no builder for hero_equip; nothing is worn");
        return;
    }
    command->Execute();
}

// Asks for confirmation when something valuable is in the list and otherwise runs the event at
// once. Exactly one path is taken, so confirmEvent is either moved into the popup or called here.
// Ids the player does not hold are skipped and cannot trigger the question.
void ViewHelper::DecomposeSomeThings(DecomposeType type, const std::vector<std::string>& list,
                                     std::function<void()> confirmEvent) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    bool needConfirm = false;
    switch (type) {
        case DecomposeType::Equipment:
            if (user)
                for (const std::string& id : list) {
                    // One rare piece is enough, so the search stops at the first hit: in a list of
                    // common, rare, rare the third is not looked at.
                    const std::shared_ptr<EquipmentData>* piece = Lookup(user->Equipments, id);
                    if (piece && IsRareEquipment(**piece)) {
                        needConfirm = true;
                        break;
                    }
                }
            break;
        case DecomposeType::Hero:
            // For heroes only the first id is examined, unlike the equipment case, and a hero
            // exactly at the limit already needs the confirmation.
            if (user && !list.empty())
                if (const std::shared_ptr<HeroData>* hero = Lookup(user->HeroDictionary, list.front()))
                    needConfirm = (*hero)->GrowStar >= DecomposeConfirmGrowStar;
            break;
        default:
            throw ArgumentOutOfRangeException(
                "Specified argument was out of the range of valid values. (Parameter 'type')", "type");
    }
    if (needConfirm) {
        auto record = std::make_shared<SingleHeroDecomposePopupViewIps>();
        record->DecomposeType = type;
        record->Ids = list;
        record->ConfirmEvent = std::move(confirmEvent);
        OpenScreen("SingleHeroDecomposePopup", AsParam(std::move(record)));
        return;
    }
    // The mask goes up before the event so that the player cannot tap on while the work runs.
    // Nothing in this function takes it down, so the flow behind confirmEvent has to end it.
    ShowCommonMask(true, std::nullopt);
    if (confirmEvent) confirmEvent();
}

void ViewHelper::ShowUseItemConfirmationPopupView(const std::string& itemId) {
    // These three items have a screen of their own; other ids share one confirmation popup. The
    // ids are compared as text, so "01072" would not match.
    if (itemId == "1072" || itemId == "1075" || itemId == "1076") {
        ShowUseEnergyGoodsView(itemId);
        return;
    }
    ShowUi(UseItemConfirmationPopupViewPath, UseItemConfirmationPopupViewName, UiLayerEnum::Popup, true,
           [itemId](engine::Node* node) {
               // The id is captured by value, because the popup may still have to load and this
               // call will have returned by then. If the popup's node already exists, the hook
               // runs again and replaces the former item.
               if (node) StartupHooks::SetUseItemConfirmationData(*node, itemId);
           });
}

void ViewHelper::ShowQuestStageListView() {
    ShowUi("Quest/Templates/", "QuestStageListView", UiLayerEnum::Base, true, [](engine::Node* node) {
        // ShowUi moves a node to the end of its layer and runs the action afterwards. This order
        // lets the action send the list to the front of the sibling order, behind the other Base
        // screens.
        if (node) node->SetSiblingIndex(0);
    });
}

// ---- Connection notices ---------------------------------------------------------------------------------------

namespace {

// Keeps a subscription of any event type; dropping the pointer removes the handler.
template <class E, class Handler>
void Keep(std::vector<std::shared_ptr<void>>& list, E& event, Handler handler) {
    // A shared_ptr<void> made from a typed one keeps the typed deleter, so the list can hold
    // subscriptions of different events and still destroy each one properly. That destruction is
    // what removes the handler.
    list.push_back(std::make_shared<typename E::Subscription>(event.Subscribe(std::move(handler))));
}

// The upload is an optional hook; while it is empty the status is dropped and the notices work as
// usual.
void UploadNetworkDataLog(int32_t status) {
    if (NetworkManager::Hooks::UploadNetworkDataLog) NetworkManager::Hooks::UploadNetworkDataLog(status);
}

double RealSecondsSinceStart() {
    engine::Engine* engine = engine::Engine::Current();
    // Uses real time, so a paused or slowed game does not stretch the waits measured with it.
    // Without an engine the clock stands at 0 and no time passes.
    return engine ? engine->RealtimeSinceStartup() : 0.0;
}

// The text under the language in an object of language number -> text; empty otherwise.
std::string TextForLanguage(const nlohmann::ordered_json& data, const char* key, const std::string& language) {
    // Given {"tips": {"10": "Hello"}}, the key "tips" and the language "10" give "Hello". A
    // missing key, a value that is not an object, a missing language and a text that is not a
    // string all give an empty result, so odd server data cannot throw here.
    auto member = data.find(key);
    if (member == data.end() || !member->is_object()) return {};
    auto text = member->find(language);
    return text != member->end() && text->is_string() ? text->get<std::string>() : std::string();
}

}  // namespace

void ViewHelper::SubscribeConnectionNotices() {
    auto& list = _connectionNoticeSubscriptions;
    // Emptying the list first keeps a second enable from subscribing twice, which would show each
    // dialogue two times. The handlers below that capture this rely on OnDisable to empty the same
    // list before the component goes.
    list.clear();
    Keep(list, NetworkManager::NetWorkSuspendEvent, [this] { NetWorkSuspend(); });
    Keep(list, NetworkManager::NetWorkEnvironmentBadEvent, [this](bool show) { ShowNetWorkBad(show); });
    Keep(list, NetworkManager::SocketReconnectEvent, [](bool show) { ShowMaskForNetWorkManagerReconnect(show); });
    Keep(list, ConnectLoadingItem::ShowMaintenanceInfoEvent,
         [this](int64_t start, int64_t end, int64_t now, std::function<void()> done) {
             ShowMaintenanceInfo(start, end, now, std::move(done));
         });
    Keep(list, ConnectLoadingItem::ConnectFailEvent, [this](const std::string& info) { ShowConnectFailedInfo(info); });
    Keep(list, ConnectLoadingItem::PreRegisterEvent, [this](const std::string& state) { ShowPreRegisterPopup(state); });
    Keep(list, ConnectLoadingItem::ServerOpenEvent,
         [this](const std::string& data) { ShowServerOpenEventPopup(data); });
    Keep(list, LoginManager::GetConfigErrorEvent, [this](const std::string& info) { ShowGetConfigErrorInfo(info); });
}

// The event may report the same state repeatedly, so the flag turns it into one notice per bad
// phase. The sequence true, true, false, true logs and shows the notice twice: at the first report
// and at the last.
void ViewHelper::ShowNetWorkBad(bool show) {
    if (!show) {
        _alreadyShowNetWorkBadAni = false;
        HideUi(NetworkUnstableName);
        return;
    }
    if (_alreadyShowNetWorkBadAni) return;
    UploadNetworkDataLog(NetworkLogUnstable);
    _alreadyShowNetWorkBadAni = true;
    ShowUi(NetworkUnstablePath, NetworkUnstableName, UiLayerEnum::Popup, true);
}

void ViewHelper::NetWorkSuspend() {
    UploadNetworkDataLog(NetworkLogSuspended);
    // The common mask is taken down before the dialogue opens, because a reconnect may have left
    // it up and the player now has to reach the buttons.
    ShowCommonMask(false, std::nullopt);
    // The dialogue can outlive this component, for example across a reload, so the button
    // callbacks hold a weak reference and do nothing once the component has gone.
    engine::Ref<ViewHelper> self(this);
    ShowCommonDialogue(
        I18N::GetString("disconnected_popup_title"), I18N::GetString("disconnected_lost_info"),
        I18N::GetString("ui_reload"), I18N::GetString("ui_reconnect"), false,
        [self] {
            if (ViewHelper* helper = self.Get()) helper->SuspendConfirmBtnClick();
        },
        [self] {
            if (ViewHelper* helper = self.Get()) helper->SuspendReconnectInGameBtnClick();
        });
}

void ViewHelper::SuspendConfirmBtnClick() {
    // The choice is logged before the reload, which tears down the running session.
    UploadNetworkDataLog(NetworkLogReload);
    StartupHooks::Reload();
}

void ViewHelper::SuspendReconnectInGameBtnClick() {
    NetworkManager* manager = NetworkManager::Instance();
    if (!manager) {
        engine::Log::Error("ViewHelper: no network manager to reconnect");
        return;
    }
    // The attempt is started first and then watched by a routine, since its outcome is known only
    // some frames later. The routine runs on this component and depends on it.
    manager->TrySocketReconnect(false);
    StartRoutine(WaitSocketReconnectCor());
}

// Polls once a frame until the socket request is finished or the time limit is exceeded. Success
// needs no action here. After a timeout the suspension starts over, so the player can choose
// between reload and another attempt, which starts a new wait.
engine::Routine ViewHelper::WaitSocketReconnectCor() {
    const double started = RealSecondsSinceStart();
    while (true) {
        // Manager and socket are fetched again in each round, because a reconnect may replace the
        // socket between two frames and a kept pointer would then be stale. While either is
        // missing, only the time limit ends the loop.
        NetworkManager* manager = NetworkManager::Instance();
        ConnectWebSocket* socket = manager ? manager->GetConnectWebSocket() : nullptr;
        if (socket && socket->RequestStatus() == RequestStates::Finished) co_return;
        if (RealSecondsSinceStart() - started > SocketReconnectWaitSeconds) {
            // The suspension event brings the dialogue back.
            if (manager) manager->NetWorkSuspend([] { ShowCommonMask(false, std::nullopt); });
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void ViewHelper::ShowMaskForNetWorkManagerReconnect(bool show) {
    UiManager* manager = UiManager::Instance();
    // As long as the battle page is in the stack, a reconnect does not touch the common mask, so
    // the fight stays visible. Only the page's place in the stack is tested, so this also holds
    // while another screen covers it.
    if (manager && manager->CheckUiExistInStack("BattleUiPage")) return;
    ShowCommonMask(show, std::nullopt);
}

void ViewHelper::ShowMaintenanceInfo(int64_t startTime, int64_t endTime, int64_t serverTime,
                                     std::function<void()> doneAction) {
    // Times are in seconds. 61 seconds before the start give (61 + 59) / 60 = 2 minutes and 60
    // seconds give 1, so the countdown does not announce 0 minutes. Before the start only a notice
    // is shown, and doneAction is not called.
    if (serverTime < startTime) {
        // Whole minutes left, rounded up.
        const int64_t minutes = (startTime - serverTime + 59) / 60;
        // The notice needs a listener; during early loading there may be none, and then the
        // countdown is skipped.
        if (CommonNoticeTip::ShowNoticeTipAction.Count() > 0)
            CommonNoticeTip::ShowNotice(I18N::GetString("server_maintenance_countdown_info", {minutes}));
        return;
    }
    // Both ends belong to the maintenance window: at serverTime equal to endTime the dialogue
    // still opens, with 0 seconds left. Later than that nothing is shown. The dialogue gets the
    // remaining seconds instead of the end time, so it need not know the server's clock.
    if (serverTime > endTime) return;
    OpenScreen("PreloadMaintenanceDialogue",
               std::pair<int64_t, std::function<void()>>(endTime - serverTime, std::move(doneAction)), false, nullptr,
               true);
}

// The text carried by the event is left unnamed and does not reach the player, who sees a fixed
// message. The single button reloads the client, so this dialogue cannot simply be closed.
void ViewHelper::ShowConnectFailedInfo(const std::string&) {
    ShowPreloadCommonDialogue(I18N::GetString("error_8001"), I18N::GetString("network_connection_failed"),
                              I18N::GetString("ui_ok"), std::nullopt, false, [] { StartupHooks::Reload(); });
}

void ViewHelper::ShowPreRegisterPopup(const std::string& state) {
    // Only the state "1" leads to the first popup; any other text, the empty one included, leads
    // to the second. The empty braces are a std::any without a value.
    OpenScreen(state == "1" ? "PreRegisterAPopupView" : "PreRegisterBPopupView", {}, false, nullptr, true);
}

bool ViewHelper::IsWebAddress(std::string_view address) {
    // The scheme, then a host: the character after "//" may not end the authority or be blank.
    auto startsWith = [&](std::string_view scheme) {
        if (address.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
        const unsigned char host = static_cast<unsigned char>(address[scheme.size()]);
        return host != '/' && host != '?' && host != '#' && !std::isspace(host) && !std::iscntrl(host);
    };
    return startsWith("http://") || startsWith("https://");
}

void ViewHelper::ShowServerOpenEventPopup(const std::string& data) {
    // With the last argument false, the parser returns a discarded value for malformed text
    // instead of throwing, so bad server data ends in a warning. The empty object put in its place
    // lets the lookups below take their normal path for missing keys.
    auto parsed = nlohmann::ordered_json::parse(data, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Warning("ViewHelper: the server-opening data is not a JSON object; its texts are empty");
        parsed = nlohmann::ordered_json::object();
    }
    // JSON keys are strings, so the language number is turned into text before it is looked up.
    const std::string language = std::to_string(I18NLoadingItem::SystemLanguage());
    const std::string button = TextForLanguage(parsed, "button_desc", language);
    const std::string contents = TextForLanguage(parsed, "tips", language);
    std::string moreInfo;
    if (auto it = parsed.find("more_info"); it != parsed.end() && it->is_string()) moreInfo = it->get<std::string>();
    ShowPreloadCommonDialogue(I18N::GetString("common_dialogue_title"), contents, button, std::nullopt, false,
                              [moreInfo] {
                                  // The address is captured by value, as the button is pressed
                                  // long after the parsed data has gone. With no address the
                                  // button just closes the matter without a log entry.
                                  if (moreInfo.empty()) return;
                                  // Server data: only a web address leaves the client.
                                  if (!IsWebAddress(moreInfo)) {
                                      engine::Log::Warning(
                                          "ViewHelper: the server-opening address is not a web "
                                          "address; it is not opened");
                                      return;
                                  }
                                  if (engine::Engine* engine = engine::Engine::Current())
                                      engine->GetApplication().OpenAddress(moreInfo);
                              });
}

void ViewHelper::ShowGetConfigErrorInfo(const std::string& errorInfo) {
    // The error text is shown as it comes, without a translation. The only button quits the game,
    // since there is no retry on this path.
    ShowPreloadErrorDialogue(
        I18N::GetString("error_popup_title"), errorInfo, I18N::GetString("ui_ok"), std::nullopt, false,
        [] { PlinthUtils::Utility::QuitGame(); }, nullptr, false);
}

void ViewHelper::CallHelpShift(int32_t helpShiftType, const std::string& aqId, const std::string& contentText) {
    // The type is an index into HelpShiftMethods, so both ends are checked before the table is
    // read. An unknown type is ignored without a message.
    if (helpShiftType < 0 || helpShiftType >= static_cast<int32_t>(std::size(HelpShiftMethods))) return;
    engine::Settings* settings = engine::Engine::CurrentSettings();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<AccountData>& account = UserDataUpdateManager::AccountDataInstance;
    // An ordered object writes its keys in the order they are added. Each key is present even when
    // there is no player, account or settings; the value is then an empty string, so the native
    // side can read a fixed set of fields.
    nlohmann::ordered_json context = nlohmann::ordered_json::object();
    context["id"] = settings ? settings->GetString(LoginManager::UserIdKey) : std::string();
    context["email"] = "";
    context["name"] = user ? user->Nickname : std::string();
    context["qaId"] = aqId;
    context["allianceId"] = user ? user->AllianceId : std::string();
    context["kingdomId"] = user ? user->KingdomId : std::string();
    context["deviceId"] = PlatformAsync::GetDeviceIdentifier();
    // Numbers are sent as strings, so that this value has the same type whether or not a player is
    // loaded.
    context["goldPoint"] = user ? std::to_string(user->GemPoint) : std::string();
    context["level"] = user ? std::to_string(user->Level) : std::string();
    context["gcId"] = account ? account->GEmail : std::string();
    context["fbId"] = account ? account->FbId : std::string();
    context["gpEmail"] = account ? account->GEmail : std::string();
    context["text"] = contentText;
    // By default dump throws on strings that are not valid UTF-8, so the nickname and the content
    // text must be well formed.
    PlatformAsync::CallNative(HelpShiftMethods[helpShiftType], context.dump());
}

// ---- Float tips -----------------------------------------------------------------------------------------------

const ViewHelper::FloatViewSlot& ViewHelper::FloatViewSlotOf(FloatViewType type) {
    using T = FloatViewType;
    // Each slot joins the node's name in the UI layer, the template's name and a pointer to the
    // member that holds the loaded template. One piece of code can thus load and show any panel
    // through helper->*slot.Handle. The slots are static, so the returned references stay valid
    // for the run.
    static const FloatViewSlot item{"ItemFloatView", "ItemFloatView", &ViewHelper::_itemFloatView};
    static const FloatViewSlot hero{"HeroFloatView", "HeroFloatView", &ViewHelper::_heroFloatView};
    static const FloatViewSlot troop{"TroopFloatView", "TroopFloatView", &ViewHelper::_troopFloatView};
    static const FloatViewSlot monster{"MonsterFloatView", "MonsterFloatView", &ViewHelper::_monsterFloatView};
    static const FloatViewSlot resource{"ResourceFloatView", "ResourceFloatView", &ViewHelper::_resourceFloatView};
    static const FloatViewSlot allianceInfo{"AllianceInfoFloatView", "AllianceInfoFloatView",
                                            &ViewHelper::_allianceInfoFloatView};
    static const FloatViewSlot allianceScore{"AllianceScoreFloatView", "AllianceScoreFloatView",
                                             &ViewHelper::_allianceScoreFloatView};
    static const FloatViewSlot wantedDesc{"WantedDescFloatView", "WantedDescFloatView",
                                          &ViewHelper::_wantedDescFloatView};
    static const FloatViewSlot wantedSkip{"WantedSkipFloatView", "WantedSkipFloatView",
                                          &ViewHelper::_wantedSkipFloatView};
    static const FloatViewSlot normal{"NormalFloatView", "NormalFloatView", &ViewHelper::_baseFloatView};
    // The wide panel's node and template names differ.
    static const FloatViewSlot normalFat{"NormalFatFloatView", "NormalFloatViewFat", &ViewHelper::_normalFatFloatView};
    static const FloatViewSlot chatPlayerInfo{"ChatPlayerInfoFloatView", "ChatPlayerInfoFloatView",
                                              &ViewHelper::_chatPlayerInfoFloatView};
    static const FloatViewSlot chatSetting{"ChatLanguageRoomSettingFloatView", "ChatLanguageRoomSettingFloatView",
                                           &ViewHelper::_chatLanguageRoomSettingFloatView};
    static const FloatViewSlot luckyItem{"LuckyItemFloatView", "LuckyItemFloatView", &ViewHelper::_luckyItemFloatView};
    static const FloatViewSlot onlineTreasure{"OnlineTreasureFloat", "OnlineTreasureFloat",
                                              &ViewHelper::_onlineTreasureFloatView};
    static const FloatViewSlot talent{"TalentFloatView", "TalentFloatView", &ViewHelper::_talentFloatView};
    static const FloatViewSlot alliancePosition{"AlliancePositionFloatView", "AlliancePositionFloatView",
                                                &ViewHelper::_alliancePositionFloatView};
    static const FloatViewSlot arenaInfo{"ArenaInfoFloatView", "ArenaInfoFloatView", &ViewHelper::_arenaInfoFloatView};
    switch (type) {
        case T::Item:
            return item;
        case T::Hero:
            return hero;
        case T::Troop:
            return troop;
        case T::Monster:
            return monster;
        case T::Resource:
            return resource;
        case T::AllianceInfo:
            return allianceInfo;
        case T::AllianceScore:
            return allianceScore;
        case T::WantedDesc:
            return wantedDesc;
        case T::WantedSkip:
            return wantedSkip;
        // These three types share one panel. As the node is found by its name, showing an avatar
        // tip while a normal tip is open takes over the same node and replaces its content.
        case T::Normal:
        case T::Avatar:
        case T::TalentSelected:
            return normal;
        case T::NormalFat:
            return normalFat;
        case T::PlayerInfoChat:
            return chatPlayerInfo;
        case T::SettingChat:
            return chatSetting;
        case T::LuckyLoot:
            return luckyItem;
        case T::OnlineTreasure:
            return onlineTreasure;
        // Both talent states use the same panel too, which is why the load order further down
        // lists only one of them.
        case T::TalentInactive:
        case T::TalentPending:
            return talent;
        case T::AlliancePositionChange:
            return alliancePosition;
        case T::ArenaInfo:
            return arenaInfo;
        default:
            throw ArgumentOutOfRangeException(
                "Specified argument was out of the range of valid values. (Parameter 'type')", "type");
    }
}

// Shows the one panel of the type, either the existing node or a fresh copy of its template, and
// lets the action fill it. It does not start a load: without a loaded template the call ends
// quietly. The action has run, or been dropped, by the time this returns.
void ViewHelper::ShowNormalFloatWindow(FloatViewType type, FloatViewAction action) {
    const FloatViewSlot& slot = FloatViewSlotOf(type);
    // The reference capture is sound because the helper lambda is used only within this call. It
    // hands the panel over last, when the node is active and in its layer, so the action can place
    // it there.
    auto hand = [&action](engine::Node& node) {
        FloatView* view = node.GetComponent<FloatView>();
        if (!view) {
            engine::Log::Error("ViewHelper: the float tip " + node.Name() + " has no FloatView");
            return;
        }
        if (action) action(view);
    };
    if (engine::Node* node = UiLayer::GetUiNode(slot.NodeName)) {
        node->SetActive(true);
        MoveLast(*node);
        hand(*node);
        return;
    }
    ViewHelper* helper = Instance();
    // The member pointer picks the template handle from the current helper. Without a helper the
    // pointer stays null, and the test below treats that like a template that is not loaded.
    const TemplateHandle* handle = helper ? &(helper->*slot.Handle) : nullptr;
    // Before the loading steps end (or while the template loads) there is nothing to show.
    if (!handle || !*handle || !(*handle)->Loaded || !(*handle)->Resource) return;
    // The layer is checked before a copy is taken from the pool; otherwise a node without a layer
    // would be left over.
    if (!UiLayer::GetUiLayerRectTransformByLayer(UiLayerEnum::Popup)) {
        engine::Log::Error(std::string("ViewHelper: no Popup layer for ") + slot.NodeName + "; it is not shown");
        return;
    }
    engine::Node* node = InstantiateTemplate(*(*handle)->Resource);
    if (!node) return;
    // The node needs the slot's name, because the next call looks for it under that name. For the
    // wide panel the template is called NormalFloatViewFat and the node NormalFatFloatView, so
    // without the renaming each call would add another panel.
    node->SetName(slot.NodeName);
    UiLayer::AddToLayer(*node, UiLayerEnum::Popup);
    MoveLast(*node);
    hand(*node);
}

// Runs when the loading items have completed, so the float panels and common sprites do not
// compete with the loading steps. If the event comes again, both loaders build new units and
// release the ones held here.
void ViewHelper::AllLoadingItemComplete() {
    LoadFloatViewResource();
    LoadCommonSpriteResource();
}

void ViewHelper::LoadFloatViewResource() {
    // The load order of the panels.
    static constexpr FloatViewType order[] = {FloatViewType::Normal,
                                              FloatViewType::NormalFat,
                                              FloatViewType::Item,
                                              FloatViewType::Hero,
                                              FloatViewType::Troop,
                                              FloatViewType::Monster,
                                              FloatViewType::Resource,
                                              FloatViewType::AllianceInfo,
                                              FloatViewType::AllianceScore,
                                              FloatViewType::WantedDesc,
                                              FloatViewType::WantedSkip,
                                              FloatViewType::PlayerInfoChat,
                                              FloatViewType::SettingChat,
                                              FloatViewType::LuckyLoot,
                                              FloatViewType::OnlineTreasure,
                                              FloatViewType::TalentInactive,
                                              FloatViewType::AlliancePositionChange,
                                              FloatViewType::ArenaInfo};
    // Creates the units for all panels first and starts the loads in a second pass, in the same
    // order. No load is running while handles are still being filled. A new panel needs an entry
    // in this order as well as its slot; otherwise its handle stays empty and its tip does not
    // appear.
    for (FloatViewType type : order) {
        const FloatViewSlot& slot = FloatViewSlotOf(type);
        this->*slot.Handle =
            std::make_shared<ResourceUnit<engine::Template>>(std::string(FloatViewTemplatesPath) + slot.TemplateName,
                                                             this, AssetBundleManager::UnloadEnum::WithDelegator);
    }
    for (FloatViewType type : order) (this->*FloatViewSlotOf(type).Handle)->Load();
}

void ViewHelper::LoadCommonSpriteResource() {
    // The units are owned by this list, which the component keeps so that the sprites are not
    // dropped after the call. The loads begin only when the list is complete.
    _commonSpriteAsyncLoadList = std::make_shared<AsyncLoadResourceList<engine::Sprite>>();
    for (const char* path : CommonSpritePaths)
        _commonSpriteAsyncLoadList->Add(
            std::make_shared<ResourceUnit<engine::Sprite>>(path, this, AssetBundleManager::UnloadEnum::WithDelegator));
    _commonSpriteAsyncLoadList->BeginLoad();
}
