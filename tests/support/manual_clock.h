#pragma once
#include <memory>

#include "engine/clock.h"
#include "engine/context.h"

// Context services whose device clock the test sets by hand; `clock` points at it afterwards.
inline ContextServices WithManualClock(ManualClock*& clock, DateTime start) {
  ContextServices services;
  auto owned = std::make_unique<ManualClock>(start);
  clock = owned.get();
  services.clock = std::move(owned);
  return services;
}
