// Reading a battle log's set-up and counting its player commands from the text alone.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "battle/model/commands/LogText.h"

namespace {

// Commands are joined by # and their fields by @. A whole set-up followed by other commands must
// yield the seed, stage, mode and fight type from its first entry, while a log that breaks any one
// of these needs gives an empty optional.
TEST(LogTextTest, TheSetUpIsReadOnlyFromALogThatBeginsWithAWholeOne) {
    const std::string setup = "G@7@stage_meadow@mode_meadow@1@0@Null@view_meadow";
    const std::optional<LogText::Setup> read = LogText::ReadSetup(setup + "#E@11@4#BattleOver@12");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->seed, 7);
    EXPECT_EQ(read->stageId, "stage_meadow");
    EXPECT_EQ(read->modeId, "mode_meadow");
    EXPECT_EQ(read->fightType, 1);

    struct Case {
        const char* what;
        const char* log;
    };
    // The first log does hold a set-up, but as its second entry, so its place alone must refuse
    // it.
    for (const Case& c : {Case{"no set-up first", "E@11@4#G@7@stage_meadow@mode_meadow@1"},
                          Case{"too few fields", "G@7@stage_meadow@mode_meadow"},
                          Case{"a seed that is not a number", "G@x@stage_meadow@mode_meadow@1"},
                          Case{"a fight type that is not a number", "G@7@stage_meadow@mode_meadow@pve"},
                          Case{"an empty log", ""}}) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(LogText::ReadSetup(c.log));
    }
}

TEST(LogTextTest, PlayerCommandsAreThoseBetweenTheSetUpAndTheClose) {
    // Five entries less the leading G and the closing BattleOver leave E, S and E, so 3.
    EXPECT_EQ(LogText::PlayerCommandCount("G@1@s@m@1#E@11@4#S@3@-1#E@24@23#BattleOver@12"), 3);
    EXPECT_EQ(LogText::PlayerCommandCount("G@1@s@m@1#E@11@4"), 1) << "a battle not closed yet";
    EXPECT_EQ(LogText::PlayerCommandCount("G@1@s@m@1"), 0);
}

}  // namespace
