#pragma once
// Which thread is the main one: the thread that runs the frame loop and touches scene
// objects. It is the thread that started the program, unless Claim() names another one
// (a test that drives the engine from a thread of its own).
namespace Platform {

class MainThread {
public:
    static bool IsCurrent();
    // Makes the calling thread the main one.
    static void Claim();
};

} // namespace Platform
