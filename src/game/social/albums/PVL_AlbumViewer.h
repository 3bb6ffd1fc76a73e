#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gui/Widgets.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Callbacks.h"
#include "game/foundation/HvDebugLogger.h"
#include "game/foundation/ObjectPooler.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/back/BackLock.h"
#include "game/ui/layers/PVL_LevelThreePanel.h"
#include "records/ProfileData.h"

namespace Pelvar {

class AlbumLikeRow;

/// One player's album pictures full screen, one after another: each for 10 s, or until the player taps on,
/// swipes down to close or swipes up to like it. On the player's own album it lists who liked each picture.
class PVL_AlbumViewer : public PVL_LevelThreePanel {
public:
    static constexpr int MostPictures = 4;

    /// The thumbnail button of an album picture, on the player card and the own profile tab. Any part may
    /// be missing.
    class AlbumButtons {
    public:
        Ref<engine::Button> Button;
        Ref<Image> Thumbnail;
        Ref<Label> LikeCount;
        Ref<Node> VIPBadge;

        /// The empty state. The click opens the album editor on the own album, the VIP popup on another.
        void Reset(const std::string& userId);
        void Set(const AlbumDetails& entry, const std::string& userId);
        void SetButtonOnClick(VoidCallback onClick);

    private:
        /// What the button shows now, so that a thumbnail that arrives late for another picture is dropped.
        std::shared_ptr<std::string> _shown = std::make_shared<std::string>();
    };

    /// A row of buttons filled with an album, in order, as far as there are buttons. Where `mayOpen`,
    /// a filled button opens the viewer at its picture.
    static void ShowAlbum(std::vector<AlbumButtons>& buttons, const std::string& userId,
                          const std::string& displayName, const PVL_PlayerPicture::Details& picture,
                          const std::vector<AlbumDetails>& album, bool mayOpen);

    bool IsObscured = false;
    /// Picture id -> (liker's user id, liker's name) of the own album.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> LikesDictionary;

    /// Takes at most `MostPictures` of the album, and only entries whose ids are picture ids.
    void ShowSingle(const std::string& userId, const std::string& displayName,
                    const PVL_PlayerPicture::Details& pictureDetails, const std::vector<Sprite>& thumbnails,
                    const std::vector<AlbumDetails>& album, int openedIndex, VoidCallback callback = {});
    void NavToImage(int index);
    void ResetLikes() { LikesDictionary.clear(); }
    void ShowLikes();
    void FetchAlbumImageLikes();

    int CurrentIndex() const { return _currentIndex; }
    int ImagesCount() const { return _imagesCount; }
    bool IsOwnAlbum() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    Step LikeImage(int index, std::string pictureId);
    void Close();
    void FollowTouch();
    void ReleaseTouch(float travel);
    void ShowHeart(float size, Vec2 anchor, float alpha, Color color);
    void ReturnHeart(float seconds);
    void ShowCount();
    void ShowLikeMark(bool punch);
    void RequestPictures(const std::vector<Sprite>& thumbnails);

    Element<Image> BackDropImage{this, "AlbumBackdrop"};
    Element<Image> AlbumImage{this, "AlbumPicture"};
    Element<Node> Loading{this, "AlbumLoading"};
    Elements<Image> Sliders{this, "AlbumProgressFill*"};
    Element<Button> NextButton{this, "AlbumNext"};
    Element<Button> PrevButton{this, "AlbumPrev"};
    Element<Button> LikeButton{this, "AlbumLike"};
    Element<Label> PlayerName{this, "AlbumOwnerName"};
    Element<PVL_PlayerPicture> PlayerPicture{this, "AlbumOwnerPicture"};
    Element<Image> SmallLikeImage{this, "AlbumLikeMark"};
    Element<Label> LikesCount{this, "AlbumLikesCount"};
    Element<Label> InScrollLikesCount{this, "AlbumLikersCount"};
    Element<Image> BigLike{this, "AlbumBigLike"};
    Element<Node> LikesScroll{this, "AlbumLikers"};
    Element<Node> LikesContent{this, "AlbumLikersRows"};
    Element<Node> SkeletonLoad{this, "AlbumLikersLoading"};
    Element<Node> NoLikes{this, "AlbumNoLikes"};

    ObjectPooler<AlbumLikeRow> _likeEntryPool;
    std::string _userId;
    std::vector<AlbumDetails> _albumDetails;
    std::array<Sprite, MostPictures> _albumImages;
    std::array<bool, MostPictures> _loadedImages{};
    std::array<Color, MostPictures> _backdropColors{};
    int _currentIndex = 0;
    int _imagesCount = 0;
    float _t = 0;
    bool _disableUpdate = false;
    /// Raised at each opening, so that what arrives for an earlier one is dropped.
    int _opening = 0;

    bool _fetching = false;
    int _failedPasses = 0;

    bool _touching = false;
    Vec2 _touchStart;
    float _touchTravel = 0;
    Tween _bodyTween;
    Tween _heartTween;
    BackLock _returnLock;

    static constexpr HvDebugLogger _debugLogger{"[FetchAlbumImageLikes]: "};
};

}  // namespace Pelvar
