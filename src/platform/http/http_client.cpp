// The HTTP client on libcurl's multi interface; libcurl is opened with the first request.
#include "platform/http/http_client.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

#include "engine/log.hpp"
#include "platform/http/curl_library.hpp"
#include "platform/http/url.hpp"

namespace tw::platform {
namespace {

bool IsToken(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
    return std::isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
  });
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos || text.find('\0') != text.npos;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

// Why a request cannot be sent as it stands; empty when it can.
std::string ProblemWith(const HttpRequest& request) {
  if (!IsToken(request.method)) return "\"" + request.method + "\" is not an HTTP method";
  if (request.url.empty()) return "the request has no address";
  if (HasLineBreak(request.url)) return "the address contains a line break";
  for (const auto& header : request.headers) {
    if (!IsToken(header.name)) return "\"" + header.name + "\" is not a header name";
    if (HasLineBreak(header.value)) return "header " + header.name + " contains a line break";
  }
  if (request.timeout.count() < 0) return "the timeout is negative";
  if (request.connectTimeout.count() < 0) return "the connect timeout is negative";
  return {};
}

// libcurl words a connection that never completed in one of three ways, depending on which of
// its checks notices first; the log and the player get one wording for it.
std::string DescribeTimeout(const CurlLibrary& curl, CURL* easy, std::string libcurlText) {
  // The request is ready to go out once a connection is made or reused (and the time of the
  // connection itself is zero for a reused one).
  curl_off_t readyAt = 0;
  curl_off_t elapsed = 0;
  curl.easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &readyAt);
  curl.easy_getinfo(easy, CURLINFO_TOTAL_TIME_T, &elapsed);
  if (readyAt != 0) return libcurlText;
  return fmt::format("Connection timed out after {} milliseconds", elapsed / 1000);
}

// One exchange: the easy handle and everything libcurl points into while it runs.
struct Transfer {
  HttpClient::RequestId id = 0;
  HttpRequest request;
  HttpClient::Callback callback;
  HttpResponse response;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool bodyTooLarge = false;

  // A transfer has a handle or a header list only once libcurl is open.
  ~Transfer() {
    if (easy != nullptr) Curl()->easy_cleanup(easy);
    if (headerList != nullptr) Curl()->slist_free_all(headerList);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    if (transfer.response.body.size() + size * count > transfer.request.maxBodyBytes) {
      transfer.bodyTooLarge = true;
      return 0;  // makes libcurl abort the transfer
    }
    transfer.response.body.append(data, size * count);
    return size * count;
  }

  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& response = static_cast<Transfer*>(self)->response;
    std::string_view line(data, size * count);
    // A new status line starts a new answer (after "100 Continue" or a redirect).
    if (line.starts_with("HTTP/")) {
      response.headers.clear();
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
      response.headers.push_back(
          {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    return size * count;
  }
};

}  // namespace

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  RequestId lastId = 0;
  std::map<RequestId, std::unique_ptr<Transfer>> running;
  // Requests refused before they started, answered at the next poll.
  std::vector<std::unique_ptr<Transfer>> refused;
  // Cleared when the client goes away, so a callback that destroys it stops the poll loop.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  // Made with the first request, so that a client that never sends one never opens libcurl.
  bool multiMade = false;

  ~Impl() {
    *alive = false;
    for (auto& [id, transfer] : running) Curl()->multi_remove_handle(multi, transfer->easy);
    running.clear();
    if (multi != nullptr) Curl()->multi_cleanup(multi);
  }

  // The library and the multi handle, or null with the reason in `error`.
  const CurlLibrary* Library(std::string& error) {
    const CurlLibrary* curl = Curl(&error);
    if (curl != nullptr && !multiMade) {
      multiMade = true;
      multi = curl->multi_init();
    }
    if (curl != nullptr && multi == nullptr) {
      error = "libcurl could not start a transfer";
      return nullptr;
    }
    return curl;
  }

  void Refuse(std::unique_ptr<Transfer> transfer, std::string why) {
    transfer->response.error = std::move(why);
    refused.push_back(std::move(transfer));
  }

  std::string Configure(const CurlLibrary& curl, Transfer& transfer);
  void Start(std::unique_ptr<Transfer> transfer);
  std::vector<std::unique_ptr<Transfer>> CollectFinished();
  void Finish(const CurlLibrary& curl, Transfer& transfer, CURLcode result);
};

std::string HttpClient::Impl::Configure(const CurlLibrary& curl, Transfer& t) {
  const HttpRequest& r = t.request;
  CURL* e = t.easy;
  bool ok = true;
  auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
  set(curl.easy_setopt(e, CURLOPT_URL, r.url.c_str()));
  set(curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
  set(curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
  set(curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L));
  set(curl.easy_setopt(e, CURLOPT_MAXREDIRS, 8L));
  set(curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
  set(curl.easy_setopt(e, CURLOPT_ACCEPT_ENCODING, ""));
  set(curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer));
  set(curl.easy_setopt(e, CURLOPT_PRIVATE, &t));
  set(curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody));
  set(curl.easy_setopt(e, CURLOPT_WRITEDATA, &t));
  set(curl.easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader));
  set(curl.easy_setopt(e, CURLOPT_HEADERDATA, &t));
  // An answer whose announced length is past the limit is refused before its body is fetched;
  // one that does not announce it is stopped by OnBody when it reaches the limit.
  set(curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                       static_cast<curl_off_t>(std::min<size_t>(
                           r.maxBodyBytes, std::numeric_limits<curl_off_t>::max()))));
  // libcurl gives up connecting after 300 s unless told otherwise; here nothing times out
  // unless the request asks, so without a limit the connect limit is as long as libcurl accepts.
  long timeout = static_cast<long>(r.timeout.count());
  long connectTimeout = r.connectTimeout.count() > 0 ? static_cast<long>(r.connectTimeout.count())
                        : timeout > 0                ? timeout
                                                     : long{INT_MAX};
  set(curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout));
  set(curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connectTimeout));
  // These are libcurl's defaults; stated so that no change of defaults can turn them off.
  set(curl.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
  set(curl.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));

  if (r.method == "GET") {
    set(curl.easy_setopt(e, CURLOPT_HTTPGET, 1L));
  } else if (r.method == "HEAD") {
    set(curl.easy_setopt(e, CURLOPT_NOBODY, 1L));
  } else {
    if (r.method != "POST") set(curl.easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str()));
    if (r.method == "POST" || !r.body.empty()) {
      set(curl.easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data()));
      set(curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size())));
    }
  }
  // Without this libcurl waits a second for "100 Continue" before sending larger bodies.
  t.headerList = curl.slist_append(t.headerList, "Expect:");
  for (const auto& header : r.headers) {
    std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
    t.headerList = curl.slist_append(t.headerList, line.c_str());
  }
  set(curl.easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList));
  return ok ? std::string() : std::string("libcurl refused the request's options");
}

void HttpClient::Impl::Start(std::unique_ptr<Transfer> transfer) {
  if (std::string problem = ProblemWith(transfer->request); !problem.empty()) {
    return Refuse(std::move(transfer), std::move(problem));
  }
  std::string error;
  const CurlLibrary* curl = Library(error);
  if (curl == nullptr) return Refuse(std::move(transfer), std::move(error));
  if ((transfer->easy = curl->easy_init()) == nullptr) {
    return Refuse(std::move(transfer), "libcurl could not start a transfer");
  }
  if (std::string problem = Configure(*curl, *transfer); !problem.empty()) {
    return Refuse(std::move(transfer), std::move(problem));
  }
  if (CURLMcode code = curl->multi_add_handle(multi, transfer->easy); code != CURLM_OK) {
    return Refuse(std::move(transfer), curl->multi_strerror(code));
  }
  RequestId id = transfer->id;
  running.emplace(id, std::move(transfer));
}

void HttpClient::Impl::Finish(const CurlLibrary& curl, Transfer& t, CURLcode result) {
  long status = 0;
  curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  t.response.status = static_cast<int>(status);
  if (result == CURLE_OK) return;
  if (t.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    t.response.error = fmt::format("the answer is larger than {} bytes", t.request.maxBodyBytes);
    return;
  }
  std::string error = t.errorBuffer[0] != '\0' ? t.errorBuffer : curl.easy_strerror(result);
  if (result == CURLE_OPERATION_TIMEDOUT) error = DescribeTimeout(curl, t.easy, std::move(error));
  // libcurl says "Couldn't connect to server"; the system's reason says which way it failed.
  long osError = 0;
  curl.easy_getinfo(t.easy, CURLINFO_OS_ERRNO, &osError);
  if (osError != 0) {
    std::string reason = std::strerror(static_cast<int>(osError));
    if (error.find(reason) == std::string::npos) error += " (" + reason + ")";
  }
  t.response.error = ScrubSecrets(std::move(error), UrlSecrets(t.request.url));
}

std::vector<std::unique_ptr<Transfer>> HttpClient::Impl::CollectFinished() {
  // Refused requests failed first, when they were sent.
  std::vector<std::unique_ptr<Transfer>> finished = std::move(refused);
  refused.clear();
  // A transfer runs only once libcurl is open.
  if (!running.empty()) {
    const CurlLibrary& curl = *Curl();
    int stillRunning = 0;
    if (CURLMcode code = curl.multi_perform(multi, &stillRunning); code != CURLM_OK) {
      engine::log::Error("HTTP transfers stalled: {}", curl.multi_strerror(code));
    }
    int queued = 0;
    while (CURLMsg* message = curl.multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* transfer = nullptr;
      curl.easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
      Finish(curl, *transfer, message->data.result);
      curl.multi_remove_handle(multi, transfer->easy);
      auto node = running.extract(transfer->id);
      finished.push_back(std::move(node.mapped()));
    }
  }
  return finished;
}

HttpClient::HttpClient(ServicePump* pump) : impl_(std::make_unique<Impl>()) {
  if (pump != nullptr) registration_ = pump->Add([this] { Poll(); });
}

HttpClient::~HttpClient() {
  registration_.Reset();
  impl_.reset();
}

HttpClient::RequestId HttpClient::Send(HttpRequest request, Callback callback) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = ++impl_->lastId;
  transfer->request = std::move(request);
  transfer->callback = std::move(callback);
  RequestId id = transfer->id;
  impl_->Start(std::move(transfer));
  return id;
}

bool HttpClient::Cancel(RequestId id) {
  if (auto it = impl_->running.find(id); it != impl_->running.end()) {
    Curl()->multi_remove_handle(impl_->multi, it->second->easy);
    impl_->running.erase(it);
    return true;
  }
  return std::erase_if(impl_->refused, [id](const auto& t) { return t->id == id; }) > 0;
}

void HttpClient::Poll() {
  auto finished = impl_->CollectFinished();
  std::shared_ptr<bool> alive = impl_->alive;
  for (auto& transfer : finished) {
    if (!*alive) return;
    if (transfer->response.TransportFailed()) {
      engine::log::Warning("HTTP {} {} failed: {}", transfer->request.method,
                           RedactUrl(transfer->request.url), transfer->response.error);
    }
    if (transfer->callback) transfer->callback(std::move(transfer->response));
  }
}

size_t HttpClient::ActiveCount() const { return impl_->running.size() + impl_->refused.size(); }

void HttpClient::WaitForActivity(std::chrono::milliseconds maxWait) {
  if (!impl_->refused.empty() || impl_->running.empty()) return;
  auto milliseconds = std::clamp<std::chrono::milliseconds::rep>(maxWait.count(), 0, INT_MAX);
  Curl()->multi_poll(impl_->multi, nullptr, 0, static_cast<int>(milliseconds), nullptr);
}

}  // namespace tw::platform
