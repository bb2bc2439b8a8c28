// A read-only JSON value as the scene loader holds it: 16-byte nodes in an
// arena, strings as views, object members sorted by key with a repeated key
// kept once with its last value (what a JSON tree keyed by a sorted map gives,
// so every pass over the members sees them in the same order). The queries
// are named like nlohmann's, so one conversion serves both kinds of value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct SceneMember;

struct SceneValue {
  enum class Kind : std::uint8_t { Null, Bool, Int, Uint, Float, String, Array, Object };

  Kind kind = Kind::Null;
  std::uint32_t count = 0;  // characters of a string, items of an array, members of an object
  union {
    bool boolean;
    std::int64_t integer;
    std::uint64_t uinteger;
    double number;
    const char* text;
    const SceneValue* items;
    const SceneMember* members;
  };

  SceneValue() : integer(0) {}

  bool is_null() const { return kind == Kind::Null; }
  bool is_boolean() const { return kind == Kind::Bool; }
  bool is_number() const { return kind == Kind::Int || kind == Kind::Uint || kind == Kind::Float; }
  bool is_number_integer() const { return kind == Kind::Int || kind == Kind::Uint; }
  bool is_number_float() const { return kind == Kind::Float; }
  bool is_string() const { return kind == Kind::String; }
  bool is_array() const { return kind == Kind::Array; }
  bool is_object() const { return kind == Kind::Object; }

  // Items of an array or members of an object; 0 for null, 1 for any other value.
  std::size_t size() const;
  std::string_view str() const { return {text, count}; }
  const SceneValue* Find(std::string_view key) const;  // null when absent or not an object
  bool contains(std::string_view key) const { return Find(key) != nullptr; }
  const SceneValue& operator[](std::size_t i) const { return items[i]; }
  // Range-checked; out of range it throws what nlohmann's at() throws.
  const SceneValue& at(std::size_t i) const;
  // A number (or bool) converted straight from the type it was read as, or
  // the text of a string.
  template <class T>
  T get() const {
    if constexpr (std::is_same_v<T, std::string>) {
      return std::string(str());
    } else {
      switch (kind) {
        case Kind::Int:
          return static_cast<T>(integer);
        case Kind::Uint:
          return static_cast<T>(uinteger);
        case Kind::Float:
          return static_cast<T>(number);
        case Kind::Bool:
          return static_cast<T>(boolean);
        default:
          return T{};
      }
    }
  }

  // The value as compact JSON text, the way nlohmann writes it.
  std::string dump() const;
};

// Keys compare as std::string compares them (bytes unsigned); the first
// byte decides most comparisons without a call to memcmp.
inline bool SameKey(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
}
// A key against a literal, compared with the literal's length known.
template <std::size_t N>
bool IsKey(std::string_view k, const char (&name)[N]) {
  return k.size() == N - 1 && std::memcmp(k.data(), name, N - 1) == 0;
}
inline bool KeyBefore(std::string_view a, std::string_view b) {
  if (!a.empty() && !b.empty() && a[0] != b[0])
    return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
  return a < b;
}

struct SceneMember {
  SceneValue key;  // a string
  SceneValue value;
};

// Bump storage for nodes and characters. Reset keeps the memory for reuse.
class SceneArena {
 public:
  SceneArena() = default;
  SceneArena(const SceneArena&) = delete;
  SceneArena& operator=(const SceneArena&) = delete;

  void* Allocate(std::size_t bytes) {
    bytes = (bytes + 7) & ~std::size_t{7};
    if (static_cast<std::size_t>(end_ - next_) < bytes) return AllocateInNextBlock(bytes);
    void* p = next_;
    next_ += bytes;
    return p;
  }
  template <class T>
  T* Make(std::size_t n) {
    return static_cast<T*>(Allocate(n * sizeof(T)));
  }
  std::string_view Copy(std::string_view s);
  void Reset();

 private:
  struct Block {
    std::unique_ptr<std::byte[]> data;
    std::size_t size;
  };
  void* AllocateInNextBlock(std::size_t bytes);
  void Enter(std::size_t block);

  std::vector<Block> blocks_;
  std::size_t block_ = 0;  // the block being filled
  std::byte* next_ = nullptr;  // its free part
  std::byte* end_ = nullptr;
};

// Builds one value from parse events. Containers are written to the arena
// when they close, so each one's items are contiguous. A value under the key
// "fields" or "overrides" (with everything inside it) goes to the `kept`
// arena: the loader reads those after the rest of the file is built. Their
// keys and short strings are copied there too, beside the values, so that
// reading them back touches the kept arena only, not the whole file again.
class SceneValueBuilder {
 public:
  SceneValueBuilder(SceneArena& scratch, SceneArena& kept) : scratch_(scratch), kept_(kept) {}

  // `stable`: the characters outlive the load (they are in the file's text).
  void Null() { Push(SceneValue{}); }
  void Bool(bool b);
  void Int(std::int64_t v);
  void Uint(std::uint64_t v);
  void Float(double v);
  void String(std::string_view s, bool stable);
  void Key(std::string_view k, bool stable);
  void StartArray() { Open(false); }
  void StartObject() { Open(true); }
  void EndArray() { Close(); }
  void EndObject() { Close(); }

  bool done() const { return opens_.empty() && !values_.empty(); }
  // The finished value; valid until the scratch arena is reset.
  const SceneValue& root() const { return values_.front(); }
  void Clear();

 private:
  static constexpr std::size_t kCopiedKeptString = 64;
  struct Open_ {
    std::size_t first;  // index in values_ of its first item (or key)
    bool object;
    bool kept;
  };
  void Push(const SceneValue& v);
  void Open(bool object);
  void Close();
  bool Keeping() const { return nextKept_ || (!opens_.empty() && opens_.back().kept); }
  SceneArena& ArenaFor(bool kept) { return kept ? kept_ : scratch_; }

  SceneArena& scratch_;
  SceneArena& kept_;
  std::vector<SceneValue> values_;  // the items of every open container, then the finished root
  std::vector<Open_> opens_;
  bool nextKept_ = false;  // the next value is under a kept key
};

}  // namespace engine
