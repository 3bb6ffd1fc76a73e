#pragma once

#include <vector>

#include "engine/gui/Widgets.h"
#include "game/foundation/ObjectPooler.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "records/PlayerMiniProfile.h"

namespace Pelvar {

/// One friend's story in the stories row: the first picture of their album, and their name.
class PVL_StoryElement final : public PoolObjectBase {
public:
    std::string UserId;
    std::string DisplayName;
    PVL_PlayerPicture::Details PictureDetails;
    std::vector<AlbumDetails> Album;
    /// One for each picture of `Album`, the default thumbnail until it arrives.
    std::vector<Sprite> Thumbnails;

    void Set(const std::string& userId, const std::string& avatarUrl, const std::string& displayName,
             bool isVIP, std::vector<AlbumDetails> album);

    void OnEnable() override;

private:
    void View();
    void Tint(bool seen);

    Element<Button> StoryButton{this, "./StoryButton"};
    Element<Image> Thumbnail{this, "./Thumbnail"};
    Element<Label> Name{this, "./StoryName"};
    Element<Node> New{this, "./New"};
    Element<Node> VIPBadge{this, "./VIPBadge"};
    /// Counts the friends shown, so that a picture asked for an earlier one is not put on this row.
    int _shown = 0;
};

}  // namespace Pelvar
