// The history book in the running client: the HUD's quests button opens the PVE hub, whose history entry opens
// the history hub; its book button opens the sample romance's book on the cover, the open button shows its
// pages, and the first page's forward button turns to the second chapter, each page listing its chapter's
// stages; the hero switch lists both sample romances. The hub's first showing grants the settings' letter,
// which the letter list opens and the reply pop-up answers once. All over the real socket.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/history/BookView.h"
#include "features/history/HistoryBookWidgets.h"
#include "features/history/HistoryChooseHeroView.h"
#include "features/history/HistoryScreens.h"
#include "features/hud/HudView.h"
#include "features/quest/hub/PveListItemView.h"
#include "features/quest/hub/PveListView.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/PageCurlBook.h"
#include "player/UserData.h"
#include "testsupport/StartupAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;

BookView* Book() { return ShownIn<BookView>(BookView::Name); }

// The HUD's quests button, then the PVE hub's history entry.
bool OpenHistoryHub(startuptest::CityDriver& city) {
    const auto quests = []() -> std::string {
        HudView* hud = ShownIn<HudView>("Hud");
        return hud ? PathOf(hud->QuestsButton.Get()) : std::string();
    };
    const auto entry = []() -> std::string {
        PveListView* hub = ShownIn<PveListView>(PveListView::Name);
        if (!hub) return {};
        for (engine::Node* node : hub->ScrollContent.Get()->Children())
            if (auto* item = node->GetComponent<PveListItemView>(); item && item->Type == PveListItemEnum::History)
                return PathOf(item->ItemButton.Get());
        return {};
    };
    return city.Tap(quests, "quests") && city.Tap(entry, "the history entry");
}

// The book once it is open on its papers and no page is turning; none before.
engine::PageCurlBook* OpenBook() {
    BookView* view = Book();
    engine::PageCurlBook* book = view ? view->BookObject.Get() : nullptr;
    engine::PageCurlFlipper* flipper = view ? view->BookFlipper.Get() : nullptr;
    return book && Shown(book->GetNode()) && !book->papers.empty() && (!flipper || !flipper->IsFlipping()) ? book
                                                                                                           : nullptr;
}

// The stage entries shown on each page, by page (a page not on the current spread shows none).
std::vector<size_t> StagesPerPage(const BookView& view) {
    std::vector<size_t> counts;
    for (const auto& ref : view.PageViews())
        if (const BookPageView* page = ref.Get()) {
            size_t shown = 0;
            for (const auto& item : page->StageItems()) shown += item.Get() && Shown(item.Get()->GetNode());
            counts.push_back(shown);
        }
    return counts;
}

// True once the open book's spread has filled its stage entries.
bool SpreadShowsStages() {
    const BookView* view = OpenBook() ? Book() : nullptr;
    if (!view) return false;
    for (size_t shown : StagesPerPage(*view))
        if (shown) return true;
    return false;
}

class HistoryBookRunTest : public startuptest::SessionServerRun {};

TEST_F(HistoryBookRunTest, TheHubsHistoryEntryLeadsToTheBookWithAPagePerOpenedChapter) {
    std::vector<std::string> sent;
    std::vector<size_t> stages;
    std::string failed, heroName;
    size_t papers = 0;
    int32_t opened = -1, turned = -1;
    std::vector<std::string> romances;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("romance") != std::string::npos || name.find("history") != std::string::npos)
                sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = OpenHistoryHub(city);
        done = done && city.Tap(
                           [] {
                               HistoryView* hub = ShownIn<HistoryView>(HistoryView::Name);
                               return hub ? PathOf(hub->BookButton.Get()) : std::string();
                           },
                           "the book button");
        done =
            done &&
            city.Tap([] { return Book() ? PathOf(Book()->OpenBookButton.Get()) : std::string(); }, "the open button") &&
            city.Until([] { return OpenBook(); });
        done = done && city.UntilAnswered() && city.Until(SpreadShowsStages);
        if (done) {
            papers = OpenBook()->papers.size();
            opened = OpenBook()->CurrentPaper();
            stages = StagesPerPage(*Book());
            heroName = Book()->HeroNameText.Get() ? Book()->HeroNameText.Get()->text : "<none>";
        }
        // The newest page's back button turns to the first chapter.
        const auto back = []() -> std::string {
            BookView* view = Book();
            engine::PageCurlBook* book = OpenBook();
            if (!view || !book || book->CurrentPaper() != 1 || view->PageViews().size() < 2) return {};
            const BookPageView* page = view->PageViews()[1].Get();
            return page ? PathOf(page->LeftButton.Get()) : std::string();
        };
        done = done && city.Tap(back, "the newest page's back button") &&
               city.Until([] { return OpenBook() && OpenBook()->CurrentPaper() == 0; });
        done = done && city.UntilAnswered() && city.Until(SpreadShowsStages);
        if (done) {
            turned = OpenBook()->CurrentPaper();
            const std::vector<size_t> after = StagesPerPage(*Book());
            stages.insert(stages.end(), after.begin(), after.end());
        }
        // The hero switch lists the romances the player holds, the second open once its unlock stage is won.
        done = done &&
               city.Tap([] { return Book() ? PathOf(Book()->SwitchHeroButton.Get()) : std::string(); },
                        "the hero switch") &&
               city.Until([] {
                   auto* chooser = ShownIn<HistoryChooseHeroView>(HistoryChooseHeroView::Name);
                   return chooser && chooser->PlainItems().size() == 2;
               });
        if (done)
            for (const auto& item : ShownIn<HistoryChooseHeroView>(HistoryChooseHeroView::Name)->PlainItems())
                if (item.Get() && item.Get()->Romance())
                    romances.push_back(item.Get()->Romance()->Id + (item.Get()->Active() ? " open" : " locked"));
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(heroName, "Ember");
    // The first chapter finished, the book holds it and the chapter after it, each page with its two stages;
    // it opens on the newest page, and its back button turns to the first.
    EXPECT_EQ(papers, 2u);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(turned, 0);
    EXPECT_EQ(stages, (std::vector<size_t>{0, 2, 2, 0}));
    EXPECT_EQ(romances, (std::vector<std::string>{"romance_ember open", "romance_tide open"}));
    // The romance is the player's choice already: the book sends nothing; the hub's first showing asks for the
    // settings' letter.
    EXPECT_EQ(sent, std::vector<std::string>{"unlock_history_letter"});
}

TEST_F(HistoryBookRunTest, TheHubGrantsTheSettingsLetterWhichTheListOpensAndTheReplyAnswersOnce) {
    std::vector<std::string> sent;
    std::string failed, title, choice;
    bool replyOffered = false, replyOfferedAfter = true;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "letter");
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const auto held = [] {
            const auto& user = UserDataUpdateManager::UserDataInstance;
            return user && user->HistoryLetters && user->HistoryLetters->contains("1");
        };
        bool done = OpenHistoryHub(city) && city.Until(held) && city.UntilAnswered();
        done = done && city.Tap(
                           [] {
                               HistoryView* hub = ShownIn<HistoryView>(HistoryView::Name);
                               return hub ? PathOf(hub->LetterButton.Get()) : std::string();
                           },
                           "the letter button");
        const auto letterEntry = []() -> std::string {
            LetterView* list = ShownIn<LetterView>(LetterView::Name);
            if (!list || list->Items().empty() || !list->Items().front().Get()) return {};
            return PathOf(list->Items().front().Get()->MailShowPopUpBtn.Get());
        };
        const auto letter = [] { return ShownIn<HistoryLetterPopUpView>(HistoryLetterPopUpView::Name); };
        done = done && city.Tap(letterEntry, "the letter's entry") &&
               city.Until([&] { return letter() && !startuptest::TextOf(letter()->TitleText).empty(); });
        if (done) {
            title = startuptest::TextOf(letter()->TitleText);
            replyOffered = Shown(letter()->ReplyButton.Get()->GetNode());
        }
        const auto reply = [] { return ShownIn<ReplyLetterPopup>(ReplyLetterPopup::Name); };
        done = done &&
               city.Tap([&] { return letter() ? PathOf(letter()->ReplyButton.Get()) : std::string(); },
                        "the letter's reply button") &&
               city.Until([&] { return reply() && reply()->ChoiceButtons.size() >= 2; });
        if (done && reply()->ReplyChoiceTexts.size() >= 2) choice = startuptest::TextOf(reply()->ReplyChoiceTexts[1]);
        done = done &&
               city.Tap([&] { return reply() ? PathOf(reply()->ChoiceButtons[1].Get()) : std::string(); },
                        "the second choice") &&
               city.Tap([&] { return reply() ? PathOf(reply()->ReplyButton.Get()) : std::string(); },
                        "the pop-up's reply button") &&
               city.Until([&] { return sent.size() == 2; }) && city.UntilAnswered();
        if (done) replyOfferedAfter = letter() && Shown(letter()->ReplyButton.Get()->GetNode());
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(title, "A letter from the hills");
    EXPECT_EQ(choice, "Only if the weather holds.");
    EXPECT_TRUE(replyOffered);
    EXPECT_FALSE(replyOfferedAfter) << "an answered letter offers no second reply";
    EXPECT_EQ(sent, (std::vector<std::string>{"unlock_history_letter", "reply_history_letter"}));
    // The server holds the letter, answered.
    const std::optional<nlohmann::ordered_json> player =
        store->Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId));
    ASSERT_TRUE(player);
    EXPECT_EQ((*player)["history_letters"]["1"]["is_reply"], true);
}

}  // namespace
