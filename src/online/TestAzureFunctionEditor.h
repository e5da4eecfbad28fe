#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/routines/Routine.h"

namespace lm {

// A developer's tool: runs the transfer service's lookup for the two values set on its object
// and logs what came back, calling nobody. TEST can be called by name (from a button).
class TestAzureFunctionEditor : public Component {
  LM_COMPONENT(TestAzureFunctionEditor, Component)

 public:
  std::string exchangeId;
  std::string playerId;

  static void DeclareMessages(MessageTable::Builder<TestAzureFunctionEditor>& m) {
    m.Add("TEST", &TestAzureFunctionEditor::TEST);
  }

  // In parentheses, so that a test framework's TEST macro leaves it alone.
  void(TEST)();

 private:
  Routine Lookup(std::string exchange, std::string player);
};

}  // namespace lm
