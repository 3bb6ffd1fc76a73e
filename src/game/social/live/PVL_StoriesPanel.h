#pragma once

#include "engine/gui/Widgets.h"
#include "game/foundation/ObjectPooler.h"
#include "game/social/live/PVL_StoryElement.h"

namespace Pelvar {

/// The home screen's row of stories: a friend's album for each friend who has pictures in it. It is filled
/// once for each home scene, from the friend list as it is then or as it is first loaded.
class PVL_StoriesPanel final : public Component {
public:
    static constexpr int PrePooled = 15;

    void Start() override;
    void OnEnable() override;

private:
    void Populate();

    Element<Button> AlbumButton{this, "AlbumButton"};
    Element<ScrollView> ScrollRect{this, "StoriesScroll"};
    ObjectPooler<PVL_StoryElement> _pool;
    bool _populated = false;
};

}  // namespace Pelvar
