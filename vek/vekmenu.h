// The shell's menu VEKMENU and the two tables it is bound with: the 65
// command numbers in menu order (ended by 0) and the handler of each.
#pragma once

#include "platform/views/menu.h"

extern const MenuResource VEKMENU;
extern const int vekMenuCommands[];
extern const MenuHandler vekMenuHandlers[];
constexpr int kVekCommandCount = 65;
