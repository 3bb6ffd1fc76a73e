/*
 * Parses a layout file's XML into a tree of Markup that owns its texts, so it outlives the
 * parser's document. Each element notes its file and line, and errors are thrown as a LayoutError
 * that starts with that place.
 */
#include "engine/gui/Markup.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>

#include "engine/gui/Attributes.h"

namespace engine {
namespace {

struct Source {
    std::string_view File;
    std::string_view Xml;

    std::string PlaceOf(std::ptrdiff_t offset) const {
        return fmt::format("{}.xml:{}", File, 1 + std::ranges::count(Xml.substr(0, offset), '\n'));
    }

    Markup Read(pugi::xml_node element) const {
        Markup markup{.Tag = element.name(), .Place = PlaceOf(element.offset_debug())};
        for (const auto attribute : element.attributes()) {
            // The parser accepts a repeated attribute, but emplace refuses the second.
            if (!markup.Values.emplace(attribute.name(), attribute.value()).second) {
                markup.Fail(fmt::format("\"{}\" is given twice", attribute.name()));
            }
        }
        for (const auto child : element.children()) {
            // By default pugixml drops comments and blank text, so a comment between elements does
            // not end up here.
            if (child.type() != pugi::node_element) markup.Fail("stray text; use key= or text=");
            markup.Children.push_back(Read(child));
        }
        return markup;
    }
};

}  // namespace

Markup Markup::Parse(std::string_view file, std::string_view xml) {
    const Source source{file, xml};
    pugi::xml_document document;
    // Empty input fails here as well, since pugixml demands a document element.
    if (const auto result = document.load_buffer(xml.data(), xml.size()); !result) {
        throw LayoutError(source.PlaceOf(result.offset) + ": " + result.description());
    }
    Markup root = source.Read(document.document_element());
    if (root.Tag != "Layout") root.Fail("the outermost element must be <Layout>");
    return root;
}

std::optional<std::string> Markup::Take(std::string_view name) {
    const auto found = Values.find(name);
    if (found == Values.end()) return std::nullopt;
    // The extracted entry dies with this statement, so its text is moved into the result.
    return std::move(Values.extract(found).mapped());
}

std::string Markup::Describe() const {
    const auto name = Values.find("name");
    if (name == Values.end()) return fmt::format("{}: <{}>", Place, Tag);
    return fmt::format("{}: <{} name=\"{}\">", Place, Tag, name->second);
}

void Markup::Fail(std::string_view message) const {
    throw LayoutError(fmt::format("{}: {}", Describe(), message));
}

}  // namespace engine
