#pragma once

#include "engine/gui/Widgets.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Prelude.h"

namespace Pelvar {

/// The match's stored settings, all on at first, and the page and the top-bar toggle that change them.
/// Sound and music are in `SoundSettings`, which the home screen shares, and the aim's switches in
/// `AimSettings`.
class InGameSettings : public Component {
public:
    static bool RotateBoardEnabled();
    static void SetRotateBoardEnabled(bool enabled);
    static inline Event<> OnUpdateRotation;

    /// Applies the rotation setting to the camera and the icon.
    void RotationUpdate();
    /// Asks before leaving the match.
    static void ExitGame();

    void Awake() override;
    void Start() override;

private:
    void Bind(Toggle& toggle, bool on, void (*store)(bool));
    void PoseRotateIcon(float upright) const;

    Element<Toggle> _sound{this, "MatchSound"};
    Element<Toggle> _music{this, "MatchMusic"};
    Element<Toggle> _vibrations{this, "MatchVibrations"};
    Element<Toggle> _edgeZoom{this, "MatchEdgeZoom"};
    Element<Toggle> AssistToggle{this, "AssistToggle"};
    Element<Node> _assistRow{this, "AssistToggleRow"};
    Element<Toggle> RotateToggle{this, "RotateToggle"};
    Element<Node> RotateBoard{this, "RotateBoard"};
    Element<Image> RotateArrows{this, "RotateArrows"};
    Element<Button> _leave{this, "LeaveMatch"};
    Tween _turning;
};

}  // namespace Pelvar
