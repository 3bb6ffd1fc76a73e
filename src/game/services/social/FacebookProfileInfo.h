/*
 * A player's name, id, picture address and e-mail, convertible to JSON.
 */
#pragma once

#include <string>

#include "base/Json.h"

namespace Pelvar {

struct FacebookProfileInfo {
    std::string name;
    std::string id;
    std::string imageUrl;
    std::string email;

    JSON_FIELDS(name, id, imageUrl, email)
};

}  // namespace Pelvar
