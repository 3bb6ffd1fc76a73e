/*
 * Shows an album full screen as a timed sequence of pictures, and fills the small album rows that
 * open it. ShowSingle copies the valid entries, requests the full pictures and hands over to
 * NavToImage, which redraws the view for one index. Update then advances the timer and turns
 * touches into a close, a like or a spring back. Answers to requests carry the number of the
 * opening they were made for and are dropped when the viewer has been opened again since. One
 * flag, _disableUpdate, stops timer and touches while a like runs or the viewer closes. For the
 * player's own album, ShowLikes and FetchAlbumImageLikes call each other until the liker lists are
 * in.
 */
#include "game/social/albums/PVL_AlbumViewer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/account/PelvarLocalDataBase.h"
#include "game/account/PelvarPlayer.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/Extensions.h"
#include "game/social/albums/AlbumLikeRow.h"
#include "game/social/albums/PVL_AlbumEditor.h"
#include "game/store/vip/PVL_VIPPopup.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/back/BackManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/motion/AnimationCurves.h"
#include "game/ui/popups/GenericPopUp.h"
#include "hosted/Backend.h"
#include "protocol/tree/Path.h"
#include "protocol/tree/Player.h"
#include "records/FindBy.h"

namespace Pelvar {

namespace db = protocol::tree;
namespace {

constexpr float SecondsPerPicture = 10;
constexpr float CurveHeight = 200;
constexpr float CurveWidth = 600;
/// Past this, a finger that moved is a drag rather than a tap on next or previous.
constexpr float DragTravel = 150;
/// A release past this closes (down) or likes (up).
constexpr float SwipeTravel = 200;
// Serves both as the full size of the heart in canvas units and as the distance it rises while the
// finger drags up.
constexpr float HeartSize = 150;
// Also the bound of the row pool. A list shorter than this is known to be complete; one of exactly
// this length may have been cut off.
constexpr int LikersRead = 30;
/// A pass that leaves a list unread starts another, this many times at most.
constexpr int MostFetchPasses = 3;
constexpr Color LikedRed{1, 0, 0.15f, 1};
constexpr Color Dimmed{0.3f, 0.3f, 0.3f, 1};

std::string Grouped(int count) {
    return Extensions::ToFullFormat(count);
}

bool IsSignedInPlayer(const std::string& userId) {
    // An empty id is not accepted as a match, so an unknown user is not taken for the owner while
    // nobody is signed in.
    return !userId.empty() && userId == PelvarPlayer::UserId();
}

// Reads column 0 of the last row and scales its bytes from 0 to 255 down to 0 to 1, with full
// opacity. A missing or unreadable thumbnail gives black.
Color BottomLeftOf(const Sprite& thumbnail) {
    if (!thumbnail) return Color::Black();
    const Vec2 size = thumbnail.Size();
    const base::Picture picture = thumbnail.ToPicture(static_cast<int>(std::max(size.x, size.y)));
    if (picture.Empty()) return Color::Black();
    const std::uint8_t* pixel = picture.At(0, picture.Height - 1);
    return {pixel[0] / 255.f, pixel[1] / 255.f, pixel[2] / 255.f, 1};
}

}  // namespace

REGISTER_COMPONENT(PVL_AlbumViewer);

void PVL_AlbumViewer::Awake() {
    _likeEntryPool = ObjectPooler<AlbumLikeRow>("social/albums/liker-row", 15, LikesContent.Get());
    _likeEntryPool.MaxPooledObjects = LikersRead;
    // Neither button checks the range: NavToImage closes the viewer past the last picture and
    // ignores an index below 0.
    NextButton->OnClick.Add(*this, [this] { NavToImage(_currentIndex + 1); });
    PrevButton->OnClick.Add(*this, [this] { NavToImage(_currentIndex - 1); });
    LikeButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        if (_disableUpdate || _currentIndex >= _imagesCount) return;
        // Set before the step starts, so a second tap or a swipe cannot begin another like.
        // LikeImage clears it when it ends.
        _disableUpdate = true;
        StartStep(LikeImage(_currentIndex, _albumDetails[_currentIndex].Id));
    });
}

bool PVL_AlbumViewer::IsOwnAlbum() const {
    return IsSignedInPlayer(_userId);
}

void PVL_AlbumViewer::ShowSingle(const std::string& userId, const std::string& displayName,
                                 const PVL_PlayerPicture::Details& pictureDetails,
                                 const std::vector<Sprite>& thumbnails,
                                 const std::vector<AlbumDetails>& album, int openedIndex, VoidCallback) {
    // Makes the answers still under way for the previous opening stale; their callbacks compare
    // this number with the one they captured. It has to change before the new requests are made.
    ++_opening;
    // The last closing may have left these set, so each opening starts them afresh.
    _disableUpdate = false;
    _fetching = false;
    _failedPasses = 0;
    _touching = false;
    // Not `ShowWithBack`: a touch anywhere on the picture is a hold or a drag, never a tap on the dimmer.
    if (!GetNode().ActiveSelf()) {
        Show();
        BackManager::RegisterBack(Guard([this] { Hide(); }), this);
    }

    _userId = userId;
    PlayerName->SetUnshapedText(displayName);
    if (pictureDetails) PlayerPicture->SetPlayerPicture(pictureDetails);

    // Ids of another player go into paths, and the viewer holds a few pictures at most.
    _albumDetails.clear();
    std::vector<Sprite> shownThumbnails;
    int opened = 0;
    for (std::size_t i = 0; i < album.size() && _albumDetails.size() < MostPictures; ++i) {
        if (!IsAlbumPictureId(album[i].Id)) continue;
        // Translates a position in the full album into one among the kept entries. If entry 0 of
        // three has an invalid id and 2 is opened, entry 1 becomes 0 and entry 2 becomes 1, so 1
        // is opened. If the opened entry itself is dropped, the nearest valid one before it is
        // used.
        if (static_cast<int>(i) <= openedIndex) opened = static_cast<int>(_albumDetails.size());
        _albumDetails.push_back(album[i]);
        // Looked up by the position in the full album, so dropped entries do not shift thumbnails
        // onto the wrong picture. The list ends up exactly as long as the kept entries, which
        // RequestPictures relies on.
        shownThumbnails.push_back(i < thumbnails.size() ? thumbnails[i] : Sprite());
    }
    _imagesCount = static_cast<int>(_albumDetails.size());
    for (std::size_t i = 0; i < Sliders.size(); ++i) {
        Sliders[i]->SetFillAmount(0);
        Sliders[i]->GetNode().Parent()->SetActive(static_cast<int>(i) < _imagesCount);
    }
    RequestPictures(shownThumbnails);

    const bool own = IsOwnAlbum();
    LikesScroll->SetActive(own);
    NoLikes->SetActive(false);
    SkeletonLoad->SetActive(true);
    LikeButton->GetNode().SetActive(!own);
    // Emptied before the navigation below, so that ShowLikes reads the likers again for this
    // opening.
    LikesDictionary.clear();
    // With no valid picture this passes 0, which is already past the end, and the viewer closes
    // through the back action registered above.
    NavToImage(std::clamp(opened, 0, std::max(0, _imagesCount - 1)));
}

void PVL_AlbumViewer::RequestPictures(const std::vector<Sprite>& thumbnails) {
    for (int i = 0; i < _imagesCount; ++i) {
        const Sprite& thumbnail = thumbnails[static_cast<std::size_t>(i)];
        _backdropColors[i] = BottomLeftOf(thumbnail);
        _albumImages[i] = thumbnail;
        _loadedImages[i] = false;
        const auto arrived = [this, i, opening = _opening](const Sprite& picture) {
            if (opening != _opening) return;
            _loadedImages[i] = true;
            _albumImages[i] = picture;
            // A picture that is not on screen is only stored; NavToImage picks it up from the
            // array later. The loaded flag is also what lets the timer in Update run.
            if (i != _currentIndex) return;
            AlbumImage->SetSprite(picture);
            AlbumImage->SetColor(Color::White());
            Loading->SetActive(false);
        };
        PelvarCloudMethods::GetFullUserAlbumImage(_albumDetails[i].Id, _userId, Guard(arrived));
    }
}

void PVL_AlbumViewer::NavToImage(int index) {
    if (index >= _imagesCount) {
        // Keeps Update from moving on again while the viewer closes; the next ShowSingle clears
        // it.
        _disableUpdate = true;
        BackManager::Instance().Back();
        return;
    }
    if (index < 0) return;
    _currentIndex = index;
    _t = 0;
    // Bars before the current picture are full, the rest empty: index 1 of three gives 1, 0, 0.
    for (std::size_t i = 0; i < Sliders.size(); ++i)
        Sliders[i]->SetFillAmount(static_cast<int>(i) < index ? 1 : 0);
    ShowCount();

    AlbumImage->SetSprite(_albumImages[index]);
    BackDropImage->SetColor(_backdropColors[index]);
    AlbumImage->SetColor(_loadedImages[index] ? Color::White() : Dimmed);
    Loading->SetActive(!_loadedImages[index]);

    // The running animation must stop first, or its next frame would draw the previous picture's
    // heart again.
    _heartTween.Kill();
    ShowHeart(0, {0, -CurveHeight}, 0, Color::White());
    ShowLikeMark(false);
    ShowLikes();
}

void PVL_AlbumViewer::ShowCount() {
    const std::string count = Grouped(_albumDetails[_currentIndex].LikeCount);
    LikesCount->SetText(count);
    InScrollLikesCount->SetText(count);
}

void PVL_AlbumViewer::ShowLikeMark(bool punch) {
    // The owner cannot like an own picture, so there the filled mark just goes with the count.
    const bool filled = IsOwnAlbum() || _albumDetails[_currentIndex].IsLiked;
    SmallLikeImage->SetIcon(filled ? "favorite" : "favorite_border");
    SmallLikeImage->SetColor(filled ? LikedRed : Color::White());
    if (!punch) return;
    Node& mark = SmallLikeImage->GetNode();
    // A punch cut off halfway leaves the mark at an odd scale, so it is set back to 1 before the
    // next one starts.
    Tweens::Kill(mark);
    mark.SetLocalScale(1);
    Tweens::PunchScale(mark, {1.1f, 1.1f}, 0.2f, 10, 1).SetEase(AnimationCurves::ACCELERATE_EASE());
}

void PVL_AlbumViewer::ShowHeart(float size, Vec2 anchor, float alpha, Color color) {
    Node& heart = BigLike->GetNode();
    heart.SetSizeDelta({size, size});
    heart.SetAnchoredPosition(anchor);
    BigLike->SetColor({color.r, color.g, color.b, alpha});
}

void PVL_AlbumViewer::ReturnHeart(float seconds) {
    Node& heart = BigLike->GetNode();
    // Size, position, opacity and colour are copied first because the animation overwrites them.
    // As k goes from 0 to 1 the heart shrinks and fades from where it was: a size of 100 is 50 at
    // k 0.5 and 0 at the end, 150 units below the centre.
    const Vec2 fromSize = heart.SizeDelta();
    const Vec2 fromAnchor = heart.AnchoredPosition();
    const float fromAlpha = BigLike->Alpha();
    const Color color = BigLike->GetColor();
    _heartTween.Kill();
    _heartTween =
        Tweens::Value(*this, 0, 1, seconds, [this, fromSize, fromAnchor, fromAlpha, color](float k) {
            const Vec2 anchor{0, -HeartSize};
            ShowHeart(fromSize.x * (1 - k), fromAnchor + (anchor - fromAnchor) * k, fromAlpha * (1 - k),
                      color);
        }).SetEase(AnimationCurves::STANDARD_EASE_IN());
}

void PVL_AlbumViewer::Update() {
    if (!IsShowing() || _disableUpdate || IsObscured || _imagesCount == 0) return;
    const Touch& touch = Input::GetTouch();
    if (!touch.Down && !_touching && _loadedImages[_currentIndex]) {
        // A fraction of the display time, so each second adds 0.1. It stands still while a finger
        // is down or the full picture is loading.
        _t += Time::Delta() / SecondsPerPicture;
        const std::size_t slider = static_cast<std::size_t>(_currentIndex);
        // Reached after about 9.9 seconds. The return matters, as NavToImage has changed the index
        // or begun to close the viewer.
        if (_t >= 0.99f) {
            if (slider < Sliders.size()) Sliders[slider]->SetFillAmount(1);
            NavToImage(_currentIndex + 1);
            return;
        }
        if (slider < Sliders.size()) Sliders[slider]->SetFillAmount(_t);
    }
    if (touch.Began) {
        _touching = true;
        _touchStart = touch.Position;
        _touchTravel = 0;
    }
    // A touch that began while updates were off has no start position, so it is ignored until a
    // new one begins.
    if (!_touching) return;
    if (touch.Down) FollowTouch();
    if (touch.Ended || touch.Cancelled) {
        _touching = false;
        // Uses the travel stored by the last FollowTouch, since the finger may no longer count as
        // down in the frame of its release.
        ReleaseTouch(_touchTravel);
    }
}

void PVL_AlbumViewer::FollowTouch() {
    // Screen units are the canvas's own, so the root's scale is 1.
    _touchTravel = _touchStart.y - Input::GetTouch().Position.y;
    // Positive when the finger has moved down the screen, negative when it has moved up.
    const float d = _touchTravel;
    // Switching the buttons off keeps the end of a drag from also counting as a tap on next or
    // previous. ReleaseTouch switches them on again.
    if (std::abs(d) > DragTravel) {
        NextButton->SetInteractable(false);
        PrevButton->SetInteractable(false);
    }
    // Only a downward drag moves the picture, along a quarter sine that slows towards 200 units. A
    // travel of 300 gives a bend of 300, the holder at about -96 and a background opacity of about
    // 0.75. The upper bound, about 942, stops the sine from turning back.
    const float bend = std::clamp(d, 0.f, CurveWidth * std::numbers::pi_v<float> / 2);
    Holder->SetAnchoredPosition({0, -CurveHeight * std::sin(bend / CurveWidth)});
    Background->SetAlpha(1 + std::sin(bend / (-2 * CurveWidth)));

    if (IsOwnAlbum() || _albumDetails[_currentIndex].IsLiked) {
        ShowHeart(0, {0, -HeartSize}, 0, Color::White());
        return;
    }
    const float a = d < -HeartSize * std::numbers::pi_v<float> / 2 ? -std::numbers::pi_v<float> / 2
                                                                   : std::min(d, 0.f) / HeartSize;
    // The angle runs from 0 to minus a quarter turn, so size and opacity only grow with the upward
    // travel. At -75 the angle is -0.5, the size about 72, the position about -78 and the opacity
    // 0.48; from about -236 on the heart is full size, centred and opaque.
    const float s = -HeartSize * std::sin(a);
    ShowHeart(s, {0, s - HeartSize}, -std::sin(a), Color::White());
}

// Downward travel above 200 closes, upward travel beyond 200 likes, and anything between, both
// limits included, springs back. The buttons are restored first because two of the three outcomes
// return early.
void PVL_AlbumViewer::ReleaseTouch(float travel) {
    NextButton->SetInteractable(true);
    PrevButton->SetInteractable(true);
    if (travel > SwipeTravel) {
        _disableUpdate = true;
        BackManager::Instance().Back();
        return;
    }
    if (travel < -SwipeTravel) {
        _disableUpdate = true;
        StartStep(LikeImage(_currentIndex, _albumDetails[_currentIndex].Id));
        return;
    }
    ReturnHeart(0.15f);
    // Held while the picture slides back and given up when the animation completes, or in
    // OnDisable if the viewer goes away before that.
    _returnLock.Take(TypeName());
    Background->SetAlpha(1);
    _bodyTween.Kill();
    _bodyTween = Tweens::AnchorMoveY(*Holder, 0, 0.15f).SetEase(AnimationCurves::STANDARD_EASE_IN());
    _bodyTween.OnComplete(*this, [this] { _returnLock.Release(); });
}

// The picture is the one shown when the like began: the viewer may move on during the wait.
Step PVL_AlbumViewer::LikeImage(int index, std::string pictureId) {
    // Searched by id rather than by index, as the entries may be replaced while the step waits.
    // The step keeps its own copy of the id for the same reason.
    AlbumDetails* entry = FindBy(_albumDetails, &AlbumDetails::Id, pictureId);
    if (IsOwnAlbum() || !entry || entry->IsLiked) {
        // The caller has already switched updates off, so even a like that is refused has to
        // switch them on again.
        _disableUpdate = false;
        co_return;
    }
    _heartTween.Kill();
    ShowHeart(HeartSize, {0, 0}, 1, LikedRed);
    Tweens::PunchScale(BigLike->GetNode(), {0.2f, 0.2f}, 0.3f);
    // Gives the heart half a second on screen before the loading overlay covers it.
    co_await Seconds(0.5f);

    GenericPopUp::ShowLoading(0.85f);
    // Shared with both callbacks, so the flag stays valid for whichever outlives the other: the
    // waiting step or the answer.
    const auto answered = std::make_shared<bool>(false);
    const auto liked = [this, pictureId, answered, opening = _opening] {
        // Comes before the check for a stale opening, so that the overlay is taken down even when
        // the answer no longer concerns the album on screen.
        GenericPopUp::HideLoading();
        *answered = true;
        AlbumDetails* picture = FindBy(_albumDetails, &AlbumDetails::Id, pictureId);
        if (opening != _opening || !picture || picture->IsLiked) return;
        picture->IsLiked = true;
        ++picture->LikeCount;
        // If the player has moved on, the like is recorded in its entry but the labels of the
        // picture now shown stay untouched.
        if (_albumDetails[_currentIndex].Id == pictureId) {
            ShowCount();
            ShowLikeMark(true);
        }
        PelvarLocalDataBase::UpdateAlbumLikes(_userId, _albumDetails);
    };
    const auto failed = [answered](const std::string& why) {
        GenericPopUp::HideLoading();
        *answered = true;
        why == PelvarCloudMethods::TooManyTries ? FeedbackManager::ShowTooManyTries()
                                                : FeedbackManager::ShowGeneralError();
    };
    PelvarCloudMethods::LikeAlbumImage(_userId, pictureId, PelvarPlayer::LocalMiniProfile().DisplayName,
                                       Guard(liked), Guard(failed));
    co_await Until([answered] { return *answered; });

    ReturnHeart(0.15f);
    // Lasts as long as the heart's return, so timer and touches resume only once it has gone.
    co_await Seconds(0.15f);
    _disableUpdate = false;
    (void)index;
}

// Fills the liker list of the current picture, for the owner only. As long as one picture's list
// is missing it shows the loading marker and starts a read instead; the last answer of that read
// calls back here.
void PVL_AlbumViewer::ShowLikes() {
    if (!IsOwnAlbum()) return;
    const bool allRead = std::ranges::all_of(
        _albumDetails, [this](const AlbumDetails& entry) { return LikesDictionary.contains(entry.Id); });
    if (!allRead) {
        SkeletonLoad->SetActive(true);
        FetchAlbumImageLikes();
        return;
    }
    SkeletonLoad->SetActive(false);
    _likeEntryPool.ResetAllPooledObjects();
    AlbumDetails& shown = _albumDetails[_currentIndex];
    const auto& likers = LikesDictionary[shown.Id];
    // A whole list is the count, where this device may not have heard of every like.
    if (likers.size() < LikersRead && shown.LikeCount != static_cast<int>(likers.size())) {
        // Twelve likers read against a stored count of 10 correct it to 12. With 30 read the count
        // is left alone, because more may exist. The local profile holds its own copy of the entry
        // and is corrected along with it.
        shown.LikeCount = static_cast<int>(likers.size());
        if (AlbumDetails* own = FindBy(PelvarPlayer::LocalMiniProfile().Album, &AlbumDetails::Id, shown.Id))
            own->LikeCount = shown.LikeCount;
        ShowCount();
    }
    NoLikes->SetActive(likers.empty());
    for (const auto& [userId, name] : likers) {
        // The pool may have no row to give at its limit, in which case that liker is skipped.
        if (AlbumLikeRow* row = _likeEntryPool.GetObject()) row->Set(userId, name);
    }
}

// Reads the likers of all pictures in one pass, and a call during a pass does nothing. After the
// last answer ShowLikes either draws the list or, when a read failed, begins another pass.
void PVL_AlbumViewer::FetchAlbumImageLikes() {
    if (_fetching || _albumDetails.empty()) return;
    _fetching = true;
    const auto answers = std::make_shared<int>(0);
    const int pictures = static_cast<int>(_albumDetails.size());
    for (const AlbumDetails& entry : _albumDetails) {
        const auto read = [this, id = entry.Id, answers, pictures,
                           opening = _opening](const hosted::Result<hosted::Snapshot>& result) {
            // Must return before touching the counter or _fetching, which by now belongs to a
            // newer opening.
            if (opening != _opening) return;
            if (!result) {
                _debugLogger.LogError("Request is faulted. id = " + id);
            } else {
                _debugLogger.Log("Request completed. id = " + id);
                auto& likers = LikesDictionary[id];
                // A repeated pass reads the lists that succeeded before as well, and without this
                // their likers would appear twice.
                likers.clear();
                if (result.Value.Exists()) {
                    const auto children = result.Value.Children();
                    _debugLogger.Log(fmt::format("Data loaded successfully, id = {0}, child count = {1}", id,
                                                 children.size()));
                    // The key of each child is the liker's user id and its value the name; a value
                    // that is not a string becomes an empty name.
                    for (const hosted::Snapshot& child : children)
                        likers.emplace_back(child.Key, child.As<std::string>().value_or(""));
                    // Shuffles from the end: with i at 4, entry 3 changes places with one of 0 to
                    // 3. This needs Random::Range to leave out its upper bound.
                    for (std::size_t i = likers.size(); i > 1; --i)
                        std::swap(likers[i - 1], likers[static_cast<std::size_t>(Random::Range(0, int(i)))]);
                } else {
                    _debugLogger.Log("No data found. id = " + id);
                }
            }
            // Failed reads count as well, so with three pictures the third answer ends the pass
            // whatever the results were.
            if (++*answers < pictures) return;
            _fetching = false;
            const bool missing = std::ranges::any_of(
                _albumDetails, [this](const AlbumDetails& e) { return !LikesDictionary.contains(e.Id); });
            // Reads that keep failing end with an empty list rather than a loading marker for ever.
            if (missing && ++_failedPasses >= MostFetchPasses) {
                // Adds a list only where there is none, so likers that were read stay. With no
                // list missing, ShowLikes stops asking for more passes.
                for (const AlbumDetails& e : _albumDetails) LikesDictionary.try_emplace(e.Id);
            }
            ShowLikes();
        };
        hosted::Backend::Instance().Database.Get(
            PelvarPlayer::LocalPlayerDataPath() +
                db::Join({db::player::Data, db::player::Likes, db::player::AlbumLikes, entry.Id}),
            {.LimitToFirst = LikersRead}, Guard(read));
    }
}

// Closing can cut off a touch or the slide back before either ends, so both are ended here rather
// than carried into the next opening.
void PVL_AlbumViewer::OnDisable() {
    _touching = false;
    _returnLock.Release();
}

void PVL_AlbumViewer::ShowAlbum(std::vector<AlbumButtons>& buttons, const std::string& userId,
                                const std::string& displayName, const PVL_PlayerPicture::Details& picture,
                                const std::vector<AlbumDetails>& album, bool mayOpen) {
    // All buttons are reset first, so those beyond the end of the album do not keep pictures of
    // the player shown before.
    for (AlbumButtons& button : buttons) button.Reset(userId);
    std::vector<Ref<Image>> thumbnails;
    for (const AlbumButtons& button : buttons) thumbnails.push_back(button.Thumbnail);
    // An album longer than the row shows its first pictures.
    const std::size_t shown = std::min(album.size(), buttons.size());
    for (std::size_t i = 0; i < shown; ++i) {
        buttons[i].Set(album[i], userId);
        // Without permission to open, the button keeps the action given by Reset: the editor for
        // the owner, the VIP popup for others.
        if (!mayOpen) continue;
        buttons[i].SetButtonOnClick([=] {
            // Sprites are read at the tap, not when the row is filled, so thumbnails that arrived
            // in between are included. The handler keeps its own references and copies, as the
            // button list may be gone by then.
            std::vector<Sprite> sprites;
            for (std::size_t j = 0; j < shown; ++j)
                sprites.push_back(thumbnails[j] ? thumbnails[j]->GetSprite() : Sprite());
            PVL_LevelThreeParent::Instance()->AlbumViewer->ShowSingle(userId, displayName, picture, sprites,
                                                                      album, static_cast<int>(i));
        });
    }
}

void PVL_AlbumViewer::AlbumButtons::Reset(const std::string& userId) {
    *_shown = "";
    const bool own = IsSignedInPlayer(userId);
    if (Button) Button->SetInteractable(false);
    if (Thumbnail) Thumbnail->SetSprite(FeedbackManager::DefaultThumbnail());
    if (VIPBadge) VIPBadge->SetActive(!PelvarPlayer::LocalStats().IsVIP());
    if (LikeCount) LikeCount->GetNode().SetActive(false);
    if (!Button) return;
    if (own) Button->SetInteractable(true);
    // The action is replaced rather than added, so filling the same row repeatedly does not stack
    // up handlers. A button without a picture reacts only for the owner, as it stays switched off
    // for others.
    Button->OnClick.Replace(*Button, [own] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        PVL_LevelThreeParent& layer = *PVL_LevelThreeParent::Instance();
        own ? layer.AlbumEditor->Show() : layer.VIPPopup->Show();
    });
}

void PVL_AlbumViewer::AlbumButtons::Set(const AlbumDetails& entry, const std::string& userId) {
    // An entry with an invalid id leaves the button as Reset made it and requests nothing.
    if (!IsAlbumPictureId(entry.Id)) return;
    if (LikeCount) {
        LikeCount->GetNode().SetActive(entry.LikeCount > 0);
        LikeCount->SetText(Grouped(entry.LikeCount));
    }
    if (VIPBadge) VIPBadge->SetActive(!PelvarPlayer::LocalStats().IsVIP());
    if (Button) Button->SetInteractable(true);
    if (!Thumbnail) return;
    // User and picture together identify the request. When the button is given another picture the
    // shared key changes, and a late answer for the old one fails the comparison and is dropped.
    const std::string key = userId + "/" + entry.Id;
    *_shown = key;
    PelvarCloudMethods::GetUserAlbumImage(
        entry.Id, userId,
        Thumbnail->Guard([shown = _shown, key, thumbnail = Thumbnail](const Sprite& picture) {
            if (*shown == key && thumbnail) thumbnail->SetSprite(picture);
        }));
}

void PVL_AlbumViewer::AlbumButtons::SetButtonOnClick(VoidCallback onClick) {
    if (!Button) return;
    // An empty callback still replaces the previous action, so the button then does nothing and
    // plays no sound.
    Button->OnClick.Replace(*Button, [onClick = std::move(onClick)] {
        if (!onClick) return;
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        onClick();
    });
}

}  // namespace Pelvar
