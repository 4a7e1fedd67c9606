// Hosted services over HTTP: anonymous sign-in by POST to the authentication address, and
// nodes read as "{database}/{path}.json?auth={token}", where the answer null means no node.
// Every read asks the server afresh, so a node kept synchronised is current whenever it is read.
// Every request is bounded by time and size limits, and redirects are answers, not followed: the
// addresses name the services themselves, and a token must not travel to another address.
#pragma once

#include <memory>
#include <string>

#include "platform/database/hosted_services.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "platform/http/http_message.hpp"

namespace tw::platform {

struct RestEndpoints {
  std::string databaseUrl;
  std::string authUrl;
};

class RestHostedServices : public HostedServices {
 public:
  // Completions arrive through `queue`; the HTTP client registers with `pump`, which the frame
  // loop polls (both the world's; tests may pass their own).
  // Every request is bounded by `limits`.
  RestHostedServices(RestEndpoints endpoints, MainThreadQueue& queue, ServicePump* pump,
                     RequestLimits limits = {});
  // Once the services, their database and every reference are gone, requests still running
  // are cancelled and their completions never delivered.
  ~RestHostedServices() override;

  // Available when both addresses are well-formed http or https addresses; nothing is sent.
  void CheckAndFixDependencies(DependencyCallback callback) override;
  void SignInAnonymously(SignInCallback callback) override;
  std::optional<HostedUser> currentUser() const override;
  std::shared_ptr<HostedDatabase> DefaultDatabase() override { return database_; }

 private:
  struct Session;
  class Database;
  std::shared_ptr<Session> session_;
  std::shared_ptr<HostedDatabase> database_;
};

}  // namespace tw::platform
