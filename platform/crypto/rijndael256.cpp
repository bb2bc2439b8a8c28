#include "platform/crypto/rijndael256.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/crypto/crypto_error.h"
#include "platform/crypto/rijndael256_aesni.h"

// Words hold one state column with row 0 in the low byte, so a column is a
// little-endian load of four input bytes. With Nb = 8 the rows shift left by
// 0, 1, 3 and 4 columns; decryption uses the equivalent inverse cipher (the
// inverse mix is folded into the middle round keys).

namespace engine {
namespace {

constexpr uint8_t XTime(uint8_t x) { return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0)); }

constexpr uint8_t Mul(uint8_t a, uint8_t b) {
  uint8_t product = 0;
  while (b != 0) {
    if (b & 1) product ^= a;
    a = XTime(a);
    b >>= 1;
  }
  return product;
}

constexpr uint8_t Rotl8(uint8_t x, int n) { return static_cast<uint8_t>((x << n) | (x >> (8 - n))); }
constexpr uint32_t Rotl32(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

constexpr uint32_t Column(uint8_t r0, uint8_t r1, uint8_t r2, uint8_t r3) {
  return uint32_t{r0} | uint32_t{r1} << 8 | uint32_t{r2} << 16 | uint32_t{r3} << 24;
}

struct Tables {
  uint8_t sbox[256]{};
  uint8_t inverseSbox[256]{};
  uint32_t encrypt[4][256]{};  // SubBytes + MixColumns for each source row
  uint32_t decrypt[4][256]{};  // InvSubBytes + InvMixColumns for each source row
};

constexpr Tables MakeTables() {
  Tables t;
  // The S-box: multiplicative inverse in GF(2^8) followed by the affine map.
  // p walks the powers of the generator 3 while q walks the powers of its
  // inverse, so q is the inverse of p at every step.
  uint8_t p = 1;
  uint8_t q = 1;
  do {
    p = static_cast<uint8_t>(p ^ (p << 1) ^ ((p & 0x80) ? 0x1b : 0));
    q = static_cast<uint8_t>(q ^ (q << 1));
    q = static_cast<uint8_t>(q ^ (q << 2));
    q = static_cast<uint8_t>(q ^ (q << 4));
    if (q & 0x80) q ^= 0x09;
    t.sbox[p] = static_cast<uint8_t>(q ^ Rotl8(q, 1) ^ Rotl8(q, 2) ^ Rotl8(q, 3) ^ Rotl8(q, 4) ^ 0x63);
  } while (p != 1);
  t.sbox[0] = 0x63;
  for (int i = 0; i < 256; ++i) t.inverseSbox[t.sbox[i]] = static_cast<uint8_t>(i);

  for (int i = 0; i < 256; ++i) {
    const uint8_t s = t.sbox[i];
    const uint32_t e = Column(Mul(s, 2), s, s, Mul(s, 3));
    const uint8_t v = t.inverseSbox[i];
    const uint32_t d = Column(Mul(v, 14), Mul(v, 9), Mul(v, 13), Mul(v, 11));
    for (int row = 0; row < 4; ++row) {
      t.encrypt[row][i] = row == 0 ? e : Rotl32(e, 8 * row);
      t.decrypt[row][i] = row == 0 ? d : Rotl32(d, 8 * row);
    }
  }
  return t;
}

constexpr Tables kTables = MakeTables();

constexpr uint8_t Byte(uint32_t w, int row) { return static_cast<uint8_t>(w >> (8 * row)); }

inline uint32_t Load(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

inline void Store(uint32_t w, uint8_t* p) {
  p[0] = Byte(w, 0);
  p[1] = Byte(w, 1);
  p[2] = Byte(w, 2);
  p[3] = Byte(w, 3);
}

constexpr uint32_t SubWord(uint32_t w) {
  return Column(kTables.sbox[Byte(w, 0)], kTables.sbox[Byte(w, 1)], kTables.sbox[Byte(w, 2)], kTables.sbox[Byte(w, 3)]);
}

// Column j of the next state takes row r from column j + shift[r] (encrypt)
// or j - shift[r] (decrypt), shift = {0, 1, 3, 4}.
template <size_t J>
inline uint32_t EncryptColumn(const uint32_t* s, const uint32_t* rk) {
  return kTables.encrypt[0][Byte(s[J], 0)] ^ kTables.encrypt[1][Byte(s[(J + 1) & 7], 1)] ^
         kTables.encrypt[2][Byte(s[(J + 3) & 7], 2)] ^ kTables.encrypt[3][Byte(s[(J + 4) & 7], 3)] ^ rk[J];
}

template <size_t J>
inline uint32_t DecryptColumn(const uint32_t* s, const uint32_t* rk) {
  return kTables.decrypt[0][Byte(s[J], 0)] ^ kTables.decrypt[1][Byte(s[(J + 7) & 7], 1)] ^
         kTables.decrypt[2][Byte(s[(J + 5) & 7], 2)] ^ kTables.decrypt[3][Byte(s[(J + 4) & 7], 3)] ^ rk[J];
}

template <size_t J>
inline uint32_t EncryptLastColumn(const uint32_t* s, const uint32_t* rk) {
  return Column(kTables.sbox[Byte(s[J], 0)], kTables.sbox[Byte(s[(J + 1) & 7], 1)],
                kTables.sbox[Byte(s[(J + 3) & 7], 2)], kTables.sbox[Byte(s[(J + 4) & 7], 3)]) ^
         rk[J];
}

template <size_t J>
inline uint32_t DecryptLastColumn(const uint32_t* s, const uint32_t* rk) {
  return Column(kTables.inverseSbox[Byte(s[J], 0)], kTables.inverseSbox[Byte(s[(J + 7) & 7], 1)],
                kTables.inverseSbox[Byte(s[(J + 5) & 7], 2)], kTables.inverseSbox[Byte(s[(J + 4) & 7], 3)]) ^
         rk[J];
}

template <size_t... J>
inline void EncryptRound(const uint32_t* s, uint32_t* out, const uint32_t* rk, std::index_sequence<J...>) {
  ((out[J] = EncryptColumn<J>(s, rk)), ...);
}

template <size_t... J>
inline void DecryptRound(const uint32_t* s, uint32_t* out, const uint32_t* rk, std::index_sequence<J...>) {
  ((out[J] = DecryptColumn<J>(s, rk)), ...);
}

template <size_t... J>
inline void EncryptLastRound(const uint32_t* s, uint32_t* out, const uint32_t* rk, std::index_sequence<J...>) {
  ((out[J] = EncryptLastColumn<J>(s, rk)), ...);
}

template <size_t... J>
inline void DecryptLastRound(const uint32_t* s, uint32_t* out, const uint32_t* rk, std::index_sequence<J...>) {
  ((out[J] = DecryptLastColumn<J>(s, rk)), ...);
}

constexpr auto kColumnIndexes = std::make_index_sequence<8>{};

}  // namespace

Rijndael256::Rijndael256(std::span<const uint8_t> key) {
  if (key.size() != 16 && key.size() != 24 && key.size() != 32) {
    throw CryptoError("Rijndael key must be 16, 24 or 32 bytes, got " + std::to_string(key.size()));
  }
  const size_t nk = key.size() / 4;
  uint32_t* w = encryptKeys_.data();
  for (size_t i = 0; i < nk; ++i) w[i] = Load(key.data() + 4 * i);
  uint8_t roundConstant = 1;
  for (size_t i = nk; i < kScheduleWords; ++i) {
    uint32_t temp = w[i - 1];
    if (i % nk == 0) {
      // RotWord moves row 0 to row 3, which is a right rotation here.
      temp = SubWord((temp >> 8) | (temp << 24)) ^ roundConstant;
      roundConstant = XTime(roundConstant);
    } else if (nk > 6 && i % nk == 4) {
      temp = SubWord(temp);
    }
    w[i] = w[i - nk] ^ temp;
  }

  // Inverse cipher keys: rounds in reverse order, the inner ones passed
  // through InvMixColumns (table lookups of S[b] undo the inverse S-box).
  for (int round = 0; round <= kRounds; ++round) {
    const uint32_t* from = encryptKeys_.data() + kColumns * (kRounds - round);
    uint32_t* to = decryptKeys_.data() + kColumns * round;
    for (int j = 0; j < kColumns; ++j) {
      const uint32_t k = from[j];
      if (round == 0 || round == kRounds) {
        to[j] = k;
      } else {
        to[j] = kTables.decrypt[0][kTables.sbox[Byte(k, 0)]] ^ kTables.decrypt[1][kTables.sbox[Byte(k, 1)]] ^
                kTables.decrypt[2][kTables.sbox[Byte(k, 2)]] ^ kTables.decrypt[3][kTables.sbox[Byte(k, 3)]];
      }
    }
  }
}

void Rijndael256::EncryptBlock(std::span<const uint8_t, kBlockSize> in, std::span<uint8_t, kBlockSize> out) const {
  const uint32_t* rk = encryptKeys_.data();
  uint32_t a[kColumns];
  uint32_t b[kColumns];
  for (int j = 0; j < kColumns; ++j) a[j] = Load(in.data() + 4 * j) ^ rk[j];
  // Rounds 1..13 alternate between the two state buffers; the last round
  // has no MixColumns.
  EncryptRound(a, b, rk += kColumns, kColumnIndexes);
  for (int pair = 0; pair < 6; ++pair) {
    EncryptRound(b, a, rk += kColumns, kColumnIndexes);
    EncryptRound(a, b, rk += kColumns, kColumnIndexes);
  }
  EncryptLastRound(b, a, rk += kColumns, kColumnIndexes);
  for (int j = 0; j < kColumns; ++j) Store(a[j], out.data() + 4 * j);
}

void Rijndael256::DecryptBlock(std::span<const uint8_t, kBlockSize> in, std::span<uint8_t, kBlockSize> out) const {
  const uint32_t* rk = decryptKeys_.data();
  uint32_t a[kColumns];
  uint32_t b[kColumns];
  for (int j = 0; j < kColumns; ++j) a[j] = Load(in.data() + 4 * j) ^ rk[j];
  DecryptRound(a, b, rk += kColumns, kColumnIndexes);
  for (int pair = 0; pair < 6; ++pair) {
    DecryptRound(b, a, rk += kColumns, kColumnIndexes);
    DecryptRound(a, b, rk += kColumns, kColumnIndexes);
  }
  DecryptLastRound(b, a, rk += kColumns, kColumnIndexes);
  for (int j = 0; j < kColumns; ++j) Store(a[j], out.data() + 4 * j);
}

void Rijndael256::DecryptCbc(std::span<uint8_t> blocks, std::span<uint8_t, kBlockSize> chain) const {
  const size_t count = blocks.size() / kBlockSize;
  if (rijndael256_hw::Available()) {
    rijndael256_hw::DecryptCbc(decryptKeys_.data(), chain.data(), blocks.data(), count);
    return;
  }
  std::array<uint8_t, kBlockSize> saved;
  for (size_t i = 0; i < count; ++i) {
    const std::span<uint8_t, kBlockSize> block(blocks.data() + i * kBlockSize, kBlockSize);
    std::copy(block.begin(), block.end(), saved.begin());
    DecryptBlock(block, block);
    for (size_t b = 0; b < kBlockSize; ++b) block[b] ^= chain[b];
    std::copy(saved.begin(), saved.end(), chain.begin());
  }
}

}  // namespace engine
