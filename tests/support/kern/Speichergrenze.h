#pragma once
// A step run as on a machine with little memory: in a child process that can take little more than it holds.
#include <gtest/gtest.h>
#include <QtGlobal>
#include <functional>

// Runs schritt in a child process that can take no more than mehr bytes beyond what it holds at the start: a step
// that would take more fails there as on a machine without that memory. Succeeds when the step returned true; says
// otherwise how the child ended. The address space is limited (RLIMIT_AS); under AddressSanitizer, whose reserved
// shadow that limit would count, the heap's growth is bounded instead (the project's reads allocate, they map no
// files).
::testing::AssertionResult mitWenigSpeicher(qint64 mehr, const std::function<bool()>& schritt);
