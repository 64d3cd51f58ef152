#pragma once
// KORVALL_HOT_LOOP marks a function whose loop runs over every byte of a long reply:
// the line widening of the link, and the line readers of the lists whose time is
// nearest their raw read's half again (the overview, the usage units and the
// notifications, with the reply rows they read through). Such a function
// starts on a 64-byte boundary, so where its loop falls in the processor's fetch
// windows no longer depends on the code linked before it. Without it a change
// anywhere in the program moved these loops and made them up to a fifth faster or
// slower from one build to the next, and every figure measured against them with them.
// A source holding such a function also compiles on its own, outside the unity batches
// (korvall_hot_loops_alone, cmake/Subsystem.cmake), so that the compiler inlines into
// it as it would in a build file by file.
#if defined(__GNUC__)
#define KORVALL_HOT_LOOP __attribute__((aligned(64)))
#else
#define KORVALL_HOT_LOOP
#endif
