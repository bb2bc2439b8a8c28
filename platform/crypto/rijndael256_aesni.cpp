#include "platform/crypto/rijndael256_aesni.h"

#if defined(__x86_64__)
#include <immintrin.h>

#include <array>

namespace engine::rijndael256_hw {
namespace {

constexpr int kRounds = 14;
constexpr int kShift[4] = {0, 1, 3, 4};  // Rijndael-256's row shifts (columns)

// For each half of the state: which half each byte position is taken from
// (blend mask, 0x80 = the second half) and the shuffle that then places it.
// State byte 4 * column + row. The inverse round needs, for byte (c, r) of
// half h, the state byte of column 4h + ((c + r) mod 4) - shift[r]: AES's
// own inverse row shift then moves it to where Rijndael-256's would.
struct Routing {
  std::array<std::array<uint8_t, 16>, 2> blend{};
  std::array<std::array<uint8_t, 16>, 2> shuffle{};
};

constexpr Routing MakeInverseRouting() {
  Routing t;
  for (int h = 0; h < 2; ++h)
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) {
        const int column = (4 * h + (c + r) % 4 - kShift[r] + 8) % 8;
        const int position = 4 * (column % 4) + r;
        t.blend[h][position] = column >= 4 ? 0x80 : 0;
        t.shuffle[h][4 * c + r] = static_cast<uint8_t>(position);
      }
  return t;
}

constexpr Routing kInverse = MakeInverseRouting();

struct Lanes {
  __m128i blend0, blend1, shuffle0, shuffle1;
};

__attribute__((target("aes,sse4.1"))) inline __m128i Load(const void* p) {
  return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

// One inverse round (or the last one) on a state held as two halves.
template <bool kLast>
__attribute__((target("aes,sse4.1"))) inline void Round(__m128i& a, __m128i& b, const Lanes& l, __m128i k0,
                                                        __m128i k1) {
  const __m128i x = _mm_shuffle_epi8(_mm_blendv_epi8(a, b, l.blend0), l.shuffle0);
  const __m128i y = _mm_shuffle_epi8(_mm_blendv_epi8(a, b, l.blend1), l.shuffle1);
  if constexpr (kLast) {
    a = _mm_aesdeclast_si128(x, k0);
    b = _mm_aesdeclast_si128(y, k1);
  } else {
    a = _mm_aesdec_si128(x, k0);
    b = _mm_aesdec_si128(y, k1);
  }
}

// N blocks at once, in place; `previous` is the ciphertext block before the first.
template <int N>
__attribute__((target("aes,sse4.1"))) void DecryptBlocks(const __m128i* k, const Lanes& l, __m128i& prev0,
                                                         __m128i& prev1, uint8_t* data) {
  __m128i a[N], b[N], c0[N], c1[N];
  for (int i = 0; i < N; ++i) {
    c0[i] = Load(data + 32 * i);
    c1[i] = Load(data + 32 * i + 16);
    a[i] = _mm_xor_si128(c0[i], k[0]);
    b[i] = _mm_xor_si128(c1[i], k[1]);
  }
  for (int round = 1; round < kRounds; ++round)
    for (int i = 0; i < N; ++i) Round<false>(a[i], b[i], l, k[2 * round], k[2 * round + 1]);
  for (int i = 0; i < N; ++i) Round<true>(a[i], b[i], l, k[2 * kRounds], k[2 * kRounds + 1]);
  for (int i = 0; i < N; ++i) {
    const __m128i p0 = i == 0 ? prev0 : c0[i - 1], p1 = i == 0 ? prev1 : c1[i - 1];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(data + 32 * i), _mm_xor_si128(a[i], p0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(data + 32 * i + 16), _mm_xor_si128(b[i], p1));
  }
  prev0 = c0[N - 1];
  prev1 = c1[N - 1];
}

}  // namespace

bool Available() {
  static const bool has = __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse4.1");
  return has;
}

__attribute__((target("aes,sse4.1"))) void DecryptCbc(const uint32_t* keys, uint8_t* chain, uint8_t* data,
                                                      std::size_t blocks) {
  __m128i k[2 * (kRounds + 1)];
  for (int i = 0; i < 2 * (kRounds + 1); ++i) k[i] = Load(keys + 4 * i);
  const Lanes l{Load(kInverse.blend[0].data()), Load(kInverse.blend[1].data()), Load(kInverse.shuffle[0].data()),
                Load(kInverse.shuffle[1].data())};
  __m128i prev0 = Load(chain), prev1 = Load(chain + 16);
  std::size_t i = 0;
  for (; i + 4 <= blocks; i += 4) DecryptBlocks<4>(k, l, prev0, prev1, data + 32 * i);
  for (; i < blocks; ++i) DecryptBlocks<1>(k, l, prev0, prev1, data + 32 * i);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(chain), prev0);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(chain + 16), prev1);
}

}  // namespace engine::rijndael256_hw

#else

namespace engine::rijndael256_hw {

bool Available() { return false; }
void DecryptCbc(const uint32_t*, uint8_t*, uint8_t*, std::size_t) {}

}  // namespace engine::rijndael256_hw

#endif
