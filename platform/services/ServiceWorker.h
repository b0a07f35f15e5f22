#pragma once
// The thread on which the desktop stand-ins answer, as the phone's services answer from
// their own threads: a job posted here runs after the stand-in's answer delay
// ("delay.ms", StandInSettings) on this one worker thread, jobs in the order of their due
// time (ties in posting order). Callers that touch the game from an answer hop to the main
// thread themselves (the SDK manager's queue).
//
// The worker starts with the first job. Shutdown() stops it, dropping jobs not yet run; the app
// and the test runner call it before they return from main, so no answer runs while the
// program's other statics are being destroyed (a job posting to a queue that is already gone).
// WaitIdle() blocks until every posted job has run (tests). Safe from any thread.
#include <functional>

namespace Platform {

class ServiceWorker {
public:
    // Runs `job` after the configured answer delay.
    static void Post(std::function<void()> job);
    // Runs `job` after `delayMs` milliseconds.
    static void PostAfter(int delayMs, std::function<void()> job);
    // Blocks until no job is waiting or running. Must not be called from a job.
    static void WaitIdle();
    // Drops waiting jobs, lets a running one finish and joins the thread; later posts are
    // dropped. Must not be called from a job.
    static void Shutdown();
    // True on the worker thread.
    static bool IsWorkerThread();
};

} // namespace Platform
