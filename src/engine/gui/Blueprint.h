#pragma once

#include <string>
#include <vector>

#include "engine/gui/Attributes.h"

namespace engine {

/// An element with its pieces, includes and styles worked in: all that it takes to make a node.
struct Blueprint {
    /// A `<With>`.
    struct Extra {
        std::string Type;
        Attributes Values;
    };

    std::string Tag;
    std::string Name;
    /// For messages.
    std::string Description;
    Attributes Values;
    std::vector<std::string> With;
    std::vector<Extra> Extras;
    std::vector<Blueprint> Children;
    /// Numbers the files that were put together; fields are looked for within the element's own.
    int File = 0;
    /// The included files of which this is a root.
    std::vector<int> RootOf;
};

}  // namespace engine
