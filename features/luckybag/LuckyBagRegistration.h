#pragma once
// Adds the lucky bag's commands to the command catalogue and registers its screen, content and button types.

void RegisterLuckyBag();
