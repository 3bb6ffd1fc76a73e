#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

/// Links that open the game. Here one arrives through `--link URL`.
namespace hosted::Links {

struct Components {
    /// The address that the game is handed, and that a browser without the game goes to.
    std::string Target;
    std::string Domain;
    std::string PackageName;
    std::string BundleId;
    std::string TabletBundleId;
    std::string CustomScheme;
};

enum class PathLength { Default, Short, Unguessable };

struct ShortLink {
    std::string Url;
    std::vector<std::string> Warnings;
};

/// Hands the game a link made by `MakeLong`, or a bare target. It waits until there is a receiver.
void Open(std::string_view url);
/// The receiver gets each link's target in a later frame. An empty function removes it.
void SetReceiver(std::function<void(const std::string& target)> receiver);

std::string MakeLong(const Components& components);
/// Answers in a later frame. No shortener stands behind this, so the answer is the long link and a warning.
void MakeShort(const Components& components, PathLength length, std::function<void(const ShortLink&)> onMade);

}  // namespace hosted::Links
