// The writer of the kill loop: says -1 (4 bytes) on standard output, opens
// the store in the folder given, goes on
// counting from the saved "counter", and after each pair of accepted writes
// reports the number on standard output (4 bytes). A log line from the store
// means it found damage (exit 4), except for the empty file a kill leaves
// when it comes while the file is being created. A refused write: exit 3.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/store/key_value_store.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::int32_t opening = -1;  // tells the loop the store is being opened now
  if (::write(1, &opening, sizeof opening) != sizeof opening) return 5;
  bool logged = false;
  auto store = engine::KeyValueStore::Open(argv[1], [&](const std::string& line) {
    if (line.find("was an empty file (0 bytes)") != std::string::npos) return;
    std::fprintf(stderr, "store_kill_child: %s\n", line.c_str());
    logged = true;
  });
  if (logged) return 4;
  for (std::int32_t i = store->GetInt("counter", 0) + 1;; ++i) {
    if (!store->SetString(std::string("k").append(std::to_string(i % 32)), std::to_string(i)) || !store->SetInt("counter", i)) return 3;
    if (i % 64 == 0 && !store->Flush()) return 3;
    if (::write(1, &i, sizeof i) != sizeof i) return 5;
  }
}
