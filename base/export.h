#pragma once
// Entry points keep their own names and default visibility; everything else is hidden.
#define VK_EXPORT extern "C" __attribute__((visibility("default")))
