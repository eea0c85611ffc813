/*
 * Builds the per-frame input state out of raw events. The Push methods and HandleSdlEvent add to
 * queue_; Update then runs the entries through Apply, which changes the touches, keys and buttons
 * the queries read, so those hold still between updates. Entries that must wait go back into
 * queue_ for the next frame. sdlFingers_ and sdlMouseDown_ change as soon as an SDL event arrives,
 * so they run ahead of the snapshot.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"

namespace engine {

const char* TouchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Cancelled: return "Cancelled";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

namespace {
// A NaN or infinity let into a position would spread to the deltas computed from it, so the Push
// methods test before queuing.
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

// ---- Queries -----------------------------------------------------------------

const Touch* Input::FindTouch(int fingerId) const {
    for (const auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

Touch* Input::FindTouchMutable(int fingerId) {
    for (auto& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::PointerDown() const {
    const Touch* t = FindTouch(kMouseFinger);
    return t && t->phase == TouchPhase::Began;
}

// False already in the frame of the lift, although the touch is still listed then, so held and up
// are not true together.
bool Input::PointerHeld() const {
    const Touch* t = FindTouch(kMouseFinger);
    return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Cancelled;
}

bool Input::PointerUp() const {
    const Touch* t = FindTouch(kMouseFinger);
    return t && t->phase == TouchPhase::Ended;
}

// The touch wins while it is listed, its last frame included; after that the stored mouse position
// takes over.
Vec2 Input::PointerPosition() const {
    if (const Touch* t = FindTouch(kMouseFinger)) return t->position;
    return mousePosition_;
}

bool Input::GetMouseButtonDown(int button) const {
    if (button == 0) return PointerDown();
    // The range check comes first because button indexes a fixed array; an unknown button reads as
    // not pressed.
    return button > 0 && button < kMouseButtonCount && buttonsDown_[button];
}

bool Input::GetMouseButton(int button) const {
    if (button == 0) return PointerHeld();
    return button > 0 && button < kMouseButtonCount && buttonsHeld_[button];
}

bool Input::GetMouseButtonUp(int button) const {
    if (button == 0) return PointerUp();
    return button > 0 && button < kMouseButtonCount && buttonsUp_[button];
}

// ---- Feeding -------------------------------------------------------------------

void Input::PushTouchDown(int fingerId, Vec2 screen) {
    if (fingerId < 0 || !Finite(screen)) return;
    queue_.emplace_back(Kind::Down, fingerId, screen);
}

void Input::PushTouchMove(int fingerId, Vec2 screen) {
    if (fingerId < 0 || !Finite(screen)) return;
    queue_.emplace_back(Kind::Move, fingerId, screen);
}

void Input::PushTouchUp(int fingerId, Vec2 screen) {
    if (fingerId < 0 || !Finite(screen)) return;
    queue_.emplace_back(Kind::Up, fingerId, screen);
}

void Input::PushTouchCancel(int fingerId) {
    if (fingerId < 0) return;
    queue_.emplace_back(Kind::Cancel, fingerId);
}

void Input::PushMouseMove(Vec2 screen) {
    if (!Finite(screen)) return;
    queue_.emplace_back(Kind::Hover, 0, screen);
}

void Input::PushMouseButton(int button, bool down) {
    // Button 0 is refused because its queries read finger 0, and the upper bound keeps Apply's
    // array indexing in range.
    if (button <= 0 || button >= kMouseButtonCount) return;
    RawEvent e(down ? Kind::ButtonDown : Kind::ButtonUp);
    e.button = button;
    queue_.push_back(std::move(e));
}

void Input::PushKeyDown(KeyCode key) {
    if (key == KeyCode::None) return;
    RawEvent e(Kind::KeyDown);
    e.key = key;
    queue_.push_back(std::move(e));
}

void Input::PushKeyUp(KeyCode key) {
    if (key == KeyCode::None) return;
    RawEvent e(Kind::KeyUp);
    e.key = key;
    queue_.push_back(std::move(e));
}

void Input::PushText(std::string utf8) {
    if (utf8.empty()) return;
    RawEvent e(Kind::Text);
    e.text = std::move(utf8);
    queue_.push_back(std::move(e));
}

// The snapshot is not touched here: the releases are queued and show at the next Update. Clearing
// the queue must come first, or it would drop them too. A later SDL motion or lift of a forgotten
// finger finds no entry in sdlFingers_ and is ignored.
void Input::CancelAll() {
    queue_.clear();
    sdlFingers_.clear();
    sdlMouseDown_ = false;
    for (const auto& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) PushTouchCancel(t.fingerId);
    // PushKeyUp changes queue_ alone, so keysHeld_ can be walked while it runs.
    for (KeyCode key : keysHeld_) PushKeyUp(key);
    for (int b = 1; b < kMouseButtonCount; ++b)
        if (buttonsHeld_[b]) PushMouseButton(b, false);
}

// ---- Frame update ----------------------------------------------------------------

void Input::Update(int64_t frame) {
    // frame_ starts at 0, so updated_ is what lets a first call for frame 0 through. Without this
    // return, a second call would wipe the frame's Began phases and key presses.
    if (updated_ && frame == frame_) return;
    updated_ = true;
    frame_ = frame;

    keysDown_.clear();
    keysUp_.clear();
    text_.clear();
    for (int b = 0; b < kMouseButtonCount; ++b) buttonsDown_[b] = buttonsUp_[b] = false;

    // Finished touches go before the phases are reset; the other way round they would turn
    // Stationary and stay in the list.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    // Apply queued events in order. An event that must wait blocks the later
    // events of the same finger, key or button so their order is kept.
    std::set<int> changedFingers, blockedFingers;
    // The changed sets hold what has already changed this frame, the blocked sets what has an
    // event waiting. Take down, up, down of one new finger queued together: frame 1 applies the
    // first down and keeps the rest, frame 2 applies the up, and frame 3 starts a new touch with
    // the last down.
    std::set<int32_t> changedKeys, blockedKeys;
    std::set<int> changedButtons, blockedButtons;
    std::deque<RawEvent> waiting;
    while (!queue_.empty()) {
        RawEvent e = std::move(queue_.front());
        queue_.pop_front();
        bool blocked = false;
        switch (e.kind) {
            case Kind::Down: case Kind::Move: case Kind::Up: case Kind::Cancel:
                blocked = blockedFingers.count(e.finger) != 0;
                break;
            case Kind::KeyDown: case Kind::KeyUp:
                blocked = blockedKeys.count(static_cast<int32_t>(e.key)) != 0;
                break;
            case Kind::ButtonDown: case Kind::ButtonUp:
                blocked = blockedButtons.count(e.button) != 0;
                break;
            case Kind::Hover: case Kind::Text:
                break;
        }
        // Apply does not refuse Hover or Text, so the default branch sees touch events alone.
        if (blocked || !Apply(e, changedFingers, changedKeys, changedButtons)) {
            switch (e.kind) {
                case Kind::KeyDown: case Kind::KeyUp: blockedKeys.insert(static_cast<int32_t>(e.key)); break;
                case Kind::ButtonDown: case Kind::ButtonUp: blockedButtons.insert(e.button); break;
                default: blockedFingers.insert(e.finger); break;
            }
            waiting.push_back(std::move(e));
        }
    }
    // The waiting events keep their arrival order, and whatever is pushed later lands behind them.
    queue_ = std::move(waiting);
}

bool Input::Apply(const RawEvent& e, std::set<int>& changedFingers, std::set<int32_t>& changedKeys,
                  std::set<int>& changedButtons) {
    switch (e.kind) {
        case Kind::Down: {
            // Tested before the lookup: a finger lifted this frame is still in touches_, and a new
            // down would otherwise revive the ended touch as Moved.
            if (changedFingers.count(e.finger)) return false;
            if (Touch* existing = FindTouchMutable(e.finger)) {
                // A second down of a finger that is already down: take it as a move.
                if (existing->position == e.position) return true;
                existing->deltaPosition = e.position - existing->position;
                existing->position = e.position;
                existing->phase = TouchPhase::Moved;
                changedFingers.insert(e.finger);
                return true;
            }
            Touch t;
            t.fingerId = e.finger;
            t.phase = TouchPhase::Began;
            t.position = t.startPosition = e.position;
            t.beganFrame = frame_;
            touches_.push_back(t);
            changedFingers.insert(e.finger);
            if (e.finger == kMouseFinger) mousePosition_ = e.position;
            return true;
        }
        case Kind::Move: {
            Touch* t = FindTouchMutable(e.finger);
            if (!t) return true;  // a move of a finger that is not down
            // From (10, 0), moves to (15, 0) and (18, 0) add 5 and 3, so the frame's delta is 8
            // across.
            if (t->phase == TouchPhase::Moved) {  // merge with this frame's move
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
            } else if (t->phase == TouchPhase::Stationary) {
                // A move to the same point does not mark the finger as changed, so an up behind it
                // can still apply this frame.
                if (e.position == t->position) return true;
                t->deltaPosition = e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Moved;
                changedFingers.insert(e.finger);
            } else {
                return false;  // began (or ended) this frame: move next frame
            }
            if (e.finger == kMouseFinger) mousePosition_ = e.position;
            return true;
        }
        case Kind::Up:
        case Kind::Cancel: {
            Touch* t = FindTouchMutable(e.finger);
            if (!t) return true;
            // A lift behind a down or a real move of the same frame waits, so that phase is seen
            // before Ended.
            if (changedFingers.count(e.finger)) return false;
            if (e.kind == Kind::Up) {
                // The lift can carry motion of its own; the finger has not changed yet this frame,
                // so this is its whole delta.
                t->deltaPosition = e.position - t->position;
                t->position = e.position;
                t->phase = TouchPhase::Ended;
                if (e.finger == kMouseFinger) mousePosition_ = e.position;
            } else {
                // The position stays where it was, and the delta stays at the zero set by Update.
                t->phase = TouchPhase::Cancelled;
            }
            changedFingers.insert(e.finger);
            return true;
        }
        case Kind::Hover:
            mousePosition_ = e.position;
            return true;
        case Kind::ButtonDown:
        case Kind::ButtonUp: {
            bool down = e.kind == Kind::ButtonDown;
            // Comes before the changed test so that an event with no effect neither waits nor
            // blocks later ones.
            if (buttonsHeld_[e.button] == down) return true;
            if (changedButtons.count(e.button)) return false;
            buttonsHeld_[e.button] = down;
            (down ? buttonsDown_ : buttonsUp_)[e.button] = true;
            changedButtons.insert(e.button);
            return true;
        }
        case Kind::KeyDown:
        case Kind::KeyUp: {
            bool down = e.kind == Kind::KeyDown;
            bool held = keysHeld_.count(e.key) != 0;
            if (held == down) return true;  // repeat, or release of a key not held
            // With a press and release in one frame, the release waits, so GetKey is true for that
            // frame and GetKeyUp for the next.
            if (changedKeys.count(static_cast<int32_t>(e.key))) return false;
            if (down) {
                keysHeld_.insert(e.key);
                keysDown_.insert(e.key);
            } else {
                keysHeld_.erase(e.key);
                keysUp_.insert(e.key);
            }
            changedKeys.insert(static_cast<int32_t>(e.key));
            return true;
        }
        case Kind::Text:
            text_ += e.text;
            return true;
    }
    return true;
}

// ---- SDL ---------------------------------------------------------------------------

void Input::SetWindowSize(int width, int height) {
    // Negative sizes become 0, which counts as not set.
    windowWidth_ = std::max(0, width);
    windowHeight_ = std::max(0, height);
}

void Input::SetFrameSize(int width, int height) {
    frameWidth_ = std::max(0, width);
    frameHeight_ = std::max(0, height);
}

// Both dimensions must be set to count; with one alone, the Screen's size is used.
Vec2 Input::FrameSize() const {
    if (frameWidth_ > 0 && frameHeight_ > 0)
        return {static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)};
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// Tries the size set by hand, then SDL's window, then the frame size, which gives a scale of 1 and
// no bars. A windowId of 0 picks the window that has mouse focus.
Vec2 Input::WindowSize(uint32_t windowId) const {
    if (windowWidth_ > 0 && windowHeight_ > 0)
        return {static_cast<float>(windowWidth_), static_cast<float>(windowHeight_)};
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : SDL_GetMouseFocus();
        int w = 0, h = 0;
        if (window) SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) return {static_cast<float>(w), static_cast<float>(h)};
    }
    return FrameSize();
}

Vec2 Input::WindowToScreen(float x, float y, uint32_t windowId) const {
    Vec2 window = WindowSize(windowId);
    Vec2 frame = FrameSize();
    // The smaller ratio makes the whole frame fit. A 1000x500 window and a 400x400 frame give
    // min(2.5, 1.25) = 1.25 and a 250 wide bar at each side, so window point (500, 125) becomes
    // screen point (200, 300). Points on the bars are not clamped and fall outside the frame.
    float scale = std::min(window.x / frame.x, window.y / frame.y);
    // A zero frame size can make the ratio infinite or NaN; the negated comparison is true for NaN
    // as well, and the fallback avoids dividing by zero below.
    if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
    float offsetX = (window.x - frame.x * scale) * 0.5f;
    float offsetY = (window.y - frame.y * scale) * 0.5f;
    // Window y counts down from the top; screen y counts up from the bottom.
    return {(x - offsetX) / scale, frame.y - (y - offsetY) / scale};
}

// The snapshot alone is not enough: a finger that went down since the last Update is known only to
// sdlFingers_, and one that was also lifted again only to its queued Down. With the mouse button
// held and no other touches, id 0 is taken and a new finger gets 1.
int Input::AllocateFinger() const {
    std::set<int> used;
    for (const auto& t : touches_) used.insert(t.fingerId);
    for (const auto& [sdl, id] : sdlFingers_) used.insert(id);
    for (const auto& e : queue_)
        if (e.kind == Kind::Down) used.insert(e.finger);
    if (sdlMouseDown_) used.insert(kMouseFinger);
    int id = 0;
    while (used.count(id)) ++id;
    return id;
}

// The result tells whether the event type belongs to input, not whether anything was queued:
// dropped events return true too.
bool Input::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            Vec2 p = WindowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                                    event.button.windowID);
            if (event.button.button == SDL_BUTTON_LEFT) {
                // The flag pairs each down with one up, so an up that arrives after CancelAll has
                // reset it queues nothing.
                if (down && !sdlMouseDown_) {
                    sdlMouseDown_ = true;
                    PushTouchDown(kMouseFinger, p);
                } else if (!down && sdlMouseDown_) {
                    sdlMouseDown_ = false;
                    PushTouchUp(kMouseFinger, p);
                }
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                PushMouseButton(1, down);
            } else if (event.button.button == SDL_BUTTON_MIDDLE) {
                PushMouseButton(2, down);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            Vec2 p = WindowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                                    event.motion.windowID);
            // The flag decides, not the snapshot, so motion right after a press that is still
            // queued already counts as a drag.
            if (sdlMouseDown_) PushTouchMove(kMouseFinger, p);
            else PushMouseMove(p);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            Vec2 window = WindowSize(event.tfinger.windowID);
            // A fraction of 0.25 across an 800 wide window is 200 in window coordinates, from
            // which WindowToScreen then takes off the letterbox.
            Vec2 p = WindowToScreen(event.tfinger.x * window.x, event.tfinger.y * window.y, event.tfinger.windowID);
            auto it = sdlFingers_.find(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                // A second down of a known finger keeps its id and counts as a move, rather than
                // taking up another id.
                if (it != sdlFingers_.end()) {
                    PushTouchMove(it->second, p);
                } else {
                    int id = AllocateFinger();
                    sdlFingers_[event.tfinger.fingerId] = id;
                    PushTouchDown(id, p);
                }
            } else if (it != sdlFingers_.end()) {
                if (event.type == SDL_FINGERMOTION) {
                    PushTouchMove(it->second, p);
                } else {
                    // The push reads the id through the iterator, so the erase has to follow it.
                    PushTouchUp(it->second, p);
                    sdlFingers_.erase(it);
                }
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) return true;
            SDL_Keycode sym = event.key.keysym.sym;
            if (sym == SDLK_AC_BACK) sym = SDLK_ESCAPE;
            // The SDL keycode is cast as it is, so KeyCode's values have to match SDL's.
            KeyCode key = static_cast<KeyCode>(sym);
            if (event.type == SDL_KEYDOWN) PushKeyDown(key);
            else PushKeyUp(key);
            return true;
        }
        case SDL_TEXTINPUT:
            PushText(event.text.text);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
