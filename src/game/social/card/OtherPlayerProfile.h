/*
 * Declares the overlay's widgets, bound by path, and the state that Show records for Hide: both
 * picture rectangles, the hidden small picture and the caller's callback.
 */
#pragma once

#include <memory>

#include "engine/gui/Widgets.h"
#include "engine/tween/Sequence.h"
#include "game/foundation/Prelude.h"
#include "game/ui/back/BackLock.h"
#include "records/PlayerMiniProfile.h"

namespace Pelvar {

class FriendStatusSprites;
class FullProfilePicture;
class PVL_PlayerPicture;

/// A short profile of the card player's best friend or nemesis, laid over the card. Its picture grows out
/// of the small one on the card and shrinks back into it.
class OtherPlayerProfile : public Component {
public:
    Element<Button> Background{this, "./OtherProfileBackground"};
    Element<PVL_PlayerPicture> PlayerPicture{this, "./OtherProfilePicture"};
    Element<Label> ProfileName{this, "./OtherProfileName"};
    Element<Label> ProfileId{this, "./OtherProfileId"};
    Element<Image> FlagImage{this, "./OtherProfileFlag"};
    Element<Button> ViewFullPictureButton{this, "./OtherProfilePictureButton"};
    Element<FriendStatusSprites> FriendAction{this, "./OtherProfileFriendAction"};
    Element<CanvasGroup> ParentCanvasGroup{this, "./OtherProfileContent"};
    // Has the same path as ViewFullPictureButton, so the fade and the move act on one node.
    Element<CanvasGroup> PictureCanvasGroup{this, "./OtherProfilePictureButton"};
    Element<CanvasGroup> BackgroundCanvasGroup{this, "./OtherProfileBackground"};
    Element<Node> RaycastBlocker{this, "./OtherProfileBlocker"};
    Element<Label> Games{this, "./OtherProfileGames"};
    Element<Label> Wins{this, "./OtherProfileWins"};
    Element<Label> Streak{this, "./OtherProfileStreak"};

    // Does nothing if already open, and then drops backCallback too. Otherwise the callback runs
    // when the closing animation ends, just before the small picture reappears.
    void Show(std::shared_ptr<PlayerMiniProfile> profile, FullProfilePicture& fullPicture, Node& smallPicture,
              Action backCallback);
    /// Also its back handler.
    void Hide();
    // Stays true through the closing animation, whose last step deactivates the node.
    bool IsOpen() const { return GetNode().ActiveSelf(); }

private:
    void Place(Vec2 worldPosition, Vec2 size);

    Action _backCallback;
    // Centre and size of both rectangles in world space, measured by Show and valid until Hide
    // ends.
    Vec2 _smallPicturePosition;
    Vec2 _smallPictureSize;
    Vec2 _originalPicturePosition;
    Vec2 _originalPictureSize;
    Ref<Node> _smallPictureGameObject;
    Ref<FullProfilePicture> _fullPicture;
    // Kept because the picture button reads it on a later click.
    std::shared_ptr<PlayerMiniProfile> _profile;
    // Held from the start of either animation until its sequence ends.
    BackLock _animating;
    Sequence _motion;
    // Set from Hide until its sequence ends.
    bool _closing = false;
};

}  // namespace Pelvar
