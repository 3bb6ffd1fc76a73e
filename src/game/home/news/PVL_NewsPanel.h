#pragma once

#include "engine/gui/Widgets.h"
#include "engine/tween/Tween.h"
#include "game/home/news/PVL_NewsElement.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"

namespace Pelvar {

/// The news: one card at a time, paged by the arrows or by dragging.
class PVL_NewsPanel final : public PVL_LevelThreePanel {
public:
    void Show();
    /// A card for `message`, after the others.
    void AddCard(const PVL_RemoteMessage& message);
    void SwitchNews(int next);
    /// To the card nearest to where a drag ended.
    void Snap();

    int CurrentIndex() const { return _currentIndex; }
    int CardCount() const;

    void Awake() override;

private:
    void MoveTo(int index);
    void UpdateButtons();

    Element<ScrollView> ScrollRect{this, "NewsScroll"};
    Element<Node> _cards{this, "NewsCards"};
    Element<Button> NextButton{this, "NewsNext"};
    Element<Button> PrevButton{this, "NewsPrev"};
    Element<Image> Slider{this, "NewsProgress"};
    int _currentIndex = 0;
    Tween _move;
};

}  // namespace Pelvar
