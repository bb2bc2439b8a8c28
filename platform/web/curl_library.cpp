#include "platform/web/curl_library.h"

#include <dlfcn.h>

namespace engine {

namespace {

template <class F>
bool Bind(void* handle, const char* name, F& fn) {
  fn = reinterpret_cast<F>(::dlsym(handle, name));
  return fn != nullptr;
}

const CurlLibrary* Open() {
  // Kept open for the rest of the process: handles may live until exit.
  void* handle = ::dlopen(GAME_CURL_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  static CurlLibrary lib;
  const bool bound = Bind(handle, "curl_global_init", lib.global_init) &&
                     Bind(handle, "curl_multi_init", lib.multi_init) &&
                     Bind(handle, "curl_multi_add_handle", lib.multi_add_handle) &&
                     Bind(handle, "curl_multi_remove_handle", lib.multi_remove_handle) &&
                     Bind(handle, "curl_multi_perform", lib.multi_perform) &&
                     Bind(handle, "curl_multi_info_read", lib.multi_info_read) &&
                     Bind(handle, "curl_multi_cleanup", lib.multi_cleanup) &&
                     Bind(handle, "curl_easy_init", lib.easy_init) &&
                     Bind(handle, "curl_easy_setopt", lib.easy_setopt) &&
                     Bind(handle, "curl_easy_getinfo", lib.easy_getinfo) &&
                     Bind(handle, "curl_easy_strerror", lib.easy_strerror) &&
                     Bind(handle, "curl_easy_cleanup", lib.easy_cleanup);
  // libcurl needs one process-wide initialisation before the first handle.
  if (!bound || lib.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
  return &lib;
}

}  // namespace

const CurlLibrary* Curl() {
  static const CurlLibrary* const lib = Open();
  return lib;
}

}  // namespace engine
