#pragma once
// The component types of the campaign map scene: the province views and their controller, the plot views and
// the path markers, with the fields the scene and the templates set.

void RegisterCampaignMapTypes();
