#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Prelude.h"
#include "game/ui/back/BackLock.h"

namespace Pelvar {

/// A player's picture at full size, slid up over the card.
class FullProfilePicture : public Component {
public:
    Element<Node> Holder{this, "./FullPictureHolder"};
    Element<Node> ImageHolder{this, "./FullPictureFrame"};
    Element<Image> Background{this, "./FullPictureBackground"};
    Element<Image> Picture{this, "./FullPicture"};
    Element<Button> CloseButton{this, "./FullPictureClose"};
    Element<Node> Loading{this, "./FullPictureLoading"};

    /// Ignored while it is up. `background` fills round the picture.
    void Show(const std::string& avatarUrl, const std::string& userId, Color background);
    /// Ignored while it is down.
    void Hide();
    bool IsUp() const { return _up; }
    /// The small picture, shown until the large one arrives.
    void SetPicture(const Sprite& picture);

    /// The colour of a picture's bottom-left pixel, to fill round it.
    static Color EdgeColour(const Sprite& picture);

private:
    BackLock _slideLock;
    Tween _slide;
    bool _up = false;
    /// Counts shows, so that a picture asked for by an earlier one is not put in.
    int _shows = 0;
};

}  // namespace Pelvar
