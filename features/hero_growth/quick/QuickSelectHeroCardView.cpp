/*
 * Draws one hero cell of a selection list and lets a click switch its selection. SetData stores
 * the selected ids and passes the hero id to the model view, which looks the hero up in the shared
 * user data and prepares the values that Refresh draws. A click first tells the listeners of
 * HeroCardClick and then changes the cell's own list of ids. The click listener lives from
 * OnEnable to OnDisable, which also empties the hero id so that the cell can be reused.
 */
#include "features/hero_growth/quick/QuickSelectHeroCardView.h"

#include <algorithm>

#include "base/CompositeFormat.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "ui/cards/HeroCardStarList.h"
#include "ui/cards/HeroMVOBase.h"
#include "ui/cards/HeroResourceConfig.h"

using PlinthUtils::Utility;

// Without user data or a hero of this id the HeroMVO is dropped, and Refresh then stops after the
// selection mask. Otherwise the last digit of the grow star becomes GrowTimes, so 43 gives 3, and
// an existing HeroMVO is refilled instead of replaced.
void QuickSelectHeroCardModelView::UpdateInternalData() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const HeroData* hero = user ? user->GetHeroDataByGuid(_heroId) : nullptr;
    if (!hero) {
        HeroMVO.reset();
        return;
    }
    GrowTimes = hero->GrowStar % 10;
    if (!HeroMVO) HeroMVO = std::make_shared<HeroMVOBase>();
    HeroMVO->UpdateFrom(_heroId, false);
}

void QuickSelectHeroCardView::SetData(const std::string& heroId, const std::vector<std::string>& selectList) {
    // The list is stored before the model is touched, because Refresh reads it through Selected
    // and would otherwise draw the mask from the old selection.
    _selectList = selectList;
    QuickSelectHeroCardModelView& model = ModelView();
    if (model.HeroId() == heroId)
        model.RefreshHeroCard();  // a recycled cell of the same hero still shows the new selection
    else
        model.SetHeroId(heroId);
}

bool QuickSelectHeroCardView::Selected() const {
    // The cast is needed only because ModelView() cannot be called on a const object; the id is
    // just read.
    const std::string& id = const_cast<QuickSelectHeroCardView*>(this)->ModelView().HeroId();
    return std::ranges::find(_selectList, id) != _selectList.end();
}

void QuickSelectHeroCardView::SelectButtonClick() {
    // A copy, so that the same id is reported and switched even if a listener gives the cell
    // another hero. An empty id means the cell holds no hero, and the click is ignored.
    const std::string id = ModelView().HeroId();
    if (id.empty()) return;
    HeroCardClick.Invoke(id);
    // Switches the id: with "a" and "b" selected, a click on "b" leaves "a", and a second click
    // appends "b" again.
    if (auto at = std::ranges::find(_selectList, id); at != _selectList.end())
        _selectList.erase(at);
    else
        _selectList.push_back(id);
    ModelView().RefreshHeroCard();
}

void QuickSelectHeroCardView::Refresh() {
    const QuickSelectHeroCardModelView& model = ModelView();
    // Set before the early return, so the mask is also right on a cell whose hero cannot be drawn.
    Utility::SetActive(SelectTipMask, Selected());
    if (!model.HeroMVO || !model.HeroMVO->GdsHero || !model.HeroMVO->HeroData) return;
    const HeroMVOBase& mvo = *model.HeroMVO;
    const GdsHero& design = *mvo.GdsHero;
    const HeroData& hero = *mvo.HeroData;
    Utility::SetTextContent(GrowStarTimes, base::Format("+{0}", model.GrowTimes));

    // Below 3 stars and for heroes that are not ordinary the stars are the design's own; otherwise as many
    // frames as the hero can reach and as many filled stars as it has grown.
    int32_t frames = design.Star;
    int32_t filled = design.Star;
    if (design.Star >= 3 && design.HeroType == "0") {
        // The tens of a grow star are whole stars and the ones are the step shown as "+n". A
        // ceiling of 60 gives 6 frames, and a hero at 43 fills 4 of them and shows "+3".
        frames = HeroCard::GrowStarCeiling(design.Star, ComponentName) / 10;
        filled = hero.GrowStar / 10;
    }
    // With 6 frames and 4 filled, entries 0 to 3 are filled, 4 and 5 show the bare frame and later
    // ones are hidden. Stars beyond the size of StarLists are not drawn.
    for (size_t i = 0; i < StarLists.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        Utility::SetActive(StarLists[i].Star, index < frames);
        Utility::SetActive(StarLists[i].StarImage, index < filled);
    }
    Utility::ShowNodeCount(&Ascensions, mvo.Ascend);
    Utility::SetTextContent(LevelText, mvo.CurrentLevel);

    // The image reference is captured by value, because the sprite may arrive after Refresh has
    // returned.
    auto into = [](const engine::Ref<engine::Image>& image) {
        return [image](const engine::AssetRef& sprite) { Utility::SetImageSprite(image, sprite); };
    };
    engine::Ref<engine::Image> portrait = PortraitImg;
    GetSpriteUtil::GetSpriteAsync(
        design.Avatar,
        [portrait](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(portrait, sprite); },
        PortraitImg.Get());
    HeroResourceConfig::GetHeroCardAvatarBgSpriteAsync(design.Element, into(BgImg), BgImg.Get());
    HeroResourceConfig::GetArenaHeroCardFrameSpriteAsync(design.Element, into(BorderImg), BorderImg.Get());

    // The badge needs a step of at least 1, so 40 hides it and 41 shows it; heroes of type "2" go
    // without it at any grow star.
    const bool step = hero.GrowStar % 10 >= 1 && design.HeroType != "2";
    Utility::SetActive(GrowStarBg, step);
    if (engine::Node* badge = step ? GrowStarBg.Get() : nullptr) {
        // The colour list starts at 0, so element 3 takes entry 2.
        const auto colour = static_cast<size_t>(design.Element) - 1;
        engine::Image* image = badge->GetComponent<engine::Image>();
        // Elements run from 1; an element without a colour keeps the template's.
        if (image && design.Element != ElementEnum::None && colour < ShowGrowStarTimesColors.size())
            image->color = ShowGrowStarTimesColors[colour];
    }
}

void QuickSelectHeroCardView::OnEnable() {
    ViewBaseComponent::OnEnable();
    // The token is kept so that OnDisable can remove exactly this listener. If it stayed,
    // re-enabling the cell would add a second one, and the two would switch the selection on and
    // straight off again with one click.
    selectToken_ = Utility::AddButtonClickListener(SelectButton, [this] { SelectButtonClick(); });
}

void QuickSelectHeroCardView::OnDisable() {
    Utility::RemoveButtonClickListener(SelectButton, selectToken_);
    selectToken_ = 0;
    ViewBaseComponent::OnDisable();
    // With the id emptied, the next SetData with a hero takes the SetHeroId branch even if it is
    // the same hero as before.
    ModelView().SetHeroId(std::string());
}

// Repeated calls are harmless, as a name that is already registered ends the method. The field
// names are the keys under which templates supply these members, so renaming one here means
// changing the templates too.
void QuickSelectHeroCardView::RegisterType() {
    using V = QuickSelectHeroCardView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(ComponentName)) return;
    auto& type = registry.Register<V>(ComponentName, engine::PhaseEndOfFrame);
    engine::AddField(type, "StarLists", &V::StarLists);
    engine::AddField(type, "Ascensions", &V::Ascensions);
    engine::AddField(type, "LevelText", &V::LevelText);
    engine::AddField(type, "PortraitImg", &V::PortraitImg);
    engine::AddField(type, "BgImg", &V::BgImg);
    engine::AddField(type, "BorderImg", &V::BorderImg);
    engine::AddField(type, "GrowStarTimes", &V::GrowStarTimes);
    engine::AddField(type, "SelectTipMask", &V::SelectTipMask);
    engine::AddField(type, "SelectButton", &V::SelectButton);
    engine::AddField(type, "GrowStarBg", &V::GrowStarBg);
    engine::AddField(type, "ShowGrowStarTimesColors", &V::ShowGrowStarTimesColors);
}
