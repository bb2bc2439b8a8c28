// Rijndael-256 CBC decryption on the processor's AES instructions (x86-64
// AES-NI with SSE4.1). Each AES round works on one 128-bit half of the
// 256-bit state; a byte blend and shuffle before it turn AES's row shift
// into Rijndael-256's, so a round is two AES rounds. Blocks are independent
// in CBC decryption, so four are decrypted side by side.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::rijndael256_hw {

// True when this processor has the instructions (checked once).
bool Available();

// Decrypts `blocks` 32-byte blocks of `data` in place with the equivalent
// inverse cipher's 15 round keys of 8 words (`keys`); `chain` is the IV on
// entry and the last ciphertext block on return. Call only when Available().
void DecryptCbc(const uint32_t* keys, uint8_t* chain, uint8_t* data, std::size_t blocks);

}  // namespace engine::rijndael256_hw
