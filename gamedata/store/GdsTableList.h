/*
 * Generates code for every design table from one list: a user defines a macro with three
 * parameters, passes it as X, and each row expands to one use of it. The part macros hold the rows
 * and GDS_DESIGN_TABLES chains the parts, so a row added to a part reaches every user of the whole
 * list. Rows follow one another with no separator, so X must supply its own semicolon or comma.
 * The three columns are independent spellings: the Mission table has the record class GdsTask and
 * the member IdTaskDictionary, so none can be derived from another.
 */
#pragma once
// The design tables in creation order, which is the order their fetches are issued:
//   X(table name, record class, GdsManager member)
// The table name is also the table's asset name. Each row is the one place a table is declared; the rows are
// split in four parts only so that no one source file instantiates all 118 tables.

#define GDS_DESIGN_TABLES_A(X) \
    X(GVE, GdsGveSetting, IdGveSettingDictionary) \
    X(GVESeason, GdsGveSeason, IdGveSeasonDictionary) \
    X(GVEProvince, GdsGveProvince, IdGveProvinceDictionary) \
    X(GVEStage, GdsGveStage, IdGveStageDictionary) \
    X(Skill, GdsSkill, IdSkillDictionary) \
    X(SkillEffectItem, GdsSkillEffectItem, SkillEffects) \
    X(Hero, GdsHero, IdHeroDictionary) \
    X(Monster, GdsMonster, IdMonsterDictionary) \
    X(HeroAttributes, GdsHeroAttributes, IdHeroAttributesDictionary) \
    X(Troop, GdsTroop, IdTroopDictionary) \
    X(BattleBuff, GdsBattleBuff, IdBattleBuffDictionary) \
    X(TroopAttributes, GdsTroopAttributes, IdTroopAttributesDictionary) \
    X(Minion, GdsMinion, IdMinionDict) \
    X(GrowStar, GdsGrowStar, IdGrowStarDictionary) \
    X(Stage, GdsStage, IdStageDictionary) \
    X(Item, GdsItem, IdItemDictionary) \
    X(PawnBoard, GdsPawnBoard, IdPawnBoardDictionary) \
    X(Fund, GdsFund, IdFundDictionary) \
    X(Season, GdsSeason, IdSeasonDictionary) \
    X(Province, GdsProvince, IdProvinceDictionary) \
    X(Setting, GdsSetting, IdSettingDictionary) \
    X(Building, GdsBuilding, IdBuildingDictionary) \
    X(TrainHero, GdsTrainHero, IdTrainHeroDictionary) \
    X(ShopItem, GdsShopItem, IdShopItemDictionary) \
    X(Mission, GdsTask, IdTaskDictionary) \
    X(PlayerAvatar, GdsPlayerAvatar, IdPlayerAvatarDictionary) \
    X(Summon, GdsSummon, IdSummonDictionary) \
    X(StoryLine, GdsStoryLine, IdStoryLineDictionary) \
    X(FormationPos, GdsFormationPos, IdFormationPosDictionary) \
    X(EnemyFormation, GdsEnemyFormation, IdEnemyFormationDictionary)

// Continues the order after the thirty rows of part A, so Tutorial is the 31st table. Every row
// but the last ends in a backslash; dropping one in the middle would end the macro there and leave
// the following rows as stray code. A line comment cannot stand between rows either, since lines
// are joined before comments are removed and it would swallow the rest of the list. Member names
// do not all end alike: ChannelSetting fills IdChannelSetting, and ToadSetting pairs GdsToad with
// IdToadDict.
#define GDS_DESIGN_TABLES_B(X) \
    X(Tutorial, GdsTutorial, IdTutorialDictionary) \
    X(Wanted, GdsWanted, IdWantedDictionary) \
    X(ImageCharacter, GdsImageCharacter, IdImageCharacterDictionary) \
    X(Charge, GdsCharge, IdChargeDictionary) \
    X(SkillTemplate, GdsSkillTemplate, IdSkillTemplateDictionary) \
    X(SkillVisualEffect, GdsSkillVisualEffect, IdSkillVisualEffectDictionary) \
    X(Pass, GdsPass, IdPassDictionary) \
    X(BattleView, GdsBattleView, IdBattleViewDictionary) \
    X(StageModesData, GdsStageModesData, IdStageModesDataDictionary) \
    X(Color, GdsColor, IdColorDictionary) \
    X(ColorChange, GdsColorChange, IdColorChangeDictionary) \
    X(GemDeal, GdsGemDeal, IdGemDealDictionary) \
    X(GemDealSet, GdsGemDealSet, IdGemDealSetDictionary) \
    X(QuestSets, GdsQuestSet, IdQuestSetDictionary) \
    X(QuestSetsDaily, GdsQuestSetDaily, IdQuestSetDailyDictionary) \
    X(TitanSetting, GdsTitanSetting, IdTitanSettingDictionary) \
    X(ManaSetting, GdsManaSetting, IdManaSettingDictionary) \
    X(Kingdom, GdsKingdom, IdKingdomSettingDictionary) \
    X(ChannelSetting, GdsChannelSetting, IdChannelSetting) \
    X(HistoryLetter, GdsHistoryLetter, IdHistoryLetterDictionary) \
    X(HistorySetting, GdsHistorySetting, IdHistorySettingDictionary) \
    X(Romance, GdsRomance, IdRomanceDictionary) \
    X(ArenaSetting, GdsArenaSetting, IdArenaSettingDictionary) \
    X(HudSetting, GdsHudSetting, IdHudSettingDictionary) \
    X(Leaderboard, GdsLeaderBoard, IdLeaderBoardDictionary) \
    X(ChallengeEvent, GdsChallengeEvent, IdChallengeEventDictionary) \
    X(AmBox, GdsAmBox, IdAmBoxDictionary) \
    X(ToadSetting, GdsToad, IdToadDict) \
    X(ScheduledTask, GdsScheduledTask, IdScheduledTaskDict) \
    X(ScheduledSubTask, GdsScheduledSubTask, IdScheduledSubTaskDict)

// Rows 61 to 90 of the whole list. FriendInvite, the first of them, fills IdFriendInviteDict, the
// member from which the rule lookups build their invitation campaigns; renaming a member in a row
// therefore also means changing the code that reads it by name. The record class must be known
// wherever X expands to code that needs the complete type, while a use that only turns the table
// name into text needs no record header. ExchangeShop shows the spellings differing again, with
// the member IdExchangeShopItemDictionary.
#define GDS_DESIGN_TABLES_C(X) \
    X(FriendInvite, GdsFriendInvite, IdFriendInviteDict) \
    X(ExchangeShop, GdsExchangeShop, IdExchangeShopItemDictionary) \
    X(SeasonEvent, GdsSeasonEvent, IdSeasonEventDictionary) \
    X(ChallengeBattleSetting, GdsChallengeBattleSetting, IdChallengeBattleSettingDictionary) \
    X(ChallengeBattle, GdsChallengeBattle, IdChallengeBattleDictionary) \
    X(ChoicePackage, GdsChoicePackage, IdChoicePackageDictionary) \
    X(ChoicePackageUnit, GdsChoicePackageUnit, IdChoicePackageUnitDictionary) \
    X(SoundSetting, GdsSoundSetting, IdSoundSettingDictionary) \
    X(Equipment, GdsEquipment, IdEquipmentDictionary) \
    X(EquipmentBuff, GdsEquipmentBuff, IdEquipmentBuffDictionary) \
    X(EquipmentSetting, GdsEquipmentSetting, IdEquipmentSettingDictionary) \
    X(PrizeSchedule, GdsPrizeSchedule, IdPrizeScheduleDictionary) \
    X(EquipmentSuit, GdsEquipmentSuit, IdEquipmentSuitDictionary) \
    X(OnlineTreasure, GdsOnlineTreasure, IdOnlineTreasureDictionary) \
    X(TrainTowerSetting, GdsTrainTowerSetting, IdTrainTowerSettingDictionary) \
    X(JackPot, GdsJackPot, IdJackPotDictionary) \
    X(EventDraw, GdsEventDraw, IdEventDrawDictionary) \
    X(Hopscotch, GdsHopscotch, IdHopscotchDictionary) \
    X(ArenaRank, GdsArenaRank, IdArenaRankDictionary) \
    X(SpecialRule, GdsSpecialRule, IdSpecialRuleDictionary) \
    X(RankingArena, GdsRankingArena, IdRankingArenaDictionary) \
    X(ActiveTask, GdsActiveTask, IdActiveTaskDictionary) \
    X(WorldBoss, GdsWorldBoss, IdWorldBossDictionary) \
    X(WorldBossStage, GdsWorldBossStage, IdWorldBossStageDictionary) \
    X(HandBook, GdsHandBook, IdHandBookDictionary) \
    X(ObtainWay, GdsObtainWay, IdObtainWayDictionary) \
    X(TrackEvent, GdsTrackEvent, IdTrackEventDictionary) \
    X(BattlePass, GdsBattlePass, IdBattlePassDictionary) \
    X(Sign, GdsSign, IdSignDictionary) \
    X(TournamentSetting, GdsTournamentSetting, IdTournamentSettingDictionary)

// The last 28 rows, which bring the total to 118 after three parts of thirty. A table appended at
// the end here keeps the position of all the others, whereas one inserted earlier shifts every
// table behind it in the creation order. Capitals matter, as the columns are separate identifiers:
// the table SPTrainHero has the class GdsSpTrainHero, while SPSeasons has GdsSPSeasons. Two
// members carry an extra Gds, IdGdsAllianceWarSettingDictionary and IdGdsQuestionTowerDictionary.
#define GDS_DESIGN_TABLES_D(X) \
    X(PawnParameter, GdsPawnParameter, IdPawnParameterDictionary) \
    X(PawnChangeRule, GdsPawnChangeRule, IdPawnChangeRuleDictionary) \
    X(AllianceWarSetting, GdsAllianceWarSetting, IdGdsAllianceWarSettingDictionary) \
    X(TournamentDefenceGrade, GdsTournamentDefenceGrade, IdTournamentDefenceGradeDictionary) \
    X(Achievement, GdsAchievement, IdAchievementDictionary) \
    X(EventTower, GdsEventTower, IdEventTowerDictionary) \
    X(AdViewSetting, GdsAdViewSetting, IdAdViewSettingDictionary) \
    X(TalentPoint, GdsTalentPoint, IdTalentPointDictionary) \
    X(TalentTree, GdsTalentTree, IdTalentTreeDictionary) \
    X(TalentSetting, GdsTalentSetting, IdTalentSettingDictionary) \
    X(AccrueReward, GdsAccrueReward, IdAccrueRewardDictionary) \
    X(CyclePackageDiscountSetting, GdsCyclePackageDiscountSetting, IdCyclePackageDiscountSettingDictionary) \
    X(EquipmentExchangeEvent, GdsEquipmentExchangeEvent, IdEquipmentExchangeEventDictionary) \
    X(EquipmentExchangeItem, GdsEquipmentExchangeItem, IdEquipmentExchangeItemDictionary) \
    X(LuckyBag, GdsLuckyBag, IdLuckyBagDictionary) \
    X(DefenderFormationSetting, GdsDefenderFormationSetting, IdDefenderFormationSettingDictionary) \
    X(QuestionTower, GdsQuestionTower, IdGdsQuestionTowerDictionary) \
    X(GuideTask, GdsGuideTask, IdGuideTaskDictionary) \
    X(GuideTaskChapter, GdsGuideTaskChapter, IdGuideTaskChapterDictionary) \
    X(AllianceMissionSetting, GdsAllianceMissionSetting, IdAllianceMissionSettingDictionary) \
    X(AllianceChest, GdsAllianceChest, IdAllianceChestDictionary) \
    X(AllianceChestGroup, GdsAllianceChestGroup, IdAllianceChestGroupDictionary) \
    X(SPTrainHero, GdsSpTrainHero, IdSpTrainHeroDictionary) \
    X(ArmsRace, GdsArmsRace, IdArmsRaceDictionary) \
    X(ArenaUnion, GdsArenaUnion, IdArenaUnionDictionary) \
    X(SPSeasons, GdsSPSeasons, IdSPSeasonsDictionary) \
    X(SPQuestSets, GdsSPQuestSets, IdSPQuestSetsDictionary) \
    X(SPProvinces, GdsSPProvinces, IdSPProvincesDictionary)

// The parts must stay in the order A, B, C, D, because their sequence makes up the creation order.
// Code that expands a single part sees only that part's tables, so work split by part has to cover
// all four. A fifth part would need adding here, or users of the whole list would miss its rows.
#define GDS_DESIGN_TABLES(X) GDS_DESIGN_TABLES_A(X) GDS_DESIGN_TABLES_B(X) GDS_DESIGN_TABLES_C(X) GDS_DESIGN_TABLES_D(X)
