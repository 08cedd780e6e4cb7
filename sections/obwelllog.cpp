#include "sections/obwelllog.h"

#include "objbase/perskind.h"
#include "platform/core/classregistry.h"

// Registered without a creator: a handle is made on an object or with one.
VEK_REGISTER_ABSTRACT_CLASS(OBWellLog, ObSerial);

OBWellLog::OBWellLog(const WellLog& log) : ObSerial(KindWellLog), log_(&log) {
    store();
}

OBWellLog::OBWellLog(int32_t r) : ObSerial(r) {}

void OBWellLog::store() {
    if (!isNull() && log_) log_->storeOn(*this);
}

std::unique_ptr<WellLog> OBWellLog::makeWellLog() {
    rewind();
    auto log = std::make_unique<WellLog>();
    log->readFrom(*this);
    return log;
}
