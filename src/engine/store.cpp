/*
 * Runs a change; if it or Commit throws, rolls back and rethrows.
 */
#include "engine/store.h"

void Store::Transaction(const std::function<void()>& change) {
  Begin();
  try {
    change();
    Commit();
  } catch (...) {
    Rollback();
    throw;
  }
}
