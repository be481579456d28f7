/*
 * Turns a hero id into a list of ways and carries out the jump behind each. The id enters through
 * the screen's SetData, the model view expands it into (way, hero) pairs, and Refresh hands each
 * pair to an item, which looks up its texts, icon and target in the design data. A tap opens the
 * target and then raises a static event that the enabled list subscribes to, so an item needs no
 * pointer to its list.
 */
#include "features/heroes/handbook/PictorialBookSkipView.h"

#include <memory>

#include "features/heroes/handbook/PictorialBookRewardModelView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/campaign/GdsHandBook.h"
#include "gamedata/rules/ViewJump.h"
#include "gamedata/settings/GdsClientSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"

using PlinthUtils::Utility;

// Clears first, so a hero without an entry ends with an empty list and not with the ways of the
// hero shown before. The hero id is repeated in each pair because the item needs the hero's star
// for the camp check.
void PictorialBookSkipModelView::UpdateInternalData() {
    ViewNameId.clear();
    const GdsHandBook* book = PlayerHandBook();
    if (!book) return;
    auto it = book->HeroHandBooks.find(_heroId);
    if (it == book->HeroHandBooks.end() || !it->second) return;
    for (const std::string& way : it->second->ObtainWays) ViewNameId.emplace_back(way, _heroId);
}

// The pointer form of any_cast gives null on another type instead of throwing. A plain string
// literal is not a std::string and would be ignored too.
void PictorialBookSkipView::SetData(const std::any& param) {
    if (const auto* id = std::any_cast<std::string>(&param)) ModelView().SetData(*id);
}

void PictorialBookSkipView::Refresh() {
    const auto& ways = ModelView().ViewNameId;
    RefreshItemList<PictorialBookSkipItemView, std::pair<std::string, std::string>>(
        _items, &ways, SkipItem.Get(),
        [](PictorialBookSkipItemView* item, const std::pair<std::string, std::string>& way) { item->SetData(way); },
        Content.Get());
    Utility::SetActive(NoneGetWay, ways.empty());
}

void PictorialBookSkipView::BeforeBaseOnEnable() {
    // The handler captures this, so the subscription must not outlast the enabled time;
    // BeforeBaseOnDisable drops it.
    close_ = PictorialBookSkipItemView::CloseHeroDetailEvent.Subscribe([this] { CloseMethod(); });
}

void PictorialBookSkipView::BeforeBaseOnDisable() { close_.Reset(); }

void PictorialBookSkipView::Register() {
    using engine::AddField;
    using V = PictorialBookSkipView;
    // A repeated call returns here, so the fields are added once.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "Content", &V::Content);
    AddField(type, "SkipItem", &V::SkipItem);
    AddField(type, "NoneGetWay", &V::NoneGetWay);
}

// The -1 for other stars must be tested before comparing levels, since every camp level would pass
// it.
int32_t PictorialBookSkipItemView::NeededCampLevel(int32_t star) {
    switch (star) {
        case 1: return 1;
        case 2: return 2;
        case 3: return 10;
        case 4: return 13;
        case 5: return 20;
        default: return -1;
    }
}

// For star 3 the needed level is 10: a single camp of level 9 gives "-1", while camps of levels 9,
// 10 and 10 at "4", "6" and "7" give "6".
std::string PictorialBookSkipItemView::GetPosId(int32_t star) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const int32_t needed = NeededCampLevel(star);
    if (!user || !user->Buildings || needed < 0) return NoPosition;
    const BuildingData* camp = nullptr;
    // The strict comparison keeps the first of equally high camps in the container's order.
    for (const auto& [key, building] : *user->Buildings)
        if (building && building->BaseId == TrainingCampBaseId && (!camp || building->Level > camp->Level))
            camp = building.get();
    return camp && camp->Level >= needed ? camp->Pos : NoPosition;
}

void PictorialBookSkipItemView::SetData(const std::pair<std::string, std::string>& pair) {
    const GdsObtainWay* way = OptionalRecord(GdsManager::IdObtainWayDictionary, pair.first);
    if (!way) {
        engine::Log::Error("PictorialBookSkipItemView: no way \"" + pair.first + "\"");
        return;
    }
    // A way without a jump gets an empty value, which matches no screen in SkipButtonClick.
    _jumpValue = way->ViewJump && way->ViewJump->JumpValue ? *way->ViewJump->JumpValue : std::string();
    Utility::SetTextContent(DisplayNameText, I18N::GetString(way->DisplayName));
    Utility::SetTextContent(DescriptionText, I18N::GetString(way->Description));
    // The callback holds its own copy of the image reference and does not touch the item.
    if (IconImage.Get())
        GetSpriteUtil::GetSpriteAsync(
            way->IconPath,
            [image = IconImage](const engine::AssetRef& sprite, engine::Object*) {
                Utility::SetImageSprite(image, sprite);
            },
            IconImage.Get());
    // Reset on each binding, so an item bound again to another way does not keep an old camp
    // position.
    _posId = NoPosition;
    bool interactable = true;
    // Only this jump can disable the button; an unknown hero disables it as well as a camp that is
    // missing or too low.
    if (_jumpValue == ResearchListPageView) {
        const GdsHero* hero = OptionalRecord(GdsManager::IdHeroDictionary, pair.second);
        _posId = hero ? GetPosId(hero->Star) : NoPosition;
        interactable = _posId != NoPosition;
    }
    Utility::SetInteractable(SkipButton, interactable);
}

void PictorialBookSkipItemView::SkipButtonClick() {
    if (UiManager* manager = UiManager::Instance()) {
        if (_jumpValue == ResearchListPageView)
            manager->ShowUi(ResearchListPageView, _posId);
        else if (_jumpValue == SummonView)
            manager->ShowUi(SummonView);
    }
    // Raised after the target is shown, and also when no manager exists or the value names neither
    // screen, so a tap closes the list in those cases too.
    CloseHeroDetailEvent.Invoke();
}

void PictorialBookSkipItemView::OnEnable() {
    skipToken_ = Utility::AddButtonClickListener(SkipButton, [this] { SkipButtonClick(); });
}

void PictorialBookSkipItemView::OnDisable() {
    Utility::RemoveButtonClickListener(SkipButton, skipToken_);
    skipToken_ = 0;
}

void PictorialBookSkipItemView::Register() {
    using engine::AddField;
    using V = PictorialBookSkipItemView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("PictorialBookSkipItemView")) return;
    auto& type = registry.Register<V>("PictorialBookSkipItemView", engine::PhaseNone);
    AddField(type, "SkipButton", &V::SkipButton);
    AddField(type, "DisplayNameText", &V::DisplayNameText);
    AddField(type, "DescriptionText", &V::DescriptionText);
    AddField(type, "IconImage", &V::IconImage);
}
