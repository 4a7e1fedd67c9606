// A hosted JSON database on loopback as the REST services see one: anonymous sign-in, and node
// reads that answer what the hosted database would store, which holds no nulls.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "support/loopback_server.hpp"

namespace tw::platform::testing {

struct HostedUserAnswer {
  std::string idToken = "t-1";
  std::string localId = "player";
  std::string displayName = "Ann";
};

class HostedDatabaseServer {
 public:
  static constexpr const char* kAuthPath = "/auth";
  static constexpr const char* kDatabasePath = "/db";

  // Serves `database`, whose root children are the nodes: POST /auth answers `user`; GET
  // /db/{path}.json?auth={idToken} answers the node at `path` ("A/B" walks nested members), or
  // null when there is none; another token is refused with 401. `moreRoutes` adds other handlers
  // first.
  explicit HostedDatabaseServer(nlohmann::ordered_json database, HostedUserAnswer user = {},
                                const std::function<void(httplib::Server&)>& moreRoutes = {});

  std::string DatabaseUrl() const { return server_.Url(kDatabasePath); }
  std::string AuthUrl() const { return server_.Url(kAuthPath); }
  std::string Url(const std::string& path) const { return server_.Url(path); }

  // What the hosted database keeps of `json`: every null member dropped, at every depth, as
  // writing a null removes a member.
  static nlohmann::ordered_json WithoutNulls(nlohmann::ordered_json json);

 private:
  nlohmann::ordered_json stored_;
  HostedUserAnswer user_;
  LoopbackServer server_;
};

}  // namespace tw::platform::testing
