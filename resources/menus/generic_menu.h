#pragma once
// The main window's menu and accelerator table ("GENERIC").

#include "platform/menu.h"

namespace fg {

// The menu bar as the program starts: items greyed and checked as a fresh
// drawing has them.
std::vector<MenuItem> generic_menu();
AcceleratorTable generic_accelerators();

// Positions of the popups on the bar.
inline constexpr int kMenuFile = 0;
inline constexpr int kMenuEdit = 1;
inline constexpr int kMenuView = 2;
inline constexpr int kMenuPeople = 3;
inline constexpr int kMenuDrawing = 4;
inline constexpr int kMenuTools = 5;
inline constexpr int kMenuAnimation = 6;
inline constexpr int kMenuBiomechanics = 7;
inline constexpr int kMenuHelp = 8;

}  // namespace fg
