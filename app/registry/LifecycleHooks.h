#pragma once
// Hooks a registered service may implement. The registry component that
// declared a service calls them in declaration order: PreInitialize right
// after creating all of its services, Initialize on its first frame, Tick
// every frame, the focus/pause/quit hooks when the application reports those,
// and Dispose when the component is destroyed.
namespace Voxtel {

class IPreInitializable {
public:
    virtual ~IPreInitializable() = default;
    virtual void PreInitialize() = 0;
};

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class ITick {
public:
    virtual ~ITick() = default;
    virtual void Tick() = 0;
};

class IApplicationFocus {
public:
    virtual ~IApplicationFocus() = default;
    virtual void OnApplicationFocus(bool hasFocus) = 0;
};

class IApplicationPause {
public:
    virtual ~IApplicationPause() = default;
    virtual void OnApplicationPause(bool pauseStatus) = 0;
};

class IApplicationQuit {
public:
    virtual ~IApplicationQuit() = default;
    virtual void OnApplicationQuit() = 0;
};

// The dispose hook: called once when the declaring registry component goes away.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Voxtel
