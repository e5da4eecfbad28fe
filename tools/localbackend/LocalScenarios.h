#pragma once

#include <string>

#include "localbackend/LocalBackend.h"

namespace lm::localbackend {

// Ready-made states of the local backend for a whole offline session.
class LocalScenarios {
 public:
  // "fresh": no accounts yet, the app transfer not begun. "transfer": a player who had an
  // account before the app moved to another developer team: the development Apple user is the
  // exchanged one (credential state "transferred"), the transfer service knows the old account
  // and what it was linked with, and the transfer flag is set. False for an unknown name.
  static bool Seed(LocalBackend& backend, const std::string& scenario);
};

}  // namespace lm::localbackend
