/*
 * Cuts a message by UTF-16 length so that it fits on one line with its sender's name.
 */
#include "game/social/chat/ChatPreview.h"

#include <algorithm>

#include "base/Utf8.h"

namespace Pelvar {
namespace {

constexpr int WholeBelow = 38;
constexpr int CutTo = 34;

}  // namespace

std::string ChatPreview(const PublicChat::LastMessage& last) {
    const int name = int(base::Utf16Length(last.Name));
    const int message = int(base::Utf16Length(last.Message));
    // With a 10-unit name, 27 units stay whole and 28 become 24.
    const std::string text = message + name < WholeBelow
                                 ? last.Message
                                 : "..." + base::Utf16Prefix(last.Message, std::max(0, CutTo - name));
    return text + " :" + last.Name;
}

}  // namespace Pelvar
