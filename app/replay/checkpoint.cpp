/*
 * Takes snapshots of a running game and compares a recorded one with a replayed one. A
 * CheckpointTaker remembers the store as it last saw it, so each snapshot lists only the entries
 * changed since the one before, plus a hash over the whole store. Both runs must therefore take
 * snapshots at the same points for their change lists to match. Difference then names the first
 * mismatch it finds, or returns an empty text.
 */
#include "app/replay/checkpoint.h"

#include <algorithm>
#include <cstdio>

#include "app/campaign_family.h"
#include "core/parking/parking_clock.h"
#include "core/transport/time_controller.h"
#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/key_value_store.h"

namespace game::app {

namespace {

constexpr std::string_view kPanelSuffix = "Panel";

std::string PathOf(const engine::GameObject& o) {
  std::string path = o.name();
  for (const engine::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// Quotes keep the number 5 and the text "5" apart, in messages and in the store hash.
std::string ValueText(const StoreEntry& e) { return e.isInt ? std::to_string(e.number) : "\"" + e.text + "\""; }

// The transport clock wins when both are active. No value means that no level clock is running,
// which differs from a clock at 0.
std::optional<double> LevelClock(engine::Engine& e) {
  if (TimeController* clock = TimeController::Instance.get(); clock && clock->isActiveAndEnabled())
    return clock->timeToCompleteLevel;
  if (auto* parking = e.FindObjectOfType<ParkingClock>(); parking && parking->isActiveAndEnabled())
    return parking->timeLeft;
  return std::nullopt;
}

// The FNV-1a step, xor then multiply, chained through h, so the order of the texts matters as well
// as their content.
uint64_t Hash(uint64_t h, std::string_view text) {
  for (const char c : text) {
    // Through unsigned char, so a byte above 127 isn't sign-extended into the upper bits where
    // char is signed.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h * 1099511628211ull;  // a separator, so "ab"+"c" is not "a"+"bc"
}

std::string Floats(const float* v, int n) {
  std::string out = "(";
  char part[24];
  for (int i = 0; i < n; ++i) {
    // Four decimals are for reading only. Difference compares the exact values, so a tiny mismatch
    // can print the same numbers on both sides.
    std::snprintf(part, sizeof part, "%s%.4f", i ? ", " : "", v[i]);
    out += part;
  }
  return out + ")";
}

}  // namespace

std::vector<StoreEntry> StoreEntries(engine::Engine& e) {
  std::vector<StoreEntry> out;
  const auto* store = e.Service<engine::KeyValueStore>();
  if (!store) return out;
  for (const auto& [key, value] : store->Entries()) {
    StoreEntry entry;
    entry.key = key;
    if (const auto* number = std::get_if<int32_t>(&value)) {
      entry.number = *number;
    } else {
      entry.isInt = false;
      entry.text = std::get<std::string>(value);
    }
    out.push_back(std::move(entry));
  }
  return out;
}

// Starts from the store as it is now, so the first snapshot reports only what was written after
// this point.
CheckpointTaker::CheckpointTaker(engine::Engine& e) : engine_(e) {
  for (StoreEntry& entry : StoreEntries(e)) lastStore_[entry.key] = std::move(entry);
}

void CheckpointTaker::FindPanels() {
  // A list with a destroyed panel must be rebuilt, because Take uses each entry without a test of
  // its own.
  const bool gone = std::any_of(panels_.begin(), panels_.end(), [](const auto& p) { return !p; });
  // Walking every object is costly, so the list is kept while the scenes stay the same. An empty
  // list is searched for again each time.
  if (!gone && !panels_.empty() && panelsScene_ == engine_.activeScene() && panelsSceneCount_ == engine_.sceneCount())
    return;
  panels_.clear();
  engine_.ForEachObject([&](engine::GameObject& o) {
    if (o.name().ends_with(kPanelSuffix)) panels_.emplace_back(&o);
  });
  panelsScene_ = engine_.activeScene();
  panelsSceneCount_ = engine_.sceneCount();
}

Checkpoint CheckpointTaker::Take() {
  engine::Engine& e = engine_;
  Checkpoint c;
  c.frame = e.time().frameCount;
  c.gameTime = e.time().time;
  c.levelClock = LevelClock(e);
  if (engine::GameObject* vehicle = PlayerVehicle()) {
    c.vehicle = true;
    const engine::Vector3 p = vehicle->transform().position();
    const engine::Quaternion q = vehicle->transform().rotation();
    c.position[0] = p.x, c.position[1] = p.y, c.position[2] = p.z;
    c.rotation[0] = q.x, c.rotation[1] = q.y, c.rotation[2] = q.z, c.rotation[3] = q.w;
    if (auto* body = vehicle->GetComponent<engine::Rigidbody>()) c.speed = body->velocity().magnitude();
  }
  FindPanels();
  for (const auto& panel : panels_)
    if (panel->activeInHierarchy()) c.panels.push_back(PathOf(*panel));
  uint64_t h = 1469598103934665603ull;
  for (StoreEntry& entry : StoreEntries(e)) {
    // Every entry goes into the hash, changed or not, so this comes before the skip below.
    h = Hash(Hash(h, entry.key), ValueText(entry));
    auto it = lastStore_.find(entry.key);
    if (it != lastStore_.end() && it->second == entry) continue;
    // Copied here first, because the next line moves the entry away.
    c.storeChanges.push_back(entry);
    lastStore_[entry.key] = std::move(entry);
  }
  c.storeHash = h;
  return c;
}

// Store changes come first because they can name the exact key. Messages give the replayed value,
// then the recorded one, as in "store key coins: 40, recorded 50". Numbers must match exactly, and
// the frame number isn't compared.
std::string Difference(const Checkpoint& recorded, const Checkpoint& replayed) {
  for (const StoreEntry& want : recorded.storeChanges) {
    bool found = false;
    for (const StoreEntry& got : replayed.storeChanges)
      if (got.key == want.key) {
        found = true;
        if (!(got == want)) return "store key " + want.key + ": " + ValueText(got) + ", recorded " + ValueText(want);
      }
    if (!found) return "store key " + want.key + ": not written, recorded " + ValueText(want);
  }
  // The first loop can't see keys that only the replay wrote, so this one looks the other way.
  for (const StoreEntry& got : replayed.storeChanges) {
    bool found = false;
    for (const StoreEntry& want : recorded.storeChanges) found = found || want.key == got.key;
    if (!found) return "store key " + got.key + ": " + ValueText(got) + ", recorded unchanged";
  }
  // Reached when the change lists agree. It catches what they can't show, such as an entry removed
  // from the store or stores that differed from the start.
  if (recorded.storeHash != replayed.storeHash) return "the saved store differs";
  if (recorded.vehicle != replayed.vehicle)
    return recorded.vehicle ? "no player vehicle, recorded one" : "a player vehicle, recorded none";
  for (int i = 0; i < 3; ++i)
    if (recorded.position[i] != replayed.position[i])
      return "vehicle position " + Floats(replayed.position, 3) + ", recorded " + Floats(recorded.position, 3);
  for (int i = 0; i < 4; ++i)
    if (recorded.rotation[i] != replayed.rotation[i])
      return "vehicle rotation " + Floats(replayed.rotation, 4) + ", recorded " + Floats(recorded.rotation, 4);
  if (recorded.speed != replayed.speed)
    return "vehicle speed " + Floats(&replayed.speed, 1) + " m/s, recorded " + Floats(&recorded.speed, 1);
  if (recorded.gameTime != replayed.gameTime)
    return "game clock " + std::to_string(replayed.gameTime) + " s, recorded " + std::to_string(recorded.gameTime);
  // Two absent clocks are equal; an absent one differs from any time.
  if (recorded.levelClock != replayed.levelClock) {
    const auto text = [](const std::optional<double>& v) { return v ? std::to_string(*v) + " s" : std::string("none"); };
    return "level clock " + text(replayed.levelClock) + ", recorded " + text(recorded.levelClock);
  }
  // Compared in order, so the same panels listed in another order count as a difference.
  if (recorded.panels != replayed.panels) {
    const auto list = [](const std::vector<std::string>& v) {
      std::string out;
      for (const auto& p : v) out += (out.empty() ? "" : ", ") + p;
      return out.empty() ? std::string("none") : out;
    };
    return "panels " + list(replayed.panels) + ", recorded " + list(recorded.panels);
  }
  return {};
}

}  // namespace game::app
