// The results the hosted services report: availability, sign-in outcome and node snapshots.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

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

// One node as the database holds it. Object children keep the database's order.
struct NodeSnapshot {
  bool exists = false;
  nlohmann::ordered_json value;  // null when the node does not exist
};

struct ReadResult {
  bool failed = false;
  std::string error;  // when failed
  NodeSnapshot snapshot;

  static ReadResult Read(NodeSnapshot snapshot) { return {false, {}, std::move(snapshot)}; }
  static ReadResult Failed(std::string error) { return {true, std::move(error), {}}; }
};

using DependencyCallback = std::function<void(const DependencyStatus&)>;
using SignInCallback = std::function<void(const SignInResult&)>;
using ReadCallback = std::function<void(const ReadResult&)>;

}  // namespace tw::platform
