// What the harnesses hold a parser to beyond the sanitizers: a broken promise aborts, so libFuzzer keeps
// the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

#define PELLITON_FUZZ_CHECK(condition) \
    ((condition)                       \
         ? static_cast<void>(0)        \
         : (std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition), std::abort()))
