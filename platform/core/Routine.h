#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

/// What a suspended routine waits for.
struct WaitState {
  enum class Kind { None, GameTime, RealTime, NextFrame, Child } kind = Kind::None;
  double until = 0;               // game or real seconds
  long frame = 0;                 // frame at suspension: resumes in a later frame
  std::coroutine_handle<> child;  // a nested routine this one waits for
};

/// A delayed routine: a coroutine of a behaviour, resumed by the scheduler.
/// Write `co_await Wait{2.0}` (game time), `co_await WaitRealtime{1.0}`,
/// `co_await NextFrame{}` or `co_await otherRoutine()`.
class Routine {
 public:
  struct promise_type {
    WaitState wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(m_handle); }
  bool done() const { return !m_handle || m_handle.done(); }
  Handle release() { return std::exchange(m_handle, {}); }
  Handle handle() const { return m_handle; }

  // Awaiting a routine runs it as a child; the parent resumes when it is done.
  bool await_ready() const noexcept { return done(); }
  bool await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}

 private:
  void reset() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
  }
  Handle m_handle;
};

/// Waits seconds of game time (stops while the time scale is 0).
struct Wait {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

/// Waits seconds of real time.
struct WaitRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

/// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

namespace detail {
/// Runs child under the scheduler; false when it ended at once (the parent goes on).
bool adoptChildRoutine(std::coroutine_handle<Routine::promise_type> parent, Routine::Handle child);
}  // namespace detail

inline bool Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
  return detail::adoptChildRoutine(parent, release());
}

}  // namespace engine
