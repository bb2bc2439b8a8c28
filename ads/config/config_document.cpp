#include "ads/config/config_document.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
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

// An attribute name with its length and hash, read in one pass over the
// characters.
struct HashedName {
  std::string_view name;
  uint32_t hash;
};

HashedName Hashed(const char* text) {
  uint32_t hash = 2166136261u;  // FNV-1a
  const char* p = text;
  for (; *p; ++p) hash = (hash ^ static_cast<unsigned char>(*p)) * 16777619u;
  return {{text, static_cast<size_t>(p - text)}, hash};
}

// pugixml does not check that an element's attribute names are unique. The
// names of one element go into a small open-addressing table of their
// hashes, so a settings element's thirty-odd names cost one pass each.
class DuplicateAttributeCheck {
 public:
  // The names of the element's attributes in order, or the error when one repeats.
  const std::vector<HashedName>& Names(const pugi::xml_node& node) {
    names_.clear();
    for (const pugi::xml_attribute& attribute : node.attributes()) names_.push_back(Hashed(attribute.name()));
    size_t slots = 16;
    while (slots < 2 * names_.size()) slots *= 2;
    table_.assign(slots, 0);
    const size_t mask = slots - 1;
    for (size_t i = 0; i < names_.size(); ++i) {
      const HashedName& n = names_[i];
      size_t slot = n.hash & mask;
      for (; table_[slot] != 0; slot = (slot + 1) & mask) {
        const HashedName& other = names_[table_[slot] - 1];
        if (other.hash == n.hash && other.name == n.name) {
          throw ConfigParseError("not a valid XML document: attribute \"" + std::string(n.name) +
                                 "\" appears twice in <" + node.name() + ">");
        }
      }
      table_[slot] = static_cast<uint32_t>(i + 1);
    }
    return names_;
  }

  // Checks every element under `node`, without recursion.
  void CheckTree(const pugi::xml_node& top) {
    for (pugi::xml_node node = top.first_child(); node;) {
      if (node.type() == pugi::node_element) Names(node);
      if (node.first_child()) {
        node = node.first_child();
        continue;
      }
      while (node && node != top && !node.next_sibling()) node = node.parent();
      if (!node || node == top) break;
      node = node.next_sibling();
    }
  }

 private:
  std::vector<HashedName> names_;
  std::vector<uint32_t> table_;  // index + 1 into names_, 0 for an empty slot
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
  // The root's settings children are checked as they are read; the rest of
  // the tree below.
  DuplicateAttributeCheck duplicates;
  duplicates.Names(root);

  LineCounter lines(xmlText);
  const std::string_view rootNamespace = DefaultNamespace(root, "");
  for (const pugi::xml_node& child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view name = child.name();
    const size_t line = lines.LineAt(child.offset_debug());
    // Only un-prefixed "ADDIDs" elements outside any default namespace count.
    if (name != kSettingsElementName || !DefaultNamespace(child, rootNamespace).empty()) {
      duplicates.Names(child);
      duplicates.CheckTree(child);
      parsed->ignored.push_back({name, line});
      continue;
    }
    SettingsElement& element = parsed->settings.emplace_back();
    element.line = line;
    const std::vector<HashedName>& names = duplicates.Names(child);
    element.attributes.reserve(names.size());
    size_t i = 0;
    for (const pugi::xml_attribute& attribute : child.attributes())
      element.attributes.push_back({names[i++].name, attribute.value()});
    duplicates.CheckTree(child);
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
