#pragma once
// What the war screen tests share, on top of the alliance screens' fixture: the war commands and the war
// routing rows, the war screens' types, a war setting built here (one war from Start: sign-up 1000 s,
// matching up to 100 s, preparation until 2000, fighting until 3000, 200 s of settlement, the end until
// 4000; a chest of 100; rewards 30, 20 and 10 for a win, a draw and a defeat), the alliance "a7" fetched
// with members p1 (leader), p2 and p3, and the war info replies for each phase.

#include <cstdint>
#include <optional>
#include <string>

#include "features/alliance/screens/tests/AllianceScreensFixture.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"

namespace alliancewar_screens_test {

using alliance_screens_test::Json;
using alliance_screens_test::Trace;

// A moment inside each phase of the war.
enum class Phase { SignUp, Matching, Preparation, Fighting, Settlement, End, GapAfter };
int64_t TimeOf(Phase phase);
// The row of the fixture's war setting, for a test that changes its schedule.
Json WarSettingRow();

// A war info reply with every member (a reply keeps the fields it leaves out): those a test does not give are
// neutral (no opponent, nobody signed up, no scores, an even match).
Json WarInfo(Json members = Json::object());

class WarScreensFixture : public alliance_screens_test::ScreensFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The player (with its JSON additions) in the fetched alliance, the clock in the phase.
    void Join(Phase phase, Json player = Json::object(), Json alliance = Json::object());
    void SetTime(int64_t time);
    // The war info reply served from now on.
    void ServeWarInfo(Json members);

    std::optional<GdsAllianceWarSetting> setting;
};

}  // namespace alliancewar_screens_test
