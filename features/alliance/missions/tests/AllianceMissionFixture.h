#pragma once
// What the mission page tests share: the alliance screen fixture with the hall on a template built in code
// whose mission page holds the hub and its three pages, the ranking and pop-up templates, the real gem
// confirmation, and the mission's design data (tasks, one chest group, the setting) built per test. The
// player "p1" is a member of "a7" with "p2"; times are server seconds around the fixture's start.

#include <cstdint>
#include <string>
#include <vector>

#include "features/alliance/missions/AllianceMissionMainView.h"
#include "features/alliance/screens/tests/AllianceScreensFixture.h"

namespace alliance_mission_test {

using namespace alliance_screens_test;

inline constexpr const char* kHub = "Normal/AllianceView/Mission/";
inline constexpr const char* kActivity = "Normal/AllianceView/Mission/Activity/";
inline constexpr const char* kTasks = "Normal/AllianceView/Mission/Tasks/";
inline constexpr const char* kBoxes = "Normal/AllianceView/Mission/Boxes/";

// A task row: its points in alliance-mission points, its target count and its go-to target (none: no "view").
Json TaskRow(const std::string& id, int32_t points, int32_t actionTimes, bool jumps = true);
// A chest row with a requirement; its icon is "Chest/<id>" and its name "chest_<id>".
Json ChestRow(const std::string& id, int32_t requirement);
// The mission setting "1": key score, cool-down, and the paid refresh's gem prices (none: not offered).
Json SettingRow(int32_t keyCost, std::vector<int32_t> refreshGems = {}, int32_t popupCd = 600);

class MissionFixture : public ScreensFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The chests "c1".. with these requirements as group "g1".
    void Chests(const std::vector<int32_t>& requirements);
    // Loads the design data and makes the player of "a7" with its mission record, the mirror fetched with
    // "p1" and "p2".
    void Join(Json mission, Json player = Json::object());
    // The alliance's activity around now: view start, start, end, view end and next as offsets from now.
    Json Activity(int64_t viewStart, int64_t start, int64_t end, int64_t viewEnd, int64_t next, int32_t score,
                  Json memberScore = Json::object()) const;
    // Scripts "get_alliance_mission_info" with the activity and the player's points and world rank.
    void ReplyInfo(Json activity, int32_t selfScore, int32_t rank = 0);
    // Scripts "refresh_alliance_task" with the mission record.
    void ReplyTasks(Json mission);
    // Opens the hall on its mission page and settles the hub's fetch.
    AllianceMissionMainView* OpenHub();
    AllianceMissionMainView* Hub();
    // The request names sent since the last call.
    Trace Names();
    // The texts at "<row>/<child>" of the active rows under a parent, in sibling order.
    std::vector<std::string> RowTexts(const std::string& parent, const std::string& child);
    float SliderAt(const std::string& path);
    // Moves the clock one second per frame, so that the countdowns count each second.
    void Tick(int64_t seconds);
};

}  // namespace alliance_mission_test
