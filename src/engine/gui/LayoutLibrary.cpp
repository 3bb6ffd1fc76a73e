/*
 * Turns layout files into blueprints and keeps the finished roots under the file's name. A file is
 * parsed into markup, its definitions are laid over a copy of the shared ones, and each remaining
 * element is resolved: conditions are tested, pieces are expanded, includes bring in the roots of
 * another file, and the rest become blueprints. Resolving and applying call each other down the
 * tree, carrying the known definitions, the file's number and the depth. The shared definitions
 * are read once, on first need.
 */
#include "engine/gui/LayoutLibrary.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "base/Files.h"
#include "base/Utf8.h"

namespace engine {
namespace {

// Piece expansions and included files count as well as nested elements, so a piece that uses
// itself ends in an error with a place and not in a stack overflow.
constexpr int DeepestNesting = 100;

std::vector<std::string> WordsOf(const std::string& text) {
    auto words = base::Split(text, ' ');
    std::erase(words, "");
    return words;
}

/// Spells out `size` and `inset`, so that whichever form comes later overrides the earlier.
void Normalise(Markup& element) {
    auto& values = element.Values;
    // An empty value counts as not given, so it cannot override a style or the root of a piece.
    std::erase_if(values, [](const auto& entry) { return entry.second.empty(); });
    if (const auto size = element.Take("size")) {
        const auto words = WordsOf(*size);
        if (words.empty() || words.size() > 2) element.Fail("size takes one number or two");
        // A single word is both front and back: "40" gives w 40 and h 40, "40 60" gives w 40 and h
        // 60. A w or h written on the same element stays, since try_emplace keeps what is there.
        values.try_emplace("w", words.front());
        values.try_emplace("h", words.back());
    }
    if (const auto inset = element.Take("inset")) {
        const auto words = WordsOf(*inset);
        // The test for no words comes first because the remainder would divide by zero. Three
        // words are refused, as 4 % 3 is 1.
        if (words.empty() || 4 % words.size() != 0) element.Fail("inset takes one, two or four numbers");
        std::size_t index = 0;
        for (const char* edge : {"left", "top", "right", "bottom"}) {
            // The words repeat around the edges: "10 20" gives left 10, top 20, right 10 and
            // bottom 20.
            values.try_emplace(edge, words[index++ % words.size()]);
        }
    }
}

bool PassesConditions(Markup& element) {
    // Anything but an empty text and "false" holds, even "0".
    const auto holds = [](const std::string& value) { return !value.empty() && value != "false"; };
    // Both are taken out before either is judged, so neither is left behind as an ordinary
    // attribute.
    const auto wanted = element.Take("if");
    const auto unwanted = element.Take("unless");
    return (!wanted || holds(*wanted)) && !(unwanted && holds(*unwanted));
}

void Substitute(Markup& element, const decltype(Markup::Values)& arguments, const std::string& place) {
    // Messages about the expanded elements then point at the line that uses the piece.
    element.Place = place;
    for (auto& [name, value] : element.Values) {
        if (value.find('{') == std::string::npos) continue;
        for (const auto& [parameter, argument] : arguments) {
            value = base::ReplaceAll(value, '{' + parameter + '}', argument);
        }
    }
    for (Markup& child : element.Children) Substitute(child, arguments, place);
}

// Fills a slot among the element's own children before looking deeper. The search stops at the
// first success, so the content is placed once; false means the tree has no slot.
bool FillSlot(Markup& element, const std::vector<Markup>& content) {
    auto& children = element.Children;
    const auto slot = std::ranges::find(children, "Slot", &Markup::Tag);
    if (slot == children.end()) {
        return std::ranges::any_of(children, [&](Markup& child) { return FillSlot(child, content); });
    }
    // Erasing returns the position after the slot, so the content stands exactly where the slot
    // was among its siblings.
    children.insert(children.erase(slot), content.begin(), content.end());
    return true;
}

// A piece's attributes are its parameters, and their values the defaults. Those that the use gives
// are taken out of it, and whatever it has left overrides the root's attributes.
Markup Expand(const Markup& piece, Markup use) {
    // The piece's own name is one of its parameters, so this makes the use's name, or else its
    // tag, both the argument for {name} and the name of the root.
    use.Values.try_emplace("name", use.Tag);
    auto arguments = piece.Values;
    for (auto& [parameter, argument] : arguments) {
        if (auto given = use.Take(parameter); given && !given->empty()) argument = *given;
    }
    Markup root = piece.Children.front();
    Substitute(root, arguments, use.Place);
    root.Values["name"] = arguments["name"];

    // Both sides are spelled out before they merge, so a short form in the use beats a long form
    // in the root: w 100 in the root and size "40" in the use give w 40 and h 40.
    Normalise(root);
    Normalise(use);
    for (const auto& [name, value] : use.Values) {
        std::string& merged = root.Values[name];
        // These two are lists of words, so the use adds to the root's list and its words come
        // last.
        merged = name == "style" || name == "with" ? merged + ' ' + value : value;
    }

    // With and Item children set up the root itself, so they bypass the slot.
    std::vector<Markup> content;
    std::vector<Markup> settings;
    for (Markup& child : use.Children) {
        (child.Tag == "With" || child.Tag == "Item" ? settings : content).push_back(std::move(child));
    }
    if (!FillSlot(root, content)) root.Children.insert(root.Children.end(), content.begin(), content.end());
    root.Children.insert(root.Children.end(), settings.begin(), settings.end());
    return root;
}

/// Whether an `<Include>` gives the root components, or points its fields, which then see the outer file.
bool AddsFields(const Markup& include) {
    return std::ranges::count(include.Children, "With", &Markup::Tag) > 0 ||
           std::ranges::any_of(include.Values, [](const auto& entry) {
               // The cast is needed because isupper is undefined for negative values, which a
               // plain char can hold beyond ASCII.
               return entry.first == "with" || std::isupper(static_cast<unsigned char>(entry.first.front()));
           });
}

}  // namespace

void LayoutLibrary::Definitions::TakeFrom(Markup& layout, bool mayReplace) {
    std::vector<Markup> roots;
    for (Markup& element : layout.Children) {
        if (element.Tag != "Color" && element.Tag != "Style" && element.Tag != "Piece") {
            roots.push_back(std::move(element));
            continue;
        }
        const std::string name = element.Values["name"];
        if (name.empty()) element.Fail("needs a name");
        if (element.Tag == "Color") {
            Attributes reader;
            reader.SetPalette(Colors);
            // Palettes are shared by pointer with copies of these definitions, so a changed copy
            // replaces the old one. A layout's own colors thus stay out of the shared set.
            auto colors = std::make_shared<Palette>(*Colors);
            try {
                (*colors)[name] = reader.ParseColor(element.Values["value"]);
            } catch (const LayoutError& error) {
                element.Fail(error.what());
            }
            Colors = std::move(colors);
            continue;
        }
        const bool isPiece = element.Tag == "Piece";
        if (isPiece && element.Children.size() != 1) element.Fail("a piece has exactly one root");
        auto& table = isPiece ? Pieces : Styles;
        // Style files may not define a style or a piece twice among them, while a layout may
        // replace a shared one for itself.
        if (!mayReplace && table.contains(name)) element.Fail("is already defined");
        table[name] = std::make_shared<const Markup>(std::move(element));
    }
    layout.Children = std::move(roots);
}

void LayoutLibrary::Definitions::ApplyStyles(const std::string& names, const Markup& user, Attributes& values,
                                             int depth) const {
    if (depth > DeepestNesting) user.Fail("a style builds on itself");
    for (const std::string& name : WordsOf(names)) {
        const auto found = Styles.find(name);
        if (found == Styles.end()) user.Fail("unknown style \"" + name + '"');
        // A copy, since the stored style is shared and attributes are taken out of it below.
        Markup style = *found->second;
        Normalise(style);
        style.Take("name");
        // The styles it builds on go first, so its own values are set after theirs.
        ApplyStyles(style.Take("style").value_or(""), user, values, depth + 1);
        for (const auto& [attribute, value] : style.Values) values.Set(attribute, value, true);
    }
}

std::vector<std::string> LayoutLibrary::FilesIn(std::string_view folder) {
    const auto top = base::AssetPath("layouts");
    std::vector<std::string> files;
    // With an error code, a missing folder gives an empty list and no exception.
    std::error_code absent;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top / folder, absent)) {
        if (entry.path().extension() != ".xml") continue;
        // For example, layouts/styles/dark.xml becomes "styles/dark", the form that Read expects.
        files.push_back(entry.path().lexically_relative(top).replace_extension().generic_string());
    }
    // Directory order is unspecified; sorting fixes the order in which style files are read, and
    // so which colors a later one can build on.
    std::ranges::sort(files);
    return files;
}

void LayoutLibrary::Define(std::string file, std::string xml) {
    _defined[std::move(file)] = std::move(xml);
    // Any resolved layout may include this file, so all are dropped. Callers that hold one keep it
    // through their pointer.
    _resolved.clear();
}

Markup LayoutLibrary::Read(std::string_view file) const {
    if (const auto defined = _defined.find(file); defined != _defined.end()) {
        return Markup::Parse(file, defined->second);
    }
    const std::string name = std::string(file) + ".xml";
    const auto xml = base::ReadFile(base::AssetPath("layouts") / name);
    if (!xml) throw LayoutError(name + ": there is no such layout");
    return Markup::Parse(file, *xml);
}

const LayoutLibrary::Definitions& LayoutLibrary::Shared() {
    if (_shared) return *_shared;
    Definitions shared;
    for (const std::string& file : FilesIn("styles")) {
        Markup layout = Read(file);
        shared.TakeFrom(layout, false);
        if (!layout.Children.empty()) layout.Children.front().Fail("a style file holds only definitions");
    }
    // Stored only after every style file has succeeded, so a failure leaves nothing half read and
    // the next call starts again.
    return _shared.emplace(std::move(shared));
}

std::shared_ptr<const LayoutLibrary::Roots> LayoutLibrary::Get(std::string_view file) {
    if (const auto found = _resolved.find(file); found != _resolved.end()) return found->second;
    auto roots = std::make_shared<const Roots>(ResolveFile(file, 0));
    return _resolved[std::string(file)] = std::move(roots);
}

LayoutLibrary::Roots LayoutLibrary::ResolveFile(std::string_view file, int depth) {
    Markup layout = Read(file);
    // Starts from the shared definitions and not the includer's, so a file resolves the same
    // wherever it is included.
    Definitions known = Shared();
    known.TakeFrom(layout, true);
    // Each reading gets a new number, so a file included twice yields blueprints that can be told
    // apart.
    const Context context{known, ++_fileCount, depth};
    Roots roots;
    for (Markup& element : layout.Children) Resolve(std::move(element), context, roots);
    // A root that passes through several files as their root collects all their numbers, the
    // innermost first.
    for (Blueprint& root : roots) root.RootOf.push_back(context.File);
    return roots;
}

void LayoutLibrary::Resolve(Markup element, Context context, Roots& out) {
    // The context is a copy, so depth grows along one path and siblings do not add up.
    if (++context.Depth > DeepestNesting) element.Fail("a piece or a file contains itself");
    if (!PassesConditions(element)) return;
    if (const auto piece = context.Known.Pieces.find(element.Tag); piece != context.Known.Pieces.end()) {
        // The expanded root goes through again, as it may be a piece or an include itself, or have
        // its own condition.
        return Resolve(Expand(*piece->second, std::move(element)), context, out);
    }
    if (element.Tag == "Include") return Include(std::move(element), context, out);

    Blueprint blueprint{
        .Tag = element.Tag, .Name = element.Tag, .Description = element.Describe(), .File = context.File};
    Apply(std::move(element), context, blueprint);
    out.push_back(std::move(blueprint));
}

void LayoutLibrary::Include(Markup element, const Context& context, Roots& out) {
    const auto file = element.Take("file");
    if (!file) element.Fail("needs a file");
    Roots roots = ResolveFile(*file, context.Depth);
    // The file and the conditions are already taken out, so anything left is meant for the
    // included root.
    if (!element.Values.empty() || !element.Children.empty()) {
        if (roots.size() != 1) element.Fail("attributes and children need a file with one root");
        if (AddsFields(element)) roots.front().File = context.File;
        roots.front().Description += ", included at " + element.Place;
        Apply(std::move(element), context, roots.front());
    }
    std::ranges::move(roots, std::back_inserter(out));
}

void LayoutLibrary::Apply(Markup element, const Context& context, Blueprint& blueprint) {
    Normalise(element);
    Attributes& values = blueprint.Values;
    // An included root keeps the palette it got from its own file.
    if (element.Tag != "Include") values.SetPalette(context.Known.Colors);
    // Styles are applied before the element's own attributes, which are set after them.
    context.Known.ApplyStyles(element.Take("style").value_or(""), element, values, 0);
    std::ranges::move(WordsOf(element.Take("with").value_or("")), std::back_inserter(blueprint.With));
    // For an Item, a name is an ordinary value and stays with the rest.
    if (element.Tag != "Item") blueprint.Name = element.Take("name").value_or(blueprint.Name);
    for (const auto& [name, value] : element.Values) values.Set(name, value);

    for (Markup& child : element.Children) {
        if (child.Tag != "With" && child.Tag != "Item") {
            Resolve(std::move(child), context, blueprint.Children);
        } else if (PassesConditions(child)) {
            const bool isItem = child.Tag == "Item";
            const std::string type = isItem ? "" : child.Take("type").value_or("");
            // A temporary blueprint lets Apply handle styles and nested Items here too; its values
            // are what is kept.
            Blueprint setting;
            Apply(child, context, setting);
            if (!setting.Children.empty()) child.Fail("holds only <Item>s");
            if (isItem) {
                values.AddItem(std::move(setting.Values));
            } else {
                blueprint.Extras.push_back({type, std::move(setting.Values)});
            }
        }
    }
}

}  // namespace engine
