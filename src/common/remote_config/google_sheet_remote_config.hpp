// A remote config that fetches one sheet of a hosted spreadsheet as CSV over HTTP and parses it
// into a snapshot with the sheet CSV rules.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/remote_config/abstract_remote_config.hpp"
#include "common/remote_config/sheet_csv_format.hpp"
#include "platform/http/http_message.hpp"

namespace tw::platform {
class HttpClient;
}

namespace tw::common {

// The request goes over the HTTP client of this component's world (polled by its ServicePump),
// sent and awaited in a timed step of this component; its result is handled on the main thread.
// A failed fetch (no document id, an unusable base address, a transport failure, an answer with
// a status outside 2xx) calls the failure callback with a text that names the reason and the
// address, secrets in it redacted; `snapshot` then keeps its previous value.
class GoogleSheetRemoteConfig : public AbstractRemoteConfig {
  TW_REGISTER_CLASS(GoogleSheetRemoteConfig, AbstractRemoteConfig)

 public:
  static constexpr std::string_view SPLIT_RE = SheetCsvFormat::kSplitPattern;
  static constexpr std::string_view LINE_SPLIT_RE = SheetCsvFormat::kLineSplitPattern;
  static constexpr char TRIM_CHARS = SheetCsvFormat::kTrimChar;

  static constexpr std::string_view kEmptyDocumentIdError =
      "GoogleSheetRemoteConfig not initialized document id cannot be empty.";

  // Setting: the spreadsheet document's identifier.
  std::string documentId;
  // Setting: the sheet (tab) identifier; empty leaves the gid out of the address.
  std::string sheetId = "0";
  // Setting: make every row a list, even a row of two cells.
  bool forceLists = false;
  // Deployment setting: the spreadsheet service's base address (sheet.base_url).
  std::string baseUrl;
  // Deployment setting: the bounds of the request (the [services] time limits).
  platform::RequestLimits limits;

  GoogleSheetRemoteConfig();
  ~GoogleSheetRemoteConfig() override;

  // Keeps both callbacks, calls PreFetch, then fetches the document. A Fetch while another is
  // still running fails at once and leaves the running one alone.
  void Fetch(std::function<void()> onComplete,
             std::function<void(const std::string&)> onFailed) override;

  // The export address: base address (trailing slashes dropped), "/spreadsheets/d/", the
  // document id, "/export?format=csv", then "&gid=" and the sheet id unless it is empty. Both
  // ids are percent-encoded (every byte but letters, digits and "-._~"), so that no '/', '?', '&',
  // '#' or space in them can change the path or add a query parameter; the identifiers the
  // service hands out need no encoding and pass unchanged.
  std::string ExportUrl() const;

  // The three steps of the sheet CSV format (sheet_csv_format.hpp), usable alone.
  static std::string ReformatReturnsInCSV(std::string_view text);
  Snapshot ParseCSV(std::string_view text) const;
  static std::string DecodeSpecialCharsFromCSV(std::string_view text);

 protected:
  // Called before the request; does nothing by default.
  virtual void PreFetch() {}
  // Called after a successful parse (and the binding); by default calls `_onComplete`.
  virtual void OnFetchComplete();

  std::function<void()> _onComplete;
  std::function<void(const std::string&)> _onFailed;

 private:
  engine::TimedStep RequestStep(platform::HttpRequest request, std::string shownUrl);
  void FailFetch(const std::string& error);

  std::shared_ptr<platform::HttpClient> http_;
  bool fetching_ = false;
};

}  // namespace tw::common
