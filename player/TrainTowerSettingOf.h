#pragma once
// The trial tower's settings record that serves the player: the first record of the settings table, in file
// order, whose group is empty or one of the keys of UserData::PlayerGroup. Null when none matches, which every
// trial tower operation treats as "no record".

class GdsTrainTowerSetting;
class UserData;

const GdsTrainTowerSetting* TrainTowerSettingOf(const UserData& user);
