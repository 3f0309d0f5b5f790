#pragma once
// What every program of ours sets before anything else.

namespace startup {

// The workstation's locale for dates and numbers (Brazilian Portuguese), and the local time
// zone named once: with TZ unset the C library looks for its zone file again at every
// local-time conversion, which an export of a million dates paid a million times.
void prepareProcess();

}  // namespace startup
