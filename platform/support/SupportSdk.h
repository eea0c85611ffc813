#pragma once
// The customer-support SDK as the game asks for it: it is initialised once,
// takes hidden ticket fields that identify the player and the device, and
// shows one of its screens over the game (the player's requests, the help
// centre, a new-request form) until the player closes it. On a phone the
// support vendor's SDK draws its own screens; the desktop has none, so its
// stand-in (DesktopSupportSdk) records the fields and shows a simple support
// screen through a window the game installs (ISupportScreenWindow).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class SupportScreen { Support, HelpCenter, CreateRequest };
enum class SupportInitStatus { NotStarted, Initialising, Initialised, Failed };

struct SupportField {
    int64_t id = 0;
    std::string value;
    bool operator==(const SupportField&) const = default;
};

class ISupportSdk {
public:
    virtual ~ISupportSdk() = default;
    // Starts the initialisation; Status() reports it.
    virtual void Init() = 0;
    virtual SupportInitStatus Status() const = 0;
    // The hidden fields every request made from now on carries.
    virtual void SetInvisibleCustomFields(std::vector<SupportField> fields) = 0;
    virtual void Open(SupportScreen screen) = 0;
    // Whether the screen object behind `screen` is showing: the support
    // object for the requests and the new-request form, the help-centre
    // object for the help centre.
    virtual bool IsShowing(SupportScreen screen) const = 0;
};

// The game's window that shows the desktop support screen.
class ISupportScreenWindow {
public:
    virtual ~ISupportScreenWindow() = default;
    // Shows the screen with the fields the next request would carry; the
    // window calls the stand-in's Close when the player closes it.
    virtual void Show(SupportScreen screen, const std::vector<SupportField>& fields) = 0;
    virtual void Hide() = 0;
};

class DesktopSupportSdk : public ISupportSdk {
public:
    void Init() override { status_ = SupportInitStatus::Initialised; }
    SupportInitStatus Status() const override { return status_; }
    void SetInvisibleCustomFields(std::vector<SupportField> fields) override { fields_ = std::move(fields); }
    void Open(SupportScreen screen) override;
    bool IsShowing(SupportScreen screen) const override;

    // Closes the open screen (the window's close button).
    void Close();
    void SetWindow(std::weak_ptr<ISupportScreenWindow> window) { window_ = std::move(window); }
    // The fields recorded by the last SetInvisibleCustomFields.
    const std::vector<SupportField>& Fields() const { return fields_; }
    // The screens opened so far, in order.
    const std::vector<SupportScreen>& Opened() const { return opened_; }

private:
    SupportInitStatus status_ = SupportInitStatus::NotStarted;
    std::vector<SupportField> fields_;
    std::vector<SupportScreen> opened_;
    bool showing_ = false;
    SupportScreen current_ = SupportScreen::Support;
    std::weak_ptr<ISupportScreenWindow> window_;
};

}  // namespace platform
