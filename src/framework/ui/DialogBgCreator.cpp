#include "framework/ui/DialogBgCreator.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/object/ObjectStore.h"
#include "engine/object/Transform.h"

namespace lm {
namespace {

// Half the sprite's own size, whatever the piece's scale and turn.
glm::vec2 SpriteHalf(const SpriteRenderer& piece) {
  return piece.sprite ? piece.sprite->worldSize() * 0.5f : glm::vec2(0.0f);
}

// Half the size of what the piece covers now, in the frame of the background, with the piece's
// scale and turn as they are at this moment. Measured there rather than in the world, so that a
// screen root scaled above the background does not open gaps between the pieces; without such a
// scale the two agree.
glm::vec2 RenderedHalf(const SpriteRenderer& piece) {
  if (!piece.sprite) return glm::vec2(0.0f);
  const Transform& t = piece.transform();
  const glm::mat3 turn = glm::mat3_cast(t.localRotation());
  const glm::vec3 scale = glm::abs(t.localScale());
  const glm::vec2 half = piece.sprite->worldSize() * 0.5f;
  const glm::vec3 reach =
      glm::abs(turn[0]) * scale.x * half.x + glm::abs(turn[1]) * scale.y * half.y;
  return glm::vec2(reach);
}

void Place(SpriteRenderer& piece, float x, float y) {
  piece.transform().SetLocalPosition({x, y, 0.0f});
}

void Stretch(SpriteRenderer& piece, const glm::vec3& scale) {
  piece.transform().SetLocalScale(scale);
}

void Turn(SpriteRenderer& piece, float degrees) {
  piece.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
}

float Y(const SpriteRenderer& piece) {
  return piece.transform().localPosition().y;
}

glm::vec2 AnchorShift(KTRAnchor anchor, float w, float h) {
  switch (anchor) {
    case KTRAnchor::upperLeft:
      return {w / 2.0f, -h};
    case KTRAnchor::upperCenter:
      return {0.0f, -h};
    case KTRAnchor::upperRight:
      return {-w / 2.0f, -h};
    case KTRAnchor::middleLeft:
      return {w / 2.0f, -h / 2.0f};
    case KTRAnchor::middleCenter:
      return {0.0f, -h / 2.0f};
    case KTRAnchor::middleRight:
      return {-w / 2.0f, -h / 2.0f};
    case KTRAnchor::lowerLeft:
      return {w / 2.0f, 0.0f};
    case KTRAnchor::lowerCenter:
      return {0.0f, 0.0f};
    case KTRAnchor::lowerRight:
      return {-w / 2.0f, 0.0f};
  }
  return {0.0f, 0.0f};
}

}  // namespace

void DialogBgCreator::Start() {
  if (destroyOnPlay) Destroy(this);
}

void DialogBgCreator::Update() {
  if (adjustSize && !IsDestroyRequested()) UpdateBgSize(size);
}

void DialogBgCreator::UpdateBgSize(glm::vec2 useSize) {
  size = useSize;
  // Only bars and boxes can be laid out, and only with every piece in place.
  const size_t count = srBgObjs.size();
  if (count != 3 && count != 9) return;
  if (std::any_of(srBgObjs.begin(), srBgObjs.end(), [](const auto& p) { return !p; })) return;
  LayOutBar(useSize.x);
  if (count == 9) LayOutBox(useSize.x, useSize.y);
  ShiftToAnchor(useSize.x, useSize.y);
}

// The lower row: the middle stretched between the two ends, the middle of its lower edge at
// the origin.
void DialogBgCreator::LayOutBar(float w) const {
  SpriteRenderer& left = Piece(0);
  SpriteRenderer& middle = Piece(1);
  SpriteRenderer& right = Piece(2);
  const glm::vec2 s0 = SpriteHalf(left), s1 = SpriteHalf(middle), s2 = SpriteHalf(right);
  Place(middle, 0.0f, s1.y);
  Stretch(middle, {(w - 2.0f * s0.y - 2.0f * s2.x) / (2.0f * s1.x), 1.0f, 1.0f});
  Place(left, -RenderedHalf(middle).x - s0.y, s0.x);
  Turn(left, 90.0f);
  Place(right, RenderedHalf(middle).x + s2.x, s2.y);
  Turn(right, 180.0f);
}

// The centre and the rows above the lower one. Rendered sizes are read with the turn a piece
// had before this step sets it, as the pieces are set up already turned.
void DialogBgCreator::LayOutBox(float w, float h) const {
  SpriteRenderer& leftEdge = Piece(3);
  SpriteRenderer& centre = Piece(4);
  SpriteRenderer& rightEdge = Piece(5);
  SpriteRenderer& upperLeft = Piece(6);
  SpriteRenderer& upperEdge = Piece(7);
  SpriteRenderer& upperRight = Piece(8);
  const glm::vec2 s0 = SpriteHalf(Piece(0)), s1 = SpriteHalf(Piece(1)), s2 = SpriteHalf(Piece(2));
  const glm::vec2 s3 = SpriteHalf(leftEdge), s4 = SpriteHalf(centre), s5 = SpriteHalf(rightEdge);
  const glm::vec2 s6 = SpriteHalf(upperLeft), s7 = SpriteHalf(upperEdge);
  const glm::vec2 s8 = SpriteHalf(upperRight);

  Stretch(centre, {(w - 2.0f * s3.y - 2.0f * s5.y) / (2.0f * s4.x),
                   (h - 2.0f * s1.y - 2.0f * s7.y) / (2.0f * s4.y), 0.0f});
  Place(centre, 0.0f, RenderedHalf(centre).y + 2.0f * s1.y);

  Stretch(leftEdge, {(h - 2.0f * s0.x - 2.0f * s6.y) / (2.0f * s3.x), 1.0f, 0.0f});
  Place(leftEdge, -RenderedHalf(centre).x - s3.y, RenderedHalf(leftEdge).y + 2.0f * s0.x);
  Turn(leftEdge, 270.0f);

  Stretch(rightEdge, {(h - 2.0f * s2.y - 2.0f * s8.x) / (2.0f * s5.x), 1.0f, 0.0f});
  Place(rightEdge, RenderedHalf(centre).x + s5.y, RenderedHalf(rightEdge).y + 2.0f * s2.y);
  Turn(rightEdge, 90.0f);

  Place(upperEdge, 0.0f, RenderedHalf(centre).y + Y(centre) + s7.y);
  Stretch(upperEdge, {(w - 2.0f * s6.x - 2.0f * s8.y) / (2.0f * s7.x), 1.0f, 1.0f});
  Turn(upperEdge, 180.0f);

  Place(upperLeft, -RenderedHalf(upperEdge).x - RenderedHalf(upperLeft).x,
        RenderedHalf(leftEdge).y + Y(leftEdge) + RenderedHalf(upperLeft).y);
  Turn(upperLeft, 0.0f);

  Place(upperRight, RenderedHalf(upperEdge).x + RenderedHalf(upperRight).x,
        RenderedHalf(rightEdge).y + Y(rightEdge) + RenderedHalf(upperRight).y);
  Turn(upperRight, 270.0f);
}

void DialogBgCreator::ShiftToAnchor(float w, float h) const {
  const glm::vec2 shift = AnchorShift(dialogAnchor, w, h);
  for (const Ref<SpriteRenderer>& piece : srBgObjs) {
    Transform& t = piece->transform();
    t.SetLocalPosition(t.localPosition() + glm::vec3(shift, 0.0f));
  }
}

}  // namespace lm
