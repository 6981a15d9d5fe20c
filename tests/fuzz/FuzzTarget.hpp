#pragma once
// A fuzz target is one function that takes any bytes and must neither crash, hang, leak nor trip a
// sanitizer; where the format allows, it also checks a property (what is saved reads back the same).
// Built twice: with libFuzzer (HS_FUZZ, scripts/fuzz) to search, and with ReplayMain into every build, where
// the test suite replays each target's seed corpus and every input that once failed (tests/fuzz/crashes).
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// A failed property: prints the message and aborts, so libFuzzer keeps the input and a replay fails.
[[noreturn]] void FuzzFail(const char* message);
