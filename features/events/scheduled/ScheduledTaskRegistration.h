#pragma once

// The scheduled event's page, panels and pop-up component types, and the hub's row that binds the page.
void RegisterScheduledTaskScreens();
