#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "server/net/Http.h"

namespace fuzz {

/// Takes the first word off the text, and the space after it.
std::string TakeWord(std::string_view& text);

/// Plays the steps of an input as HTTP requests, each by the user whom its first byte names, and checks
/// every answer. `toRequest` reads the rest of a step up to its body. In the body "$T" becomes the user's
/// token, and "$G" the id of the gift that waits longest for him. A request of the method "WAIT" lets a day
/// pass.
void PlayFormSteps(std::string_view input,
                   const std::function<server::HttpRequest(std::string_view& rest)>& toRequest);

}  // namespace fuzz
