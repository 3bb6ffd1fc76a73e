#pragma once

#include <span>

#include "base/SqlConnection.h"

namespace server {

/// The tables of the store in each engine's words, and what each version adds to the one before it.
struct Schema {
    static constexpr int Version = 8;
    /// The version from which the rows of the kept lists hold their texts (`Tree`).
    static constexpr int KeptTexts = 6;

    /// Version 1.
    const char* First;
    /// Brings version n - 1 to version n, for n from 2 on.
    std::span<const char* const> Upgrades;

    static const Schema& Of(base::SqlEngine engine);
};

}  // namespace server
