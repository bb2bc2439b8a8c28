#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

// One attribute of a settings element. The views point into the owning
// ConfigDocument and live as long as it does.
struct ConfigAttribute {
  std::string_view name;
  std::string_view value;
};

// One "ADDIDs" element: its attributes in document order.
struct SettingsElement {
  std::vector<ConfigAttribute> attributes;
  size_t line = 0;  // 1-based line of the element's start tag

  // The value of the attribute with exactly this name, if present.
  std::optional<std::string_view> Find(std::string_view name) const;
};

// A direct child of the root that is not a settings element.
struct IgnoredElement {
  std::string_view name;
  size_t line = 0;
};

// A parsed configuration document: the root element (any name) and its
// direct "ADDIDs" children in order. Parsing expands only the XML built-in
// entities and character references; a DOCTYPE is skipped, never used.
// Cheap to copy (the parsed tree is shared and immutable).
class ConfigDocument {
 public:
  // An empty document: no root name, no elements.
  ConfigDocument();

  // Throws ConfigParseError when the text is not one well-formed XML
  // element (with optional prolog and comments), or an element repeats an
  // attribute.
  static ConfigDocument Parse(std::string_view xmlText);

  std::string_view RootName() const;
  const std::vector<SettingsElement>& Settings() const;
  // Other direct children of the root, which the game ignores (for lint).
  const std::vector<IgnoredElement>& IgnoredElements() const;

 private:
  struct Parsed;
  explicit ConfigDocument(std::shared_ptr<const Parsed> parsed);
  std::shared_ptr<const Parsed> parsed_;
};

// Decrypts a configuration file's text with the password and parses it.
// Throws ConfigDecryptError or ConfigParseError.
ConfigDocument OpenConfig(std::string_view fileText, std::string_view password);

}  // namespace game
