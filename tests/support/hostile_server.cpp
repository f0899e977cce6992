// The loopback backend as a program of its own, so the real program can be
// pointed at a server that misbehaves on purpose and measured from outside.
//
//   hostile_server [--config-dir DIR] [--deep-arrays N | --deep-objects N]
//
// With --config-dir it first points the preferences in DIR at itself (the
// server address and an anonymous key), so a program started with
// TILORA_CONFIG_DIR=DIR connects to it. It prints "listening <address>"
// once it serves. Deep, every table read is answered with one reply of N
// arrays (or objects) inside one another; normal, it answers from its
// tables. Standard input takes one command a line: "normal",
// "deep-arrays N", "deep-objects N", "requests" (prints how many requests
// it took, and how many of them it answered deep) and "quit".
#include <charconv>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "core/backend/supabase_backend_config.hpp"
#include "core/base/preference_store.hpp"
#include "tests/support/loopback_backend.hpp"

namespace {

using tilora::testing::LoopbackBackend;
using tilora::testing::ScriptedReply;

std::optional<std::size_t> count(std::string_view text) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
  return value;
}

std::string deepArrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string deepObjects(std::size_t depth) {
  std::string body;
  body.reserve(depth * 6 + 1);
  for (std::size_t i = 0; i < depth; ++i) body += "{\"a\":";
  body += '1';
  body.append(depth, '}');
  return body;
}

class HostileServer {
 public:
  void normal() {
    backend_.clearScripts();
    deep_ = false;
  }
  void deep(std::string body) {
    backend_.clearScripts();
    for (const std::string& table : LoopbackBackend::standardTables()) {
      backend_.script("GET", "/rest/v1/" + table, ScriptedReply{.status = 200, .body = body}, -1);
    }
    deep_ = true;
    deepFrom_ = backend_.requests().size();
  }
  std::string requests() const {
    const std::size_t taken = backend_.requests().size();
    std::size_t deepAnswered = 0;
    if (deep_) {
      const auto all = backend_.requests();
      for (std::size_t i = deepFrom_; i < all.size(); ++i) {
        if (all[i].method == "GET") ++deepAnswered;
      }
    }
    return "requests " + std::to_string(taken) + " deep " + std::to_string(deepAnswered);
  }
  std::string address() const { return backend_.baseURL(); }

 private:
  LoopbackBackend backend_;
  bool deep_ = false;
  std::size_t deepFrom_ = 0;
};

bool apply(HostileServer& server, std::string_view mode, std::string_view depthText) {
  const auto depth = count(depthText);
  if (!depth) return false;
  if (mode == "--deep-arrays" || mode == "deep-arrays") {
    server.deep(deepArrays(*depth));
    return true;
  }
  if (mode == "--deep-objects" || mode == "deep-objects") {
    server.deep(deepObjects(*depth));
    return true;
  }
  return false;
}

int usage() {
  std::cerr << "usage: hostile_server [--config-dir DIR] [--deep-arrays N | --deep-objects N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  HostileServer server;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (i + 1 >= argc) return usage();
    const std::string_view value = argv[++i];
    if (argument == "--config-dir") {
      tilora::FilePreferenceStore store{std::string(value)};
      store.setString(tilora::SupabaseBackendConfig::supabaseURLDefaultsKey, server.address());
      store.setString(tilora::SupabaseBackendConfig::supabaseAnonKeyDefaultsKey, "hostile-anon-key");
    } else if (!apply(server, argument, value)) {
      return usage();
    }
  }
  std::cout << "listening " << server.address() << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::string_view command = line;
    const auto space = command.find(' ');
    if (command == "quit") break;
    if (command == "normal") {
      server.normal();
      std::cout << "normal" << std::endl;
    } else if (command == "requests") {
      std::cout << server.requests() << std::endl;
    } else if (space != std::string_view::npos && apply(server, command.substr(0, space), command.substr(space + 1))) {
      std::cout << command.substr(0, space) << std::endl;
    } else {
      std::cout << "unknown command: " << line << std::endl;
    }
  }
  return 0;
}
