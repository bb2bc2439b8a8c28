// Reads JSON text as a stream of parse events, without building a tree.
//
// It accepts exactly what nlohmann's parser accepts (strict JSON, UTF-8
// checked, an optional byte order mark, a NUL byte read as the end of the
// text, a number that does not fit a 64-bit integer read as a double and one
// that does not fit a double refused), reports numbers with the same types,
// and sends the events in the same order, so a file behaves the same through
// either. Nesting is limited only by memory: the reader keeps its own stack.
//
// The handler receives Null(), Bool(b), Int(int64), Uint(uint64), Float(d),
// String(view, stable), Key(view, stable), StartObject(), EndObject(),
// StartArray(), EndArray(). `stable` views point into the text itself; the
// others (strings with escapes) are valid only during the call.
#pragma once

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace json_events_detail {

// 0 plain, 1 quote, 2 backslash, 3 control (refused), 4 first byte of a
// multi-byte UTF-8 sequence.
struct ByteClasses {
  unsigned char of[256];
  constexpr ByteClasses() : of() {
    for (int c = 0; c < 0x20; ++c) of[c] = 3;
    of[static_cast<unsigned char>('"')] = 1;
    of[static_cast<unsigned char>('\\')] = 2;
    for (int c = 0x80; c < 0x100; ++c) of[c] = 4;
  }
};
inline constexpr ByteClasses kBytes{};

// The first byte at or after p that is not plain (class 0), looked for eight
// bytes at a time: in a word, the lowest byte flagged as a quote, backslash,
// control byte or byte of 0x80 and above is the first such byte (the borrow
// of these tests only ever flags bytes above a true one).
inline const char* SkipPlain(const char* p, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  while (end - p >= 8) {
    std::uint64_t x;
    std::memcpy(&x, p, 8);
    const std::uint64_t quote = x ^ (kOnes * '"'), slash = x ^ (kOnes * '\\');
    const std::uint64_t special =
        (((quote - kOnes) & ~quote) | ((slash - kOnes) & ~slash) | ((x - kOnes * 0x20) & ~x) | x) & kHighs;
    if (special) {
      if constexpr (std::endian::native == std::endian::little) return p + std::countr_zero(special) / 8;
      break;
    }
    p += 8;
  }
  while (p < end && kBytes.of[static_cast<unsigned char>(*p)] == 0) ++p;
  return p;
}

inline int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

inline void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace json_events_detail

template <class Handler>
class JsonEventReader {
 public:
  JsonEventReader(std::string_view text, Handler& handler)
      : p_(text.data()), end_(text.data() + text.size()), handler_(handler) {}

  // False for text that is not one valid JSON value.
  bool Read() {
    if (Peek() == 0xEF) {
      if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF)
        return false;
      p_ += 3;
    }
    if (!Value()) return false;
    SkipSpace();
    return AtEnd();
  }

 private:
  // The next byte, or 0 at the end (a NUL byte ends the text as well).
  unsigned char Peek() const { return p_ < end_ ? static_cast<unsigned char>(*p_) : 0; }
  bool AtEnd() const { return Peek() == 0; }
  void SkipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  // One value, with an explicit stack of open containers (true: object).
  bool Value() {
    std::vector<bool>& open = open_;
    open.clear();
    for (;;) {
      SkipSpace();
      const unsigned char c = Peek();
      if (c == '{') {
        ++p_;
        handler_.StartObject();
        SkipSpace();
        if (Peek() == '}') {
          ++p_;
          handler_.EndObject();
        } else {
          open.push_back(true);
          if (!KeyAndColon()) return false;
          continue;
        }
      } else if (c == '[') {
        ++p_;
        handler_.StartArray();
        SkipSpace();
        if (Peek() == ']') {
          ++p_;
          handler_.EndArray();
        } else {
          open.push_back(false);
          continue;
        }
      } else if (!Scalar(c)) {
        return false;
      }
      // After a value: a separator, or the end of one or more containers.
      for (;;) {
        if (open.empty()) return true;
        SkipSpace();
        const unsigned char n = Peek();
        if (n == ',') {
          ++p_;
          if (open.back() && !KeyAndColon()) return false;
          break;
        }
        if (n == (open.back() ? '}' : ']')) {
          ++p_;
          if (open.back())
            handler_.EndObject();
          else
            handler_.EndArray();
          open.pop_back();
          continue;
        }
        return false;
      }
    }
  }

  bool KeyAndColon() {
    SkipSpace();
    if (Peek() != '"') return false;
    ++p_;
    if (!String(true)) return false;
    SkipSpace();
    if (Peek() != ':') return false;
    ++p_;
    return true;
  }

  bool Scalar(unsigned char c) {
    switch (c) {
      case '"':
        ++p_;
        return String(false);
      case 't':
        return Literal("true") && (handler_.Bool(true), true);
      case 'f':
        return Literal("false") && (handler_.Bool(false), true);
      case 'n':
        return Literal("null") && (handler_.Null(), true);
      default:
        if (c == '-' || (c >= '0' && c <= '9')) return Number();
        return false;
    }
  }

  bool Literal(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  // After the opening quote.
  bool String(bool isKey) {
    using json_events_detail::kBytes;
    const char* start = p_;
    bool escaped = false;
    for (;;) {
      const char* run = p_;
      p_ = json_events_detail::SkipPlain(p_, end_);
      if (escaped) buffer_.append(run, p_);
      if (p_ >= end_) return false;
      const unsigned char kind = kBytes.of[static_cast<unsigned char>(*p_)];
      if (kind == 1) break;
      if (kind == 3) return false;
      if (kind == 2) {
        if (!escaped) buffer_.assign(start, p_);
        escaped = true;
        if (!Escape()) return false;
        continue;
      }
      const char* seq = p_;
      if (!Utf8()) return false;
      if (escaped) buffer_.append(seq, p_);
    }
    // At the closing quote.
    const std::string_view s = escaped ? std::string_view(buffer_) : std::string_view(start, static_cast<size_t>(p_ - start));
    ++p_;
    if (isKey)
      handler_.Key(s, !escaped);
    else
      handler_.String(s, !escaped);
    return true;
  }

  // At a backslash; the decoded character goes into buffer_.
  bool Escape() {
    ++p_;
    if (p_ >= end_) return false;
    const char e = *p_++;
    switch (e) {
      case '"':
        buffer_ += '"';
        break;
      case '\\':
        buffer_ += '\\';
        break;
      case '/':
        buffer_ += '/';
        break;
      case 'b':
        buffer_ += '\b';
        break;
      case 'f':
        buffer_ += '\f';
        break;
      case 'n':
        buffer_ += '\n';
        break;
      case 'r':
        buffer_ += '\r';
        break;
      case 't':
        buffer_ += '\t';
        break;
      case 'u': {
        int cp = CodeUnit();
        if (cp < 0) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
          p_ += 2;
          const int low = CodeUnit();
          if (low < 0xDC00 || low > 0xDFFF) return false;
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
          return false;
        }
        json_events_detail::AppendUtf8(buffer_, static_cast<std::uint32_t>(cp));
        break;
      }
      default:
        return false;
    }
    return true;
  }

  // Four hex digits after "\u"; -1 when they are not there.
  int CodeUnit() {
    if (end_ - p_ < 4) return -1;
    int v = 0;
    for (int i = 0; i < 4; ++i) {
      const int h = json_events_detail::Hex(p_[i]);
      if (h < 0) return -1;
      v = v * 16 + h;
    }
    p_ += 4;
    return v;
  }

  // One multi-byte UTF-8 sequence, checked as RFC 3629 has it.
  bool Utf8() {
    const auto at = [&](std::ptrdiff_t i) { return p_ + i < end_ ? static_cast<unsigned char>(p_[i]) : 0; };
    const auto in = [](unsigned char b, unsigned char lo, unsigned char hi) { return b >= lo && b <= hi; };
    const unsigned char b0 = at(0);
    int n = 0;
    bool ok = false;
    if (in(b0, 0xC2, 0xDF)) {
      n = 2;
      ok = in(at(1), 0x80, 0xBF);
    } else if (b0 == 0xE0) {
      n = 3;
      ok = in(at(1), 0xA0, 0xBF) && in(at(2), 0x80, 0xBF);
    } else if (in(b0, 0xE1, 0xEC) || b0 == 0xEE || b0 == 0xEF) {
      n = 3;
      ok = in(at(1), 0x80, 0xBF) && in(at(2), 0x80, 0xBF);
    } else if (b0 == 0xED) {
      n = 3;
      ok = in(at(1), 0x80, 0x9F) && in(at(2), 0x80, 0xBF);
    } else if (b0 == 0xF0) {
      n = 4;
      ok = in(at(1), 0x90, 0xBF) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF);
    } else if (in(b0, 0xF1, 0xF3)) {
      n = 4;
      ok = in(at(1), 0x80, 0xBF) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF);
    } else if (b0 == 0xF4) {
      n = 4;
      ok = in(at(1), 0x80, 0x8F) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF);
    }
    if (!ok) return false;
    p_ += n;
    return true;
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)? ; integers that fit 64
  // bits are integers (negative ones signed), anything else a finite double.
  bool Number() {
    const char* start = p_;
    const bool negative = Peek() == '-';
    if (negative) ++p_;
    const auto digit = [&] { return p_ < end_ && *p_ >= '0' && *p_ <= '9'; };
    if (!digit()) return false;
    if (*p_ == '0') {
      ++p_;
    } else {
      while (digit()) ++p_;
    }
    bool integer = true;
    if (p_ < end_ && *p_ == '.') {
      integer = false;
      ++p_;
      if (!digit()) return false;
      while (digit()) ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      integer = false;
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!digit()) return false;
      while (digit()) ++p_;
    }
    if (integer) {
      const char* d = start + (negative ? 1 : 0);
      std::uint64_t v = 0;
      bool fits = true;
      if (p_ - d <= 19) {  // 19 digits always fit in 64 bits
        for (; d < p_; ++d) v = v * 10 + static_cast<unsigned>(*d - '0');
      }
      for (; d < p_; ++d) {
        const unsigned digitValue = static_cast<unsigned>(*d - '0');
        if (v > (UINT64_MAX - digitValue) / 10) {
          fits = false;
          break;
        }
        v = v * 10 + digitValue;
      }
      if (fits && !negative) {
        handler_.Uint(v);
        return true;
      }
      if (fits && v <= static_cast<std::uint64_t>(INT64_MAX) + 1) {
        handler_.Int(v == static_cast<std::uint64_t>(INT64_MAX) + 1 ? INT64_MIN : -static_cast<std::int64_t>(v));
        return true;
      }
    }
    double d = 0;
    const auto res = std::from_chars(start, p_, d);
    if (res.ec != std::errc() || res.ptr != p_) {
      // Out of range: strtod gives what nlohmann gets (0 or a denormal for
      // an underflow, infinity for an overflow).
      const std::string copy(start, p_);
      d = std::strtod(copy.c_str(), nullptr);
    }
    if (!std::isfinite(d)) return false;
    handler_.Float(d);
    return true;
  }

  const char* p_;
  const char* end_;
  Handler& handler_;
  std::string buffer_;  // a string with escapes, decoded
  std::vector<bool> open_;
};

// Reads `text` into `handler`; false when it is not valid JSON.
template <class Handler>
bool ReadJsonEvents(std::string_view text, Handler& handler) {
  return JsonEventReader<Handler>(text, handler).Read();
}

}  // namespace engine
