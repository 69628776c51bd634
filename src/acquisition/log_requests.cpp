/*
 * Holds one log_request per sensor. request sets it to requested, withdraw sets it back to none,
 * and parameters_arrived moves requested to open. An index out of range reads as none.
 */
#include "acquisition/log_requests.h"

namespace vesk {

namespace {

bool valid(int sensor) { return sensor >= 0 && sensor < kSensorCount; }

} // namespace

void log_requests::request(int sensor)
{
    if (valid(sensor))
        states_[sensor] = log_request::requested;
}

void log_requests::withdraw(int sensor)
{
    if (valid(sensor))
        states_[sensor] = log_request::none;
}

void log_requests::parameters_arrived(int sensor)
{
    // An open or withdrawn log is left unchanged.
    if (awaiting_parameters(sensor))
        states_[sensor] = log_request::open;
}

log_request log_requests::state(int sensor) const { return valid(sensor) ? states_[sensor] : log_request::none; }

} // namespace vesk
