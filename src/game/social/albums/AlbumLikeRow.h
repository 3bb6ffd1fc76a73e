/*
 * Ties a pooled row's button and label to one user id, handed out by reference, so copy it to keep
 * it beyond the row's life.
 */
#pragma once

#include <string>

#include "engine/gui/Widgets.h"
#include "game/foundation/ObjectPooler.h"

namespace Pelvar {

/// One liker of an own album picture.
class AlbumLikeRow : public PoolObjectBase {
public:
    void Set(const std::string& userId, const std::string& name);
    void Awake() override;

    const std::string& UserId() const { return _userId; }

private:
    Element<Button> _button{this, "."};
    Element<Label> _name{this, "LikerName"};
    std::string _userId;
};

}  // namespace Pelvar
