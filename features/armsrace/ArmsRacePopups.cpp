/*
 * Runs the three arms-race popups: the invitation, the point sources and the ranking reward bands.
 * Each is given the race's id as a std::any. The invitation keeps the id itself, while the other
 * two pass it to their model and draw from it in Refresh. Buttons close the popup first and then
 * open the next screen, and their listeners are held by tokens between enable and disable.
 */
#include "features/armsrace/ArmsRacePopups.h"

#include <cmath>
#include <memory>

#include "features/armsrace/ArmsRaceRules.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/events/GdsArmsRace.h"
#include "gamedata/rules/ScheduleTime.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EventViewIps.h"
#include "ui/params/HeroParams.h"
#include "ui/widgets/RankingRewardsCardView.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace {

// The pointer form of any_cast gives null instead of throwing when the value is empty or not
// exactly a std::string, so callers just test the pointer.
const std::string* TextParam(const std::any& param) { return std::any_cast<std::string>(&param); }

// A score as the whole number below it.
std::string Whole(float score) { return std::to_string(static_cast<int64_t>(std::floor(score))); }

void OpenEventHub(EventType type, const std::string& id) {
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(EventViewIps::ViewName, std::make_shared<EventViewIps>(type, id));
}

}  // namespace

// ---- the invitation ----

void ArmRacePopUp::SetData(const std::any& param) {
    const std::string* id = TextParam(param);
    if (!id) return;
    _armsRaceId = *id;
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // The mark is written under a key of its own for each race, with the time of showing as its
    // value. It is set before the design is looked up, so it is kept even when the race has no
    // window.
    ForcePopupMarks::SetText(ShownKey + _armsRaceId, std::to_string(now));
    const GdsArmsRace* design = arms_race::Design(_armsRaceId);
    const ScheduleTime* window = design ? arms_race::ShownWindow(*design, now) : nullptr;
    if (::ShowTimeText* countdown = ShowTimeText.Get()) {
        engine::Ref<ArmRacePopUp> self(this);
        // Without a window the countdown is given 0. With a view end of 1600 and a time of 1000 it
        // runs for 600, and its end closes the popup if that still exists.
        countdown->SetTime(
            window ? window->ViewEndTime - now : 0, true,
            [self] {
                if (ArmRacePopUp* popup = self.Get()) popup->CloseMethod();
            },
            false);
    }
}

void ArmRacePopUp::EntryEventButtonClick() {
    CloseMethod();
    OpenEventHub(EventType::ArmsRace, _armsRaceId);
}

void ArmRacePopUp::AfterBaseOnEnable() {
    entryToken_ = Utility::AddButtonClickListener(EntryEventButton, [this] { EntryEventButtonClick(); });
}

// The token comes from the matching enable, so other listeners on the button stay.
void ArmRacePopUp::AfterBaseOnDisable() { Utility::RemoveButtonClickListener(EntryEventButton, entryToken_); }

void ArmRacePopUp::Register() {
    using engine::AddField;
    using V = ArmRacePopUp;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "EntryEventButton", &V::EntryEventButton);
    AddField(type, "ShowTimeText", &V::ShowTimeText);
}

// ---- the point sources ----

void ArmsRacePointGetPopupView::SetData(const std::any& param) {
    // A parameter of another type leaves the model on its former race.
    if (const std::string* id = TextParam(param)) ModelView().SetData(*id);
}

void ArmsRacePointGetPopupView::Refresh() {
    const ArmsRacePointGetPopupModelView& model = ModelView();
    // Fractions are cut, not rounded: 12.9 points read 12.
    Utility::SetTextContent(DrawScoreText, Whole(model.DrawScore));
    Utility::SetTextContent(ExchangeScoreText, Whole(model.ExchangeScore));
    Utility::SetTextContent(AcquireScoreText, Whole(model.AcquireScore));
}

void ArmsRacePointGetPopupView::DrawScoreButtonClick() {
    // The id is copied, not referenced, since it is used after the popup has been closed. An empty
    // id returns before that and leaves the popup open.
    const std::string draw = ModelView().EventDrawId;
    if (draw.empty()) return;
    CloseMethod();
    OpenEventHub(EventType::EventDraw, draw);
}

void ArmsRacePointGetPopupView::ExchangeScoreButtonClick() {
    CloseMethod();
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("EquipmentExchangeUpView");
}

void ArmsRacePointGetPopupView::AcquireScoreButtonClick() {
    CloseMethod();
    if (UiManager* manager = UiManager::Instance()) {
        // The event hub under the popup is closed as well here, before the hero list opens on its
        // equipment type.
        manager->CloseUi(EventViewIps::ViewName);
        manager->ShowUi("HeroListPage", HeroListPageType::Equipment);
    }
}

void ArmsRacePointGetPopupView::AfterBaseOnEnable() {
    drawToken_ = Utility::AddButtonClickListener(DrawScoreButton, [this] { DrawScoreButtonClick(); });
    exchangeToken_ = Utility::AddButtonClickListener(ExchangeScoreButton, [this] { ExchangeScoreButtonClick(); });
    acquireToken_ = Utility::AddButtonClickListener(AcquireScoreButton, [this] { AcquireScoreButtonClick(); });
}

void ArmsRacePointGetPopupView::AfterBaseOnDisable() {
    Utility::RemoveButtonClickListener(DrawScoreButton, drawToken_);
    Utility::RemoveButtonClickListener(ExchangeScoreButton, exchangeToken_);
    Utility::RemoveButtonClickListener(AcquireScoreButton, acquireToken_);
}

void ArmsRacePointGetPopupView::Register() {
    using engine::AddField;
    using V = ArmsRacePointGetPopupView;
    // A second registration under the same name is skipped.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "DrawScoreText", &V::DrawScoreText);
    AddField(type, "ExchangeScoreText", &V::ExchangeScoreText);
    AddField(type, "AcquireScoreText", &V::AcquireScoreText);
    AddField(type, "DrawScoreButton", &V::DrawScoreButton);
    AddField(type, "ExchangeScoreButton", &V::ExchangeScoreButton);
    AddField(type, "AcquireScoreButton", &V::AcquireScoreButton);
}

// ---- the ranking reward bands ----

void ArmsRaceRewardPopupView::SetData(const std::any& param) {
    if (const std::string* id = TextParam(param)) ModelView().SetData(*id);
}

void ArmsRaceRewardPopupView::Refresh() {
    // The card template may arrive after the popup is gone, so the callback holds a Ref and looks
    // up the view and its content node only when it runs.
    const engine::Ref<ArmsRaceRewardPopupView> self(this);
    RankingRewardsCardView::TemplateAsync([self](const engine::Template* card) {
        ArmsRaceRewardPopupView* view = self.Get();
        engine::Node* parent = view ? view->RewardScrollContent.Get() : nullptr;
        if (!card || !parent) return;
        const auto& bands = view->ModelView().RewardList;
        // No item template is passed, because new cards come from the last argument, which
        // instantiates the loaded card under the content node. Cards made earlier are kept in
        // _cards for the next Refresh.
        RefreshItemList<RankingRewardsCardView, std::shared_ptr<ChallengeRankingReward>>(
            view->_cards, &bands, nullptr,
            [&bands](RankingRewardsCardView* item, const std::shared_ptr<ChallengeRankingReward>& band) {
                // A card is given the whole list along with its own band.
                item->SetData(band, bands);
            },
            parent,
            [card, parent]() -> RankingRewardsCardView* {
                engine::Node* node = engine::Engine::Current()->Instantiate(*card, parent);
                // Null is returned both when no node was made and when the node lacks the card
                // component.
                return node ? node->GetComponent<RankingRewardsCardView>() : nullptr;
            });
    });
}

void ArmsRaceRewardPopupView::Register() {
    using V = ArmsRaceRewardPopupView;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    engine::AddField(type, "RewardScrollContent", &V::RewardScrollContent);
}
