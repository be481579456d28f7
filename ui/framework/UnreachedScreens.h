/*
 * Holds a constant table of screen names with a lookup over it, both usable at compile time. A
 * caller passes a registry name to FindUnreachedScreen and gets the matching row, whose kind says
 * why the screen is not reached and whose text fields explain it for a reader. The table is
 * read-only and nothing is built at start-up, so there is no order of calls to keep. A name must
 * be spelled here exactly as in the registry, since the lookup compares whole strings.
 */
#pragma once
// The screens of the registry that the running client's exploration cannot reach, each with its reason: a
// developer tool, a screen nothing in the client opens, or one that only a state the exploration cannot make
// opens (a whole-client run test makes that state and shows the screen). The screen-rows test checks the list
// against the registry; the exploration's report counts these apart from the unreached player screens.

#include <string_view>

// The kind decides which other fields of a row carry meaning. In the table below, each RunTestOnly
// row names a test in `shownBy`, while the rows of the other two kinds leave it empty. A screen
// that gains a working opener therefore needs more than a new kind: its reason changes too, and
// its row goes away once the exploration reaches it.
enum class UnreachedKind {
    DeveloperTool,
    // No code of the client opens it, or its only opener is never shown.
    NothingOpensIt,
    // Only a state the exploration cannot make opens it; `shownBy` names the run test that makes it.
    RunTestOnly,
};

// The views own no text. The rows point at string literals, which live as long as the program; a
// row built from a temporary std::string would be left dangling. Rows are filled by position, so
// the order of the fields matters: to set `inSample`, a row must also write `shownBy`, as the
// first row does with {} before false. Rows that stop earlier get an empty `shownBy` and true.
struct UnreachedScreen {
    std::string_view name;
    UnreachedKind kind;
    std::string_view reason;
    std::string_view shownBy = {};
    // False for the screens the sample content carries no template of.
    bool inSample = true;
};

// Neighbouring literals are joined by the compiler, so a reason split over two lines needs its
// space at the end of the first piece. A comma forgotten between the reason and the test name
// would join these as well, and `shownBy` would silently stay empty. Two screens may share one
// test, as the two account deletion notices do. Being inline, the array is a single object across
// the sources that include it, so pointers to its rows can be compared.
inline constexpr UnreachedScreen kUnreachedScreens[] = {
    {"BetterErrorLogView", UnreachedKind::DeveloperTool, "the error log view is a developer tool", {}, false},
    {"ReceiveHeroListView", UnreachedKind::NothingOpensIt,
     "the summon's results open their own screen, and nothing in the client opens the received heroes list's "
     "summon form (the city opens only the trained heroes' form)"},
    {"EquipmentTipPopupView", UnreachedKind::RunTestOnly,
     "a piece gained while the player already holds the 200 pieces of the holding limit",
     "EquipmentRunTest.APieceGainedAtTheHoldingLimitBringsTheTipAfterItsRewardsAndTheTipLeadsToTheDecomposeList"},
    {"HeroFullPopUpView", UnreachedKind::RunTestOnly,
     "a player holding as many heroes as the hero limit allows (the places bought and built), which summons fill "
     "only over many pulls",
     "QuestRunTest.AtTheHeroCapTheFightAsksFirstAndItsFightAnywayStartsTheBattle"},
    {"BattleRulePopUp", UnreachedKind::NothingOpensIt, "nothing in the client opens the battle rule pop-up"},
    {"RankArenaResultChangeScoreView", UnreachedKind::NothingOpensIt,
     "nothing in the client opens the ranked score change pop-up"},
    {"CBTChargeClosed", UnreachedKind::NothingOpensIt,
     "only the purchases-closed event opens it, and nothing in the client raises that event"},
    {"PreRegisterAPopupView", UnreachedKind::NothingOpensIt,
     "only the pre-registration event opens it, and nothing in the client raises that event"},
    {"PreRegisterBPopupView", UnreachedKind::NothingOpensIt,
     "only the pre-registration event opens it, and nothing in the client raises that event"},
    {"WaitingMask", UnreachedKind::NothingOpensIt,
     "the client only hides it (the package status check, the co-op booking); nothing opens it"},
    {"SwitchServerPopupView", UnreachedKind::NothingOpensIt,
     "its only opener, the profile's server switch button, is hidden by every refresh of the profile"},
    {"PreloadMaintenanceDialogue", UnreachedKind::RunTestOnly, "a game server in maintenance",
     "StartupReloadTest.AServerInMaintenanceShowsItsWindowAndTheConfirmQuits"},
    {"PreloadCommonDialogue", UnreachedKind::RunTestOnly,
     "a client below the server's oldest version (also a failed connection, an idle reload)",
     "StartupReloadTest.AClientBelowTheMinimumVersionSeesTheForcedUpdateInItsLanguage"},
    {"PreloadErrorDialogue", UnreachedKind::RunTestOnly, "refusals in a row past the re-logins they bring",
     "ErrorReLoginRunTest.TheErrorDialoguesReloadEndsInACityWhoseScreensOpenWithoutErrorLines"},
    {"LogoutLicensePopupView", UnreachedKind::RunTestOnly,
     "the exploration skips the profile's account deletion button",
     "ProfileRunTest.TheAccountDeletionsNoticesLeadToTheLastNoticeWhichDeletesNothing"},
    {"LogoutLastNoticePopupView", UnreachedKind::RunTestOnly,
     "the exploration skips the profile's account deletion button",
     "ProfileRunTest.TheAccountDeletionsNoticesLeadToTheLastNoticeWhichDeletesNothing"},
    {"ClientNotMatchDialog", UnreachedKind::RunTestOnly,
     "the server's version check on and another player on a newer client (the development server leaves the check "
     "off)",
     "ChatRunTest.TheSamplePlayersMessagesAreReportedTheirCardAsksForAnUpdateAndTheRulesRowOpensTheRules"},
    {"BindingRemindPopup", UnreachedKind::RunTestOnly, "a guest account of level 4 or more",
     "StoredPlayerRunTest.AGuestOfLevelFourIsRemindedToBindTheAccountAtTheNextStart"},
    {"InboxRemindUpdateDialog", UnreachedKind::RunTestOnly,
     "a mail whose rewards need a newer client, which only the game's operators send",
     "StoredPlayerRunTest.AMailForANewerClientAsksForAnUpdateAndClaimsNothing"},
    {"BattlePassView", UnreachedKind::NothingOpensIt,
     "the pass's reward track shows only as the first page of the pass container, which places its template "
     "itself; nothing opens the registered screen"},
    {"GVGStartPopup", UnreachedKind::RunTestOnly,
     "only a login within an alliance war's sign-up window opens it, and a run of the client spans minutes of one "
     "war phase",
     "AllianceWarSignUpDayRunTest.AMembersWarPageShowsTheWarUnlockedAndHisNextLoginTheWarsStartPopUp"},
    {"GVGUnlockedPopup", UnreachedKind::RunTestOnly,
     "only the war page within an alliance war's sign-up window opens it, once the member's war has unlocked",
     "AllianceWarSignUpDayRunTest.AMembersWarPageShowsTheWarUnlockedAndHisNextLoginTheWarsStartPopUp"},
    {"ChallengeBattleRefreshingPopupView", UnreachedKind::RunTestOnly,
     "only a challenge battle season past its days of fighting and still shown opens it",
     "ChallengeBattleRunTest.AfterTheFightPhaseTheHudsEntryOpensTheRefreshingNotice"},
    {"SharePackRewardPopupView", UnreachedKind::RunTestOnly,
     "only a share package bought in the store opens it, and the exploration buys nothing with real money",
     "OneTimePackageRunTest.TheSharePackageShowsTheBuyersRewardWithoutAllianceAndSellsOut"},
    {"RankArenaSeasonInheritPopupView", UnreachedKind::RunTestOnly,
     "a new ranked season begun since the player last saw the ranked screen; seasons turn weeks apart",
     "RankArenaRunTest.ANewSeasonShowsTheInheritanceAndThenTheScoreChangeSinceTheLastVisit"},
    {"RankArenaScoreChangePopupView", UnreachedKind::RunTestOnly,
     "a ranked score changed while the player was away from the ranked screen (a new season or another player's "
     "attack); the player's own fight returns to the screen, which keeps the new score",
     "RankArenaRunTest.ANewSeasonShowsTheInheritanceAndThenTheScoreChangeSinceTheLastVisit"},
    {"TournamentResultView", UnreachedKind::RunTestOnly,
     "a tournament fight, on the fight days that follow the sign-up days, by a player signed up before them",
     "TournamentFightRunTest.AFightFromMatchmakingEndsOnTheResultScreenAndIsListedInTheRecords"},
};

// The entry of a screen; null when the screen is not listed.
constexpr const UnreachedScreen* FindUnreachedScreen(std::string_view name) {
    // Iterates by reference because the address of the row is returned; with a copy, the pointer
    // would dangle. The first match wins, so a second row for the same name would never be seen.
    // The comparison is case-sensitive: "BattleRulePopUp" finds the fifth row, "BattleRulePopup"
    // finds none.
    for (const UnreachedScreen& screen : kUnreachedScreens)
        if (screen.name == name) return &screen;
    // Null says only that the name has no row here; a misspelled or unregistered name gives the
    // same answer.
    return nullptr;
}
