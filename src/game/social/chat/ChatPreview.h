#pragma once

#include <string>

#include "records/PublicChat.h"

namespace Pelvar {

/// The one line of the ticker: the message, cut to fit beside the name, then ":" and the name. Plain text,
/// for a label that draws it literally.
std::string ChatPreview(const PublicChat::LastMessage& last);

}  // namespace Pelvar
