// DGTimeInter: a date and time in five edit lines (year, month, day, hour,
// minute), titled with the command's title. Enter moves on from field to
// field and then to OK; OK reads the fields, each as a whole number (a
// year of 0 to 99 is taken as the record model takes two-digit years), and
// a field that holds no number, a number out of its range or a date the
// calendar refuses beeps and takes the focus; the dialog stays open.
//
// For playback scripts: "dialog D_G_TIME_INTER" (or its title), year 100,
// month 101, day 102, hour 103, minute 104, OK 110, Cancel 111; "press" on
// an edit line is Enter typed there:
//     dialog D_G_TIME_INTER
//       set 100 "1995"
//       press 110
//     end
#pragma once

#include "krono/datetime.h"
#include "platform/views/dialog.h"

class DGTimeInter : public Dialog {
public:
    enum : int {
        YearId = 100,
        MonthId = 101,
        DayId = 102,
        HourId = 103,
        MinuteId = 104,
        YearLabelId = 105,
        MonthLabelId = 106,
        DayLabelId = 107,
        HourLabelId = 108,
        MinuteLabelId = 109,
        OkId = 110,
        CancelId = 111,
    };
    static constexpr int kMaxText = 49;

    // Runs modally on the date: 1 for OK with the date holding what was
    // entered, 0 for Cancel with the date as it was.
    static int run(Window* owner, DateTime& date, const char* title);

    DGTimeInter(Window* owner, const DateTime& date, const char* title);
    // The class registry's creator: no window.
    DGTimeInter();
    ~DGTimeInter() override;

    // The fields into a date: the id of the field to mend (the last field
    // that holds no number, else the first the calendar refuses), or 0.
    int read(DateTime& out) const;
    int defaultAction() override;
    int command(int id, int notification) override;

    DateTime date;
    int result = 0;

private:
    void accept();
};
