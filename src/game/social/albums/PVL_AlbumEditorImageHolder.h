#pragma once

#include <optional>
#include <string>

#include "base/Picture.h"
#include "engine/gui/Widgets.h"
#include "game/foundation/Callbacks.h"
#include "records/ProfileData.h"

namespace Pelvar {

class PVL_AlbumEditor;

/// One slot of the album editor: empty, or one picture of the signed-in player's album.
class PVL_AlbumEditorImageHolder : public Component {
public:
    static constexpr int EXPECTED_WIDTH = 720;
    static constexpr int EXPECTED_HEIGHT = 1280;

    Element<Button> MainButton{this, "MainButton"};
    Element<Button> DeleteButton{this, "DeleteButton"};
    Element<Button> ReplaceButton{this, "ReplaceButton"};
    Element<Image> Thumbnail{this, "Thumbnail"};
    Element<Label> LikeCount{this, "LikeCount"};
    Element<Node> LoadedImageGO{this, "LoadedImageGO"};

    base::Picture LoadedTexture;
    std::string LoadedTexturePath;

    /// The operations of this slot in flight; the blocking overlay is up while any runs.
    int ShowLoading() const { return _showLoading; }
    void SetShowLoading(int count);

    void Bind(PVL_AlbumEditor& editor) { _editor = &editor; }
    void ResetImageHolder();
    void Set(int index, const AlbumDetails& details);
    bool IsEmpty() const { return _imageIndex < 0 || !_albumImageDetail; }

    void AddImage(VoidCallback onComplete, VoidCallback onFailed);
    void ReplaceImage();
    void DeleteImage();
    void DeleteImageById(const std::string& id);
    void UploadImage(VoidCallback onComplete, VoidCallback onFailed);
    Step ResizeTexture(base::Picture picture, VoidCallback onComplete, VoidCallback onFailed);
    void UpdateAlbumImages();

    void Awake() override;
    /// A picture still being fitted stops with the editor, so its loading panel goes with it.
    void OnDisable() override { SetShowLoading(0); }

private:
    void OpenViewer();
    std::string AlbumLocation() const;
    /// Storage names are relative to "Albums/".
    std::string FileName(const std::string& id) const;

    Ref<PVL_AlbumEditor> _editor;
    std::optional<AlbumDetails> _albumImageDetail;
    std::string _userId;
    int _imageIndex = -1;
    int _showLoading = 0;
};

}  // namespace Pelvar
