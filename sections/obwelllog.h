// OBWellLog: a well log stored in the data base (kind 29), a serial stream
// in the stored form of WellLog.
#pragma once

#include "objbase/obserial.h"
#include "sections/welllog.h"

#include <memory>

class OBWellLog : public ObSerial {
public:
    // Writes the log as a new object of kind 29 (store).
    explicit OBWellLog(const WellLog& log);
    // Opens a stored log.
    explicit OBWellLog(int32_t r);

    // Appends the log's stored form.
    void store();
    // A new log read from the start of the stream; a damaged stream gives
    // the lists it holds, empty ones after its end.
    std::unique_ptr<WellLog> makeWellLog();

private:
    const WellLog* log_ = nullptr; // what store writes; not owned
};
