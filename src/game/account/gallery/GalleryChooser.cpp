/*
 * Browses the disk for a picture and hands it to the waiting answer. `Show` opens a folder,
 * `ShowFolder` rebuilds the tiles, and clicks or typed paths go through `Open`, which either
 * enters a folder or closes with the decoded picture. Tiles are added over several frames, and
 * `Update` then swaps icons for thumbnails from the `_waiting` list.
 */
#include "game/account/gallery/GalleryChooser.h"

#include <algorithm>

#include "base/Utf8.h"
#include "engine/core/Input.h"
#include "game/ui/audio/PVL_UiAudioManager.h"
#include "game/ui/feedback/FeedbackManager.h"
#include "game/ui/text/Translation.h"

namespace Pelvar {
namespace {

constexpr int TilesPerFrame = 30;
constexpr int ThumbnailSide = 256;

}  // namespace

REGISTER_COMPONENT(GalleryChooser);

void GalleryChooser::Awake() {
    _up->OnClick.Add(*this, [this] { ShowFolder(_folder.parent_path()); });
    _cancel->OnClick.Add(*this, [this] { Close({}); });
    // Joining with an absolute path yields that path alone, so from "/home/a" the text "b" opens
    // "/home/a/b", but "/tmp" opens "/tmp".
    _path->OnSubmit.Add(*this, [this](const std::string& typed) { Open(_folder / base::Trim(typed)); });
}

void GalleryChooser::Show(Answer answer) {
    // An earlier request that is still open is answered with nothing, so that its caller isn't
    // left waiting.
    Call(std::exchange(_answer, std::move(answer)), std::nullopt);
    SetActive(true);
    _backLock.Take(TypeName());
    ShowFolder(_folder.empty() ? GalleryFiles::StartFolder() : _folder);
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::PanelShow);
}

void GalleryChooser::Update() {
    Input::BackReleased() ? Close({}) : LoadNextThumbnail();
}

void GalleryChooser::Open(const std::filesystem::path& path) {
    std::error_code error;
    // The canonical path has no ".." or links left, so the button for going up, which just cuts
    // off the last part, leads to the real parent.
    if (std::filesystem::is_directory(path, error))
        return ShowFolder(std::filesystem::canonical(path, error));
    if (auto picture = GalleryFiles::Load(path)) return Close(Choice{path, std::move(*picture)});
    FeedbackManager::Instance()->ShowFaliure(Feedback::FeedbackType::Fail,
                                             Translation::Get("Photos-Unreadable"));
}

void GalleryChooser::ShowFolder(const std::filesystem::path& folder) {
    _folder = folder;
    _path->SetText({});
    _path->Placeholder().SetUnshapedText(base::SanitizeUtf8(_folder.string()));
    // Off at "/", which has no part below the root to cut off.
    _up->SetInteractable(_folder.has_relative_path());

    // Must come first: a step still adding the old folder's tiles would mix them with the new
    // ones. `_waiting` goes too, as it refers to tiles about to be destroyed.
    StopAllSteps();
    _waiting.clear();
    // Loops over a copy, since destroying tiles may change the list of children.
    for (Node* tile : std::vector(_tiles->Children())) {
        tile->SetActive(false);
        tile->Destroy();
    }
    auto entries = GalleryFiles::List(_folder);
    if (!entries) return _states->Show(ListStates::State::Failed);
    _states->ShowCount(entries->size());
    StartStep(AddTiles(std::move(*entries)));
    _list->SetVerticalPosition(1);
}

// Takes the entries by value so that they live in the coroutine; a reference would dangle once
// `ShowFolder` returns.
Step GalleryChooser::AddTiles(std::vector<GalleryFiles::Entry> entries) {
    int added = 0;
    for (const GalleryFiles::Entry& entry : entries) {
        const std::string name = base::SanitizeUtf8(entry.Path.filename().string());
        Node& tile = Layout::Instantiate("account/gallery-tile", *_tiles);
        tile.Find("FileName")->Get<Label>()->SetUnshapedText(name);
        tile.Find(entry.IsFolder ? "FolderIcon" : "PictureIcon")->SetActive(true);
        tile.Name = "File-" + name;
        tile.Get<Button>()->OnClick.Add(*this, [this, path = entry.Path] { Open(path); });
        if (!entry.IsFolder) _waiting.push_back({tile, entry.Path});
        // With 70 entries, pauses after the 30th and the 60th.
        if (++added % TilesPerFrame == 0) co_await NextFrame();
    }
}

/// One a frame, and only those in sight: decoding a photo takes a while.
void GalleryChooser::LoadNextThumbnail() {
    if (_list->IsDragging()) return;
    const Rect view = _list->GetNode().WorldRect();
    const auto next = std::ranges::find_if(_waiting, [&](const Waiting& waiting) {
        return !view.Intersection(waiting.Tile->WorldRect()).IsEmpty();
    });
    if (next == _waiting.end()) return;
    if (const auto picture = GalleryFiles::Load(next->File))
        next->Tile->Find("Thumbnail")
            ->Get<Image>()
            ->SetSprite(Sprite::FromPicture(picture->FittedWithin(ThumbnailSide)));
    // Also drops a file that failed to load; otherwise it would be decoded again each frame and
    // block those after it. Its tile keeps the icon.
    _waiting.erase(next);
}

void GalleryChooser::Close(const std::optional<Choice>& choice) {
    SetActive(false);
    // Not at once, or the key that closed this would also close what lies beneath.
    Invoke(0, [this] {
        // If `Show` has run again in the meantime, the chooser is active and still needs the lock.
        if (!GetNode().ActiveSelf()) _backLock.Release();
    });
    PVL_UiAudioManager::PlaySound(PVL_UiAudioManager::PanelHide);
    // The answer is taken out before it runs, so it can't run twice and may itself open the
    // chooser again.
    Call(std::exchange(_answer, {}), choice);
}

}  // namespace Pelvar
