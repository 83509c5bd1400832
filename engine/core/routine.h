#pragma once
// Routines spread over frames, as C++20 coroutines:
//   Routine fade() { co_await waitSeconds(1); co_await nextFrame(); co_await until([&]{ return done; }); }
// A routine belongs to the component that started it and ends with it.
#include <coroutine>
#include <exception>
#include <functional>

namespace eng {

class World;

struct Routine {
    struct promise_type {
        enum class Wait { None, Seconds, Frame, Until } wait = Wait::None;
        double until = 0;  // game time for Seconds
        int frame = 0;     // frame count for Frame
        std::function<bool()> pred;
        World* world = nullptr;
        std::exception_ptr error;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;
    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
    Routine& operator=(Routine&& o) noexcept {
        std::swap(handle, o.handle);
        return *this;
    }
    ~Routine() {
        if (handle) handle.destroy();
    }
    Handle release() {
        Handle h = handle;
        handle = {};
        return h;
    }
    Handle handle;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
/// Waits until `pred` holds. With g++ 12, a lambda that captures objects must not be a temporary in the
/// co_await expression (the compiler may destroy that temporary twice): name the awaitable first,
/// `auto done = until([h] { return h->done; }); co_await done;`.
struct Until {
    std::function<bool()> pred;
    bool await_ready() const { return pred(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = Routine::promise_type::Wait::Until;
        // Moved, not copied: g++ 12 may destroy a co_await temporary twice on the destroy path, which
        // is harmless only while the temporary holds nothing.
        h.promise().pred = std::move(pred);
    }
    void await_resume() const noexcept {}
};

/// Suspends for s seconds of scaled game time.
inline WaitSeconds waitSeconds(float s) { return {s}; }
inline NextFrame nextFrame() { return {}; }
inline Until until(std::function<bool()> pred) { return {std::move(pred)}; }

}  // namespace eng
