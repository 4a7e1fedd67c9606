// The loopback hosted database: the stored tree without nulls, sign-in and node reads.
#include "support/hosted_database_server.hpp"

#include <string_view>
#include <utility>

namespace tw::platform::testing {
namespace {

using Json = nlohmann::ordered_json;

// The node at "A/B/C", or null.
Json NodeAt(const Json& root, std::string_view path) {
  // Walks by pointer, so only the node found is copied. For "A/B" the first round looks up "A" and
  // leaves "B"; the second leaves an empty path, which ends the loop.
  const Json* node = &root;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string key(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // A scalar or array on the way also ends in null, so "A/0" does not index an array.
    if (!node->is_object() || !node->contains(key)) return nullptr;
    node = &(*node)[key];
  }
  return *node;
}

}  // namespace

Json HostedDatabaseServer::WithoutNulls(Json json) {
  if (json.is_object()) {
    for (auto member = json.begin(); member != json.end();) {
      if (member->is_null()) {
        // erase returns the member that followed, so advancing here as well would skip it.
        member = json.erase(member);
      } else {
        *member = WithoutNulls(std::move(*member));
        ++member;
      }
    }
  } else if (json.is_array()) {
    // Elements keep their positions, and a null element stays: [null, {"a": null}] becomes [null,
    // {}].
    for (Json& element : json) element = WithoutNulls(std::move(element));
  }
  return json;
}

// stored_ and user_ are declared before server_, so they exist before its thread can answer and
// outlive it.
HostedDatabaseServer::HostedDatabaseServer(Json database, HostedUserAnswer user,
                                           const std::function<void(httplib::Server&)>& moreRoutes)
    : stored_(WithoutNulls(std::move(database))),
      user_(std::move(user)),
      server_([this, &moreRoutes](httplib::Server& s, Gate&) {
        if (moreRoutes) moreRoutes(s);
        s.Post(kAuthPath, [this](const httplib::Request&, httplib::Response& r) {
          const Json answer = {{"idToken", user_.idToken},
                               {"localId", user_.localId},
                               {"displayName", user_.displayName}};
          r.set_content(answer.dump(), "application/json");
        });
        // The capture may contain slashes: /db/A/B.json yields "A/B".
        s.Get(std::string(kDatabasePath) + R"(/(.+)\.json)",
              [this](const httplib::Request& q, httplib::Response& r) {
                if (q.get_param_value("auth") != user_.idToken) {
                  r.status = 401;
                  return;
                }
                // A missing node is still a 200, with the body null.
                r.set_content(NodeAt(stored_, q.matches[1].str()).dump(), "application/json");
              });
      }) {}

}  // namespace tw::platform::testing
