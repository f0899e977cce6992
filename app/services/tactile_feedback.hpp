#pragma once
// The haptic feedback service lives with the other platform services in
// app/services/haptics/; this name is kept for the screens that include it.
#include "app/services/haptics/tactile_feedback_service.hpp"
