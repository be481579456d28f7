/*
 * Fills the widgets of a stage's detail: hero cards drawn from their hero model, and enemy rows
 * that pass each enemy record down to a card of its own. A hero card starts its sprite loads
 * separately and sets each image as it arrives, while an enemy card runs one routine that waits
 * for its three sprites and shows them together. That routine starts when the data is set, or in
 * the enable step if the card was still inactive then, and disabling the card stops it. Click
 * handlers are attached on enable and taken off on disable.
 */
#include "features/coop/coop/GveStageDetailWidgets.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ResourceUnit.h"
#include "foundation/game/CommonUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsMonster.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/cards/HeroMVOBase.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/HeroTalentLevelView.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/IView.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/widgets/ComponentTemplateAsync.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/UiEffectHelper.h"

namespace {

using PlinthUtils::Utility;

// The equipment system is open for the player: its unlock cost passes (no cost: open).
bool GveEquipmentUnlocked(UserData& user) {
    const GdsEquipmentSetting* setting = OptionalRecord(GdsManager::IdEquipmentSettingDictionary, "0");
    // Without the settings record the system counts as closed, unlike a record without a cost,
    // which counts as open.
    if (!setting) return false;
    return !setting->UnlockEquipmentSystem || setting->UnlockEquipmentSystem->Check(&user, nullptr) == 0;
}

}  // namespace

// ---- The hero card ----

void GveHeroCardView::TemplateAsync(std::function<void(GveHeroCardView*)> action) {
    // The static template field is shared by all hero cards and stays filled until
    // ResetStaticFields clears it.
    ComponentTemplateAsync<GveHeroCardView>(_templateField, Path, std::move(action));
}

// The stage parameters are kept for the click alone; drawing reads nothing but the hero model.
void GveHeroCardView::SetData(const std::string& heroId, const GveStageDetailViewIps& ips) {
    _viewIps = ips;
    ModelView().SetData(heroId);
}

// Draws the card from its model. An empty slot, or a hero without player data or design record,
// hides both the info and the equipment and leaves the old texts and images untouched underneath.
void GveHeroCardView::Refresh() {
    const std::shared_ptr<HeroMVOBase>& hero = ModelView().HeroMVO;
    if (!hero || !hero->HeroData || !hero->GdsHero) {
        Utility::SetActive(InfoContent, false);
        Utility::SetActive(EquipmentPanel, false);
        return;
    }
    const GdsHero& design = *hero->GdsHero;
    if (::HeroTalentLevelView* talent = HeroTalentLevelView.Get()) talent->SetData(hero->HeroData->TalentLevel());
    Utility::SetActive(InfoContent, true);

    // The sprite callbacks can run after this card is gone, so they hold a reference and test it
    // instead of using the bare pointer.
    engine::Ref<GveHeroCardView> self(this);
    HeroResourceConfig::GetArenaHeroCardFrameSpriteAsync(
        design.Element,
        [self](const engine::AssetRef& sprite) {
            if (GveHeroCardView* view = self.Get()) Utility::SetImageSprite(view->BorderImg, sprite);
        },
        this);
    Utility::SetTextContent(LevelText, hero->CurrentLevel);
    if (!design.Avatar.empty())
        GetSpriteUtil::GetSpriteAsync(
            design.Avatar,
            [self](const engine::AssetRef& sprite, engine::Object*) {
                if (GveHeroCardView* view = self.Get()) Utility::SetImageSprite(view->HeroImg, sprite);
            },
            this);
    HeroResourceConfig::GetSmallHeroRealmSpriteAsync(
        hero->HeroRealm,
        [self](const engine::AssetRef& sprite) {
            if (GveHeroCardView* view = self.Get()) Utility::SetImageSprite(view->RealmImg, sprite);
        },
        this);

    HeroCard::ShowTeamCardStars(design, hero->GrowStar, Stars, SpStars, "GveHeroCardView");
    // The normal and the Sp nodes get the same count because the switches at the end of this
    // method show just one of the two groups.
    Utility::ShowNodeCount(&Ascensions, hero->Ascend);
    Utility::ShowNodeCount(&SpAscensions, hero->Ascend);
    Utility::ShowNodeCount(&MaxAscensions, hero->MaxAscend);

    Utility::SetActive(EquipmentPanel, true);
    const std::shared_ptr<UserData> user = HeroMVOBase::UserData();
    // A missing user is treated as locked, so the lock is shown and no power is worked out.
    const bool unlocked = user && GveEquipmentUnlocked(*user);
    Utility::SetActive(EquipmentLock, !unlocked);
    Utility::SetActive(EquipmentUnlock, unlocked);
    if (unlocked) {
        // Slots with nothing worn are skipped. A hero without equipment still gets a power
        // written, from an empty list, so a reused card does not keep the number of the hero
        // before.
        std::vector<PowerEquipment> pieces;
        if (const std::optional<WornEquipments> worn = user->GetHeroEquippedEquipments(hero->Id))
            for (const auto& [part, piece] : *worn)
                if (piece) pieces.push_back(piece->ToPowerEquipment());
        Utility::SetTextContent(EquipmentPowerText, CommonUtils::GetEquipmentPower(hero->Id, pieces));
    }

    Utility::SetActive(SpStarsContent, design.IsSpHero);
    Utility::SetActive(SpAscensionsContent, design.IsSpHero);
    Utility::SetActive(StarsContent, !design.IsSpHero);
    Utility::SetActive(AscensionsContent, !design.IsSpHero);
}

void GveHeroCardView::ButtonClick() {
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    // The card goes with the detail: keep what the editor and its close action need first.
    const GveStageDetailViewIps ips = _viewIps;
    // CloseMethod is used here and not the detail's CloseView, because CloseView would give the
    // stage back while the player is only editing his team.
    if (IView* detail = manager->GetInStackUi(DetailViewName)) detail->CloseMethod();
    auto param = std::make_shared<EditTeamPageParam>(EditTeamPageModeEnum::GveTeam,
                                                     GveStageDetailModelView::TeamIdOf(ips.GveId), ips.GveId);
    // The close action owns a copy of the parameters, since this card may no longer exist when the
    // editor closes. Passing them again as GveStageDetailViewIps makes the reopened detail lock
    // the same stage.
    manager->ShowUi("EditTeamPage", param, true, false, [ips] {
        if (UiManager* ui = UiManager::Instance())
            ui->ShowUi(DetailViewName, std::make_shared<GveStageDetailViewIps>(ips));
    });
}

void GveHeroCardView::OnEnable() {
    ViewBase<GveHeroCardModelView>::OnEnable();
    // A token of 0 means no listener is attached, so a repeated enable does not add a second one
    // and a single tap runs the click once.
    if (!clickToken_) clickToken_ = Utility::AddButtonClickListener(ClickButton, [this] { ButtonClick(); });
}

void GveHeroCardView::OnDisable() {
    if (clickToken_) Utility::RemoveButtonClickListener(ClickButton, clickToken_);
    // Back to 0, or the next enable would take the listener for attached and the card would ignore
    // taps.
    clickToken_ = 0;
    ViewBase<GveHeroCardModelView>::OnDisable();
}

void GveHeroCardView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GveHeroCardView")) return;
    using T = GveHeroCardView;
    auto& type = registry.Register<T>("GveHeroCardView", engine::PhaseEndOfFrame);
// The registered name is the member's own name turned into a string, so renaming a member also
// changes the name it is registered under.
#define PL_FIELD(name) engine::AddField(type, #name, &T::name)
    PL_FIELD(ClickButton);
    PL_FIELD(InfoContent);
    PL_FIELD(BorderImg);
    PL_FIELD(HeroImg);
    PL_FIELD(RealmImg);
    PL_FIELD(LevelText);
    PL_FIELD(HeroTalentLevelView);
    PL_FIELD(Stars);
    PL_FIELD(SpStars);
    PL_FIELD(StarsContent);
    PL_FIELD(SpStarsContent);
    PL_FIELD(Ascensions);
    PL_FIELD(SpAscensions);
    PL_FIELD(MaxAscensions);
    PL_FIELD(AscensionsContent);
    PL_FIELD(SpAscensionsContent);
    PL_FIELD(EquipmentPanel);
    PL_FIELD(EquipmentLock);
    PL_FIELD(EquipmentUnlock);
    PL_FIELD(EquipmentPowerText);
#undef PL_FIELD
}

// ---- One enemy ----

void GveMonsterInfoItemCard::SetData(const GveMonsterInfoItemData& data) {
    _info = data;
    // Cleared before the lookup: with an unknown id the card has no record, so its details tip
    // does not open and enabling it starts no routine.
    _gdsMonster = nullptr;
    const GdsMonster* monster = OptionalRecord(GdsManager::IdMonsterDictionary, data.MonsterBaseId);
    if (!monster) {
        Utility::SetImageSprite(MonsterImage, engine::AssetRef{});
        return;
    }
    _gdsMonster = monster;
    // A reused card may still be loading its former enemy; that routine must stop first, or it
    // could later write the old sprites and health over the new ones.
    ClearRoutine();
    // The item list fills a card before it activates it: an inactive card starts its routine once enabled.
    _startPending = !GetNode()->ActiveInHierarchy();
    if (!_startPending) _cor = StartRoutine(LoadResourceAndShowRoutine(data));
}

void GveMonsterInfoItemCard::ClearRoutine() {
    _cor.Stop();
    _cor = {};
}

// Loads the sprites, waits until each is loaded, failed or has no address, then fills the whole
// card in one go. The data is taken by value because the routine outlives the call that started
// it.
engine::Routine GveMonsterInfoItemCard::LoadResourceAndShowRoutine(GveMonsterInfoItemData data) {
    const GdsMonster* monster = _gdsMonster;
    if (!monster) co_return;
    using Unit = ResourceUnit<engine::Sprite>;
    // The order portrait, frame, element icon is relied on below, where the units are read by
    // index 0, 1 and 2.
    const std::array<std::string, 3> addresses = {monster->Avatar,
                                                  HeroResourceConfig::GetArenaHeroCardFrameSpritePath(monster->Element),
                                                  HeroResourceConfig::GetCommonElementIconSpritePath(monster->Element)};
    // A load that fails never calls back: its address counts as done, and the card shows without that sprite.
    auto failed = std::make_shared<std::unordered_set<std::string>>();
    // Subscribed before the first Load, so that a failure reported during that call is not missed.
    auto failures = AssetBundleManager::LoadFailedEvent.Subscribe(
        [failed](const std::string& address) { failed->insert(address); });
    std::array<std::shared_ptr<Unit>, 3> units;
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = std::make_shared<Unit>(addresses[i], this, AssetBundleManager::UnloadEnum::WithDelegator);
        // An empty address is not loaded, and the check below counts it as done, so it cannot hold
        // up the card.
        if (!addresses[i].empty()) units[i]->Load();
    }
    auto done = [&units, failed] {
        return std::all_of(units.begin(), units.end(), [&failed](const std::shared_ptr<Unit>& unit) {
            return unit->Loaded || unit->ResourcePath.empty() || failed->contains(unit->ResourcePath);
        });
    };
    bool fade = false;
    // Only a card that really has to wait is made transparent; with its sprites already there it
    // appears at once without a fade.
    if (!done()) {
        if (engine::CanvasGroup* group = CanvasGroup.Get()) group->alpha = 0;
        fade = true;
    }
    while (!done()) co_await engine::NextFrame{};
    failures.Reset();
    // The fade starts before the images are set, but nothing below suspends the routine, so no
    // frame shows the card with its former content.
    if (fade)
        if (engine::CanvasGroup* group = CanvasGroup.Get()) engine::TweenFade(*group, 1.0f, FadeSeconds);

    engine::Node* portrait = MonsterImage.Get() ? MonsterImage->GetNode() : nullptr;
    UiEffectHelper::SetContentGray(data.Hp == 0, portrait);
    auto spriteOf = [](const std::shared_ptr<Unit>& unit) {
        // A unit that did not load yields an empty reference, which replaces the sprite a reused
        // card had before.
        return unit->Loaded ? engine::AssetRef{unit->ResourcePath} : engine::AssetRef{};
    };
    Utility::SetImageSprite(MonsterImage, spriteOf(units[0]));
    Utility::SetImageSprite(FrameImage, spriteOf(units[1]));
    Utility::SetImageSprite(ElementIconImage, spriteOf(units[2]));
    Utility::SetTextContent(EnemyNameText, I18N::GetString(monster->DisplayName));
    Utility::SetTextContent(HpText, data.Hp);
    // The server's total can be 0: the bar is then empty.
    const float fill =
        data.MaxHp > 0 ? std::clamp(static_cast<float>(data.Hp) / static_cast<float>(data.MaxHp), 0.0f, 1.0f) : 0.0f;
    // Health 750 of 1000 gives 0.75, and 1200 of 1000 is held at 1. The casts come before the
    // division, as whole numbers would give 0 for any health below the total.
    if (engine::Image* bar = HpFill.Get()) bar->fillAmount = fill;
    Utility::SetActive(DeadMask, data.Hp == 0);
}

void GveMonsterInfoItemCard::DetailsButtonClick(FloatViewAlignmentType alignment, float disX, float disY) {
    const GdsMonster* monster = _gdsMonster;
    ::FloatTarget* target = FloatTarget.Get();
    if (!monster || !target) return;
    // The window's callback may run later, when the card shows another enemy, so it works on
    // copies of the values and a reference to the node. Attack is taken at the monster's level;
    // the skill level is passed on separately.
    engine::NodeRef place(target->GetNode());
    const std::string id = _info.MonsterBaseId;
    const int32_t skillLevel = _info.MonsterSkillLevel;
    const int32_t attack = monster->GetAttack(_info.MonsterLevel);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Monster, [=](FloatView* view) {
        if (view) view->MonsterSetData(place.Get(), id, skillLevel, attack, alignment, disX, disY);
    });
}

void GveMonsterInfoItemCard::OnEnable() {
    if (::FloatTarget* target = FloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) { DetailsButtonClick(a, x, y); };
    // The record is tested as well as the flag, because a later fill with an unknown id clears the
    // record but leaves the flag set.
    if (_startPending && _gdsMonster) {
        _startPending = false;
        _cor = StartRoutine(LoadResourceAndShowRoutine(_info));
    }
}

void GveMonsterInfoItemCard::OnDisable() {
    // The handler holds a bare pointer to this card, so it must not stay on the target after the
    // card is disabled.
    if (::FloatTarget* target = FloatTarget.Get()) target->ClickDownEvent = nullptr;
    ClearRoutine();
}

void GveMonsterInfoItemCard::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GveMonsterInfoItemCard")) return;
    using T = GveMonsterInfoItemCard;
    auto& type = registry.Register<T>("GveMonsterInfoItemCard", engine::PhaseNone);
#define PL_FIELD(name) engine::AddField(type, #name, &T::name)
    PL_FIELD(FrameImage);
    PL_FIELD(MonsterImage);
    PL_FIELD(ElementIconImage);
    PL_FIELD(HpFill);
    PL_FIELD(HpText);
    PL_FIELD(EnemyNameText);
    PL_FIELD(DeadMask);
    PL_FIELD(CanvasGroup);
    PL_FIELD(FloatTarget);
#undef PL_FIELD
}

// ---- One wave ----

void GveEnemyWaveItem::SetData(const GveEnemyWaveItemData& data) {
    // The card list is kept between calls and handed back to the helper with the new data; Init
    // passes each record on to the card's SetData.
    Utility::RefreshItemList<::GveMonsterInfoItemCard, GveMonsterInfoItemData>(
        _monsterCardList, &data.List, GveMonsterInfoItemCard.Get(), &::GveMonsterInfoItemCard::Init, Content.Get());
}

void GveEnemyWaveItem::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("GveEnemyWaveItem")) return;
    using T = GveEnemyWaveItem;
    auto& type = registry.Register<T>("GveEnemyWaveItem", engine::PhaseNone);
    // Names are written out here because the member shares its name with the card's class; inside
    // this class the type needs the leading colons.
    engine::AddField(type, "GveMonsterInfoItemCard", &T::GveMonsterInfoItemCard);
    engine::AddField(type, "Content", &T::Content);
}
