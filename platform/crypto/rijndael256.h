#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

// The Rijndael block cipher with a 256-bit block (Nb = 8) and a 128-, 192-
// or 256-bit key; always 14 rounds. This is not AES: AES fixes the block at
// 128 bits. Table-driven (CBC decryption on the AES instructions where the
// processor has them); the key schedule is expanded once on construction
// and the block functions allocate nothing.
class Rijndael256 {
 public:
  static constexpr size_t kBlockSize = 32;

  // Throws CryptoError unless the key is 16, 24 or 32 bytes long.
  explicit Rijndael256(std::span<const uint8_t> key);

  // One block; in and out may be the same memory.
  void EncryptBlock(std::span<const uint8_t, kBlockSize> in, std::span<uint8_t, kBlockSize> out) const;
  void DecryptBlock(std::span<const uint8_t, kBlockSize> in, std::span<uint8_t, kBlockSize> out) const;
  // CBC decryption of whole blocks in place: `chain` holds the IV on entry
  // and the last ciphertext block on return. On the processor's AES
  // instructions when it has them.
  void DecryptCbc(std::span<uint8_t> blocks, std::span<uint8_t, kBlockSize> chain) const;

 private:
  static constexpr int kColumns = 8;
  static constexpr int kRounds = 14;
  static constexpr size_t kScheduleWords = kColumns * (kRounds + 1);

  std::array<uint32_t, kScheduleWords> encryptKeys_{};
  std::array<uint32_t, kScheduleWords> decryptKeys_{};  // for the equivalent inverse cipher
};

}  // namespace engine
