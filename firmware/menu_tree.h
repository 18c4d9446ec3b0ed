// The menus of the instrument, from the main menu down, and the main loop of one power-on.
#pragma once
#include "menus/menu_engine.h"

extern const MenuTable MainMenu;
extern const MenuTable CableParameterTestsMenu;
extern const MenuTable CableFaultLocationMenu;
extern const MenuTable DmmTestsMenu;
extern const MenuTable CalibrationMenu;

// Runs the main menu until the power key; then one power-on ends.
void MainMenuLoop();
