/*
 * Drives one album slot through picking, fitting, uploading, replacing and deleting a picture. A
 * pick runs AddImage, ResizeTexture and UploadImage in turn, handing the same two callbacks down
 * the chain. The picture goes to storage first, its entry to the database second and into the
 * local album last, so a failure on the way leaves the album as it was. A delete takes the entry
 * out of the list before it removes the likes and the file. A changed album ends in a refill of
 * the slots by the editor, which also returns their loading counts to 0.
 */
#include "game/social/albums/PVL_AlbumEditorImageHolder.h"

#include <algorithm>
#include <filesystem>

#include "game/account/PelvarPlayer.h"
#include "game/account/gallery/ImagePicker.h"
#include "game/backend/functions/PelvarCloudMethods.h"
#include "game/foundation/Extensions.h"
#include "game/services/database/FirebaseDatabaseClient.h"
#include "game/services/storage/FirebaseStorageClient.h"
#include "game/social/albums/AlbumLetterbox.h"
#include "game/social/albums/PVL_AlbumEditor.h"
#include "game/social/albums/PVL_AlbumViewer.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/avatar/PVL_PlayerPicture.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/layers/PVL_LevelThreeParent.h"
#include "game/ui/popups/GenericPopUp.h"
#include "protocol/tree/Path.h"
#include "protocol/tree/Player.h"
#include "records/JDateTime.h"

namespace Pelvar {

namespace db = protocol::tree;
namespace {

using Db = FirebaseDatabaseClient;

constexpr HvDebugLogger DebugLogger{};

std::string Grouped(int count) {
    return Extensions::ToFullFormat(count);
}

}  // namespace

REGISTER_COMPONENT(PVL_AlbumEditorImageHolder);

void PVL_AlbumEditorImageHolder::Awake() {
    MainButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        IsEmpty() ? AddImage({}, {}) : OpenViewer();
    });
    ReplaceButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MainActionButton);
        ReplaceImage();
    });
    DeleteButton->OnClick.Add(*this, [this] {
        PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::MinorActionButton);
        DeleteImage();
    });
}

// Takes the new total, not a change, so callers pass the current count plus or minus one. The
// overlay is hidden only on the way from above 0 to 0, so resetting an idle slot does not hide an
// overlay that another one put up. A callback that lands after a reset asks for -1 and is held at
// 0.
void PVL_AlbumEditorImageHolder::SetShowLoading(int count) {
    const bool wasShowing = _showLoading > 0;
    _showLoading = std::max(0, count);
    if (_showLoading > 0) {
        GenericPopUp::ShowLoading(0.85f);
    } else if (wasShowing) {
        GenericPopUp::HideLoading();
    }
}

void PVL_AlbumEditorImageHolder::ResetImageHolder() {
    _albumImageDetail.reset();
    _imageIndex = -1;
    _userId = PelvarPlayer::UserId();
    LoadedTexture = {};
    LoadedTexturePath.clear();
    Thumbnail->SetSprite({});
    LikeCount->SetText("0");
    LoadedImageGO->SetActive(false);
    SetShowLoading(0);
}

// Works from the album's position and entry; the old thumbnail is cleared at once so it does not
// stand in for the new picture while that is fetched.
void PVL_AlbumEditorImageHolder::Set(int index, const AlbumDetails& details) {
    _imageIndex = index;
    _albumImageDetail = details;
    _userId = PelvarPlayer::UserId();
    LikeCount->SetText(Grouped(details.LikeCount));
    LoadedImageGO->SetActive(true);
    Thumbnail->SetSprite({});
    // The slot may show another picture by the time the thumbnail arrives.
    PelvarCloudMethods::GetUserAlbumImage(details.Id, _userId,
                                          Guard([this, id = details.Id](const Sprite& thumb) {
                                              if (_albumImageDetail && _albumImageDetail->Id == id)
                                                  Thumbnail->SetSprite(thumb);
                                          }));
}

void PVL_AlbumEditorImageHolder::AddImage(VoidCallback onComplete, VoidCallback onFailed) {
    const auto picked = [this, onComplete, onFailed](const std::string& path, const Sprite& picture) {
        // The editor may have closed while the picker was open; its picture then goes nowhere.
        if (!IsActiveAndEnabled()) return;
        DebugLogger.Log("[AlbumEditorImageHolder] AddImage, path= " + path);
        // Raised before the step starts; whichever ending UploadImage reaches takes it down again,
        // and OnDisable zeroes it if the step is cut short.
        SetShowLoading(_showLoading + 1);
        const Vec2 size = picture.Size();
        StartStep(ResizeTexture(picture.ToPicture(static_cast<int>(std::max(size.x, size.y))), onComplete,
                                onFailed));
        LoadedTexturePath = std::filesystem::path(path).filename().string();
    };
    const auto failed = [onFailed](const std::string&) {
        Call(onFailed);
        FeedbackManager::ShowGeneralError();
    };
    ImagePicker::BrowseImage(Guard(picked), Guard(failed));
}

void PVL_AlbumEditorImageHolder::ReplaceImage() {
    if (IsEmpty()) return;
    // Copied now because the refill after the upload overwrites the slot's entry. The old picture
    // is deleted only from the completion callback, so a failed upload or write leaves it in
    // place.
    const std::string oldId = _albumImageDetail->Id;
    AddImage(Guard([this, oldId] {
                 SetShowLoading(_showLoading + 1);
                 DeleteImageById(oldId);
             }),
             [] { FeedbackManager::ShowGeneralError(); });
}

// Removes the likes and the stored file of a picture, not its entry in the album list. The caller
// must have raised the loading count by one beforehand, as each way out of here lowers it by one.
// Writing null to a database path deletes what is stored there.
void PVL_AlbumEditorImageHolder::DeleteImageById(const std::string& id) {
    if (id.empty()) return SetShowLoading(_showLoading - 1);
    Db::SetValue(PelvarPlayer::LocalPlayerDataPath() +
                     db::Join({db::player::Data, db::player::Likes, db::player::AlbumLikes, id}),
                 nullptr);
    FirebaseStorageClient::DeleteAlbumImage(
        FileName(id), Guard([this] {
            SetShowLoading(_showLoading - 1);
            DebugLogger.Log("DeleteImage:deleted successfully");
        }),
        Guard([this] {
            SetShowLoading(_showLoading - 1);
            DebugLogger.LogError("[AlbumEditorImageHolder] DeleteImage, Failed to delete");
        }));
}

void PVL_AlbumEditorImageHolder::DeleteImage() {
    if (IsEmpty()) return;
    SetShowLoading(_showLoading + 1);
    const std::string id = _albumImageDetail->Id;
    // The album on this device changes only once the database has taken the change.
    std::vector<AlbumDetails> remaining = PelvarPlayer::LocalMiniProfile().Album;
    std::erase_if(remaining, [&](const AlbumDetails& entry) { return entry.Id == id; });
    // The whole list is written rather than one position removed: taking 1 out of 0, 1, 2 would
    // leave a hole, while the new list moves the last entry down to 1.
    Db::SetValue(AlbumLocation(), remaining, Guard([this, id] {
                     std::erase_if(PelvarPlayer::LocalMiniProfile().Album,
                                   [&](const AlbumDetails& entry) { return entry.Id == id; });
                     // Takes over the loading count raised at the start of the delete.
                     DeleteImageById(id);
                     UpdateAlbumImages();
                 }),
                 Guard([this] {
                     FeedbackManager::ShowGeneralError();
                     SetShowLoading(_showLoading - 1);
                 }));
}

Step PVL_AlbumEditorImageHolder::ResizeTexture(base::Picture picture, VoidCallback onComplete,
                                               VoidCallback onFailed) {
    // The picture is a by-value parameter so that it lives on in the coroutine across frames.
    // Copying is split up, with a frame between the parts, to keep the interface responsive.
    AlbumLetterbox letterbox(std::move(picture));
    while (letterbox.CopyMore()) co_await NextFrame();
    LoadedTexture = letterbox.Result();
    // The fitted picture is shown as a preview before the upload; the restore step in UploadImage
    // undoes it if the upload or the write fails.
    Thumbnail->SetSprite(Sprite::FromPicture(LoadedTexture));
    LoadedImageGO->SetActive(true);
    LikeCount->SetText("0");
    UploadImage(onComplete, onFailed);
}

void PVL_AlbumEditorImageHolder::UploadImage(VoidCallback onComplete, VoidCallback onFailed) {
    // The current timestamp serves as the id, which names the stored file, the album entry and the
    // node of its likes.
    const std::string id = std::to_string(JDateTime::NowTimestamp());
    const std::size_t entries = PelvarPlayer::LocalMiniProfile().Album.size();
    // An entry beyond the end would leave a gap that is no longer a list.
    const std::size_t index = IsEmpty() ? entries : std::min<std::size_t>(_imageIndex, entries);
    // With two pictures in the album, filling the fifth slot gives index 2 and appends; replacing
    // in the second slot gives index 1 and overwrites that entry.
    const AlbumDetails entry{.Id = id, .LikeCount = 0};

    // Until the entry is written, the slot shows what the album holds.
    const auto restore = [this] { IsEmpty() ? ResetImageHolder() : Set(_imageIndex, *_albumImageDetail); };
    const auto written = [this, index, entry, onComplete] {
        std::vector<AlbumDetails>& album = PelvarPlayer::LocalMiniProfile().Album;
        // Checked against the album as it is now, since it may have changed length while the
        // upload and the write were running.
        if (index < album.size()) {
            album[index] = entry;
        } else {
            album.push_back(entry);
        }
        SetShowLoading(_showLoading - 1);
        // The refill comes before the completion callback because it zeroes the loading count. In
        // a replacement the callback raises the count again for deleting the old picture, and a
        // later refill would wipe that out.
        UpdateAlbumImages();
        Call(onComplete);
    };
    const auto notWritten = [this, id, restore, onFailed] {
        SetShowLoading(_showLoading - 1);
        FeedbackManager::ShowGeneralError();
        // Nothing names the picture, so it goes too.
        FirebaseStorageClient::DeleteAlbumImage(FileName(id), {});
        restore();
        Call(onFailed);
    };
    const auto uploaded = [this, index, entry, written, notWritten](const std::string& storedPath) {
        DebugLogger.Log("PickImage:upload success url =" + storedPath);
        // Writes one position of the list and leaves the other entries alone. It runs only after a
        // successful upload, so the database does not name a file that was not stored.
        Db::SetValue(AlbumLocation() + "/" + std::to_string(index), entry, Guard(written), Guard(notWritten));
    };
    const auto notUploaded = [this, restore, onFailed] {
        SetShowLoading(_showLoading - 1);
        Call(onFailed);
        FeedbackManager::ShowGeneralError();
        DebugLogger.LogError("[AlbumEditorImageHolder] UploadImage, Failed upload");
        restore();
    };
    FirebaseStorageClient::UploadAlbumImage(FileName(id), LoadedTexture, Guard(uploaded), Guard(notUploaded));
}

void PVL_AlbumEditorImageHolder::UpdateAlbumImages() {
    // The refill covers all slots, not just this one, because a deletion shifts the positions of
    // the pictures after it. Before Bind has been called nothing happens.
    if (_editor) _editor->UpdateAlbum();
}

void PVL_AlbumEditorImageHolder::OpenViewer() {
    const MiniProfile& profile = PelvarPlayer::LocalMiniProfile();
    std::vector<Sprite> thumbs;
    if (_editor) {
        // Filled slots come first and in album order, so the thumbnails line up with the album
        // passed below. A slot whose thumbnail is still on its way adds an empty sprite and keeps
        // its place.
        for (const Ref<PVL_AlbumEditorImageHolder>& holder : _editor->ImageHolders) {
            if (holder && !holder->IsEmpty()) thumbs.push_back(holder->Thumbnail->GetSprite());
        }
    }
    PVL_AlbumViewer& viewer = *PVL_LevelThreeParent::Instance()->AlbumViewer;
    viewer.ShowSingle(profile.UserId, profile.DisplayName,
                      PVL_PlayerPicture::GetPictureDetails(profile.AvatarUrl, profile.UserId,
                                                           PelvarPlayer::LocalStats().IsVIP()),
                      thumbs, profile.Album, _imageIndex);
}

std::string PVL_AlbumEditorImageHolder::AlbumLocation() const {
    // No separator is put between the two parts, so the profile path has to bring its own.
    return PelvarPlayer::LocalPlayerMiniProfilePath() + db::player::Album;
}

std::string PVL_AlbumEditorImageHolder::FileName(const std::string& id) const {
    // User u1 and id 170 give u1/170.jpg, which keeps the files of each user in a folder of their
    // own.
    return _userId + "/" + id + ".jpg";
}

}  // namespace Pelvar
