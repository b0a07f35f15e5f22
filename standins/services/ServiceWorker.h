#pragma once
// The thread on which the desktop stand-ins answer, as the phone's services answer from
// their own threads: a job posted here runs after the stand-in's answer delay
// ("delay.ms", StandInSettings) on this one worker thread, jobs in the order of their due
// time (ties in posting order). Callers that touch the game from an answer hop to the main
// thread themselves (the SDK manager's queue).
//
// The delay is counted on the engine's real (unscaled) clock, as the stand-in ads SDK's is
// (Platform::SdkWorker, which this thread is): once per frame the main thread tells the worker
// the time and waits until it has run what is due, so a headless run that steps its clock
// frame by frame sees each answer at the same frame on every machine, however busy. A job
// must never wait for the main thread.
//
// The worker starts with the first job, which is posted from the main thread (the SDK pump is
// installed then). Shutdown() stops it, dropping jobs not yet run; the app and the test runner
// call it before they return from main, so no answer runs while the program's other statics
// are being destroyed (a job posting to a queue that is already gone). Safe from any thread.
#include <functional>

namespace Platform {

class ServiceWorker {
public:
    // Runs `job` after the configured answer delay.
    static void Post(std::function<void()> job);
    // Runs `job` after `delayMs` milliseconds of the engine's real time.
    static void PostAfter(int delayMs, std::function<void()> job);
    // Blocks until no job that is due by the engine's clock is waiting or running (tests; with
    // "delay.ms" 0 every job is due at once). Must not be called from a job.
    static void WaitIdle();
    // Drops waiting jobs, lets a running one finish and joins the thread; later posts are
    // dropped. Must not be called from a job.
    static void Shutdown();
    // True on the worker thread.
    static bool IsWorkerThread();
};

} // namespace Platform
