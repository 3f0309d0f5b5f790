#pragma once
// What every program of ours sets before anything else.

namespace startup {

// The workstation's locale for dates and numbers (Brazilian Portuguese); the workstation's time
// zone handed to the clock, and the process's local time set to UTC so that the database's
// zone-less times are wall-clock values that no daylight-saving change shifts or invalidates.
void prepareProcess();

// The workstation's locale alone, set again as the default (a test that changed it goes back).
void setLocale();

}  // namespace startup
