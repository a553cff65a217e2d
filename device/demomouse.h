#pragma once

#include "device/virtualmouse.h"

#include <memory>

class Clock;
class QSettings;

// The virtual mouse that stands in for the real one (the program's and
// q718ctl's --demo, the screenshot tool, the benchmarks). It takes the
// identity of the first entry of the configuration's device table, so
// detection finds it exactly as it would find the real one, and speaks the
// command family the configuration names. An empty table gives it default
// ids, with a message on the debug channel.
std::unique_ptr<VirtualMouse> makeDemoMouse(QSettings &config, Clock *clock);
