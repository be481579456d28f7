#include "app/SessionRun.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/DamageTally.h"
#include "app/RoadLines.h"
#include "app/SampleBattle.h"
#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/LogText.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/units/Attacker.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "features/tutorial/TutorialInstruction.h"
#include "features/tutorial/TutorialManager.h"
#include "features/tutorial/TutorialView.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractCommand.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/TapPoint.h"
#include "player/UserData.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace app {

std::optional<std::string> PlayBoardMove(engine::Engine& engine, std::string* untouchable) {
    const FightData& fight = AbstractBattleCommand::FightData();
    const bool idle = !fight.GetUserWin().has_value() && PawnView::CanOperate() &&
                      !BattleViewEventListener::IsProcessing() &&
                      BattleViewEventListener::BattleViewEventQueue().empty();
    GateView* gate = GateView::Instance();
    if (!idle || !gate) return std::nullopt;
    const std::optional<BattleState::BoardMove> move = BattleState::ChooseBoardMoveWithAi();
    if (!move) return std::nullopt;
    auto cell = [](int32_t x, int32_t y) { return x + PawnsData::Width * y; };
    const int32_t code = move->Code;
    const int32_t from = move->Trigger ? code : cell(code / 1000, code % 1000 / 100);
    const int32_t to = move->Trigger ? code : cell(code % 100 / 10, code % 10);
    PawnView* a = gate->GetPawnViewFromIndex(from);
    PawnView* b = gate->GetPawnViewFromIndex(to);
    const std::optional<engine::Vector2> at = a ? engine::TapPoint(engine, *a->GetNode()) : std::nullopt;
    const std::optional<engine::Vector2> onto = b ? engine::TapPoint(engine, *b->GetNode()) : std::nullopt;
    if (!at || !onto) {
        if (untouchable) *untouchable = "the board's pawn " + std::to_string(from) + " cannot be touched";
        return std::nullopt;
    }
    // A swap drags towards the neighbour until the board takes it: past the neighbour's centre and past the
    // board's drag threshold, whichever is farther.
    engine::Vector2 end = *onto;
    if (!move->Trigger) {
        const float dx = onto->x - at->x, dy = onto->y - at->y;
        const float length = std::sqrt(dx * dx + dy * dy);
        const float reach = std::max(length, 1.5f * static_cast<float>(PawnView::ScreenMoveDelta()));
        if (length > 0) end = {at->x + dx / length * reach, at->y + dy / length * reach};
    }
    engine::Input& input = engine.GetInput();
    input.InjectTouchDown(*at);
    if (!move->Trigger) {
        for (int i = 1; i <= 4; ++i)
            input.InjectTouchMove({at->x + (end.x - at->x) * static_cast<float>(i) / 4,
                                   at->y + (end.y - at->y) * static_cast<float>(i) / 4});
    }
    input.InjectTouchUp(end);
    return move->Trigger ? "tap pawn " + std::to_string(from)
                         : "drag pawn " + std::to_string(from) + " to " + std::to_string(to);
}

namespace {

// Frames a step may wait for what it needs (60 a second).
constexpr int kStepFrames = 60 * 30;
// Frames the client is given to answer a server's refusal (its tip, its re-login) before the session ends.
constexpr int kAftermathFrames = 60 * 3;
// Frames a step waits beyond its own while the client catches up with the server, as a person would wait on
// a mask: reconnecting after a drop, or waiting for a reply (a lost one is given up, and the connection opened
// again, after the client's notice time of 45 s). The client itself gives up (suspends) after 90 s of
// silence; the margin covers a reconnection and its re-login started just before.
constexpr int kCatchUpFrames = OnlineWaitFrames;

// The client is reconnecting or waits for a reply, and has not given up.
bool CatchingUp() {
    const NetworkManager* manager = NetworkManager::Instance();
    return manager && !manager->Suspended() && (!manager->Online() || manager->AwaitingReply());
}

// Steps frames and prints what changes (RoadLines).
class Road {
public:
    Road(engine::Engine& engine, const std::function<void()>& step, std::ostream& out, int frames)
        : engine_(engine),
          step_(step),
          out_(out),
          // A command refused by the server ends the step that waits on it.
          lines_(engine, out,
                 [this](const std::string& name, AbstractCommand::CommandExecuteEnum kind, int32_t code) {
                     if (kind == AbstractCommand::CommandExecuteEnum::Server && !serverRefusal_)
                         serverRefusal_ = name + " refused by the server with code " + std::to_string(code);
                 }),
          framesLeft_(frames) {}

    // One frame; the lines so far reach the terminal as they come. False once the session's frames are spent.
    bool Frame() {
        if (framesLeft_ <= 0) return false;
        --framesLeft_;
        step_();
        lines_.Observe();
        out_.flush();
        return true;
    }
    bool FramesLeft() const { return framesLeft_ > 0; }

    // The step ends once the predicate holds; false (with the step's line) when the frames run out.
    bool Until(const std::string& step, const std::string& what, const std::function<bool()>& done,
               int frames = kStepFrames) {
        for (int i = 0, catchUp = 0; i < frames; Count(i, catchUp)) {
            if (Refused(step) || GaveUp(step)) return false;
            if (done()) return true;
            if (!Frame()) break;
        }
        if (Refused(step) || GaveUp(step)) return false;
        if (done()) return true;
        out_ << "step " << step << ": waited " << frames << " frames for " << what << "\n";
        return false;
    }

    // Taps the control at the path once a person could (on screen, usable, nothing over it).
    bool Tap(const std::string& step, const std::string& path, int frames = kStepFrames) {
        for (int i = 0, catchUp = 0; i < frames; Count(i, catchUp)) {
            if (Refused(step) || GaveUp(step)) return false;
            if (TryTap(engine_, path)) {
                out_ << "tap " << path << "\n";
                Frame();
                return true;
            }
            if (!Frame()) break;
        }
        out_ << "step " << step << ": waited " << frames << " frames for " << path << ": " << lines_.WhyNot(path)
             << "\n";
        return false;
    }

    bool Scene(const std::string& step, const std::string& name) {
        return Until(step, "scene " + name, [&] { return engine_.ActiveSceneName() == name; });
    }

    bool Screen(const std::string& step, const std::string& name, UiLayerEnum layer) {
        return Until(step, "screen " + name, [&] {
            UiManager* ui = UiManager::Instance();
            return ui && ui->GetActiveViewName(layer) == name;
        });
    }

    // True, with the step's line, once the server has refused a command of the road.
    bool Refused(const std::string& step) {
        if (!serverRefusal_) return false;
        const std::string refusal = *serverRefusal_;
        serverRefusal_.reset();
        // The client's own answer to the failure first: its tip and its re-login.
        for (int i = 0; i < kAftermathFrames && Frame(); ++i) {
        }
        out_ << "step " << step << ": " << refusal << "\n";
        return true;
    }

    // True, with the step's line, once the client has given up the connection (the suspension): nothing the
    // player does reaches the server any more.
    bool GaveUp(const std::string& step) {
        if (!ClientGaveUp()) return false;
        out_ << "step " << step << ": offline: the client gave up the connection\n";
        return true;
    }

    engine::Engine& Engine() { return engine_; }

private:
    // A frame of a step's wait counts against the step unless the client was catching up (within its bound).
    static void Count(int& frame, int& catchUp) {
        if (CatchingUp() && catchUp < kCatchUpFrames)
            ++catchUp;
        else
            ++frame;
    }

    engine::Engine& engine_;
    const std::function<void()>& step_;
    std::ostream& out_;
    std::optional<std::string> serverRefusal_;
    RoadLines lines_;
    int framesLeft_;
};

// The battle: each move the one the client's own search chooses, played by hand on the board: a swap as a drag
// from one pawn onto its neighbour, a gem or bomb as a tap. One line a move; the battle's summary at its end.
bool FightBattle(Road& road, std::ostream& out) {
    const std::string step = "battle";
    engine::Engine& engine = road.Engine();
    DamageTally tally;
    BattleOutcome outcome;
    bool decided = false;
    // The summary in the battle mode's words, once the battle is decided and its pages are up.
    auto report = [&] {
        if (!decided) return;
        if (const std::optional<LogText::Setup> setup = LogText::ReadSetup(outcome.state.log)) {
            outcome.stageId = setup->stageId;
            outcome.modeId = setup->modeId;
            outcome.seed = setup->seed;
        }
        outcome.commands = LogText::PlayerCommandCount(outcome.state.log);
        std::istringstream lines(FormatReport(outcome));
        out << "battle report:\n";
        for (std::string line; std::getline(lines, line);) out << "  " << line << "\n";
    };
    // The battle at the speed-up's pace, as a player holding the pass would watch it.
    if (const int32_t rate = Attacker::BattleSetting().SpeedUpRate; rate > 0) engine.SetTimeScale(rate / 10000.0);
    while (road.FramesLeft()) {
        UiManager* ui = UiManager::Instance();
        if (ui && (ui->GetActiveViewName(UiLayerEnum::Normal) == std::optional<std::string>("StageWinPage") ||
                   ui->GetActiveViewName(UiLayerEnum::Normal) == std::optional<std::string>("StageDefeatPageView"))) {
            report();
            return true;
        }
        const FightData& fight = AbstractBattleCommand::FightData();
        // The battle as it stands while decided (it closes and is torn down on the way to the pages).
        if (fight.GetUserWin().has_value() && !fight.Heroes.empty()) {
            FillFromRunningBattle(outcome, tally);
            decided = true;
        }
        std::string untouchable;
        if (const std::optional<std::string> move = PlayBoardMove(engine, &untouchable)) {
            out << *move << "\n";
            // The move's own frames: the board is busy until the round settles.
            for (int wait = 0; wait < 10 && road.Frame(); ++wait) {
            }
            continue;
        }
        if (!untouchable.empty()) {
            out << "step " << step << ": " << untouchable << "\n";
            return false;
        }
        road.Frame();
    }
    out << "step " << step << ": the battle did not end before the session's frames ran out\n";
    return false;
}

constexpr const char* kHud = "Game/Canvas/Base/Hud/";
constexpr const char* kNormal = "Game/Canvas/Normal/";
constexpr const char* kPopup = "Game/Canvas/Popup/";

// The campaign: the map from the HUD, the first province, its first open stage's preview, the team editor,
// the fight; the battle on the auto-fight to the win page, and back through the map to the city.
// The plot of the first province's first stage without stars in the mirror (its stages in order, plot N the
// Nth), or of its last stage once all have them: a second run plays the stage after the one the first won.
std::string NextPlot() {
    const GdsSeason* season = nullptr;
    if (GdsManager::IdSeasonDictionary)
        for (auto [id, record] : *GdsManager::IdSeasonDictionary)
            if ((season = record)) break;
    const GdsProvince* province = season && !season->Provinces.empty() && GdsManager::IdProvinceDictionary
                                      ? GdsManager::IdProvinceDictionary->Item(season->Provinces.front())
                                      : nullptr;
    if (!province || province->Stages.empty()) return "Plot1";
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    size_t index = 0;
    while (index + 1 < province->Stages.size() && user && user->Stages) {
        const auto stage = user->Stages->find(province->Stages[index]);
        if (stage == user->Stages->end() || !stage->second.Stars || stage->second.Stars->empty()) break;
        ++index;
    }
    return "Plot" + std::to_string(index + 1);
}

// The level-up pop-up, when the fight raised the player's level, closed by its close button.
bool CloseLevelUp(Road& road, const std::string& step, int32_t levelBefore) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || user->Level == levelBefore) return true;
    return road.Screen(step, "PlayerLevelUp", UiLayerEnum::Popup) &&
           road.Tap(step, std::string(kPopup) + "PlayerLevelUp/CloseButton");
}

bool PlayStage(Road& road, std::ostream& out) {
    const std::string step = "campaign";
    const std::string normal = kNormal;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const int32_t levelBefore = user ? user->Level : 0;
    return road.Tap(step, std::string(kHud) + "MapButton") && road.Scene(step, "Map") &&
           road.Tap(step, "Map/Provinces/Province1/Button") &&
           road.Tap(step, "Map/Provinces/Province1/Plots/" + NextPlot()) &&
           road.Screen(step, "StageDetailPage", UiLayerEnum::Normal) &&
           road.Tap(step, normal + "StageDetailPage/Next") && road.Screen(step, "EditTeamPage", UiLayerEnum::Normal) &&
           road.Tap(step, normal + "EditTeamPage/Battle/Fight") && road.Scene(step, "Battle") &&
           road.Screen(step, "BattleUiPage", UiLayerEnum::Base) && FightBattle(road, out) &&
           road.Screen(step, "StageWinPage", UiLayerEnum::Normal) && road.Tap(step, normal + "StageWinPage/Next") &&
           road.Scene(step, "Map") && CloseLevelUp(road, step, levelBefore) &&
           // The sample HUD's one city-and-map toggle (its looks per scene come with animation clips).
           road.Tap(step, std::string(kHud) + "MapButton") && road.Scene(step, "City");
}

// Whether the node at the path is shown.
bool ShownAt(engine::Engine& engine, const std::string& path) {
    const engine::Node* node = engine.Find(path);
    return node && node->ActiveInHierarchy();
}

// The step the tutorial overlay shows drawn (its bar up), or none.
const TutorialInstruction* DrawnTutorialStep(engine::Engine& engine) {
    const std::string guide = std::string(kPopup) + TutorialView::Name;
    engine::Node* node = engine.Find(guide);
    TutorialView* view = node && node->ActiveInHierarchy() ? node->GetComponent<TutorialView>() : nullptr;
    if (!view || !(ShownAt(engine, guide + "/BarUp") || ShownAt(engine, guide + "/BarDown"))) return nullptr;
    return view->ModelView().TutorialInstruction.get();
}

// The forced tutorial a new player meets as the city opens, played until it has ended; nothing for a player
// who finished it.
bool PlayTutorial(Road& road, std::ostream& out) {
    const std::string step = "tutorial";
    if (!TutorialManager::IsGuiding) return true;
    TutorialPlayer player;
    for (int i = 0; TutorialManager::IsGuiding; ++i) {
        if (i >= kStepFrames) {
            out << "step " << step << ": waited " << kStepFrames << " frames for the tutorial to go on\n";
            return false;
        }
        if (const std::optional<std::string> line = player.Act(road.Engine())) {
            out << *line << "\n";
            i = 0;
        }
        if (!road.Frame()) return false;
    }
    out << "tutorial complete\n";
    return true;
}

// The city's forced pop-ups (the queue opens them as the city is entered): each closed by its close button as
// it comes, until none has come for a while.
bool CloseForcedPopups(Road& road, const std::string& step) {
    constexpr int kQuietFrames = 90;
    for (int quiet = 0; quiet < kQuietFrames;) {
        UiManager* ui = UiManager::Instance();
        const std::optional<std::string> popup = ui ? ui->GetActiveViewName(UiLayerEnum::Popup) : std::nullopt;
        if (popup) {
            // The pop-up's close control, once its page has come; another pop-up that comes over it (the queue
            // runs again after a resynchronisation) is closed first.
            const engine::Node* close = nullptr;
            std::optional<std::string> top = popup;
            const bool found = road.Until(step, "a close button on " + *popup, [&] {
                UiManager* current = UiManager::Instance();
                top = current ? current->GetActiveViewName(UiLayerEnum::Popup) : std::nullopt;
                if (top != popup) return true;
                const engine::Node* screen = road.Engine().Find(std::string(kPopup) + *popup);
                if (screen && !(close = CloseControl(*screen))) close = PromptControl(*screen);
                return close != nullptr;
            });
            if (!found) return false;
            if (top == popup && !road.Tap(step, close->Path())) return false;
            quiet = 0;
            continue;
        }
        if (!road.Frame()) return false;
        ++quiet;
    }
    return true;
}

// The city's HUD with no screen over it.
bool HudAlone() {
    UiManager* ui = UiManager::Instance();
    return ui && !ui->GetActiveViewName(UiLayerEnum::Normal) && !ui->GetActiveViewName(UiLayerEnum::Popup);
}

// The ids of the heroes the mirror holds.
std::set<std::string> HeldHeroes() {
    std::set<std::string> ids;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (user && user->HeroDictionary)
        for (const auto& [id, hero] : *user->HeroDictionary) ids.insert(std::string(id));
    return ids;
}

// The summon screen from the HUD, the sample pool's page, one single pull (the free pull when it is ready,
// else a summon scroll: the page picks the first cost the player can pay), the hero drawn on the results
// screen, and back through the page and the screen to the city's HUD.
bool Summon(Road& road, std::ostream& out) {
    const std::string step = "summon";
    const std::string normal = kNormal;
    const std::set<std::string> before = HeldHeroes();
    auto onlyPage = [] {
        UiManager* ui = UiManager::Instance();
        return ui && ui->GetActiveViewName(UiLayerEnum::Normal) == std::optional<std::string>("SummonShowViewNew") &&
               ui->GetActiveViewName(UiLayerEnum::Popup) != std::optional<std::string>("SummonHeroReceive");
    };
    const bool pulled = road.Tap(step, std::string(kHud) + "SummonHudView") &&
                        road.Screen(step, "SummonView", UiLayerEnum::Normal) &&
                        road.Tap(step, normal + "SummonView/ScrollView/content/SummonItem (Copy)") &&
                        road.Screen(step, "SummonShowViewNew", UiLayerEnum::Normal) &&
                        road.Tap(step, normal + "SummonShowViewNew/Pulls/SingleTimesButton") &&
                        road.Until(step, "the hero drawn", [&] { return HeldHeroes().size() > before.size(); });
    if (!pulled) return false;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    for (const std::string& id : HeldHeroes())
        if (!before.contains(id))
            if (const auto* hero = user->HeroDictionary->get(id); hero && *hero)
                out << "summoned " << (*hero)->BaseId << "\n";
    return road.Tap(step, std::string(kPopup) + "SummonHeroReceive/CloseButton") &&
           road.Until(step, "the pool's page", onlyPage) && road.Tap(step, normal + "SummonShowViewNew/CloseButton") &&
           road.Screen(step, "SummonView", UiLayerEnum::Normal) && road.Tap(step, normal + "SummonView/CloseButton") &&
           road.Until(step, "the city's HUD alone", HudAlone);
}

// Whether a mail carries an attachment not claimed yet.
bool Unclaimed(const ProtocolMail& mail) { return !mail.IsCollected && !mail._rewards.empty(); }

// The first mail the mirror holds whose attachment is not claimed yet, or none.
std::optional<std::string> UnclaimedMail() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return std::nullopt;
    for (const auto& [id, mail] : user->MailDictionary)
        if (Unclaimed(mail)) return std::string(id);
    return std::nullopt;
}

// The inbox from the HUD; a mail with an unclaimed attachment opened and claimed, the received rewards shown and
// closed, then the mail and the inbox closed back to the city's HUD. An inbox whose mails are all claimed is
// opened and closed.
bool ReadMail(Road& road, std::ostream& out) {
    const std::string step = "inbox";
    const std::string normal = kNormal, popup = kPopup;
    const std::optional<std::string> mail = UnclaimedMail();
    if (!road.Tap(step, std::string(kHud) + "MallBehindColumn/InboxButton") ||
        !road.Screen(step, "InboxView", UiLayerEnum::Normal))
        return false;
    if (mail) {
        auto collected = [&] {
            const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
            const ProtocolMail* held = user ? user->MailDictionary.get(*mail) : nullptr;
            return held && held->IsCollected;
        };
        if (!road.Tap(step, normal + "InboxView/Root/Mail/Scroll/Rows/InboxSocialItem/Open") ||
            !road.Screen(step, "InboxGainPopUpView", UiLayerEnum::Popup) ||
            !road.Tap(step, popup + "InboxGainPopUpView/Panel/Gain") ||
            !road.Until(step, "the mail " + *mail + " claimed", collected))
            return false;
        out << "claimed mail " << *mail << "\n";
        if (!road.Screen(step, "CommonReceivePopupView", UiLayerEnum::Popup) ||
            !road.Tap(step, popup + "CommonReceivePopupView/CloseButton") ||
            !road.Screen(step, "InboxGainPopUpView", UiLayerEnum::Popup) ||
            !road.Tap(step, popup + "InboxGainPopUpView/Panel/Close"))
            return false;
    }
    return road.Tap(step, normal + "InboxView/Root/Close") && road.Until(step, "the city's HUD alone", HudAlone);
}

// The player's state as the mirror holds it at the end: the numbers the replies left.
void PrintSummary(std::ostream& out) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) {
        out << "player: none\n";
        return;
    }
    out << "player " << user->Id << ": level " << user->Level << ", experience " << user->Exp << ", gems "
        << user->GetGem() << ", food " << user->Food << ", heroes " << user->GetAllHeroes().size() << "\n";
    if (user->ItemDictionary)
        for (const auto& [id, item] : *user->ItemDictionary)
            if (item && item->itemNum > 0) out << "item " << id << ": " << item->itemNum << "\n";
    // The mails still in the inbox, and of them those whose attachment is not claimed.
    size_t unclaimed = 0;
    for (const auto& [id, mail] : user->MailDictionary)
        if (Unclaimed(mail)) ++unclaimed;
    out << "mails: " << user->MailDictionary.size() << ", unclaimed " << unclaimed << "\n";
    if (!user->Stages) return;
    for (const auto& [id, stage] : *user->Stages) {
        if (!stage.Stars) continue;
        for (const auto& [mode, mask] : *stage.Stars)
            out << "stage " << id << " " << mode << ": " << std::popcount(static_cast<uint32_t>(mask)) << " stars\n";
    }
}

int Play(engine::Engine& engine, const std::function<void()>& step, std::ostream& out, int frames) {
    Road road(engine, step, out, frames);
    // Each part of the road starts, and the session ends, once the server has answered what the player did
    // before: a request whose message was lost is sent again by the client's reconnection first, so the server
    // applies the player's actions in the order they were made.
    const auto answered = [&road](const std::string& part) {
        return road.Until(part, "the server's replies", [] {
            const NetworkManager* manager = NetworkManager::Instance();
            return !manager || !manager->AwaitingReply();
        });
    };
    if (!PlayTutorial(road, out) || !answered("tutorial") || !CloseForcedPopups(road, "city") ||
        !PlayStage(road, out) || !answered("city") || !CloseForcedPopups(road, "city") || !answered("summon") ||
        !Summon(road, out) || !answered("inbox") || !ReadMail(road, out) || !answered("end"))
        return 1;
    PrintSummary(out);
    out << "session complete\n";
    return 0;
}

}  // namespace

const engine::Node* CloseControl(const engine::Node& node) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (node.Name() == "CloseButton" || node.Name() == "Close")
        if (const auto* button = node.GetComponent<engine::Selectable>(); button && button->IsInteractable())
            return &node;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (const engine::Node* found = CloseControl(*node.Child(i))) return found;
    return nullptr;
}

namespace {

const engine::Node* ShownButtonNamed(const engine::Node& node, std::string_view name) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (node.Name() == name)
        if (const auto* button = node.GetComponent<engine::Selectable>(); button && button->IsInteractable())
            return &node;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (const engine::Node* found = ShownButtonNamed(*node.Child(i), name)) return found;
    return nullptr;
}

}  // namespace

const engine::Node* PromptControl(const engine::Node& node) {
    for (const char* name : {"Collect", "LikeAndClose", "LikeUsButton"})
        if (const engine::Node* found = ShownButtonNamed(node, name)) return found;
    return nullptr;
}

bool TouchTutorialHole(engine::Engine& engine, bool drag) {
    engine::Node* area = engine.Find(std::string(kPopup) + "Guide/TouchArea");
    const std::optional<engine::Vector2> at = area ? engine::TapPoint(engine, *area) : std::nullopt;
    const engine::Node* hit = at ? engine.GetInput().Raycast(*at).node : nullptr;
    if (!hit || (hit != area && !area->IsAncestorOf(hit))) return false;
    engine::Input& input = engine.GetInput();
    input.InjectTouchDown(*at);
    const engine::Vector2 end{at->x + static_cast<float>(engine.GetApplication().ScreenWidth()) / 7, at->y};
    if (drag)
        for (int i = 1; i <= 4; ++i)
            input.InjectTouchMove({at->x + (end.x - at->x) * static_cast<float>(i) / 4, at->y});
    input.InjectTouchUp(drag ? end : *at);
    return true;
}

bool TapTutorialShade(engine::Engine& engine) {
    const std::string path = std::string(kPopup) + TutorialView::Name + "/Hole/Shade";
    engine::Node* shade = engine.Find(path);
    std::optional<engine::Vector2> at = shade ? engine::TapPoint(engine, *shade) : std::nullopt;
    if (at) at->y += static_cast<float>(engine.GetApplication().ScreenHeight()) / 4;
    const engine::Node* hit = at ? engine.GetInput().Raycast(*at).node : nullptr;
    if (!hit || (hit != shade && !shade->IsAncestorOf(hit))) return false;
    engine.GetInput().InjectTouchDown(*at);
    engine.GetInput().InjectTouchUp(*at);
    return true;
}

std::optional<std::string> TutorialPlayer::Act(engine::Engine& engine) {
    const std::string guide = std::string(kPopup) + TutorialView::Name + "/";
    const std::string names = std::string(kPopup) + "PlayerNameChoose/";
    const std::string dialogue = std::string(kPopup) + "Drama/TapArea";
    if (TryTap(engine, dialogue)) return "tap " + dialogue;
    if (!ShownAt(engine, names + "ConfirmButton")) {
        chosen_ = confirmed_ = false;
    } else if (!confirmed_) {
        const std::string control = names + (chosen_ ? "ConfirmButton" : "Portraits/Portrait1");
        if (!TryTap(engine, control)) return std::nullopt;
        (chosen_ ? confirmed_ : chosen_) = true;
        return "tap " + control;
    }
    const TutorialInstruction* drawn = DrawnTutorialStep(engine);
    if (!drawn || drawn == done_) return std::nullopt;
    std::optional<std::string> line;
    if (ShownAt(engine, guide + "Finger") || ShownAt(engine, guide + "Arrow")) {
        const bool drag = ShownAt(engine, guide + "Arrow");
        if (TouchTutorialHole(engine, drag)) line = (drag ? "drag " : "tap ") + guide + "TouchArea";
    } else if (TapTutorialShade(engine)) {
        line = "tap " + guide + "Hole/Shade";
    }
    if (line) done_ = drawn;
    return line;
}

int RunSession(StartupRunOptions options, std::ostream& out, std::ostream& err, int frames) {
    options.guest = options.agree = true;
    options.inCity = [&out, frames](engine::Engine& engine, const std::function<void()>& step) {
        return Play(engine, step, out, frames);
    };
    return RunStartup(options, out, err);
}

}  // namespace app
