/*
 * Fills the season list and the season introduction from the season records and the alliance's map
 * data, and sends the booking. The pop-up passes its co-op id to its model view and turns the
 * resulting rows into cards, each showing either a chapter title or a season preview. A click on a
 * preview opens the introduction with the co-op and season ids, which then decides from booking,
 * lock, permission and time whether the button appears. The button only sends the command; the
 * notice and the closing follow from the success event, which is heard while the screen is
 * enabled.
 */
#include "features/coop/coop/GveMapSelectionViews.h"

#include "features/alliance/model/AllianceData.h"
#include "features/coop/coop/GveAllianceCommands.h"
#include "features/coop/coop/GveData.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/alliance/GdsGveSeason.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ModelViewRespondListener.h"

namespace {

using PlinthUtils::Utility;

// The alliance's map of that id; an empty one without an alliance or a snapshot of the map.
const GveData& AllianceMapOf(const std::string& gveId) {
    // Static because it is returned by reference and has to outlive the call. It lets callers ask
    // for unlock and booking without a null check of their own.
    static const GveData none;
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const GveData* map = alliance ? alliance->FindGve(gveId) : nullptr;
    return map ? *map : none;
}

// Both parts must hold: a map whose ChoiceGveSeasonId is "s2" but whose ManualChoice is false does
// not count as booked for "s2".
bool BookedByHand(const GveData& map, const std::string& seasonId) {
    return map.ManualChoice && map.ChoiceGveSeasonId == seasonId;
}

}  // namespace

// ---- The season list ----

void ChapterNameItem::SetData(const std::string& displayName) {
    Utility::SetTextContent(ChapterName, I18N::GetString(displayName));
}

void MapPreviewItem::SetData(const std::string& gveSeasonId) {
    _gveSeasonId = gveSeasonId;
    GdsGveSeason = OptionalRecord(GdsManager::IdGveSeasonDictionary, gveSeasonId);
    Utility::SetTextContent(NameText, GdsGveSeason ? I18N::GetString(GdsGveSeason->DisplayName) : std::string());
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    // Cleared first so that a card given a new season cannot keep the co-op id of its former one
    // when the user or the season record is not found.
    _gveId.clear();
    // Only the Normal type takes the user's normal co-op id; every other type takes the activity
    // one. The id has to be settled before the map lookup below, which uses it.
    if (user && GdsGveSeason)
        _gveId = GdsGveSeason->GveType == GveTypeValue::Normal ? user->NormalGveId : user->ActivityGveId;
    const GveData& map = AllianceMapOf(_gveId);
    Utility::SetActive(Lock, !map.GetGveSeasonUnlock(gveSeasonId));
    Utility::SetActive(IsSelect, BookedByHand(map, gveSeasonId));
}

void MapPreviewItem::ButtonClick() {
    // Hands over the ids that SetData stored, so the card has to be filled before a click can open
    // the right season.
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(IntroduceViewName, std::make_shared<GveStageIntroduceViewIps>(_gveId, _gveSeasonId));
}

void MapPreviewItem::OnEnable() {
    // A zero token means no listener is attached, so enabling twice does not make one click open
    // the introduction twice.
    if (!clickToken_) clickToken_ = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
}

void MapPreviewItem::OnDisable() {
    // The listener captures this card, so it is taken off on disabling; the zeroed token lets the
    // next OnEnable attach it again.
    if (clickToken_) Utility::RemoveButtonClickListener(Button, clickToken_);
    clickToken_ = 0;
}

void MapSelectionItemCard::SetData(const MapSelectionItemData& itemData) {
    engine::Node* preview = MapPreviewItem.Get() ? MapPreviewItem->GetNode() : nullptr;
    engine::Node* chapter = ChapterNameItem.Get() ? ChapterNameItem->GetNode() : nullptr;
    // Both children are switched on every call, so a card that changes from title to preview does
    // not keep showing the old one.
    if (preview) preview->SetActive(!itemData.IsChapterName);
    if (chapter) chapter->SetActive(itemData.IsChapterName);
    engine::Node* shown = itemData.IsChapterName ? chapter : preview;
    if (itemData.IsChapterName) {
        if (chapter) ChapterNameItem->SetData(itemData.Info);
    } else if (preview) {
        MapPreviewItem->SetData(itemData.Info);
    }
    // Read after the child has been filled. If the child of this kind is not set, the card keeps
    // the height it had.
    if (shown)
        GetNode()->Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                    shown->Rect().GetRect().height);
}

void GveMapSelectionPopupView::SetData(const std::any& param) {
    // The pointer form of any_cast yields null on another type instead of throwing. The match is
    // exact: a const char* in the parameter is ignored too, so callers must pass a std::string.
    const std::string* gveId = std::any_cast<std::string>(&param);
    if (!gveId) return;
    ModelView().SetData(*gveId);
}

void GveMapSelectionPopupView::Refresh() {
    const auto& rows = ModelView().MapSelectionItemDataList;
    // _list keeps the cards from one refresh to the next, and InitCard fills a card from its row.
    RefreshItemList<::MapSelectionItemCard, MapSelectionItemData>(_list, &rows, MapSelectionItemCard.Get(),
                                                                  &MapSelectionItemCard::InitCard, Content.Get());
    // Runs after the cards are in place, since new ones could otherwise end up behind the entry.
    // With 6 children under the parent it moves to index 5.
    if (engine::Node* last = ComingSoon.Get(); last && last->Parent())
        last->SetSiblingIndex(static_cast<int>(last->Parent()->ChildCount()) - 1);
}

// ---- The introduction ----

void GveStageIntroduceView::SetData(const std::any& param) {
    std::shared_ptr<GveStageIntroduceViewIps> ips = UiViewParam::ParamAs<GveStageIntroduceViewIps>(param);
    // A parameter of another type leaves the earlier season and its texts untouched.
    if (!ips) return;
    _viewIps = std::move(ips);
    RefreshView();
}

// The cases are tested in a fixed order and the first match decides: already booked, then locked,
// then permission, then time. Title and story are set before them, and are emptied when the season
// record is unknown.
void GveStageIntroduceView::RefreshView() {
    if (!_viewIps) return;
    const GdsGveSeason* season = OptionalRecord(GdsManager::IdGveSeasonDictionary, _viewIps->GveSeasonId);
    Utility::SetTextContent(TitleText, season ? I18N::GetString(season->DisplayName) : std::string());
    Utility::SetTextContent(ContentText, season ? I18N::GetString(season->DisplayStory) : std::string());
    const GveData& map = AllianceMapOf(_viewIps->GveId);
    // Also switches the panel on, so a branch that gives a reason needs no separate call for it.
    auto tip = [this](const char* key) {
        Utility::SetActive(CanNotChoiceTipPanel, true);
        Utility::SetTextContent(CanNotChoiceTipText, I18N::GetString(key));
    };
    auto showChoice = [this](bool shown) {
        if (engine::Button* button = ChoiceButton.Get()) button->GetNode()->SetActive(shown);
    };
    // Tested before the lock, so a booked season is shown without the lock mark and without the
    // button, whatever its unlock state.
    if (BookedByHand(map, _viewIps->GveSeasonId)) {
        Utility::SetActive(TitleLock, false);
        showChoice(false);
        tip("ui_gve_booked_current");
        return;
    }
    const bool unlocked = map.GetGveSeasonUnlock(_viewIps->GveSeasonId);
    Utility::SetActive(TitleLock, !unlocked);
    if (!unlocked) {
        showChoice(false);
        tip("ui_gve_book_locked");
        return;
    }
    const AllianceData* alliance = UserDataUpdateManager::AllianceInstance.get();
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    // The null checks come first because MayChooseSeason takes the alliance by reference; without
    // an alliance or a user there is no permission.
    const bool permission = alliance && user && GveModelView::MayChooseSeason(*alliance, user->Id);
    // The start itself is already too late: with FightStartTime 1000, a server time of 999 can
    // book and 1000 cannot. The comparison is made once per refresh.
    const bool bookable = permission && Foundation::Utility::GetServerTimeStamp() < map.FightStartTime;
    showChoice(bookable);
    // Needed for the bookable case, where no tip is set and a panel left on by an earlier refresh
    // has to go.
    Utility::SetActive(CanNotChoiceTipPanel, !bookable);
    // Permission is named first: a member without it reads the leader tip even after the fight has
    // started.
    if (!permission)
        tip("ui_gve_only_leader");
    else if (!bookable)
        tip("ui_gve_city_status_fighting");
}

void GveStageIntroduceView::ChoiceButtonClick() {
    if (!_viewIps) return;
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    // Nothing on the screen changes here. The command carries the two ids the screen was opened
    // with, and the outcome arrives through SelectionGveMapSuccess.
    std::make_shared<SetGveMapCommand>(Foundation::Utility::GetServerTimeStamp(),
                                       UserDataUpdateManager::AllianceInstance, user ? user->Id : std::string(),
                                       _viewIps->GveId, _viewIps->GveSeasonId)
        ->Execute();
}

void GveStageIntroduceView::WhenSelectionSuccess() {
    CommonNoticeTip::ShowNotice(I18N::GetString("ui_gve_book_success"));
    // The waiting mask is removed by name from the pop-up layer before this screen closes itself.
    if (UiManager* manager = UiManager::Instance()) manager->PopUi(WaitingMaskName, UiLayerEnum::Popup);
    CloseMethod();
}

void GveStageIntroduceView::BeforeBaseOnEnable() {
    if (!clickToken_) clickToken_ = Utility::AddButtonClickListener(ChoiceButton, [this] { ChoiceButtonClick(); });
    // Subscribed only while the screen is enabled, because the handler closes this very screen.
    if (!successToken_)
        successToken_ = ModelViewRespondListener::SelectionGveMapSuccess.Add([this] { WhenSelectionSuccess(); });
}

void GveStageIntroduceView::BeforeBaseOnDisable() {
    if (clickToken_) Utility::RemoveButtonClickListener(ChoiceButton, clickToken_);
    if (successToken_) ModelViewRespondListener::SelectionGveMapSuccess.Remove(successToken_);
    // Both tokens go back to zero together, so the next enabling subscribes to the click and the
    // success event afresh.
    clickToken_ = successToken_ = 0;
}

// ---- Registration ----

void GveMapSelectionPopupView::RegisterType() {
    using V = GveMapSelectionPopupView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "ComingSoon", &V::ComingSoon);
    engine::AddField(type, "Content", &V::Content);
    engine::AddField(type, "MapSelectionItemCard", &V::MapSelectionItemCard);
}

void GveStageIntroduceView::RegisterType() {
    using V = GveStageIntroduceView;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "ChoiceButton", &V::ChoiceButton);
    engine::AddField(type, "TitleText", &V::TitleText);
    engine::AddField(type, "TitleLock", &V::TitleLock);
    engine::AddField(type, "ContentText", &V::ContentText);
    engine::AddField(type, "CanNotChoiceTipPanel", &V::CanNotChoiceTipPanel);
    engine::AddField(type, "CanNotChoiceTipText", &V::CanNotChoiceTipText);
}

// The rules pop-up has no fields to bind, so registering the screen type is enough.
void GveIntroducePopupView::RegisterType() { RegisterScreenType<GveIntroducePopupView>(Name); }

void RegisterGveMapSelectionTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The six types are registered together, so finding the first name stands for all of them.
    if (registry.Find(GveMapSelectionPopupView::Name)) return;
    GveMapSelectionPopupView::RegisterType();
    GveStageIntroduceView::RegisterType();
    GveIntroducePopupView::RegisterType();
    {
        using C = ChapterNameItem;
        auto& type = registry.Register<C>("ChapterNameItem", engine::PhaseNone);
        engine::AddField(type, "ChapterName", &C::ChapterName);
    }
    {
        using C = MapPreviewItem;
        auto& type = registry.Register<C>("MapPreviewItem", engine::PhaseNone);
        engine::AddField(type, "Button", &C::Button);
        engine::AddField(type, "NameText", &C::NameText);
        engine::AddField(type, "Lock", &C::Lock);
        engine::AddField(type, "IsSelect", &C::IsSelect);
    }
    {
        using C = MapSelectionItemCard;
        // The two fields bear the names of the component types they point to; in the class the
        // types are therefore written with a leading "::".
        auto& type = registry.Register<C>("MapSelectionItemCard", engine::PhaseNone);
        engine::AddField(type, "MapPreviewItem", &C::MapPreviewItem);
        engine::AddField(type, "ChapterNameItem", &C::ChapterNameItem);
    }
}
