#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "engine/gui/Widgets.h"
#include "game/account/gallery/GalleryFiles.h"
#include "game/foundation/Prelude.h"
#include "game/ui/back/BackLock.h"

namespace Pelvar {

/// Stands where a phone's gallery would: the player walks through folders, or types a path.
class GalleryChooser : public Component {
public:
    struct Choice {
        std::filesystem::path File;
        base::Picture Picture;
    };
    using Answer = std::function<void(const std::optional<Choice>&)>;

    /// Opens at the folder seen last. `answer` runs once, with nothing if the player backs out.
    void Show(Answer answer);

    void Awake() override;
    void Update() override;

private:
    /// A picture's tile that still shows an icon.
    struct Waiting {
        Ref<Node> Tile;
        std::filesystem::path File;
    };

    void Open(const std::filesystem::path& path);
    void ShowFolder(const std::filesystem::path& folder);
    Step AddTiles(std::vector<GalleryFiles::Entry> entries);
    void LoadNextThumbnail();
    void Close(const std::optional<Choice>& choice);

    Element<InputField> _path{this, "GalleryPath"};
    Element<Button> _up{this, "GalleryUp"};
    Element<Button> _cancel{this, "GalleryCancel"};
    Element<ScrollView> _list{this, "GalleryList"};
    Element<ListStates> _states{this, "GalleryList"};
    Element<Node> _tiles{this, "GalleryTiles"};
    std::filesystem::path _folder;
    std::vector<Waiting> _waiting;
    Answer _answer;
    BackLock _backLock;
};

}  // namespace Pelvar
