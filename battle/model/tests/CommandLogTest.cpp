/*
 * Checks the text form of battle commands and the log that joins them with '#'.
 * BattleState::GetCommandFromStringFunc turns a text of '@'-separated fields into a command,
 * ToString writes it back in one canonical form, and CommandsRecorder keeps the texts and hands
 * out commands parsed from them. Parsing a set-up text does more than read: it needs the loaded
 * tables and replaces the current battle, so a test that prepares battle state has to do so before
 * the parse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleEndCommands.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/commands/GateInitCommand.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/commands/SkillCommands.h"
#include "battle/model/tests/BattleSetupFixture.h"
#include "battle/model/tests/BattleTestSupport.h"

using battletest::GateText;

class CommandLogTest : public battletest::BattleSetupFixture {
protected:
    // A load error is a fatal failure inside SetUp, so gtest skips the test body and no text is
    // parsed against missing tables.
    void SetUp() override { Load(); }
};

namespace {

// A text of every command kind, the longest numbers and the set-up's variants among them.
std::vector<std::string> EveryKindTexts() {
    // Each text must already be canonical, because the tests compare it with what ToString gives:
    // "E@ 3@10" would parse but come back without the space. -2147483648 is the longest int32 text
    // with 11 characters, and the last BattleOver text covers the exponent form of a large float.
    return {
        "E@3@10",
        "E@0@0",
        "E@9@99",
        "E@100@10",
        "E@-2147483648@2147483647",
        "T@17",
        "T@-1",
        "T@2147483647",
        "S@2@-1",
        "S@-2147483648@-2147483648",
        "LordSkill@0@3",
        "LordSkill@-2147483648@-2147483648",
        "I@item_01@-1",
        "I@ spaced id @2",  // the item id is kept untrimmed
        "I@@0",
        "R",
        "TimeEnd@180",
        "BattleOver@12.5",
        "BattleOver@12345.68",
        "BattleOver@1.234568E+07",
        GateText({}),
        GateText({.abGroups = "[]", .specialRule = "rule_1@2@500@1@300"}),
        GateText({.abGroups = "[\"a\",\"b\"]", .emptyHeroes = true}),
    };
}

// Puts '#' between texts and not in front of the first, so {"", "R"} gives "#R", while an empty
// list and a list of one empty text both give "".
std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (size_t i = 0; i < texts.size(); ++i) joined += (i == 0 ? "" : "#") + texts[i];
    return joined;
}

}  // namespace

TEST_F(CommandLogTest, EveryCommandKindRoundTrips) {
    for (const std::string& text : EveryKindTexts()) {
        EXPECT_EQ(BattleState::GetCommandFromStringFunc(text)->ToString(), text);
    }
}

// The recorder writes short texts straight into its kept log and takes the others from ToString: over many
// commands of every kind (the log outgrowing its first room several times), after a log read from a text and
// after a reset, the log is the texts joined by '#', and each command is read back as it was written.
TEST_F(CommandLogTest, RecorderWritesEveryCommandsText) {
    const std::vector<std::string> kinds = EveryKindTexts();
    std::vector<std::string> written;
    CommandsRecorder recorder(BattleState::GetCommandFromStringFunc);
    for (int round = 0; round < 20; ++round) {
        for (const std::string& text : kinds) {
            // The parsed command is a temporary, so the recorder has to take its text during the
            // call. 23 texts in 20 rounds make 460 commands.
            recorder.AddUserCommands(*BattleState::GetCommandFromStringFunc(text));
            written.push_back(text);
        }
    }
    EXPECT_EQ(recorder.ToString(), Joined(written));
    EXPECT_EQ(recorder.CommandStrings(), written);
    // Stops here when the count is off, since the loop below asks for commands by index. It reads
    // back the first round, where command i has the text kinds[i].
    ASSERT_EQ(recorder.CommandCount(), static_cast<int>(written.size()));
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(recorder.GetCommand(static_cast<int>(i))->ToString(), kinds[i]);

    // A log read from a text carries on after its last command, an empty one included.
    for (const std::string& read : {std::string("E@1@2#T@3"), std::string(""), std::string("a##")}) {
        // FromString replaces the earlier log and does not parse the texts, so "a##" is accepted
        // although "a" is no command. It holds "a" and two empty texts, and appending gives
        // "a###E@10@17#R"; the empty text counts as one command and gives "#E@10@17#R".
        recorder.FromString(read);
        recorder.AddUserCommands(PawnsExchangeCommand(10, 17));
        recorder.AddUserCommands(ReviveCommand());
        EXPECT_EQ(recorder.ToString(), read + "#E@10@17#R") << read;
    }
    // Reset leaves no command at all, unlike reading "", so the next text is written without a
    // leading '#'.
    recorder.Reset();
    EXPECT_EQ(recorder.ToString(), "");
    recorder.AddUserCommands(HeroSkillCommand(1, -1));
    EXPECT_EQ(recorder.ToString(), "S@1@-1");
    EXPECT_EQ(recorder.CommandStrings(), std::vector<std::string>{"S@1@-1"});
}

TEST_F(CommandLogTest, NonCanonicalTextsParseToCanonicalCommands) {
    struct Case {
        const char* text;
        const char* canonical;
    };
    // Numbers may have spaces around them and a plus sign, and fields beyond those a command needs
    // are dropped: "E@ 3 @+10@99" keeps 3 and 10 and loses 99.
    const Case cases[] = {
        {"E@ 3 @+10@99", "E@3@10"},
        {"T@5@9", "T@5"},
        {"R@x", "R"},
        {"R@@", "R"},
        {"TimeEnd@-0", "TimeEnd@0"},
        {"BattleOver@ 12.50 ", "BattleOver@12.5"},
        {"S@2@-1@", "S@2@-1"},
    };
    for (const Case& c : cases) EXPECT_EQ(BattleState::GetCommandFromStringFunc(c.text)->ToString(), c.canonical);

    auto exchange = BattleState::GetCommandFromStringFunc("E@3@10");
    auto* typed = dynamic_cast<PawnsExchangeCommand*>(exchange.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->Index0(), 3);
    EXPECT_EQ(typed->Index1(), 10);
    auto item = BattleState::GetCommandFromStringFunc("I@ potion@4");
    EXPECT_EQ(dynamic_cast<UseItemCommand&>(*item).ItemId, " potion");
    auto over = BattleState::GetCommandFromStringFunc("BattleOver@12.5");
    EXPECT_EQ(dynamic_cast<BattleOverCommand&>(*over).EndTime(), 12.5f);
}

TEST_F(CommandLogTest, MalformedTextsRaiseTheDocumentedErrors) {
    // Cuts the last field, the "Null" that stands for no special rule, which leaves 61 of the 62
    // fields.
    const std::string shortGate = GateText({}).substr(0, GateText({}).rfind('@'));
    // The kind is the text before the first '@' and must match exactly: other case, a space on
    // either side or an empty kind is refused.
    const char* outOfRange[] = {"", "X@1", "e@3@10", "G ", "PawnsEliminate", "RoundSettlement", "@E@1@2", " E@3@10"};
    for (const char* text : outOfRange) {
        EXPECT_THROW(BattleState::GetCommandFromStringFunc(text), ArgumentOutOfRangeException) << text;
    }
    // The kind is known here but a field is missing. The last text has a special rule of four
    // fields where five are needed.
    const std::vector<std::string> index = {"E",
                                            "E@3",
                                            "T",
                                            "S@1",
                                            "LordSkill",
                                            "I@item",
                                            "TimeEnd",
                                            "BattleOver",
                                            "G",
                                            shortGate,
                                            GateText({.specialRule = "rule_1@2@500@1"})};
    for (const std::string& text : index) {
        EXPECT_THROW(BattleState::GetCommandFromStringFunc(text), IndexOutOfRangeException) << text;
    }
    // The field is there but cannot be read. Fields are read from left to right, so "E@a" fails on
    // its first number before the missing second one is noticed, and "I@item@" has an empty count
    // where "I@item" above has none.
    const std::vector<std::string> format = {"E@a@1",
                                             "E@a",
                                             "E@@1",
                                             "T@1.5",
                                             "S@0x1@2",
                                             "TimeEnd@",
                                             "BattleOver@1,5",
                                             "I@item@",
                                             GateText({.seed = "abc"}),
                                             GateText({.seed = "99999999999"}),
                                             GateText({.fightType = "one"}),
                                             GateText({.startTime = "soon"}),
                                             GateText({.abGroups = "[1]"}),
                                             GateText({.abGroups = "{"}),
                                             GateText({.specialRule = "rule_1@x@500@1@300"}),
                                             GateText({.equipment = "{\"id\":1}"})};
    for (const std::string& text : format) {
        EXPECT_THROW(BattleState::GetCommandFromStringFunc(text), FormatException) << text;
    }
    // One above the largest int32 raises an overflow error in a move's number, whereas the seed
    // 99999999999 of a set-up text above counts as a format error.
    EXPECT_THROW(BattleState::GetCommandFromStringFunc("E@2147483648@1"), OverflowException);
}

TEST_F(CommandLogTest, SetupTextReadsSlotsAndTakesTheRestFromTheCurrentBattle) {
    BattleData& prepared = AbstractBattleCommand::BattleData();
    prepared.UserUseGemsNumberInLatestBattle = 40;
    (*prepared.IdConsumeItemDic)["potion"] = 2;
    prepared.FightData.GveId = "gve_7";
    // Holds the map itself, so the check at the end compares pointers: the new battle must share
    // this map.
    auto preparedItems = prepared.IdConsumeItemDic;

    auto command =
        BattleState::GetCommandFromStringFunc(GateText({.seed = "-17", .specialRule = "rule_1@2@500@1@300"}));
    auto& gate = dynamic_cast<GateInitCommand&>(*command);
    EXPECT_EQ(gate.Seed(), -17);
    EXPECT_EQ(gate.StageId, "stage_1");
    EXPECT_EQ(gate.FightType(), FightType::Pve);
    EXPECT_EQ(gate.StartFightTime(), 3.25f);
    EXPECT_FALSE(gate.AbGroups().has_value());
    ASSERT_EQ(gate.HeroInfos().size(), 5u);
    ASSERT_NE(gate.HeroInfos()[0], nullptr);
    EXPECT_EQ(gate.HeroInfos()[0]->Level, 30);
    EXPECT_EQ(gate.HeroInfos()[0]->Talent, "");
    // A "Null" id gives a null entry instead of shortening the list, so the slot positions stay as
    // in the text.
    EXPECT_EQ(gate.HeroInfos()[1], nullptr);
    ASSERT_NE(gate.TroopInfos()[0], nullptr);
    EXPECT_EQ(gate.TroopInfos()[0]->BaseId, "troop_red");
    EXPECT_EQ(gate.TroopInfos()[0]->Level, 5);
    EXPECT_EQ(gate.TroopInfos()[4], nullptr);
    ASSERT_NE(gate.ItemInfos()[0], nullptr);
    EXPECT_EQ(gate.ItemInfos()[0]->Id, "item_heal");
    EXPECT_EQ(gate.ItemInfos()[0]->Count, 2);
    // From "rule_1@2@500@1@300": element 2 is Purple and realm 1 is Wei.
    EXPECT_EQ(gate.SpecialRule(), (SpecialRuleConfig{"rule_1", ElementEnum::Purple, 500, RealmEnum::Wei, 300}));

    // Constructing the set-up installed the new battle, seeded from the text, with the prepared budgets.
    BattleData& installed = AbstractBattleCommand::BattleData();
    EXPECT_NE(&installed, &prepared);
    ASSERT_TRUE(installed.Random.has_value());
    EXPECT_EQ(*installed.Random, BattleRandom(-17));
    EXPECT_EQ(installed.UserUseGemsNumberInLatestBattle, 40);
    EXPECT_EQ(installed.IdConsumeItemDic, preparedItems);
    EXPECT_EQ(installed.CommandsRecorder, nullptr);
}

TEST_F(CommandLogTest, RecorderSplitsAndJoinsAtHashes) {
    CommandsRecorder recorder(BattleState::GetCommandFromStringFunc);
    recorder.FromString("");
    EXPECT_EQ(recorder.CommandCount(), 1);
    EXPECT_EQ(recorder.ToString(), "");

    const std::string log = GateText({}) + "#E@3@10#S@0@-1";
    recorder.FromString(log);
    EXPECT_EQ(recorder.CommandCount(), 3);
    EXPECT_EQ(recorder.ToString(), log);
    EXPECT_EQ(recorder.GetCommand(1)->ToString(), "E@3@10");
    // Commands are parsed anew on every request.
    EXPECT_NE(recorder.GetCommand(2), recorder.GetCommand(2));

    recorder.FromString("a##b");
    EXPECT_EQ(recorder.CommandStrings(), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(recorder.ToString(), "a##b");
    // Index 1 exists, but its empty text is no command, so parsing refuses it. Indices 3 and -1
    // lie outside 0 to 2 and raise the same error type.
    EXPECT_THROW(recorder.GetCommand(1), ArgumentOutOfRangeException);
    EXPECT_THROW(recorder.GetCommand(3), ArgumentOutOfRangeException);
    EXPECT_THROW(recorder.GetCommand(-1), ArgumentOutOfRangeException);

    recorder.FromString("#");
    EXPECT_EQ(recorder.CommandCount(), 2);
    recorder.Reset();
    EXPECT_EQ(recorder.CommandCount(), 0);
    recorder.AddUserCommands(ReviveCommand());
    recorder.AddUserCommands(PawnTriggerCommand(4));
    EXPECT_EQ(recorder.ToString(), "R#T@4");
}
