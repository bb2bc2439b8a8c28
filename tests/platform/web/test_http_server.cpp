#include "test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace engine::test {
namespace {

std::string Response(std::string_view status, std::string_view body, std::string_view extraHeaders = {}) {
  std::string out = "HTTP/1.1 " + std::string(status) + "\r\n";
  out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  out += extraHeaders;
  out += "Connection: close\r\n\r\n";
  out += body;
  return out;
}

std::string HeaderValue(const std::string& request, std::string_view name) {
  const std::string key = "\r\n" + std::string(name) + ":";
  const auto at = request.find(key);
  if (at == std::string::npos) return {};
  auto begin = at + key.size();
  while (begin < request.size() && request[begin] == ' ') ++begin;
  return request.substr(begin, request.find("\r\n", begin) - begin);
}

}  // namespace

TestHttpServer::TestHttpServer() {
  listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 16) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  port = ntohs(address.sin_port);
  acceptThread = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
  stopping = true;
  acceptThread.join();
  ::close(listener);
  for (auto& worker : workers) worker.join();
}

std::string TestHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

void TestHttpServer::AcceptLoop() {
  while (!stopping) {
    pollfd waiting{listener, POLLIN, 0};
    if (::poll(&waiting, 1, 10) <= 0) continue;
    const int socket = ::accept(listener, nullptr, nullptr);
    if (socket < 0) continue;
    std::lock_guard lock(workersMutex);
    workers.emplace_back([this, socket] { Serve(socket); });
  }
}

void TestHttpServer::Serve(int socket) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos && !stopping) {
    pollfd waiting{socket, POLLIN, 0};
    if (::poll(&waiting, 1, 10) <= 0) continue;
    const auto got = ::recv(socket, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  // "GET /path?query HTTP/1.1"
  const auto pathBegin = request.find(' ') + 1;
  const std::string target = request.substr(pathBegin, request.find(' ', pathBegin) - pathBegin);
  const auto mark = target.find('?');
  const std::string path = target.substr(0, mark);
  const std::string query = mark == std::string::npos ? "" : target.substr(mark + 1);

  if (path == "/hello") {
    SendAll(socket, Response("200 OK", "hello world"));
  } else if (path == "/slow") {
    Wait(5.0);
    SendAll(socket, Response("200 OK", "late"));
  } else if (path == "/truncated") {
    SendAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly ten b");
  } else if (path == "/redirect") {
    SendAll(socket, Response("302 Found", "", "Location: /hello\r\n"));
  } else if (path == "/to-file") {
    SendAll(socket, Response("302 Found", "", "Location: file://" + query + "\r\n"));
  } else if (path == "/big") {
    SendAll(socket, Response("200 OK", std::string(std::stoul(query), 'x')));
  } else if (path == "/big-unsized") {
    SendAll(socket, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(std::stoul(query), 'x'));
  } else if (path == "/agent") {
    SendAll(socket, Response("200 OK", HeaderValue(request, "User-Agent")));
  } else {
    SendAll(socket, Response("404 Not Found", "no such page"));
  }
  ::shutdown(socket, SHUT_RDWR);
  ::close(socket);
}

void TestHttpServer::SendAll(int socket, std::string_view data) const {
  while (!data.empty()) {
    const auto sent = ::send(socket, data.data(), data.size(), MSG_NOSIGNAL);
    if (sent <= 0) return;  // the client went away (for instance after its time-out)
    data.remove_prefix(static_cast<std::size_t>(sent));
  }
}

void TestHttpServer::Wait(double seconds) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!stopping && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace engine::test
