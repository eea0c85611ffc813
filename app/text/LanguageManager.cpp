/*
 * Loads one language's texts into a table and serves them by key. SetLanguage clears the table,
 * fills it from the resource and then raises the change event, so listeners that read texts in
 * their handler see the new ones. GetXmlText finds the table through a weakly held record of the
 * manager, which Awake sets and OnDestroy clears.
 */
#include "app/text/LanguageManager.h"

#include <pugixml.hpp>

#include "app/util/Log.h"
#include "engine/core/Files.h"

using Voxtel::Util::Log;

// ---- XmlTextDictionary ---------------------------------------------------------

std::string XmlTextDictionary::operator[](std::string_view key) const {
    auto it = table_.find(key);
    return it == table_.end() ? std::string() : it->second;
}

void XmlTextDictionary::Set(std::string key, std::string text) { table_[std::move(key)] = std::move(text); }

// When the key is absent, text keeps whatever the caller had in it.
bool XmlTextDictionary::TryGetValue(std::string_view key, std::string& text) const {
    auto it = table_.find(key);
    if (it == table_.end()) return false;
    text = it->second;
    return true;
}

bool XmlTextDictionary::ContainsKey(std::string_view key) const { return table_.find(key) != table_.end(); }

// The keys come back in the map's sorted order, not in the order of the file.
std::vector<std::string> XmlTextDictionary::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(table_.size());
    for (const auto& [key, text] : table_) keys.push_back(key);
    return keys;
}

// ---- LanguageManager -------------------------------------------------------------

namespace {

engine::WeakRef<LanguageManager>& Recorded() {
    static engine::WeakRef<LanguageManager> instance;
    return instance;
}

}  // namespace

LanguageManager* LanguageManager::Instance() { return Recorded().Get(); }

engine::Event<>& LanguageManager::textLanguageDelegate() {
    static engine::Event<> event;
    return event;
}

void LanguageManager::Awake() {
    GetGameObject()->KeepAcrossScenes();
    // The latest manager to awake takes over the record.
    Recorded() = engine::WeakRef<LanguageManager>(this);
}

void LanguageManager::OnDestroy() {
    // Only the recorded manager clears the record, so destroying one that was replaced leaves its
    // successor reachable.
    if (Recorded().Get() == this) Recorded().Reset();
}

void LanguageManager::SetLanguage(std::string_view targetLanguage) {
    // Cleared before loading, so no text of the previous language survives, even when the new one
    // cannot be read.
    uiTextDictionary_.Clear();
    LoadTextFromXmlFile(targetLanguage);
    // Raised after a failed load too; lookups then give empty strings.
    textLanguageDelegate().Raise();
}

std::string LanguageManager::GetXmlText(std::string_view sKey) {
    LanguageManager* manager = Instance();
    return manager ? manager->uiTextDictionary_[sKey] : std::string();
}

void LanguageManager::LoadTextFromXmlFile(std::string_view targetLanguage) {
    if (targetLanguage.empty()) {
        Log::Error("targetLanguage is null");
        return;
    }
    const std::string path = "Localization/" + std::string(targetLanguage);
    Log::Info(path);
    auto text = engine::Resources::ReadText(path);
    if (!text) text = engine::Resources::ReadText(path + ".xml");
    if (!text) {
        Log::Error("[LanguageManager] No text resource " + path + "; the language has no texts");
        return;
    }
    // The node sets below refer into this document, so it has to outlive the loop.
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text->data(), text->size());
    if (!parsed) {
        Log::Error("[LanguageManager] " + path + " is not readable XML (" + parsed.description() +
                   "); the language has no texts");
        return;
    }
    pugi::xpath_node_set keys = document.select_nodes("Texts/UITextData/key");
    pugi::xpath_node_set values = document.select_nodes("Texts/UITextData/value");
    // Unequal counts are logged but do not stop the load: 5 keys and 4 values give 4 pairs, and
    // the last key is dropped. Pairing goes by position alone, so a value missing in the middle
    // shifts every later text by one key.
    if (keys.size() != values.size())
        Log::Error("Not Pair, keyCount : " + std::to_string(keys.size()) +
                   ", valueCount : " + std::to_string(values.size()));
    // Node sets come back in document order for these paths.
    const size_t pairs = std::min(keys.size(), values.size());
    for (size_t i = 0; i < pairs; ++i) {
        std::string key = keys[i].node().text().get();
        // Has to come before Set, which replaces an earlier text silently and takes the key by
        // move.
        if (uiTextDictionary_.ContainsKey(key))
            Log::Warning("[LanguageManager] " + path + " gives the key \"" + key + "\" twice; the last text stands");
        uiTextDictionary_.Set(std::move(key), values[i].node().text().get());
    }
}
