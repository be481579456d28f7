#pragma once
// The store offers' command, details pop-up and static reset.

void RegisterStore();
