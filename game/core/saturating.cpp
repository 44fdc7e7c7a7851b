/*
 * Reads, adds and writes back one stored counter, leaving the flush to the caller.
 */
#include "game/core/saturating.h"

#include "engine/store/key_value_store.h"

void AddToStoredInt(std::string_view key, std::int64_t amount, std::int32_t fallback) {
  engine::KeyValueStore& store = engine::KeyValueStore::Instance();
  store.SetInt(key, SaturatingAdd(store.GetInt(key, fallback), amount));
}
