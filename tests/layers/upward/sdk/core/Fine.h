#pragma once
#include "framework/Payload.h"
#include "platform/net/HttpClient.h"
#include "platform/video/VideoPlayer.h"
#include "standins/ads/MobileAds.h"
