#include "ads/config/config_document.h"

#include <pugixml.hpp>

#include <algorithm>
#include <string>

#include "ads/config/config_error.h"
#include "ads/config/string_cipher.h"

namespace game {
namespace {

// No parse_doctype: a DOCTYPE (and any entity it declares) is skipped.
// pugixml never expands entities beyond the five built-ins and character
// references, so an undeclared "&name;" stays as literal text. Fragment mode
// keeps text outside the root in the tree, so that it can be rejected below
// rather than silently dropped.
constexpr unsigned kParseFlags =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol | pugi::parse_fragment;

constexpr std::string_view kSettingsElementName = "ADDIDs";

// The default namespace an element declares, or the inherited one.
std::string_view DefaultNamespace(const pugi::xml_node& element, std::string_view inherited) {
  const pugi::xml_attribute declared = element.attribute("xmlns");
  return declared ? std::string_view(declared.value()) : inherited;
}

// pugixml does not check that an element's attribute names are unique.
class DuplicateAttributeCheck : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node& node) override {
    if (node.type() != pugi::node_element || !node.first_attribute()) return true;
    names_.clear();
    for (const pugi::xml_attribute& attribute : node.attributes()) names_.push_back(attribute.name());
    std::sort(names_.begin(), names_.end());
    const auto repeated = std::adjacent_find(names_.begin(), names_.end());
    if (repeated == names_.end()) return true;
    problem_ = "attribute \"" + std::string(*repeated) + "\" appears twice in <" + node.name() + ">";
    return false;  // stop the walk
  }
  const std::string& Problem() const { return problem_; }

 private:
  std::vector<std::string_view> names_;
  std::string problem_;
};

// Counts lines forward through the text as elements come in document order.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}
  size_t LineAt(ptrdiff_t offset) {
    if (offset < 0) return 0;
    const size_t target = std::min(static_cast<size_t>(offset), text_.size());
    if (target > position_) {
      line_ += static_cast<size_t>(std::count(text_.begin() + static_cast<ptrdiff_t>(position_),
                                              text_.begin() + static_cast<ptrdiff_t>(target), '\n'));
      position_ = target;
    }
    return line_;
  }

 private:
  std::string_view text_;
  size_t position_ = 0;
  size_t line_ = 1;
};

}  // namespace

struct ConfigDocument::Parsed {
  pugi::xml_document document;
  std::string rootName;
  std::vector<SettingsElement> settings;
  std::vector<IgnoredElement> ignored;
};

std::optional<std::string_view> SettingsElement::Find(std::string_view name) const {
  for (const ConfigAttribute& attribute : attributes) {
    if (attribute.name == name) return attribute.value;
  }
  return std::nullopt;
}

ConfigDocument::ConfigDocument() {
  static const auto kEmpty = std::make_shared<const Parsed>();
  parsed_ = kEmpty;
}

ConfigDocument::ConfigDocument(std::shared_ptr<const Parsed> parsed) : parsed_(std::move(parsed)) {}

ConfigDocument ConfigDocument::Parse(std::string_view xmlText) {
  auto parsed = std::make_shared<Parsed>();
  const pugi::xml_parse_result result =
      parsed->document.load_buffer(xmlText.data(), xmlText.size(), kParseFlags, pugi::encoding_utf8);
  if (!result) {
    throw ConfigParseError("not a valid XML document: " + std::string(result.description()) + " at offset " +
                           std::to_string(result.offset));
  }

  // A document has exactly one root element and no text beside it.
  pugi::xml_node root;
  for (const pugi::xml_node& node : parsed->document.children()) {
    if (node.type() == pugi::node_element) {
      if (root) throw ConfigParseError("not a valid XML document: more than one root element");
      root = node;
    } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      throw ConfigParseError("not a valid XML document: text outside the root element");
    }
  }
  if (!root) throw ConfigParseError("not a valid XML document: no root element");
  parsed->rootName = root.name();
  DuplicateAttributeCheck duplicateCheck;
  if (!parsed->document.traverse(duplicateCheck)) {
    throw ConfigParseError("not a valid XML document: " + duplicateCheck.Problem());
  }

  LineCounter lines(xmlText);
  const std::string_view rootNamespace = DefaultNamespace(root, "");
  for (const pugi::xml_node& child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    const size_t line = lines.LineAt(child.offset_debug());
    // Only un-prefixed "ADDIDs" elements outside any default namespace count.
    if (name != kSettingsElementName || !DefaultNamespace(child, rootNamespace).empty()) {
      parsed->ignored.push_back({name, line});
      continue;
    }
    SettingsElement& element = parsed->settings.emplace_back();
    element.line = line;
    for (const pugi::xml_attribute& attribute : child.attributes()) {
      element.attributes.push_back({attribute.name(), attribute.value()});
    }
  }
  return ConfigDocument(std::move(parsed));
}

std::string_view ConfigDocument::RootName() const { return parsed_->rootName; }

const std::vector<SettingsElement>& ConfigDocument::Settings() const { return parsed_->settings; }

const std::vector<IgnoredElement>& ConfigDocument::IgnoredElements() const { return parsed_->ignored; }

ConfigDocument OpenConfig(std::string_view fileText, std::string_view password) {
  return ConfigDocument::Parse(StringCipher::Decrypt(fileText, password));
}

}  // namespace game
