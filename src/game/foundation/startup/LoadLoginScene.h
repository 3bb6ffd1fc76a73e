#pragma once

#include "engine/gui/Element.h"
#include "engine/gui/Image.h"
#include "game/foundation/Instancer.h"

namespace Pelvar {

class PreloginNoConnectionCheckPopup;

/// Plays the maker's logo while the game data loads, and then moves on to the sign-in scene or the tutorial.
class LoadLoginScene : public Instancer<LoadLoginScene> {
public:
    /// Goes on if both the logo and the loading are over, or shows that the loading failed. Only the start-up
    /// scene is affected.
    static void LoadLogin();
    /// The no-connection popup's retry.
    static void GetGameDataAndLoadLogin();

    /// Stays set, so a return to this scene does not wait for the logo again.
    static inline bool WaitingToLoadLogin = false;

    void Start() override;

private:
    Step PlayStartSequence();
    void MoveLogo(Vec2 scale, float y, float alpha);
    void Leave(int nextScene);

    Element<Image> _logo{this, "Harvelunde"};
    Element<PreloginNoConnectionCheckPopup> _noConnectionPopup{this, "/NoConnection"};
    bool _isLeaving = false;
};

}  // namespace Pelvar
