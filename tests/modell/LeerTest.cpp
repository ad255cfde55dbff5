/*
 * Holds one test without conditions, which succeeds whenever it runs.
 */
#include <gtest/gtest.h>
TEST(Modell, Platzhalter) { SUCCEED(); }
