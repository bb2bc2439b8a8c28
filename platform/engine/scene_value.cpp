/*
 * Turns parse events into compact values stored in arenas, and answers lookups on them. The
 * builder gathers finished values on one stack; when a container closes, its run is copied to an
 * arena and replaced on the stack by a single node, until only the root is left. Objects are
 * sorted and stripped of repeated keys at that moment, and Find relies on that order. Values point
 * into the arenas or the source text and own nothing, so they die with a Reset.
 */
#include "platform/engine/scene_value.h"

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Values nested deeper than this are written as "..." in a message, so that
// writing one cannot run out of stack (nlohmann's dump recurses too).
constexpr int kDumpDepth = 1000;

nlohmann::json ToJson(const SceneValue& v, int depth = 0) {
  using K = SceneValue::Kind;
  // Only containers are cut off; plain values at this depth are still written in full.
  if (depth >= kDumpDepth && (v.kind == K::Array || v.kind == K::Object)) return "...";
  switch (v.kind) {
    case K::Null:
      return nullptr;
    case K::Bool:
      return v.boolean;
    case K::Int:
      return v.integer;
    case K::Uint:
      return v.uinteger;
    case K::Float:
      return v.number;
    case K::String:
      return std::string(v.str());
    case K::Array: {
      auto out = nlohmann::json::array();
      for (std::uint32_t i = 0; i < v.count; ++i) out.push_back(ToJson(v.items[i], depth + 1));
      return out;
    }
    case K::Object: {
      auto out = nlohmann::json::object();
      for (std::uint32_t i = 0; i < v.count; ++i)
        out[std::string(v.members[i].key.str())] = ToJson(v.members[i].value, depth + 1);
      return out;
    }
  }
  return nullptr;
}

bool KeyLess(const SceneMember& a, const SceneMember& b) { return KeyBefore(a.key.str(), b.key.str()); }

// Sorts members by key, keeping the order of equal keys, then keeps only the
// last of each run of equal keys. Returns the number left.
std::uint32_t SortMembers(SceneMember* m, std::uint32_t n) {
  // For keys a=1, b=2, a=3 the sort gives a=1, a=3, b=2; the pass below drops a=1 and returns 2.
  // Both sorts must be stable, or the survivor might not be the last value given.
  if (n < 2) return n;
  if (n <= 16) {
    for (std::uint32_t i = 1; i < n; ++i) {
      const SceneMember x = m[i];
      std::uint32_t j = i;
      // The strict comparison stops at an equal key, which keeps equal keys in their original
      // order.
      for (; j > 0 && KeyLess(x, m[j - 1]); --j) m[j] = m[j - 1];
      m[j] = x;
    }
  } else {
    std::stable_sort(m, m + n, KeyLess);
  }
  std::uint32_t out = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (i + 1 < n && SameKey(m[i + 1].key.str(), m[i].key.str())) continue;
    m[out++] = m[i];
  }
  return out;
}

}  // namespace

// --- SceneValue

std::size_t SceneValue::size() const {
  if (kind == Kind::Null) return 0;
  if (kind == Kind::Array || kind == Kind::Object) return count;
  return 1;
}

const SceneValue& SceneValue::at(std::size_t i) const {
  if (kind != Kind::Array || i >= count) {
    // Converted only on this failing path, to get nlohmann's own exception: a type error for
    // anything but an array, out of range for a bad index.
    const nlohmann::json copy = ToJson(*this);
    copy.at(i);  // throws
  }
  return items[i];
}

const SceneValue* SceneValue::Find(std::string_view key) const {
  if (kind != Kind::Object) return nullptr;
  const SceneMember* end = members + count;
  // Small objects are scanned, needing only equality tests. Larger ones use a binary search, which
  // is correct only because SortMembers ordered them by the same KeyBefore.
  if (count <= 8) {
    for (const SceneMember* m = members; m != end; ++m)
      if (SameKey(m->key.str(), key)) return &m->value;
    return nullptr;
  }
  const SceneMember* it = std::lower_bound(
      members, end, key, [](const SceneMember& m, std::string_view k) { return KeyBefore(m.key.str(), k); });
  return it != end && SameKey(it->key.str(), key) ? &it->value : nullptr;
}

// Throws on a string that is not valid UTF-8, as nlohmann's dump is strict by default.
std::string SceneValue::dump() const { return ToJson(*this).dump(); }

// --- SceneArena

void SceneArena::Enter(std::size_t block) {
  block_ = block;
  next_ = blocks_[block].data.get();
  end_ = next_ + blocks_[block].size;
}

void* SceneArena::AllocateInNextBlock(std::size_t bytes) {
  // The blocks after the current one are free again after a Reset.
  for (std::size_t b = next_ ? block_ + 1 : 0; b < blocks_.size(); ++b)
    if (blocks_[b].size >= bytes) {
      Enter(b);
      return Allocate(bytes);
    }
  constexpr std::size_t kFirst = 4096, kLargest = 256 * 1024;
  // New blocks double from 4 KiB: the third is 16 KiB, and from the seventh on they are 256 KiB. A
  // larger request gets a block of exactly its size, so the Allocate below always fits.
  const std::size_t size = std::max(bytes, std::min(kLargest, kFirst << std::min<std::size_t>(blocks_.size(), 6)));
  blocks_.push_back({std::unique_ptr<std::byte[]>(new std::byte[size]), size});
  Enter(blocks_.size() - 1);
  return Allocate(bytes);
}

std::string_view SceneArena::Copy(std::string_view s) {
  if (s.empty()) return {};
  char* p = Make<char>(s.size());
  std::memcpy(p, s.data(), s.size());
  return {p, s.size()};
}

// Keeps the blocks but invalidates every node and string handed out so far.
void SceneArena::Reset() {
  if (blocks_.empty()) return;
  Enter(0);
}

// --- SceneValueBuilder

void SceneValueBuilder::Push(const SceneValue& v) {
  values_.push_back(v);
  // The mark covers one value only; deeper values inherit it from their open container.
  nextKept_ = false;
}

void SceneValueBuilder::Bool(bool b) {
  SceneValue v;
  v.kind = SceneValue::Kind::Bool;
  v.boolean = b;
  Push(v);
}

void SceneValueBuilder::Int(std::int64_t i) {
  SceneValue v;
  v.kind = SceneValue::Kind::Int;
  v.integer = i;
  Push(v);
}

void SceneValueBuilder::Uint(std::uint64_t u) {
  SceneValue v;
  v.kind = SceneValue::Kind::Uint;
  v.uinteger = u;
  Push(v);
}

void SceneValueBuilder::Float(double d) {
  SceneValue v;
  v.kind = SceneValue::Kind::Float;
  v.number = d;
  Push(v);
}

void SceneValueBuilder::String(std::string_view s, bool stable) {
  // Short kept strings are copied even when stable; stable ones over 64 characters stay views of
  // the source text.
  const bool kept = Keeping();
  if (!stable || (kept && s.size() <= kCopiedKeptString)) s = ArenaFor(kept).Copy(s);
  SceneValue v;
  v.kind = SceneValue::Kind::String;
  v.count = static_cast<std::uint32_t>(s.size());
  v.text = s.data();
  Push(v);
}

void SceneValueBuilder::Key(std::string_view k, bool stable) {
  // Depends on the enclosing object alone: the key "fields" itself is stored with its object, and
  // only its value goes to the kept arena.
  const bool kept = !opens_.empty() && opens_.back().kept;
  if (!stable || kept) k = ArenaFor(kept).Copy(k);
  SceneValue v;
  v.kind = SceneValue::Kind::String;
  v.count = static_cast<std::uint32_t>(k.size());
  v.text = k.data();
  values_.push_back(v);
  nextKept_ = IsKey(k, "fields") || IsKey(k, "overrides");
}

void SceneValueBuilder::Open(bool object) {
  // Keeping() must be read before nextKept_ is cleared, or a container under "fields" would land
  // in the scratch arena.
  opens_.push_back({values_.size(), object, Keeping()});
  nextKept_ = false;
}

// For {"a": [1, 2]} the stack holds a, 1, 2 when the array closes: first is 1 and n is 2, so both
// numbers move to the arena and one array node takes their place. The object then closes over a
// and that node as one pair.
void SceneValueBuilder::Close() {
  const Open_ open = opens_.back();
  opens_.pop_back();
  const std::size_t n = values_.size() - open.first;
  SceneArena& arena = ArenaFor(open.kept);
  SceneValue v;
  if (open.object) {
    const std::size_t pairs = n / 2;
    SceneMember* m = arena.Make<SceneMember>(pairs);
    for (std::size_t i = 0; i < pairs; ++i) {
      // Keys and values alternate in an object's run, so pair i starts at first + 2 * i.
      m[i].key = values_[open.first + 2 * i];
      m[i].value = values_[open.first + 2 * i + 1];
    }
    v.kind = SceneValue::Kind::Object;
    v.count = SortMembers(m, static_cast<std::uint32_t>(pairs));
    v.members = m;
  } else {
    SceneValue* items = arena.Make<SceneValue>(n);
    std::copy(values_.begin() + static_cast<std::ptrdiff_t>(open.first), values_.end(), items);
    v.kind = SceneValue::Kind::Array;
    v.count = static_cast<std::uint32_t>(n);
    v.items = items;
  }
  values_.resize(open.first);
  Push(v);
}

// Drops unfinished containers too, so it also recovers from a parse that stopped halfway. The
// arenas are not reset here.
void SceneValueBuilder::Clear() {
  values_.clear();
  opens_.clear();
  nextKept_ = false;
}

}  // namespace engine
