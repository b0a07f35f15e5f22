#include <gtest/gtest.h>

#include "platform/services/ServiceWorker.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // The stand-ins' thread stops before the statics its answers reach are destroyed.
    Platform::ServiceWorker::Shutdown();
    return status;
}
