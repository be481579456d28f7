/*
 * Checks how the invite, mail and language records are read from JSON: which keys may be missing,
 * what null or wrongly shaped values do, and what the fields then hold. The tests start from a
 * complete row made by InviteRow or MailRow, or from a small literal, and remove or replace single
 * keys. One test loads a whole server table into GdsManager's static map and therefore resets it
 * at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "gamedata/records/shop/tests/BinaryRoundTrip.h"
#include "gamedata/records/social/GdsFriendInvite.h"
#include "gamedata/records/social/GdsLanguage.h"
#include "gamedata/records/social/GdsMail.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsTableException.h"

using Json = nlohmann::ordered_json;
using binary_round_trip::ThroughBinary;

namespace {

// Three inviter steps: a full one, a null and one with only a friend count. "op_area" mixes a text
// and a number on purpose; both must come out as text.
Json InviteRow() {
    return Json::parse(R"({"id": "fi", "name": "n", "invitor_requirments": [["b", ["p-level", 10, 99]]],
        "ab_group": "", "invitor_rewards": [{"friend_count": 1, "friend_requirment": [["b", ["p-level", 15, 99]]],
                                             "invitor_rewards": [[0, 0, ["u", ["p-gem", 50]]]]},
                                            null, {"friend_count": 5}],
        "friend_rewards": [{"friend_requirment": [["b", ["p-level", 5, 99]]],
                            "friend_rewards": [[0, 0, ["u", ["p-gem", 10]]]]}],
        "game_domain": "https://invite.example/", "invited_cost": [], "invite_code_pattern": "^[A-Z]{6}$",
        "op_area": ["1", 2], "package_name": ["alpha"]})");
}

// A complete row except for the version limits and the start time, which the tests below do not
// need.
Json MailRow(const std::string& id) {
    return Json{
        {"id", id},
        {"name", "n"},
        {"requirements", Json::parse(R"([["b", ["p-level", 3, 99]]])")},
        {"rewards", Json::parse(R"([[5, 1, ["u", ["p-gem", 30]]]])")},
        {"title", Json::parse(R"([{"language": "1", "content": "Hello"}, {"language": "999", "content": "Hi"}])")},
        {"content", Json::parse(R"([{"language": "1", "content": "Text"}])")},
        {"popup_prefab", "Mail/Pop"},
        {"package_name", Json::array({"alpha"})}};
}

}  // namespace

// The id is the position before null steps are dropped: positions 0 and 2 survive, so the second
// kept step has id 2, not 1.
TEST(GdsFriendInvite, StepsTakeTheirArrayPositionAsId) {
    const GdsFriendInvite invite(InviteRow());
    // InviteRow has no time keys, so the -1 is what the JSON constructor gives for a missing time.
    EXPECT_EQ(invite.StartTime, -1);
    EXPECT_EQ(invite.EndTime, -1);
    ASSERT_EQ(invite.InvitorRewardList.size(), 2u) << "the null step is skipped";
    EXPECT_EQ(invite.InvitorRewardList[0]->Id, 0);
    EXPECT_EQ(invite.InvitorRewardList[1]->Id, 2);
    EXPECT_EQ(invite.InvitorRewardList[1]->FriendCount, 5);
    EXPECT_EQ(invite.InvitorRewardList[1]->FriendRequirement, nullptr) << "missing step keys stay null";
    ASSERT_EQ(invite.FriendRewardList.size(), 1u);
    EXPECT_EQ(invite.FriendRewardList[0]->Id, 0);
    EXPECT_EQ(invite.GameDomain, "https://invite.example/");
    EXPECT_NE(invite.InvitedCost, nullptr);
    EXPECT_EQ(invite.OpenArea, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(invite.PackageName, (std::vector<std::string>{"alpha"}));

    // The binary form must carry the ids themselves. Numbering the steps again while decoding
    // would give the second one 1.
    const auto decoded = ThroughBinary(invite);
    EXPECT_EQ(decoded->InvitorRewardList[1]->Id, 2);
    EXPECT_EQ(decoded->InviteCodePattern, "^[A-Z]{6}$");
    EXPECT_EQ(decoded->StartTime, -1);

    // The binary form without element 3 keeps the empty constructor's 0.
    TableWriter writer;
    // The header promises three elements, indexes 0 to 2, so the data ends before the start time
    // at index 3.
    writer.ArrayHeader(3).Str("fi").Str("n").Nil();
    EXPECT_EQ(MessagePackSerializer::Deserialize<std::shared_ptr<GdsFriendInvite>>(writer.Take())->StartTime, 0);
}

// Once "friend_rewards" is missing, later keys are not read although the row still holds them, so
// their fields stay null or without a value. AbGroup is read earlier and keeps its empty text,
// which differs from having no value.
TEST(GdsFriendInvite, WithoutFriendStepsTheRowEndsAfterTheInviterSteps) {
    Json row = InviteRow();
    row.erase("friend_rewards");
    const GdsFriendInvite invite(row);
    EXPECT_EQ(invite.InvitorRewardList.size(), 2u);
    EXPECT_EQ(invite.AbGroup, "");
    EXPECT_FALSE(invite.GameDomain.has_value());
    EXPECT_EQ(invite.InvitedCost, nullptr);
    EXPECT_FALSE(invite.InviteCodePattern.has_value());
    EXPECT_FALSE(invite.OpenArea.has_value());
    EXPECT_FALSE(invite.PackageName.has_value());
    // The otherwise required "package_name" may be absent too, because reading stops before it.
    row.erase("package_name");
    EXPECT_NO_THROW(GdsFriendInvite{row});

    // With the friend steps present, reading reaches "package_name" and its absence throws.
    Json noPackages = InviteRow();
    noPackages.erase("package_name");
    EXPECT_THROW(GdsFriendInvite{noPackages}, KeyNotFoundException);
    Json badStep = InviteRow();
    // A number in place of a step is an error; it is not skipped like the null inviter step above.
    badStep["friend_rewards"] = Json::array({5});
    EXPECT_THROW(GdsFriendInvite{badStep}, InvalidOperationException);
    // An empty "friend_rewards" still counts as present, so reading goes on: OpenArea becomes an
    // empty list, where the row without that key left it without a value.
    const GdsFriendInvite bare(Json::parse(R"({"id": "b", "name": "n", "friend_rewards": [], "package_name": []})"));
    EXPECT_TRUE(bare.InvitorRequirements->Items.empty());
    EXPECT_EQ(bare.OpenArea, std::vector<std::string>{});
    EXPECT_FALSE(bare.AbGroup.has_value());
}

TEST(GdsPopupMail, RowsAndTheirRequiredKeys) {
    const GdsPopupMail mail(MailRow("m1"));
    EXPECT_EQ(mail.PopupMailId, "m1");
    ASSERT_EQ(mail.Rewards->Items.size(), 1u) << "only the entry's item, read as [0, 0, item]";
    EXPECT_EQ(mail.Rewards->Items[0]->Value, 30);
    ASSERT_EQ(mail.Title.size(), 2u);
    EXPECT_EQ(mail.Title[1].Language, "999");
    EXPECT_EQ(mail.Content[0].Content, "Text");
    EXPECT_EQ(mail.Requirements->Items.size(), 1u);
    // Each pass removes one key from a fresh, complete row, so the exception can come only from
    // that key.
    for (const char* key : {"rewards", "title", "content", "package_name"}) {
        Json row = MailRow("m1");
        row.erase(key);
        EXPECT_THROW(GdsPopupMail{row}, KeyNotFoundException) << key;
    }
    Json textNotObject = MailRow("m1");
    // The key is present but its entry is plain text, so this fails with a different exception
    // than a missing key does.
    textNotObject["title"] = Json::array({"Hello"});
    EXPECT_THROW(GdsPopupMail{textNotObject}, InvalidOperationException);
}

// The bad row stands between two good ones to show that loading goes on past it: m3 is kept
// although m2 failed, and the exception comes only after the good rows are stored.
TEST(GdsPopupMail, ServerTableLoadsTheGoodRowsAndNamesTheBadOne) {
    Json table = Json::object();
    table["m1"] = MailRow("m1");
    table["m2"] = MailRow("m2");
    table["m2"].erase("title");
    table["m3"] = MailRow("m3");
    auto& mails = GdsManager::IdPopupMail;
    // A leftover from an earlier load. The later size of 2 shows that loading clears the map
    // first.
    mails.insert_or_assign("stale", nullptr);
    const auto factory = [](const Json& row) { return std::make_shared<GdsPopupMail>(row); };
    try {
        GdsManager::InitServerTable("popup_mail", table.dump(), mails, factory);
        // FAIL leaves the test at once. Without it, a load that throws nothing would pass over the
        // catch block and its checks.
        FAIL() << "the bad row must be reported";
    } catch (const GdsTableException& error) {
        EXPECT_EQ(error.TableName, "popup_mail");
        EXPECT_NE(std::string(error.what()).find("row \"m2\""), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("'title'"), std::string::npos) << error.what();
    }
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails.front().first, "m1");
    EXPECT_EQ(mails.back().first, "m3");

    // The second load brings only m1, so a size of 1 shows that the table is replaced and m3 is
    // gone.
    EXPECT_NO_THROW(
        GdsManager::InitServerTable("popup_mail", R"({"m1": )" + MailRow("m1").dump() + "}", mails, factory));
    EXPECT_EQ(mails.size(), 1u);
    // The outermost value must be an object. The failed load still empties the map, so m1 from the
    // load before does not stay.
    EXPECT_THROW(GdsManager::InitServerTable("popup_mail", "[]", mails, factory), GdsTableException);
    EXPECT_TRUE(mails.empty());
    // The map is static and outlives this test, so it is reset for the tests that follow.
    GdsManager::ResetStaticFields();
}

TEST(GdsYieldMail, FieldsAndDefaults) {
    const GdsYieldMail mail(Json::parse(R"({"id": "y1", "name": "n", "duration": 3600, "start_time": 1700000000,
        "requirements": [["b", ["p-level", 3, 99]]], "protected": 1})"));
    EXPECT_EQ(mail.Duration, 3600);
    EXPECT_EQ(mail.StartTime, 1700000000);
    EXPECT_EQ(mail.Requirements->Items.size(), 1u);
    EXPECT_TRUE(mail.Protected);
    // The number 2 does not count as true, unlike the 1 above. The missing requirements give a
    // Cost without items.
    const GdsYieldMail bare(Json::parse(R"({"id": "y2", "name": "n", "protected": 2})"));
    EXPECT_EQ(bare.Duration, 0);
    EXPECT_TRUE(bare.Requirements->Items.empty());
    EXPECT_FALSE(bare.Protected);
}

TEST(GdsLanguage, UsedLanguagesAreCachedInFileOrder) {
    // "10" stands before "1" although its order value is higher and its text sorts later, so the
    // expected list can only come from the file order.
    GdsLanguage languages(Json::parse(R"({"default_language": "1", "language_list": {
        "10": {"id": "10", "name": "Deutsch", "nick_name": "DE", "i18n": ["de.txt"], "used": 1, "order": 2},
        "1": {"id": "1", "name": "English", "used": 1, "order": 1, "separator": ","},
        "40": {"id": "40", "name": "Zh", "used": 2},
        "7": {"id": "7", "name": "Fr", "used": 0}}})"));
    EXPECT_EQ(languages.DefaultLanguage, "1");
    ASSERT_EQ(languages.Languages.size(), 4u);
    EXPECT_EQ(languages.Languages.get("10")->get()->I18NPath, (std::vector<std::string>{"de.txt"}));
    EXPECT_TRUE(languages.Languages.get("1")->get()->Used());
    EXPECT_FALSE(languages.Languages.get("40")->get()->Used()) << "only 1 means used";
    EXPECT_FALSE(languages.Languages.get("7")->get()->Used());

    EXPECT_EQ(languages.GetAllUsedLanguages(), (std::vector<std::string>{"10", "1"}));
    EXPECT_EQ(languages.GetIndexByCanUsedList("10"), 0);
    EXPECT_EQ(languages.GetIndexByCanUsedList("1"), 1);
    EXPECT_EQ(languages.GetIndexByCanUsedList("7"), -1) << "present but not used";
    EXPECT_EQ(languages.GetIndexByCanUsedList("99"), -1);
    languages.Languages.get("7")->get()->_used = 1;
    EXPECT_EQ(languages.GetIndexByCanUsedList("7"), -1) << "the list is kept once built";

    // Without "language_list" there are no languages, which gives an empty offered list and no
    // exception.
    EXPECT_TRUE(GdsLanguage(Json::parse(R"({"default_language": "1"})")).GetAllUsedLanguages().empty());
}
