#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// The phone's share sheet.
namespace hosted::Sharing {

/// What went out last, for whoever looks on.
struct Shared {
    std::string Text;
    /// Empty when the text went alone.
    std::filesystem::path Picture;
};

/// Puts the text on the clipboard and says so. The clipboard takes no picture beside it, which stays in its
/// file.
void Share(std::string_view text, const std::filesystem::path& picture = {});
const Shared& Last();

}  // namespace hosted::Sharing
