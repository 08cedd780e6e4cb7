// The menu of the concentration-time program.
#include "krono/tchemistry.h"

namespace {

#define POPUP(text) {MENU_POPUP, 0, text}
#define ITEM(command, text) {MENU_ITEM, command, text}
#define SEPARATOR {MENU_SEPARATOR, 0, nullptr}
#define END {MENU_END, 0, nullptr}

const MenuEntry kronoMenuEntries[] = {
    POPUP("&Data"),
      ITEM(101, "Select &Working Set"),
      ITEM(102, "General Data &Units"),
      ITEM(103, "Working &Time Interval"),
      SEPARATOR,
      ITEM(104, "&Select Entry Form"),
      ITEM(105, "Delete Record\tCtrl-D"),
      SEPARATOR,
      ITEM(106, "Standard ASCII &Input"),
      ITEM(107, "Standard ASCII &Output"),
      SEPARATOR,
      ITEM(108, "Printer Setup"),
      SEPARATOR,
      ITEM(109, "E&xit\tAlt-F4"),
    END,
    POPUP("&Tables"),
      ITEM(120, "&Edit Table"),
      ITEM(121, "Insert Row\tCtrl-I"),
      ITEM(122, "Delete Row\tCtrl-D"),
      ITEM(123, "&Save Data\tCtrl-S"),
      ITEM(124, "E&xit (don't save)\tCtrl-X"),
      SEPARATOR,
      ITEM(129, "Table Standard ASCII &Input"),
      ITEM(130, "Table Standard ASCII &Output"),
    END,
    POPUP("&Log Design"),
      ITEM(600, "&New Log Design"),
      ITEM(601, "&Old Log Design"),
      ITEM(602, "&Edit Log Design"),
      SEPARATOR,
      ITEM(603, "&Save Log Design"),
      ITEM(604, "&Save Log Design &As..."),
    END,
    POPUP("&Reports"),
      ITEM(700, "Di&splay"),
      SEPARATOR,
      ITEM(200, "Print &Working Set"),
      ITEM(202, "Print &Record Data"),
      ITEM(203, "&Save Drawing"),
      ITEM(204, "Print &Nonstandard Report"),
    END,
    POPUP("&Options"),
      ITEM(300, "Show &PPM Values"),
      ITEM(301, "Show &EPM Values"),
      SEPARATOR,
      ITEM(400, "&Load Map"),
      SEPARATOR,
      ITEM(450, "Set Connection &Span"),
    END,
    POPUP("&Interpolation"),
      ITEM(451, "&Interpolate"),
      ITEM(500, "Make &Random"),
    END,
    ITEM(501, "&Help"),
    END,
};

#undef POPUP
#undef ITEM
#undef SEPARATOR
#undef END

} // namespace

const MenuResource kronoMenu = {"BATHOMENU", kronoMenuEntries};
