/*
 * Loads three board tables once from binary records and once from JSON text, and expects the same
 * contents from both. The JSON constants feed both modes: for binary, each row is built into a
 * record and encoded, otherwise the dumped text is handed over. The fetchers are filled before the
 * load, and the results are then read from the GdsManager dictionaries and the static pawn lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/board/tests/RecordCodec.h"
#include "gamedata/readers/BattleSettingLayouts.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/TableFetchers.h"

using testsupport::GameDataMode;
using Json = nlohmann::ordered_json;

namespace {

// Both rows mean Red, Bomb, Normal: p1 leaves out pawn_status, which reads as Normal, and p2
// writes it as 0. They therefore compete for one place in the lookup.
const Json kParameters = Json::parse(R"({
    "p1": {"id": "p1", "name": "first", "pawn_color": 3, "pawn_type": 1, "idle_template": "i1",
           "delete_template": "d1", "pawn_extra_effect": "skill_1", "icon": "c1", "description": "t1"},
    "p2": {"id": "p2", "name": "second", "pawn_color": 3, "pawn_type": 1, "pawn_status": 0, "idle_template": "i2",
           "delete_template": "d2", "pawn_extra_effect": "skill_2", "icon": "c2", "description": "t2"}
})");

const Json kBoards = Json::parse(R"({
    "b1": {"id": "b1", "name": "guide", "default_pawns": [[1, 2, 3]], "default_pawn_types": [],
           "pawn_rate": [0.5, 1.0]}
})");

const Json kColorChanges = Json::parse(R"({
    "c1": {"id": "c1", "name": "flash", "colors": [{"ColorA": "a", "ColorB": "b", "Duration": 6},
                                                   {"ColorA": "b", "ColorB": "a", "Duration": 12}]}
})");

std::vector<uint8_t> BoardBytes(const GdsPawnBoard& board) {
    TableWriter w;
    // Id, name and rates are the counted elements; the two grids follow outside that array.
    w.ArrayHeader(3).Str(board.Id).Str(board.Name).Write(board.PawnRate);
    return w.Write(board.DefaultPawns).Write(board.DefaultPawnTypes).Take();
}

// The binary table of JSON rows: each row built, then written in its table form.
template <class T, class Encode>
std::vector<std::pair<std::string, std::vector<uint8_t>>> Records(const Json& rows, Encode encode) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> records;
    // An ordered_json keeps the order of the text, so p1 is written before p2. The check that the
    // later record wins depends on this.
    for (const auto& [id, row] : rows.items()) records.emplace_back(id, encode(T(row)));
    return records;
}

class BoardTablesTest : public ::testing::TestWithParam<GameDataMode> {
protected:
    // The lookup is static, so without the reset the records of one mode could answer in the next
    // run.
    void TearDown() override { GdsPawnParameter::ResetStaticFields(); }
};

}  // namespace

TEST_P(BoardTablesTest, TablesLoadAndThePawnLookUpIsBuiltAfterLoading) {
    testsupport::TableFetchers fetchers;
    if (GetParam() == GameDataMode::Binary) {
        // The type of the argument picks the record type, so one lambda encodes both parameters
        // and colour changes.
        auto shared = [](auto record) { return record_codec::Encode(std::make_shared<decltype(record)>(record)); };
        fetchers.SetRecords("PawnParameter", Records<GdsPawnParameter>(kParameters, shared));
        fetchers.SetRecords("PawnBoard", Records<GdsPawnBoard>(kBoards, BoardBytes));
        fetchers.SetRecords("ColorChange", Records<GdsColorChange>(kColorChanges, shared));
    } else {
        fetchers.SetJson("PawnParameter", kParameters.dump());
        fetchers.SetJson("PawnBoard", kBoards.dump());
        fetchers.SetJson("ColorChange", kColorChanges.dump());
    }
    testsupport::GameDataLoader loader(fetchers);
    loader.Load(GetParam());
    ASSERT_TRUE(loader.Completed());
    // Only a failure of PawnParameter fails the test here; other tables may be listed.
    for (const auto& failure : GdsManager::LoadFailures()) {
        EXPECT_NE(failure.TableName, "PawnParameter") << failure.Message;
    }

    EXPECT_EQ(GdsPawnParameter::GetPawnExtraSkill(ElementEnum::Red, GdsEnumPawnType::Bomb, GdsEnumPawnStatus::Normal),
              "skill_2")
        << "the later record of the table wins";
    const GdsPawnBoard* board = GdsManager::IdPawnBoardDictionary->Item("b1");
    // ASSERT leaves the test on null, before the board is dereferenced below.
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->DefaultPawns[0][2], ElementEnum::Red);
    EXPECT_EQ(board->PawnRate, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(GdsManager::IdColorChangeDictionary->Item("c1")->TotalDuration, 18);
}

INSTANTIATE_TEST_SUITE_P(BothForms, BoardTablesTest, ::testing::Values(GameDataMode::Binary, GameDataMode::Json));
