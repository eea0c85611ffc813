#pragma once
// Tagged UI labels whose font, text and colour a controller sets (the age
// and policy gate is the controller that uses them), and a label holder
// that keeps a text key.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Canvas.h"

class LocaleText;

// The typeface a controller gives its labels (the game's labels use the
// regular or the bold face of its one font).
struct LocaleFont {
    bool bold = false;
};

class ILocaleTextController {
public:
    virtual ~ILocaleTextController() = default;
    // The font every registered label takes on its first frame.
    virtual LocaleFont UIFont() const = 0;
    // A label registers itself under its tag. The label is a scene
    // component: keep it as engine::WeakRef<LocaleText>.
    virtual void RegisterText(const std::string& tag, LocaleText* text, bool update = false) = 0;
};

class LocaleText : public engine::Component {
public:
    // `customTag`: the tag to register under (the object's name when empty);
    // `localeText`: the UI text it drives (when absent, the one on its own
    // object at Initialize).
    explicit LocaleText(std::string customTag = {}, engine::WeakRef<engine::UIText> localeText = {})
        : customTag_(std::move(customTag)), locale_Text_(localeText) {}

    // The UI text's text; "" without a UI text. Setting is ignored without one.
    std::string text() const;
    void SetText(std::string_view value);
    // The UI text's colour; opaque white without a UI text. Setting is
    // ignored without one.
    engine::Color color() const;
    void SetColor(engine::Color value);

    // Keeps the controller, finds the UI text on its own object when none is
    // set, and registers with RegisterText(tag, this, false).
    void Initialize(const std::shared_ptr<ILocaleTextController>& controller);

    // customTag, or the object's name when that is empty.
    std::string Tag() const;

protected:
    // The first frame: the UI text takes the controller's font.
    void Start() override;

private:
    std::string customTag_;
    engine::WeakRef<engine::UIText> locale_Text_;
    std::weak_ptr<ILocaleTextController> controller_;
};

// A label holder that only keeps a text key.
class TextComponent : public engine::Component {
public:
    explicit TextComponent(std::string textKey = {}) : sTextKey_(std::move(textKey)) {}

    const std::string& TextKey() const { return sTextKey_; }
    void SetTextKey(std::string key) { sTextKey_ = std::move(key); }
    // Does nothing.
    void SetText() {}

protected:
    // An empty key is reported as an error line naming the object.
    void Awake() override;

private:
    std::string sTextKey_;
};

// An empty scene component without behaviour (the language-resource
// download inspector of the scene tools).
class DownloadLangResourceXmlInspector : public engine::Component {};
