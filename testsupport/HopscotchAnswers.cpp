/*
 * Plays the dice board on the player's JSON. Each command runs inside the player access, copies
 * the stored board into a Board, changes that copy and writes it back with SaveBoard, so a change
 * that skips the save is lost. Walk moves the piece and earns stars, Prizes turns stars into ready
 * prizes, and both the reply and the saved record are built from the same Board. Refusals return
 * before the board is saved.
 */
#include "testsupport/HopscotchAnswers.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// The sample board: its star tiles, the levels of each tile and the star prizes' thresholds.
constexpr std::array<int32_t, 2> kStarTiles = {2, 7};
// Caps every tile at level 1, so a second stop on a tile leaves its level unchanged.
constexpr int32_t kLastLevel = 1;
// A prize's index here is also its key in multi_rewards and the index a collect request names. The
// thresholds are totals: 10 stars make prizes 0 and 1 ready.
constexpr std::array<int32_t, 3> kPrizes = {4, 10, 20};
constexpr std::array<int32_t, 6> kThrows = {3, 5, 2, 6, 1, 4};
constexpr int64_t kRefreshPeriod = 86400;

struct Board {
    // Before the first tile: the piece enters on tile 0 with its first step, so a step of 3 stops
    // on tile 2.
    int32_t index = -1;
    std::array<int32_t, HopscotchAnswers::Tiles> levels{};
    int32_t stars = 0;
    // A prize whose threshold has not been met has no entry.
    std::map<int32_t, int32_t> prizes;  // index -> 1 collected, 2 ready
    int32_t bought = 0;
    // Counts the throws taken from kThrows and not all throws: lucky and steered ones leave it
    // alone.
    size_t throws = 0;
    bool flopped = false;  // a normal throw has been steered to the card-flop tile
};

// The player's board of the event: the record the client reads (kept under "hopscotches", which the login hands
// back) and the server's own throw count and card-flop mark (under "hopscotch_throws"); an empty board at first.
Board LoadBoard(const Json& player, const std::string& id) {
    Board board;
    const auto boards = player.find("hopscotches");
    if (boards != player.end() && boards->is_object() && boards->contains(id)) {
        const Json& record = (*boards)[id];
        board.index = record.value("current_index", -1);
        board.stars = record.value("star_point", 0);
        board.bought = record.value("item_buy_times", 0);
        // JSON keys are text, so tile 3 is looked up as "3"; a tile without an entry is at level
        // 0.
        if (const auto levels = record.find("card_levels"); levels != record.end() && levels->is_object())
            for (int32_t t = 0; t < HopscotchAnswers::Tiles; ++t)
                board.levels[static_cast<size_t>(t)] = levels->value(std::to_string(t), 0);
        // The keys must be decimal numbers, as Prizes writes them, because std::stoi throws on
        // other text.
        if (const auto prizes = record.find("multi_rewards"); prizes != record.end() && prizes->is_object())
            for (const auto& [prize, state] : prizes->items())
                if (state.is_number_integer()) board.prizes[std::stoi(prize)] = state.get<int32_t>();
    }
    // Read apart from the client's record: if this entry is missing, the board keeps its place and
    // stars while the throw sequence starts over and the steered throw is due again.
    const auto dice = player.find("hopscotch_throws");
    if (dice != player.end() && dice->is_object() && dice->contains(id)) {
        board.throws = (*dice)[id].value("throws", size_t{0});
        board.flopped = (*dice)[id].value("flopped", false);
    }
    return board;
}

bool IsStar(int32_t tile) { return std::find(kStarTiles.begin(), kStarTiles.end(), tile) != kStarTiles.end(); }

Json Levels(const Board& board) {
    Json levels = Json::object();
    for (int32_t t = 0; t < HopscotchAnswers::Tiles; ++t)
        levels[std::to_string(t)] = board.levels[static_cast<size_t>(t)];
    return levels;
}

// Changes the board as well as describing it: thresholds met since the last call are marked ready
// first. The count test keeps a collected prize at 1, which would otherwise return to 2 and be
// payable again. With 12 stars, prizes 0 and 1 have entries and prize 2, at 20, has none.
Json Prizes(Board& board) {
    for (size_t i = 0; i < kPrizes.size(); ++i)
        if (board.stars >= kPrizes[i] && !board.prizes.count(static_cast<int32_t>(i)))
            board.prizes[static_cast<int32_t>(i)] = 2;
    Json states = Json::object();
    for (const auto& [prize, state] : board.prizes) states[std::to_string(prize)] = state;
    return states;
}

// The refresh time is counted from the request being served, so each save moves it on; LoadBoard
// does not read it back.
Json Record(const std::string& id, Board& board, int64_t now) {
    return Json{{"id", id},
                {"card_levels", Levels(board)},
                {"current_index", board.index},
                {"current_star_yield_level", 0},
                {"star_point", board.stars},
                {"multi_rewards", Prizes(board)},
                {"item_buy_times", board.bought},
                {"next_refresh_time", now + kRefreshPeriod}};
}

void SaveBoard(Json& player, const std::string& id, Board& board, int64_t now) {
    player["hopscotches"][id] = Record(id, board, now);
    player["hopscotch_throws"][id] = Json{{"throws", board.throws}, {"flopped", board.flopped}};
}

// Walks `step` tiles, paying the star tiles reached; the stopped tile rises a level.
void Walk(Board& board, int32_t step) {
    // Star tiles passed over pay like the one stopped on, and the piece wraps from tile 9 to 0: 3
    // steps from tile 0 cross 1 and 2 to stop on 3 and earn 2 stars. The step must be at least 1,
    // since a piece still at -1 would index outside the levels below.
    for (int32_t i = 0; i < step; ++i) {
        board.index = board.index + 1 >= HopscotchAnswers::Tiles ? 0 : board.index + 1;
        if (IsStar(board.index)) board.stars += HopscotchAnswers::StarPerTile;
    }
    // The card-flop tile has a single level.
    if (board.index == HopscotchAnswers::FlopTile) return;
    int32_t& level = board.levels[static_cast<size_t>(board.index)];
    level = std::min(level + 1, kLastLevel);
}

// Parsed from text because a nested brace list of a string and a value would become a JSON object
// instead of the array pair needed here.
Json Food(int32_t amount) { return Json::parse(R"([["u", ["p-food", )" + std::to_string(amount) + "]]]"); }

// The point of a normal throw: the card-flop tile once, when a dice reaches it, else the next of the sequence.
int32_t NormalThrow(Board& board) {
    // The distance to the card-flop tile, going forward round the board. From -1 it is (4 + 1 +
    // 10) % 10 = 5, from tile 8 it is 6, and from tile 5 it is 9, out of a dice's reach. On the
    // tile itself it is 0, which is no throw, hence the lower bound.
    const int32_t ahead =
        (HopscotchAnswers::FlopTile - board.index + HopscotchAnswers::Tiles) % HopscotchAnswers::Tiles;
    // The steered throw leaves the sequence where it was: a new board throws 5 to reach tile 4,
    // then 3 as the sequence's first.
    if (!board.flopped && ahead >= 1 && ahead <= 6) {
        board.flopped = true;
        return ahead;
    }
    return kThrows[board.throws++ % kThrows.size()];
}

}  // namespace

// Sets both dice counts outright, replacing any held, and leaves other items alone.
void HopscotchAnswers::AddDice(nlohmann::ordered_json& player) {
    Json& items = player["items"];
    items[NormalDice] = Json{{"id", NormalDice}, {"num", StartNormalDice}};
    items[LuckyDice] = Json{{"id", LuckyDice}, {"num", StartLuckyDice}};
}

void HopscotchAnswers::Serve(GameServer& server) {
    // A player met first holds the starting dice, as a new stored player does.
    PlayerAccess players = MemoryPlayers();
    Serve(server, [players](const std::string& id, const PlayerChange& change) {
        return players(id, [&](Json& player, Json& grants) {
            // Runs before the command, so a first throw already finds dice. Spent dice stay as
            // entries with 0, so the items member remains and the starting dice are not handed out
            // again.
            if (!player.contains("items")) AddDice(player);
            return change(player, grants);
        });
    });
}

// Takes `count` dice of the item from the player; false, and nothing taken, when he holds fewer.
bool HopscotchAnswers::SpendDice(Json& player, const char* item, int32_t count) {
    // For a player without items this lookup adds a null member, which the object test then
    // refuses. An entry without a number counts as 0 dice.
    Json& items = player["items"];
    if (!items.is_object() || !items.contains(item) || !items[item].is_object()) return false;
    const int64_t held = items[item].value("num", int64_t{0});
    if (held < count) return false;
    items[item]["num"] = held - count;
    return true;
}

void HopscotchAnswers::Serve(GameServer& server, PlayerAccess access) {
    server.Reply("create_hopscotch", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "id");
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            // An existing board is loaded as it stands, so repeating the command does not reset
            // it.
            Board board = LoadBoard(player, id);
            SaveBoard(player, id, board, RequestNumber(r, "time"));
            return Json{{"hopscotch", player["hopscotches"][id]}};
        });
    });
    server.Reply("throw_dice", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "id");
        const auto lucky = r.parameters.find("is_lucky_dice");
        // Only a JSON true selects the lucky dice; a missing or non-boolean value means a normal
        // throw.
        const bool isLucky = lucky != r.parameters.end() && lucky->is_boolean() && lucky->get<bool>();
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            if (!SpendDice(player, isLucky ? LuckyDice : NormalDice, 1)) return Json{{"status", RefusedStatus}};
            Board board = LoadBoard(player, id);
            // The clamp keeps the chosen point within a dice and meets Walk's need for a step of
            // at least 1: 0 becomes 1 and 9 becomes 6. A lucky stop on the card-flop tile does not
            // set the flopped mark, so the steered normal throw is still to come.
            const int32_t step = isLucky ? static_cast<int32_t>(std::clamp<int64_t>(RequestNumber(r, "point"), 1, 6))
                                         : NormalThrow(board);
            Walk(board, step);
            const std::string stopped = std::to_string(board.index);
            // The same entries go to the access as grants and to the client as yield_result, so
            // the two can't differ.
            grants = Food(20);
            Json reply = {{"step", step},
                          {"card_levels", {{stopped, board.levels[static_cast<size_t>(board.index)]}}},
                          {"star_point", board.stars},
                          {"multi_rewards", Prizes(board)},
                          {"yield_result", grants}};
            if (board.index == FlopTile) reply["expired_yield_result"] = Json::array({Food(10), Food(40)});
            SaveBoard(player, id, board, RequestNumber(r, "time"));
            return reply;
        });
    });
    server.Reply("throw_multi_dice", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "id");
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            if (!SpendDice(player, NormalDice, 10)) return Json{{"status", RefusedStatus}};
            Board board = LoadBoard(player, id);
            const int32_t before = board.stars;
            int32_t total = 0;
            for (int32_t die = 0; die < 10; ++die) {
                // Read straight from the sequence, without NormalThrow, so these dice are not
                // steered and leave the flopped mark alone. From a new board they total 21 + 3 + 5
                // + 2 + 6 = 37: the piece stops on tile 6 after 7 star tiles, which gives 14 stars
                // and readies prizes 0 and 1.
                const int32_t step = kThrows[board.throws++ % kThrows.size()];
                Walk(board, step);
                total += step;
            }
            grants = Food(200);
            Json reply = {{"step", total},
                          {"card_levels", Levels(board)},
                          {"star_point", board.stars},
                          {"gain_star_point", board.stars - before},
                          {"multi_rewards", Prizes(board)},
                          {"yield_result", grants}};
            SaveBoard(player, id, board, RequestNumber(r, "time"));
            return reply;
        });
    });
    server.Reply("collect_hopscotch", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "id");
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            Board board = LoadBoard(player, id);
            const auto index = static_cast<int32_t>(RequestNumber(r, "index"));
            // Called for its marking, with the result dropped: a threshold already met must be
            // marked ready before the state is looked up.
            Prizes(board);
            const auto state = board.prizes.find(index);
            // Covers an index that doesn't exist, a prize not reached and one already collected.
            if (state == board.prizes.end() || state->second != 2) return Json{{"status", RefusedStatus}};
            // Must come before the reply and the save, which both report the new state. Collecting
            // spends no stars, so later thresholds still count from the full total.
            state->second = 1;
            grants = Food(50);
            Json reply = {{"remain_star_point", board.stars},
                          {"current_star_yield_level", 0},
                          {"multi_rewards", Prizes(board)},
                          {"yield_result", grants}};
            SaveBoard(player, id, board, RequestNumber(r, "time"));
            return reply;
        });
    });
    server.Reply("buy_active_item", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "active_id"), item = RequestText(r, "item_id");
        // A negative number becomes 0, so a purchase can't take items away.
        const auto number = static_cast<int32_t>(std::max<int64_t>(RequestNumber(r, "num"), 0));
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            Board board = LoadBoard(player, id);
            board.bought += number;
            SaveBoard(player, id, board, RequestNumber(r, "time"));
            // The bought item is added straight to the player's items, and the grants argument is
            // left unused. An item not held yet starts at 0; the count on the board is kept under
            // active_id, apart from the item.
            Json& held = player["items"][item];
            if (!held.is_object()) held = Json{{"id", item}, {"num", 0}};
            held["num"] = held.value("num", int64_t{0}) + number;
            return Json{{"yield_result", Json::array({Json::array({"u", Json::array({"i-" + item, number})})})}};
        });
    });
}

}  // namespace testsupport
