#pragma once
// The response rows of the timed events and casual modes (scheduled events, lucky draw, lucky bag, dice board,
// arms race, question tower, bounty orders, the trial and event towers, the challenge event, quests and the
// special-hero season) and their reactions. Most hand the reply's record to the event's screens through the
// response listener's events and show the won rewards; a finished quest set that the quest screens focus closes
// them and tells the player that the set is over.
//
// A reply "dictionary" is a JSON object. Its "yield" entry holds the rewards' JSON: the text of the reward
// array, the array itself, or an object whose member "yield_result" is one of those.

#include <any>
#include <string_view>

class EventRespondReactions {
public:
    // The player's stored setting behind the event tower entry's red point, cleared by the trial tower's daily
    // reset.
    static constexpr std::string_view EventTowerRedPointKey = "event_tower_red_point";
    // Device settings of the challenge-event announcement, each followed by the player id.
    static constexpr std::string_view ChallengeEventPreviewKey = "ChallengeEventPreview";
    static constexpr std::string_view ChallengeEventOngoingKey = "ChallengeEventOngoing";
    // The forced pop-up kind of a newly created scheduled event, built from the event id.
    static constexpr std::string_view ScheduledTaskPopInfoKind = "ScheduledTaskPopInfo";

    // The reply of "answer_question", with its change information: for a QuestionTowerAnswerData the common
    // mask goes, the rewards are shown with QuestionTowerReward as their close action, and
    // GetQuestionTowerRewardEvent carries the two choices. Other data does nothing.
    static void GetQuestionTowerReward(const std::any& changeInfo);
    // The reward list of an answer closed.
    static void QuestionTowerReward(const std::any& ignored);
    // The local check of "quest_complete", with the id of the removed quest set: QuestCompleteEvent; then, for
    // the set the quest screens focus, the team editor and the stage list close, the quest list shows again,
    // the quest-over dialogue opens and the list's state goes back to Map.
    static void QuestComplete(const std::any& changeInfo);
    // A pushed difference: PushNewQuestSetEvent, then the quest red point outside the City scene.
    static void PushDiff(const std::any& changeInfo);
    // The challenge events ended: both announcement marks of the player go, saved at once.
    static void DeleteChallengeEventMarks(const std::any& ignored);
};

// Adds the rows of these commands to the routing tables.
void RegisterEventRespondRoutes();
