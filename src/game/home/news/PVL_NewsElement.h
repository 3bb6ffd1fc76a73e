#pragma once

#include <array>

#include "engine/gui/Widgets.h"
#include "game/services/config/RemoteRecords.h"
#include "game/ui/text/Language.h"

namespace Pelvar {

/// One card of the news: a picture in each language, a text and a button that follows the record's link. Its
/// layout is "home/news-card".
class PVL_NewsElement final : public Component {
public:
    void SetRemoteMessage(const PVL_RemoteMessage& message, ScrollView& parentScroll);
    const PVL_RemoteMessage& RemoteMessage() const { return _rm; }

    /// Grows, turns and darkens the card by its distance from the middle of the view.
    void Transition();

private:
    void SetUpButton();
    void LoadPictures();
    void OnPicture(int language, const Sprite& sprite);
    void ShowCurrentPicture();

    Element<Node> Holder{this, "NewsHolder"};
    Element<Image> NewsImage{this, "NewsImage"};
    Element<Node> Loading{this, "NewsLoading"};
    Element<Label> DescriptionText{this, "NewsDescription"};
    Element<Image> FadeImage{this, "NewsFade"};
    Element<Image> BlackFade{this, "NewsBlackFade"};
    Element<Button> NewsButton{this, "NewsCardButton"};
    Element<GradientEffect> ButtonGradient{this, "NewsCardButton"};
    Element<Image> Glow{this, "NewsCardGlow"};
    Element<GradientEffect> GlowGradient{this, "NewsCardGlow"};
    Element<Label> ButtonText{this, "NewsButtonText"};

    PVL_RemoteMessage _rm;
    Ref<ScrollView> _parentScroll;
    std::array<Sprite, 3> _pictures;
};

}  // namespace Pelvar
