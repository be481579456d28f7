/*
 * Draws the handbook's hero cards, arranges them in rows under star headers, and presents a hero
 * being activated. A card's model derives its status from the player's activation records, and the
 * card draws from that model. Tapping a card that can be activated raises the common mask, opens
 * the display pop-up and executes the command; the success or failure event then lowers the mask.
 * Cards listen for these events only while enabled, and need a hero id from SetData before they
 * have data to show.
 */
#include "features/heroes/handbook/PictorialBookCardView.h"

#include <memory>

#include "features/heroes/cards/HeroCardViewHelper.h"
#include "features/heroes/commands/ActivateHeroCommand.h"
#include "features/heroes/detail/HeroDetailPageView.h"
#include "features/heroes/handbook/PictorialBookRewardModelView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/campaign/GdsHandBook.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "player/UserData.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace {

// Returns a sprite callback holding its own copy of the image reference, so it doesn't depend on
// the caller's variable still existing when the sprite arrives.
auto PutOnBookCard(const engine::Ref<engine::Image>& image) {
    return [image](const engine::AssetRef& sprite) { Utility::SetImageSprite(image, sprite); };
}

void SetTrigger(const engine::Ref<engine::Animator>& animator, int32_t id, const char* name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(id, name);
}

}  // namespace

// Recomputes everything derived from HeroBaseId. An id without a design gives an empty name and a
// false IsSpHero. The status starts as Inactive and stays so without a player, without activation
// records, or when the hero has no entry.
void PictorialBookCardModelView::UpdateInternalData() {
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, HeroBaseId);
    HeroName = design ? design->DisplayName : std::string();
    IsSpHero = design && design->IsSpHero;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    CurrentPictorialBooKCardStatus = PictorialBooKCardStatus::Inactive;
    if (!user || !user->ActivateHero) return;
    auto it = user->ActivateHero->find(HeroBaseId);
    // Stored states are one below the enum, whose 0 means None: 0 becomes Inactive, 1 AbleActive
    // and 2 Activated. A value outside 0 to 2 is not cast, so the status remains Inactive.
    if (it != user->ActivateHero->end() && it->second >= 0 && it->second <= 2)
        CurrentPictorialBooKCardStatus = static_cast<PictorialBooKCardStatus>(it->second + 1);
}

// The list is stored before the id because the id is what makes the model ready; a redraw caused
// by the id then already finds the list that goes with it.
void PictorialBookCardView::SetData(const std::string& heroBaseId, const std::vector<std::string>& heroBaseIdList) {
    ClearPreloadResources();
    ModelView().HeroBasIdList = heroBaseIdList;
    ModelView().SetHeroBaseId(heroBaseId);
}

void PictorialBookCardView::Refresh() {
    const PictorialBookCardModelView& model = ModelView();
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, model.HeroBaseId);
    if (!design) {
        engine::Log::Error("PictorialBookCardView: no hero design \"" + model.HeroBaseId + "\"");
        return;
    }
    const PictorialBooKCardStatus status = model.CurrentPictorialBooKCardStatus;
    // UnCollect marks every hero not yet activated, so a card that can be activated shows both
    // nodes: UnCollect and, on top of that, CanCollect.
    Utility::SetActive(UnCollect, status != PictorialBooKCardStatus::Activated);
    Utility::SetActive(CanCollect, status == PictorialBooKCardStatus::AbleActive);
    HeroResourceConfig::GetHeroCardAvatarBgSpriteAsyncV2(design->Element, PutOnBookCard(PortraitBg), PortraitBg.Get());
    HeroResourceConfig::GetHeroCardFrameSpriteAsyncV2(design->Element, PutOnBookCard(Frame), Frame.Get());
    // Without a portrait image no sprite is requested at all. The callback keeps its own copy of
    // the reference, as PutOnBookCard does, but takes the second argument this loader passes.
    if (Portrait.Get())
        GetSpriteUtil::GetSpriteAsync(
            design->Avatar,
            [image = Portrait](const engine::AssetRef& sprite, engine::Object*) {
                Utility::SetImageSprite(image, sprite);
            },
            Portrait.Get());
    Utility::SetTextContent(NameText, I18N::GetString(model.HeroName));
    if (HeroCardViewHelper* helper = CardViewHelper.Get()) helper->SetI18NImgs(design, {});
    Utility::ShowNodeCount(&HeroStar, design->Star);
}

void PictorialBookCardView::ShowDefaultData() {
    ViewBase<PictorialBookCardModelView>::ShowDefaultData();
    SetTrigger(Animator, ViewHelper::Preparing, "Preparing");
}

void PictorialBookCardView::TransFromDefaultDataToRealData() {
    ViewBase<PictorialBookCardModelView>::TransFromDefaultDataToRealData();
    SetTrigger(Animator, ViewHelper::Show, "Show");
}

// Inactive and activated heroes both lead to the detail page, which also receives the whole list
// of ids along with the tapped one. Status None does nothing.
void PictorialBookCardView::ButtonClick() {
    const PictorialBookCardModelView& model = ModelView();
    switch (model.CurrentPictorialBooKCardStatus) {
        case PictorialBooKCardStatus::Inactive:
        case PictorialBooKCardStatus::Activated:
            ViewHelper::OpenHeroDetailPage(model.HeroBasIdList, {}, model.HeroBaseId, {}, false, true);
            break;
        case PictorialBooKCardStatus::AbleActive: {
            const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
            // Leaves before the mask is raised; with no command to answer, nothing would lower it
            // again.
            if (!user) return;
            ViewHelper::ShowCommonMask(true);
            if (UiManager* manager = UiManager::Instance()) manager->ShowUi(ActivateDisplayView, model.HeroBaseId);
            _activation = std::make_shared<ActivateHeroCommand>(UserDataUpdateManager::Time, user, model.HeroBaseId);
            // A second owner for the length of Execute. If the command fails inside that call, the
            // fail handler clears _activation, and without this copy the command would be
            // destroyed while still running.
            std::shared_ptr<AbstractCommand> activation = _activation;
            activation->Execute();
            break;
        }
        case PictorialBooKCardStatus::None: break;
    }
}

// The success event names no hero, so every enabled card runs this, not just the tapped one. Each
// recomputes its status from the player's data, which leaves cards of other heroes as they were.
void PictorialBookCardView::CollectSuccess() {
    _activation = nullptr;
    ViewHelper::ShowCommonMask(false);
    ModelView().InvokeDataChangeEvent();
}

void PictorialBookCardView::OnEnable() {
    ViewBase<PictorialBookCardModelView>::OnEnable();
    successToken_ = ViewRespondListener::ActivateHeroSuccessEvent.Add([this] { CollectSuccess(); });
    buttonToken_ = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
    // Without this a failed activation would leave the blocking mask up and the screen locked.
    fail_ = AbstractCommand::ExecuteFailEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) {
            // The fail event is shared by all commands, so the card reacts only to the one it
            // started, compared by address. With no activation pending the pointer is null and
            // matches no command.
            if (&command != _activation.get()) return;
            _activation = nullptr;
            ViewHelper::ShowCommonMask(false);
        });
}

// Undoes OnEnable, so that no handler capturing this card remains after it is disabled. Clearing
// the id makes DataReady false: a card enabled again has nothing to show until SetData gives it a
// hero.
void PictorialBookCardView::OnDisable() {
    ViewRespondListener::ActivateHeroSuccessEvent.Remove(successToken_);
    Utility::RemoveButtonClickListener(Button, buttonToken_);
    successToken_ = buttonToken_ = 0;
    fail_.Reset();
    _activation = nullptr;
    ModelView().HeroBaseId.clear();
    ViewBase<PictorialBookCardModelView>::OnDisable();
}

// Fills the row from the left and hides the card slots left over: with four slots and three
// heroes, slots 0 to 2 are set and slot 3 is hidden. Each card also gets the full id list, not
// just this row's, for opening the detail page. Unbound slots are skipped.
void PictorialBookCardRow::Init(const PictorialBookRow& heroIdList, const std::vector<std::string>& heroBaseIdList) {
    for (size_t i = 0; i < PictorialBookCardViews.size(); ++i) {
        PictorialBookCardView* card = PictorialBookCardViews[i].Get();
        if (!card) continue;
        const bool shown = i < heroIdList.size();
        card->GetNode()->SetActive(shown);
        if (shown) card->SetData(heroIdList[i].first, heroBaseIdList);
    }
}

// Group index and star count add up to five: index 0 is the five-star header and index 3 the
// two-star one. Any other index leaves the text unchanged, and the range test keeps it from
// reading past Keys.
void PictorialBookNameView::Init(int32_t index) {
    TreeItemIndex = index;
    Utility::ShowOneNode(&Bgs, index);
    static constexpr const char* Keys[] = {"hero_star_name_5", "hero_star_name_4", "hero_star_name_3",
                                           "hero_star_name_2"};
    if (index >= 0 && index < 4) Utility::SetTextContent(NameText, I18N::GetString(Keys[index]));
}

// The pointer form of any_cast yields null for any type but std::string, so even a plain character
// pointer is ignored. An unknown hero is logged and leaves the widgets untouched.
void PictorialBookActivateHeroDisplayView::SetData(const std::any& param) {
    const auto* id = std::any_cast<std::string>(&param);
    if (!id) return;
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, *id);
    if (!design) {
        engine::Log::Error("PictorialBookActivateHeroDisplayView: no hero design \"" + *id + "\"");
        return;
    }
    const GdsHandBook* book = PlayerHandBook();
    std::shared_ptr<Yield> reward;
    // The reward stays null when there is no handbook, no entry for the hero or an empty entry;
    // the reward widget is then initialised with null.
    if (book)
        if (auto it = book->HeroHandBooks.find(*id); it != book->HeroHandBooks.end() && it->second)
            reward = it->second->ActivateReward;
    if (::UiYield* rewards = UiYield.Get()) rewards->Init(reward, false, nullptr, true);
    if (NatureImage.Get())
        GetSpriteUtil::GetHeroTroopNatureSpriteAsync(
            design->Element,
            [image = NatureImage](const engine::AssetRef& sprite, engine::Object*) {
                Utility::SetImageSprite(image, sprite);
            },
            NatureImage.Get());
    Utility::ShowNodeCount(&HeroStar, design->Star);
    Utility::SetTextContent(HeroName, I18N::GetString(design->DisplayName));
    // Nodes count from 0 and stars from 1, so a five-star hero shows node 4.
    Utility::ShowOneNode(&StarQuality, design->Star - 1);
    // RealmNone has no sprite to request, while the realm name below is set for every hero.
    if (design->RealmEnum != RealmEnum::RealmNone && RealmImg.Get())
        HeroResourceConfig::GetHeroRealmSpriteAsync(design->RealmEnum, PutOnBookCard(RealmImg), RealmImg.Get());
    Utility::SetTextContent(RealmNameText, HeroDetailPageView::GetRealmName(design->RealmEnum));
    if (::CommonLoadSkeletonComponent* loader = CommonLoadSkeletonComponent.Get()) loader->LoadHeroUiSkeleton(*id, true);
    // Refresh is empty in this class, so the widgets are filled directly above and not from the
    // model.
    ModelView().SetData();
}

void RegisterPictorialBookCards() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();
    // One name stands for the whole group: the types below are registered together, so finding the
    // first means a repeated call has nothing to do. The field names are the keys by which a
    // screen template binds its nodes.
    if (registry.Find("PictorialBookCardView")) return;
    {
        using V = PictorialBookCardView;
        auto& type = registry.Register<V>("PictorialBookCardView", engine::PhaseEndOfFrame);
        AddField(type, "Button", &V::Button);
        AddField(type, "UnCollect", &V::UnCollect);
        AddField(type, "CanCollect", &V::CanCollect);
        AddField(type, "PortraitBg", &V::PortraitBg);
        AddField(type, "Frame", &V::Frame);
        AddField(type, "Portrait", &V::Portrait);
        AddField(type, "NameText", &V::NameText);
        AddField(type, "HeroStar", &V::HeroStar);
        AddField(type, "CardViewHelper", &V::CardViewHelper);
        AddField(type, "Animator", &V::Animator);
    }
    registry.Register<PictorialBookCardContainer>("PictorialBookCardContainer", engine::PhaseNone);
    auto& row = registry.Register<PictorialBookCardRow>("PictorialBookCardRow", engine::PhaseNone);
    AddField(row, "PictorialBookCardViews", &PictorialBookCardRow::PictorialBookCardViews);
    auto& name = registry.Register<PictorialBookNameView>("PictorialBookNameView", engine::PhaseNone);
    AddField(name, "Bgs", &PictorialBookNameView::Bgs);
    AddField(name, "NameText", &PictorialBookNameView::NameText);
    {
        using V = PictorialBookActivateHeroDisplayView;
        auto& type = RegisterScreenType<V>(V::Name);
        AddField(type, "UiYield", &V::UiYield);
        AddField(type, "NatureImage", &V::NatureImage);
        AddField(type, "HeroStar", &V::HeroStar);
        AddField(type, "HeroName", &V::HeroName);
        AddField(type, "StarQuality", &V::StarQuality);
        AddField(type, "RealmImg", &V::RealmImg);
        AddField(type, "RealmNameText", &V::RealmNameText);
        AddField(type, "CommonLoadSkeletonComponent", &V::CommonLoadSkeletonComponent);
    }
}
