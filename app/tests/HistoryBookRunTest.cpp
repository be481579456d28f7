// The history book in the running client: the HUD's quests button opens the PVE hub, whose history entry opens
// the history hub; its book button opens the sample romance's book on the cover, the open button shows its
// pages, and the first page's forward button turns to the second chapter, each page listing its chapter's
// stages, all over the real socket.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/history/BookView.h"
#include "features/history/HistoryBookWidgets.h"
#include "features/history/HistoryScreens.h"
#include "features/hud/HudView.h"
#include "features/quest/hub/PveListItemView.h"
#include "features/quest/hub/PveListView.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/PageCurlBook.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;

BookView* Book() { return ShownIn<BookView>(BookView::Name); }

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

class HistoryBookRunTest : public startuptest::SessionServerRun {};

TEST_F(HistoryBookRunTest, TheHubsHistoryEntryLeadsToTheBookWithAPagePerOpenedChapter) {
    std::vector<std::string> sent;
    std::vector<size_t> stages;
    std::string failed, heroName;
    size_t papers = 0;
    int32_t opened = -1, turned = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name.find("romance") != std::string::npos || name.find("history") != std::string::npos)
                sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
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
        bool done = city.Tap(quests, "quests") && city.Tap(entry, "the history entry");
        done = done && city.Tap([] {
                   HistoryView* hub = ShownIn<HistoryView>(HistoryView::Name);
                   return hub ? PathOf(hub->BookButton.Get()) : std::string();
               }, "the book button");
        done = done && city.Tap([] { return Book() ? PathOf(Book()->OpenBookButton.Get()) : std::string(); },
                                "the open button") &&
               city.Until([] { return OpenBook(); });
        for (int i = 0; done && i < 10; ++i) step();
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
        for (int i = 0; done && i < 10; ++i) step();
        if (done) {
            turned = OpenBook()->CurrentPaper();
            const std::vector<size_t> after = StagesPerPage(*Book());
            stages.insert(stages.end(), after.begin(), after.end());
        }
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
    // The romance is the player's choice already: the book sends nothing.
    EXPECT_EQ(sent, std::vector<std::string>{});
}

}  // namespace
