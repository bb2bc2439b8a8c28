/*
 * Reads the build id out of the program headers the loader has mapped, so the executable's file
 * isn't opened. BuildId walks the loaded objects once and keeps the text.
 */
#include "app/replay/build_id.h"

#include <elf.h>
#include <link.h>

#include <cstring>

namespace game::app {

namespace {

int FindBuildId(dl_phdr_info* info, size_t, void* data) {
  auto& out = *static_cast<std::string*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
    const auto* end = at + ph.p_memsz;
    // Notes follow one another: a header, the name, then the data.
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
      const unsigned char* name = at + sizeof(ElfW(Nhdr));
      // Name and data are each padded to 4 bytes: a size of 5 takes (5 + 3) & ~3 = 8.
      const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
      if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        static const char kHex[] = "0123456789abcdef";
        for (unsigned k = 0; k < note->n_descsz; ++k) {
          // High half first, so byte 0xa7 gives "a7".
          out += kHex[desc[k] >> 4];
          out += kHex[desc[k] & 15];
        }
        return 1;
      }
      at = desc + ((note->n_descsz + 3) & ~3u);
    }
  }
  // A nonzero result ends the walk.
  return 1;  // only the executable itself, the first object listed
}

}  // namespace

std::string BuildId() {
  static const std::string id = [] {
    std::string found;
    dl_iterate_phdr(FindBuildId, &found);
    return found.empty() ? std::string("unknown") : found;
  }();
  return id;
}

}  // namespace game::app
