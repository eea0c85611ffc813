#pragma once
// Localised text: a process-wide key-to-text table loaded from a packed XML
// resource per language, with a change notification.
//
// Resource: "Localization/<language>" (or the same name with ".xml") under
// the packed resources. Root element `Texts`; under it `UITextData`
// elements hold `key` and `value` elements. The keys found at
// "Texts/UITextData/key" and the values at "Texts/UITextData/value", each in
// document order, are paired by position, so one `UITextData` with
// alternating keys and values and many `UITextData` with one pair each read
// the same.
//
// Bad input never stops the game: an empty language name, a missing or
// damaged resource and unequal key and value counts are logged; the table
// then holds what could be read (the pairs present in both lists; nothing
// for a missing or damaged file). A key given twice keeps its last text,
// with a warning line. Main thread only.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The key-to-text table; keys are unique.
class XmlTextDictionary {
public:
    // The text of the key, or "" when it is absent.
    std::string operator[](std::string_view key) const;
    // Adds the key (replacing an earlier text of the same key).
    void Set(std::string key, std::string text);
    bool TryGetValue(std::string_view key, std::string& text) const;
    bool ContainsKey(std::string_view key) const;
    std::vector<std::string> Keys() const;
    size_t Count() const { return table_.size(); }
    void Clear() { table_.clear(); }

private:
    std::map<std::string, std::string, std::less<>> table_;
};

// The scene component that holds the current language's texts; kept across
// scene changes.
class LanguageManager : public engine::Component {
public:
    // The manager (null before one was created).
    static LanguageManager* Instance();
    // Raised after a language has been loaded.
    static engine::Event<>& textLanguageDelegate();

    // Empties the table, loads the language, then raises textLanguageDelegate.
    void SetLanguage(std::string_view targetLanguage);
    // The text of the key in the current table, or "" (also before any
    // language is loaded, or without a manager).
    static std::string GetXmlText(std::string_view sKey);

    const XmlTextDictionary& uiTextDictionary() const { return uiTextDictionary_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LoadTextFromXmlFile(std::string_view targetLanguage);

    XmlTextDictionary uiTextDictionary_;
};
