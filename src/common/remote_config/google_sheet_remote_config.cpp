// Fetching a sheet's CSV export and turning the answer into the config's snapshot.
#include "common/remote_config/google_sheet_remote_config.hpp"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

#include "engine/log.hpp"
#include "platform/dispatch/service_pump.hpp"
#include "platform/http/http_client.hpp"
#include "platform/http/url.hpp"
#include "platform/settings/sheet_settings.hpp"

namespace tw::common {
namespace {

// Stops a request whose timed step ended before its answer came, so the answer has no one to
// reach. Weak: a world torn down may free the component (and its client) before the step.
class SheetRequestGuard {
 public:
  SheetRequestGuard(std::weak_ptr<platform::HttpClient> http, platform::HttpClient::RequestId id)
      : http_(std::move(http)), id_(id) {}
  ~SheetRequestGuard() {
    if (auto http = http_.lock(); http && id_ != 0) http->Cancel(id_);
  }
  SheetRequestGuard(const SheetRequestGuard&) = delete;
  SheetRequestGuard& operator=(const SheetRequestGuard&) = delete;
  void Answered() { id_ = 0; }

 private:
  std::weak_ptr<platform::HttpClient> http_;
  platform::HttpClient::RequestId id_;
};

}  // namespace

GoogleSheetRemoteConfig::GoogleSheetRemoteConfig() = default;
GoogleSheetRemoteConfig::~GoogleSheetRemoteConfig() = default;

std::string GoogleSheetRemoteConfig::ReformatReturnsInCSV(std::string_view text) {
  return SheetCsvFormat::ReformatReturns(text);
}

Snapshot GoogleSheetRemoteConfig::ParseCSV(std::string_view text) const {
  return SheetCsvFormat::Parse(text, forceLists);
}

std::string GoogleSheetRemoteConfig::DecodeSpecialCharsFromCSV(std::string_view text) {
  return SheetCsvFormat::DecodeSpecialChars(text);
}

std::string GoogleSheetRemoteConfig::ExportUrl() const {
  std::string_view base = baseUrl;
  while (base.ends_with('/')) base.remove_suffix(1);
  std::string url = fmt::format("{}/spreadsheets/d/{}/export?format=csv", base,
                                platform::EscapeUrlComponent(documentId));
  if (!sheetId.empty()) url += "&gid=" + platform::EscapeUrlComponent(sheetId);
  return url;
}

void GoogleSheetRemoteConfig::Fetch(std::function<void()> onComplete,
                                    std::function<void(const std::string&)> onFailed) {
  if (fetching_) {
    // The running fetch keeps its callbacks, so each caller hears exactly once.
    onFailed(fmt::format("{}: a fetch of {} is still running", engine::TypeNameOf(*this),
                         platform::RedactUrl(ExportUrl())));
    return;
  }
  _onComplete = std::move(onComplete);
  _onFailed = std::move(onFailed);
  PreFetch();
  if (documentId.empty()) {
    FailFetch(std::string(kEmptyDocumentIdError));
    return;
  }
  if (std::string problem = platform::ProblemWithSheetBaseUrl(baseUrl); !problem.empty()) {
    FailFetch(
        fmt::format("{}: the spreadsheet service's base address \"{}\" ({}.base_url) is "
                    "not usable: {}",
                    engine::TypeNameOf(*this), platform::RedactUrl(baseUrl),
                    platform::kSheetSettingsTable, problem));
    return;
  }
  platform::HttpRequest request = platform::HttpRequest::Get(ExportUrl());
  request.headers = {{"Accept", "text/csv"}};
  limits.ApplyTo(request);
  std::string shownUrl = platform::RedactUrl(request.url);
  if (!http_) http_ = std::make_shared<platform::HttpClient>(&platform::ServicePump::Of(world()));
  fetching_ = true;
  StartTimedStep(RequestStep(std::move(request), std::move(shownUrl)));
}

engine::TimedStep GoogleSheetRemoteConfig::RequestStep(platform::HttpRequest request,
                                                       std::string shownUrl) {
  // Shared with the callback, which may outlive this step if the step is stopped.
  auto answer = std::make_shared<std::optional<platform::HttpResponse>>();
  const std::vector<std::string> secrets = platform::UrlSecrets(request.url);
  engine::log::Info("Fetching the sheet {}", shownUrl);
  SheetRequestGuard guard(
      http_, http_->Send(std::move(request), [answer](platform::HttpResponse response) {
        *answer = std::move(response);
      }));
  // A named awaiter: GCC 12 destroys a temporary with a destructor inside a co_await expression
  // twice, which would release the shared answer once too often.
  auto answered = engine::WaitUntil([answer] { return answer->has_value(); });
  co_await answered;
  guard.Answered();
  const platform::HttpResponse& response = **answer;
  if (response.TransportFailed()) {
    FailFetch(platform::ScrubSecrets(
        fmt::format("Request to {} failed: {}", shownUrl, response.error), secrets));
    co_return;
  }
  if (!response.Succeeded()) {
    FailFetch(fmt::format("HTTP {} from {}", response.status, shownUrl));
    co_return;
  }
  Snapshot parsed;
  try {
    parsed = ParseCSV(response.body);
  } catch (const std::exception& error) {
    FailFetch(fmt::format("The sheet from {} cannot be read: {}", shownUrl, error.what()));
    co_return;
  }
  fetching_ = false;
  StoreSnapshot(std::move(parsed));
  OnFetchComplete();
}

void GoogleSheetRemoteConfig::FailFetch(const std::string& error) {
  fetching_ = false;
  // A copy: the callback may start another fetch, which replaces the stored one.
  auto onFailed = _onFailed;
  if (onFailed) onFailed(error);
}

void GoogleSheetRemoteConfig::OnFetchComplete() {
  auto onComplete = _onComplete;
  if (onComplete) onComplete();
}

}  // namespace tw::common
