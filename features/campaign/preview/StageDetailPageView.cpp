/*
 * Turns the stage held by the model into widgets and passes the player's taps back to it. SetData
 * fills the model from the opening parameter and marks it ready; Refresh reads the model and hands
 * the sections to their helpers, stopping early while no stage is resolved. Enabling hides the
 * content and connects buttons and events, disabling disconnects them, and closing returns the
 * pooled lists before the model forgets its selection. Sprites, the mode button template and the
 * gray material arrive through callbacks, which look their target up again because it may have
 * gone or moved on in the meantime.
 */
#include "features/campaign/preview/StageDetailPageView.h"

#include <charconv>
#include <map>
#include <optional>

#include "base/OrderedMap.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/presentation/ItemPropView.h"
#include "battle/presentation/StageSkillButton.h"
#include "features/campaign/cards/MonsterCardView.h"
#include "features/campaign/map/StageResourceConfig.h"
#include "features/campaign/preview/BossBuffItemView.h"
#include "features/campaign/preview/StageModesSelectView.h"
#include "features/campaign/preview/UiLordSkill.h"
#include "features/campaign/result/StageStarRatingPopupView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Layout.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace {

// Accepts text only when the whole of it is a decimal number that fits 32 bits: "12" gives 12 and
// "-1" gives -1, while "", "12a", " 3" and "99999999999" give nullopt. Callers can thus tell a bad
// number from a real 0.
std::optional<int32_t> ParseIndex(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Works for both dictionary types that SetData accepts. The result points into the map, so it is
// valid only while the map lives and the entry stays in it.
template <class Map>
const std::string* Lookup(const Map& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// An empty path leaves the present sprite in place. The callback keeps a Ref rather than a raw
// pointer, so an image destroyed before its sprite arrives is skipped.
void SetSprite(const engine::Ref<engine::Image>& image, const std::string& path, engine::Object* delegator) {
    if (path.empty() || !image.Get()) return;
    GetSpriteUtil::GetSpriteAsync(
        path,
        [image](const engine::AssetRef& sprite, engine::Object*) {
            if (engine::Image* target = image.Get()) target->sprite = sprite;
        },
        delegator);
}

// Takes a pooled copy of the template under the parent and hands out its component of type T.
template <class T>
std::function<T*()> PooledFrom(const engine::Template* source, engine::Node* parent) {
    // Both raw pointers are captured as they are, so the template and the parent must outlive the
    // returned function. It yields null when no copy was made or when the copy lacks a T.
    return [source, parent]() -> T* {
        engine::Node* made = ViewHelper::InstantiateTemplate(*source, parent);
        return made ? made->GetComponent<T>() : nullptr;
    };
}

}  // namespace

void StageDetailPageView::SetData(const std::any& param) {
    StageDetailPageModelView& model = ModelView();
    // Reset first, because the model may still carry true from an earlier history stage and a
    // campaign opening brings no dictionary to change it.
    model.IsHistoryStage = false;
    auto history = [&model](const auto& dictionary) {
        model.IsHistoryStage = true;
        // An index that does not parse is treated like a missing key: the model keeps the number
        // it had.
        if (const std::string* province = Lookup(dictionary, "province"))
            if (auto value = ParseIndex(*province)) model.Province = *value;
        if (const std::string* stage = Lookup(dictionary, "stage"))
            if (auto value = ParseIndex(*stage)) model.StageNumber = *value;
        if (const std::string* romance = Lookup(dictionary, "romanceId")) model.RomanceId(*romance);
    };
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, and it
    // matches the exact type only. An empty parameter or another map type therefore falls through
    // both tests and counts as the campaign map's selection.
    if (const auto* map = std::any_cast<std::map<std::string, std::string>>(&param))
        history(*map);
    else if (const auto* ordered = std::any_cast<OrderedMap<std::string, std::string>>(&param))
        history(*ordered);
    // Comes last, so that the model is not declared ready before the stage's origin, indices and
    // romance are in place.
    model.ReadyToRefresh();
}

// Starts each showing with invisible content. The alpha returns either through the tween made in
// TransFromDefaultDataToRealData or through Refresh, which sets it to 1 when no tween is active.
// An old tween is killed first, or it would go on writing alpha over the 0 set here.
void StageDetailPageView::BeforeBaseOnEnable() {
    if (engine::CanvasGroup* group = ContentCanvasGroup.Get()) group->alpha = 0;
    if (_fadeTween) _fadeTween->Kill();
    _fadeTween = nullptr;
    nextToken_ = Utility::AddButtonClickListener(NextButton, [this] { OnNextButtonClick(); });
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::StagePreviewOpen);
    // ClickAction belongs to the button class, not to one button, so a single subscription covers
    // the whole row however often the buttons are rebuilt. The subscription is held in modeClick_
    // and ends when the view is disabled.
    modeClick_ = StageModesSelectView::ClickAction.Subscribe(
        [this](const std::string& modesDataId) { StageModesSelectViewChange(modesDataId); });
    if (FloatTarget* target = ModesInfoFloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) { ShowModesInfo(a, x, y); };
    starRuleToken_ = Utility::AddButtonClickListener(StarRuleButton, [this] { StarRuleButtonClick(); });
}

// Mirrors BeforeBaseOnEnable: the tokens stored there identify the listeners to remove, so a
// listener added in one needs its removal in the other. The callbacks capture this and must not
// stay connected to a disabled view.
void StageDetailPageView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(NextButton, nextToken_);
    Utility::RemoveButtonClickListener(StarRuleButton, starRuleToken_);
    nextToken_ = starRuleToken_ = 0;
    modeClick_.Reset();
    if (FloatTarget* target = ModesInfoFloatTarget.Get()) target->ClickDownEvent = nullptr;
    if (::UiLordSkill* lord = UiLordSkill.Get()) lord->GetNode()->SetActive(false);
    // Boss buff items are destroyed here, unlike the cards and drop icons, which CloseMethod hands
    // back to the pool. The list is cleared as well, so that the next refresh builds new items
    // instead of meeting dead references.
    for (const engine::Ref<::BossBuffItemView>& item : _bossBuffItems)
        if (::BossBuffItemView* view = item.Get()) GetEngine()->Destroy(view->GetNode());
    _bossBuffItems.clear();
}

// RefreshEnemies looks these two templates up by the same addresses through LoadedTemplate; a card
// kind left out here would not be found there.
void StageDetailPageView::PreparePreLoadResources() {
    AddPreloadTemplate(MonsterCardView::MonsterCardPath);
    AddPreloadTemplate(MonsterCardView::MonsterBossCardPath);
}

void StageDetailPageView::ClearPreloadResources() {
    ViewBaseComponent::ClearPreloadResources();
    // Path and sprite are forgotten together, since RefreshTopImage reuses the sprite only when
    // the path matches and the sprite has an address. The next showing therefore requests the
    // image anew.
    _topImagePath.clear();
    _topImageSprite = {};
}

void StageDetailPageView::TransFromDefaultDataToRealData() {
    engine::CanvasGroup* group = ContentCanvasGroup.Get();
    if (!group) return;
    const engine::Ref<engine::CanvasGroup> ref(group);
    // Fades from the current alpha to 1 in FadeSeconds. The tween reaches the group through a Ref
    // because it can outlive it; with the group gone the getter reports 1, the target value, and
    // the setter does nothing.
    _fadeTween = engine::Tweens::To<float>([ref] { return ref.Get() ? ref.Get()->alpha : 1.0f; },
                                           [ref](const float& alpha) {
                                               if (engine::CanvasGroup* g = ref.Get()) g->alpha = alpha;
                                           },
                                           1.0f, FadeSeconds);
}

// Returns null both for an address that was not requested and for one whose load has not finished.
// The template still belongs to its load unit, so the pointer should not be kept beyond the
// current refresh.
const engine::Template* StageDetailPageView::LoadedTemplate(const char* address) const {
    for (const auto& unit : AllLoadResourceUnit)
        if (unit && unit->Loaded && unit->ResourcePath == address) return unit->Resource;
    return nullptr;
}

void StageDetailPageView::Refresh() {
    StageDetailPageModelView& model = ModelView();
    // A running fade owns the alpha, and setting it to 1 here would make the content jump. Without
    // one the content must be made visible here, since enabling left it at 0.
    if (!_fadeTween || !_fadeTween->IsActive())
        if (engine::CanvasGroup* group = ContentCanvasGroup.Get()) group->alpha = 1;
    const GdsStage* stage = model.GdsStage;
    if (!stage) {
        // Nothing resolved: the default content stays and Next cannot be pressed.
        SetNextButtonLocked(true);
        return;
    }

    // A missing province blanks its title, so the text of a stage shown earlier does not remain.
    Utility::SetTextContent(ProvinceTitle, model.GdsProvince ? I18N::GetString(model.GdsProvince->Title) : "");
    Utility::SetTextContent(StageTitle, I18N::GetString(stage->Title));
    Utility::SetTextContent(StageDisplayName, I18N::GetString(stage->DisplayName));
    RefreshEnemies();

    // Without a prototype the drop list is left alone. The last argument supplies pooled copies,
    // which is why CloseMethod can despawn this list.
    if (ItemPropView* prototype = ItemPropViewTemplate.Get())
        RefreshItemList<ItemPropView, std::string>(
            _itemProps, &model.ItemIds, prototype, [](ItemPropView* item, const std::string& id) { item->SetData(id); },
            ItemPropRoot.Get(),
            [prototype, root = ItemPropRoot]() { return ViewHelper::InstantiateTemplate(*prototype, root.Get()); });

    RefreshTopImage();
    RefreshSeasonEvent();
    RefreshDifficulty();
    RefreshStageSkills();

    if (::UiLordSkill* lord = UiLordSkill.Get()) {
        lord->GetNode()->SetActive(model.LordSkill != nullptr);
        if (model.LordSkill) lord->SetData(model.LordSkill, false);
    }
    RefreshStars();
    RefreshBossBuffs();
    // Runs after the sections are filled, because the layout has to be measured with their new
    // content.
    StartRoutine(RebuildDetailPanels());
}

void StageDetailPageView::RefreshEnemies() {
    StageDetailPageModelView& model = ModelView();
    engine::Node* root = MonsterCardsRoot.Get();
    // With no mode selected the cards get an empty id. The id is copied into the binding function,
    // so the cards do not depend on the model's optional.
    const std::string modesId = model.SelectModesDataId.value_or("");
    auto bind = [modesId](MonsterCardView* card, const std::string& id) { card->SetData(id, modesId); };
    // A card template that did not load leaves its list as it is.
    if (const engine::Template* ordinary = LoadedTemplate(MonsterCardView::MonsterCardPath))
        RefreshItemList<MonsterCardView, std::string>(_monsterCards, &model.MonsterIds, nullptr, bind, root,
                                                      PooledFrom<MonsterCardView>(ordinary, root));
    if (const engine::Template* boss = LoadedTemplate(MonsterCardView::MonsterBossCardPath))
        RefreshItemList<MonsterCardView, std::string>(_bossCards, &model.BossMonsterIds, nullptr, bind, root,
                                                      PooledFrom<MonsterCardView>(boss, root));
    // Bosses follow the ordinary enemies.
    for (const engine::Ref<MonsterCardView>& card : _bossCards)
        if (MonsterCardView* view = card.Get(); view && view->GetNode()->ActiveSelf()) {
            engine::Node* node = view->GetNode();
            // The last index is the child count minus one. Moving the bosses there one after
            // another keeps their own order: M1, B1, B2, M2 becomes M1, B2, M2, B1 and then M1,
            // M2, B1, B2. This is needed because ordinary cards added by a later refresh can land
            // behind existing bosses.
            node->SetSiblingIndex(static_cast<int>(node->Parent() ? node->Parent()->ChildCount() : 0) - 1);
        }
}

// Cuts the first occurrence of both name parts out of the address and parses what is left.
// "BattleMap/Sprites/BattleMapTop5" leaves "5" and gives slot 1; a rest of "12" gives slot 0, and
// so does "5_a", which is not a number.
size_t StageDetailPageView::TopImageSlot(const std::string& address) {
    std::string rest = address;
    for (const std::string_view part : {std::string_view("BattleMap/Sprites/"), std::string_view("BattleMapTop")})
        if (const size_t at = rest.find(part); at != std::string::npos) rest.erase(at, part.size());
    const std::optional<int32_t> map = ParseIndex(rest);
    return map && (*map == 2 || *map == 5 || *map == 6) ? 1 : 0;
}

void StageDetailPageView::RefreshTopImage() {
    const std::string& address = ModelView().BgTop;
    const size_t slot = TopImageSlot(address);
    for (size_t i = 0; i < TopImages.size(); ++i) {
        engine::Image* image = TopImages[i].Get();
        if (!image) continue;
        // Only the chosen slot stays visible, and the other images drop their sprites so they do
        // not hold on to a picture that is no longer shown.
        image->GetNode()->SetActive(i == slot);
        if (i != slot) image->sprite = {};
    }
    // The slot can lie beyond the list: with a single image configured, map 5 asks for slot 1 and
    // nothing is loaded.
    if (slot >= TopImages.size() || address.empty()) return;
    const engine::Ref<engine::Image> target = TopImages[slot];
    // A refresh for the same address, such as one after a mode change, reuses the loaded sprite
    // and skips both the request and the animator triggers. An empty sprite address means that
    // nothing has arrived yet, so the request is made again.
    if (_topImagePath == address && !_topImageSprite.address.empty()) {
        if (engine::Image* image = target.Get()) image->sprite = _topImageSprite;
        return;
    }
    // Must be set before the request, because the callback compares it with its own address. If
    // the view moves from image A to B while A is loading, A's late arrival finds B here and is
    // dropped.
    _topImagePath = address;
    _topImageSprite = {};
    if (engine::Animator* animator = TopImageAnimator.Get()) animator->SetTrigger(ViewHelper::Preparing);
    GetSpriteUtil::GetSpriteAsync(
        address,
        [self = engine::Ref<StageDetailPageView>(this), target, address](const engine::AssetRef& sprite,
                                                                         engine::Object*) {
            StageDetailPageView* view = self.Get();
            if (!view || view->_topImagePath != address) return;
            view->_topImageSprite = sprite;
            if (engine::Image* image = target.Get()) image->sprite = sprite;
            if (engine::Animator* animator = view->TopImageAnimator.Get()) animator->SetTrigger(ViewHelper::Show);
        },
        this);
}

void StageDetailPageView::RefreshSeasonEvent() {
    const StageDetailPageModelView& model = ModelView();
    const bool shown = model.HasSeasonEventExtraLoot();
    Utility::SetActive(SeasonEventExtraLootContent, shown);
    Utility::SetActive(SeasonEventButtonEffect, shown);
    // The timer and loot widgets are bound only when the model has extra loot to give them;
    // otherwise the content is just hidden.
    if (!shown) return;
    if (ShowTimeText* time = SeasonEventLeftTime.Get()) time->SetTime(model.SeasonEventLeftTime, true, nullptr, false);
    if (UiYield* loot = SeasonEventExtraLootInfo.Get()) loot->Init(model.SeasonEventExtraLoot, false, nullptr, true);
}

void StageDetailPageView::RefreshDifficulty() {
    StageDetailPageModelView& model = ModelView();
    Utility::SetActive(ModesSelect, model.ShowDifficulty);
    Utility::SetActive(ModesInfoButton, model.ShowDifficulty && model.IsHistoryStage);
    // The template may arrive after this refresh has ended. RefreshModeButtons reads the model at
    // that time, so the row shows the modes current on arrival rather than those at the request.
    if (model.ShowDifficulty)
        StageModesSelectView::StageModesSelectViewTemplateAsync(
            [self = engine::Ref<StageDetailPageView>(this)](const engine::Template* loaded) {
                if (StageDetailPageView* view = self.Get(); view && loaded) view->RefreshModeButtons(loaded);
            });
    // The lock follows the model's open state alone, so it also applies to a stage whose
    // difficulty row is hidden.
    const bool locked = model.CurStageModeOpenEnum == PvePlotOpenEnum::Locked;
    Utility::SetActive(StageModeLockedMask, locked);
    SetNextButtonLocked(locked);
    for (const engine::Ref<engine::Image>& bg : BgList)
        if (engine::Image* image = bg.Get(); image && !(image->color == model.BgTintColor))
            image->color = model.BgTintColor;
}

void StageDetailPageView::RefreshModeButtons(const engine::Template* buttonTemplate) {
    StageDetailPageModelView& model = ModelView();
    engine::Node* parent = ModesSelect.Get();
    // Copied, so that the binding function holds its own string instead of a reference into the
    // model.
    const std::string romance = model.RomanceId();
    RefreshItemList<StageModesSelectView, StageModesSelectParam>(
        _modeButtons, &model.ModeDatas, nullptr,
        [romance](StageModesSelectView* button, const StageModesSelectParam& param) {
            button->SetData(param, romance);
        },
        parent, PooledFrom<StageModesSelectView>(buttonTemplate, parent));
}

// The interactable flag is set at once, while the gray look follows when its material arrives.
// That flag is also what the callback tests: if the button is unlocked in between, the late
// material is ignored and the button keeps its normal look.
void StageDetailPageView::SetNextButtonLocked(bool locked) {
    engine::Button* button = NextButton.Get();
    if (!button) return;
    button->interactable = !locked;
    engine::Image* image = button->GetComponent<engine::Image>();
    if (!image) return;
    if (!locked) {
        image->material = nullptr;
        return;
    }
    UiEffectHelper::UiGrayMatAsync(
        [ref = engine::Ref<engine::Image>(image),
         self = engine::Ref<StageDetailPageView>(this)](engine::MaterialPtr material) {
            StageDetailPageView* view = self.Get();
            engine::Button* next = view ? view->NextButton.Get() : nullptr;
            // Only while the button is still locked.
            if (engine::Image* target = ref.Get(); target && next && !next->interactable) target->material = material;
        },
        this);
}

void StageDetailPageView::RefreshStageSkills() {
    engine::Node* panel = StageSkillBtnPanel.Get();
    if (!panel) return;
    // The buttons are rebuilt from nothing on each refresh, so skills of the stage shown before
    // cannot remain.
    Utility::DestroyAllChildren(*panel);
    const GdsStage* stage = ModelView().GdsStage;
    // The stage is used without a null test: Refresh returns before reaching this method when none
    // is resolved, and any new caller has to ensure the same. The skill list itself may be absent
    // or empty, and both hide the panel.
    const bool shown = stage->StageSkills && !stage->StageSkills->empty();
    panel->SetActive(shown);
    StageSkillButton* prototype = StageSkillBtnTemplate.Get();
    if (!shown || !prototype) return;
    for (const std::shared_ptr<GdsStageSkill>& skill : *stage->StageSkills) {
        if (!skill) continue;
        engine::Node* copy = GetEngine()->Instantiate(*prototype->GetNode(), panel);
        // A copy takes over the template's active state, so it is switched on explicitly in case
        // the template is kept hidden.
        copy->SetActive(true);
        // The button receives a raw pointer; the skill stays owned by the stage's list.
        if (auto* button = copy->GetComponent<StageSkillButton>()) button->Init(skill.get(), skill->Turns, false);
    }
}

void StageDetailPageView::RefreshStars() {
    const StageDetailPageModelView& model = ModelView();
    Utility::SetActive(StarPanel, model.ShowStar);
    const StageResourceConfig* config = StageResourceConfig::Instance();
    if (!config) return;
    // Counts the set bits and ignores their positions, so stars fill from the left. A StarNum of 5
    // (binary 101) has two bits set: the first two images are full and the third is empty,
    // although the bits belong to the first and third star.
    const int32_t lit = Foundation::Utility::CountOneInBits(model.StarNum);
    for (size_t i = 0; i < Stars.size(); ++i)
        SetSprite(Stars[i], static_cast<int32_t>(i) < lit ? config->StageFullStarPath : config->StageEmptyStarPath,
                  this);
}

void StageDetailPageView::RefreshBossBuffs() {
    StageDetailPageModelView& model = ModelView();
    const bool shown = !model.BossBuffList.empty();
    Utility::SetActive(BossBuffNode, shown);
    // Hiding the node is enough for an empty list, so the items are not rebound in that case.
    if (!shown || !BossBuffItemView.Get()) return;
    RefreshItemList<::BossBuffItemView, std::string>(_bossBuffItems, &model.BossBuffList, BossBuffItemView.Get(),
                                                     &::BossBuffItemView::ProcessItem, BossBuffContent.Get());
}

// Waits one frame so that the nodes changed by Refresh are in place, then rebuilds one panel per
// frame in the order of DetailPanel. The panels are held as references and looked up again each
// time, since one may be destroyed during the waits.
engine::Routine StageDetailPageView::RebuildDetailPanels() {
    co_await engine::NextFrame();
    for (const engine::NodeRef& panel : DetailPanel) {
        if (engine::Node* node = panel.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*node);
        co_await engine::NextFrame();
    }
}

void StageDetailPageView::OnNextButtonClick() {
    StageDetailPageModelView& model = ModelView();
    const GdsStage* stage = model.GdsStage;
    // Repeats the check behind the disabled button, so the team editor cannot open for a locked
    // mode even if this method is called directly.
    if (!stage || model.CurStageModeOpenEnum == PvePlotOpenEnum::Locked) return;
    const int32_t index = model.SelectModesDataIndex;
    // Guards the lookup in ModesData below: with three modes the indices 0 to 2 pass, while -1 and
    // 3 end the click without effect.
    if (index < 0 || static_cast<size_t>(index) >= stage->ModesData.size()) return;
    // "0" is the fallback when there is no user, no team dictionary or no WorldTeam entry. History
    // stages start from the same WorldTeam id as campaign stages; only the page mode differs.
    teamId = "0";
    if (const std::shared_ptr<::UserData> user = model.UserData(); user && user->TeamTypeDictionary)
        if (const std::string* team = user->TeamTypeDictionary->get(GdsEnumTeamType::WorldTeam)) teamId = *team;
    const EditTeamPageModeEnum mode =
        model.IsHistoryStage ? EditTeamPageModeEnum::HistoryTeam : EditTeamPageModeEnum::WorldTeam;
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("EditTeamPage", std::make_shared<EditTeamPageParam>(
                                            mode, stage->Id, stage->ModesData[static_cast<size_t>(index)], teamId,
                                            static_cast<GdsEnumArenaType>(-1), std::nullopt, std::nullopt, false));
}

void StageDetailPageView::StarRuleButtonClick() {
    const StageDetailPageModelView& model = ModelView();
    if (!model.GdsStage) return;
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(StageStarRatingPopupView::Name, std::make_shared<StageStarRatingPopupView::ViewParam>(
                                                            model.GdsStage->Id, model.SelectModesDataId.value_or("")));
}

void StageDetailPageView::StageModesSelectViewChange(const std::string& modesDataId) {
    StageDetailPageModelView& model = ModelView();
    // SetSelectMode also saves the difficulty for a campaign stage, so a second tap on the same
    // button would repeat that for nothing.
    if (model.SelectModesDataId && *model.SelectModesDataId == modesDataId) return;
    model.SetSelectMode(modesDataId);
}

void StageDetailPageView::ShowModesInfo(FloatViewAlignmentType alignment, float disX, float disY) {
    // Held as a reference because the window calls back later; a target destroyed by then comes
    // out as null instead of a dangling pointer.
    const engine::NodeRef place(ModesInfoFloatTarget.Get() ? ModesInfoFloatTarget.Get()->GetNode() : nullptr);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view)
            view->NormalSetData(place.Get(), I18N::GetString("ui_modes_info_title"),
                                I18N::GetString("ui_modes_info_desc"), alignment, disX, disY);
    });
}

void StageDetailPageView::CloseMethod() {
    UiViewComponent::CloseMethod();
    // The lists must go back to the pool while they still hold their items. Mode buttons and boss
    // buffs are not returned here; the latter are destroyed when the view is disabled.
    ViewHelper::DespawnAll(&_itemProps);
    ViewHelper::DespawnAll(&_monsterCards);
    ViewHelper::DespawnAll(&_bossCards);
    ModelView().ViewClose();
}

void StageDetailPageView::Register() {
    using engine::AddField;
    using V = StageDetailPageView;
    // Registers the widget fields under names equal to their members. The names are plain strings
    // that the compiler does not check, so renaming a member leaves its string behind, and a new
    // widget field needs its own line here.
    auto& type = RegisterScreenType<V>("StageDetailPageView");
    AddField(type, "ProvinceTitle", &V::ProvinceTitle);
    AddField(type, "StageTitle", &V::StageTitle);
    AddField(type, "StageDisplayName", &V::StageDisplayName);
    AddField(type, "NextButton", &V::NextButton);
    AddField(type, "ItemPropViewTemplate", &V::ItemPropViewTemplate);
    AddField(type, "ItemPropRoot", &V::ItemPropRoot);
    AddField(type, "MonsterCardsRoot", &V::MonsterCardsRoot);
    AddField(type, "ModesSelect", &V::ModesSelect);
    AddField(type, "TopImages", &V::TopImages);
    AddField(type, "StageSkillBtnTemplate", &V::StageSkillBtnTemplate);
    AddField(type, "StageSkillBtnPanel", &V::StageSkillBtnPanel);
    AddField(type, "UiLordSkill", &V::UiLordSkill);
    AddField(type, "ModesInfoButton", &V::ModesInfoButton);
    AddField(type, "ModesInfoFloatTarget", &V::ModesInfoFloatTarget);
    AddField(type, "SeasonEventExtraLootContent", &V::SeasonEventExtraLootContent);
    AddField(type, "SeasonEventLeftTime", &V::SeasonEventLeftTime);
    AddField(type, "SeasonEventExtraLootInfo", &V::SeasonEventExtraLootInfo);
    AddField(type, "SeasonEventButtonEffect", &V::SeasonEventButtonEffect);
    AddField(type, "StarPanel", &V::StarPanel);
    AddField(type, "Stars", &V::Stars);
    AddField(type, "StarRuleButton", &V::StarRuleButton);
    AddField(type, "StageModeLockedMask", &V::StageModeLockedMask);
    AddField(type, "BgList", &V::BgList);
    AddField(type, "TopImageAnimator", &V::TopImageAnimator);
    AddField(type, "ContentCanvasGroup", &V::ContentCanvasGroup);
    AddField(type, "BossBuffContent", &V::BossBuffContent);
    AddField(type, "BossBuffNode", &V::BossBuffNode);
    AddField(type, "BossBuffItemView", &V::BossBuffItemView);
    AddField(type, "DetailPanel", &V::DetailPanel);
}
