// Equipment and the bag's lucky loot in the running client, over the real socket against the development
// server's answers on the sample player: the hero list's equipment tab opens the decompose screen, which breaks
// the cap into stones; the hero detail page's weapon slot opens the wear pop-up, whose sword is worn; the
// worn sword's detail opens the enhance screen, which raises it a level. The armour slot wears the rare armour
// after its warning, and the worn armour's detail opens the refine screen, which rerolls its enchant line. The
// season event's notice opens the equipment exchange, which trades the spare sword for a four-star one. The HUD's bag
// lists the lucky chest on its last page, whose card opens the lucky loot pop-up; its use button opens both openings,
// and the server takes the chests and pays the rewards the pop-up shows. The first hero's worn helmet unlocks its
// enchant line for a picked piece and, enhanced to its top level, evolves a step whose pop-up lists the line it added; its worn
// rare boots ask before they come off, before they are worn again and before ordinary boots replace them.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/equipment/bag/BagPageItemCard.h"
#include "features/equipment/bag/BagUseLuckyLoot.h"
#include "features/equipment/bag/BagView.h"
#include "features/equipment/decompose/EquipmentDecomposeItemCard.h"
#include "features/equipment/decompose/EquipmentDecomposeListView.h"
#include "features/equipment/detail/EquipmentDetailPopupView.h"
#include "features/equipment/exchange/EquipmentExchangeSelectPopupView.h"
#include "features/equipment/exchange/EquipmentExchangeUpView.h"
#include "features/equipment/screens/EnchantAttrUnlockedPopupView.h"
#include "features/equipment/screens/EnchantReceiveReturnPopupView.h"
#include "features/equipment/screens/EquipmentConfirmPopups.h"
#include "features/equipment/screens/EquipmentEnchantingSelectPopupView.h"
#include "features/equipment/screens/EquipmentEnhanceView.h"
#include "features/equipment/screens/EquipmentRefiningView.h"
#include "features/equipment/screens/EquipmentTipPopupView.h"
#include "features/equipment/slots/EquipmentSlotPosition.h"
#include "features/equipment/slots/EquipmentWearPopupView.h"
#include "features/equipment/widgets/EquipmentCardStandard.h"
#include "features/equipment/widgets/EquipmentEnchantingEntryItem.h"
#include "features/equipment/widgets/EquipmentRefiningEntryItem.h"
#include "features/events/seasonevent/SeasonEventHudViews.h"
#include "features/events/seasonevent/SeasonEventPopupView.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/detail/HeroDetailPageView.h"
#include "features/heroes/list/HeroListPageView.h"
#include "features/hud/HudView.h"
#include "foundation/ui/QelToggleButton.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/TapPoint.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"
#include "testsupport/EquipmentAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/LabelButton.h"

namespace {

using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;
using startuptest::ShownScreen;
using testsupport::EquipmentAnswers;
using Json = nlohmann::ordered_json;

// The path of a shown, usable button; empty otherwise.
std::string UsablePath(const engine::Button* button) {
    return button && Shown(button->GetNode()) && button->IsInteractable() ? PathOf(button) : std::string();
}

std::string HeroCardOf(const std::string& heroId) {
    engine::Node* list = ShownScreen("HeroListPage");
    if (!list) return {};
    std::vector<HeroCardView*> cards;
    list->GetComponentsInChildren(cards);
    for (HeroCardView* card : cards)
        if (Shown(card->GetNode()) && card->Id() == heroId) return UsablePath(card->Button.Get());
    return {};
}

HeroDetailPageView* DetailPage() {
    HeroDetailPageView* page = ShownIn<HeroDetailPageView>("HeroDetailPage");
    return page && !startuptest::TextOf(page->HeroName).empty() ? page : nullptr;
}

// A slot's button on the hero detail page.
std::string SlotOf(engine::Ref<EquipmentSlotPosition> HeroDetailPageView::*position) {
    HeroDetailPageView* page = DetailPage();
    EquipmentSlotPosition* slot = page ? (page->*position).Get() : nullptr;
    return slot ? UsablePath(slot->SlotButton.Get()) : std::string();
}

std::string WeaponSlot() { return SlotOf(&HeroDetailPageView::EquipmentSlotPositionWeapon); }
std::string ArmourSlot() { return SlotOf(&HeroDetailPageView::EquipmentSlotPositionArmor); }
std::string HelmetSlot() { return SlotOf(&HeroDetailPageView::EquipmentSlotPositionHelmet); }
std::string ShoesSlot() { return SlotOf(&HeroDetailPageView::EquipmentSlotPositionShoes); }

// A button of the shown equipment detail pop-up.
std::string DetailButton(engine::Ref<engine::Button> EquipmentDetailPopupView::*button) {
    auto* detail = ShownIn<EquipmentDetailPopupView>("EquipmentDetailPopupView");
    return detail ? UsablePath((detail->*button).Get()) : std::string();
}

// A usable button's node, or none.
engine::Node* Usable(engine::Button* button) {
    return button && Shown(button->GetNode()) && button->IsInteractable() ? button->GetNode() : nullptr;
}

// The card button of a piece in a shown screen's equipment grid.
template <class Card>
engine::Node* CardOf(const char* screen, const std::string& pieceId) {
    engine::Node* node = ShownScreen(screen);
    if (!node) return nullptr;
    std::vector<Card*> cards;
    node->GetComponentsInChildren(cards);
    for (Card* card : cards)
        if (Shown(card->GetNode()) && card->ModelView().Id() == pieceId) return Usable(card->ClickButton.Get());
    return nullptr;
}

// Taps a node by its place on the screen once it is there and nothing covers it: the grids' cards share one
// name, so a path would find the first of them.
bool TapNode(startuptest::CityDriver& road, const std::function<engine::Node*()>& target, const std::string& what) {
    const startuptest::WaitBudget budget(startuptest::CityDriver::kFrames);
    for (int i = 0; budget.More(i); ++i) {
        engine::Node* node = target();
        const std::optional<engine::Vector2> at = node ? engine::TapPoint(road.engine, *node) : std::nullopt;
        const engine::Node* hit = at ? road.engine.GetInput().Raycast(*at).node : nullptr;
        const bool tapped = hit && (hit == node || node->IsAncestorOf(hit));
        if (tapped) {
            road.engine.GetInput().InjectTouchDown(*at);
            road.engine.GetInput().InjectTouchUp(*at);
        }
        road.step();
        if (tapped) return true;
    }
    road.failed += " (no tap on " + what + ")";
    return false;
}

// Taps the piece's card in a shown selection pop-up (wear, exchange, enchant) and the pop-up's confirm button.
template <class Popup>
bool Pick(startuptest::CityDriver& road, const char* screen, const std::string& piece, const std::string& what) {
    return TapNode(
               road, [screen, piece] { return CardOf<EquipmentCardStandard>(screen, piece); }, what + "'s card") &&
           road.Tap(
               [screen] {
                   Popup* popup = ShownIn<Popup>(screen);
                   return popup && popup->ExchangeButton ? UsablePath(popup->ExchangeButton->Btn.Get()) : std::string();
               },
               std::string(screen) + "'s confirm");
}

// Taps an empty slot, the piece's card in the wear pop-up that opens and the pop-up's wear button.
bool Wear(startuptest::CityDriver& road, std::string (*slot)(), const std::string& piece, const std::string& what) {
    return road.Tap(slot, what + "'s slot") &&
           Pick<EquipmentWearPopupView>(road, "EquipmentWearPopupView", piece, what);
}

// Notes each equipment or enchant request the client sends, while the subscription lives.
auto RecordEquipmentRequests(std::vector<std::string>& sent) {
    return ConnectWebSocket::RequestSentEvent.Subscribe([&sent](const std::string& name) {
        if (name.find("equip") != std::string::npos || name.find("enchant") != std::string::npos) sent.push_back(name);
    });
}

std::shared_ptr<EquipmentData> MirrorPiece(const std::string& id) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user ? user->GetEquipment(id) : nullptr;
}

class EquipmentRunTest : public startuptest::SessionServerRun {
protected:
    // The stored player once the run has ended.
    Json Stored() {
        std::optional<Json> player = store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
        return player ? *player : Json::object();
    }
    static int64_t Gems(const Json& player) {
        int64_t gems = 0;
        if (player.contains("channel_gem"))
            for (const auto& [channel, count] : player["channel_gem"].items()) gems += count.get<int64_t>();
        return gems;
    }
    static int64_t Held(const Json& player, const char* item) {
        return player["items"].contains(item) ? player["items"][item].value("num", int64_t{0}) : 0;
    }
};

// The path of a hero list's tab.
std::string ListTab(engine::Ref<QelToggleButton> HeroListPageView::*tab) {
    auto* list = ShownIn<HeroListPageView>("HeroListPage");
    return list && (list->*tab) ? PathOf((list->*tab)->GetNode()) : std::string();
}

TEST_F(EquipmentRunTest, TheDecomposeScreenBreaksTheCapTheWeaponSlotWearsTheSwordAndTheEnhanceScreenRaisesIt) {
    std::string failed;
    std::vector<std::string> sent;
    std::optional<int32_t> mirrorLevel;
    bool capLeftMirror = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("equip") != std::string::npos) sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        // The hero list's equipment tab opens the decompose screen, where the cap is picked and broken.
        bool done =
            road.Tap([] { return UsablePath(startuptest::Hud() ? startuptest::Hud()->HeroButton.Get() : nullptr); },
                     "the HUD's hero button") &&
            road.Tap([] { return ListTab(&HeroListPageView::EquipmentToggle); }, "the hero list's equipment tab") &&
            road.Tap(
                [] {
                    auto* list = ShownIn<HeroListPageView>("HeroListPage");
                    return list ? UsablePath(list->EquipmentDecomposeButton.Get()) : std::string();
                },
                "the decompose button") &&
            TapNode(
                road, [] { return CardOf<EquipmentDecomposeItemCard>(EquipmentDecomposeListView::Name, EquipmentAnswers::Cap); },
                "the cap's card") &&
            road.Tap(
                [] {
                    auto* screen = ShownIn<EquipmentDecomposeListView>(EquipmentDecomposeListView::Name);
                    return screen ? UsablePath(screen->DecomposeButton.Get()) : std::string();
                },
                "the decompose screen's button") &&
            road.Until([] { return !MirrorPiece(EquipmentAnswers::Cap); });
        capLeftMirror = done;
        // Its rewards shown and closed, the screen closes back to the list.
        done = done && road.CloseRewards() &&
               road.Tap(
                   [] {
                       engine::Node* node = ShownScreen(EquipmentDecomposeListView::Name);
                       const engine::Node* close = node ? app::CloseControl(*node) : nullptr;
                       return close ? PathOf(close) : std::string();
                   },
                   "the decompose screen's close") &&
               road.Until([] { return !ShownScreen(EquipmentDecomposeListView::Name); }) &&
               road.Tap([] { return ListTab(&HeroListPageView::HeroToggle); }, "the hero list's hero tab") &&
               road.Tap([] { return HeroCardOf("h1"); }, "the card of h1") && road.Until([] { return DetailPage(); }) &&
               // The empty weapon slot opens the wear pop-up on the player's swords; the first is picked and worn.
               Wear(road, WeaponSlot, EquipmentAnswers::Sword, "the sword") &&
               road.Until([] {
                   const auto sword = MirrorPiece(EquipmentAnswers::Sword);
                   return sword && sword->HeroId == "h1" && !ShownScreen("EquipmentWearPopupView");
               }) &&
               // The worn sword's slot opens its detail, whose enhance button opens the enhance screen.
               road.Tap(WeaponSlot, "the worn weapon's slot") &&
               road.Tap(
                   [] {
                       auto* detail = ShownIn<EquipmentDetailPopupView>("EquipmentDetailPopupView");
                       return detail ? UsablePath(detail->EnhanceButton.Get()) : std::string();
                   },
                   "the detail's enhance button") &&
               road.Tap(
                   [] {
                       auto* enhance = ShownIn<EquipmentEnhanceView>("EquipmentEnhanceView");
                       return enhance ? UsablePath(enhance->EnhanceButton.Get()) : std::string();
                   },
                   "the enhance button") &&
               road.Until([] {
                   const auto sword = MirrorPiece(EquipmentAnswers::Sword);
                   return sword && sword->Level == 2;
               });
        if (done) mirrorLevel = MirrorPiece(EquipmentAnswers::Sword)->Level;
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(sent, (std::vector<std::string>{"equipment_destroy", "hero_equip", "equipment_enhance"}));
    EXPECT_TRUE(capLeftMirror);
    EXPECT_EQ(mirrorLevel, std::optional<int32_t>(2));
    // The server holds the same: the cap gone for its two stones (half the stones spent on it, none, plus its
    // star), the sword on h1 at level 2 for one stone, the spare sword still in the bag.
    const Json player = Stored();
    const Json& pieces = player["equipments"];
    EXPECT_FALSE(pieces.contains(EquipmentAnswers::Cap));
    EXPECT_EQ(pieces[EquipmentAnswers::Sword]["hero_id"], "h1");
    EXPECT_EQ(pieces[EquipmentAnswers::Sword]["level"], 2);
    EXPECT_EQ(pieces[EquipmentAnswers::SpareSword]["hero_id"], "");
    EXPECT_EQ(Held(player, EquipmentAnswers::Stone), EquipmentAnswers::FirstStones + 2 - 1);
}

TEST_F(EquipmentRunTest, TheBagsLuckyChestOpensTwiceForFourChestsAndPaysItsRewards) {
    std::string failed, openings, chosen;
    std::vector<std::string> sent;
    std::optional<int32_t> mirrorChests;
    int64_t gemsBefore = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("loot") != std::string::npos) sent.push_back(name);
        });
        {
            std::lock_guard lock(store->Mutex());
            gemsBefore = Gems(Stored());
        }
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        const auto lucky = [] { return ShownIn<BagUseLuckyLoot>(BagUseLuckyLoot::Name); };
        // The bag's last page lists the chest; its card's use button opens the pop-up with every opening chosen.
        bool done =
            road.Tap([] { return UsablePath(startuptest::Hud() ? startuptest::Hud()->BagButton.Get() : nullptr); },
                     "the HUD's bag button") &&
            road.Tap(
                [] {
                    auto* bag = ShownIn<BagView>(BagView::Name);
                    return bag && bag->PageButtons.size() == 4 ? UsablePath(bag->PageButtons[3].Get()) : std::string();
                },
                "the bag's last page") &&
            road.Tap(
                [] {
                    engine::Node* bag = ShownScreen(BagView::Name);
                    std::vector<BagPageItemCard*> cards;
                    if (bag) bag->GetComponentsInChildren(cards);
                    for (BagPageItemCard* card : cards)
                        if (Shown(card->GetNode()) && card->GetNode()->Name().ends_with(EquipmentAnswers::LuckyChest))
                            return UsablePath(card->UseButton.Get());
                    return std::string();
                },
                "the chest's use button") &&
            road.Until([&] { return lucky() && !startuptest::TextOf(lucky()->UseNumText).empty(); });
        if (done) {
            openings = startuptest::TextOf(lucky()->CanUseNumText);
            chosen = startuptest::TextOf(lucky()->UseNumText);
        }
        // The use sends both openings; the reply's rewards follow the box's reveal.
        done = done && road.Tap([&] { return lucky() ? UsablePath(lucky()->UseButton.Get()) : std::string(); },
                                "the pop-up's use button") &&
               road.CloseRewards() && road.Until([&] { return !lucky(); });
        if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance)
            mirrorChests = user->GetItemCountByItemId(EquipmentAnswers::LuckyChest);
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // Five chests at two an opening: two openings, both chosen.
    EXPECT_EQ(openings, "2");
    EXPECT_EQ(chosen, "2");
    EXPECT_EQ(sent, (std::vector<std::string>{"open_conditional_loot"}));
    EXPECT_EQ(mirrorChests, std::optional<int32_t>(EquipmentAnswers::FirstLuckyChests - 4));
    // The server took four chests and paid two openings' gems and stones.
    const Json player = Stored();
    EXPECT_EQ(Held(player, EquipmentAnswers::LuckyChest), EquipmentAnswers::FirstLuckyChests - 4);
    EXPECT_EQ(Held(player, EquipmentAnswers::Stone), EquipmentAnswers::FirstStones + 2 * EquipmentAnswers::LuckyLootStones);
    EXPECT_EQ(Gems(player), gemsBefore + 2 * EquipmentAnswers::LuckyLootGems);
}

TEST_F(EquipmentRunTest, TheArmourSlotWearsTheRareArmourWhoseDetailOpensTheRefineScreenThatRerollsItsLine) {
    std::string failed;
    std::vector<std::string> sent;
    std::string mirrorLine;
    int64_t gemsBefore = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = RecordEquipmentRequests(sent);
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        const auto armourLine = [] {
            const auto armour = MirrorPiece(EquipmentAnswers::Armour);
            return armour && armour->Enchants && armour->Enchants->contains(0) ? armour->Enchants->at(0).TypeId
                                                                               : std::string();
        };
        const std::string before = armourLine();
        if (const auto& user = UserDataUpdateManager::UserDataInstance) gemsBefore = user->GetGem();
        // The armour slot's wear pop-up lists the rare armour, which is worn once its warning is confirmed.
        bool done =
            road.Tap([] { return UsablePath(startuptest::Hud() ? startuptest::Hud()->HeroButton.Get() : nullptr); },
                     "the HUD's hero button") &&
            road.Tap([] { return HeroCardOf("h1"); }, "the card of h1") && road.Until([] { return DetailPage(); }) &&
            Wear(road, ArmourSlot, EquipmentAnswers::Armour, "the armour") &&
            // A rare piece asks before it is worn.
            road.Tap(
                [] {
                    auto* ask = ShownIn<WearRareEquipmentPopupView>(WearRareEquipmentPopupView::Name);
                    return ask ? UsablePath(ask->WearButton.Get()) : std::string();
                },
                "the rare piece's wear") &&
            road.Until([] {
                const auto armour = MirrorPiece(EquipmentAnswers::Armour);
                return armour && armour->HeroId == "h1" && !ShownScreen("EquipmentWearPopupView");
            });
        // Its detail's refine button opens the refine screen, whose button rerolls the unlocked line.
        done = done && road.Tap(ArmourSlot, "the worn armour's slot") &&
               road.Tap(
                   [] {
                       auto* detail = ShownIn<EquipmentDetailPopupView>("EquipmentDetailPopupView");
                       return detail ? UsablePath(detail->RefiningButton.Get()) : std::string();
                   },
                   "the detail's refine button") &&
               road.Tap(
                   [] {
                       auto* refine = ShownIn<EquipmentRefiningView>(EquipmentRefiningView::Name);
                       return refine ? UsablePath(refine->TypeButton.Get()) : std::string();
                   },
                   "the refine button") &&
               road.Until([&] { return !armourLine().empty() && armourLine() != before; });
        mirrorLine = armourLine();
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(sent, (std::vector<std::string>{"hero_equip", "equipment_refresh_enchants"}));
    // The line moves on to the next enchant kind, for the four-star price of a refine keeping no line.
    EXPECT_EQ(mirrorLine, "enchant_health");
    const Json player = Stored();
    const Json& armour = player["equipments"][EquipmentAnswers::Armour];
    EXPECT_EQ(armour["hero_id"], "h1");
    EXPECT_EQ(armour["enchants"]["0"]["base_id"], "enchant_health");
    EXPECT_EQ(Gems(player), gemsBefore - 8);
}

// The HUD's season event entry, its notice's equipment exchange, the spare sword picked and traded: true once
// the spare sword has left the mirror.
bool TradeSpareSword(startuptest::CityDriver& road) {
    const auto exchange = [] { return ShownIn<EquipmentExchangeUpView>(EquipmentExchangeUpView::Name); };
    // The HUD's season event entry opens its notice, whose equipment button opens the exchange.
    return road.Tap(
               [] {
                   HudView* hud = startuptest::Hud();
                   auto* strip = hud ? hud->GetNode()->GetComponentInChildren<SeasonEventHudView>() : nullptr;
                   if (!strip || strip->EntryList().empty() || !strip->EntryList().front()) return std::string();
                   return UsablePath(strip->EntryList().front()->ClickBtn.Get());
               },
               "the season event's entry") &&
           road.Tap(
               [] {
                   auto* popup = ShownIn<SeasonEventPopupView>(SeasonEventPopupView::Name);
                   engine::Node* body = popup && Shown(popup->PopupItem()) ? popup->PopupItem() : nullptr;
                   engine::Node* equip = body ? body->Find("Equip") : nullptr;
                   return equip ? UsablePath(equip->GetComponent<engine::Button>()) : std::string();
               },
               "the notice's equipment exchange") &&
           road.Tap([&] { return exchange() ? UsablePath(exchange()->SelectEquipButton.Get()) : std::string(); },
                    "the exchange's piece slot") &&
           Pick<EquipmentExchangeSelectPopupView>(road, EquipmentExchangeSelectPopupView::Name,
                                                  EquipmentAnswers::SpareSword, "the spare sword") &&
           road.Tap(
               [&] {
                   return exchange() && exchange()->ExchangeButton ? UsablePath(exchange()->ExchangeButton->Btn.Get())
                                                                   : std::string();
               },
               "the exchange button") &&
           road.Until([] { return !MirrorPiece(EquipmentAnswers::SpareSword); });
}

TEST_F(EquipmentRunTest, TheSeasonEventsExchangeTradesTheSpareSwordUpAStarForItsGems) {
    std::string failed;
    std::vector<std::string> sent;
    int64_t gemsBefore = -1;
    std::string mirrorNew;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("equip") != std::string::npos) sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        if (const auto& user = UserDataUpdateManager::UserDataInstance) gemsBefore = user->GetGem();
        bool done = TradeSpareSword(road) &&
                    // The reply's new piece joins the mirror.
                    road.Until([&] {
                        const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
                        if (user && user->Equipments)
                            for (const auto& [id, piece] : *user->Equipments)
                                if (piece && piece->BaseId == "eq_sword_4" && id != EquipmentAnswers::RareSword)
                                    mirrorNew = id;
                        return !mirrorNew.empty();
                    });
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(sent, (std::vector<std::string>{"exchange_equipment_up"}));
    // The spare sword is gone for a sword of the next star, and the trade's 20 gems are paid.
    const Json player = Stored();
    EXPECT_FALSE(player["equipments"].contains(EquipmentAnswers::SpareSword));
    std::vector<std::string> fourStarSwords;
    for (const auto& [id, piece] : player["equipments"].items())
        if (piece.value("base_id", std::string()) == "eq_sword_4" && id != EquipmentAnswers::RareSword)
            fourStarSwords.push_back(id);
    EXPECT_EQ(fourStarSwords, std::vector<std::string>{mirrorNew}) << "the mirror holds the stored new piece";
    EXPECT_EQ(Gems(player), gemsBefore - 20);
}

// The usable enchant button of a line of the shown detail pop-up.
std::string EnchantButton() {
    engine::Node* node = ShownScreen("EquipmentDetailPopupView");
    std::vector<EquipmentEnchantingEntryItem*> lines;
    if (node) node->GetComponentsInChildren(lines);
    for (EquipmentEnchantingEntryItem* line : lines)
        if (const std::string path = UsablePath(line->EnchantingButton.Get()); !path.empty()) return path;
    return std::string();
}

// From the HUD to the first hero's worn helmet, whose line's enchant button takes the bag helmet.
bool EnchantTheWornHelmet(startuptest::CityDriver& road) {
    return road.Tap([] { return UsablePath(startuptest::Hud() ? startuptest::Hud()->HeroButton.Get() : nullptr); },
                    "the HUD's hero button") &&
           road.Tap([] { return HeroCardOf(EquipmentAnswers::WornHero); }, "the card of h1") &&
           road.Until([] { return DetailPage(); }) && road.Tap(HelmetSlot, "the worn helmet's slot") &&
           road.Tap(EnchantButton, "the line's enchant button") &&
           Pick<EquipmentEnchantingSelectPopupView>(road, EquipmentEnchantingSelectPopupView::Name,
                                                    EquipmentAnswers::Helmet, "the bag helmet");
}

TEST_F(EquipmentRunTest, TheWornHelmetsEnchantButtonTakesThePickedHelmetForItsFirstLine) {
    std::string failed;
    std::vector<std::string> sent;
    bool shownLine = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = RecordEquipmentRequests(sent);
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        // The helmet evolved a step at its level shows the line's enchant button, which asks for one three-star
        // piece; the bag's helmet is picked and the line is unlocked.
        const bool done = EnchantTheWornHelmet(road) && road.Until([] {
            return ShownIn<EnchantReceiveReturnPopupView>(EnchantReceiveReturnPopupView::Name);
        });
        if (done) {
            const auto helmet = MirrorPiece(EquipmentAnswers::EnchantHelmet);
            shownLine =
                helmet && helmet->Enchants && helmet->Enchants->contains(0) && !MirrorPiece(EquipmentAnswers::Helmet);
        }
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(sent, (std::vector<std::string>{"equipment_unlock_enchants"}));
    EXPECT_TRUE(shownLine) << "the mirror holds the new line, and the picked helmet is gone";
    // The first enchant kind fills the first line; the picked helmet is gone, the worn one stays on h1.
    const Json player = Stored();
    const Json& pieces = player["equipments"];
    EXPECT_FALSE(pieces.contains(EquipmentAnswers::Helmet));
    EXPECT_EQ(pieces[EquipmentAnswers::EnchantHelmet]["enchants"]["0"]["base_id"], "enchant_attack");
    EXPECT_EQ(pieces[EquipmentAnswers::EnchantHelmet]["hero_id"], EquipmentAnswers::WornHero);
}

TEST_F(EquipmentRunTest, TheWornHelmetEnhancedToItsTopLevelEvolvesAndItsPopupListsTheLineTheStepAdded) {
    std::string failed;
    std::vector<std::string> sent;
    bool evolveShown = false;
    size_t rows = 0;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = RecordEquipmentRequests(sent);
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        const auto enhanceButton = [](engine::Ref<engine::Button> EquipmentEnhanceView::*button) {
            return [button] {
                auto* view = ShownIn<EquipmentEnhanceView>("EquipmentEnhanceView");
                return view ? UsablePath((view->*button).Get()) : std::string();
            };
        };
        const auto level = [](int32_t wanted) {
            return [wanted] {
                const auto helmet = MirrorPiece(EquipmentAnswers::EnchantHelmet);
                return helmet && helmet->Level == wanted;
            };
        };
        const auto closeOf = [](const char* screen) {
            return [screen] {
                engine::Node* node = ShownScreen(screen);
                const engine::Node* close = node ? app::CloseControl(*node) : nullptr;
                return close ? PathOf(close) : std::string();
            };
        };
        // The helmet's first line unlocked for the bag helmet, the helmet at level 2 fails its first try at 90 %,
        // which makes the next sure; at level 3, its star's top, the enhance screen offers the next break-through
        // step instead, and the step's pop-up lists the line.
        bool done =
            EnchantTheWornHelmet(road) &&
            road.Tap(closeOf(EnchantReceiveReturnPopupView::Name), "the line pop-up's close") &&
            road.Tap([] { return DetailButton(&EquipmentDetailPopupView::EnhanceButton); }, "the detail's enhance") &&
            road.Tap(enhanceButton(&EquipmentEnhanceView::EnhanceButton), "the enhance button") &&
            road.Tap(closeOf(EquipmentEnhanceFailedReturnPopup::Name), "the failure pop-up's close") &&
            road.Tap(enhanceButton(&EquipmentEnhanceView::EnhanceButton), "the enhance button again") &&
            road.Until(level(3)) && road.Tap(enhanceButton(&EquipmentEnhanceView::EvolveButton), "the evolve button") &&
            road.Until([&] {
                auto* popup = ShownIn<EnchantAttrUnlockedPopupView>(EnchantAttrUnlockedPopupView::Name);
                rows = 0;
                if (popup)
                    for (const auto& item : popup->Items())
                        if (item.Get() && Shown(item->GetNode())) ++rows;
                return rows > 0;
            });
        evolveShown = done;
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(sent, (std::vector<std::string>{"equipment_unlock_enchants", "equipment_enhance", "equipment_enhance",
                                              "equipment_evolve"}));
    EXPECT_TRUE(evolveShown);
    EXPECT_EQ(rows, 1u) << "the pop-up lists the line the step added, not the one enchanted before";
    // Two stones for each try, one back from the failure, two for the step.
    const Json player = Stored();
    const Json& helmet = player["equipments"][EquipmentAnswers::EnchantHelmet];
    EXPECT_EQ(helmet["level"], 3);
    EXPECT_EQ(helmet["evolve_num"], 2);
    EXPECT_EQ(helmet["enchants"], (Json{{"0", {{"base_id", "enchant_attack"}, {"percentage", 50}}},
                                        {"1", {{"base_id", "enchant_health"}, {"percentage", 50}}}}))
        << "the enchanted first line, and the second the step added";
    EXPECT_EQ(Held(player, EquipmentAnswers::Stone), EquipmentAnswers::FirstStones - 2 + 1 - 2 - 2);
}

TEST_F(EquipmentRunTest, TheRareBootsAskBeforeTheyComeOffBeforeTheyAreWornAndBeforeOrdinaryBootsReplaceThem) {
    std::string failed;
    std::vector<std::string> sent, asked;
    int64_t gemsBefore = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("equip") != std::string::npos) sent.push_back(name);
        });
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        if (const auto& user = UserDataUpdateManager::UserDataInstance) gemsBefore = user->GetGem();
        const auto bootsOn = [](const char* hero) {
            return [hero] {
                const auto boots = MirrorPiece(EquipmentAnswers::RareBoots);
                return boots && boots->HeroId == hero && !ShownScreen("EquipmentWearPopupView");
            };
        };
        // The detail pop-up stays over the hero once its piece is off.
        const auto closeDetail = [&road] {
            return road.Tap(
                       [] {
                           engine::Node* node = ShownScreen("EquipmentDetailPopupView");
                           const engine::Node* close = node ? app::CloseControl(*node) : nullptr;
                           return close ? PathOf(close) : std::string();
                       },
                       "the detail's close") &&
                   road.Until([] { return !ShownScreen("EquipmentDetailPopupView") && DetailPage(); });
        };
        // Each confirmation pop-up's button, noted as it is tapped.
        const auto confirm = [&](const char* screen, auto button) {
            return road.Tap(
                [&asked, screen, button] {
                    std::string path = button();
                    if (!path.empty() && (asked.empty() || asked.back() != screen)) asked.push_back(screen);
                    return path;
                },
                std::string(screen) + "'s button");
        };
        bool done =
            road.Tap([] { return UsablePath(startuptest::Hud() ? startuptest::Hud()->HeroButton.Get() : nullptr); },
                     "the HUD's hero button") &&
            road.Tap([] { return HeroCardOf(EquipmentAnswers::WornHero); }, "the card of h1") &&
            road.Until([] { return DetailPage(); }) &&
            // Taken off: the rare piece's take-off check shows its price.
            road.Tap(ShoesSlot, "the worn boots' slot") &&
            road.Tap([] { return DetailButton(&EquipmentDetailPopupView::UnWieldButton); }, "the take-off button") &&
            confirm(TakeOffEquipmentCheckPopupView::Name,
                    [] {
                        auto* ask = ShownIn<TakeOffEquipmentCheckPopupView>(TakeOffEquipmentCheckPopupView::Name);
                        return ask ? UsablePath(ask->CostButton.Get()) : std::string();
                    }) &&
            road.Until(bootsOn("")) && closeDetail();
        // Worn again from the empty slot: the rare piece's first wear warns once.
        done = done && Wear(road, ShoesSlot, EquipmentAnswers::RareBoots, "the rare boots") &&
               confirm(WearRareEquipmentPopupView::Name,
                       [] {
                           auto* ask = ShownIn<WearRareEquipmentPopupView>(WearRareEquipmentPopupView::Name);
                           return ask ? UsablePath(ask->WearButton.Get()) : std::string();
                       }) &&
               road.Until(bootsOn(EquipmentAnswers::WornHero));
        // Replaced by the ordinary boots: the swap shows both pieces and the rare one's price.
        done =
            done && road.Tap(ShoesSlot, "the worn boots' slot") &&
            road.Tap([] { return DetailButton(&EquipmentDetailPopupView::ReplaceButton); }, "the replace button") &&
            Pick<EquipmentWearPopupView>(road, "EquipmentWearPopupView", EquipmentAnswers::Boots,
                                         "the ordinary boots") &&
            confirm(SwapEquipmentPopupView::Name,
                    [] {
                        auto* ask = ShownIn<SwapEquipmentPopupView>(SwapEquipmentPopupView::Name);
                        return ask ? UsablePath(ask->CostButton.Get()) : std::string();
                    }) &&
            road.Until([] {
                const auto boots = MirrorPiece(EquipmentAnswers::Boots);
                return boots && boots->HeroId == EquipmentAnswers::WornHero && !ShownScreen("EquipmentWearPopupView");
            });
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(asked, (std::vector<std::string>{TakeOffEquipmentCheckPopupView::Name, WearRareEquipmentPopupView::Name,
                                               SwapEquipmentPopupView::Name}));
    EXPECT_EQ(sent, (std::vector<std::string>{"hero_equip", "hero_equip", "hero_equip"}));
    // The ordinary boots are on h1, the rare ones back in the bag; each time the rare boots came off cost the
    // four-star take-off price of 5 gems.
    const Json player = Stored();
    EXPECT_EQ(player["equipments"][EquipmentAnswers::Boots]["hero_id"], EquipmentAnswers::WornHero);
    EXPECT_EQ(player["equipments"][EquipmentAnswers::RareBoots]["hero_id"], "");
    EXPECT_EQ(Gems(player), gemsBefore - 2 * 5);
}

TEST_F(EquipmentRunTest, APieceGainedAtTheHoldingLimitBringsTheTipAfterItsRewardsAndTheTipLeadsToTheDecomposeList) {
    // The new player holds one piece over the 200 held at most, so the piece a trade brings comes at the limit.
    store->ChangeNewPlayers([](Json& player) {
        Json& pieces = player["equipments"];
        for (int32_t n = 1000; pieces.size() < 201; ++n) {
            const std::string piece = "eq" + std::to_string(n);
            pieces[piece] = pieces[EquipmentAnswers::Cap];
            pieces[piece]["id"] = piece;
        }
    });
    std::string failed, count;
    std::vector<std::string> sent;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = RecordEquipmentRequests(sent);
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        const auto tip = [] { return ShownIn<EquipmentTipPopupView>(EquipmentTipPopupView::Name); };
        const bool done = TradeSpareSword(road) && road.CloseRewards() && road.Until([&] {
            count = tip() ? startuptest::TextOf(tip()->EquipmentNumberText) : std::string();
            return !count.empty();
        }) &&
                          road.Tap([&] { return tip() ? UsablePath(tip()->ToDecomposeButton.Get()) : std::string(); },
                                   "the tip's way to the decompose list") &&
                          road.Until([&] { return ShownScreen(EquipmentDecomposeListView::Name) && !tip(); });
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The tip's own command is the client's alone: only the trade went to the server.
    EXPECT_EQ(sent, std::vector<std::string>{"exchange_equipment_up"});
    EXPECT_EQ(count, "201/200");
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    EXPECT_FALSE(user && user->OwnManyEquipment) << "the tip clears the flag";
}

}  // namespace
