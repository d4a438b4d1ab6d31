// The window's events reach engine/input: keys by their codes, the left
// mouse button as touch 0 at screen pixels from the bottom-left, the right
// button as mouse button 1; closing the window asks the game to quit.
#include <SDL2/SDL.h>

#include "RenderFixture.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

// A failed ASSERT returns only from this helper, so the calling test goes on after a refused
// event. SDL_PushEvent gives 1 when the event is queued, 0 when a filter drops it and a negative
// number on error.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

SDL_Event Key(Uint32 type, SDL_Keycode k) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  return e;
}

// SDL_Event is a union, so the coordinates go into the member that matches the type; the button
// argument is unused for motion.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
  }
  return e;
}

void StepWithEvents() {
  Window::PollEvents();
  Runtime::Step();
}

TEST_F(RenderTest, WindowEventsFeedKeysAndTheMouseAsTouchZero) {
  Input::Reset();
  Push(Key(SDL_KEYDOWN, SDLK_w));
  Push(Key(SDL_KEYDOWN, SDLK_LEFT));
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  StepWithEvents();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  // SDL counts y down from the top, so row 20 becomes kHeight - 1 - 20 and the last row becomes 0.
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, kHeight - 1 - 20)) << "origin bottom-left";
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "touch 0 drives mouse button 0";
  Push(Mouse(SDL_MOUSEMOTION, 30, 20));
  StepWithEvents();
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(30, kHeight - 1 - 20));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  Push(Mouse(SDL_MOUSEBUTTONUP, 30, 20));
  Push(Key(SDL_KEYUP, SDLK_w));
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT));
  StepWithEvents();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Application::quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  StepWithEvents();
  EXPECT_TRUE(Application::quitRequested());
  // The left arrow and the right button never got a release event, so the shared input state is
  // reset for the next test.
  Input::Reset();
}

}  // namespace
