#include "game/social/albums/AlbumLikeRow.h"

namespace Pelvar {

REGISTER_COMPONENT(AlbumLikeRow);

void AlbumLikeRow::Set(const std::string& userId, const std::string& name) {
    _userId = userId;
    // Names are typed by players, and drawn as they are.
    _name->SetUnshapedText(name);
}

}  // namespace Pelvar
