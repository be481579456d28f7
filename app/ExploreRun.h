#pragma once
// The exploration: the start-up to the City as the played session takes it (its first pop-ups tapped), then the
// client's own screens explored tap by tap through the engine's input as a person would. On the top screen (or
// the scene, when no screen is open) it lists the buttons and toggles that a touch at their place reaches, the
// controls that take a press without a click, and those that take a hold (HoldSeconds, held as long as they
// wait), in the order of their paths (in a scene, and under a full screen that leaves the scene within reach,
// the scene's own objects before the buttons over it but for the panel a scene object's tap brought up; what
// the last tap there showed first and what ends the place last, OrderTaps; a place's tabs after its other
// controls), taps the first not tapped there yet (the rows of one list count as one but for a row with other
// controls, TapShape, or one whose place offers more, RowProbes;
// a screen's taps are remembered per place it was opened from, one that began a fight or confirmed a dialogue also
// by the tap that opened it, ActingTaps (a fight also counts for the tap that opened its team page), and one that
// opens a place by the place's mode, PlaceMode; the tap that
// showed a float is made again for each of its controls), steps frames until the client is idle (a screen's close button locked while an action of its own
// plays out counts as busy), and once every control of a screen has been tapped goes back the way a person does: the
// screen's close button, else the back key (again while it changes what the screen offers), else (a dialogue that only
// its answers close) its controls in turn, else it waits for the screen's own routine (a march before a fight);
// a screen that its close shows again (the next rewards in turn) counts as left. A control whose place was left with
// controls there untapped (a dialogue that one answer closes) is tapped again, at most twice, for the others. A place
// reached again is explored on where controls not tapped there yet have come (a selection that shows more buttons), and
// left at once where none has. A battle is fought on the client's own search, as the played session fights it; the
// battle's own controls over the board are tapped once (in the first battle outside a tutorial that shows
// each), and a screen over the board is explored before the next move. The taps of SkippedTaps are never
// made. A budget of taps ends the run; frames are the only measure of waiting, and in lockstep with the
// development server (ExploreOptions::lockstepFile) what arrives in a frame does not hang on real time either,
// so two runs from one server state make the same taps and print the same report.
//
// It prints a line a step as the played session does ("tap <path>", "hold <path>", "key back", "scene <name>", "screen
// <name>", "sent <wire name>", the moves of a battle), then the report:
//   explore report
//   taps: <made> of <budget>
//   scenes entered: <count>: <names in the order entered>
//   screens reached: <count> of <registered rows>
//   not reached: <count>
//     <template folder>: <names>            (one line a folder, folders in order)
//   unanswered requests: <count>            (replies that carried nothing but a status)
//     <wire name>: <times>
//   error lines: <count> (once a step), <distinct> distinct
//     <steps>x <text>                       (the steps that logged it: the start-up, a tap, a key, a move)
//   store purchases: <count>                (taps the skip list missed: each reached the store)
//     after the tap of <path> on <place>
//   stuck: <count>
//     <what stuck, naming the screen>
// and "explore complete" or "explore stuck". A sanitizer's report ends the process with a stuck line naming
// the last tap.

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/StartupRun.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace app {

// The budget of taps of ./dev run --explore: more than the sample's screens take (the exploration ends sooner
// when nothing is left to tap); in lockstep with the server, a few minutes on the sanitizer build.
inline constexpr int DefaultExploreTaps = 4000;

// Real seconds the lockstep waits for the server before the run counts as stuck: only a hang reaches it.
inline constexpr int LockstepHangSeconds = 30;

struct ExploreOptions {
    int taps = DefaultExploreTaps;
    // The lockstep file shared with the development server (LockstepFile): the frames then run as fast as the
    // machine allows, each one once the server has handled what the client sent and what it sent back has
    // arrived, and the server's clock follows the client's. Empty: the frames run at real time's pace.
    std::string lockstepFile;
    // A self-test of the exploration's fault report: every button of this screen gets a click handler that
    // throws, once the screen is reached. Empty: none.
    std::string plantThrowOn;
};

// A tap the exploration never makes: the control's node name, and why.
struct SkippedTap {
    std::string_view name;
    std::string_view reason;
};
std::span<const SkippedTap> SkippedTaps();

// Controls that end the place they are on (leaving the alliance, deleting the mail shown, quitting the fight):
// tapped there only after every other control, so what the place shows is explored before it goes.
std::span<const SkippedTap> EndingTaps();
// Controls tapped before every other control of their place (sharing what a page shows, which the others change).
std::span<const SkippedTap> LeadingTaps();
// Controls that skip what their place plays by itself (a summon's show): tapped only once the place has been
// given time to go on without them.
std::span<const SkippedTap> WaitedTaps();
bool WaitedOn(std::string_view path);
// Controls whose request does what the tap that opened their place asked for (a dialogue's confirm): tapped again
// on their place opened for another, as a team page's fight is (ActingTaps).
std::span<const SkippedTap> PerOpeningTaps();
bool PerOpening(std::string_view path);
// Whether the control at the path is one of EndingTaps.
bool EndsPlace(std::string_view path);

// What the exploration remembers a tap on the control at the path by: the rows of one list share a path but
// for their numbers ("Slot0/Tile0/Info", "Slot1/Tile1/Info"), each run of digits read as "#", so one of them
// stands for all; with `keepLastNumber` (a few tabs or a dialogue's answers side by side) the last name keeps
// its number, and each of them is tapped.
std::string RowShape(std::string_view path, bool keepLastNumber);

// What a tap on the control at the path is remembered by: its RowShape (its own number kept where at most six of
// its name but for the number are shown beside it), and for a control on a list's row (a node above it, or
// itself, whose number the shape drops) the row's own controls: a row that offers other controls than the rest
// (the mail with an attachment, the member card with the leader's buttons) is tapped too. A control named with its
// place among the nodes of its path (ControlName) keeps that place where at most six share the path; more are the
// rows of one list.
std::string TapShape(const engine::Node& control, std::string_view path);

// The row of a short list (at most six shown rows of its name but for the number, two at least) that the control
// stands on: the nearest of it and the nodes above it whose number TapShape drops. Its name; empty for a control
// on no such row.
std::string ListRow(const engine::Node& control);

// What a control is called by in the exploration's lines and listings: its path, and for a node whose path
// other shown nodes share (the unnumbered cards of a grid) its place among them, " [n]" from the second on, so
// each is tapped on its own (a locked first card then hides none of the others). FindControl finds it again.
std::string ControlName(const engine::Engine& engine, const engine::Node& node);
engine::Node* FindControl(const engine::Engine& engine, std::string_view control);

// Whether the node (under a canvas) takes a touch's press or release but no click (a float tip's source, a card
// that answers the release): a tap there is its press and release. A hold-and-repeat button is held instead
// (HoldSeconds), and a drag handler takes a swipe, not a tap.
bool PressOnly(const engine::Node& node);

// The seconds a finger stays down for the node's hold handler to fire, as the handler reads them: a press-and-
// hold button without a click of its own (until its first repeat), a scene object that takes a long press. None
// for a node that takes no hold. The exploration holds such a control (in a battle, once) besides its taps.
std::optional<double> HoldSeconds(const engine::Node& node);

// Orders a place's controls (given in path order) the way they are tried: those the last tap there showed (not
// in `last`, the place's listing before it) first, then those that came since the place was first listed (not
// in `first`), then the rest, each group in path order; a control that ends the place comes after them all, one
// of LeadingTaps before them all. Where the last tap was on a scene's own object (a path outside the canvas),
// what it showed on the canvas (the panel of the province it focused) comes before the scene objects it showed.
// Controls beside `lastTap` (the path of the place's last tap; the other tabs of its row) do not count as shown
// by it where `locked` (the controls shown but not usable at the last listing; null: every control) holds them:
// the tab the tap unlocked was there before, a button the tap brought into view beside it was not (it comes after
// the other controls the tap showed).
// With `kept` (the place's own, kept from listing to listing): where a tap brought a button into view beside it,
// what that tap showed and the button keep those places at the listings after (the taps of what it showed come
// between), as long as the button is shown.
struct TapShowed {
    std::set<std::string> shown, beside;
};
void OrderTaps(std::vector<std::string>& controls, const std::set<std::string>& first,
               const std::set<std::string>& last, std::string_view lastTap,
               const std::set<std::string>* locked = nullptr, TapShowed* kept = nullptr);

// The taps that changed nothing on their place (a confirm with nothing picked yet, refused): each is worth one
// tap more once the place has changed since (another control's tap picked a card).
class InertTaps {
public:
    // A tap (by its key) made on a place in the given state.
    void Tapped(std::string key, size_t before);
    // Back on the place of the last tap, in this state (nothing when another place came first).
    void Returned(size_t now);
    void Elsewhere() { pending_.clear(); }
    // Whether the tap was inert and the place has changed since.
    bool WorthAgain(const std::string& key, size_t now) const;

private:
    std::string pending_;
    size_t before_ = 0;
    std::map<std::string, size_t> inert_;
};

// The rows of a short list share one tap (TapShape), but a row may open a place that offers more than the first
// row's did (another member's card than the player's own, a hero with talents): where the first row's tap opened a
// place, the next row is tapped once to see, and where its place offers controls the first row's did not, each
// row of the list is tapped on its own.
class RowProbes {
public:
    // A tap of the control on `row` (ListRow; empty for none) remembered by `key`: true when it was one of a row
    // after the list's first, made for RowProbes' sake.
    bool Tapped(const std::string& key, const std::string& row);
    // The tap (a row's own, when `rowTap`) opened a place offering these controls (their paths with numbers as
    // "#").
    void Opened(const std::string& key, bool rowTap, const std::set<std::string>& controls);
    // Whether the row is worth a tap of its own.
    bool Worth(const std::string& key, const std::string& row) const;

private:
    struct List {
        std::string first;             // the row tapped first
        std::set<std::string> tapped;  // the other rows tapped
        std::set<std::string> offered; // the controls of the place the first row's tap opened
        bool opens = false, probed = false, apart = false;
    };
    std::map<std::string, List> lists_;
};

// The tabs selected on the place under the root (its mode: the challenge event's rarity, the inbox's folder), by
// their names in path order; empty for a place without tabs. A control that opens another place is remembered
// with the mode it was tapped in, and tapped first once a tab's tap changed the mode.
std::string PlaceMode(const engine::Node& root);

// The taps that acted (began a fight, or sent the request of one of PerOpeningTaps). Such a tap is remembered
// also by what its place was opened for (the tap that opened it: the stage row that opened the team page, the
// research whose cost the dialogue shows), so on its place opened for another it is tapped again, for at most
// kOpenings openings from each place (past them, the first from there stands for the rest).
// A fight also counts for the tap that opened the place it began on (the stage page's next that opened the team
// page): that tap acted too, so it is made again on its page opened for the next stage, whose team page then
// fights that stage.
class ActingTaps {
public:
    static constexpr size_t kOpenings = 3;
    // `openedFor` is the opening tap's key ("<place>|<control>"), or a place's key.
    std::string Key(const std::string& tap, const std::string& openedFor) const;
    // The tap acted on a place opened for `openedFor`: its key from now on.
    std::string Acted(const std::string& tap, const std::string& openedFor);
    // The place (its key) was opened by the tap (its key on its own place, without what that place was opened
    // for), made on a place opened for `openedFor`; the last opening of a place counts.
    void Opened(const std::string& place, const std::string& tap, const std::string& openedFor);
    // A fight began by the tap on the place opened for `openedFor`: it acted, and so did the tap that opened the
    // place (Opened). Their keys from now on, the fight's tap first.
    std::vector<std::string> Fought(const std::string& place, const std::string& tap, const std::string& openedFor);

private:
    struct Opening {
        std::string tap, openedFor;
    };
    std::set<std::string> acting_;
    std::map<std::string, std::vector<std::string>> openings_;  // by tap and opening place: the openings acted on
    std::map<std::string, Opening> openedBy_;                   // by place: the tap that last opened it
};

// The taps that showed a float (a message's player menu, the chat's settings) whose controls each close it: the
// tap is worth one more while the float had controls left untapped, at most once for each of them.
class FloatTaps {
public:
    // At each step: the float controls shown over the place (none: empty) and the last tap made there (empty for
    // none), which showed them when they were not shown at the step before.
    void Shown(const std::vector<std::string>& controls, const std::string& lastTap);
    // The next tap is one of the float's controls, and `untapped` of the others are left.
    void Tapping(size_t untapped);
    // Whether the tap, made `made` times more than once, is worth another for its float.
    bool WorthAgain(const std::string& key, int made) const;

private:
    std::vector<std::string> shown_;
    std::string opener_;
    std::map<std::string, size_t> left_;  // by opener: its float's controls untapped when last shown
    std::map<std::string, size_t> most_;  // by opener: the float's controls, at most
};

// The screens on the way to the place ("screen <name>"): itself and those that opened it in turn (`openedFrom`, by
// place), up to a scene.
std::set<std::string> WayTo(const std::string& place, const std::map<std::string, std::string>& openedFrom);

// Returns 0 when the budget is spent or nothing is left to tap, with nothing stuck; 1 when the start-up fails
// or something stuck (a screen behind a mask or taking no tap for 10 s of frames, a screen that cannot be left,
// a tap that throws, a battle that does not end, the server silent for LockstepHangSeconds of real time).
int RunExplore(StartupRunOptions options, const ExploreOptions& explore, std::ostream& out, std::ostream& err);

}  // namespace app
