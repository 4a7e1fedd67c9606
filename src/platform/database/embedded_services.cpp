// The embedded database file: loading it once, walking paths, and the local anonymous user.
#include "platform/database/embedded_services.hpp"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/database/completion_channel.hpp"
#include "platform/database/json_document.hpp"
#include "platform/database/node_snapshot.hpp"
#include "platform/database/parsed_node.hpp"

namespace tw::platform {
namespace {

// The file's tree: simdjson's document when it parses the file, else the JSON library's (whose
// messages explain a file that neither accepts).
struct LoadedFile {
  DependencyStatus status;
  nlohmann::ordered_json root;
  std::shared_ptr<const ParsedDocument> parsed;
};

LoadedFile Unavailable(DependencyState state, std::string detail) {
  return {{state, std::move(detail)}, nullptr, nullptr};
}

LoadedFile LoadDatabaseFile(const std::filesystem::path& file) {
  std::string name = fmt::format("database file \"{}\"", file.string());
  std::error_code code;
  if (!std::filesystem::exists(file, code)) {
    return Unavailable(DependencyState::Missing, name + " not found");
  }
  if (std::filesystem::is_directory(file, code)) {
    return Unavailable(DependencyState::Unreadable, name + " is a folder");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return Unavailable(DependencyState::Unreadable,
                       fmt::format("{} cannot be read: {}", name, std::strerror(errno)));
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Unavailable(DependencyState::Unreadable, name + " cannot be read");
  // simdjson parses a large database several times faster than the JSON library's tree, and its
  // nodes are shared with readers instead of copied. It refuses whatever the library would
  // refuse and more (a number beyond a double's range), and a refused file takes the library's
  // path, so the messages and the accepted files stay the library's.
  if (auto fast = ParseDocumentFast(text.view(), kMaxJsonDepth); fast && fast->root.is_object())
    return {{}, nullptr, std::move(fast)};
  ParsedJson parsed = ParseJsonDocument(text.view());
  if (!parsed.value) {
    return Unavailable(DependencyState::Invalid,
                       fmt::format("{} is not valid JSON: {}", name, parsed.error));
  }
  if (!parsed.value->is_object()) {
    return Unavailable(DependencyState::Invalid,
                       fmt::format("{} must hold an object at its root, not {}", name,
                                   JsonKindName(*parsed.value)));
  }
  return {{}, std::move(*parsed.value), nullptr};
}

// The node at `path`, or null when a segment is missing. Lists are walked by decimal index,
// as the hosted database addresses list elements.
const nlohmann::ordered_json* Walk(const nlohmann::ordered_json& root, const DatabasePath& path) {
  const nlohmann::ordered_json* node = &root;
  for (const auto& segment : path.segments) {
    if (node->is_object()) {
      auto it = node->find(segment);
      if (it == node->end()) return nullptr;
      node = &*it;
    } else if (node->is_array()) {
      size_t index = 0;
      auto [end, error] = std::from_chars(segment.data(), segment.data() + segment.size(), index);
      // The whole segment must be a number: "1" finds the second element, while "1x" and "-1"
      // count as missing.
      if (error != std::errc() || end != segment.data() + segment.size()) return nullptr;
      if (index >= node->size()) return nullptr;
      node = &(*node)[index];
    } else {
      // Scalars and null have no children, so a path that goes deeper ends as missing.
      return nullptr;
    }
  }
  return node;
}

// Load details start in lower case; a read error shows them as a sentence of their own. The inner
// cast is needed because toupper is undefined for negative char values.
std::string Capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

}  // namespace

struct EmbeddedHostedServices::Store {
  std::filesystem::path file;
  std::string deviceIdentifier;
  CompletionChannel channel;
  // Unset until the first Load and not replaced afterwards, so references and node pointers into
  // it hold for the Store's lifetime.
  std::optional<LoadedFile> loaded;
  std::optional<HostedUser> user;

  Store(std::filesystem::path databaseFile, std::string device, MainThreadQueue& queue)
      : file(std::move(databaseFile)), deviceIdentifier(std::move(device)), channel(queue) {}

  // A file that failed to load stays failed: it is read once, like the data it holds.
  const LoadedFile& Load() {
    if (!loaded) loaded = LoadDatabaseFile(file);
    return *loaded;
  }

  ReadResult Read(const DatabasePath& path) {
    const LoadedFile& database = Load();
    if (!database.status.available()) {
      return ReadResult::Failed(Capitalised(database.status.detail));
    }
    if (database.parsed) {
      auto node = WalkParsed(database.parsed->root, path);
      if (!node || node->is_null()) return ReadResult::Read({false, nullptr, nullptr});
      return ReadResult::Read(
          {true, nullptr, std::make_shared<const ParsedNode>(ParsedNode{database.parsed, *node})});
    }
    const nlohmann::ordered_json* node = Walk(database.root, path);
    if (node == nullptr || node->is_null()) return ReadResult::Read({false, nullptr, nullptr});
    return ReadResult::Read({true, *node, nullptr});
  }
};

class EmbeddedHostedServices::Database : public HostedDatabase {
 public:
  explicit Database(std::shared_ptr<Store> store) : store_(std::move(store)) {}

 protected:
  void ReadOnce(const DatabasePath& path, ReadCallback callback) override {
    // The read happens now, so path need not outlive this call; only the callback and the result
    // wait.
    store_->channel.Deliver(std::move(callback), store_->Read(path));
  }
  void FailRead(std::string error, ReadCallback callback) override {
    store_->channel.Deliver(std::move(callback), ReadResult::Failed(std::move(error)));
  }

 private:
  std::shared_ptr<Store> store_;
};

EmbeddedHostedServices::EmbeddedHostedServices(std::filesystem::path databaseFile,
                                               std::string deviceIdentifier, MainThreadQueue& queue)
    : store_(std::make_shared<Store>(std::move(databaseFile), std::move(deviceIdentifier), queue)),
      database_(std::make_shared<Database>(store_)) {}

EmbeddedHostedServices::~EmbeddedHostedServices() = default;

void EmbeddedHostedServices::CheckAndFixDependencies(DependencyCallback callback) {
  // Nothing is repaired here: the status of the single load is reported, and the load itself runs
  // inside this call if nothing has needed the file before.
  store_->channel.Deliver(std::move(callback), store_->Load().status);
}

void EmbeddedHostedServices::SignInAnonymously(SignInCallback callback) {
  SignInResult result =
      store_->deviceIdentifier.empty()
          ? SignInResult::Failed("There is no device identifier to sign in the local user with")
          : SignInResult::SignedIn({std::string(kLocalDisplayName), store_->deviceIdentifier});
  // The user counts as signed in when the caller hears so, not before.
  Store* store = store_.get();
  // The lambda may hold a plain Store pointer because the channel is a member of that Store and
  // drops its completions once it is destroyed. The explicit template argument is required, since
  // Result cannot be deduced from a lambda.
  store->channel.Deliver<SignInResult>(
      [store, callback = std::move(callback)](const SignInResult& signedIn) {
        // Stored before the callback runs, so currentUser() already answers inside it. A failed
        // attempt leaves an earlier user in place.
        if (signedIn.outcome == SignInResult::Outcome::SignedIn) store->user = signedIn.user;
        // The channel skips only an empty callback, and this wrapper is not empty, so the caller's
        // own has to be tested here.
        if (callback) callback(signedIn);
      },
      std::move(result));
}

std::optional<HostedUser> EmbeddedHostedServices::currentUser() const { return store_->user; }

const std::filesystem::path& EmbeddedHostedServices::databaseFile() const { return store_->file; }

}  // namespace tw::platform
