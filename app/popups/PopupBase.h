#pragma once
// The base of every popup component and the optional steps a popup takes
// part in. The popup manager (PopupManager.h) finds a popup's component
// through PopupBase and asks it, by dynamic type, for the interfaces below.
// The rules of opening, covering, reopening and closing are in
// app/popups/README.md.
//
//   class Popup_Unlock : public PopupBase, public IPopupEnterState, public IPopupExitState,
//                        public IPopupReenterState {
//       void OnEnterState(const std::any& argument) override;   // the payload it was opened with
//       void OnExitState() override;                            // its close step
//       void OnReenterState(const std::any& argument) override; // back from under a stacked popup
//   };
#include <any>
#include <functional>

#include "engine/core/Component.h"

// The empty base component of every popup.
class PopupBase : public engine::Component {};

// A popup that wants the argument it was opened with (empty: none).
class IPopupEnterState {
public:
    virtual ~IPopupEnterState() = default;
    virtual void OnEnterState(const std::any& argument) = 0;
};

// A popup that runs a step when it is closed.
class IPopupExitState {
public:
    virtual ~IPopupExitState() = default;
    virtual void OnExitState() = 0;
};

// A popup that takes a step when another popup is stacked over it (it is
// hidden then, keeps its state and runs no exit step).
class IPopupCoveredState {
public:
    virtual ~IPopupCoveredState() = default;
    virtual void OnCoveredState() = 0;
};

// A popup that takes a step when it comes back from under a stacked popup,
// given the argument it was opened with. It is not entered again: what its
// enter step did (payments, reports) is not repeated. A popup that shows
// what another popup may have changed (prices, counts) refreshes it here.
class IPopupReenterState {
public:
    virtual ~IPopupReenterState() = default;
    virtual void OnReenterState(const std::any& argument) = 0;
};

// Marks a popup that makes no sense offline: a start-up queue entry of its
// type is dropped while the device is offline. (The name keeps its
// historical spelling.)
class IRequireNetoworkConnection {
public:
    virtual ~IRequireNetoworkConnection() = default;
};

// The generic popup argument: a callback run when the popup closes. A popup
// that accepts it keeps the callback when it is entered and runs it from its
// exit step. Passed by value inside the std::any argument.
class PopupPayload {
public:
    explicit PopupPayload(std::function<void()> closeCallback = {}) : CloseCallback(std::move(closeCallback)) {}

    // The payload inside an argument; null when the argument holds none.
    static const PopupPayload* From(const std::any& argument) { return std::any_cast<PopupPayload>(&argument); }

    std::function<void()> CloseCallback;
};
