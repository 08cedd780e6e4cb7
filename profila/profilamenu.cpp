// The menu of the cross-section program.
#include "profila/profilaapp.h"

namespace {

#define POPUP(text) {MENU_POPUP, 0, text}
#define ITEM(command, text) {MENU_ITEM, command, text}
#define SEPARATOR {MENU_SEPARATOR, 0, nullptr}
#define END {MENU_END, 0, nullptr}

const MenuEntry profilaMenuEntries[] = {
    POPUP("&Cross Section"),
      ITEM(100, "&New Cross Section"),
      ITEM(101, "New Cross Section &Like..."),
      ITEM(102, "&Old Cross Section"),
      ITEM(103, "&Clear Cross Section"),
      SEPARATOR,
      ITEM(104, "&Save Cross Section"),
      ITEM(105, "Save Cross Section &As..."),
      SEPARATOR,
      ITEM(106, "&Edit Parameters"),
      POPUP("&Units"),
        ITEM(107, "&Coordinate Units"),
        ITEM(108, "&Elevation Units"),
      END,
      SEPARATOR,
      ITEM(109, "Make Legend"),
      ITEM(110, "Write Text to Legend"),
      ITEM(111, "Write Scale to Legend"),
      SEPARATOR,
      ITEM(112, "Print Cross Section"),
      ITEM(113, "Print Setup"),
      ITEM(114, "Dimension"),
      SEPARATOR,
      ITEM(115, "Exit\tAlt-F4"),
    END,
    POPUP("&Wells"),
      ITEM(200, "Select &Working Set"),
      SEPARATOR,
      ITEM(201, "Select Working &Group"),
      ITEM(202, "Select W.G. Within &Range"),
      SEPARATOR,
      ITEM(203, "&Add Wells to C.Section"),
      SEPARATOR,
      ITEM(204, "Add Lithology to &Legend"),
    END,
    POPUP("&Map"),
      ITEM(301, "&Load Map"),
      ITEM(302, "Select Working &Set from Map"),
      ITEM(303, "Select Working &Group from Map"),
    END,
    POPUP("&Grid Model"),
      ITEM(400, "&Get Intersection Line"),
      ITEM(401, "&Edit Line Attributes"),
      ITEM(402, "&Plot Intersection Line"),
      ITEM(403, "Intersection Line to Legend"),
    END,
    POPUP("&Options"),
      ITEM(500, "Column Plotting &Style ..."),
      ITEM(501, "&Edit Chemical Cons. Params"),
    END,
    ITEM(600, "&Help"),
    END,
};

#undef POPUP
#undef ITEM
#undef SEPARATOR
#undef END

} // namespace

const MenuResource PROFILA = {"PROFILA", profilaMenuEntries};
