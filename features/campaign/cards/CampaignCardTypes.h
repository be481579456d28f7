#pragma once
// Registers the monster and drop cards as component types, with the template references they read.

void RegisterCampaignCardTypes();
