// Sign-in and node reads over HTTP, with every failure turned into a clear, token-free text.
#include "platform/database/rest_services.hpp"

#include <fmt/format.h>

#include "engine/log.hpp"
#include "platform/database/completion_channel.hpp"
#include "platform/database/json_document.hpp"
#include "platform/database/node_snapshot.hpp"
#include "platform/database/rest_answers.hpp"
#include "platform/http/http_client.hpp"
#include "platform/http/url.hpp"

namespace tw::platform {
namespace {

using Json = nlohmann::ordered_json;

// ": message" when the answer carries the service's usual error object, otherwise "".
std::string ServerMessage(const std::string& body) {
  // A body that is not a JSON object, such as an HTML error page, adds nothing, so the caller's
  // message still shows the HTTP status.
  ParsedJson parsed = ParseJsonDocument(body);
  if (!parsed.value || !parsed.value->is_object()) return {};
  auto error = parsed.value->find("error");
  if (error == parsed.value->end()) return {};
  std::string message;
  // The error may be plain text or an object with a message: both {"error":"X"} and
  // {"error":{"message":"X"}} give ": X".
  if (error->is_string()) {
    message = error->get<std::string>();
  } else if (error->is_object() && error->contains("message") && (*error)["message"].is_string()) {
    message = (*error)["message"].get<std::string>();
  }
  constexpr size_t kLongest = 200;
  if (message.size() > kLongest) message = message.substr(0, kLongest) + "…";
  return message.empty() ? std::string() : ": " + message;
}

// The answer's JSON, or the reason it is not usable, for any answer but a complete 2xx one.
struct Answer {
  // A body of null still sets this, to a JSON null, so test the optional for failure and the value
  // for a missing node.
  std::optional<Json> json;
  std::string error;
};

// The tests run from the outside in: transport, redirect, status, then body. Each one relies on
// those before it, so the body is parsed as an answer only after a successful status.
Answer Interpret(const HttpResponse& response, const std::string& shownUrl) {
  if (response.TransportFailed()) {
    return {std::nullopt, fmt::format("Request to {} failed: {}", shownUrl, response.error)};
  }
  // Redirects are caught ahead of the general status test so that the message can name the target,
  // or "nowhere" when the Location header is absent.
  if (response.status >= 300 && response.status < 400) {
    const std::string* location = response.FindHeader("Location");
    return {std::nullopt,
            fmt::format("HTTP {} from {}: redirected to {}, which is not followed; the address "
                        "must name the service itself",
                        response.status, shownUrl,
                        location != nullptr ? RedactUrl(*location) : std::string("nowhere"))};
  }
  if (!response.Succeeded()) {
    return {std::nullopt, fmt::format("HTTP {} from {}{}", response.status, shownUrl,
                                      ServerMessage(response.body))};
  }
  // An empty body fails here even with a 2xx status, because empty text is not a JSON value.
  ParsedJson parsed = ParseJsonDocument(response.body);
  if (!parsed.value) {
    return {std::nullopt, fmt::format("Answer from {} is not JSON: {}", shownUrl, parsed.error)};
  }
  return {std::move(parsed.value), {}};
}

// A required text field of the sign-in answer, or the reason it is not there.
std::string RequireText(const Json& answer, const char* field, const std::string& shownUrl,
                        std::string& out) {
  auto it = answer.find(field);
  // The order matters: get_ref throws on a value that is not a string, so the kind is tested
  // first.
  if (it == answer.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
    return fmt::format("Sign-in answer from {} has no \"{}\" text", shownUrl, field);
  }
  out = it->get<std::string>();
  return {};
}

}  // namespace

// Writes idToken as soon as that field passes, so a failure over localId or displayName can leave
// it filled. Use it only when the outcome is SignedIn.
SignInResult InterpretSignIn(const HttpResponse& response, const std::string& shownUrl,
                             std::string& idToken) {
  Answer answer = Interpret(response, shownUrl);
  if (!answer.json) return SignInResult::Failed(std::move(answer.error));
  const Json& json = *answer.json;
  if (!json.is_object()) {
    return SignInResult::Failed(
        fmt::format("Sign-in answer from {} is {}, not an object", shownUrl, JsonKindName(json)));
  }
  HostedUser user;
  for (auto [field, out] : {std::pair{"idToken", &idToken}, {"localId", &user.userId}}) {
    if (std::string problem = RequireText(json, field, shownUrl, *out); !problem.empty()) {
      return SignInResult::Failed(std::move(problem));
    }
  }
  // Anonymous accounts often come without a name; a name of the wrong kind is a broken answer.
  if (auto name = json.find("displayName"); name != json.end() && !name->is_null()) {
    if (!name->is_string()) {
      return SignInResult::Failed(
          fmt::format("Sign-in answer from {} has a \"displayName\" that is not text", shownUrl));
    }
    user.displayName = name->get<std::string>();
  }
  return SignInResult::SignedIn(std::move(user));
}

ReadResult InterpretNodeAnswer(const HttpResponse& response, const std::string& shownUrl) {
  Answer answer = Interpret(response, shownUrl);
  if (!answer.json) return ReadResult::Failed(std::move(answer.error));
  if (answer.json->is_null()) return ReadResult::Read({false, nullptr, nullptr});
  return ReadResult::Read({true, std::move(*answer.json), nullptr});
}

// Holds what sign-in and reads share: the client, the delivery channel, and the token that a
// successful sign-in stores and later node addresses carry. The services and their database both
// own it, so it lasts as long as either does.
struct RestHostedServices::Session {
  RestEndpoints endpoints;
  RequestLimits limits;
  CompletionChannel channel;
  HttpClient http;
  // Empty until a sign-in succeeds, and reads sent before then carry no auth parameter. A later
  // sign-in that fails leaves both the token and the user as they were.
  std::string idToken;
  std::optional<HostedUser> user;

  Session(RestEndpoints addresses, RequestLimits bounds, MainThreadQueue& queue, ServicePump* pump)
      : endpoints(std::move(addresses)), limits(bounds), channel(queue), http(pump) {}

  // Hides the token wherever a server or libcurl might have echoed it.
  std::string Scrub(std::string text) const { return ScrubSecrets(std::move(text), {idToken}); }

  // The limits and the redirect rule every request of the session follows.
  void Bound(HttpRequest& request) const {
    limits.ApplyTo(request);
    // Set after the limits are applied, so nothing they write to the request can turn redirects
    // back on.
    request.followRedirects = false;
  }

  std::string NodeUrl(const DatabasePath& path) const;
  void SignIn(SignInCallback callback);
  void Read(const DatabasePath& path, ReadCallback callback);
};

// Inserts the node between the base address and its query. For a database address "base/?ns=a#x",
// the path A/B and the token t, the fragment is cut, the query "ns=a" set aside and the slash
// stripped, which gives "base/A/B.json?ns=a&auth=t".
std::string RestHostedServices::Session::NodeUrl(const DatabasePath& path) const {
  std::string_view base = endpoints.databaseUrl;
  std::string_view query;
  // The fragment goes first, since a '?' after '#' belongs to it. Without a '#', find returns npos
  // and substr keeps the whole text.
  base = base.substr(0, base.find('#'));
  if (size_t mark = base.find('?'); mark != std::string_view::npos) {
    query = base.substr(mark + 1);
    base = base.substr(0, mark);
  }
  while (base.ends_with('/')) base.remove_suffix(1);
  std::string url(base);
  url += '/';
  for (size_t i = 0; i < path.segments.size(); ++i) {
    if (i > 0) url += '/';
    // Segments are escaped one by one so that the slashes joining them stay plain separators.
    url += EscapeUrlComponent(path.segments[i]);
  }
  url += ".json";
  std::string parameters(query);
  if (!idToken.empty()) {
    if (!parameters.empty()) parameters += '&';
    parameters += "auth=" + EscapeUrlComponent(idToken);
  }
  if (!parameters.empty()) url += "?" + parameters;
  return url;
}

// Stores the token and user before delivering the result, so the callback finds currentUser() set
// and the reads it starts carry the new token.
void RestHostedServices::Session::SignIn(SignInCallback callback) {
  HttpRequest request;
  request.method = "POST";
  request.url = endpoints.authUrl;
  request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
  request.body = R"({"returnSecureToken":true})";
  Bound(request);
  // Taken before Send, because the request is moved away there.
  std::string shownUrl = RedactUrl(request.url);
  // The client belongs to this session, so its callbacks never outlive `this`.
  http.Send(std::move(request),
            [this, shownUrl, callback = std::move(callback)](HttpResponse response) mutable {
              // A local token keeps a failed answer from overwriting the one the session already
              // holds.
              std::string token;
              SignInResult result = InterpretSignIn(response, shownUrl, token);
              if (result.outcome == SignInResult::Outcome::SignedIn) {
                idToken = std::move(token);
                user = result.user;
              }
              result.error = Scrub(std::move(result.error));
              channel.Deliver(std::move(callback), std::move(result));
            });
}

// The address is built when the read starts, so a read sent before sign-in finishes goes out
// without a token even if its answer arrives later.
void RestHostedServices::Session::Read(const DatabasePath& path, ReadCallback callback) {
  HttpRequest request;
  request.url = NodeUrl(path);
  request.headers = {{"Accept", "application/json"}};
  Bound(request);
  // The full address carries the token in its query, so the log line and the error texts use the
  // redacted form.
  std::string shownUrl = RedactUrl(request.url);
  engine::log::Info("Reading database node \"{}\" from {}", path.Text(), shownUrl);
  http.Send(std::move(request),
            [this, shownUrl, callback = std::move(callback)](HttpResponse response) mutable {
              ReadResult result = InterpretNodeAnswer(response, shownUrl);
              // Must come before delivery, since the callback receives the text as it stands here.
              // After a successful read the error is empty.
              result.error = Scrub(std::move(result.error));
              channel.Deliver(std::move(callback), std::move(result));
            });
}

// Fits the session to the database interface. Its share of the session lets a reference, which
// holds the database, go on reading after the services object is gone.
class RestHostedServices::Database : public HostedDatabase {
 public:
  explicit Database(std::shared_ptr<Session> session) : session_(std::move(session)) {}

 protected:
  void ReadOnce(const DatabasePath& path, ReadCallback callback) override {
    session_->Read(path, std::move(callback));
  }
  void FailRead(std::string error, ReadCallback callback) override {
    // Uses the same channel as finished reads, so callers handle a refused path and a failed
    // request alike.
    session_->channel.Deliver(std::move(callback), ReadResult::Failed(std::move(error)));
  }

 private:
  std::shared_ptr<Session> session_;
};

// The database copies session_, so session_ has to stay declared before database_ in the class.
RestHostedServices::RestHostedServices(RestEndpoints endpoints, MainThreadQueue& queue,
                                       ServicePump* pump, RequestLimits limits)
    : session_(std::make_shared<Session>(std::move(endpoints), limits, queue, pump)),
      database_(std::make_shared<Database>(session_)) {}

RestHostedServices::~RestHostedServices() = default;

// Stops at the first unusable address, database before authentication, so when both are wrong only
// the database is named. If neither is, the status keeps its default, Available.
void RestHostedServices::CheckAndFixDependencies(DependencyCallback callback) {
  DependencyStatus status;
  for (auto [role, url] : {std::pair{"database", &session_->endpoints.databaseUrl},
                           {"authentication", &session_->endpoints.authUrl}}) {
    std::string why;
    if (!IsWellFormedHttpUrl(*url, &why)) {
      status = {DependencyState::Misconfigured,
                fmt::format("the {} address \"{}\" is not usable: {}", role, RedactUrl(*url), why)};
      break;
    }
  }
  // The verdict is known at once, yet it goes through the channel like the results of requests.
  session_->channel.Deliver(std::move(callback), std::move(status));
}

void RestHostedServices::SignInAnonymously(SignInCallback callback) {
  session_->SignIn(std::move(callback));
}

std::optional<HostedUser> RestHostedServices::currentUser() const { return session_->user; }

}  // namespace tw::platform
