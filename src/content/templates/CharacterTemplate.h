#pragma once

#include "content/templates/TemplateBuilder.h"

namespace lm {

class Character;

// The player's character as a template: the moving root with its feet at the origin, the
// turned visual with its animations (idle, run, jump, fall, wall slide), the dust at its feet
// and the trigger sensor that finds the end piece.
class CharacterTemplate {
 public:
  static constexpr int kSortingOrder = 10;  // over every piece

  static Character* Build(const TemplateBuilder::Style& style);
};

}  // namespace lm
