#pragma once
#include "platform/core/Object.h"
// Upward: only the SDK sees the HTTP client.
#include "platform/net/HttpClient.h"
