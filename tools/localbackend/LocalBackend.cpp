/*
 * Emulates the game backend's web API in memory, with extra calls that stand in for the Apple and
 * Google sign-in on a device. Api takes a path and a JSON body, finds the method in the Handlers
 * table and runs it; the public methods after the handlers let the owner prepare and inspect the
 * same state. One mutex guards all of it: public entry points take it, while handlers and private
 * helpers expect it to be held. A login yields a session ticket and an entity token, which later
 * calls must send back in their headers.
 */
#include "localbackend/LocalBackend.h"

#include <algorithm>

namespace lm::localbackend {
namespace {

constexpr int kInvalidParams = 1000;
constexpr int kAccountNotFound = 1001;
constexpr int kInvalidUsernameOrPassword = 1003;
constexpr int kInvalidTitleId = 1004;
constexpr int kAccountAlreadyLinked = 1011;
constexpr int kLinkedAccountAlreadyClaimed = 1012;
constexpr int kNotAuthenticated = 1074;
constexpr int kNotAuthorized = 1089;
constexpr int kEntityProfileVersionMismatch = 1352;
// As deep as the game's own JSON reader goes; deeper bodies are refused before they are parsed,
// since a parsed tree is copied and freed recursively.
constexpr size_t kMaxDepth = 64;
constexpr size_t kMaxKeptEvents = 10000;

// Whether arrays and objects in `text` nest deeper than `limit`, counted without parsing.
bool NestedDeeperThan(const std::string& text, size_t limit) {
  // With a limit of 2, "[[{}]]" reaches depth 3 at the brace and is refused, while brackets inside
  // strings do not count.
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so that \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The check for a depth above 0 keeps a stray closing bracket from wrapping the unsigned
      // count. Mismatched brackets are left for the parser to reject.
      --depth;
    }
  }
  return false;
}

// A field of another type reads as empty, just like an absent one, so callers need a single check
// for both.
std::string Text(const Json& r, const char* name) {
  const auto it = r.find(name);
  return it != r.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only a JSON true counts; the text "true" or the number 1 reads as false.
bool Flag(const Json& r, const char* name) {
  const auto it = r.find(name);
  return it != r.end() && it->is_boolean() && it->get<bool>();
}

// The backend's answer to a request without a required field.
Reply Missing(const char* field) {
  return Reply::Error(400, "InvalidParams", kInvalidParams, "Invalid input parameters",
                      {{field, {std::string("The ") + field + " field is required."}}});
}

Reply NotAuthenticated() {
  return Reply::Error(401, "NotAuthenticated", kNotAuthenticated,
                      "This API method does not allow anonymous callers.");
}

}  // namespace

// The marker is read from options_, as the parameter has been moved from by then, and transfers_
// is given accounts_. Members are built in the order the class declares them, so that order has to
// stay options_, accounts_, transfers_.
LocalBackend::LocalBackend(Options options)
    : options_(std::move(options)), accounts_(options_.secretMarker), transfers_(accounts_) {
  devAppleUser_ = "001" + accounts_.HexId().substr(0, 3) + "." + accounts_.HexId() + ".0042";
  devGooglePlayer_ = "g" + accounts_.HexId();
}

// Built once, on first use, and shared by every backend object, since it holds member pointers
// rather than bound calls. A handler can be reached through Api only if it is listed here under
// its exact path.
const std::map<std::string, LocalBackend::Handler>& LocalBackend::Handlers() {
  static const std::map<std::string, Handler> handlers{
      {"/Client/LoginWithCustomID", &LocalBackend::LoginWithCustomID},
      {"/Client/LoginWithAndroidDeviceID", &LocalBackend::LoginWithAndroidDeviceID},
      {"/Client/LoginWithIOSDeviceID", &LocalBackend::LoginWithIOSDeviceID},
      {"/Client/LoginWithEmailAddress", &LocalBackend::LoginWithEmailAddress},
      {"/Client/LoginWithApple", &LocalBackend::LoginWithApple},
      {"/Client/LoginWithGooglePlayGamesServices", &LocalBackend::LoginWithGooglePlayGamesServices},
      {"/Client/LinkApple", &LocalBackend::LinkApple},
      {"/Client/LinkGooglePlayGamesServicesAccount",
       &LocalBackend::LinkGooglePlayGamesServicesAccount},
      {"/Client/SendAccountRecoveryEmail", &LocalBackend::SendAccountRecoveryEmail},
      {"/Client/GetTitleData", &LocalBackend::GetTitleData},
      {"/Object/GetObjects", &LocalBackend::GetObjects},
      {"/Object/SetObjects", &LocalBackend::SetObjects},
      {"/Analytics/Events", &LocalBackend::WriteEvents},
      {"/Dev/AppleSignIn", &LocalBackend::DevAppleSignIn},
      {"/Dev/AppleCredentialState", &LocalBackend::DevAppleCredentialState},
      {"/Dev/GoogleSignIn", &LocalBackend::DevGoogleSignIn},
      {"/Dev/GoogleServerAuthCode", &LocalBackend::DevGoogleServerAuthCode},
  };
  return handlers;
}

// The lock is held until the handler returns, so requests run one after another. Handlers
// therefore use accounts_ directly instead of the public methods, which would lock again.
Reply LocalBackend::Api(const std::string& path, const std::string& body, const Header& header) {
  std::lock_guard lock(mutex_);
  // Counted before the lookup, so calls to unknown paths and refused requests show up in Calls
  // too.
  ++calls_[path];
  const auto handler = Handlers().find(path);
  if (handler == Handlers().end())
    return Reply::Error(404, "APIEndpointNotFound", 1131, "No API method at " + path);
  if (NestedDeeperThan(body, kMaxDepth))
    return Reply::Error(400, "InvalidParams", kInvalidParams, "The request nests too deeply");
  // An empty body counts as an empty object. With exceptions off, malformed text gives a discarded
  // value, which the object check below refuses as well.
  const Json request = Json::parse(body.empty() ? "{}" : body, nullptr, false);
  if (!request.is_object())
    return Reply::Error(400, "InvalidParams", kInvalidParams, "The request is not a JSON object");
  return (this->*handler->second)(request, header);
}

Reply LocalBackend::Function(const std::string& name,
                             const std::map<std::string, std::string>& query) {
  std::lock_guard lock(mutex_);
  // Functions are counted under "/api/" and their name, which is the path to give to Calls.
  ++calls_["/api/" + name];
  return transfers_.Call(name, query);
}

// An empty result means the title is right; otherwise the caller returns the reply as it is.
std::optional<Reply> LocalBackend::CheckTitle(const Json& r) const {
  if (Text(r, "TitleId") != options_.titleId)
    return Reply::Error(400, "InvalidTitleId", kInvalidTitleId, "Invalid title id");
  return std::nullopt;
}

// The common end of the logins by identity. The title is checked first, so a request for another
// title can neither find nor create an account.
Reply LocalBackend::SignInWith(const Json& r, const std::string& provider, const std::string& id) {
  if (auto bad = CheckTitle(r)) return *bad;
  Account* account = accounts_.FindByIdentity(provider, id);
  const bool create = account == nullptr;
  if (create) {
    if (!Flag(r, "CreateAccount"))
      return Reply::Error(400, "AccountNotFound", kAccountNotFound, "User not found");
    account = &accounts_.Create();
    // Linked at once, so the next sign-in with this identity finds the account instead of making
    // another.
    accounts_.Link(*account, provider, id);
  }
  return SessionReply(*account, create);
}

// Opens a new session on each call. The expiry is a fixed text for the client to read; nothing
// here ends a session. The entity id is the one that EntityOf later expects in the request body.
Reply LocalBackend::SessionReply(const Account& account, bool created) {
  const auto [ticket, entityToken] = accounts_.SignIn(account);
  const Json entity{{"Id", account.entityId},
                    {"Type", "title_player_account"},
                    {"TypeString", "title_player_account"}};
  return Reply::Data({{"PlayFabId", account.playFabId},
                      {"SessionTicket", ticket},
                      {"NewlyCreated", created},
                      {"EntityToken",
                       {{"EntityToken", entityToken},
                        {"TokenExpiration", "2099-01-01T00:00:00Z"},
                        {"Entity", entity}}}});
}

// The field is checked before the title, so a request that lacks both is told about the field.
Reply LocalBackend::LoginWithCustomID(const Json& r, const Header&) {
  const std::string id = Text(r, "CustomId");
  if (id.empty()) return Missing("CustomId");
  return SignInWith(r, "Custom", id);
}

// The provider is part of the identity: the same text sent as a custom id and as an Android device
// id leads to two accounts.
Reply LocalBackend::LoginWithAndroidDeviceID(const Json& r, const Header&) {
  const std::string id = Text(r, "AndroidDeviceId");
  if (id.empty()) return Missing("AndroidDeviceId");
  return SignInWith(r, "AndroidDevice", id);
}

Reply LocalBackend::LoginWithIOSDeviceID(const Json& r, const Header&) {
  const std::string id = Text(r, "DeviceId");
  if (id.empty()) return Missing("DeviceId");
  return SignInWith(r, "IOSDevice", id);
}

// This login never creates an account, whatever CreateAccount says. An unknown address gets 400
// and a wrong password 401, so a client can tell them apart.
Reply LocalBackend::LoginWithEmailAddress(const Json& r, const Header&) {
  if (auto bad = CheckTitle(r)) return *bad;
  if (Text(r, "Email").empty()) return Missing("Email");
  Account* account = accounts_.FindByEmail(Text(r, "Email"));
  if (account == nullptr)
    return Reply::Error(400, "AccountNotFound", kAccountNotFound, "User not found");
  if (account->password != Text(r, "Password"))
    return Reply::Error(401, "InvalidUsernameOrPassword", kInvalidUsernameOrPassword,
                        "Invalid email address or password");
  return SessionReply(*account, false);
}

// The user comes from the token this backend issued, not from any id in the request. The token is
// not used up and may serve again for LinkApple.
Reply LocalBackend::LoginWithApple(const Json& r, const Header&) {
  const auto user = accounts_.AppleUserOf(Text(r, "IdentityToken"));
  if (!user) return Reply::Error(401, "NotAuthorized", kNotAuthorized, "Invalid identity token");
  return SignInWith(r, "Apple", *user);
}

Reply LocalBackend::LoginWithGooglePlayGamesServices(const Json& r, const Header&) {
  // Redeeming uses the code up even if the sign-in is then refused, for example because the
  // account does not exist and CreateAccount is not set. Another try needs a new code.
  const auto player = accounts_.RedeemGoogleAuthCode(Text(r, "ServerAuthCode"));
  if (!player)
    return Reply::Error(401, "NotAuthorized", kNotAuthorized, "Invalid server auth code");
  return SignInWith(r, "GooglePlayGames", *player);
}

// A forced link takes the identity from any other account and replaces the player's own link
// of that provider; an unforced one refuses both.
Reply LocalBackend::LinkIdentity(const Json& r, const Header& h, const std::string& provider,
                                 const std::string& id) {
  Account* account = Signedin(h);
  if (account == nullptr) return NotAuthenticated();
  const bool force = Flag(r, "ForceLink");
  const std::string holder = accounts_.Holder(provider, id);
  // An identity that nobody holds, or that this player already holds, passes. Repeating a link
  // that exists therefore succeeds.
  if (!force && !holder.empty() && holder != account->playFabId)
    return Reply::Error(400, "LinkedAccountAlreadyClaimed", kLinkedAccountAlreadyClaimed,
                        "Linked account already claimed by another player");
  const auto own = account->identities.find(provider);
  // Here the identity itself is free, but the player has another one of the same provider, which
  // Link would replace.
  if (!force && own != account->identities.end() && own->second != id)
    return Reply::Error(400, "AccountAlreadyLinked", kAccountAlreadyLinked,
                        "This player is already linked to another account of this kind");
  accounts_.Link(*account, provider, id);
  return Reply::Data(Json::object());
}

// No title is asked for; the session ticket in the header says which player is meant.
Reply LocalBackend::LinkApple(const Json& r, const Header& h) {
  const auto user = accounts_.AppleUserOf(Text(r, "IdentityToken"));
  if (!user) return Reply::Error(401, "NotAuthorized", kNotAuthorized, "Invalid identity token");
  return LinkIdentity(r, h, "Apple", *user);
}

Reply LocalBackend::LinkGooglePlayGamesServicesAccount(const Json& r, const Header& h) {
  // The code is spent before the link is decided. After a refusal, a client that wants to repeat
  // the call with ForceLink must fetch a new code.
  const auto player = accounts_.RedeemGoogleAuthCode(Text(r, "ServerAuthCode"));
  if (!player)
    return Reply::Error(401, "NotAuthorized", kNotAuthorized, "Invalid server auth code");
  return LinkIdentity(r, h, "GooglePlayGames", *player);
}

Reply LocalBackend::SendAccountRecoveryEmail(const Json& r, const Header&) {
  if (auto bad = CheckTitle(r)) return *bad;
  const std::string email = Text(r, "Email");
  if (email.empty()) return Missing("Email");
  if (accounts_.FindByEmail(email) == nullptr)
    return Reply::Error(400, "AccountNotFound", kAccountNotFound, "User not found");
  // No mail is sent: the address is only noted for RecoveryEmails, once for each request.
  recoveryEmails_.push_back(email);
  return Reply::Data(Json::object());
}

Reply LocalBackend::GetTitleData(const Json& r, const Header& h) {
  if (Signedin(h) == nullptr) return NotAuthenticated();
  Json data = Json::object();
  const auto keys = r.find("Keys");
  for (const auto& [key, value] : titleData_) {
    // No Keys, or Keys that are not an array, asks for everything, while an empty array asks for
    // nothing. Keys that do not exist are left out of the answer without an error.
    const bool asked = keys == r.end() || !keys->is_array() ||
                       std::find(keys->begin(), keys->end(), key) != keys->end();
    if (asked) data[key] = value;
  }
  return Reply::Data({{"Data", data}});
}

// The version sent along is the one a client names as ExpectedProfileVersion in SetObjects to
// guard its write.
Reply LocalBackend::GetObjects(const Json& r, const Header& h) {
  Account* account = EntityOf(r, h);
  if (account == nullptr) return NotAuthenticated();
  Json objects = Json::object();
  for (const auto& [name, data] : account->objects)
    objects[name] = {{"ObjectName", name}, {"DataObject", data}};
  return Reply::Data({{"ProfileVersion", account->profileVersion},
                      {"Objects", objects},
                      {"Entity", {{"Id", account->entityId}, {"Type", "title_player_account"}}}});
}

// If two clients read version 3 and both name it, the first write makes it 4 and the second gets
// 409. A request without an integer ExpectedProfileVersion writes whatever the version is.
Reply LocalBackend::SetObjects(const Json& r, const Header& h) {
  Account* account = EntityOf(r, h);
  if (account == nullptr) return NotAuthenticated();
  const auto objects = r.find("Objects");
  if (objects == r.end() || !objects->is_array()) return Missing("Objects");
  // A writer that names the version it read loses to any write since.
  if (const auto expected = r.find("ExpectedProfileVersion");
      expected != r.end() && expected->is_number_integer() &&
      expected->get<int>() != account->profileVersion) {
    return Reply::Error(
        409, "EntityProfileVersionMismatch", kEntityProfileVersionMismatch,
        "The profile has changed since version " + std::to_string(expected->get<int>()));
  }
  Json results = Json::array();
  for (const Json& o : *objects) {
    // An element that is not an object is treated like one without a name. Past the next check `o`
    // is sure to be an object, which o.value below requires.
    const std::string name = o.is_object() ? Text(o, "ObjectName") : std::string();
    if (name.empty()) return Missing("ObjectName");
    // Looked up before the write, because afterwards the name would exist in either case.
    std::string outcome = account->objects.count(name) != 0 ? "Updated" : "Created";
    if (Flag(o, "DeleteObject")) {
      // Deleting a name that does not exist is no error and also reports "Deleted".
      account->objects.erase(name);
      outcome = "Deleted";
    } else {
      // An element without DataObject stores a JSON null under its name.
      account->objects[name] = o.value("DataObject", Json());
    }
    results.push_back({{"ObjectName", name}, {"SetResult", outcome}});
  }
  // The version rises once per request, not per object: three objects written at version 4 give
  // version 5.
  return Reply::Data({{"ProfileVersion", ++account->profileVersion}, {"SetResults", results}});
}

// Needs no session and keeps the events as they came. The trim follows the append: 9,990 kept
// events and 30 new ones make 10,020, and the oldest 20 go.
Reply LocalBackend::WriteEvents(const Json& r, const Header&) {
  const auto events = r.find("Events");
  if (events == r.end() || !events->is_array()) return Missing("Events");
  for (const Json& e : *events)
    analyticsEvents_.push_back(e);
  // A backend that runs for days keeps the latest events only.
  if (analyticsEvents_.size() > kMaxKeptEvents)
    analyticsEvents_.erase(analyticsEvents_.begin(),
                           analyticsEvents_.end() - static_cast<std::ptrdiff_t>(kMaxKeptEvents));
  return Reply::Data(Json::object());
}

// Plays the part of the device's sign-in dialog: the token it returns is then accepted by
// LoginWithApple and LinkApple.
Reply LocalBackend::DevAppleSignIn(const Json&, const Header&) {
  return Reply::Data({{"UserId", devAppleUser_},
                      {"IdentityToken", accounts_.IssueAppleToken(devAppleUser_)},
                      {"Email", "player@privaterelay.example"},
                      {"FullName", "Local Player"}});
}

Reply LocalBackend::DevAppleCredentialState(const Json& r, const Header&) {
  return Reply::Data({{"State", Text(r, "UserId") == devAppleUser_ ? devAppleState_ : 2}});
}

Reply LocalBackend::DevGoogleSignIn(const Json&, const Header&) {
  return Reply::Data({{"Status", 0}});
}

// Makes a new code on every call, since each one can be redeemed only once.
Reply LocalBackend::DevGoogleServerAuthCode(const Json&, const Header&) {
  return Reply::Data({{"ServerAuthCode", accounts_.IssueGoogleAuthCode(devGooglePlayer_)}});
}

// Null for a missing or unknown ticket; callers turn that into NotAuthenticated.
Account* LocalBackend::Signedin(const Header& h) {
  return accounts_.BySessionTicket(h("X-Authorization"));
}

// The token alone is not enough: the body must also name the token's own entity. A player thus
// cannot read or write another's objects, and every mismatch gives null.
Account* LocalBackend::EntityOf(const Json& r, const Header& h) {
  Account* account = accounts_.ByEntityToken(h("X-EntityToken"));
  const auto entity = r.find("Entity");
  if (account == nullptr || entity == r.end() || !entity->is_object()) return nullptr;
  return Text(*entity, "Id") == account->entityId ? account : nullptr;
}

// From here on are the owner's entry points. Each takes the lock itself, so none may be called
// from a handler.
std::string LocalBackend::FunctionUrl(const std::string& base, const std::string& function) {
  std::lock_guard lock(mutex_);
  return transfers_.Url(base, function);
}

std::string LocalBackend::FunctionKey(const std::string& function) {
  std::lock_guard lock(mutex_);
  return transfers_.Key(function);
}

std::string LocalBackend::CreateAccount(const std::map<std::string, std::string>& identities,
                                        const std::string& email, const std::string& password) {
  // Held until the password is set, so no request sees a half-filled account. The id is returned
  // rather than a reference, which would be used outside the lock.
  std::lock_guard lock(mutex_);
  Account& account = accounts_.Create();
  for (const auto& [provider, id] : identities)
    accounts_.Link(account, provider, id);
  account.email = email;
  account.password = password;
  return account.playFabId;
}

void LocalBackend::SetTitleData(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  titleData_[key] = value;
}

void LocalBackend::RemoveTitleData(const std::string& key) {
  std::lock_guard lock(mutex_);
  // Removing a key that is not there does nothing.
  titleData_.erase(key);
}

void LocalBackend::AddTransferRecord(const std::string& exchangeId, const std::string& playerId,
                                     std::vector<LinkedAccount> linkedAccounts) {
  std::lock_guard lock(mutex_);
  transfers_.AddRecord(exchangeId, playerId, std::move(linkedAccounts));
}

void LocalBackend::SetEntityObject(const std::string& playFabId, const std::string& name,
                                   const Json& data) {
  std::lock_guard lock(mutex_);
  // An unknown player is ignored without a sign to the caller.
  if (Account* account = accounts_.Find(playFabId)) {
    account->objects[name] = data;
    ++account->profileVersion;  // a write like any other, which a versioned write must see
  }
}

std::string LocalBackend::IssueAppleToken(const std::string& appleUserId) {
  std::lock_guard lock(mutex_);
  return accounts_.IssueAppleToken(appleUserId);
}

std::string LocalBackend::IssueGoogleAuthCode(const std::string& googlePlayerId) {
  std::lock_guard lock(mutex_);
  return accounts_.IssueGoogleAuthCode(googlePlayerId);
}

// Tokens issued earlier keep naming the former user, as each is stored with its own user id.
// DevAppleCredentialState answers 2 for that user from now on.
void LocalBackend::SetDevAppleUser(const std::string& userId, int credentialState) {
  std::lock_guard lock(mutex_);
  devAppleUser_ = userId;
  devAppleState_ = credentialState;
}

// Affects codes issued from now on; those already handed out still redeem to the former player.
void LocalBackend::SetDevGooglePlayer(const std::string& playerId) {
  std::lock_guard lock(mutex_);
  devGooglePlayer_ = playerId;
}

std::string LocalBackend::DevAppleUser() {
  std::lock_guard lock(mutex_);
  return devAppleUser_;
}

// Gives the backend id, or an empty text when no account holds the identity.
std::string LocalBackend::AccountWith(const std::string& provider, const std::string& id) {
  std::lock_guard lock(mutex_);
  return accounts_.Holder(provider, id);
}

// Returns a copy, which stays valid once the lock is released. An unknown player and one without
// identities both give an empty map.
std::map<std::string, std::string> LocalBackend::Identities(const std::string& playFabId) {
  std::lock_guard lock(mutex_);
  const Account* account = accounts_.Find(playFabId);
  return account == nullptr ? std::map<std::string, std::string>() : account->identities;
}

// An unknown player and an absent object both give no value, whereas an object stored as null
// gives a JSON null.
std::optional<Json> LocalBackend::EntityObject(const std::string& playFabId,
                                               const std::string& name) {
  std::lock_guard lock(mutex_);
  const Account* account = accounts_.Find(playFabId);
  if (account == nullptr) return std::nullopt;
  const auto it = account->objects.find(name);
  if (it == account->objects.end()) return std::nullopt;
  return it->second;
}

std::set<std::string> LocalBackend::Tags(const std::string& playFabId) {
  std::lock_guard lock(mutex_);
  const Account* account = accounts_.Find(playFabId);
  return account == nullptr ? std::set<std::string>() : account->tags;
}

std::vector<Json> LocalBackend::AnalyticsEvents() {
  std::lock_guard lock(mutex_);
  // A copy of what WriteEvents kept, oldest first.
  return analyticsEvents_;
}

int LocalBackend::Calls(const std::string& path) {
  std::lock_guard lock(mutex_);
  // Uses find, so that asking about a path never called adds no entry to the counts.
  const auto it = calls_.find(path);
  return it == calls_.end() ? 0 : it->second;
}

std::vector<std::string> LocalBackend::RecoveryEmails() {
  std::lock_guard lock(mutex_);
  return recoveryEmails_;
}

}  // namespace lm::localbackend
