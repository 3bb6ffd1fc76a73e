#pragma once

#include <string>

#include "base/Json.h"
#include "base/Utf8.h"

namespace Pelvar {

/// Which tutorial a new player gets.
struct TutorialType {
    enum class TutType_enum { SHORT, LONG };

    std::string Type = "Short";

    TutType_enum TutType() const {
        return base::ToUpper(Type) == "LONG" || Type == "1" ? TutType_enum::LONG : TutType_enum::SHORT;
    }

    JSON_FIELDS(Type)
};

}  // namespace Pelvar
