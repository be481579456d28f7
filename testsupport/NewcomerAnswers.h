#pragma once
// The game server's answers for a player's first steps, with the stored player: the forced tutorial's progress
// ("save_tutorial" records each finished tutorial under "tutorials"), the pop-up mail of the served table
// ("create_popup_mail" holds it, "claim_popup_mail" pays its rewards once), the name choice's portrait
// ("set_avatar" of owned parts), the feedback prompt (pushed once,
// after the player's first won stage; "feedback_choice" keeps the answer) and the daily activity task "1"
// (opened with its login mission reached; its mission and point-step claims paid once). A new player has
// finished no tutorial and owns the sample's portraits; a seasoned one (the run tests' fixture players) has finished
// the forced tutorials, collected the pop-up mail and been asked for feedback, so none of them shows.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/PlayerAccess.h"

namespace testsupport {

class GameServer;

struct NewcomerAnswers {
    static constexpr const char* PopupMailId = "popup_welcome_gift";
    static constexpr const char* PopupMailTemplate = "PopupMail/Templates/PopupMailBody";
    static constexpr const char* FeedbackId = "feedback_first_win";
    static constexpr const char* FeedbackView = "FeedbackPopupView";
    static constexpr const char* FeedbackWhere = "https://pawnline.invalid/rate";
    // The small rating prompt, asked once, after the player's first won trial tower floor.
    static constexpr const char* LikeUsId = "feedback_like_us";
    static constexpr const char* LikeUsView = "LikeUsPopupView";
    static constexpr const char* DailyTaskId = "1";
    // The daily task's mission reached at once (the day's login).
    static constexpr const char* LoginMission = "daily_login";
    // The status of a pop-up mail request this server does not allow: another mail, one already collected.
    static constexpr int32_t RefusedStatus = 1;
    // The status of an activity claim this server does not allow: another task, a mission or step not reached.
    static constexpr int32_t TaskRefusedStatus = 2203;
    // A new player's avatar text (portrait, frame, pin), of the sample's avatar parts a new player owns.
    static constexpr const char* StartAvatar = "portrait_ember-frame_plain-pin_plain";
    // The status of an avatar with a part the player does not own, or not of three parts.
    static constexpr int32_t AvatarRefusedStatus = 700;
    // The server's own member: the feedback prompt has been pushed.
    static constexpr const char* FeedbackAskedMember = "feedback_asked";
    // The server's own member: the small rating prompt has been pushed.
    static constexpr const char* LikeUsAskedMember = "like_us_asked";
    // The server's own member: the player has won a stage fight of any kind (a campaign, quest, daily quest,
    // romance or challenge event stage).
    static constexpr const char* StageWonMember = "stage_won";

    // The served pop-up mail table's text: the welcome gift of 20 gems, its body template named.
    static std::string PopupMailTable();
    // A new player: no tutorial finished.
    static void AddNewcomer(nlohmann::ordered_json& player);
    // A seasoned player: every forced tutorial of the settings finished, the pop-up mail collected, the feedback
    // and the rating asked, the ended pass's expiry hint shown.
    static void AddSeasoned(nlohmann::ordered_json& player);
    // What the login does not hand out.
    static void EraseServerMembers(nlohmann::ordered_json& player);

    // Runs a change on the stored player (refused when the store does not hold the player).
    using Change = PlayerChange;
    using Access = PlayerAccess;
    static void Serve(GameServer& server, Access access);
    // After a fight end that succeeded: "push_feedback" once per player, once the player has won a stage fight
    // of any kind (or holds a campaign stage with stars).
    static void AskFeedbackOnce(GameServer& server, const Access& access, const std::string& playerId);
    // After a won trial tower floor: "push_feedback" with the small rating prompt, once per player.
    static void AskRatingOnce(GameServer& server, const Access& access, const std::string& playerId);
};

}  // namespace testsupport
