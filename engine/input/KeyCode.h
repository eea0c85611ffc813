#pragma once
// Keyboard keys. The values are SDL's key codes, so any SDL key can be named
// with static_cast<KeyCode>(sdlKeycode); the names below are the ones the
// game uses. Escape doubles as the back key (the window maps the platform's
// back button to it).
#include <SDL_keycode.h>

#include <cstdint>

namespace engine {

enum class KeyCode : int32_t {
    None = SDLK_UNKNOWN,
    Escape = SDLK_ESCAPE,
    Space = SDLK_SPACE,
    Return = SDLK_RETURN,
    Backspace = SDLK_BACKSPACE,
    Tab = SDLK_TAB,
    Delete = SDLK_DELETE,
    Left = SDLK_LEFT,
    Right = SDLK_RIGHT,
    Up = SDLK_UP,
    Down = SDLK_DOWN,
    Home = SDLK_HOME,
    End = SDLK_END,
    LeftShift = SDLK_LSHIFT,
    RightShift = SDLK_RSHIFT,
    LeftControl = SDLK_LCTRL,
    RightControl = SDLK_RCTRL,
    F1 = SDLK_F1,
    F12 = SDLK_F12,
    A = SDLK_a,
    Z = SDLK_z,
    Digit0 = SDLK_0,
    Digit9 = SDLK_9,
};

// The back key of the title, world map and play scenes.
constexpr KeyCode kBackKey = KeyCode::Escape;

}  // namespace engine
