#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Rijndael-256 in CBC mode with PKCS#7 padding to 32-byte blocks. The key is
// 16, 24 or 32 bytes, the IV 32 bytes; anything else throws CryptoError.

// Always adds padding (1..32 bytes), so the result is one block longer than
// the plaintext rounded down to whole blocks.
std::vector<uint8_t> Rijndael256CbcEncrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                           std::span<const uint8_t> plain);

// Throws CryptoError when the ciphertext is empty or not whole blocks, or when
// the padding is not valid PKCS#7 (which is what a wrong key almost always
// produces).
std::vector<uint8_t> Rijndael256CbcDecrypt(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                           std::span<const uint8_t> cipher);

// As Rijndael256CbcDecrypt, decrypting over the ciphertext; returns the
// plaintext length (the plaintext is the first bytes of data).
size_t Rijndael256CbcDecryptInPlace(std::span<const uint8_t> key, std::span<const uint8_t> iv, std::span<uint8_t> data);

}  // namespace engine
