#include <gtest/gtest.h>

#include "standins/services/ServiceWorker.h"

#if defined(__SANITIZE_THREAD__)
// The tests' HTTP server (cpp-httplib) is a Debian library built without the thread sanitizer:
// its first use of function-local static regexes is guarded by loads the sanitizer cannot see, so
// the copies and compares it makes from its threads look like races. Our code is not in it; the
// suppression covers only what is called from that library.
extern "C" const char* __tsan_default_suppressions() { return "called_from_lib:libcpp-httplib.so\n"; }
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // The stand-ins' thread stops before the statics its answers reach are destroyed.
    Platform::ServiceWorker::Shutdown();
    return status;
}
