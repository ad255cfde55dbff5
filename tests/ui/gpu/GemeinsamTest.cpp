#include "ui/gpu/Gemeinsam.h"
#include <gtest/gtest.h>
TEST(Gemeinsam, Leer) { SUCCEED(); }
