#pragma once

#include "engine/render/Sprite.h"
#include "game/foundation/Prelude.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace Pelvar {

class PVL_PlayerInfoUI;

/// Sits on a seat's picture, and restores it when a character animation has played on it.
class CharacterAnimationHelper final : public Component {
public:
    void Init();
    void FinishAnimation();

private:
    Step RestorePicture();

    Ref<Animator> _animator;
    Ref<Image> _picture;
    Sprite _startingSprite;
    Ref<PVL_PlayerInfoUI> _panel;
};

}  // namespace Pelvar
