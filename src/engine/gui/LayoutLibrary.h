#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/Blueprint.h"
#include "engine/gui/Markup.h"

namespace engine {

/// Reads layout files and keeps their blueprints. A service of the world.
class LayoutLibrary {
public:
    using Roots = std::vector<Blueprint>;

    std::shared_ptr<const Roots> Get(std::string_view file);
    void Define(std::string file, std::string xml);
    std::shared_ptr<const Palette> SharedColors() { return Shared().Colors; }
    /// The names of the files in that folder of the layouts and below it, sorted.
    static std::vector<std::string> FilesIn(std::string_view folder);

private:
    struct Definitions {
        std::shared_ptr<const Palette> Colors = std::make_shared<Palette>();
        std::map<std::string, std::shared_ptr<const Markup>, std::less<>> Styles;
        std::map<std::string, std::shared_ptr<const Markup>, std::less<>> Pieces;

        /// Moves the definitions out of a file, and leaves its roots.
        void TakeFrom(Markup& layout, bool mayReplace);
        void ApplyStyles(const std::string& names, const Markup& user, Attributes& values, int depth) const;
    };
    struct Context {
        const Definitions& Known;
        int File;
        int Depth;
    };

    Markup Read(std::string_view file) const;
    const Definitions& Shared();
    Roots ResolveFile(std::string_view file, int depth);
    void Resolve(Markup element, Context context, Roots& out);
    void Include(Markup element, const Context& context, Roots& out);
    void Apply(Markup element, const Context& context, Blueprint& blueprint);

    std::optional<Definitions> _shared;
    std::map<std::string, std::string, std::less<>> _defined;
    std::map<std::string, std::shared_ptr<const Roots>, std::less<>> _resolved;
    int _fileCount = 0;
};

}  // namespace engine
