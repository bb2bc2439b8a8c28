#pragma once

// Private to platform/web: libcurl, opened on the first request rather than
// linked, so a game that never goes online does not pay for loading libcurl
// and its TLS and name-resolution libraries at start-up.

#include <curl/curl.h>

namespace engine {

struct CurlLibrary {
  CURLcode (*global_init)(long flags);
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURLMcode (*multi_cleanup)(CURLM*);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  const char* (*easy_strerror)(CURLcode);
  void (*easy_cleanup)(CURL*);
};

// libcurl, opened and initialised once per process; null when it cannot be
// opened or initialised (every request then fails to start).
const CurlLibrary* Curl();

}  // namespace engine
