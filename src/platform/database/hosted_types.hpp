// The results the hosted services report: availability and sign-in outcome; node snapshots are
// in node_snapshot.hpp.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tw::platform {

enum class DependencyState {
  Available,
  Missing,        // what the services need is not there (no database file)
  Unreadable,     // it is there but cannot be read
  Invalid,        // it was read but makes no sense (malformed JSON)
  Misconfigured,  // the settings cannot work (an address that is not http or https)
};

struct DependencyStatus {
  DependencyState state = DependencyState::Available;
  std::string detail;  // what exactly is wrong; empty when available

  bool available() const { return state == DependencyState::Available; }
  // "available", or the state's name and the detail: "missing: database file … not found".
  std::string Describe() const;
};

std::string_view DependencyStateName(DependencyState state);

struct HostedUser {
  std::string displayName;
  std::string userId;
};

struct SignInResult {
  enum class Outcome { SignedIn, Cancelled, Failed };

  Outcome outcome = Outcome::Failed;
  HostedUser user;    // when signed in
  std::string error;  // when failed

  static SignInResult SignedIn(HostedUser user) { return {Outcome::SignedIn, std::move(user), {}}; }
  static SignInResult Cancelled() { return {Outcome::Cancelled, {}, {}}; }
  static SignInResult Failed(std::string error) { return {Outcome::Failed, {}, std::move(error)}; }
};

// Defined in node_snapshot.hpp, which holds the node's JSON.
struct ReadResult;

using DependencyCallback = std::function<void(const DependencyStatus&)>;
using SignInCallback = std::function<void(const SignInResult&)>;
using ReadCallback = std::function<void(const ReadResult&)>;

}  // namespace tw::platform
