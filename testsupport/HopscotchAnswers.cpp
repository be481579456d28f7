#include "testsupport/HopscotchAnswers.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// The sample board: its star tiles, the levels of each tile and the star prizes' thresholds.
constexpr std::array<int32_t, 2> kStarTiles = {2, 7};
constexpr int32_t kLastLevel = 1;
constexpr std::array<int32_t, 3> kPrizes = {4, 10, 20};
constexpr std::array<int32_t, 6> kThrows = {3, 5, 2, 6, 1, 4};
constexpr int64_t kRefreshPeriod = 86400;

struct Board {
    int32_t index = -1;
    std::array<int32_t, HopscotchAnswers::Tiles> levels{};
    int32_t stars = 0;
    std::map<int32_t, int32_t> prizes;  // index -> 1 collected, 2 ready
    int32_t bought = 0;
    size_t throws = 0;
    bool flopped = false;  // a normal throw has been steered to the card-flop tile
};

struct Boards {
    std::mutex lock;
    std::map<std::string, Board> byEvent;
};

bool IsStar(int32_t tile) { return std::find(kStarTiles.begin(), kStarTiles.end(), tile) != kStarTiles.end(); }

Json Levels(const Board& board) {
    Json levels = Json::object();
    for (int32_t t = 0; t < HopscotchAnswers::Tiles; ++t)
        levels[std::to_string(t)] = board.levels[static_cast<size_t>(t)];
    return levels;
}

Json Prizes(Board& board) {
    for (size_t i = 0; i < kPrizes.size(); ++i)
        if (board.stars >= kPrizes[i] && !board.prizes.count(static_cast<int32_t>(i)))
            board.prizes[static_cast<int32_t>(i)] = 2;
    Json states = Json::object();
    for (const auto& [prize, state] : board.prizes) states[std::to_string(prize)] = state;
    return states;
}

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

// Walks `step` tiles, paying the star tiles reached; the stopped tile rises a level.
void Walk(Board& board, int32_t step) {
    for (int32_t i = 0; i < step; ++i) {
        board.index = board.index + 1 >= HopscotchAnswers::Tiles ? 0 : board.index + 1;
        if (IsStar(board.index)) board.stars += HopscotchAnswers::StarPerTile;
    }
    // The card-flop tile has a single level.
    if (board.index == HopscotchAnswers::FlopTile) return;
    int32_t& level = board.levels[static_cast<size_t>(board.index)];
    level = std::min(level + 1, kLastLevel);
}

Json Food(int32_t amount) { return Json::parse(R"([["u", ["p-food", )" + std::to_string(amount) + "]]]"); }

// The point of a normal throw: the card-flop tile once, when a dice reaches it, else the next of the sequence.
int32_t NormalThrow(Board& board) {
    const int32_t ahead =
        (HopscotchAnswers::FlopTile - board.index + HopscotchAnswers::Tiles) % HopscotchAnswers::Tiles;
    if (!board.flopped && ahead >= 1 && ahead <= 6) {
        board.flopped = true;
        return ahead;
    }
    return kThrows[board.throws++ % kThrows.size()];
}

}  // namespace

void HopscotchAnswers::AddDice(nlohmann::ordered_json& player) {
    Json& items = player["items"];
    items[NormalDice] = Json{{"id", NormalDice}, {"num", StartNormalDice}};
    items[LuckyDice] = Json{{"id", LuckyDice}, {"num", StartLuckyDice}};
}

void HopscotchAnswers::Serve(GameServer& server) {
    auto boards = std::make_shared<Boards>();
    server.Reply("create_hopscotch", [boards](const GameServer::Request& r) {
        const std::string id = RequestText(r, "id");
        std::lock_guard<std::mutex> hold(boards->lock);
        return Json{{"hopscotch", Record(id, boards->byEvent[id], RequestNumber(r, "time"))}};
    });
    server.Reply("throw_dice", [boards](const GameServer::Request& r) {
        std::lock_guard<std::mutex> hold(boards->lock);
        Board& board = boards->byEvent[RequestText(r, "id")];
        const auto lucky = r.parameters.find("is_lucky_dice");
        const bool isLucky = lucky != r.parameters.end() && lucky->is_boolean() && lucky->get<bool>();
        const int32_t step =
            isLucky ? static_cast<int32_t>(std::clamp<int64_t>(RequestNumber(r, "point"), 1, 6)) : NormalThrow(board);
        Walk(board, step);
        const std::string stopped = std::to_string(board.index);
        Json reply = {{"step", step},
                      {"card_levels", {{stopped, board.levels[static_cast<size_t>(board.index)]}}},
                      {"star_point", board.stars},
                      {"multi_rewards", Prizes(board)},
                      {"yield_result", Food(20)}};
        if (board.index == FlopTile) reply["expired_yield_result"] = Json::array({Food(10), Food(40)});
        return reply;
    });
    server.Reply("throw_multi_dice", [boards](const GameServer::Request& r) {
        std::lock_guard<std::mutex> hold(boards->lock);
        Board& board = boards->byEvent[RequestText(r, "id")];
        const int32_t before = board.stars;
        int32_t total = 0;
        for (int32_t die = 0; die < 10; ++die) {
            const int32_t step = kThrows[board.throws++ % kThrows.size()];
            Walk(board, step);
            total += step;
        }
        return Json{{"step", total},
                    {"card_levels", Levels(board)},
                    {"star_point", board.stars},
                    {"gain_star_point", board.stars - before},
                    {"multi_rewards", Prizes(board)},
                    {"yield_result", Food(200)}};
    });
    server.Reply("collect_hopscotch", [boards](const GameServer::Request& r) {
        std::lock_guard<std::mutex> hold(boards->lock);
        Board& board = boards->byEvent[RequestText(r, "id")];
        const auto index = static_cast<int32_t>(RequestNumber(r, "index"));
        const auto state = board.prizes.find(index);
        const bool ready = state != board.prizes.end() && state->second == 2;
        if (ready) state->second = 1;
        return Json{{"remain_star_point", board.stars},
                    {"current_star_yield_level", 0},
                    {"multi_rewards", Prizes(board)},
                    {"yield_result", ready ? Food(50) : Json::array()}};
    });
    server.Reply("buy_active_item", [boards](const GameServer::Request& r) {
        std::lock_guard<std::mutex> hold(boards->lock);
        const auto number = static_cast<int32_t>(std::max<int64_t>(RequestNumber(r, "num"), 0));
        boards->byEvent[RequestText(r, "active_id")].bought += number;
        const std::string item = RequestText(r, "item_id");
        return Json{{"yield_result", Json::array({Json::array({"u", Json::array({"i-" + item, number})})})}};
    });
}

}  // namespace testsupport
