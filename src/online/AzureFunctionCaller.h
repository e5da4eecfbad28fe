#pragma once

#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/routines/Routine.h"

namespace lm {

class LinkedAccounts;

// The client of the account-transfer service's cloud functions: the lookup of the accounts
// an exchanged Apple user id was linked with, and adding or removing a player tag. Each call
// is a frame routine of this component sending one GET request to the function's address from
// the online settings (its access key in the `code` query, never logged); the outcome reaches
// exactly one of the caller's callbacks (an absent one is skipped), except for calls with an
// empty argument, which are only logged. If the component goes while a request is in flight,
// the request is cancelled and no callback runs.
class AzureFunctionCaller : public Component {
  LM_COMPONENT(AzureFunctionCaller, Component)

 public:
  using OnLookupSuccessCallback = std::function<void(const LinkedAccounts& linkedAccounts)>;
  using OnLookupFailureCallback =
      std::function<void(const std::string& error, const std::string& responseText)>;
  using OnAddTagSuccessCallback =
      std::function<void(const std::string& playerId, const std::string& tag)>;
  using OnAddTagFailureCallback = std::function<void(const std::string& error)>;
  using OnRemoveTagSuccessCallback = OnAddTagSuccessCallback;
  using OnRemoveTagFailureCallback = OnAddTagFailureCallback;

  void LookupExchangeId(const std::string& exchangeId, const std::string& playerId,
                        OnLookupSuccessCallback onSuccess, OnLookupFailureCallback onFailure);
  void AddPlayerTag(const std::string& playerId, const std::string& tag,
                    OnAddTagSuccessCallback onAddTagSuccess,
                    OnAddTagFailureCallback onAddTagFailure);
  void RemovePlayerTag(const std::string& playerId, const std::string& tag,
                       OnRemoveTagSuccessCallback onRemoveTagSuccess,
                       OnRemoveTagFailureCallback onRemoveTagFailure);

  // A function's address as it may be logged: the value of every `code` query parameter (the
  // access key, wherever it stands) left out.
  static std::string WithoutKey(const std::string& url);

 private:
  Routine LookupRoutine(std::string exchangeId, std::string playerId,
                        OnLookupSuccessCallback onSuccess, OnLookupFailureCallback onFailure);
  Routine TagRoutine(bool add, std::string playerId, std::string tag,
                     OnAddTagSuccessCallback onSuccess, OnAddTagFailureCallback onFailure);
};

}  // namespace lm
